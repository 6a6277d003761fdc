/*
 * Carries the scale factor through the widget tree with synchronous events: a set message goes
 * down from parent to children, a query climbs until somebody answers. A Result of 0 means that
 * the receiver does not take part, and both walks rely on it to step past plain widgets.
 */
#include "controles/foundation/fator_janela.h"

#include "controles/foundation/paleta.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>

namespace mesalto::controles {

namespace {
// 1.25 travels as 1250; a negative factor becomes 0, which a receiver takes as no change.
quintptr milesimos(double fator)
{
    return quintptr(std::max<qint64>(0, std::llround(fator * 1000.0)));
}
} // namespace

qintptr EnviarMensagem(QWidget* alvo, QEvent::Type tipo, quintptr wparam, quintptr lparam)
{
    if (!alvo) return 0;
    TMensagemC m(tipo, wparam, lparam);
    QCoreApplication::sendEvent(alvo, &m);
    return m.Result;
}

bool TratarMensagemFator(QWidget* controle, QEvent* evento, double& fatorJanela, bool propagar)
{
    // Runs before the type is looked at, so after a parent change the next event of whatever type
    // fetches the new chain's factor.
    if (fatorJanela <= 0 && controle->parentWidget())
        fatorJanela = FatorJanelaDe(controle->parentWidget());

    const auto tipo = evento->type();
    if (tipo == WM_DEFINIRFATORJANELA) {
        auto* m = static_cast<TMensagemC*>(evento);
        if (m->WParam != 0) {
            fatorJanela = quint32(m->WParam) / 1000.0;
            // The children are told before the answer goes back, so a Result of 1 tells the sender
            // not to walk below this control.
            if (propagar) PropagarFator(controle, fatorJanela);
        }
        m->Result = 1;
        m->accept();
        return true;
    }
    if (tipo == WM_OBTERFATORJANELA) {
        auto* m = static_cast<TMensagemC*>(evento);
        m->Result = fatorJanela <= 0 ? 1000 : qintptr(std::llround(fatorJanela * 1000.0));
        m->accept();
        return true;
    }
    if (tipo == QEvent::ParentChange) {
        fatorJanela = 0;
        return false;
    }
    if (tipo == QEvent::ChildAdded && fatorJanela > 0) {
        auto* filho = static_cast<QChildEvent*>(evento)->child();
        if (filho && filho->isWidgetType())
            EnviarMensagem(static_cast<QWidget*>(filho), WM_DEFINIRFATORJANELA,
                           milesimos(fatorJanela));
        return false;
    }
    return false;
}

double FatorJanelaDe(const QWidget* controle)
{
    // A control with an unset factor answers 1000, so the climb ends at the nearest one that takes
    // part.
    for (auto* w = const_cast<QWidget*>(controle); w; w = w->parentWidget()) {
        const qintptr r = EnviarMensagem(w, WM_OBTERFATORJANELA);
        if (r > 0) return r / 1000.0;
    }
    return 1.0;
}

void PropagarFator(QWidget* pai, double fator)
{
    if (!pai) return;
    // A copy of the list, so a handler that adds or removes children does not disturb the loop.
    const auto filhos = pai->children();
    for (QObject* o : filhos) {
        if (!o->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(o);
        // A library control passes the factor on itself; below a plain widget
        // the walk goes on here, since it may hold library controls.
        if (EnviarMensagem(w, WM_DEFINIRFATORJANELA, milesimos(fator)) == 0)
            PropagarFator(w, fator);
    }
}

void AplicarFatorDoPai(QWidget* controle, QWidget* pai)
{
    if (!controle) return;
    const double f = FatorJanelaDe(pai);
    if (EnviarMensagem(controle, WM_DEFINIRFATORJANELA, milesimos(f)) == 0)
        PropagarFator(controle, f);
}

void NotificarFormularios(QWidget* controle)
{
    if (!controle) return;
    // The climb does not stop at the first window: a dialog's owner is told too.
    for (QWidget* w = controle->parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow())
            EnviarMensagem(w, WM_FORMULARIOAVISADO, reinterpret_cast<quintptr>(controle));
    }
}

} // namespace mesalto::controles
