#pragma once
// The V2 account payment rules: payments, item links, receivables, cashback,
// adjustments and the close of one account (a table's order or a delivery)
// loaded into the data module. They never show a dialog: a refusal answers
// false or 0 with a Portuguese text; questions go through IPerguntasPagamentoRest.
//
// Each write is one transaction. A payment locks the account (for a table its
// mesa row, then the pedido row; for a delivery the entrega row) before it
// re-reads and validates, so two terminals paying the last amount never both
// land; it reads the till's movement under a share lock of the caixa row,
// which opening and closing a till take exclusively. The item links and the
// receivable each run in a savepoint. Prints, the drawer and the dashboard
// queue run after the commit, never under a lock.

#include "mesa/controller_mesa.h"
#include "mesa/portas.h"
#include "domain/venda/saldo_conta.h"
#include "pagamento/conta/dm_pagamento_rest_v2.h"
#include "plataforma/nucleo/currency.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::domain {
class TFormaPagamento;
}

namespace mesalto::pagamento {

// Implemented by the payment and pay-by-item screens.
class IPerguntasPagamentoRest {
public:
    virtual ~IPerguntasPagamentoRest() = default;
    virtual QString PerguntarNomePagante() = 0;
    // 0 when no customer was picked.
    virtual int EscolherCliente() = 0;
    // A supervisor allows a credit sale above the customer's available limit.
    virtual bool AutorizarAcimaDoLimite(Currency Valor) = 0;
};

// The prints the payment asks for; the print unit implements it. A failure
// throws and is logged by the rules.
class IImpressaoPagamento {
public:
    virtual ~IImpressaoPagamento() = default;
    virtual bool TemPromissoria(const QString& Origem, int Codigo) = 0;
    // On the bill printer, with the V2 print dialogs installed meanwhile.
    virtual void ImprimirPromissoria(const QString& Origem, int Codigo) = 0;
    virtual void GuiaContaMesa(int CodPedido) = 0;
    virtual void GuiaPagamentosMesa(int CodPedido) = 0;
    // The accrued and the used cashback receipts of a movement.
    virtual void ImprimirCashback(int CodMovimento, int Origem) = 0;
};

// Opens the cash drawer; Manual shows the manual hints.
using TAbrirGaveta = std::function<void(bool Manual)>;

// What the program hands the rules; everything is optional.
struct TContextoPagamentoRestV2 {
    // The workstation's till (arquivo.ini [RESTAURANTE] codcaixa).
    int CodCaixa = 0;
    // Handed to the table controller that closes the table.
    mesa::TContextoMesa ContextoMesa;
    // "ATUALIZACAO" (and "FINALIZACAO" at the close) by order; none for a delivery.
    mesa::TNotificadorDashboard Dashboard;
    TAbrirGaveta AbrirGaveta;
    std::shared_ptr<IImpressaoPagamento> Impressao;
    mesa::TRegistroErro RegistrarErro;
    std::function<void(const QString& Marca)> MarcarDesempenho;
    // An entry of the performance log around a step; inside another entry
    // its marks land in that one.
    std::function<void(const QString& Titulo)> IniciarDesempenho;
    std::function<void()> FinalizarDesempenho;
};

enum class TAlvoAjusteRestV2 { alDesconto, alAcrescimo, alTotal, alTaxa };

// The texts and the few differences with which a payment is recorded: the V2
// rules use the defaults, the classic rules their own. An empty text shows
// nothing.
struct TRegrasInsercao {
    QString FormaNaoLocalizada = QString::fromUtf8("Forma de pagamento não localizada.");
    QString ErroInsercao = QString::fromUtf8("Impossível inserir o pagamento: ");
    bool ErroComTexto = true;
    QString ItensNaoMarcados = QString::fromUtf8("O pagamento entrou, mas os itens não ficaram marcados como pagos: ");
    // True: a failed item link answers 0 (the payment stays).
    bool ItensFalhaAnula = false;
    QString SemCliente = QString::fromUtf8("Pagamento a prazo precisa de um cliente: o pagamento não foi lançado.");
    QString SemLimite = QString::fromUtf8("Cliente sem limite disponível.");
    QString ErroReceber = QString::fromUtf8("Não foi possível gerar a conta a receber: ");
    // A zero value while something is owed, or any value on a fully received
    // account, is ignored without asking the validation.
    bool IgnorarSemSaldo = true;
    // The validation that may refuse the account's mixed order/delivery codes.
    bool ValidarPorPodeIncluir = false;
};

class TPagamentoRestV2 {
public:
    explicit TPagamentoRestV2(bd::Conexao& c, TContextoPagamentoRestV2 Contexto = {});
    TPagamentoRestV2(const TPagamentoRestV2&) = delete;
    TPagamentoRestV2& operator=(const TPagamentoRestV2&) = delete;

