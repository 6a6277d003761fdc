#pragma once
// The rules of the customer-relationship screens as plain functions: what
// the panel's messaging box, the routine cards, the queue and survey views,
// the settings forms and the Vozzi connection form show and refuse. No
// widget here; the screens bind these and the tests call them directly.
// "Now" is always passed in (screens pass Relogio::agora()).

#include "crm/rotina_pesquisa.h"
#include "crm/rotina_sumidos.h"
#include "crm/vozzi.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace mesalto::crm_telas {

using crm::TConfigPesquisa;
using crm::TConfigSumidos;
using crm::TConfigVozzi;
using crm::TDiaPesquisa;
using crm::TRetornoVozzi;

// Colours by role; the screens take them from the palette.
enum class TTomCrm { Muted, Sucesso, Alerta, Erro };

// The card a view gives the panel for its routine.
struct TCardRotinaCrm {
    QString Icone; // icon name of the control library ("icRelogio")
    QString Titulo;
    QString Regra;
    bool Ligada = false;
    QString Fila;
    QString Detalhe;
};

// ---------------------------------------------------------------- panel

enum class TIconeSeloCrm { Nenhum, Check, X };

struct TEstadoWhatsCrm {
    enum Estado { Conectado, SemConexao, NaoConfigurado } Estado = NaoConfigurado;
    QString Pill, Badge;
    TTomCrm Tom = TTomCrm::Muted;
    TIconeSeloCrm Icone = TIconeSeloCrm::Nenhum;
    bool Ponto = false;        // status dot on the box
    bool MostrarLimites = false; // the three limit lines; else the failure line
    QString Horario, Intervalo, Maximo;
    QString Falha, DicaFalha;
    QString TextoBotao;
    bool BotaoPrimario = true;
};
TEstadoWhatsCrm EstadoWhats(const TConfigVozzi& config, const TRetornoVozzi& retorno,
                            const QDateTime& conferidoEm);

// "LIGADA"/"DESLIGADA"/"ESPERANDO" and its colour for the panel's list.
struct TSituacaoCardCrm {
    QString Texto;
    TTomCrm Tom = TTomCrm::Muted;
};
TSituacaoCardCrm SituacaoDaRotina(bool ligada, bool conectado);

// The error toast after a refresh; empty when none.
QString AvisoDepoisDeAtualizar(const TConfigVozzi& config, const TRetornoVozzi& retorno);

// Settings complete and the last test not Ok.
bool SemConexaoCrm(const TConfigVozzi& config, const TRetornoVozzi& retorno);

// ---------------------------------------------------------------- queue view

// What the view reads of one queue row.
struct TLinhaFilaSumidos {
    QString Status;
    QDateTime AgendarPara; // invalid: NULL
    QDateTime EnviadaEm;
    QDateTime RespondidaEm;
    bool Recebe = false;
    double Ticket = 0;
    QString Erro;
};

struct TSituacaoFilaCrm {
    int Total = 0, Recebem = 0, Enviadas = 0, Agendadas = 0, SaemAgora = 0, Esperando = 0;
    int SemCelular = 0, Fixo = 0, Invalido = 0, Falharam = 0;
    QDateTime ProximaHora = MaiorMomento();
    double SomaTicket = 0;

    static QDateTime MaiorMomento();
    void Acumular(const TLinhaFilaSumidos& linha, const QDateTime& agora);
};
TSituacaoFilaCrm CalcularSituacao(const std::vector<TLinhaFilaSumidos>& linhas, const QDateTime& agora);

enum class TTipoResumoCrm { Titulo, Novo, Pendente, Mantido, Removido };
struct TLinhaResumoCrm {
    TTipoResumoCrm Tipo;
    QString Texto;
    bool operator==(const TLinhaResumoCrm&) const = default;
};
std::vector<TLinhaResumoCrm> ResumoSumidos(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s,
                                           const TConfigVozzi& vozzi, const TRetornoVozzi& retorno,
                                           const QDateTime& agora);
