/*
 * Paints the heat map's legend and tells the layout how much room it needs. Pecas does the whole
 * arrangement for a given width, and the row count, the size hints and the painting read its list,
 * so what is measured is what is painted. Nothing is cached: the pieces are worked out again from
 * the current font and width on each call.
 */
#include "bi_telas/legenda_horas_bi.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QEvent>
#include <QPainter>

namespace mesalto::bi {

using namespace mesalto::controles;

// The heat map's shades, lightest to darkest (those the hours query paints).
const TColor TLegendaHorasBI::Escala[5] = {16118254, 15259337, 13346702, 10251855, 5387551};

TLegendaHorasBI::TLegendaHorasBI(QWidget* pai) : QWidget(pai) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

// Three quarters of the font's height, at least 8: a height of 16 gives 12, while 10 gives 7 and
// is raised to 8.
int TLegendaHorasBI::lado() const { return std::max(8, fontMetrics().height() * 3 / 4); }

// The orange caption has to stay the last piece: Linhas and sizeHint read last().
QVector<TLegendaHorasBI::Peca> TLegendaHorasBI::Pecas(int largura) const {
    if (largura < 0)
        largura = width();
    const QFontMetrics fm = fontMetrics();
    const int l = lado();
    const int vao = std::max(2, l / 4);
    const int linha = std::max(fm.height(), l);
    const QString menos = QString::fromUtf8("menos"), mais = QString::fromUtf8("mais"),
                  abaixo = QString::fromUtf8("40% ou mais abaixo da média da hora");
    QVector<Peca> r;
    int x = 0;
    auto texto = [&](const QString& t, int y) {
        const int w = fm.horizontalAdvance(t);
        r.push_back({t, clNone, QRect(x, y, w, linha)});
        x += w;
    };
    auto quadrado = [&](TColor c, int y) {
        r.push_back({QString(), c, QRect(x, y + (linha - l) / 2, l, l)});
        x += l;
    };
    texto(menos, 0);
    x += vao * 2;
    for (TColor c : Escala) {
        quadrado(c, 0);
        x += vao;
    }
    // The loop already left one gap after the last square; this second one matches the double gap
    // after "menos".
    x += vao;
    texto(mais, 0);
    // the orange mark stands apart from the scale, on the same row when it fits
    const int separacao = l * 2;
    const int larguraAbaixo = l + vao * 2 + fm.horizontalAdvance(abaixo);
    int y = 0;
    // With l = 12, a row height of 16, x = 150 and a caption 200 wide, the row needs 150 + 24 +
    // 218 = 392: a width of 400 keeps one row, 380 restarts at x = 0, y = 19.
    if (x + separacao + larguraAbaixo <= largura) {
        x += separacao;
    } else {
        x = 0;
        y = linha + vao;
    }
    quadrado(CorAbaixo, y);
    x += vao * 2;
    texto(abaixo, y);
    return r;
}

int TLegendaHorasBI::Linhas(int largura) const {
    const QVector<Peca> p = Pecas(largura);
    // Tests a text, whose top is exactly its row's y; a square is centred and may start lower.
    return p.isEmpty() || p.last().Area.top() == 0 ? 1 : 2;
}

int TLegendaHorasBI::heightForWidth(int largura) const {
    int baixo = 0;
    for (const Peca& p : Pecas(largura))
        baixo = std::max(baixo, p.Area.bottom() + 1);
    // room for the accents' tops and the descenders below the last row
    return baixo + 2;
}

QSize TLegendaHorasBI::sizeHint() const {
    const QVector<Peca> p = Pecas(QWIDGETSIZE_MAX);
    return QSize(p.isEmpty() ? 0 : p.last().Area.right() + 1, heightForWidth(QWIDGETSIZE_MAX));
}

QSize TLegendaHorasBI::minimumSizeHint() const {
    // as wide as the orange caption on a row of its own; the height the width
    // given asks for comes from heightForWidth
    int direita = 0;
    // Width 0 forces the break, so the wider of the two rows sets the minimum.
    for (const Peca& x : Pecas(0))
        direita = std::max(direita, x.Area.right() + 1);
    return QSize(direita, heightForWidth(QWIDGETSIZE_MAX));
}

void TLegendaHorasBI::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        updateGeometry();
}

void TLegendaHorasBI::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const int raio = std::max(2, lado() / 4);
    for (const Peca& x : Pecas()) {
        if (x.Texto.isEmpty()) {
            DesenharRetanguloArredondado(p, x.Area, raio, x.Cor, clNone, 0);
        } else {
            p.setPen(ParaQColor(Paleta.TextoMuted));
            p.drawText(x.Area, Qt::AlignLeft | Qt::AlignVCenter, x.Texto);
        }
    }
}

} // namespace mesalto::bi
