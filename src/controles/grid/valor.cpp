/*
 * Connects the framed edit of TEditC with the typing engine FMotor, which writes the text back
 * through the private host interface, and draws the unit suffix. A key that maps to a character
 * reaches the engine first and goes on to TEditC only when the engine has not consumed it. The
 * unit's width is measured here and handed to FMotor, which answers with the area to paint, so a
 * change of unit or font must be followed by a new measurement.
 */
#include "controles/grid/valor.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {

// The character a key press hands the engine (0: nothing to hand).
char16_t CaractereDaTecla(const QKeyEvent* k)
{
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    // With Ctrl held only these four shortcuts reach the engine; another combination yields 0 and
    // EditKeyPress passes it straight to TEditC.
    if (ctrl) {
        switch (k->key()) {
        case Qt::Key_A: return CtrlA;
        case Qt::Key_C: return CtrlC;
        case Qt::Key_V: return CtrlV;
        case Qt::Key_X: return CtrlX;
        default: return 0;
        }
    }
    switch (k->key()) {
    case Qt::Key_Backspace: return TeclaApagar;
    case Qt::Key_Return: case Qt::Key_Enter: return TeclaEnter;
    case Qt::Key_Escape: return TeclaEsc;
    default: break;
    }
    const QString t = k->text();
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

} // namespace

TValorC::TValorC(QWidget* parent) : TEditC(parent), FMotor(this)
{
    setAlignment(Qt::AlignRight);
    FFonteUnidade = FonteDaPaleta(Paleta.TamanhoTexto);
    TEditC::OnChange = [this](TEditC*) {
        if (OnChange) OnChange(this);
    };
    FMotor.OnValorMudou = [this] {
        if (OnValorMudou) OnValorMudou(this);
    };
    resize(140, 32);
}

TValorC::~TValorC()
{
    // The engine goes first: late notifications of the inner edit must not reach it.
    TEditC::OnChange = nullptr;
    // Both callbacks capture this and read OnChange and OnValorMudou, members that are destroyed
    // before the TEditC base.
    FMotor.OnValorMudou = nullptr;
}

void TValorC::SetComecarVazio(bool b)
{
    if (b == FMotor.ComecarVazio()) return;
    FMotor.SetComecarVazio(b);
    if (FMotor.Valor() == 0) FMotor.DefinirValor(0);
}

void TValorC::SetUnidade(const QString& s)
{
    FMotor.DefinirUnidade(s);
    MedirUnidade();
}

void TValorC::SetFonteUnidade(const QFont& f)
{
    FFonteUnidade = f;
    FFonteUnidadeTocada = true;
    // The width of the previous font is dropped first; with no unit text MedirUnidade returns
    // early and 0 stays.
    FMotor.DefinirLarguraUnidade(0);
    MedirUnidade();
}

QFont TValorC::FonteUnidadeEfetiva() const { return FFonteUnidadeTocada ? FFonteUnidade : font(); }

void TValorC::MedirUnidade()
{
    if (FMotor.Unidade().isEmpty()) return;
    FMotor.DefinirLarguraUnidade(LarguraDoTexto(FonteUnidadeEfetiva(), FMotor.Unidade()));
}

void TValorC::ReposicionarHospede()
{
    PosicionarEdit();
    update();
}

void TValorC::Pintar(QPainter& p)
{
    TEditC::Pintar(p);
    // Measured before AreaUnidade is read, so the area fits the current font; after Escalar has
    // zeroed the width, this restores it.
    MedirUnidade();
    const QRect u = FMotor.AreaUnidade();
    if (u.isEmpty()) return;
    p.setFont(FonteUnidadeEfetiva());
    p.setPen(ParaQColor(isEnabled() ? Paleta.TextoMuted : Paleta.TextoDesabilitado));
    p.setBrush(Qt::NoBrush);
    DesenharTexto(p, FMotor.Unidade(), u, DT_RIGHT | DT_VCENTER);
}

void TValorC::changeEvent(QEvent* e)
{
    TEditC::changeEvent(e);
    if (e && e->type() == QEvent::FontChange) MedirUnidade();
}

bool TValorC::EditKeyPress(QKeyEvent* e)
{
    char16_t tecla = CaractereDaTecla(e);
    if (tecla != 0) {
        const QString antes = Campo()->text();
        FMotor.TeclaPressionada(tecla);
        // Cents typing rewrites the text as a change from code: the user's change is reported here.
        if (Campo()->text() != antes && OnChange) OnChange(this);
        // The engine zeroes a key it has consumed; passing the event on would let TEditC handle it
        // a second time.
        if (tecla == 0) return true;  // swallowed by the engine
    }
    return TEditC::EditKeyPress(e);
}

void TValorC::EditEnter()
{
    TEditC::EditEnter();
    FMotor.AoEntrar();
}

void TValorC::EditExit()
{
    // Mirrors EditEnter: the engine handles the exit before TEditC does.
    FMotor.AoSair();
    TEditC::EditExit();
}

void TValorC::Escalar(int m, int d)
{
    TEditC::Escalar(m, d);
    FMotor.EscalarUnidade(m, d);
    if (FFonteUnidadeTocada) EscalarFonte(FFonteUnidade, m, d);
    FMotor.DefinirLarguraUnidade(0);
    PosicionarEdit();
}

} // namespace mesalto::controles
