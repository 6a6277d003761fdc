#pragma once
// The contract between the panel and its routine views: a frame per routine
// that the panel binds once (Ligar), loads and draws on every refresh, asks
// for its card and forwards the keys F2 (Configurar), F9 (Agir) and Esc
// (LimparBusca) to.

#include "controles/foundation/cor.h"
#include "crm_telas/suporte_crm.h"

#include <QFrame>
#include <QVector>

namespace mesalto::controles {
class TDBGridCv2;
}

namespace mesalto::crm_telas {

class TVisaoRotinaCrm : public QFrame {
    Q_OBJECT
public:
    explicit TVisaoRotinaCrm(QWidget* pai = nullptr) : QFrame(pai) {}

    virtual QString Rotina() const = 0;
    virtual void Ligar(TContextoPainelCrm* contexto) { FContexto = contexto; }
    virtual void Carregar() = 0;
    virtual void Mostrar() = 0;
    virtual TCardRotinaCrm Card() const = 0;
    virtual void Focar() = 0;
    virtual bool LimparBusca() = 0;
    virtual void Configurar() = 0;
    virtual void Agir() = 0;

    TContextoPainelCrm* Contexto() const { return FContexto; }

protected:
    // The widths the grid's columns have now are their design widths: a column
    // widened by AlargarColuna goes back to its own when the room is gone.
    void GuardarLarguras(controles::TDBGridCv2* grade);
    // Column `coluna` would rather be `largura` wide (a title that must read
    // whole in a wider font): it takes what the grid has beyond the widths,
    // without narrowing another column.
    void AlargarColuna(int coluna, int largura);
    // Each column's least width is what it shows now (title, every row's
    // text and chip, footer): a column short of it takes the room
    // the others have beyond theirs, an elastic one never below its own width. Run after
    // the data is shown.
    void AjustarAoConteudo();

    TContextoPainelCrm* FContexto = nullptr;

private:
    void ReporLarguras();
    QVector<int> LargurasAlvo() const;

    controles::TDBGridCv2* FGrade = nullptr;
    bool FRepondo = false;

    QVector<int> FLarguras, FDesejadas, FMinimos;
};

// Screen helpers shared by the panel, views and forms.
namespace ui {
controles::TColor Cor(TTomCrm tom);
controles::TColor CorHex(const char* hex);
} // namespace ui

} // namespace mesalto::crm_telas
