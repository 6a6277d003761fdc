/*
 * Lays the filter controls out in rows, starting a new one when the next control would pass the
 * right edge. Both the height Qt asks for a given width and the final placement come from arrumar,
 * which measures or also applies, so the two agree. The right-hand item sits in m_itens like the
 * others, and m_direita only marks it.
 */
#include "bi_telas/faixa_filtro_bi.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace mesalto::bi {

namespace {

// A hint smaller than the item's minimum is raised to it, so measuring and placing use the same
// size.
QSize Tamanho(const QLayoutItem* i) {
    return i->sizeHint().expandedTo(i->minimumSize());
}

} // namespace

TFaixaFiltroBI::TFaixaFiltroBI(QWidget* pai) : QLayout(pai) {}

// The layout owns its items and has to delete them; the widgets belong to their parent.
TFaixaFiltroBI::~TFaixaFiltroBI() {
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

void TFaixaFiltroBI::addItem(QLayoutItem* item) {
    m_itens << item;
}

// A second call moves the mark: the earlier widget stays and flows in order like the rest.
void TFaixaFiltroBI::AcrescentarADireita(QWidget* w) {
    addChildWidget(w);
    m_direita = new QWidgetItem(w);
    addItem(m_direita);
}

QLayoutItem* TFaixaFiltroBI::takeAt(int i) {
    if (i < 0 || i >= m_itens.size())
        return nullptr;
    QLayoutItem* item = m_itens.takeAt(i);
    // The caller now owns the item and may delete it, so the mark must not outlive it here.
    if (item == m_direita)
        m_direita = nullptr;
    return item;
}

QSize TFaixaFiltroBI::minimumSize() const {
    // the widest control on a row of its own
    QSize s;
    for (const QLayoutItem* i : m_itens)
        if (!i->isEmpty())
            s = s.expandedTo(Tamanho(i));
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFaixaFiltroBI::sizeHint() const {
    // every control on one row
    int largura = 0, altura = 0, n = 0;
    for (const QLayoutItem* i : m_itens)
        if (!i->isEmpty()) {
            const QSize t = Tamanho(i);
            largura += t.width();
            altura = std::max(altura, t.height());
            ++n;
        }
    const QMargins m = contentsMargins();
    return {largura + std::max(0, n - 1) * spacing() + m.left() + m.right(), altura + m.top() + m.bottom()};
}

void TFaixaFiltroBI::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    arrumar(r, true);
}

int TFaixaFiltroBI::arrumar(const QRect& r, bool aplicar) const {
    const QRect area = r.marginsRemoved(contentsMargins());
    const int vao = std::max(0, spacing());
    // rows of items, each as wide as it asks
    QList<QList<QLayoutItem*>> linhas{{}};
    int x = 0;
    for (QLayoutItem* i : m_itens) {
        if (i->isEmpty() || i == m_direita)
            continue;
        const int w = Tamanho(i).width();
        // A control wider than the area stays alone on its row instead of leaving an empty one
        // before it. With 300 of width and gaps of 10, widths 140, 140 and 100 break before the
        // third: 300 + 100 > 300.
        if (!linhas.last().isEmpty() && x + w > area.width()) {
            linhas.append(QList<QLayoutItem*>());
            x = 0;
        }
        linhas.last() << i;
        x += w + vao;
    }
    if (m_direita && !m_direita->isEmpty()) {
        if (!linhas.last().isEmpty() && x + Tamanho(m_direita).width() > area.width())
            linhas.append(QList<QLayoutItem*>());
        linhas.last() << m_direita;
    }
    int y = area.top();
    for (const auto& linha : linhas) {
        int altura = 0;
        for (const QLayoutItem* i : linha)
            altura = std::max(altura, Tamanho(i).height());
        int xi = area.left();
        for (QLayoutItem* i : linha) {
            const QSize t = Tamanho(i);
            int left = xi;
            int w = std::min(t.width(), area.width());
            if (i == m_direita) {
                // QRect::right() is left + width - 1, hence the + 1.
                left = std::max(xi, area.right() + 1 - t.width());
                w = std::min(t.width(), area.right() + 1 - left);
            }
            if (aplicar)
                i->setGeometry(QRect(left, y + (altura - t.height()) / 2, w, t.height()));
            xi += t.width() + vao;
        }
        y += altura + vao;
    }
    const QMargins m = contentsMargins();
    // Takes off the gap added after the last row; with no items just the margins remain.
    return y - vao - area.top() + m.top() + m.bottom();
}

} // namespace mesalto::bi
