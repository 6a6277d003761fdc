#include "controles/grid/enter_tab.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <stdexcept>

namespace mesalto::controles {

TEnterTabC::TEnterTabC(QWidget* dono) : QObject(dono), FForm(dono)
{
    if (!dono || !dono->isWindow())
        throw erros::ErroOperadorComo<std::invalid_argument>("\"Owner\" do componente TEnterTabC deve ser do tipo TForm");
}

TEnterTabC::~TEnterTabC() { SetEnterAsTab(false); }

void TEnterTabC::SetEnterAsTab(bool v)
{
    if (v == FEnterAsTab) return;
    FEnterAsTab = v;
    // Keys go to the focused child, not the form: the application's filter
    // sees them first (the form's key preview).
    if (v) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool TEnterTabC::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !FForm) return false;
    auto* w = qobject_cast<QWidget*>(alvo);
    // Only the first delivery, to the focused control of this form.
    if (!w || w != QApplication::focusWidget() || w->window() != FForm) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && AllowDefault) b->click();
    else ProximoControle(w);
    return true;
}

void TEnterTabC::ProximoControle(QWidget* atual)
{
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (w->window() != FForm || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        // A child that hands its focus to a proxy is reached through the proxy.
        if (w->focusProxy()) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace mesalto::controles
