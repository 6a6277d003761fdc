#pragma once
// A table order or a delivery becomes a sale; the sale is prepared for its
// NFC-e; the follow-up after every change of its fiscal state.
//
// These are the sale-assembly half of the sale controller: the classes below
// extend domain::TController_Venda and domain::TController_ProdutoVenda (the
// look-ups, setters, storing and totals, and the item access), adding what
// needs the stock facade, the tax engine and the table and delivery ports,
// which the domain library does not link.
//
// Every public routine is one transaction on the controller's connection
// (joined through a savepoint when the caller already runs one): a sale is
// never left without its items or payments, and stock never moves half-way.
// Errors are std::runtime_error with the Portuguese text, or bd::ErroBD.

#include "domain/controllers/venda_acesso.h"
#include "domain/controllers/venda_consultas.h"
#include "domain/entidades/produto_venda.h"
#include "domain/entidades/venda.h"
#include "domain/venda/portas.h"
#include "plataforma/bd/conexao.h"

#include <QMap>
#include <memory>

namespace mesalto::domain::venda {

// Source of the fiscal product check: table order, delivery, sales order.
enum class TOrigemValidacao { Mesa = 1, Entrega = 2, PedidoVenda = 3 };

class TController_Venda : public domain::TController_Venda {
public:
    explicit TController_Venda(bd::Conexao& c, TContextoVenda Contexto = {});

    // ---- Sale assembly. Both answer the new sale's code; the source is closed
    // with it. A failed product check raises the collected lines before
    // anything is written.
    int GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDataFechamento, bool ValidarProdutos,
                       const QString& Documento, const QString& Nome);
    int GerarVendaEntrega(int CodCaixa, int CodEntrega, bool ManterDataFechamento, bool ValidarProdutos,
                          const QString& Documento, const QString& Nome);
    // A new sale header from the till, already inserted.
    std::unique_ptr<TVenda> CriarVenda(int CodCaixa, int CodVendedor);
    void AplicarDadosPedido(int CodVenda, const TPedido& Pedido);
    void GerarItensMesa(int CodCaixa, int CodVenda, int CodPedido);
    void GerarItensEntrega(int CodCaixa, int CodVenda, int CodEntrega);
    void GerarPagamentosMesa(int CodVenda, int CodPedido);
    void GerarPagamentosEntrega(int CodVenda, int CodEntrega);
    // In memory only: customer code 0, masked document, name trimmed to 45.
    static void DefinirConsumidor(TVenda& Venda, const QString& Documento, const QString& Nome);
    // One line "Cód. Produto: <code> <message>" per failing product.
    bool ValidarProdutosFiscais(TOrigemValidacao Origem, int CodCaixa, int CodOrigem, bool ExigirUnidade,
                                QString& Mensagem);
    bool ValidarTributacaoItem(int CodCaixa, int CodProduto, bool Fixo1, bool Fixo2, bool ExigirUnidade,
                               std::unique_ptr<TVTribProdutoPdv>& Perfil, QString& Mensagem);

    // ---- NFC-e preparation: freight move, apportionment, item taxes, totals.
    // Answers the prepared sale (unchanged when it has no current item).
    std::unique_ptr<TVenda> PrepararVendaNFCe(int CodVenda, bool MoverFrete, int Modelo);
    // Totals the sale row and copies the totals into the object.
    void AtualizaValoresProdutos(TVenda& Venda);

    // ---- Follow-up.
    int DuplicarVendaContingencia(int CodVenda);
    void CancelarPagamentos(int CodVenda);
    void CancelarPagamento(const TPgtoVenda& Pagamento);
    void ExcluirFinanceiroPagamento(const TPgtoVenda& Pagamento);
    void DesvincularFinanceiroPagamento(const TPgtoVenda& Pagamento);
    void AoCancelarPagamento(const TPgtoVenda&) {}
    void TransferirFinanceiroPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVendaNova);
    void DesvincularVenda(int CodVenda);
    void BaixarEstoquePendente(int CodVenda);
    // After every change of the sale's NFC-e status (TController_PgtoVenda.AoCancelarVenda).
    void AoCancelarVenda(int CodVenda);

private:
    IOrigemMesa& mesa();
    IOrigemEntrega& entrega();
    void marcar(const QString& texto);
    // Appends a note after a line break when the text is not blank.
    static void acrescentarNota(TVenda& v, const QString& nota);
    int codCfop5102();

    TContextoVenda m_ctx;
};

// Apportionment and item taxes of a sale.
class TController_ProdutoVenda : public domain::TController_ProdutoVenda {
public:
    // 0 desconto, 1 acrescimo, 2 valorfrete, 3 valorseguro.
    enum TTipoRateio { trDesconto = 0, trAcrescimo = 1, trFrete = 2, trSeguro = 3 };

    explicit TController_ProdutoVenda(bd::Conexao& c, TContextoVenda Contexto = {});

    void RatearValores(orm::ListaEntidades<TProdutoVenda>& Itens, const TVenda& Venda);
    // Throws std::out_of_range for an empty list.
    void RatearValor(orm::ListaEntidades<TProdutoVenda>& Itens, double Base, double Valor, TTipoRateio Tipo,
                     bool GravarCadaItem);
    void ZerarValorRateado(int CodVenda, TTipoRateio Tipo);
    void GravarValorRateado(const TProdutoVenda& Item, TTipoRateio Tipo);
    void GravarRateio(const TProdutoVenda& Item);
    void AtualizaTributacao(int Crt, int CodVenda, bool AtualizarIcms);
    void AtualizaTributacaoRT(int CodVenda, bool Zerar, int Modelo);
    // Numbers the current items 1, 2, 3 ... by sequencia (nitemnfe).
    void AjustarItens(int CodVenda);

private:
    TContextoVenda m_ctx;
};

} // namespace mesalto::domain::venda
