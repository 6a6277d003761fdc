/*
 * Installs an application-wide event filter that switches a QLabel still in Qt::AutoText to plain
 * text when it is polished. The single filter is held through a QPointer, which also answers
 * whether it is installed.
 */
#include "controles/foundation/texto_simples.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace mesalto::controles {

namespace {

class TFiltroTextoSimples : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Polish comes once, before a widget is first shown.
        if (e->type() == QEvent::Polish)
            if (auto* l = qobject_cast<QLabel*>(o); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
        // False lets the event go on, so the widget still gets its own polish.
        return false;
    }
};

// Owned by the application; becomes null by itself when the application destroys it.
QPointer<TFiltroTextoSimples> g_filtro;

} // namespace

void InstalarTextoSimplesNosRotulos() {
    auto* app = QCoreApplication::instance();
    if (!app || g_filtro)
        return;
    g_filtro = new TFiltroTextoSimples(app);
    app->installEventFilter(g_filtro);
}

bool TextoSimplesNosRotulosInstalado() { return g_filtro != nullptr; }

} // namespace mesalto::controles
