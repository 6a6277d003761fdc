/*
 * Enlarges push buttons and table rows to a finger's size on touch workstations. The sizing
 * functions act on the widgets that exist when they are called, while an application-wide event
 * filter applies the button sizing to Qt's own dialogs each time one is shown.
 */
#include "shell/tamanho_dedo.h"

#include "shell/dialogos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace mesalto::shell {

void BotoesNoTamanhoDoDedo(QWidget* raiz) {
    if (!raiz || !UsaTecladoNaTela())
        return;
    QList<QPushButton*> botoes = raiz->findChildren<QPushButton*>();
    // findChildren returns descendants only, so a root that is itself a button is added by hand.
    if (auto* b = qobject_cast<QPushButton*>(raiz))
        botoes << b;
    // expandedTo takes the larger value on each axis: a minimum of 200 x 30 becomes 200 x 44, so a
    // button is never made smaller.
    for (QPushButton* b : botoes)
        b->setMinimumSize(b->minimumSize().expandedTo(TamanhoBotaoDedo));
}

void LinhasNoTamanhoDoDedo(QAbstractItemView* lista) {
    if (!lista || !UsaTecladoNaTela())
        return;
    // Only table views are changed; other item views are left as they are.
    if (auto* t = qobject_cast<QTableView*>(lista)) {
        t->verticalHeader()->setMinimumSectionSize(AlturaDedo);
        t->verticalHeader()->setDefaultSectionSize(AlturaDedo);
        for (int r = 0; t->model() && r < t->model()->rowCount(); ++r)
            if (t->rowHeight(r) < AlturaDedo)
                t->setRowHeight(r, AlturaDedo);
    }
}

namespace {

// Qt's dialogs are Qt's classes; the program's own size their buttons themselves.
bool EhDialogoDoQt(const QObject* o) {
    const auto* d = qobject_cast<const QDialog*>(o);
    if (!d)
        return false;
    // Walks from the object's own class towards the base. A class derived from QFileDialog still
    // matches, while one derived straight from QDialog reaches "QDialog" first and is left alone.
    for (const QMetaObject* m = d->metaObject(); m; m = m->superClass()) {
        const QByteArray nome(m->className());
        if (nome == "QDialog")
            return false;
        if (nome == "QPrintDialog" || nome == "QPageSetupDialog" || nome == "QFileDialog" ||
            nome == "QColorDialog" || nome == "QFontDialog" || nome == "QInputDialog" || nome == "QMessageBox")
            return true;
    }
    return false;
}

class TVigiaDialogosDoQt : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The cast holds because EhDialogoDoQt accepts only QDialog objects. The filter answers
        // false so that the dialog still receives its show event.
        if (e->type() == QEvent::Show && EhDialogoDoQt(o))
            BotoesNoTamanhoDoDedo(static_cast<QWidget*>(o));
        return false;
    }
};

} // namespace

void InstalarDialogosDoQtNoTamanhoDoDedo() {
    // Keeps a second call from installing another filter. A call made before the application
    // exists leaves it null, so a later call can still install.
    static TVigiaDialogosDoQt* vigia = nullptr;
    if (vigia || !qApp)
        return;
    vigia = new TVigiaDialogosDoQt(qApp);
    qApp->installEventFilter(vigia);
}

} // namespace mesalto::shell
