#pragma once
// Pictures of the payment screens land in <build>/snapshots/pagamento_telas/
// to be looked at; the assertions carry the tests. DejaVu Sans, ratio 1.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace mesalto::pagamento_telas::teste {

// Before the widgets are built.
inline void FonteDosRetratos() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
}

inline QImage Retratar(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    return ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("pagamento_telas"), nome);
}

// The texts of every visible label under w, for assertions on what a user
// sees (a space that does not break reads as a space).
inline QStringList TextosVisiveis(QWidget* w) {
    QStringList l;
    for (auto* r : w->findChildren<QLabel*>())
        if (r->isVisibleTo(w) && !r->text().isEmpty())
            l << QString(r->text()).replace(QChar(0xA0), QLatin1Char(' '));
    return l;
}

// Runs the event loop until `condicao` holds (false at the deadline).
template <class F>
bool EsperarAte(F condicao, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace mesalto::pagamento_telas::teste
