#pragma once
// How the board's cards look: a table card of the map and a consumption line,
// painted from the current row of their dataset (the list stands on the
// card's row while it paints). The rectangles of the card's buttons are
// exposed so that clicks land where the paint put them.

#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::mesa_telas {

// The "minutes without a new item" pill: alert and error limits in minutes.
struct TLimitesSemPedirV2 {
    int Alerta = 20;
    int Erro = 40;
};

// The pill's state for a table whose last item is AUltimoItem: 0 hidden,
// 1 alert, 2 error.
int EstadoSemPedir(const QDateTime& AUltimoItem, const QDateTime& AAgora, const TLimitesSemPedirV2& ALimites);
// The pill of a card: its text ("há N min", empty while hidden) and state.
struct TTempoSemPedirV2 {
    QString Texto;
    int Estado = 0;
    bool operator==(const TTempoSemPedirV2&) const = default;
};
TTempoSemPedirV2 TempoSemPedir(bool AOcupada, const QDateTime& AUltimoItem, const QDateTime& AAgora,
                               const TLimitesSemPedirV2& ALimites);

// Ellipsis button of an open table's card.
QRect RetanguloOpcoesMesa(const QRect& ACard);
// Where a free table's card reads "+ abrir" (the right half of its bottom line).
QRect RetanguloAbrirMesa(const QRect& ACard);
// Ellipsis button of a consumption card, and its add-on chips.
QRect RetanguloOpcoesItem(const QRect& ACard);
QRect RetanguloChipsItem(const QRect& ACard);

// The add-on chips of a consumption card laid out in that room: on one line
// when they fit, else on two in a smaller type, so a half-and-half shows both
// flavours and its edge. Only when even that is short the last chip reads
// "+N" for the N not shown (the chips' click lists them all).
struct TChipsDoItemV2 {
    QFont Fonte;
    QStringList Textos;
    QVector<QRect> Caixas;
    int Fim = 0; // the bottom of the last line of chips
};
// Up to AMaxLinhas lines (1 or 2); what does not fit is counted on the last chip ("+3").
TChipsDoItemV2 DisporChipsItem(const QFont& ABase, const QRect& ACard, const QStringList& AChips, int AMaxLinhas = 2);

// The texts a table card shows (what the paint draws; tests read them).
struct TTextosCardMesaV2 {
    QString Numero, Pessoas, Cliente, Garcom, Status, Total, SemPedir;
    bool Ocupada = false, Livre = false, Opcoes = false;
    int EstadoSemPedir = 0;
};
TTextosCardMesaV2 TextosCardMesa(dados::ConjuntoDados& AMesas, const QDateTime& AAgora,
                                 const TLimitesSemPedirV2& ALimites);

// The design height of a table card, and the least height of a card ALargura
// wide that shows its waiter's name whole (wrapped, two lines fit the design):
// AFonte is the list's font, ATotal the total as the card shows it ("" when free).
inline constexpr int kAlturaCardMesa = 112;
int AlturaCardMesa(const QFont& AFonte, int ALargura, const QString& AGarcom, const QString& AStatus,
                   const QString& ATotal);

void DesenharCardMesaV2(QPainter& p, const QRect& r, dados::ConjuntoDados& AMesas, const QDateTime& AAgora,
                        const TLimitesSemPedirV2& ALimites, bool AMarcado, bool ASobMouse);
// The font, `f` or smaller down to `minimoPx`, in which `texto` fits `largura`:
// a table's total is shown whole, never only its last digits.
QFont FonteQueCabe(QFont f, const QString& texto, int largura, int minimoPx);

// A consumption line; ALinha2/3 and ARastro come from the data module.
struct TTextosCardItemV2 {
    // Numero: the item's seal number, the one "Cancelar item" and the item
    // transfer ask for; empty for none.
    QString Numero, Descricao, Total, Linha2, Linha3, Situacao, Motivo;
    QStringList Chips;
    bool Cancelado = false, Ativo = false, Opcoes = false;
};
void DesenharCardItemV2(QPainter& p, const QRect& r, const TTextosCardItemV2& t, dados::ConjuntoDados& AItens);

} // namespace mesalto::mesa_telas
