/*
 * Paints the board as a grid of rounded panels and turns mouse presses and arrow keys into
 * signals. A panel is known only by its position in the vector: RetanguloPainel goes from index to
 * rectangle and PainelEm from point to index, so their arithmetic must stay in step. The setters
 * store values and schedule a repaint, and those that change the row count also reset the minimum
 * height. DefinirAtual emits nothing; AtualMudou comes from user input alone, so an owner can move
 * the selection without hearing its own change back.
 */
#include "shell_principal/quadro_mesas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::shell {

TQuadroMesas::TQuadroMesas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQuadroMesas::DefinirPaineis(std::vector<TPainelMesa> paineis) {
    m_paineis = std::move(paineis);
    // A shorter list pulls the selection back to its last panel, and an empty one gives -1. No
    // signal tells of this, and the index may now stand for another table.
    if (m_atual >= int(m_paineis.size()))
        m_atual = int(m_paineis.size()) - 1;
    ajustarAltura();
    update();
}

void TQuadroMesas::DefinirAtual(int indice) {
    // -1 is accepted and clears the selection; other indexes outside the list are ignored.
    if (indice < -1 || indice >= int(m_paineis.size()) || indice == m_atual)
        return;
    const int antes = m_atual;
    m_atual = indice;
    update(RetanguloPainel(antes));
    update(RetanguloPainel(m_atual));
}

void TQuadroMesas::DefinirGrade(int colunas, int alturaPainel) {
    // The column count is a divisor throughout the layout, so it must never reach zero.
    m_colunas = qMax(1, colunas);
    m_alturaPainel = qMax(24, alturaPainel);
    ajustarAltura();
    update();
}

void TQuadroMesas::DefinirFontes(int tamanhoNome, int tamanhoStatus) {
    // Zero or less keeps the widget's own font size.
    m_fonteNome = tamanhoNome;
    m_fonteStatus = tamanhoStatus;
    update();
}

void TQuadroMesas::DefinirFundo(const QColor& cor) {
    m_fundo = cor;
    update();
}

void TQuadroMesas::ajustarAltura() {
    // Rounds up to whole rows: 13 panels in 6 columns give (13 + 5) / 6 = 3 rows.
    const int linhas = (int(m_paineis.size()) + m_colunas - 1) / m_colunas;
    setMinimumHeight(qMax(1, linhas) * m_alturaPainel);
}

QSize TQuadroMesas::sizeHint() const { return {m_colunas * 158, minimumHeight()}; }

QRect TQuadroMesas::RetanguloPainel(int indice) const {
    if (indice < 0 || indice >= int(m_paineis.size()))
        return {};
    const int largura = width() / m_colunas;
    // With 6 columns, width 960 and height 49, index 8 is column 2 of row 1: its cell starts at
    // (320, 49), and the margin leaves 4 pixels between neighbours.
    return QRect((indice % m_colunas) * largura, (indice / m_colunas) * m_alturaPainel, largura, m_alturaPainel)
        .adjusted(2, 2, -2, -2);
}

int TQuadroMesas::PainelEm(const QPoint& p) const {
    const int largura = qMax(1, width() / m_colunas);
    const int col = p.x() / largura, lin = p.y() / m_alturaPainel;
    // Division truncates towards zero, so x = -5 would land in column 0; hence the sign test on
    // the point itself. Pixels left over at the right edge (width 965 in 6 columns) give column 6
    // and no panel.
    if (col >= m_colunas || p.x() < 0 || p.y() < 0)
        return -1;
    const int i = lin * m_colunas + col;
    return i < int(m_paineis.size()) ? i : -1;
}

