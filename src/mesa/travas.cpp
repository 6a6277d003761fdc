/*
 * Takes row locks on tables and orders with "select ... for update", sorted by code so that
 * callers asking for the same rows queue up in the same order. The combined calls lock tables
 * before orders. TravarMesaEPedido must first find out which table holds an order, so it reads,
 * locks and reads again until both answers agree.
 */
#include "mesa/travas.h"

#include "mesa/internos/suporte.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::mesa {

using internos::arrayInt;

void TravarMesas(bd::Conexao& c, QList<int> CodMesas) {
    // With no positive code left, no query is sent.
    CodMesas.removeIf([](int v) { return v <= 0; });
    if (CodMesas.isEmpty())
        return;
    c.executar(QStringLiteral("select codmesa from mesa where codmesa = any(cast(:c as int[])) "
                              "order by codmesa for update"),
               {{QStringLiteral("c"), arrayInt(CodMesas)}});
}

void TravarPedidos(bd::Conexao& c, QList<int> CodPedidos) {
    CodPedidos.removeIf([](int v) { return v <= 0; });
    if (CodPedidos.isEmpty())
        return;
    c.executar(QStringLiteral("select codpedido from pedido where codpedido = any(cast(:c as int[])) "
                              "order by codpedido for update"),
               {{QStringLiteral("c"), arrayInt(CodPedidos)}});
}

void TravarMesasEPedidos(bd::Conexao& c, const QList<int>& CodMesas, const QList<int>& CodPedidos) {
    TravarMesas(c, CodMesas);
    TravarPedidos(c, CodPedidos);
}

int TravarMesaEPedido(bd::Conexao& c, int CodPedido) {
    if (CodPedido <= 0)
        return 0;
    const QString mesaDoPedido = QStringLiteral("select coalesce(min(codmesa), 0) from mesa where codpedido = :p");
    for (;;) {
        // Read without a lock, so it may be stale by the time the locks are granted. If it says 5
        // and the order has moved to table 8, the second read gives 8, the savepoint is undone and
        // the next round starts from 8. When it is 0, only the order gets locked.
        const int lida = c.executar(mesaDoPedido, {{QStringLiteral("p"), CodPedido}}).unicoValor().toInt();
        // A savepoint, so that a table that let the order go meanwhile is unlocked again.
        bd::Transacao t(c);
        TravarMesas(c, {lida});
        TravarPedidos(c, {CodPedido});
        // The order row is locked now: no other terminal can move it to or from a table.
        const int atual = c.executar(mesaDoPedido, {{QStringLiteral("p"), CodPedido}}).unicoValor().toInt();
        if (atual == lida) {
            t.confirmar();
            return atual;
        }
        t.desfazer();
    }
}

} // namespace mesalto::mesa
