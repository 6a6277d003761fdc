/*
 * Builds one locking statement and offers it for four sources of product codes; the entry points
 * differ only in the sub-select and in what is bound to :c. Row locks last until the transaction
 * ends, so the caller must already have one open and do its stock moves inside it.
 */
#include "domain/venda/travas_estoque.h"

#include "plataforma/bd/conexao.h"

#include <QStringList>

namespace mesalto::domain::venda {

namespace {

// Writes a PostgreSQL array literal: 3 and 7 become "{3,7}". It is bound as one parameter, so the
// statement text stays the same for any list length.
QString arrayInt(const QList<int>& valores) {
    QStringList l;
    for (int v : valores)
        l << QString::number(v);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Produtos is a fixed sub-select of product codes over the parameter :c.
void travar(bd::Conexao& c, const QString& produtos, const QVariant& chave) {
    // Locks the products found plus their direct origins, one level deep. If product 5 has origins
    // 2 and 9, rows 2, 5 and 9 are locked in that order. Repeated codes do no harm, as "in"
    // matches each produto row once.
    c.executar(QStringLiteral("with p as (") + produtos +
                   QStringLiteral(") select codproduto from produto where codproduto in "
                                  "(select codproduto from p union select o.codprodutoorigem from produtoorigemfinal o "
                                  "where o.codprodutofinal in (select codproduto from p)) "
                                  "order by codproduto for update"),
               {{QStringLiteral("c"), chave}});
}

} // namespace

void TravarEstoqueProdutos(bd::Conexao& c, const QList<int>& CodProdutos) {
    if (CodProdutos.isEmpty())
        return;
    travar(c, QStringLiteral("select unnest(cast(:c as int[])) as codproduto"), arrayInt(CodProdutos));
}

void TravarEstoqueItensPedido(bd::Conexao& c, const QList<int>& Sequencias) {
    if (Sequencias.isEmpty())
        return;
    travar(c, QStringLiteral("select codproduto from produtopedido where sequencia = any(cast(:c as int[]))"),
           arrayInt(Sequencias));
}

void TravarEstoquePedidos(bd::Conexao& c, const QList<int>& CodPedidos) {
    if (CodPedidos.isEmpty())
        return;
    travar(c, QStringLiteral("select codproduto from produtopedido where codpedido = any(cast(:c as int[]))"),
           arrayInt(CodPedidos));
}

void TravarEstoqueEntrega(bd::Conexao& c, int CodEntrega) {
    // A single code needs no empty check: a delivery without items selects no rows and locks
    // nothing.
    travar(c, QStringLiteral("select codproduto from produtoentrega where codentrega = cast(:c as int)"), CodEntrega);
}

} // namespace mesalto::domain::venda
