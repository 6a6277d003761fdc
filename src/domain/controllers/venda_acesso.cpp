/*
 * Gives access to a sale's items, payments, orders and product batches, partly through
 * hand-written conditions and partly through DAOs. Stock control has its own path: items are read
 * as TOperacaoSaida objects, worked on by the stock exit, and written back by GravarEstoque, which
 * must mirror ParaOperacaoSaida field by field. Flags that may be NULL count as false in the
 * filters. Cancelling a batch returns its quantity to stock and marks the row, and a failure there
 * does not stop the caller.
 */
#include "domain/controllers/venda_acesso.h"
#include "plataforma/erros/erro_operador.h"

#include "domain/internos/acesso.h"

#include <stdexcept>

namespace mesalto::domain {

using orm::TCampoValor;
using orm::TCVWhere;

namespace {

// The columns the stock exit exchanges with a sale item.
const QStringList& colunasEstoque() {
    // ParaOperacaoSaida reads one field for each of these columns. A field added there needs its
    // column here too, or the DAO will not have loaded it. The list is built on the first call and
    // shared afterwards.
    static const QStringList c{
        QStringLiteral("sequencia"),         QStringLiteral("codproduto"),
        QStringLiteral("codvenda"),          QStringLiteral("codcfop"),
        QStringLiteral("quantidade"),        QStringLiteral("baixouestoque"),
        QStringLiteral("codproducao"),       QStringLiteral("quantidadebaixar"),
        QStringLiteral("codbaixar"),         QStringLiteral("voltouestoque"),
        QStringLiteral("quantidadeproduto"), QStringLiteral("codbaixarnoestoque"),
        QStringLiteral("tipoproduto")};
    return c;
}

} // namespace

// ---- TController_ProdutoVenda

std::shared_ptr<orm::iqvDAO<TProdutoVenda>> TController_ProdutoVenda::GetDao() {
    return orm::TqvDAO<TProdutoVenda>::New(m_c, true);
}

void TController_ProdutoVenda::Salvar(TProdutoVenda& Item, const QString& VersaoApp) {
    // An item that already names a version keeps it, so saving it again from a newer application
    // does not change where it came from.
    if (Item.VersaoApp.isEmpty())
        Item.VersaoApp = VersaoApp;
    internos::inserirOuAtualizar(m_c, Item);
}

orm::ListaEntidades<TProdutoVenda> TController_ProdutoVenda::ListarPorVenda(int CodVenda, bool Todos) {
    return internos::ler<TProdutoVenda>(
        m_c,
        Todos ? QStringLiteral("where pv.codvenda = :cod order by pv.sequencia")
              : QStringLiteral("where pv.codvenda = :cod and pv.statusatualizado is null "
                               "order by pv.sequencia"),
        {{QStringLiteral("cod"), CodVenda}});
}

orm::ListaEntidades<TProdutoVenda> TController_ProdutoVenda::ListarNaoBaixados(int CodVenda) {
    auto dao = GetDao();
    // baixouestoque may be NULL on rows written elsewhere: not true is "not taken out".
    dao->AddWhere(QStringLiteral("codvenda"), CodVenda)
        .AddWhereIsNull(QStringLiteral("statusatualizado"))
        .AddWhereOr(
            {TCampoValor::NewBoolean(QStringLiteral("baixouestoque"), false, TCVWhere::twIgual),
             TCampoValor::NewNull(QStringLiteral("baixouestoque"))})
        .Order(QStringLiteral("sequencia"));
    // The DAO is local to this method, so the caller gets a copy of the list that does not depend
    // on it.
    return dao->Find().ItensCopia();
}

TProdutoVenda*
TController_ProdutoVenda::ItemPorSequencia(const orm::ListaEntidades<TProdutoVenda>& Itens,
                                           int Sequencia) {
    // The pointer still belongs to the list, so it is valid only while the list keeps that item;
    // the caller must not delete it. A sequence that is not in the list gives nullptr.
    for (const auto& i : Itens)
        if (i->Sequencia == Sequencia)
            return i.get();
    return nullptr;
}

std::unique_ptr<TOperacaoSaida> TController_ProdutoVenda::OperacaoSaidaPorSequencia(int Sequencia) {
    auto dao = GetDao();
    dao->Campos(colunasEstoque()).AddWhere(QStringLiteral("sequencia"), Sequencia);
    const auto& itens = dao->Find(1).Itens();
    // An unknown sequence answers an empty operation and not null, so callers can read the fields
    // without a test.
    return itens.empty() ? std::make_unique<TOperacaoSaida>() : ParaOperacaoSaida(*itens.front());
}

orm::ListaEntidades<TOperacaoSaida> TController_ProdutoVenda::OperacoesSaidaDaVenda(int CodVenda) {
    // There is no filter on statusatualizado or baixouestoque here: the result covers all items of
    // the sale, including those already taken out of stock, unlike ListarNaoBaixados.
    auto dao = GetDao();
    dao->Campos(colunasEstoque())
        .AddWhere(QStringLiteral("codvenda"), CodVenda)
        .Order(QStringLiteral("sequencia"));
    orm::ListaEntidades<TOperacaoSaida> r;
    for (const auto& i : dao->Find().Itens())
        r.push_back(ParaOperacaoSaida(*i));
    return r;
}

// Writes only the stock columns of the one item with that sequencia; product, sale, CFOP and sold
// quantity stay as they are. The two quantities are crossed on purpose of the mapping:
// quantidadebaixar takes QuantidadeProduto and quantidadeproduto takes QuantidadeBaixar, the
// reverse of what ParaOperacaoSaida did.
void TController_ProdutoVenda::GravarEstoque(const TOperacaoSaida& Operacao) {
    const auto w = TCVWhere::twIgual;
    GetDao()->Update(
        {TCampoValor::NewBoolean(QStringLiteral("baixouestoque"), Operacao.BaixouEstoque, w),
         TCampoValor::NewInteger(QStringLiteral("codproducao"), Operacao.CodProducao, w),
         TCampoValor::NewFloat(QStringLiteral("quantidadebaixar"), Operacao.QuantidadeProduto, w),
         TCampoValor::NewInteger(QStringLiteral("codbaixar"), Operacao.CodBaixar, w),
         TCampoValor::NewBoolean(QStringLiteral("voltouestoque"), Operacao.VoltouEstoque, w),
         TCampoValor::NewFloat(QStringLiteral("quantidadeproduto"), Operacao.QuantidadeBaixar, w),
         TCampoValor::NewInteger(QStringLiteral("codbaixarnoestoque"), Operacao.CodBaixarNoEstoque,
                                 w),
         TCampoValor::NewString(QStringLiteral("tipoproduto"), Operacao.TipoProduto, w)},
        {TCampoValor::NewInteger(QStringLiteral("sequencia"), Operacao.Sequencia, w)});
}

std::unique_ptr<TOperacaoSaida>
TController_ProdutoVenda::ParaOperacaoSaida(const TProdutoVenda& Item) {
    // The quantity names trade places between the two types. An item with QuantidadeBaixar 6 and
    // QuantidadeProduto 2 becomes an operation with QuantidadeProduto 6 and QuantidadeBaixar 2,
    // and GravarEstoque puts 6 and 2 back in their own columns. Changing just one side would swap
    // the stored values at each round trip.
    auto op = std::make_unique<TOperacaoSaida>();
    op->Sequencia = Item.Sequencia;
    op->CodProduto = Item.Codproduto;
    op->CodOperacao = Item.Codvenda;
    op->CodCfop = Item.Codcfop;
    op->Quantidade = Item.Quantidade;
    op->BaixouEstoque = Item.BaixouEstoque;
    op->CodProducao = Item.CodProducao;
    op->QuantidadeBaixar = Item.QuantidadeProduto;
    op->CodBaixar = Item.CodBaixar;
    op->VoltouEstoque = Item.VoltouEstoque;
    op->QuantidadeProduto = Item.QuantidadeBaixar;
    op->CodBaixarNoEstoque = Item.CodBaixarNoEstoque;
    op->TipoProduto = Item.TipoProduto;
    return op;
}

// ---- TController_PgtoVenda

std::shared_ptr<orm::iqvDAO<TPgtoVenda>> TController_PgtoVenda::GetDao() {
    return orm::TqvDAO<TPgtoVenda>::New(m_c, true);
}

orm::ListaEntidades<TPgtoVenda> TController_PgtoVenda::ListarPorVenda(int CodVenda,
                                                                     bool ComCancelados) {
    // The coalesce makes a payment whose cancelado is NULL count as not cancelled; a plain
    // comparison with false would drop it from the list.
    return internos::ler<TPgtoVenda>(
        m_c,
        ComCancelados ? QStringLiteral("where pg.codvenda = :cod order by pg.codpgtomovimentoecf")
                      : QStringLiteral("where pg.codvenda = :cod and coalesce(pg.cancelado, false) = "
                                       "false order by pg.codpgtomovimentoecf"),
        {{QStringLiteral("cod"), CodVenda}});
}

void TController_PgtoVenda::Salvar(TPgtoVenda& Pagamento) {
    // Only database errors are turned into the operator's sentence. Any other exception passes
    // through unchanged.
    try {
        internos::inserirOuAtualizar(m_c, Pagamento);
    } catch (const bd::ErroBD& e) {
        // a simple error with its cause's sentence; the full text is in the log
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

// ---- TController_PedidoVenda

std::shared_ptr<orm::iqvDAO<TPedidoVenda>> TController_PedidoVenda::GetDao() {
    return orm::TqvDAO<TPedidoVenda>::New(m_c, true);
}

void TController_PedidoVenda::DesvincularVenda(int CodVenda) {
    // Updates every order that points to the sale, clearing the receipt number along with the link
    // so that no order keeps the number of a sale it has left. The orders themselves remain.
    GetDao()->Update(
        {TCampoValor::NewNull(QStringLiteral("codvenda")),
         TCampoValor::NewString(QStringLiteral("numeronfecf"), QString(), TCVWhere::twIgual)},
        {TCampoValor::NewInteger(QStringLiteral("codvenda"), CodVenda, TCVWhere::twIgual)});
}

// ---- TController_ProdutoPedidoVenda

std::shared_ptr<orm::iqvDAO<TProdutoPedidoVenda>> TController_ProdutoPedidoVenda::GetDao() {
    return orm::TqvDAO<TProdutoPedidoVenda>::New(m_c, true);
}

QList<int>& TController_ProdutoPedidoVenda::ProdutosDoPedidoVenda(int CodPedidoVenda,
                                                                  QList<int>& Produtos) {
    auto dao = GetDao();
    // Grouping by codproduto gives each product once, even if the order has it on several lines.
    dao->CamposAgrupado(
           {orm::TCampoAgrupado::New(QStringLiteral("codproduto"), orm::TCAType::TCATNenhum)})
        .AddWhere(QStringLiteral("codpedidovenda"), CodPedidoVenda);
    // Products are added to the end of the caller's list, which is not cleared first. Pass an
    // empty list to get this order alone; the returned reference is that same list.
    for (const auto& i : dao->Find().Itens())
        Produtos.append(i->Codproduto);
    return Produtos;
}

// ---- TController_LoteProdutoVendaNF

std::shared_ptr<orm::iqvDAO<TLoteProdutoVendaNF>> TController_LoteProdutoVendaNF::GetDao() {
    return orm::TqvDAO<TLoteProdutoVendaNF>::New(m_c, true);
}

orm::ListaEntidades<TLoteProdutoVendaNF>
TController_LoteProdutoVendaNF::ListarPorItemVenda(int SequenciaProdutoVenda) {
    auto dao = GetDao();
    // A batch row whose cancelado is NULL is still active and is listed along with those marked
    // false.
    dao->AddWhere(QStringLiteral("sequenciaprodutovenda"), SequenciaProdutoVenda)
        .AddWhereOr({TCampoValor::NewBoolean(QStringLiteral("cancelado"), false, TCVWhere::twIgual),
                     TCampoValor::NewNull(QStringLiteral("cancelado"))})
        .Order(QStringLiteral("codloteprodutovendanf"));
    return dao->Find().ItensCopia();
}

// ---- TController_LoteReceituario

// The prescription batch's data module (TDMReceituario) is this controller.
void TController_LoteReceituario::CancelarLoteItemVenda(int CodLoteProdutoVendaNF) {
    try {
        bd::Transacao t(m_c);
        // FOR UPDATE holds the row until the transaction ends, so two terminals cannot work on the
        // same batch row at once. A code with no row returns without confirming anything.
        const auto r =
            m_c.executar(QStringLiteral("select codloteproduto, qlote from loteprodutovendanf "
                                        "where codloteprodutovendanf = :c for update"),
                         {{QStringLiteral("c"), CodLoteProdutoVendaNF}});
        if (r.linhas() == 0)
            return;
        // The result decides what is recorded. If the quantity could not be returned, the batch is
        // still cancelled but voltouestoque is not set, so the row does not claim a return that
        // did not happen.
        const bool voltou = VoltarQuantidadeLote(r.valor(0, 0).toInt(), r.valor(0, 1).toDouble());
        m_c.executar(
            voltou ? QStringLiteral(
                         "update loteprodutovendanf set cancelado = true, voltouestoque = true "
                         "where codloteprodutovendanf = :c")
                   : QStringLiteral("update loteprodutovendanf set cancelado = true "
                                    "where codloteprodutovendanf = :c"),
            {{QStringLiteral("c"), CodLoteProdutoVendaNF}});
        t.confirmar();
    } catch (const std::exception&) {
        // The stock exit goes on without this batch; the transaction left nothing behind.
    }
}

bool TController_LoteReceituario::VoltarQuantidadeLote(int CodLoteProduto, double Quantidade) {
    try {
        bd::Transacao t(m_c);
        // The sum is done in the database, so it starts from the current value and not from one
        // read earlier. A stored 12 plus 5 gives 17, and a NULL counts as 0 and gives 5.
        m_c.executar(QStringLiteral(
                         "update loteproduto set quantidadelote = coalesce(quantidadelote, 0) + :q "
                         "where codloteproduto = :c"),
                     {{QStringLiteral("q"), Quantidade}, {QStringLiteral("c"), CodLoteProduto}});
        t.confirmar();
        return true;
    } catch (const std::exception&) {
        // The error becomes a false answer, so CancelarLoteItemVenda can choose its update instead
        // of being thrown out of its own steps.
        return false;
    }
}

} // namespace mesalto::domain
