#pragma once
// A paper CUPS took and then ended without printing it (its job aborted after
// the printer failed, or cancelled): the settling of the papers finds it,
// forgets it, so its rows print again, and says which printer lost what.
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QString>

namespace mesalto::impressao::papeis {

struct PapelPerdido {
    QString tabela;  // the queue: "produtopedido", "produtoentrega", ...
    int documento = 0;
    QString papel;   // "PRODUCAO", "GUIA", "TRANSF", "CONTA", "CANCELADO"
    int impressoraId = 0;
    QString fila;    // the CUPS queue
    QString impressora; // the printer's name in the register (the queue's when none)
    int trabalho = 0;
    QString fim;     // how CUPS ended the job: "abortado", "cancelado"
    QString motivo;  // CUPS's own words on it (for the log)
    QString contexto; // the paper's log context ("GuiaEntrega.Entrega12")
};

// The name of the printer of a paper: the register's, by its id or, for a
// paper of no printer id (an order guide), by its queue; else the queue.
QString NomeDaImpressora(bd::Conexao& c, int impressoraId, const QString& fila);

// While it lives, the papers found lost on this thread are also kept here
// (the innermost one when nested), for the screen or the window that tells
// the operator. Every loss is written to the error log in any case.
class ColetorPerdidos {
public:
    ColetorPerdidos();
    ~ColetorPerdidos();
    ColetorPerdidos(const ColetorPerdidos&) = delete;
    ColetorPerdidos& operator=(const ColetorPerdidos&) = delete;

    const QList<PapelPerdido>& perdidos() const { return m_perdidos; }
    QList<PapelPerdido> retirar();

    // For the settling: logs the loss and keeps it in this thread's collector.
    static void registrar(const PapelPerdido& p);

private:
    QList<PapelPerdido> m_perdidos;
    ColetorPerdidos* m_anterior = nullptr;
};

// What the paper was, in the operator's words ("a guia do pedido 12", "a
// produção da mesa 4 (pedido 500)", "a transferência da mesa 3 para a mesa
// 7", "a conta da mesa 4 (pedido 500)").
QString DescreverPapel(bd::Conexao& c, const PapelPerdido& p);
// The notice of a lost paper: which printer lost what, and that it prints
// again once the printer is back.
QString AvisoPapelPerdido(bd::Conexao& c, const PapelPerdido& p);

} // namespace mesalto::impressao::papeis
