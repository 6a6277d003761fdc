#pragma once
// The classic payment rules of one account (a table order or a delivery) and
// its pay-by-item rows. They work on the classic data module; questions go
// through IPerguntasPagamentoLegado, the reason of a zeroed commission through
// the classic dialogs of the table service, and the classic screens' own
// steps (captions, fields, focus) through IVisaoPagamentoLegado. Without a
// view the screen steps are skipped, so every rule runs headless.
//
// A payment is recorded by the same locked transaction as in the V2 rules,
// with the classic texts. Deleting, cancelling all, adjusting and splitting
// are one transaction each, the account locked first.

#include "mesa/dialogos_legado.h"
#include "pagamento/conta/dm_pagamento.h"
#include "pagamento/conta/pagamento_rest_v2.h"

namespace mesalto::pagamento {

class IPerguntasPagamentoLegado {
public:
    virtual ~IPerguntasPagamentoLegado() = default;
    // A notice ("press ESC").
    virtual void Mensagem(const QString& Texto) = 0;
    // A yes/no question; true on yes.
    virtual bool Confirmar(const QString& Texto) = 0;
    // A typed text; false when abandoned.
    virtual bool ObterCampo(const QString& Titulo, const QString& Rotulo, QString& Texto) = 0;
    // The reason dialog of a discount or surcharge, its text as typed.
    virtual QString PedirMotivoDescontoAcrescimo(bool Acrescimo) = 0;
    // A supervisor allows zeroing the commission; Nome: who allowed it.
    virtual bool PedirLiberacaoZerarComissao(QString& Nome) = 0;
    // An administrator allows a credit sale above the limit.
    virtual bool ValidarAdministrador() = 0;
    // The customer picker; 0 when none.
    virtual int SelecionarCliente() = 0;
    virtual void ExibirSaldoCashback(int CodCliente) = 0;
    // The table service's people and item-percentage dialogs.
    virtual void InformarNumPessoas(int CodPedido) = 0;
    virtual void AcrescimoPercentualItem(int Sequencia) = 0;
    virtual void DescontoPercentualItem(int Sequencia) = 0;
    // The table service's classic cancel (permission, question, reason); true when cancelled.
    virtual bool CancelarMesaLegado(int CodMesa, int CodPedido) = 0;
};

// The classic payment and pay-by-item screens as the rules drive them.
class IVisaoPagamentoLegado {
public:
    virtual ~IVisaoPagamentoLegado() = default;
    // Shows the payment screen modally; its Resultado.
    virtual bool Exibir(int Largura, const QString& TextoCancelar) = 0;
    virtual void DefinirCabecalho(const QString& Titulo, const QString& RotuloTaxa, bool TaxaHabilitada) = 0;
    virtual void MostrarValores(Currency Taxa, Currency Acrescimo, Currency Desconto, Currency Total) = 0;
    virtual void MostrarComissaoZerada(bool Visivel) = 0;
    virtual void FocarFormaPagamento() = 0;
    virtual void SelecionarFormaPagamento(int CodFormaPagamento) = 0;
    virtual void DefinirValorAPagar(Currency Valor) = 0;
    virtual int FormaPagamentoSelecionada() = 0;
    // Ends the modal screen with its result.
    virtual void Fechar(bool Resultado) = 0;
    // Shows the pay-by-item screen modally with the chosen method.
    virtual void ExibirPagamentoPorItem(int CodFormaPagamento) = 0;
};

struct TContextoPagamentoLegado {
    // The V2 context carries the till, the table controller's context, the
    // dashboard, the drawer, the prints and the error log.
    TContextoPagamentoRestV2 Conta;
    IPerguntasPagamentoLegado* Perguntas = nullptr;
    mesa::IDialogosLegadoRest* Dialogos = nullptr;
    IVisaoPagamentoLegado* Visao = nullptr;
};

class TPagamentoLegado {
public:
    explicit TPagamentoLegado(bd::Conexao& c, TContextoPagamentoLegado Contexto = {});
    TPagamentoLegado(const TPagamentoLegado&) = delete;
    TPagamentoLegado& operator=(const TPagamentoLegado&) = delete;

    TDMPagamento& DM() { return m_dm; }
    bool EhPedido() const { return m_dm.TipoPagamento == tTipoPagamento::tpPedido; }