    TDMPagamentoRestV2& DM() { return m_dm; }
    bool GavetaJaAberta() const { return m_gavetaAberta; }

    // ---- Loading and figures.
    void CarregarContaV2(TTipoPagamentoRestV2 Tipo, int Codigo);
    void ReabrirContaV2();
    void CarregarPagamentosV2();
    void CarregarConsumidorV2();
    bool ContaEhMesa() const { return m_dm.Tipo == TTipoPagamentoRestV2::tprMesa; }
    QString TipoContaTexto() const;
    bool MesaSemConsumo(int CodPedido);
    bool ContaQuitada();
    // Owed and change of the loaded account (its footer).
    domain::venda::TSaldoConta SaldoConta();
    int NumeroPessoas();
    Currency ValorPorPessoa();
    bool TemConsumidor();
    Currency TotalConta();
    Currency ProdutosConta();
    Currency TaxaConta();
    Currency DescontoConta();
    Currency AcrescimoConta();
    Currency BaseConta() { return ProdutosConta() + TaxaConta(); }
    bool TemPagamentos();
    // The footer's received amount: the payments' values, their change not
    // taken off (the screens show the account's net figure, SaldoConta()).
    Currency TotalRecebido();
    Currency ValorRestante();
    Currency ValorTroco();

    // ---- Payments.
    // The new payment's code, or 0 with the refusal in Mensagem (a payment
    // that went in may still carry a warning there). TrocoExibido: the change
    // the screen told the operator this payment gives, from the figures it
    // showed; when the account read under the lock gives another change (a
    // payment, an item or a deletion on another terminal meanwhile), nothing
    // is written, Mensagem says "a conta mudou" and ContaMudou() holds.
    // Parte: the share of the account this payment pays (one person of a
    // split table); in a form that gives change, what is handed above it
    // (even above all that is owed) is that person's change, as long as the
    // share is still owed.
    int InserirPagamentoV2(int CodFormaPagamento, Currency Valor, IPerguntasPagamentoRest* Perguntas,
                           QString& Mensagem, const QString& CodigosItens = {}, const QString& NomePagador = {},
                           std::optional<Currency> TrocoExibido = std::nullopt,
                           std::optional<Currency> Parte = std::nullopt);
    // The same with other texts (the classic rules).
    int InserirPagamentoConta(int CodFormaPagamento, Currency Valor, IPerguntasPagamentoRest* Perguntas,
                              QString& Mensagem, const QString& CodigosItens, const QString& NomePagador,
                              const TRegrasInsercao& Regras, std::optional<Currency> TrocoExibido = std::nullopt,
                              std::optional<Currency> Parte = std::nullopt);
    // The last insert was refused because the account changed under the screen.
    bool ContaMudou() const { return m_contaMudou; }
    void ExcluirPagamentoV2(int CodPagamentoParcial);
    bool UsarCashbackV2(IPerguntasPagamentoRest* Perguntas, Currency& Valor, QString& Mensagem);
    int ClienteParaCashback(IPerguntasPagamentoRest* Perguntas, QString& Mensagem);
    bool CashbackHabilitadoConta();
    int OrigemCashbackConta();

    // ---- Closing.
    bool FecharContaV2(QString& Mensagem, bool ImprimirCashback);
    bool FecharContaEntregaV2(int CodEntrega, QString& Mensagem);

    // ---- Consumer and people.
    void DefinirConsumidor(int CodCliente);
    bool PodeRemoverConsumidor(QString& Mensagem);
    void RemoverConsumidorV2();
    bool AlterarNumeroPessoas(int Quantidade, QString& Mensagem);

    // ---- Prints and drawer.
    void ImprimirContaConferencia();
    void ImprimirPagamentosConta();
    void AbrirGavetaManual();

