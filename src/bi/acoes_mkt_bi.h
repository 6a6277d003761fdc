#pragma once
// Marketing actions: the fourteen-entry catalogue with channel, colour, icon
// and default timing, the action, profile and neighbourhood tables, and the
// six rules that fill them from plain rows (readers of the query rows beside
// them). Every window looks back from the period's final date.

#include "bi/acoes_bi.h"
#include "bi/calendario_bi.h"

namespace mesalto::bi {

struct TAcaoMktCatalogo {
    const char* Acao;
    const char* Canal;
    int Cor;
    const char* Icone;
    int Quando;   // default timing: 1 "Esta semana", 2 "Este mês"
};
constexpr int NumAcoesMkt = 14;
const TAcaoMktCatalogo& AcaoMktDoCatalogo(int ordem);

// vtMktAcoes is CriarTabelaAcoes(vt, "canal").
void CriarTabelaPerfisMkt(dados::ConjuntoDados& vt);
void CriarTabelaBairrosMkt(dados::ConjuntoDados& vt);
// Appends one marketing action; an empty `quando` takes the action's default timing and its colour.
void AcrescentarAcaoMkt(dados::ConjuntoDados& vt, int ordem, const QString& titulo, const QString& porque,
                        const QString& impacto, const QString& legenda, const QString& ver, int corImpacto,
                        const QString& quando = {}, int corQuando = 0);

struct TDataMkt {
    QString Grupo;
    double Variacao = 0, Diferenca = 0;
};
struct TClienteMkt {
    QString Nome, Celular, Perfil, Bairro;
    double Visitas90 = 0, VisitasAno = 0, Valor90 = 0, ValorMes = 0, Ritmo = 0, DiasSem = 0, DiasAniv = 0;
    QDate ProximoAniv;
    bool Aniv = false, Vip = false, SemCelular = false;
};
struct TProdutoMkt {
    QString Descricao;
    double Pct = 0, Margem = 0, CuponsTotal = 0, CuponsEncarte = 0;
    bool Encarte = false;
};
// One value band of the 30-day coupons; the totals repeat on every row.
struct TFaixaMkt {
    double Cupons30 = 0, Valor30 = 0, CuponsCliente30 = 0, ValorCliente30 = 0, CuponsAnt = 0, ValorAnt = 0, Alvo = 0;
    double Cupons = 0, Ticket = 0, Pct = 0, De = 0;
    bool Perto = false;
};
struct TRestDiaMkt {
    int Ordem = 0;
    double ValorDia = 0, MediaDia = 0, Variacao = 0;
    bool Fraco = false;
};
struct TRestClienteMkt {
    QString Nome, Celular;
    double Pedidos30 = 0, Valor30 = 0, ValorMes = 0;
    bool Sumiu = false, Fiel = false;
};
struct TRestBairroMkt {
    QString Bairro;
    double Pedidos = 0, Participacao = 0;
};

TDataMkt LerDataMkt(const dados::ConjuntoDados& q);
TClienteMkt LerClienteMkt(const dados::ConjuntoDados& q);
TProdutoMkt LerProdutoMkt(const dados::ConjuntoDados& q);
TFaixaMkt LerFaixaMkt(const dados::ConjuntoDados& q);
TRestDiaMkt LerRestDiaMkt(const dados::ConjuntoDados& q);
TRestClienteMkt LerRestClienteMkt(const dados::ConjuntoDados& q);
TRestBairroMkt LerRestBairroMkt(const dados::ConjuntoDados& q);

// Action "data"; returns the caption of the detail grid's week column ("Semana 2024 (R$)").
QString SugerirMktPelaData(const QDate& d2, const TDataComemorativa& atual, const TDataComemorativa& anterior,
                           const QVector<TDataMkt>& grupos, dados::ConjuntoDados& vt);

struct TCardsClientesMkt {
    TCardBI Ativos, Aniversario, Celular;
    QString InfoPerfis;
};
// Actions "aniversario", "risco", "novos", "vip" and "contato"; refills the profiles.
TCardsClientesMkt SugerirMktPelosClientes(const QDate& d2, const QVector<TClienteMkt>& clientes,
                                          dados::ConjuntoDados& vt, dados::ConjuntoDados& vtPerfis);
// Action "encarte"; returns the products panel's info.
QString SugerirMktPelosProdutos(const QVector<TProdutoMkt>& produtos, dados::ConjuntoDados& vt);

struct TCardsTicketMkt {
    TCardBI Ticket, Cupons;
};
// Actions "ticket" and "identificar".
TCardsTicketMkt SugerirMktPeloTicket(const QVector<TFaixaMkt>& faixas, dados::ConjuntoDados& vt);
// Action "bairros"; refills the neighbourhoods.
void SugerirMktPelosBairros(const QVector<TClienteMkt>& clientes, dados::ConjuntoDados& vt,
                            dados::ConjuntoDados& vtBairros);
// Actions "rest_dias", "rest_sumiram", "rest_fieis" and "rest_bairros".
void SugerirMktPeloRestaurante(const QVector<TRestDiaMkt>& dias, const QVector<TRestClienteMkt>& clientes,
                               const QVector<TRestBairroMkt>& bairros, dados::ConjuntoDados& vt);

} // namespace mesalto::bi
