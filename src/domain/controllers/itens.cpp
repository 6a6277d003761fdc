/*
 * Carries stock data from order and delivery items to TOperacaoSaida and back. A reader selects
 * colunasEstoque, copiarEstoque fills the shared fields and ParaOperacaoSaida adds the order or
 * delivery code; after the stock exit has changed the operation, GravarEstoque stores its five
 * stock fields. The two controllers share these helpers and differ in the table and in the code
 * column. The print marks and the product lists bypass that path with SQL of their own.
 */
#include "domain/controllers/itens.h"

#include "domain/internos/acesso.h"

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

namespace {

// Takes the first column of each row, in the order of the result; no rows give an empty list.
QList<int> inteiros(const bd::Resultado& r) {
    QList<int> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << r.valor(i, 0).toInt();
    return l;
}

// The nine columns the stock exit exchanges with an item; `operacao` is the
// column of the order or delivery code.
QStringList colunasEstoque(const QString& operacao) {
    // Must name every column that copiarEstoque reads. If codproducao were dropped here, the
    // operation would carry the entity's initial value and gravarEstoque would then write that
    // over the stored code.
    return {QStringLiteral("sequencia"),     QStringLiteral("codproduto"),
            operacao,                        QStringLiteral("quantidade"),
            QStringLiteral("baixouestoque"), QStringLiteral("codproducao"),
            QStringLiteral("quantidadeproduto"), QStringLiteral("codbaixar"),
            QStringLiteral("voltouestoque")};
}

// The product, the quantity and the order or delivery code are not written, so changing them in
// the operation has no effect on the item.
template <class T>
void gravarEstoque(orm::iqvDAO<T>& dao, const TOperacaoSaida& op) {
    const auto w = TCVWhere::twIgual;
    dao.Update({TCampoValor::NewBoolean(QStringLiteral("baixouestoque"), op.BaixouEstoque, w),
                TCampoValor::NewInteger(QStringLiteral("codproducao"), op.CodProducao, w),
                TCampoValor::NewFloat(QStringLiteral("quantidadeproduto"), op.QuantidadeBaixar, w),
                TCampoValor::NewInteger(QStringLiteral("codbaixar"), op.CodBaixar, w),
                TCampoValor::NewBoolean(QStringLiteral("voltouestoque"), op.VoltouEstoque, w)},
               {TCampoValor::NewInteger(QStringLiteral("sequencia"), op.Sequencia, w)});
}

// Leaves CodOperacao to the caller, because the two item types name that field differently. The
// two quantities must not be confused: an item with quantidade 2 and quantidadeproduto 6 gives
// Quantidade 2 and QuantidadeBaixar 6, and only the 6 goes back, to quantidadeproduto.
template <class Item>
void copiarEstoque(const Item& i, TOperacaoSaida& op) {
    op.Sequencia = i.Sequencia;
    op.CodProduto = i.Codproduto;
    op.CodCfop = 0;
    op.Quantidade = i.Quantidade;
    op.BaixouEstoque = i.BaixouEstoque;
    op.CodProducao = i.CodProducao;
    op.QuantidadeBaixar = i.QuantidadeProduto;
    op.CodBaixar = i.CodBaixar;
    op.VoltouEstoque = i.VoltouEstoque;
}

} // namespace

// ---- TController_ProdutoPedido

std::shared_ptr<orm::iqvDAO<TProdutoPedido>> TController_ProdutoPedido::GetDao() {
    return orm::TqvDAO<TProdutoPedido>::New(m_c, true);
}

QList<int> TController_ProdutoPedido::ProdutosDoPedido(int CodPedido) {
    // Grouping removes repeats: items of products 5, 5 and 8 give 5 and 8. Nothing fixes their
    // order. A row whose situacao is NULL fails the comparison and is left out.
    return inteiros(m_c.executar(QStringLiteral("select pp.codproduto from produtopedido pp where pp.codpedido = :p "
                                                "and pp.situacao = 'Válido' group by pp.codproduto"),
                                 {{QStringLiteral("p"), CodPedido}}));
}

std::unique_ptr<TOperacaoSaida> TController_ProdutoPedido::OperacaoSaidaPorSequencia(int Sequencia) {
    auto dao = GetDao();
    dao->Campos(colunasEstoque(QStringLiteral("codpedido"))).AddWhere(QStringLiteral("sequencia"), Sequencia);
    // First gives an empty entity when no row matched, so it can be dereferenced. The operation is
    // a separate object and does not depend on that entity.
    return ParaOperacaoSaida(*dao->Find(1).First());
}

