/*
 * Shows one value of a list as a pill and turns clicks and keys into steps through that list. The
 * index rules sit in TCicloChipC; the setters and the two moves store the index it gives and ask
 * for a repaint, and Pintar derives text and colour from it. OnMudou is called by Proximo and
 * Anterior alone, so code that writes the index or the value gets no echo. A left press starts a
 * gesture, moves feed it, and the release decides between a finished scroll and a click.
 */
#include "controles/cards/chip.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

TChipC::TChipC(QWidget* parent) : TControleJanelaC(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background for this widget, so Pintar must fill the whole rectangle
    // first, or the corners around the pill would keep old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(72, 22);
}

void TChipC::setValores(const QStringList& v)
{
    FValores = v;
    // An index past the new end goes to 0, not to the last value: index 4 with three new values
    // becomes 0. An index of −1 stays −1.
    FIndice = TCicloChipC::DepoisDaLista(FIndice, int(FValores.size()));
    update();
}

void TChipC::setCores(const QStringList& v)
{
    FCores = v;
    FIndice = TCicloChipC::DepoisDaLista(FIndice, int(FValores.size()));
    update();
}

void TChipC::setIndice(int v)
{
    if (v == FIndice || !TCicloChipC::Aceita(v, int(FValores.size()))) return;
    FIndice = v;
    update();
}

void TChipC::setEstilo(TEstiloChipC v)
{
    if (v == FEstilo || v > chSolido) return;
    FEstilo = v;
    update();
}

void TChipC::setCorAcento(TColor v)
{
    if (v == FCorAcento) return;
    FCorAcento = v;
    update();
}

void TChipC::setRaioCanto(int v)
{
    if (v == FRaioCanto || v < -1) return;
    FRaioCanto = v;
    update();
}

void TChipC::setPrefixo(const QString& v)
{
    if (v == FPrefixo) return;
    FPrefixo = v;
    update();
}

void TChipC::setSomenteLeitura(bool v)
{
    if (v == FSomenteLeitura) return;
    FSomenteLeitura = v;
    if (v) {
        // Saved before it is replaced, so leaving read-only brings back whatever policy was in
        // force. The equality test above keeps a second true from saving NoFocus over it.
        FFocoAnterior = focusPolicy();
        setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(FFocoAnterior);
    }
    update();
}

QString TChipC::Valor() const
{
    return FIndice >= 0 && FIndice < FValores.size() ? FValores[FIndice] : QString();
}

void TChipC::setValor(const QString& v)
{
    for (int i = 0; i < FValores.size(); ++i)
        if (FValores[i].compare(v, Qt::CaseInsensitive) == 0) return setIndice(i);
}

void TChipC::Proximo()
{
    if (FSomenteLeitura || FValores.isEmpty()) return;
    // From −1 the step lands on 0; at the end of three values, (2 + 1) % 3 gives 0 again.
    FIndice = TCicloChipC::Proximo(FIndice, int(FValores.size()));
    update();
    if (OnMudou) OnMudou();
}

void TChipC::Anterior()
{
    if (FSomenteLeitura || FValores.isEmpty()) return;
    FIndice = TCicloChipC::Anterior(FIndice, int(FValores.size()));
    update();
    if (OnMudou) OnMudou();
}

int TChipC::LarguraIdeal() const { return LarguraDoTexto(font(), TextoExibido()) + controles::Escalar(24); }

TColor TChipC::CorDoIndice(int i) const
{
    const TColor acento = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    // FCores may be shorter than FValores: a position with no colour or a blank one takes the
    // accent.
    if (i >= 0 && i < FCores.size() && !FCores[i].trimmed().isEmpty()) return TextoParaCor(FCores[i], acento);
    return acento;
}

void TChipC::Pintar(QPainter& p)
{
    PreencherRetangulo(p, rect(), CorDeFundoDoConteiner(this));
    TColor cor = CorDoIndice(FIndice);
    if (!isEnabled()) cor = Paleta.TextoDesabilitado;
    else if ((Hover() || hasFocus()) && !FSomenteLeitura) cor = MisturarCores(cor, clBlack, 0.15);
    const TEstiloBadgeC estilo = FEstilo == chSolido ? ebSolido : FEstilo == chContorno ? ebContorno : ebSuave;
    const QFont f = font();
    PintarPilulaNaLinha(p, rect(), TextoExibido(), cor, estilo, acCentro, &f, -1, FRaioCanto);
}

void TChipC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    // Only a real radius is scaled: 4 at 144/96 becomes 6, while −1 (half the height) and 0 keep
    // their meaning.
    if (FRaioCanto > 0) FRaioCanto = MulDiv(FRaioCanto, m, d);
}

void TChipC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (!FSomenteLeitura && isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    // Started for a read-only chip too, so a drag that begins on it can still scroll the area.
    FGesto.Iniciar(this, this, gaNoLimiarClique, p.x(), p.y());
}

void TChipC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    FGesto.Mover(e->buttons(), p.x(), p.y());
}

void TChipC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !FGesto.FAtivo) return;
    // Terminar answers true when the drag scrolled the area: then no click.
    const bool rolou = FGesto.Terminar();
    if (rolou) return;
    if (OnClick) OnClick();
    // OnClick has no such test; the value moves only when the release is still over the chip.
    if (!FSomenteLeitura && isEnabled() && rect().contains(e->position().toPoint())) {
        if (e->modifiers() & Qt::ShiftModifier) Anterior();
        else Proximo();
    }
}

void TChipC::keyPressEvent(QKeyEvent* e)
{
    if (FSomenteLeitura || !isEnabled()) return TControleJanelaC::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Space:
        if (e->modifiers() & Qt::ShiftModifier) Anterior();
        else Proximo();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up: Anterior(); break;
    case Qt::Key_Right:
    case Qt::Key_Down: Proximo(); break;
    default: return TControleJanelaC::keyPressEvent(e);
    }
    e->accept();
}

void TChipC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    // Focus darkens the pill in Pintar, so gaining or losing it needs a repaint.
    update();
}

void TChipC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

} // namespace mesalto::controles
