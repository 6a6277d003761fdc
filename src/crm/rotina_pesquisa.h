#pragma once
// Satisfaction survey: some minutes after an order closes, one survey with
// three reply buttons is queued for the customer; the replies become a score
// (1 excellent, 2 good, 3 bad) and a comment; a bad score without a comment
// gets one follow-up question; unanswered surveys close after a while.

#include "crm/rotinas.h"

#include <QDate>
#include <array>

namespace mesalto::crm {

struct TConfigPesquisa {
    bool Ligada = false;
    bool Entrega = true;
    bool Balcao = true;
    bool Mesa = true;
    int Minutos = 30;
    int IntervaloDias = 15;
    std::array<QString, 3> Botoes = {QStringLiteral("Ótimo"), QStringLiteral("Bom"),
                                     QStringLiteral("Ruim")};
    bool PerguntarMotivo = true;
    int EsperaHoras = 48;
    QString Mensagem = MensagemPadrao();

    static QString MensagemPadrao();
    static TConfigPesquisa LerDe(bd::Conexao& conexao);
    static TConfigPesquisa Ler();
    // Every key on the host's connection, in one transaction.
    void Gravar() const;
    // Ids "crm_pesquisa_1" .. "crm_pesquisa_3" with the button texts.
    std::vector<TBotaoVozzi> BotoesVozzi() const;
};

// What the routine needs of the host's tables (SQL texts and parameters).
class TFontePesquisa : public TFonteCrm {
public:
    // origem, codorigem, codcliente, numero, nome, fax, celular, telefone,
    // fechamento, total, chave, agendar: one row per customer or phone.
    virtual QString PedidosFechados() const = 0;
    virtual void PrepararPedidos(dados::Consulta& q, const TConfigPesquisa& config,
                                 const QDateTime& desde, const QDateTime& ate, bool fila) const = 0;
    // codentrega / codpedido of the insert from the current found row.
    virtual void InformarOrigem(dados::Consulta& insercao, const dados::Consulta& pedidos) const = 0;
    virtual QString UltimoDiaComMovimento() const = 0;
    virtual QString DiaMaisForte() const = 0;
    virtual void PrepararDiaMaisForte(dados::Consulta& q, const QDate& ultimo) const = 0;
    virtual QString Proxima() const = 0;
    virtual QString Resumo() const = 0;
    virtual QString EnviadasDoDia() const = 0;
    virtual QString ParaTratar() const = 0;
};

// The reading of a survey's replies.
struct TAvaliacaoPesquisa {
    int Nota = 0;
    QString Comentario;
    QString Status;
};

// One day's summary.
struct TDiaPesquisa {
    QDate Dia;
    int Pedidos = 0, Enviadas = 0, SemCelular = 0, Otimo = 0, Bom = 0, Ruim = 0;
    int SemResposta = 0, Aguardando = 0, MenorEsperaRuim = 0, MediaEspera = 0;
    int Respondidas() const { return Otimo + Bom + Ruim; }
    // Share of excellent and good among the answered, rounded (halves to even).
    int Satisfeitos() const;
};

// ErroCrm when the bound host registered no survey source.
std::unique_ptr<TFontePesquisa> CriarFontePesquisa();
// The score of one reply and what follows it: "1", "2 - demorou", the
// keycap emoji, a button text alone or followed by a separator, a button id.
int LerNota(const QString& resposta, const std::array<QString, 3>& botoes, QString& resto);
// Score (the last one wins) and comment of every reply, stop requests skipped.
TAvaliacaoPesquisa AvaliarRespostas(const TConfigPesquisa& config,
                                    const std::vector<TRespostaVozzi>& respostas);
TMensagemVozzi MontarMensagemPesquisa(const TConfigPesquisa& config, const TEnvioCrm& envio,
                                      const TCasaCrm& casa);
// The busiest day of the week ending with the last day that had orders.
QDate DiaDeReferencia(bd::Conexao& conexao);
// Who of the day's orders would receive the survey, by phone class.
TResumoTelefonesCrm ContarAlcance(bd::Conexao& conexao, const TConfigPesquisa& config, const QDate& dia);
// The latest order day of a sent survey; today when none.
QDate UltimoDiaEnviado(bd::Conexao& conexao);
TDiaPesquisa ResumoDoDia(bd::Conexao& conexao, const QDate& dia);
// A bad answer handled by the operator (name cut to 60).
void MarcarTratada(bd::Conexao& conexao, int id, const QString& operador);

class TRotinaPesquisa : public TRotinaCrm {
public:
    static QString CodigoClasse() { return QStringLiteral("PESQUISA"); }
    static int PrioridadeClasse() { return 10; }
    static bool DisponivelClasse();

    QString Codigo() const override { return CodigoClasse(); }
    int Prioridade() const override { return PrioridadeClasse(); }
    void LerConfiguracao(bd::Conexao& conexao) override;
    bool Ligada() const override { return m_config.Ligada; }
    void Montar(TContextoMotorCrm& contexto) override;
    TVezRotinaCrm Proxima(TContextoMotorCrm& contexto, TEnvioCrm& envio,
                          TMensagemVozzi& mensagem) override;
    void DepoisDeLer(TContextoMotorCrm& contexto, const TLeituraCrm& leitura,
                     const std::vector<TRespostaVozzi>& respostas) override;

    const TConfigPesquisa& Config() const { return m_config; }
    // Queues the orders closed in the 18 hours before the moment.
    void Enfileirar(bd::Conexao& conexao, const QDateTime& agora);
    // Closes unanswered surveys and queued ones too old to send.
    void Expirar(bd::Conexao& conexao, const QDateTime& agora);

private:
    TConfigPesquisa m_config;
    QDateTime m_ultimaMontagem;
};

} // namespace mesalto::crm
