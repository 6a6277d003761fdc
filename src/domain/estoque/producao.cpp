/*
 * Records what a product is made of as it is sold, bought or made, and moves its ingredients'
 * balances. The creating methods read the recipe before opening a transaction, fill the origin of
 * the header, and leave the saving and the balance changes to gravarProducao. The undoing methods
 * work from the saved lines instead of the recipe, so a recipe changed in the meantime does not
 * alter what goes back.
 */
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/internos/partes.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::domain {

namespace {

const QString kProduzido = QStringLiteral("Produzido");

// An empty recipe raises, so a caller that gets a list has at least one line; ask PossuiReceita
// first where a missing recipe is acceptable.
orm::ListaEntidades<TProdutoOrigemFinal> receita(bd::Conexao& c, int CodProdutoFinal) {
    auto linhas = TController_ProdutoOrigemFinal(c).ListarPorProdutoFinal(CodProdutoFinal);
    if (linhas.empty())
        throw ErroEstoque(QStringLiteral("Sem Itens na Composição"));
    return linhas;
}

[[noreturn]] void naoSuportada() {
    throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
}

// Header saved, then one line per recipe line with its ingredient moved by
// R(line quantity × quantity): lowered (sinal -1) or raised (+1).
int gravarProducao(bd::Conexao& c, TProducao& producao,
                   const orm::ListaEntidades<TProdutoOrigemFinal>& linhas, double quantidade,
                   int sinal) {
    producao.Qtdproducao = quantidade;
    producao.Status = kProduzido;
    producao.Data = Relogio::hoje();
    // The header goes first because every line below takes its Codproducao from it.
    TController_Producao(c).Salvar(producao);
    TController_ProducaoProduto linhasProducao(c);
    TController_SaldoProduto saldo(c);
    for (const auto& l : linhas) {
        TProducaoProduto pp;
        pp.Codproducao = producao.Codproducao;
        pp.Codprodutoproducao = l->Codprodutoorigem;
        pp.Quantidadeunt = l->Quantidade;
        // The total is rounded before it is both saved and moved: 0.33333 × 2 gives 0.6667 in the
        // line and in the balance, and undoing moves that same 0.6667.
        pp.Quantidadetot = ArredondarEstoque(l->Quantidade * quantidade);
        linhasProducao.Salvar(pp);
        if (sinal < 0)
            saldo.SubtrairQuantidade(pp.Codprodutoproducao, pp.Quantidadetot);
        else
            saldo.SomarQuantidade(pp.Codprodutoproducao, pp.Quantidadetot);
    }
    return producao.Codproducao;
}

} // namespace

// Only the ingredients go down; the balance of the product itself is not touched. An unsupported
// kind raises before the transaction opens.
int TqvEstoqueProducao::CriarProducaoSaida(TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) {
    const auto linhas = receita(m_c, Operacao.CodProduto);
    TProducao producao;
    switch (Tipo) {
    case tmVenda:
        producao.Codvenda = Operacao.CodOperacao;
        break;
    case tmPedido:
        producao.Codpedido = Operacao.CodOperacao;
        break;
    case tmEntrega:
        producao.Codentrega = Operacao.CodOperacao;
        break;
    case tmOrdemProducao:
        producao.CodOrdemProducao = Operacao.CodOperacao;
        break;
    default:
        naoSuportada();
    }
    producao.Codprodutogerado = Operacao.CodProduto;
    producao.Sequenciaitem = Operacao.Sequencia;
    producao.TipoEntrada = false;
    bd::Transacao t(m_c);
    const int cod = gravarProducao(m_c, producao, linhas, Operacao.Quantidade, -1);
    t.confirmar();
    return cod;
}

int TqvEstoqueProducao::CriarProducaoEntrada(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao) {
    const auto linhas = receita(m_c, Operacao.CodProduto);
    // Checked after the recipe, so a product without one reports that first, whatever the kind.
    if (Tipo != tmCompra)
        naoSuportada();
    TProducao producao;
    producao.Codcompra = Operacao.CodOperacao;
    producao.Codprodutogerado = Operacao.CodProduto;
    producao.Sequenciaitem = Operacao.Sequencia;
    producao.TipoEntrada = true;
    bd::Transacao t(m_c);
    const int cod = gravarProducao(m_c, producao, linhas, Operacao.Quantidade, +1);
    t.confirmar();
    // Set only after the commit, so a failure leaves the caller's operation as it was.
    Operacao.CodProducao = cod;
    return cod;
}

int TqvEstoqueProducao::CriarProducaoAvulsa(int CodprodutoFinal, double Quantidade) {
    const auto linhas = receita(m_c, CodprodutoFinal);
    TProducao producao;
    producao.Codprodutogerado = CodprodutoFinal;
    producao.TipoEntrada = false;
    bd::Transacao t(m_c);
    const int cod = gravarProducao(m_c, producao, linhas, Quantidade, -1);
    // Made for stock, not for a sale, so the product goes up in the same transaction: with 0.5 per
    // unit, making 2 lowers the ingredient by 1 and raises the product by 2.
    TController_SaldoProduto(m_c).SomarQuantidade(CodprodutoFinal, Quantidade);
    t.confirmar();
    return cod;
}

// Keeps the header and lines and changes only the status. The old status is not checked, so the
// caller must prevent a second call, as Voltar does with VoltouEstoque.
void TqvEstoqueProducao::VoltaProducaoSaida(int CodProducao) {
    bd::Transacao t(m_c);
    TController_SaldoProduto saldo(m_c);
    for (const auto& l : TController_ProducaoProduto(m_c).ListarPorProducao(CodProducao))
        saldo.SomarQuantidade(l->Codprodutoproducao, l->Quantidadetot);
    TController_Producao(m_c).AlterarStatus(CodProducao, QStringLiteral("Desfeito"));
    t.confirmar();
}

void TqvEstoqueProducao::VoltaProducaoEntrada(int CodProducao) {
    bd::Transacao t(m_c);
    TController_SaldoProduto saldo(m_c);
    TController_ProducaoProduto linhas(m_c);
    for (const auto& l : linhas.ListarPorProducao(CodProducao))
        saldo.SubtrairQuantidade(l->Codprodutoproducao, l->Quantidadetot);
    // The lines were read above, so they can go now, ahead of the header they refer to.
    linhas.ExcluirPorProducao(CodProducao);
    TController_Producao(m_c).Excluir(CodProducao);
    t.confirmar();
}

bool TqvEstoqueProducao::VerificaQuantidade(int CodprodutoFinal, double Quantidade) {
    for (const auto& l : receita(m_c, CodprodutoFinal)) {
        if (l->Permitivendernegativo)
            continue;
        // Each ingredient must cover its own share: with 1 in stock and 0.3 per unit, 3 units need
        // 0.9 and pass, 4 need 1.2 and fail.
        if (ArredondarEstoque(l->QtdOrigem) < ArredondarEstoque(l->Quantidade * Quantidade))
            return false;
    }
    return true;
}

bool TqvEstoqueProducao::PossuiReceita(int CodProdutoFinal) {
    return TController_ProdutoOrigemFinal(m_c).PossuiReceita(CodProdutoFinal);
}

} // namespace mesalto::domain