orm::ListaEntidades<TOperacaoSaida> TController_ProdutoPedido::OperacoesSaidaDoPedido(int CodPedido) {
    auto dao = GetDao();
    dao->Campos(colunasEstoque(QStringLiteral("codpedido")))
        .AddWhere(QStringLiteral("codpedido"), CodPedido)
        .Order(QStringLiteral("sequencia"));
    orm::ListaEntidades<TOperacaoSaida> r;
    // The items belong to the access object, which lives until the method returns; the list
    // receives new operations, not those items.
    for (const auto& i : dao->Find().Itens())
        r.push_back(ParaOperacaoSaida(*i));
    return r;
}

// Nothing set here tells an order item from a delivery item. The operation has to go back to
// GravarEstoque of the controller it came from, or the same sequencia would be updated in the
// other table.
std::unique_ptr<TOperacaoSaida> TController_ProdutoPedido::ParaOperacaoSaida(const TProdutoPedido& Item) {
    auto op = std::make_unique<TOperacaoSaida>();
    copiarEstoque(Item, *op);
    op->CodOperacao = Item.Codpedido;
    return op;
}

void TController_ProdutoPedido::GravarEstoque(const TOperacaoSaida& Operacao) {
    gravarEstoque(*GetDao(), Operacao);
}

// ---- TController_ProdutoEntrega

std::shared_ptr<orm::iqvDAO<TProdutoEntrega>> TController_ProdutoEntrega::GetDao() {
    return orm::TqvDAO<TProdutoEntrega>::New(m_c, true);
}

void TController_ProdutoEntrega::LiberarImpressao(int CodEntrega) {
    // There is no filter on cancelado, so cancelled items are reset too.
    m_c.executar(QStringLiteral("update produtoentrega set impressao = null where codentrega = :e"),
                 {{QStringLiteral("e"), CodEntrega}});
}

void TController_ProdutoEntrega::MarcarImpresso(int CodEntrega) {
    m_c.executar(QStringLiteral("update produtoentrega set impressao = '1' where codentrega = :e"),
                 {{QStringLiteral("e"), CodEntrega}});
}

std::unique_ptr<TProdutoEntrega> TController_ProdutoEntrega::BuscarPorSequencia(int Sequencia) {
    return internos::primeiro<TProdutoEntrega>(m_c, QStringLiteral("where pe.sequencia = :s"),
                                               {{QStringLiteral("s"), Sequencia}});
}

QList<int> TController_ProdutoEntrega::ProdutosDaEntrega(int CodEntrega) {
    // A NULL in cancelado counts as not cancelled.
    return inteiros(m_c.executar(QStringLiteral("select pe.codproduto from produtoentrega pe where pe.codentrega = :e "
                                                "and coalesce(pe.cancelado, false) = false group by pe.codproduto"),
                                 {{QStringLiteral("e"), CodEntrega}}));
}

std::unique_ptr<TOperacaoSaida> TController_ProdutoEntrega::OperacaoSaidaPorSequencia(int Sequencia) {
    auto dao = GetDao();
    // Here codentrega takes the place that codpedido has for order items, and ParaOperacaoSaida
    // reads it into CodOperacao.
    dao->Campos(colunasEstoque(QStringLiteral("codentrega"))).AddWhere(QStringLiteral("sequencia"), Sequencia);
    return ParaOperacaoSaida(*dao->Find(1).First());
}

orm::ListaEntidades<TOperacaoSaida> TController_ProdutoEntrega::OperacoesSaidaDaEntrega(int CodEntrega) {
    auto dao = GetDao();
    dao->Campos(colunasEstoque(QStringLiteral("codentrega")))
        .AddWhere(QStringLiteral("codentrega"), CodEntrega)
        .Order(QStringLiteral("sequencia"));
    orm::ListaEntidades<TOperacaoSaida> r;
    for (const auto& i : dao->Find().Itens())
        r.push_back(ParaOperacaoSaida(*i));
    return r;
}

std::unique_ptr<TOperacaoSaida> TController_ProdutoEntrega::ParaOperacaoSaida(const TProdutoEntrega& Item) {
    auto op = std::make_unique<TOperacaoSaida>();
    copiarEstoque(Item, *op);
    op->CodOperacao = Item.Codentrega;
    return op;
}

void TController_ProdutoEntrega::GravarEstoque(const TOperacaoSaida& Operacao) {
    gravarEstoque(*GetDao(), Operacao);
}

} // namespace mesalto::domain
