/*
 * Turns stock operations into SQL and rows back into records. Balance changes all pass through
 * mover, a single UPDATE whose quantity decimal4 has already rounded. Purchase items are read by
 * column position and order items through the entity reader, yet both end as operation objects
 * that a caller alters and hands to GravarEstoque, which finds the row by Sequencia. No method
 * here opens a transaction itself, so a caller that needs several statements to stand together, or
 * a Travar lock to last, must open one first.
 */
#include "domain/estoque/controladores.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/entidades/pedido_venda.h"
#include "domain/internos/acesso.h"
#include "plataforma/bd/conexao.h"

#include <stdexcept>

namespace mesalto::domain {

using internos::ler;
using internos::primeiro;

namespace {

// Four places as exact decimal text, so the numeric column takes R(x) itself
// and not the nearest binary double.
QString decimal4(double x) {
    // The 'f' format never yields an exponent and pads to four places, so 2.5 is sent as "2.5000"
    // and -2.5 as "-2.5000".
    return QString::number(ArredondarEstoque(x), 'f', 4);
}

// Foreign keys and codes: 0 is stored as NULL.
QVariant chaveOuNulo(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}

// Being noreturn, it lets callers go on to use the row without an else branch.
[[noreturn]] void produtoInexistente(int CodProduto) {
    throw erros::ErroOperadorComo<std::out_of_range>("Produto {produto} não cadastrado.", {{"produto", CodProduto}});
}

// The order is a contract with operacaoEntrada, which reads by index: a column added or moved here
// needs the same change there.
const QString kColunasCompra = QStringLiteral("codcompra, codprodutocompra, codproduto, codcfop, "
                                              "quantidade, subiuestoque, codbaixarnoestoque, "
                                              "quantidadebaixar, codproducao");

// Index 0 is the purchase code and index 1 the item's own key, which GravarEstoque later uses to
// find the row. Codes that chaveOuNulo stored as NULL come back as 0, the value Voltar tests
// against.
std::unique_ptr<TOperacaoEntrada> operacaoEntrada(const bd::Resultado& r, int i) {
    auto op = std::make_unique<TOperacaoEntrada>();
    op->CodOperacao = r.valor(i, 0).toInt();
    op->Sequencia = r.valor(i, 1).toInt();
    op->CodProduto = r.valor(i, 2).toInt();
    op->CodCfop = r.valor(i, 3).toInt();
    op->Quantidade = r.valor(i, 4).toDouble();
    op->SubiuEstoque = r.valor(i, 5).toBool();
    op->CodBaixar = r.valor(i, 6).toInt();
    op->QuantidadeBaixar = r.valor(i, 7).toDouble();
    op->CodProducao = r.valor(i, 8).toInt();
    return op;
}

// These are property names of TOrdemProducaoProduto, not SQL columns: Produto, for one, is read
// from p.descricao. ToOperacaoSaida needs the first seven, so dropping one of them would leave its
// field at the default.
const QStringList kColunasOrdem = {QStringLiteral("Codordemproducaoproduto"),
                                   QStringLiteral("Codordemproducao"),
                                   QStringLiteral("Codproducao"),
                                   QStringLiteral("Codproduto"),
                                   QStringLiteral("Produzido"),
                                   QStringLiteral("Baixouestoque"),
                                   QStringLiteral("Voltouestoque"),
                                   QStringLiteral("Produto")};

} // namespace

// ---- balances

std::unique_ptr<TSaldoProduto> TController_SaldoProduto::Buscar(int CodProduto) {
    return primeiro<TSaldoProduto>(m_c, QStringLiteral("where codproduto = :c"),
                                   {{QStringLiteral("c"), CodProduto}});
}

TTipoProduto TController_SaldoProduto::TipoDoProduto(int CodProduto) {
    const auto r = m_c.executar(QStringLiteral("select tipo from produto where codproduto = :c"),
                                {{QStringLiteral("c"), CodProduto}});
    // Buscar answers a missing row with kind pNormal. Here that would hide the problem, since
    // Subir chooses what to move by this value.
    if (r.linhas() == 0)
        produtoInexistente(CodProduto);
    return TipoProdutoDeTexto(r.valor(0, 0).toString());
}

void TController_SaldoProduto::SomarQuantidade(int CodProduto, double Quantidade) {
    mover(CodProduto, Quantidade);
}

// Negating the quantity keeps both directions on the same statement and the same missing-product
// check.
void TController_SaldoProduto::SubtrairQuantidade(int CodProduto, double Quantidade) {
    mover(CodProduto, -Quantidade);
}

void TController_SaldoProduto::mover(int CodProduto, double Delta) {
    // The stored balance is numeric(15,4): already R(balance), so adding the
    // rounded quantity in the statement itself is the whole rule, and the row
    // lock the UPDATE takes makes it indivisible.
    const auto r = m_c.executar(
        QStringLiteral(
            "update produto set quantidade = coalesce(quantidade, 0) + cast(:q as numeric) "
            "where codproduto = :c"),
        {{QStringLiteral("q"), decimal4(Delta)}, {QStringLiteral("c"), CodProduto}});
    // The UPDATE itself tells whether the product exists, so no earlier SELECT is needed and no
    // other session can slip in between check and write.
    if (r.linhasAfetadas() == 0)
        produtoInexistente(CodProduto);
}

// ---- recipes

std::unique_ptr<TProdutoOrigemFinal>
TController_ProdutoOrigemFinal::BuscarPorProdutoFinal(int CodProdutoFinal) {
    // Ordering by id keeps the choice stable when a product has several lines: the lowest id is
    // the link that Subir uses.
    return primeiro<TProdutoOrigemFinal>(
        m_c, QStringLiteral("where pof.codprodutofinal = :c order by pof.id"),
        {{QStringLiteral("c"), CodProdutoFinal}});
}

orm::ListaEntidades<TProdutoOrigemFinal>
TController_ProdutoOrigemFinal::ListarPorProdutoFinal(int CodProdutoFinal) {
    return ler<TProdutoOrigemFinal>(
        m_c, QStringLiteral("where pof.codprodutofinal = :c order by pof.id"),
        {{QStringLiteral("c"), CodProdutoFinal}});
}

bool TController_ProdutoOrigemFinal::PossuiReceita(int CodProdutoFinal) {
    // The join to produto mirrors the one in TProdutoOrigemFinal, so a line counts only if
    // ListarPorProdutoFinal would return it. Links of pBaixar and pAcrescimo products live in the
    // same table and count as well.
    return m_c.executar(
                  QStringLiteral("select count(pof.codprodutoorigem) from produtoorigemfinal pof "
                                 "inner join produto p on p.codproduto = pof.codprodutoorigem "
                                 "where pof.codprodutofinal = :c"),
                  {{QStringLiteral("c"), CodProdutoFinal}})
               .unicoValor()
               .toLongLong() > 0;
}

// ---- production records

void TController_Producao::Salvar(TProducao& Producao) {
    internos::inserirOuAtualizar(m_c, Producao);
}

void TController_Producao::AlterarStatus(int CodProducao, const QString& Status) {
    // Touches the status alone, so values changed by others in the same record survive. A code
    // with no row updates nothing and raises no error here.
    m_c.executar(QStringLiteral("update producao set status = :s where codproducao = :c"),
                 {{QStringLiteral("s"), Status}, {QStringLiteral("c"), CodProducao}});
}

void TController_Producao::Excluir(int CodProducao) {
    // Deletes the record row only; its ingredient lines have their own statement in
    // ExcluirPorProducao.
    m_c.executar(QStringLiteral("delete from producao where codproducao = :c"),
                 {{QStringLiteral("c"), CodProducao}});
}

std::unique_ptr<TProducao> TController_Producao::Buscar(int CodProducao) {
    return primeiro<TProducao>(m_c, QStringLiteral("where codproducao = :c"),
                               {{QStringLiteral("c"), CodProducao}});
}

void TController_ProducaoProduto::Salvar(TProducaoProduto& Linha) {
    // Linha.Codproducao must already hold the record's key, and a new record gets that key in
    // TController_Producao::Salvar, so the record is saved before its lines.
    internos::inserirOuAtualizar(m_c, Linha);
}

orm::ListaEntidades<TProducaoProduto>
TController_ProducaoProduto::ListarPorProducao(int CodProducao) {
    return ler<TProducaoProduto>(m_c, QStringLiteral("where codproducao = :c order by sequencia"),
                                 {{QStringLiteral("c"), CodProducao}});
}

void TController_ProducaoProduto::ExcluirPorProducao(int CodProducao) {
    m_c.executar(QStringLiteral("delete from producaoproduto where codproducao = :c"),
                 {{QStringLiteral("c"), CodProducao}});
}

// ---- purchase items

std::unique_ptr<TOperacaoEntrada>
TController_ProdutoCompra::OperacaoEntradaPorSequencia(int Sequencia, bool Travar) {
    // With Travar, a second transaction asking for the same item waits until the first ends, so
    // the flag read here cannot change before the caller writes it back.
    const auto r =
        m_c.executar(QStringLiteral("select ") + kColunasCompra +
                         QStringLiteral(" from produtocompra where codprodutocompra = :s limit 1") +
                         (Travar ? QStringLiteral(" for update") : QString()),
                     {{QStringLiteral("s"), Sequencia}});
    // Callers dereference the result unchecked, hence an empty operation rather than null.
    return r.linhas() == 0 ? std::make_unique<TOperacaoEntrada>() : operacaoEntrada(r, 0);
}

orm::ListaEntidades<TOperacaoEntrada>
TController_ProdutoCompra::OperacoesEntradaDaCompra(int CodOperacao) {
    // Reads without locking. TqvEstoqueEntrada takes just the keys from this list and reads each
    // item again with Travar.
    const auto r = m_c.executar(
        QStringLiteral("select ") + kColunasCompra +
            QStringLiteral(" from produtocompra where codcompra = :c order by codprodutocompra"),
        {{QStringLiteral("c"), CodOperacao}});
    orm::ListaEntidades<TOperacaoEntrada> lista;
    for (int i = 0; i < r.linhas(); ++i)
        lista.push_back(operacaoEntrada(r, i));
    return lista;
}

void TController_ProdutoCompra::GravarEstoque(const TOperacaoEntrada& Operacao) {
    // quantidadebaixar is written as R(x): the return takes back what the
    // balance primitive actually added, not the column's own rounding of x.
    m_c.executar(
        QStringLiteral("update produtocompra set subiuestoque = :sub, codbaixarnoestoque = :cb, "
                       "quantidadebaixar = cast(:qb as numeric), codproducao = :cp "
                       "where codprodutocompra = :s"),
        {{QStringLiteral("sub"), Operacao.SubiuEstoque},
         {QStringLiteral("cb"), chaveOuNulo(Operacao.CodBaixar)},
         {QStringLiteral("qb"), decimal4(Operacao.QuantidadeBaixar)},
         {QStringLiteral("cp"), chaveOuNulo(Operacao.CodProducao)},
         {QStringLiteral("s"), Operacao.Sequencia}});
}

// ---- production-order items

std::unique_ptr<TOperacaoSaida> TOrdemProducaoProduto::ToOperacaoSaida() const {
    // Sequencia gets the item's key and CodOperacao the order's key. Swapping them would make
    // GravarEstoque update a different item. Previsao is not carried over.
    auto op = std::make_unique<TOperacaoSaida>();
    op->Sequencia = Codordemproducaoproduto;
    op->CodProduto = Codproduto;
    op->CodOperacao = Codordemproducao;
    op->Quantidade = Produzido;
    op->BaixouEstoque = Baixouestoque;
    op->CodProducao = Codproducao;
    op->VoltouEstoque = Voltouestoque;
    return op;
}

std::unique_ptr<TOperacaoSaida>
TController_OrdemProducaoProduto::OperacaoSaidaPorSequencia(int Sequencia, bool Travar) {
    // "of op" limits the lock to the item. The entity's query also joins produto, which should not
    // be held, and left joins unidademedida, whose rows PostgreSQL refuses to lock on the nullable
    // side.
    auto item = primeiro<TOrdemProducaoProduto>(
        m_c,
        QStringLiteral("where op.codordemproducaoproduto = :s") +
            (Travar ? QStringLiteral(" for update of op") : QString()),
        {{QStringLiteral("s"), Sequencia}}, kColunasOrdem);
    return item->ToOperacaoSaida();
}

orm::ListaEntidades<TOperacaoSaida>
TController_OrdemProducaoProduto::OperacoesSaidaDaOrdem(int CodOperacao) {
    // Ordering by the item key gives callers the same sequence of items on each read.
    const auto itens = ler<TOrdemProducaoProduto>(
        m_c, QStringLiteral("where op.codordemproducao = :c order by op.codordemproducaoproduto"),
        {{QStringLiteral("c"), CodOperacao}}, kColunasOrdem);
    orm::ListaEntidades<TOperacaoSaida> lista;
    for (const auto& i : itens)
        lista.push_back(i->ToOperacaoSaida());
    return lista;
}

void TController_OrdemProducaoProduto::GravarEstoque(const TOperacaoSaida& Operacao) {
    // Produzido is not written back, so changing Quantidade in the operation has no effect on the
    // item.
    m_c.executar(
        QStringLiteral("update ordemproducaoproduto set baixouestoque = :b, codproducao = :cp, "
                       "voltouestoque = :v where codordemproducaoproduto = :s"),
        {{QStringLiteral("b"), Operacao.BaixouEstoque},
         {QStringLiteral("cp"), chaveOuNulo(Operacao.CodProducao)},
         {QStringLiteral("v"), Operacao.VoltouEstoque},
         {QStringLiteral("s"), Operacao.Sequencia}});
}

} // namespace mesalto::domain
