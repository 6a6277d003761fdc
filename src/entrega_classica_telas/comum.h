/*
 * Gives the classic delivery forms their grid set-up, small widgets, key filtering and status
 * colours. Colunas chooses, captions and orders a grid's columns, and PedirLarguraDasColunas then
 * turns the widths of the shown ones into a minimum width, so it belongs after the columns are set
 * and sized. PintarPorStatus installs a cell painter on the grid that takes its pen from
 * CorStatus. The functions keep no state of their own; what they set lives in the widgets passed
 * in or created.
 */
#pragma once
// Small pieces the classic delivery forms share.

#include "controles/grid/db_grid.h"

#include <algorithm>
#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPair>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace mesalto::entrega_classica_telas::comum {

// Shows only the listed fields, captioned, in the order listed (whatever
// order the query reads them in).
inline void Colunas(controles::TDBGridC* g, const QList<QPair<QString, QString>>& vistas) {
    // The settings are edited in a copy and take effect at AplicarColunasGrade.
    auto cs = g->ColunasGrade();
    for (auto& c : cs) {
        c.Visivel = false;
        for (const auto& [campo, titulo] : vistas)
            if (c.Campo.compare(campo, Qt::CaseInsensitive) == 0) {
                c.Visivel = true;
                c.Titulo = titulo;
            }
    }
    g->AplicarColunasGrade(cs);
    QHeaderView* h = g->horizontalHeader();
    // The target position advances only when a listed field is found, so a field the query lacks
    // leaves no gap.
    int destino = 0;
    for (const auto& [campo, titulo] : vistas)
        for (const controles::TColunaDBGridC* c : g->Columns())
            if (c->FieldName.compare(campo, Qt::CaseInsensitive) == 0 && c->Indice < h->count()) {
                // Each move shifts other sections, so the visual position is looked up afresh from
                // the logical index.
                h->moveSection(h->visualIndex(c->Indice), destino++);
                break;
            }
}

// The grid asks for the room of its shown columns: none reads cut or hides
// behind a sideways scroll.
inline void PedirLarguraDasColunas(controles::TDBGridC* g) {
    // The vertical scroll bar's room is counted even while it is not showing, so its arrival
    // doesn't cover a column. With a 1 pixel frame, a 17 pixel bar and columns of 100 and 200, the
    // sum is 319 before any row header.
    int largura = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    if (!g->verticalHeader()->isHidden())
        largura += g->verticalHeader()->sizeHint().width();
    for (int i = 0; i < g->horizontalHeader()->count(); ++i)
        if (!g->isColumnHidden(i))
            largura += g->columnWidth(i);
    g->setMinimumWidth(largura);
}

// The form sees every key before its controls.
inline void FiltrarTeclas(QWidget* form) {
    // Reaches nested children, but only those that exist now: call it after the form is built, and
    // again for controls created later.
    for (auto* w : form->findChildren<QWidget*>())
        w->installEventFilter(form);
}

inline QLabel* Rotulo(const QString& t, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

inline QLineEdit* Leitura(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    // Keeps the box out of the tab order and stops a click from taking the focus.
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #F0F0F0; }"));
    return e;
}

// Row colour of an order's status.
inline QColor CorStatus(const QString& status) {
    // The match is exact and case-sensitive; any other status, the empty one included, falls to
    // black.
    if (status == QLatin1String("Cancelada"))
        return QColor(Qt::red);
    if (status == QLatin1String("Aberta"))
        return QColor(0, 128, 0);
    if (status == QLatin1String("Fechada"))
        return QColor(Qt::blue);
    return QColor(Qt::black);
}

// Paints the grid's rows bold in their status colour, the selected one on
// silver.
inline void PintarPorStatus(controles::TDBGridC* g, const QString& campoStatus = QStringLiteral("status")) {
    // The handler outlives this call, so the field name is captured by copy.
    g->_OnDrawColumnCell = [g, campoStatus](QPainter& p, const QRect& r, controles::TColunaDBGridC*, bool selecionada) {
        const QModelIndex i = g->indexAt(r.center());
        auto* ds = g->DataSet();
        // The view may hold a row the dataset doesn't have, for instance while it is closed; such
        // a cell is left unpainted.
        if (!i.isValid() || !ds || !ds->Active() || i.row() >= ds->RecordCount())
            return;
        auto* f = ds->FindField(campoStatus);
        const QString status = f ? ds->ValorNaLinha(i.row(), f->Index()).toString() : QString();
        p.save();
        // Model rows count from 0 and RecNo from 1. The dataset's current record stays on silver
        // even when the view reports no selection.
        const bool atual = selecionada || i.row() == ds->RecNo() - 1;
        p.fillRect(r, atual ? QColor(0xC0, 0xC0, 0xC0) : controles::TDBGridC::CorDaLinha(i.row()));
        QFont fonte = g->font();
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(CorStatus(status));
        const QRect t = r.adjusted(2, 0, -2, 0);
        const QString texto = i.data(Qt::DisplayRole).toString();
        const auto al = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt());
        p.drawText(t, int((al & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                   QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, t.width()));
        p.restore();
    };
}

} // namespace mesalto::entrega_classica_telas::comum
