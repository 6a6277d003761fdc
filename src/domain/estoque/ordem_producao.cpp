/*
 * Produces and undoes production-order items: producing lowers the recipe's ingredients and raises
 * the composite, and the undo reverses both. Each item is locked, moved and saved in one
 * transaction, so balances, flags and production key change together. The order-wide calls only
 * loop over the single-item ones.
 */
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/internos/partes.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain {

void TqvEstoqueOrdemProducao::Produzir(TOperacaoSaida& op) {
    TController_SaldoProduto saldo(m_c);
    const auto produto = saldo.Buscar(op.CodProduto);
    if (produto->TipoProduto() != pComposto)
        throw ErroEstoque(
            QStringLiteral("Somente produtos do tipo composto podem ser produzidos."));
    if (!FProducao->PossuiReceita(op.CodProduto))
        throw ErroEstoque(QStringLiteral("O produto não possui receita."));
    // The key must be kept on the item, since the undo finds the production by it. For a quantity
    // of 5, the ingredients for 5 go down here and the composite goes up by 5 below.
    op.CodProducao = FProducao->CriarProducaoSaida(tmOrdemProducao, op);
    op.BaixouEstoque = true;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    op.CodBaixarNoEstoque = 0;
    op.QuantidadeProduto = 0;
    op.VoltouEstoque = false;
    op.TipoProduto.clear();
    saldo.SomarQuantidade(produto->Codproduto, op.Quantidade);
}

void TqvEstoqueOrdemProducao::Voltar(TOperacaoSaida& op) {
    if (op.CodProducao < 1)
        throw ErroEstoque(QStringLiteral("Não existe produção registrada para este item."));
    FProducao->VoltaProducaoSaida(op.CodProducao);
    // Subtracts the item's present Quantidade, not a figure saved when it was produced, so the
    // quantity must stay unchanged while the item counts as produced.
    TController_SaldoProduto(m_c).SubtrairQuantidade(op.CodProduto, op.Quantidade);
    op.BaixouEstoque = false;
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    op.VoltouEstoque = false;
    op.CodBaixarNoEstoque = 0;
    op.QuantidadeProduto = 0;
    op.TipoProduto.clear();
}

// A refusal or failure rolls the item back whole: its flags never claim a
// production (or an undo) that did not complete.
void TqvEstoqueOrdemProducao::ProduzirItem(int Sequencia) {
    TController_OrdemProducaoProduto itens(m_c);
    bd::Transacao t(m_c);
    auto op = itens.OperacaoSaidaPorSequencia(Sequencia, true);
    // Leaving without confirmar ends the transaction with nothing moved, so a repeated call is
    // harmless.
    if (op->BaixouEstoque)
        return;
    Produzir(*op);
    itens.GravarEstoque(*op);
    t.confirmar();
}

void TqvEstoqueOrdemProducao::VoltaItem(int Sequencia) {
    TController_OrdemProducaoProduto itens(m_c);
    bd::Transacao t(m_c);
    auto op = itens.OperacaoSaidaPorSequencia(Sequencia, true);
    if (!op->BaixouEstoque || op->VoltouEstoque)
        return;
    Voltar(*op);
    itens.GravarEstoque(*op);
    t.confirmar();
}

void TqvEstoqueOrdemProducao::ProduzirOperacao(int CodOperacao) {
    if (CodOperacao == 0)
        return;
    // The list supplies only the keys: ProduzirItem reads each item again under its lock, so flags
    // that changed since do not matter.
    for (const auto& item :
         TController_OrdemProducaoProduto(m_c).OperacoesSaidaDaOrdem(CodOperacao))
        ProduzirItem(item->Sequencia);
}

void TqvEstoqueOrdemProducao::VoltaOperacao(int CodOperacao) {
    if (CodOperacao == 0)
        return;
    for (const auto& item :
         TController_OrdemProducaoProduto(m_c).OperacoesSaidaDaOrdem(CodOperacao))
        VoltaItem(item->Sequencia);
}

} // namespace mesalto::domain