    // ---- Adjustments.
    bool PodeAlterarConta(QString& Mensagem);
    bool ValidarAjusteV2(TAlvoAjusteRestV2 Alvo, Currency Valor, const QString& Motivo, QString& Mensagem);
    bool AplicarAjusteV2(TAlvoAjusteRestV2 Alvo, Currency Valor, const QString& Motivo, QString& Mensagem);
    bool ValidarDescontoV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool AplicarDescontoV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool ValidarAcrescimoV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool AplicarAcrescimoV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool ValidarTotalV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool AplicarTotalV2(Currency Valor, const QString& Motivo, QString& Mensagem);
    bool ValidarTaxaV2(Currency Valor, QString& Mensagem);
    bool AplicarTaxaV2(Currency Valor, QString& Mensagem);
    Currency ValorAtualDoAlvo(TAlvoAjusteRestV2 Alvo);
    Currency TotalResultante(TAlvoAjusteRestV2 Alvo, Currency Valor);
    bool AjusteInalterado(TAlvoAjusteRestV2 Alvo, Currency Valor);
    bool AjusteExigeMotivo(TAlvoAjusteRestV2 Alvo, Currency Valor);
    bool AjusteExigeSenha(TAlvoAjusteRestV2 Alvo, Currency Valor);
    Currency PercentualParaValor(double Percentual);
    // The surcharge (true) or discount a wanted total makes, rounded to 2 decimals.
    void AjusteDoTotal(Currency Total, bool& EhAcrescimo, Currency& Ajuste) { ajusteDoTotal(Total, EhAcrescimo, Ajuste); }
    // config restaurante/valor_maximo_desconto; 0 when none.
    Currency LimiteDescontoSemSenha();
    // A discount above a limit that is set (above 0).
    bool DescontoAcimaDoLimite(Currency Desconto);
    bool InformarMotivoAjusteLigado();
    bool ExigeMotivoAjuste(bool EhAcrescimo, Currency Valor);
    QString MotivoParaGravar(bool EhAcrescimo, Currency Valor, const QString& Motivo);

    // ---- Commission of a table.
    bool ComissaoZerada();
    bool ExigeSenhaZerarComissao();
    bool ExigeMotivoZerarComissao();
    static QString MontarMotivoAutorizado(const QString& Autorizador, const QString& Motivo);
    bool ZerarComissaoV2(const QString& Motivo, QString& Mensagem);
    bool RecalcularComissaoV2(QString& Mensagem);

    // Half away from zero to two decimals.
    static Currency Arredondar2(Currency Valor);
    // One person's share of a split table handed above it in a form that
    // gives change: the change that person takes (what is handed less the
    // share), whatever the note, while the share is still owed; it never
    // pays the other persons' shares. Empty where the account's own rule
    // holds: no share, no change in the form, not above the share, the
    // share no longer owed, or exactly what is owed typed (the rest paid).
    static std::optional<Currency> TrocoDaParte(Currency Valor, std::optional<Currency> Parte, bool PermiteTroco,
                                                Currency Restante);

private:
    void marcar(const QString& Marca);
    // The performance-log mark of a part of the account just read; `Conta`:
    // read for the whole account, else for its payments only.
    void marcarParte(TDMPagamentoRestV2::TParteConta Parte, bool Conta);
    void notificarPainelConta();
    void registrarErro(const QString& Rotina, const QString& Mensagem);
    bool configuracao2(const char* Coluna);
    bool gerarContaReceber(const domain::TFormaPagamento& Forma, Currency Valor, int CodPagamento,
                           IPerguntasPagamentoRest* Perguntas,
                           QString& Mensagem, const TRegrasInsercao& Regras);
    void desfazerPagamento(int CodPagamento);
    void vincularItens(int CodPagamento, const QString& Nome, const QString& Codigos);
    // Each chosen item still unpaid (and of this table's order); run under the lock.
    bool itensAindaAbertos(const QString& Codigos);
    void abrirGaveta(bool Manual);
    bool ajusteDoTotal(Currency Total, bool& EhAcrescimo, Currency& Ajuste);
    bool ajustarSobTrava(const std::function<bool()>& ValidarEGravar, QString& Mensagem);
    bool gravarAjuste(bool EhAcrescimo, Currency Valor, const QString& Motivo, QString& Mensagem);
    bool alterarComissao(bool Zerar, const QString& Motivo, QString& Mensagem);
    bool permitirAcrescimoSuperior();

    bd::Conexao& m_c;
    TContextoPagamentoRestV2 m_ctx;
    TDMPagamentoRestV2 m_dm;
    bool m_gavetaAberta = false;
    bool m_contaMudou = false;
};

} // namespace mesalto::pagamento