// "domingo" .. "sábado".
QString NomeDiaSemana(const QDate& dia);
// The status line under the message balloon.
QString LinhaSituacao(const TLinhaFilaSumidos& linha, bool semConexao, const QDateTime& agora);
QString DetalheCardSumidos(const TSituacaoFilaCrm& s, bool ligada, bool semConexao);
TCardRotinaCrm CardSumidos(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s, bool semConexao);
// Whether "Enviar agora" can run, and why (its hint).
bool PodeEnviarAgora(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s, const TConfigVozzi& vozzi,
                     const TRetornoVozzi& retorno, const QDateTime& agora, QString& motivo);
bool PassaBuscaSumidos(const QString& busca, const QString& cliente, const QString& telefone);
QStringList ChipsSumidos(const TConfigSumidos& rotina);
// The question of "Enviar agora": message and detail.
QString PerguntaEnviarAgora(const TSituacaoFilaCrm& s);
QString DetalheEnviarAgora(const TSituacaoFilaCrm& s, const TConfigVozzi& vozzi);
QString AvisoEnviadasAgora(int n);
// "R$ 1.234,56" of the average ticket (0 without rows).
QString TicketMedio(const TSituacaoFilaCrm& s);

// ---------------------------------------------------------------- survey view

struct TSatisfacaoCrm {
    QString Texto;
    TTomCrm Tom = TTomCrm::Muted;
    QString Detalhe;
};
TSatisfacaoCrm Satisfacao(const TDiaPesquisa& dia);
TCardRotinaCrm CardPesquisa(const TConfigPesquisa& config, const TDiaPesquisa& dia);
bool PassaBuscaPesquisa(const QString& busca, const QString& cliente, const QString& pedido,
                        const QString& telefone);
// The two chips of the survey grid.
QStringList ChipsPesquisa(const QDate& dia);

// ---------------------------------------------------------------- settings forms

// A refused field: the message and the object name of the field to focus.
struct TFalhaCampoCrm {
    QString Mensagem;
    QString Campo;
};
std::optional<TFalhaCampoCrm> ValidarSumidos(const TConfigSumidos& c);
std::optional<TFalhaCampoCrm> ValidarPesquisa(const TConfigPesquisa& c);
// The button rules, also run before a test.
std::optional<TFalhaCampoCrm> ValidarBotoesPesquisa(const TConfigPesquisa& c);
std::optional<TFalhaCampoCrm> ValidarConexaoVozzi(const TConfigVozzi& c);

// The preview of a message: the panel's info and value, the text in the
// balloon and the length of the final message (footer included).
struct TPreviaCrm {
    QString Info, Valor, Texto;
    int Caracteres = 0;
};
TPreviaCrm PreviaSumidos(const QString& memo, const QString& cliente, const QString& casa);
TPreviaCrm PreviaPesquisa(const QString& memo, const QString& cliente, const QString& pedido,
                          const QString& casa);
// The placeholder a field-menu key inserts.
QString CampoDoMenu(const QString& chave);

// ---------------------------------------------------------------- connection form

// The help under "Enviar aos domingos" from (weekday 0 = Sunday, orders)
// rows; empty: hidden.
QString TextoDomingo(const std::vector<std::pair<int, int>>& pedidosPorDia);
// The attendant to select after a check: the remembered one when listed,
// else the only one; 0 for none.
int AtendenteASelecionar(int lembrado, const std::vector<crm::TAtendenteVozzi>& atendentes);
QString TextoConectado(int atendentes);
crm::TMensagemVozzi MensagemTesteVozzi(const QString& numero, const QString& nomeCasa);

// The reply poll of the test message: what a timer tick does.
class TSondagemRespostaCrm {
public:
    enum Acao { Nada, Esgotou, Ler };
    static constexpr int LimiteSegundos = 181;

    void Iniciar(const QDateTime& enviadoEm);
    void Parar() { FAtiva = false; FLendo = false; }
    bool Ativa() const { return FAtiva; }
    bool Lendo() const { return FLendo; }
    QDateTime EnviadoEm() const { return FEnviadoEm; }
    // A tick: nothing while a read runs; past the limit it stops; else a read starts.
    Acao Tick(const QDateTime& agora);
    // A read ended: false when its result is to be ignored (stopped meanwhile).
    bool Terminou();

private:
    bool FAtiva = false, FLendo = false;
    QDateTime FEnviadoEm;
};

} // namespace mesalto::crm_telas
