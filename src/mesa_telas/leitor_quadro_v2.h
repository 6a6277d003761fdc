#pragma once
// Reads the board (its rows and the consumption of the table on screen) on a
// thread of its own, with its own connection (the main one's settings), so a
// dead link or a held lock never holds the GUI thread: what it read comes
// back by a queued call and is applied there without a statement. One
// reading at a time; the connection is made again on the worker after it was
// lost. Closing cancels a statement still out, so it never keeps the screen.

#include "mesa/dm_restaurante_v2.h"
#include "plataforma/bd/conexao.h"

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace mesalto::mesa_telas {

class TLeitorQuadroV2 : public QObject {
    Q_OBJECT
public:
    struct TLeitura {
        bool Ok = false;
        // The link is gone (the server or the network), not a refused statement.
        bool SemConexao = false;
        // What failed, for erros::TextoErroOperador on the GUI thread.
        std::exception_ptr Falha;
        mesa::TQuadroLidoV2 Quadro;
    };
    explicit TLeitorQuadroV2(const bd::ParametrosConexao& AParametros, QObject* APai = nullptr);
    ~TLeitorQuadroV2() override;

    // Sends the reading to the worker; false while one is still out (nothing sent).
    bool Ler(const mesa::TPedidoQuadroV2& APedido, std::function<void(TLeitura&)> AAoTerminar);
    bool Lendo() const { return FLendo; }

private:
    class TTrabalho;
    struct TCancelamento;
    std::shared_ptr<TCancelamento> FCancelamento;
    QThread FThread;
    TTrabalho* FTrabalho = nullptr;
    bool FLendo = false;
};

} // namespace mesalto::mesa_telas
