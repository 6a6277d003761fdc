#pragma once
// What the suggestions and marketing pages share on the window: the action
// list (112-pixel cards: icon on the action's colour, caption badge, timing,
// title, reason, impact with its caption, "Ver detalhes") and the detail
// sheet that slides in from the right with the action's stripe, icon and
// texts over one of its grids. `curto` is the page's short name ("Sug",
// "Mkt") that the controls' names carry.

#include "controles/foundation/cor.h"
#include "controles/grid/coluna.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;
class QHBoxLayout;

namespace mesalto::dados {
class ConjuntoDados;
}
namespace mesalto::controles {
class TListaCardsC;
class TPanelTituloC;
class TDBGridCv2;
class TRotuloC;
class TFolhaC;
class TBadgeC;
class TIconeSoltoC;
class TBotaoC;
} // namespace mesalto::controles

namespace mesalto::bi {

class TPaginaTelaBI;

// The page's own row under its cards, named `nome`, taking the height the
// chart row and the grid leave (both hidden). Its panels go in the layout.
QHBoxLayout* CorpoDaPaginaBI(TPaginaTelaBI* pagina, const QString& nome);

// A read-only detail grid with its empty text; the footer on or off. Its
// columns keep their design widths.
controles::TDBGridCv2* GradeBI(QWidget* pai, const char* nome, const char* vazio, bool rodape = true);
// A column of a dashboard grid: its footer, decimals (value columns) and
// bold value. A person's column shows the name beside the initials; the name
// column (descricao, nome, plano, mes) takes the width a filling grid leaves.
controles::TColunaGridCv2* Coluna(controles::TDBGridCv2* g, const char* campo, controles::TTipoColunaGridCv2 tipo,
                                  int largura, const char* titulo,
                                  controles::TResumoGridCv2 resumo = controles::rsNenhum, int casas = 2,
                                  bool negrito = false);

// "lc<curto>Acoes" on `acoes`, whose badge reads the field `campoRotulo`
// ("tema", "canal"). A click on a card or on its button calls `aoAbrir` with
// the card's row (0-based, as the list shows it).
controles::TListaCardsC* CriarListaDeAcoesBI(QWidget* pai, const QString& curto, const QString& campoRotulo,
                                             dados::ConjuntoDados& acoes, std::function<void(int)> aoAbrir);

// "fs<curto>Detalhe": 760 pixels from the right, no curtain, stripe 4 wide.
class TFolhaAcaoBI {
public:
    TFolhaAcaoBI(QWidget* pai, const QString& curto, const QString& nomeRotulo);
    // The texts and colours; the icon by its name.
    void MostrarTextos(const QString& icone, controles::TColor cor, const QString& rotulo, const QString& quando,
                       controles::TColor corQuando,
                       const QString& titulo, const QString& porque, const QString& impacto, controles::TColor corImpacto,
                       const QString& legenda, const QString& ver);
    // A grid made on PainelGrade, hidden until chosen; its columns fill the sheet.
    void AcrescentarGrade(controles::TDBGridCv2* g);
    // That grid alone, each column visible exactly when its field is listed
    // (case aside; an empty list shows the columns as designed), and the info.
    void MostrarGrade(const QString& grade, const QString& info, const QStringList& campos);
    controles::TDBGridCv2* GradeVisivel() const;
    void Abrir();
    void Fechar(bool animado);

    controles::TFolhaC* Folha = nullptr;
    QWidget* Faixa = nullptr;
    controles::TIconeSoltoC* Icone = nullptr;
    controles::TBadgeC* Rotulo = nullptr;
    controles::TRotuloC *Quando = nullptr, *Titulo = nullptr, *Porque = nullptr, *Impacto = nullptr,
                        *Legenda = nullptr;
    controles::TBotaoC* BotaoFechar = nullptr;
    controles::TPanelTituloC* PainelGrade = nullptr;
    QHash<QString, controles::TDBGridCv2*> Grades;   // by name
};

} // namespace mesalto::bi
