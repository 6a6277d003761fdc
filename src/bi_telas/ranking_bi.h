#pragma once
// The dashboard's ranking lists: one card per record of a ranking query with
// an icon on the row's colour (or the avatar of a name), the name, an
// optional detail line, the value, a share bar and the share percentage. The
// bar takes the row's `cor`, else the avatar colour of the row's name.

#include "controles/foundation/icones.h"

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace mesalto::dados {
class ConjuntoDados;
}
namespace mesalto::controles {
struct TDadosCardC;
class TListaCardsC;
class TProgressoC;
class TPanelTituloC;
class TRotuloC;
class TIconeSoltoC;
class TAvatarC;
} // namespace mesalto::controles

namespace mesalto::bi {

// The content layout of a titled panel. The panel already keeps its children
// below the header line, so the layout adds only the inner margins.
QVBoxLayout* LayoutDoPainelBI(controles::TPanelTituloC* painel, int margemBaixo = 8);

struct TDefRankingBI {
    QString Lista;          // "lcPdvPagamentos"
    QString Barra;          // "pbPdvPagBarra"
    QString CampoNome;      // "forma"
    QString CampoDetalhe;   // "" when the card has no detail line
    bool Avatar = false;    // avatar of the name instead of `icone` on `cor`
    int AlturaCard = 25;
    QString TextoVazio;
    // Cards the list always shows whole (its query's fixed rows); 0: any.
    int CardsInteiros = 0;
};

// The share bar of a ranking list's card template; null for another list.
controles::TProgressoC* BarraDaLista(controles::TListaCardsC* Lista);
// OnPrepararCard of every ranking list: the bar takes the row's integer `cor`
// when the query has it, else the avatar colour of the first of `categoria`,
// `operador`, `vendedor`, `garcom` the query has.
void RankingPrepararCard(controles::TListaCardsC* Sender, int Indice, const controles::TDadosCardC& Dados);

// A titled panel (owned by `pai`) holding an optional segmented bar, a
// ranking list and an optional footer below a separator.
class TPainelRankingBI {
public:
    TPainelRankingBI(const QString& nomePainel, const TDefRankingBI& def, bool comFatias, bool comRodape,
                     QWidget* pai);
    void Ligar(dados::ConjuntoDados* q);
    // Paints every card again (after the query reopened).
    void Recarregar();
    // Back to the first card after a refresh.
    void Inicio();

    controles::TPanelTituloC* Painel = nullptr;
    controles::TProgressoC* Fatias = nullptr;   // null without a segmented bar
    controles::TListaCardsC* Lista = nullptr;
    controles::TProgressoC* Barra = nullptr;    // the template's bar
    controles::TRotuloC* Rodape = nullptr;      // null without a footer
    controles::TRotuloC *Nome = nullptr, *Detalhe = nullptr, *Valor = nullptr, *Percentual = nullptr;

    const TDefRankingBI& Def() const { return m_def; }
    // The panel's width at which every card's name and detail read whole.
    int LarguraPedida() const;

private:
    TDefRankingBI m_def;
};

} // namespace mesalto::bi
