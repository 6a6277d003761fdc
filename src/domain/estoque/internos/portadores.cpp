/*
 * Reads exit items into TOperacaoSaida and writes their stock flags back, picking the table by
 * kind. Single items go through the controllers; the bulk functions send one statement for many
 * keys, with the lists passed as array literals. A movement reads and locks its items, decides,
 * then writes the flags in the same transaction, since the row locks end with it. The locked bulk
 * read accepts orders and deliveries only, while the flag writers also accept sales.
 */
#include "domain/estoque/internos/portadores.h"

#include "domain/controllers/itens.h"
#include "domain/controllers/venda_acesso.h"
#include "domain/entidades/pedido_venda.h"
#include "plataforma/bd/conexao.h"

#include <QStringList>

namespace mesalto::domain::estoque_internos {

namespace {

// The table of the kind's items; the other kinds have no exit carrier.
QString tabela(TTipoMovimentacao Tipo) {
    // A table name cannot be a bound parameter, so it is put into the SQL text; only these three
    // literals can get there, and another kind throws before a statement is sent.
    switch (Tipo) {
    case tmVenda:
        return QStringLiteral("produtovenda");
    case tmPedido:
        return QStringLiteral("produtopedido");
    case tmEntrega:
        return QStringLiteral("produtoentrega");
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

// Keys 3 and 7 become {3,7}. An empty list becomes {}, a valid array that matches no row.
QString arrayInt(const QList<int>& valores) {
    QStringList l;
    for (int v : valores)
        l << QString::number(v);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Sales throw here although tabela knows them, so LerItensSaidaTravados refuses tmVenda while
// building its SQL, before it locks a row.
QString colunaOperacao(TTipoMovimentacao Tipo) {
    if (Tipo == tmPedido)
        return QStringLiteral("codpedido");
    if (Tipo == tmEntrega)
        return QStringLiteral("codentrega");
    throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
}

} // namespace

// Ask this first for a kind that may have no carrier: the readers and writers below throw for it
// instead of doing nothing.
bool TemPortadorSaida(TTipoMovimentacao Tipo) {
    return Tipo == tmVenda || Tipo == tmPedido || Tipo == tmEntrega;
}

std::unique_ptr<TOperacaoSaida> LerItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                             int Sequencia) {
    // Locked first: two terminals moving the same item must not both move it.
    c.executar(QStringLiteral("select sequencia from ") + tabela(Tipo) +
                   QStringLiteral(" where sequencia = :s for update"),
               {{QStringLiteral("s"), Sequencia}});
    // The item is read by a second statement, after the lock is held, so under read committed it
    // shows what another terminal committed while this one waited. The default branch can only be
    // tmEntrega, as tabela has already thrown for the rest.
    switch (Tipo) {
    case tmVenda:
        return TController_ProdutoVenda(c).OperacaoSaidaPorSequencia(Sequencia);
    case tmPedido:
        return TController_ProdutoPedido(c).OperacaoSaidaPorSequencia(Sequencia);
    default:
        return TController_ProdutoEntrega(c).OperacaoSaidaPorSequencia(Sequencia);
    }
}

orm::ListaEntidades<TOperacaoSaida> LerItensSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                  int CodOperacao) {
    // Unlike LerItemSaida, this asks for no lock before reading, so the flags may have changed by
    // the time an item is moved.
    switch (Tipo) {
    case tmVenda:
        return TController_ProdutoVenda(c).OperacoesSaidaDaVenda(CodOperacao);
    case tmPedido:
        return TController_ProdutoPedido(c).OperacoesSaidaDoPedido(CodOperacao);
    case tmEntrega:
        return TController_ProdutoEntrega(c).OperacoesSaidaDaEntrega(CodOperacao);
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

// An unsupported kind throws rather than passing silently, so a movement cannot end with its flags
// unsaved.
void GravarItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) {
    switch (Tipo) {
    case tmVenda:
        TController_ProdutoVenda(c).GravarEstoque(Operacao);
        break;
    case tmPedido:
        TController_ProdutoPedido(c).GravarEstoque(Operacao);
        break;
    case tmEntrega:
        TController_ProdutoEntrega(c).GravarEstoque(Operacao);
        break;
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

// The fixed key order keeps two terminals from deadlocking: given 5, 9 and 9, 5, both lock 5
// first. The lock names only i because PostgreSQL refuses to lock the optional side of a left
// join, and because the stock rows are meant to stay free at this point.
QHash<int, std::shared_ptr<TOperacaoSaida>> LerItensSaidaTravados(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                                  const QList<int>& Sequencias,
                                                                  QHash<int, TSaldoLido>* Saldos) {
    // The columns and NULL readings of the item controllers' stock read; the
    // balances, when asked, as they stand, without taking the stock rows.
    const auto r = c.executar(
        QStringLiteral("select i.sequencia, coalesce(i.codproduto, 0), coalesce(i.%1, 0), coalesce(i.quantidade, 0), "
                       "coalesce(i.baixouestoque, false), coalesce(i.codproducao, 0), "
                       "coalesce(i.quantidadeproduto, 0), coalesce(i.codbaixar, 0), coalesce(i.voltouestoque, false)%3 "
                       "from %2 i%4 where i.sequencia = any(cast(:s as int[])) order by i.sequencia for update of i")
            .arg(colunaOperacao(Tipo), tabela(Tipo),
                 Saldos ? QStringLiteral(", pr.codproduto, coalesce(pr.tipo, ''), coalesce(pr.quantidade, 0)")
                        : QString(),
                 Saldos ? QStringLiteral(" left join produto pr on pr.codproduto = i.codproduto") : QString()),
        {{QStringLiteral("s"), arrayInt(Sequencias)}});
    QHash<int, std::shared_ptr<TOperacaoSaida>> itens;
    for (int i = 0; i < r.linhas(); ++i) {
        auto op = std::make_shared<TOperacaoSaida>();
        op->Sequencia = r.valor(i, 0).toInt();
        op->CodProduto = r.valor(i, 1).toInt();
        op->CodOperacao = r.valor(i, 2).toInt();
        op->CodCfop = 0;
        op->Quantidade = r.valor(i, 3).toDouble();
        op->BaixouEstoque = r.valor(i, 4).toBool();
        op->CodProducao = r.valor(i, 5).toInt();
        op->QuantidadeBaixar = r.valor(i, 6).toDouble();
        op->CodBaixar = r.valor(i, 7).toInt();
        op->VoltouEstoque = r.valor(i, 8).toBool();
        // Column 9 is the product's own code from the join, null when the product has no row. Such
        // a product is left out of Saldos, which tells it apart from one with a balance of 0.
        // Items sharing a product just insert the same balance again.
        if (Saldos && !r.ehNulo(i, 9))
            Saldos->insert(r.valor(i, 9).toInt(), {r.valor(i, 10).toString(), r.valor(i, 11).toDouble()});
        itens.insert(op->Sequencia, std::move(op));
    }
    return itens;
}

// Produtos and Deltas pair up by position, and a lowering passes negative deltas. They are summed
// per product first, because an UPDATE joined to two rows for one product would apply only one.
// With product 4 at 10 and deltas -1.5 and -2, the sum is -3.5 and the balance becomes 6.5. If its
// guard needs 3.5 but only 3 is left, v is false and neither balances nor flags change. Each
// product in Produtos needs a guard, or it is updated unchecked and outside the lock order.
bool BaixarDiretasTravando(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                           const QStringList& Produtos, const QStringList& Deltas,
                           const QList<TGuardaSaldo>& Guardas) {
    QStringList gc, gt, gn;
    for (const TGuardaSaldo& g : Guardas) {
        gc << QString::number(g.CodProduto);
        // the texts go through an array literal: quoted, their quotes and backslashes escaped
        QString t = g.Tipo;
        // Backslashes are doubled first; done second, this would also double those added before
        // the quotes and end the element early. The outer quotes keep an empty kind, or one with a
        // comma, as one element.
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        gt << QLatin1Char('"') + t + QLatin1Char('"');
        // Fixed notation avoids exponents: 2.5 is sent as 2.50000. The unquoted NULL becomes a
        // null element, which means that the balance is not checked for this product.
        gn << (g.Necessario ? QString::number(*g.Necessario, 'f', 5) : QStringLiteral("NULL"));
    }
    const auto lista = [](const QStringList& l) { return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}'); };
    // The stock rows are taken here, in code order, and kept only to the
    // caller's commit. Every product must still be of the kind and, where
    // the balance decided, still hold what was read; else nothing moves.
    const auto r = c.executar(
        QStringLiteral(
            "with g as (select * from unnest(cast(:gc as int[]), cast(:gt as text[]), cast(:gn as numeric[])) "
            "as g(c, tipo, necessario)), "
            "l as (select p.codproduto, coalesce(p.tipo, '') = g.tipo "
            "and (g.necessario is null or coalesce(p.quantidade, 0) >= g.necessario) as ok "
            "from produto p join g on g.c = p.codproduto order by p.codproduto for update of p), "
            "v as (select count(*) = (select count(*) from g) and coalesce(bool_and(ok), true) as ok from l), "
            "d as (select c, sum(q) as q from unnest(cast(:c as int[]), cast(:q as numeric[])) as u(c, q) group by c), "
            "u as (update produto p set quantidade = coalesce(p.quantidade, 0) + d.q from d, v "
            "where v.ok and p.codproduto = d.c returning p.codproduto), "
            "i as (update %1 set baixouestoque = true, codproducao = null, quantidadeproduto = 0, codbaixar = null, "
            "voltouestoque = false where sequencia = any(cast(:s as int[])) and (select ok from v) returning sequencia) "
            "select (select ok from v), (select count(*) from u), (select count(*) from i)")
            .arg(tabela(Tipo)),
        {{QStringLiteral("gc"), lista(gc)},
         {QStringLiteral("gt"), lista(gt)},
         {QStringLiteral("gn"), lista(gn)},
         {QStringLiteral("c"), lista(Produtos)},
         {QStringLiteral("q"), lista(Deltas)},
         {QStringLiteral("s"), arrayInt(Sequencias)}});
    // The verdict alone decides. It is false when a guarded product has lost its row, since fewer
    // rows are locked than guards given; with no guards it is true.
    return r.linhas() > 0 && r.valor(0, 0).toBool();
}

// Sets the flags whatever the items held before, so pass only items that were lowered in this same
// transaction.
void GravarBaixasDiretas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias) {
    if (Sequencias.isEmpty())
        return;
    // As GravarItemSaida writes a plain lowering: codes of 0 are NULL.
    c.executar(QStringLiteral("update %1 set baixouestoque = true, codproducao = null, quantidadeproduto = 0, "
                              "codbaixar = null, voltouestoque = false where sequencia = any(cast(:s as int[]))")
                   .arg(tabela(Tipo)),
               {{QStringLiteral("s"), arrayInt(Sequencias)}});
}

void GravarVoltas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias, bool LimpaDadosEstoque) {
    if (Sequencias.isEmpty())
        return;
    // Without clearing, what the item drew is kept beside the returned mark: a codproducao of 12
    // stays 12, and a 0 becomes NULL. Clearing drops it, so read those values before calling if
    // they are still needed.
    const QString sql =
        LimpaDadosEstoque
            ? QStringLiteral("update %1 set baixouestoque = false, codproducao = null, quantidadeproduto = 0, "
                             "codbaixar = null, voltouestoque = false where sequencia = any(cast(:s as int[]))")
            : QStringLiteral("update %1 set baixouestoque = true, codproducao = nullif(codproducao, 0), "
                             "quantidadeproduto = coalesce(quantidadeproduto, 0), codbaixar = nullif(codbaixar, 0), "
                             "voltouestoque = true where sequencia = any(cast(:s as int[]))");
    c.executar(sql.arg(tabela(Tipo)), {{QStringLiteral("s"), arrayInt(Sequencias)}});
}

// GravarVoltas does not touch batch rows, so returning a sale item needs this call as well. An
// item that drew no batch gives an empty list and nothing happens.
void VoltarLotes(bd::Conexao& c, int SequenciaProdutoVenda) {
    TController_LoteReceituario lotes(c);
    for (const auto& l : TController_LoteProdutoVendaNF(c).ListarPorItemVenda(SequenciaProdutoVenda))
        lotes.CancelarLoteItemVenda(l->Codloteprodutovendanf);
}

} // namespace mesalto::domain::estoque_internos
