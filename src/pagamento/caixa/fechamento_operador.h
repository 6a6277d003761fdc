#pragma once
// The operator's closing report of a till movement: what each payment method
// took in, the supplies and withdrawals, the cash that should be in the till
// and, when the count is required, what was counted. The same report checks
// an open movement and reprints an earlier one; a close hands each report to
// the closing e-mail as a PDF.

#include "pagamento/caixa/caixa_restaurante.h"
#include "plataforma/relatorio/relatorio.h"

#include <QList>
#include <functional>

namespace mesalto::pagamento::caixa {

// One payment method of the movement, summed over its four sources (fiscal
// payments, closed deliveries, orders not cancelled, adjustments).
struct TFormaFechamento {
    int CodFormaPagamento = 0;
    QString Forma, TipoTratamento;
    Currency Bruto, Liquido, Troco, Disponivel;
    Currency Informado, Diferenca;   // the counted report only
};

struct TOrigemFechamento {
    QString Tipo, Forma;   // delivery type or "MESA"
    Currency Valor;
};

struct TDadosFechamento {
    int CodMovimento = 0;
    QString Empresa, Cnpj, NumeroCaixa, Operador, Modelo;
    QDateTime Inicio, Fim;
    bool Fechado = false;            // the stored end is set
    QList<TFormaFechamento> Formas;   // by method text
    QList<std::pair<QString, Currency>> Operacoes;   // by type
    QList<TOrigemFechamento> Origens;
    TSaldoMovimento Saldo;
    // Paid orders still open: their payments are not in Saldo nor in the
    // methods; the report lists them so the drawer can be matched.
    QList<TPedidoForaDoSaldo> ForaDoSaldo;
    // With the count required: the counted methods and the four sums.
    bool Conferido = false;
    QList<TFormaFechamento> FormasConferidas;
    Currency TotalBruto, TotalLiquido, TotalTroco, TotalDisponivel;
};

// Which closing report prints.
enum class TRelatorioFechamento { Nenhum, Padrao, Conferido, EmBranco, Modelo02, Modelo03, Modelo04 };

// ---- Products of the movement's sales ------------------------------------------

struct TProdutoMovimentado {
    int CodProduto = 0;
    QString Descricao;
    double Quantidade = 0;
    Currency Total;   // items plus freight and other costs, less discount
};

struct TProdutoCancelado {
    QString NumeroNF, Ecf, Descricao, Motivo;
    int CodProduto = 0;
    double Quantidade = 0;
    QString Origem;        // "Mesa:1 Pedido: 2", "Entrega: 3" or "PDV"
    QString LancadoPor;    // the waiter, the delivery's employee or the operator
    QDateTime Lancamento, Cancelamento;
};

// ---- The alternative models (02 to 04) -----------------------------------------

struct TCancelamentoFechamento {
    QString Tipo;   // "Venda - <status>", "Venda" or "Produto"
    Currency Total;
};

struct TOperacaoListada {
    QString Hora, Tipo, Motivo;
    Currency Valor;
};

struct TDocumentoFechamento {
    QString Documento, Nome;
    Currency Valor;
};

struct TLancamentoLivro {
    QString Descricao, Tipo, Forma;   // a row without method reads "DINHEIRO"
    Currency Valor;
};

struct TTotalFormaDirecao {
    QString Forma, TipoTratamento;
    Currency Pago, Recebido;   // money out, money in
};

struct TOutrosValoresVenda {
    Currency Frete, Acrescimo, Desconto;   // Desconto is negative
};

struct TDadosModelo {
    QList<TCancelamentoFechamento> Cancelamentos;
    TOutrosValoresVenda Outros;
    QList<TOperacaoListada> Operacoes;
    QList<TFormaFechamento> ContagemPDV;   // model 02
    QList<TDocumentoFechamento> ContasPagas, ContasRecebidas;
    QList<TLancamentoLivro> Livro;         // by time; by method for model 04
    Currency LivroSaidas, LivroEntradas;
    QList<TTotalFormaDirecao> TotaisForma;
    Currency TotalPago, TotalRecebido, Disponivel;
};

// The closing e-mail of the whole run, installed after the login; a report
// whose own EnviarEmail is empty goes to it. Empty uninstalls it.
using TEnviaEmailOperador = std::function<void(int CodMovimento, const QString& Arquivo)>;
void DefinirEnvioEmailFechamento(TEnviaEmailOperador Envio);

class TFechamentoOperador {
public:
    TFechamentoOperador(bd::Conexao& c, TCaixaRestaurante& Caixa);

    // True while the report produced belongs to a close: only then it is
    // handed to the e-mail.
    bool Fechamento = false;
    // The closing e-mail: movement and PDF file; empty: the one installed
    // for the run, if any.
    TEnviaEmailOperador EnviarEmail;
    // Prints a prepared report (default: the preview on the back-office
    // printer with the report logo).
    std::function<void(relatorio::Relatorio&)> Imprimir;

