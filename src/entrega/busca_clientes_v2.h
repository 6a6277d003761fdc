#pragma once
// The V2 customer picker's search while the operator types, off the
// screen's thread: each change of the text restarts a short pause, and only
// when the typing stops does the search go to a worker that runs it on a
// connection of its own (the same parameters as the screen's). The answer
// comes back on the thread that made this object, through `AoConcluir`, and
// only for the latest text asked: an older search still running when a newer
// one is asked never reaches the screen.

#include "entrega/cliente_v2_regras.h"
#include "plataforma/bd/conexao.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mesalto::entrega {

class TBuscaClientesV2 {
public:
    // The pause after a keystroke before the search goes.
    static constexpr int PausaDigitacaoMs = 250;

    // Starts the worker, which connects at once, so the first search does
    // not wait for the connection.
    explicit TBuscaClientesV2(const bd::ParametrosConexao& AParametros, int APausaMs = PausaDigitacaoMs);
    // Waits for a search still running (its answer is dropped).
    ~TBuscaClientesV2();
    TBuscaClientesV2(const TBuscaClientesV2&) = delete;
    TBuscaClientesV2& operator=(const TBuscaClientesV2&) = delete;

    // The text changed: the search goes after the pause, unless the text
    // changes again first.
    void Digitado(const QString& ATexto);
    // The search of `ATexto` goes now (the pause, if running, is dropped).
    void BuscarAgora(const QString& ATexto);
    // True while a search was asked and its answer has not come back.
    bool Pendente() const;
    // Runs a search still in its pause at once and waits for the latest
    // answer (the event loop turns meanwhile), at most `AMs`. True when no
    // answer is owed any more.
    bool Aguardar(int AMs = 10000);

    // The latest search's answer: the text searched, the customers found,
    // and an error text (empty on success; the list is then empty).
    std::function<void(const QString& ATexto, const QVector<TClienteEncontradoV2>& ALista, const QString& AErro)>
        AoConcluir;

    // Searches run by the worker (a test checks the pause spares them).
    int BuscasFeitas() const;

private:
    void trabalhar();
    void concluir(int ASeq, const QString& ATexto, const QVector<TClienteEncontradoV2>& ALista, const QString& AErro);

    bd::ParametrosConexao FParametros;
    QObject FContexto; // answers are queued to this object's thread
    QTimer FPausa;
    QString FTextoPausado;
    int FPedida = 0;    // latest search asked (GUI thread)
    int FRecebida = 0;  // latest answer applied (GUI thread)

    mutable std::mutex FMutex;
    std::condition_variable FCondicao;
    bool FParar = false;
    int FSeqPendente = 0; // 0: nothing waiting for the worker
    QString FTextoPendente;
    int FFeitas = 0;
    std::thread FTrabalhador;
};

} // namespace mesalto::entrega
