#pragma once
// Suggested actions: the catalogue of fourteen kinds with their theme, icon
// and urgency, the table the rules write into (one row per action, at most
// one per rule), and the stock rules. Each rule reads plain rows, so its
// texts can be checked without a database; the readers of the query rows
// sit next to them.

#include "bi/moldura_bi.h"

#include <QVector>

namespace mesalto::bi {

struct TAcaoCatalogo {
    const char* Acao;
    const char* Icone;
    int Tema;      // 1..7
    int Quando;    // 0 Hoje, 1 Esta semana, 2 Este mês
};
constexpr int NumAcoesSug = 14;
const TAcaoCatalogo& AcaoDoCatalogo(int ordem);

struct TTemaSug {
    const char* Legenda;    // "ESTOQUE"
    int Cor;
    const char* Seletor;    // "Estoque"
};
// Themes 1..7; 0 is the selector's "Todas".
const TTemaSug& TemaSug(int tema);
QString TextoQuando(int quando);
int CorQuando(int quando);

// The fields of an action table on an inactive in-memory dataset; opens it.
// `campoRotulo` names the badge's caption: the theme of a suggestion
// ("tema", vtSugAcoes) or the channel of a marketing action ("canal", vtMktAcoes).
void CriarTabelaAcoes(dados::ConjuntoDados& vt, const char* campoRotulo = "tema");
// Appends one action: key, icon, theme and urgency from the catalogue; the
// texts cut to their field sizes.
void AcrescentarAcao(dados::ConjuntoDados& vt, int ordem, const QString& titulo, const QString& porque,
                     const QString& impacto, const QString& legenda, const QString& ver, int corImpacto);

// One product row of the 90-day product query.
struct TProdutoSugerido {
    QString Descricao;
    double Estoque = 0, MediaDia = 0, DiasEstoque = 0, Val30 = 0, ValAnt = 0, Luc30 = 0, Capital = 0, Variacao = 0;
    bool Falta = false, NaoConfere = false, Parado = false, Prejuizo = false, Queda = false, Alta = false;
};
TProdutoSugerido LerProdutoSugerido(const dados::ConjuntoDados& q);

// The two cards the stock rules feed.
struct TCardsEstoqueSug {
    TCardBI Falta, Parado;
};
// Rules "falta", "prejuizo", "contagem", "queda" and "parado".
TCardsEstoqueSug SugerirPeloEstoque(const QVector<TProdutoSugerido>& produtos, dados::ConjuntoDados& vt);
TCardsEstoqueSug SugerirPeloEstoque(dados::ConjuntoDados& qSugProdutos, dados::ConjuntoDados& vt);

// One batch row of the expiring-batches query, in its order.
struct TLoteSugerido {
    QString Descricao;
    double QtdLote = 0, MediaDia = 0, Sobra = 0, ValorSobra = 0;
    QDate Validade;
    bool Risco = false;
};
TLoteSugerido LerLoteSugerido(const dados::ConjuntoDados& q);
// Rule "lotes".
void SugerirPelosLotes(const QVector<TLoteSugerido>& lotes, dados::ConjuntoDados& vt);
void SugerirPelosLotes(dados::ConjuntoDados& qSugLotes, dados::ConjuntoDados& vt);

} // namespace mesalto::bi