    TDadosFechamento Carregar(int CodMovimento, bool ComConferencia);
    // What the paper of a closed movement held at its close; false when none
    // was stored. Conferido: the counted layout. Modelo (when given) gets the
    // datasets of model 02, 03 or 04 as they were, and TemModelo says whether
    // they were stored (papers stored before they were kept have none).
    bool DadosImpressos(int CodMovimento, TDadosFechamento& d, bool& Conferido, TDadosModelo* Modelo = nullptr,
                        bool* TemModelo = nullptr);
    // Stores the paper of a closed movement, every model's figures with it,
    // as it reads now; the first one stored stands. The close calls it in its
    // own transaction, so a reprint prints what the close printed whatever
    // the movement's payments went through since. False when the movement is
    // still open.
    bool GuardarFechamento(int CodMovimento);
    // The datasets of model 02, 03 or 04 of a movement, one query each.
    TDadosModelo CarregarModelo(int CodMovimento, int Modelo, const TDadosFechamento& d);
    // A count against what was expected, signed and said: "0,00",
    // "-0,05 (falta)", "+0,05 (sobra)".
    static QString TextoDiferenca(Currency Contado, Currency Esperado);
    // The report set of a movement. Errors of the queries or the printer
    // reach the caller. Answers the main report printed.
    TRelatorioFechamento ImprimirFechamentoOperador(int CodMovimento, bool EmBranco);
    // The check report of the open movement; nothing is e-mailed.
    void VerificarSaldoOperador();

    // Items of the movement's issued sales: kept, summed per product, and
    // cancelled, one row each.
    QList<TProdutoMovimentado> CarregarProdutosMovimentados(int CodMovimento);
    QList<TProdutoCancelado> CarregarProdutosCancelados(int CodMovimento);

    // The datasets of the alternative models, one query each.
    // Cancelled sales of the till in the movement's time span, and the value
    // of cancelled items of the other sales.
    QList<TCancelamentoFechamento> CarregarCancelamentos(const TDadosFechamento& d, int CodCaixa);
    TOutrosValoresVenda CarregarOutrosValores(int CodMovimento);
    QList<TOperacaoListada> CarregarOperacoesListadas(int CodMovimento);
    QList<TFormaFechamento> CarregarContagemPDV(int CodMovimento);
    QList<TDocumentoFechamento> CarregarContasPagas(int CodMovimento);
    QList<TDocumentoFechamento> CarregarContasRecebidas(int CodMovimento);
    // The movement's own cash-book rows (none of a receivable, a payable or
    // a till operation).
    void CarregarLivroCaixa(int CodMovimento, bool PorForma, TDadosModelo& m);
    void CarregarTotaisPorForma(int CodMovimento, TDadosModelo& m);

    void ImprimirFechamentoModelo02(int CodMovimento);
    void ImprimirFechamentoModelo03(int CodMovimento);
    void ImprimirFechamentoModelo04(int CodMovimento);

    // The report of one layout filled from the data (":/caixa/Report/<nome>",
    // or Report/<nome>.json beside the program).
    static relatorio::Relatorio Montar(const QString& Modelo, const TDadosFechamento& d);
    // "FECHAMENTO DE OPERADOR" / "Fechamento :" when closed, else
    // "CONFERÊNCIA DE OPERADOR" / "Conferência :".
    static void AjustarTituloFechamento(relatorio::Relatorio& r, bool Fechado);

private:
    // Prints a report and, during a close, hands Email (or the same report)
    // to the closing e-mail.
    void imprimirEEnviar(int CodMovimento, relatorio::Relatorio& r, relatorio::Relatorio* Email = nullptr);
    void imprimirModelo(int CodMovimento, int Modelo, const TDadosFechamento& d, const TDadosModelo& m);
    TRelatorioFechamento imprimirPrincipal(int CodMovimento, bool EmBranco, bool Conferir, const TDadosFechamento& d,
                                           const TDadosModelo* m);
    // The paper's data as it reads now, with the count when it is required
    // and the movement is closed; Conferir says which layout.
    TDadosFechamento carregarParaImprimir(int CodMovimento, bool& Conferir, TDadosModelo& m);
    bool conferenciaObrigatoria();
    // The paper stored once per movement (the first one stands).
    void guardar(int CodMovimento, const TDadosFechamento& d, bool Conferido, const TDadosModelo& m);
    void imprimirProdutos(int CodMovimento, bool Cancelados, const TDadosFechamento& d);

    bd::Conexao& m_c;
    TCaixaRestaurante& m_caixa;
};

} // namespace mesalto::pagamento::caixa
