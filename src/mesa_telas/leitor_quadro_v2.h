#pragma once
// Reads the board's query for its periodic refresh on a thread of its own,
// with its own connection (the main one's settings), so a dead link or a
// held lock never holds the GUI thread: the answer comes back by a queued
// call. One reading at a time; the connection is made again on the worker
// after it was lost.

#include "plataforma/bd/conexao.h"
#include "plataforma/bd/parametros.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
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
        // Hash of every cell read, in order.
        QByteArray Assinatura;
    };
    explicit TLeitorQuadroV2(const bd::ParametrosConexao& AParametros, QObject* APai = nullptr);
    ~TLeitorQuadroV2() override;

    // Sends the reading to the worker; false while one is still out (nothing sent).
    bool Ler(const QString& ASQL, const bd::Parametros& AParametros, std::function<void(const TLeitura&)> AAoTerminar);
    bool Lendo() const { return FLendo; }

    // The signature of a result as the board compares it.
    static QByteArray AssinaturaDe(const bd::Resultado& r);

private:
    class TTrabalho;
    QThread FThread;
    TTrabalho* FTrabalho = nullptr;
    bool FLendo = false;
};

} // namespace mesalto::mesa_telas