void TQuadroMesas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), m_fundo);
    QFont fNome = font(), fStatus = font(), fCliente = font();
    fNome.setBold(true);
    if (m_fonteNome > 0)
        fNome.setPointSize(m_fonteNome);
    if (m_fonteStatus > 0)
        fStatus.setPointSize(m_fonteStatus);
    fCliente.setPointSize(qMax(6, font().pointSize() - 1));
    // A panel the rules leave as is ("any other status") keeps the look of
    // the panel painted before it.
    TAparenciaPainel anterior{Qt::gray, Qt::black, TImagemPainel::Livre};
    for (int i = 0; i < int(m_paineis.size()); ++i) {
        const QRect r = RetanguloPainel(i);
        const auto& m = m_paineis[size_t(i)];
        // Must run before the clipping test below: a partial repaint has to carry the look over
        // from skipped panels too, or a panel would change colour with the exposed area.
        if (const auto a = AparenciaPainel(m.Estado))
            anterior = *a;
        if (!r.intersects(e->rect()))
            continue;
        p.setPen(i == m_atual ? QPen(Qt::black, 3) : QPen(QColor(60, 60, 60), 1));
        p.setBrush(i == m_atual ? QColor(255, 255, 210) : QColor(Qt::white));
        p.drawRoundedRect(r, 4, 4);
        // Marker and badge of the state.
        const QRect marca(r.left() + 4, r.top() + 4, 8, r.height() - 8);
        p.fillRect(marca, anterior.Marcador);
        const QRect badge(r.right() - 20, r.top() + 5, 15, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(anterior.Marcador);
        switch (anterior.Imagem) {
        case TImagemPainel::Livre: p.drawEllipse(badge); break;
        case TImagemPainel::Aberta: p.drawRect(badge); break;
        case TImagemPainel::PediuConta:
            p.drawPolygon(QPolygon({badge.topLeft(), badge.topRight(), QPoint(badge.center().x(), badge.bottom())}));
            break;
        case TImagemPainel::SemPedir:
            p.drawPolygon(QPolygon({QPoint(badge.center().x(), badge.top()), badge.bottomRight(), badge.bottomLeft()}));
            break;
        }
        const QRect texto = r.adjusted(16, 2, -24, -2);
        p.setPen(Qt::black);
        p.setFont(fNome);
        p.drawText(texto, Qt::AlignLeft | Qt::AlignTop, m.Nome);
        p.setPen(anterior.Texto);
        // The state's line runs below the badge, to the edge, in a smaller
        // letter where a narrow panel needs it: never cut.
        const QRect linhaStatus = r.adjusted(16, 2, -4, -2);
        QFont fs = fStatus;
        while (fs.pointSize() > 6 && QFontMetrics(fs).horizontalAdvance(m.Status) > linhaStatus.width())
            fs.setPointSize(fs.pointSize() - 1);
        p.setFont(fs);
        p.drawText(linhaStatus, Qt::AlignLeft | Qt::AlignVCenter, m.Status);
        p.setPen(QColor(40, 40, 40));
        // The badge stands at the top: the customer's line runs to the edge,
        // in a smaller letter where the name needs it.
        const QRect linhaCliente = r.adjusted(16, 2, -4, -2);
        QFont f = fCliente;
        // Shrinks down to 6 points first; a name still too wide is then cut with an ellipsis.
        while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(m.NomeCliente) > linhaCliente.width())
            f.setPointSize(f.pointSize() - 1);
        p.setFont(f);
        p.drawText(linhaCliente, Qt::AlignLeft | Qt::AlignBottom,
                   QFontMetrics(f).elidedText(m.NomeCliente, Qt::ElideRight, linhaCliente.width()));
    }
}

void TQuadroMesas::mousePressEvent(QMouseEvent* e) {
    const int i = PainelEm(e->position().toPoint());
    // Any button moves the selection, so a right press also selects the panel under it, and
    // AtualMudou goes out before Clicado.
    if (i >= 0 && i != m_atual) {
        DefinirAtual(i);
        emit AtualMudou(i);
    }
    // Also sent with -1 when the press hits no panel, so receivers must expect that.
    if (e->button() == Qt::LeftButton)
        emit Clicado(i);
    QWidget::mousePressEvent(e);
}

// The first press of the pair has already moved the selection, so only the double click is
// reported.
void TQuadroMesas::mouseDoubleClickEvent(QMouseEvent* e) {
    const int i = PainelEm(e->position().toPoint());
    if (i >= 0)
        emit DuploClique(i);
}

void TQuadroMesas::keyPressEvent(QKeyEvent* e) {
    int i = m_atual;
    switch (e->key()) {
    case Qt::Key_Left: i -= 1; break;
    case Qt::Key_Right: i += 1; break;
    case Qt::Key_Up: i -= m_colunas; break;
    case Qt::Key_Down: i += m_colunas; break;
    default: QWidget::keyPressEvent(e); return;
    }
    // A step off the list is dropped: with 13 panels in 6 columns, Down from 8 would be 14. Left
    // and Right run on across row ends.
    if (i >= 0 && i < int(m_paineis.size())) {
        DefinirAtual(i);
        emit AtualMudou(i);
    }
}

void TQuadroMesas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Panel widths follow the widget's width, so every panel moves.
    update();
}

} // namespace mesalto::shell