    // ---- Account and screen.
    bool AbrirPagamentoLegado(int Codigo, tTipoPagamento Tipo);
    // Sets the account without a screen (the V2 pay-by-item screen, tests).
    void DefinirConta(tTipoPagamento Tipo, int Codigo);
    void PrepararPagamento();
    void AtualizarTelaPagamento();
    void AtualizarPagamentos();
    void CarregarClientePagamento();
    QString TipoPagamentoTexto() const;
    Currency TotalProdutos();
    Currency TotalBase();
    Currency TotalGeral();
    int CodigoClientePagamento();
    int OrigemPagamento();
    bool CashbackHabilitadoPagamento();
    bool ContaPaga();
    // Owed and change of the account as its footer stands.
    domain::venda::TSaldoConta SaldoConta();

    // ---- Adjustments.
    void AplicarAcrescimo(Currency Valor, const QString& Motivo);
    void AplicarDesconto(Currency Valor, const QString& Motivo);
    void AplicarTaxa(Currency Valor);
    void AplicarTotal(Currency Valor, const QString& Motivo);
    void ZerarTaxa();
    bool ObterMotivoDescontoAcrescimo(bool Acrescimo, Currency Valor, QString& Motivo);
    QString PedirMotivoDescontoAcrescimo(bool Acrescimo);
    bool ObterMotivoZerarComissao(QString& Motivo);

    // ---- Payments and closing.
    // TrocoExibido: the change the screen showed for it (see
    // TPagamentoRestV2::InserirPagamentoConta); the code, or 0.
    int InserirPagamento(int CodFormaPagamento, Currency Valor, const QString& Itens = {},
                         std::optional<Currency> TrocoExibido = std::nullopt);
    void ExcluirPagamento(int CodPagamentoParcial, bool Silencioso);
    void CancelarPagamentos(tTipoPagamento Tipo, int Codigo);
    void LiberarItensPagamento(int CodPagamentoParcial);
    void ApagarParcelasPagamento(int CodPagamentoParcial);
    void EstornarDescontoFormaPagamento(int CodFormaPagamento);
    void UtilizarCashback();
    void ExibirSaldoCashback();
    void GravarPagamento();
    void AbrirGavetaSeNecessario(int CodPedido);
    void AbrirGavetaPagamento();
    // The operator's own request (Ctrl+G): without a drawer it says so.
    void AbrirGavetaManual();
    void CancelarMesaPagamento();

    // ---- Customer and table.
    void SelecionarClientePagamento();
    void RemoverConsumidor();
    void InformarPessoasPagamento();
    void AcrescimoItemPagamento(int Sequencia);
    void DescontoItemPagamento(int Sequencia);

    // ---- Till of deliveries.
    void AtualizarCaixaEntrega(int CodEntrega);
    void AtribuirCaixaEntrega(int CodEntrega);

    // ---- Pay by item (the current row is the one QListaPagamentoProduto stands on).
    void AbrirPagamentoPorItem(int CodPedido);
    void GerarItensPagamento(int CodPedido);
    void AbrirListaPagamentoProduto(int CodPedido);
    void DistribuirDiferencaItens();
    Currency TotalItensMarcados(QString& Codigos);
    bool PodeDividirItem(QString& Mensagem);
    void DividirItem(int Partes);
    bool PodeReverterDivisao(bool& TemPago, QString& Mensagem);
    void ReverterDivisao();
    bool ItemTemPagamento(int Sequencia);

private:
    void mensagem(const QString& Texto);
    void notificar();
    void registrarErro(const QString& Rotina, const QString& Mensagem);
    void abrirGaveta(bool AManual);
    void reabrirConta();
    void gravarAjuste(bool Acrescimo, Currency Valor, const QString& Motivo);
    bool ajustarSemPagamentos(const char* Campo, const std::function<void()>& Gravar);
    void excluir(int CodPagamentoParcial);
    bool configuracao2(const char* Coluna);
    int movimentoAtual();

    bd::Conexao& m_c;
    TContextoPagamentoLegado m_ctx;
    TDMPagamento m_dm;
    TPagamentoRestV2 m_conta;
};

} // namespace mesalto::pagamento
