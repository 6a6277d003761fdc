/*
 * Adds purchase items to stock and takes them back. Subir decides by product kind what moves (a
 * linked product, a production or the product itself) and notes it in the operation. Voltar
 * follows that note instead of the kind, so a later change of kind or recipe does not mislead it.
 * SobeItem and VoltaItem do this on a locked row inside a transaction, and the operation methods
 * call them item by item.
 */
#include "domain/controllers/catalogo.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/internos/partes.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain {

namespace {

// Purchases are the entry's only carrier.
void exigirCompra(TTipoMovimentacao Tipo) {
    if (Tipo != tmCompra)
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
}

void limpar(TOperacaoEntrada& op) {
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
}

} // namespace

void TqvEstoqueEntrada::Subir(TTipoMovimentacao Tipo, TOperacaoEntrada& op) {
    TController_SaldoProduto saldo(m_c);
    switch (saldo.TipoDoProduto(op.CodProduto)) {
    case pBaixar:
    case pAcrescimo: {
        const auto vinculo =
            TController_ProdutoOrigemFinal(m_c).BuscarPorProdutoFinal(op.CodProduto);
        if (vinculo->Codprodutoorigem == 0)
            throw ErroEstoque(QStringLiteral("Sem Produto Baixar Vínculado!"));
        op.CodBaixar = vinculo->Codprodutoorigem;
        // With 0.5 per unit and 10 bought, 5 goes to the linked product; the bought product's own
        // balance does not move.
        op.QuantidadeBaixar = vinculo->Quantidade * op.Quantidade;
        op.CodProducao = 0;
        op.SubiuEstoque = true;
        saldo.SomarQuantidade(op.CodBaixar, op.QuantidadeBaixar);
        break;
    }
    case pComposto:
        limpar(op);
        op.SubiuEstoque = true;
        FProducao->CriarProducaoEntrada(Tipo, op);
        break;
    default:
        // With both codes at 0, Voltar later falls through to its last branch and subtracts
        // Quantidade from the product itself.
        limpar(op);
        op.SubiuEstoque = true;
        saldo.SomarQuantidade(op.CodProduto, op.Quantidade);
        break;
    }
}

bool TqvEstoqueEntrada::Voltar(TOperacaoEntrada& op) {
    if (!op.SubiuEstoque)
        return false;
    TController_SaldoProduto saldo(m_c);
    if (op.CodBaixar >= 1)
        saldo.SubtrairQuantidade(op.CodBaixar, op.QuantidadeBaixar);
    else if (op.CodProducao >= 1)
        FProducao->VoltaProducaoEntrada(op.CodProducao);
    else
        saldo.SubtrairQuantidade(op.CodProduto, op.Quantidade);
    // Must follow the movement, which still reads these fields.
    limpar(op);
    op.SubiuEstoque = false;
    return true;
}

void TqvEstoqueEntrada::SobeItem(TTipoMovimentacao Tipo, int Sequencia) {
    exigirCompra(Tipo);
    TController_ProdutoCompra compra(m_c);
    bd::Transacao t(m_c);
    auto op = compra.OperacaoEntradaPorSequencia(Sequencia, true);
    // Nothing has been written yet, so leaving without confirmar loses no change.
    if (TController_CFOP(m_c).NaoAlteraEstoque(op->CodCfop))
        return;
    Subir(Tipo, *op);
    compra.GravarEstoque(*op);
    t.confirmar();
}

void TqvEstoqueEntrada::VoltaItem(TTipoMovimentacao Tipo, int Sequencia) {
    exigirCompra(Tipo);
    TController_ProdutoCompra compra(m_c);
    bd::Transacao t(m_c);
    auto op = compra.OperacaoEntradaPorSequencia(Sequencia, true);
    // False means the item was not in stock, so its row is left as it is; repeating a return
    // subtracts nothing twice.
    if (Voltar(*op))
        compra.GravarEstoque(*op);
    t.confirmar();
}

void TqvEstoqueEntrada::SobeOperacao(TTipoMovimentacao Tipo, int CodOperacao) {
    exigirCompra(Tipo);
    if (CodOperacao == 0)
        return;
    // The list only supplies keys; SobeItem reads each row again under lock.
    for (const auto& item : TController_ProdutoCompra(m_c).OperacoesEntradaDaCompra(CodOperacao))
        SobeItem(Tipo, item->Sequencia);
}

void TqvEstoqueEntrada::VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao) {
    exigirCompra(Tipo);
    if (CodOperacao == 0)
        return;
    for (const auto& item : TController_ProdutoCompra(m_c).OperacoesEntradaDaCompra(CodOperacao))
        VoltaItem(Tipo, item->Sequencia);
}

} // namespace mesalto::domain
