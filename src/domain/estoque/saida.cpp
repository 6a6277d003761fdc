#include "domain/controllers/catalogo.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/internos/partes.h"
#include "domain/estoque/internos/portadores.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain {

using namespace estoque_internos;

namespace {

const QString kProdutoBaixar = QStringLiteral("Produto Baixar");

void limparDadosEstoque(TOperacaoSaida& op) {
    op.BaixouEstoque = false;
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    op.VoltouEstoque = false;
    op.CodBaixarNoEstoque = 0;
    op.QuantidadeProduto = 0;
    op.TipoProduto.clear();
}

void exigirPortador(TTipoMovimentacao Tipo) {
    if (!TemPortadorSaida(Tipo))
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
}

} // namespace

bool TqvEstoqueSaida::MovimentaEstoque(TTipoMovimentacao Tipo) {
    if (Tipo == tmPedido || Tipo == tmEntrega)
        return Config1->BaixaEstoqueRestaurante();
    return true;
}

bool TqvEstoqueSaida::Baixar(TTipoMovimentacao Tipo, TOperacaoSaida& op) {
    if (op.BaixouEstoque)
        return false;
    if (!MovimentaEstoque(Tipo))
        return false;
    if (TController_CFOP(m_c).NaoAlteraEstoque(op.CodCfop))
        return false;

    TController_SaldoProduto saldo(m_c);
    const auto produto = saldo.Buscar(op.CodProduto);
    bool direto = ArredondarEstoque(produto->Quantidade) >= ArredondarEstoque(op.Quantidade);
    if (!direto) {
        switch (produto->TipoProduto()) {
        case pBaixar:
        case pAcrescimo: {
            const auto vinculo =
                TController_ProdutoOrigemFinal(m_c).BuscarPorProdutoFinal(op.CodProduto);
            if (vinculo->Codprodutoorigem <= 0) {
                direto = true;
                break;
            }
            const double q = ArredondarEstoque(vinculo->Quantidade * op.Quantidade);
            op.BaixouEstoque = true;
            op.CodProducao = 0;
            op.QuantidadeBaixar = q;
            op.CodBaixar = vinculo->Codprodutoorigem;
            op.CodBaixarNoEstoque = vinculo->Codprodutoorigem;
            op.VoltouEstoque = false;
            op.QuantidadeProduto = vinculo->Quantidade;
            op.TipoProduto = kProdutoBaixar;
            saldo.SubtrairQuantidade(vinculo->Codprodutoorigem, q);
            break;
        }
        case pComposto:
            if (Config1->BaixaComposicao() && FProducao->PossuiReceita(op.CodProduto)) {
                limparDadosEstoque(op);
                op.CodProducao = FProducao->CriarProducaoSaida(Tipo, op);
                op.BaixouEstoque = true;
            } else {
                direto = true;
            }
            break;
        default:
            direto = true;
            break;
        }
    }
    if (direto) {
        limparDadosEstoque(op);
        op.BaixouEstoque = true;
        saldo.SubtrairQuantidade(produto->Codproduto, op.Quantidade);
    }
    return true;
}

bool TqvEstoqueSaida::Voltar(TTipoMovimentacao Tipo, TOperacaoSaida& op, bool LimpaDadosEstoque) {
    if (!op.BaixouEstoque || op.VoltouEstoque)
        return false;
    TController_SaldoProduto saldo(m_c);
    if (op.CodBaixar > 0)
        saldo.SomarQuantidade(op.CodBaixar, op.QuantidadeBaixar);
    else if (op.CodProducao > 0)
        FProducao->VoltaProducaoSaida(op.CodProducao);
    else
        saldo.SomarQuantidade(op.CodProduto, op.Quantidade);
    op.VoltouEstoque = true;
    if (LimpaDadosEstoque)
        limparDadosEstoque(op);
    return true;
}

void TqvEstoqueSaida::BaixaItem(TTipoMovimentacao Tipo, int Sequencia) {
    exigirPortador(Tipo);
    bd::Transacao t(m_c);
    auto op = LerItemSaida(m_c, Tipo, Sequencia);
    if (Baixar(Tipo, *op))
        GravarItemSaida(m_c, Tipo, *op);
    t.confirmar();
}

void TqvEstoqueSaida::VoltarUm(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque) {
    bd::Transacao t(m_c);
    auto op = LerItemSaida(m_c, Tipo, Sequencia);
    if (Voltar(Tipo, *op, LimpaDadosEstoque)) {
        GravarItemSaida(m_c, Tipo, *op);
        if (Tipo == tmVenda)
            VoltarLotes(m_c, op->Sequencia);
    }
    t.confirmar();
}

void TqvEstoqueSaida::VoltaItem(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque) {
    exigirPortador(Tipo);
    VoltarUm(Tipo, Sequencia, LimpaDadosEstoque);
}

void TqvEstoqueSaida::VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao,
                                    bool LimpaDadosEstoque) {
    exigirPortador(Tipo);
    if (CodOperacao == 0)
        return;
    // Each item is its own movement; it is read again under lock so a
    // concurrent change of its flags is seen.
    for (const auto& item : LerItensSaida(m_c, Tipo, CodOperacao))
        VoltarUm(Tipo, item->Sequencia, LimpaDadosEstoque);
}

void TqvEstoqueSaida::BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int CodOperacao) {
    exigirPortador(Tipo);
    if (CodOperacao == 0)
        return;
    for (const auto& item : LerItensSaida(m_c, Tipo, CodOperacao)) {
        bd::Transacao t(m_c);
        auto op = LerItemSaida(m_c, Tipo, item->Sequencia);
        if (op->BaixouEstoque && op->VoltouEstoque) {
            limparDadosEstoque(*op);
            if (Baixar(Tipo, *op))
                GravarItemSaida(m_c, Tipo, *op);
        }
        t.confirmar();
    }
}

bool TqvEstoqueSaida::VerificarQuantidade(TTipoMovimentacao Tipo, int CodProduto,
                                          double Quantidade) {
    if (Config1->EstoqueNegativo())
        return true;
    if (!MovimentaEstoque(Tipo))
        return true;
    const auto produto = TController_SaldoProduto(m_c).Buscar(CodProduto);
    if (ArredondarEstoque(produto->Quantidade) >= ArredondarEstoque(Quantidade))
        return true;
    switch (produto->TipoProduto()) {
    case pBaixar:
    case pAcrescimo: {
        const auto vinculo = TController_ProdutoOrigemFinal(m_c).BuscarPorProdutoFinal(CodProduto);
        if (vinculo->Codprodutoorigem <= 0)
            return produto->Permitivendernegativo;
        if (vinculo->Permitivendernegativo)
            return true;
        return ArredondarEstoque(vinculo->QtdOrigem) >=
               ArredondarEstoque(vinculo->Quantidade * Quantidade);
    }
    case pComposto:
        if (Config1->BaixaComposicao() && FProducao->PossuiReceita(CodProduto))
            return FProducao->VerificaQuantidade(CodProduto, Quantidade);
        return produto->Permitivendernegativo;
    default:
        return produto->Permitivendernegativo;
    }
}

} // namespace mesalto::domain
