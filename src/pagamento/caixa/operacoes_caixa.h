#pragma once
// Money put into and taken out of a till during its movement (supply,
// withdrawal, a customer's settlement or loan), the count at close and the
// later adjustment of a movement by payment method.
//
// Every operation is one transaction that first locks the till's caixa row,
// the same lock the close takes: an operation lands wholly in the movement it
// read, or nothing is written and the reason is given. Receipts print after
// the commit; a failed print leaves the operation recorded.

#include "pagamento/caixa/caixa_restaurante.h"

#include <QDate>
#include <QList>
#include <optional>

namespace mesalto::pagamento::caixa {

// ---- Rules (no database) ---------------------------------------------------

// What a supply that settles a customer's account does to the limit.
struct TQuitacaoLimite {
    QString Mensagem;   // empty: nothing to tell
    Currency NovoLimite;
    bool AlteraLimite = false;
};
TQuitacaoLimite RegraQuitacaoSuprimento(Currency Disponivel, Currency Limite, Currency Valor);

// An amount typed in the count: pt_BR ("1.234,56"), blank is 0; nullopt when
// the text is no amount.
std::optional<Currency> LerValorContado(const QString& Texto);

// "Modelo 03 - Resumido" is 3; text without " - " or without a number is -1.
int NumeroModeloFechamento(const QString& Modelo);

struct TAjustePagamento {
    int CodMovimento = 0;
    int CodCaixa = 0;
    QDateTime DataHora;   // the start of the chosen movement
    int CodFormaPagamento = 0;
    Currency Valor;       // negative removes money of the method
    QString Motivo;
};
// The first check that fails, as the dialog shows it; empty when complete.
QString ValidarAjuste(const TAjustePagamento& Ajuste);

// ---- Operations --------------------------------------------------------------

struct TConfigOperacoesCaixa {
    int PlanoSuprimento = 0, PlanoSangria = 0;
    bool LivroCaixa = false;
    bool InformaCliente = false, InformaPlano = false;
    bool QuitarNoSuprimento = false, ReceberNaSangria = false;
    bool MotivoObrigatorio = false, PlanoObrigatorio = false;
    bool SangriaZerada = false, DuasVias = false;
    bool ConferirFechamento = false;
};

// What the supply/withdrawal dialog gives back.
struct TOperacaoInformada {
    Currency Valor;
    QString Motivo;
    int CodPlanoConta = 0;
    int CodCliente = 0;
};

// One payment method of the count, in display order.
struct TLinhaContagem {
    int CodFormaPagamento = 0;
    QString Descricao;
    QString Texto;   // what the operator typed
};

struct TMovimentoAjuste {
    int CodMovimento = 0, CodCaixa = 0;
    QString NumeroCaixa, Operador;
    QDateTime Inicio, Fim;
};

class ITelasOperacoesCaixa {
public:
    virtual ~ITelasOperacoesCaixa() = default;
    virtual void Mensagem(const QString& Texto) = 0;
    // The dialogs; false when cancelled. The fields come in with their
    // starting values.
    virtual bool InformarSuprimento(TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) = 0;
    virtual bool InformarSangria(TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) = 0;
    // Fills each line's Texto; false when cancelled.
    virtual bool InformarContagem(QList<TLinhaContagem>& Linhas) = 0;
    virtual bool InformarAjuste(TAjustePagamento& Ajuste) = 0;
    // Throws when the printer fails.
    virtual void ImprimirComprovante(int CodOperadorDeCaixa, int Vias) = 0;
};

class TOperacoesCaixa {
public:
    TOperacoesCaixa(bd::Conexao& c, TCaixaRestaurante& Caixa, ITelasOperacoesCaixa* Telas = nullptr);

    TConfigOperacoesCaixa Configuracao();

    // The commands: they show their outcome and answer it.
    bool RealizarSuprimento(bool Abertura);
    bool RealizarSangria();
    // True when the close may go on; a cancelled count leaves no rows.
    bool ConferirFechamento(int CodMovimento);
    bool AjustarPagamentos();

    // The records, each one transaction. Answer the operadordecaixa code,
    // 0 when nothing was written (Motivo says why).
    int GravarSuprimento(const TOperacaoInformada& Dados, QString* Motivo = nullptr,
                         QStringList* Avisos = nullptr);
    int GravarSangria(const TOperacaoInformada& Dados, QString* Motivo = nullptr);
    // Stores the counted amounts (non-zero only) in place of earlier ones.
    // False and nothing written when a text is no amount.
    bool GravarContagem(int CodMovimento, const QList<TLinhaContagem>& Linhas, QString* Motivo = nullptr);
    void ExcluirContagem(int CodMovimento);
    // The closing withdrawal's cash-book row, inside the close's transaction.
    void LancarSangriaFechamento(int CodOperadorDeCaixa, Currency Valor, const QString& Motivo, int CodMovimento);
    bool GravarAjuste(const TAjustePagamento& Ajuste, QString* Motivo = nullptr);

    // The methods counted at close, in display order, texts "0,00".
    QList<TLinhaContagem> FormasContagem();
    // Movements of restaurant tills started on Dia, by start.
    QList<TMovimentoAjuste> MovimentosDoDia(const QDate& Dia);

private:
    int travarMovimento(int CodCaixa);
    template <class Corpo>
    int noMovimento(Currency Valor, QString* Motivo, Corpo corpo);
    int inserirOperacao(const char* Tipo, const TOperacaoInformada& Dados, int Movimento, bool ComCliente);
    void lancarLivroCaixa(const TConfigOperacoesCaixa& Cfg, int CodOperador, bool Entrada,
                          const TOperacaoInformada& Dados, int Plano, int Movimento);
    void quitarCliente(int CodCliente, Currency Valor, QStringList* Avisos);
    void imprimir(int CodOperador, const TConfigOperacoesCaixa& Cfg);
    void mensagem(const QString& Texto);

    bd::Conexao& m_c;
    TCaixaRestaurante& m_caixa;
    ITelasOperacoesCaixa* m_telas;
};

} // namespace mesalto::pagamento::caixa
