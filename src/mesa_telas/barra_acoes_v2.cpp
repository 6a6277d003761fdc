/*
 * Builds a row of custom-painted buttons from BotoesDaBarraV2 and reports each click through
 * OnAcao with the button's name. That name is also the object name, the key by which Botao finds a
 * button and MostrarBalcaoFicha hides or shows one. The buttons measure themselves with the same
 * font they paint with, so they can shrink in a narrow window and break their text between words.
 * What an action does is left to whoever sets OnAcao.
 */
#include "mesa_telas/barra_acoes_v2.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

namespace mesalto::mesa_telas {

TBotaoAcaoBarraV2::TBotaoAcaoBarraV2(const TBotaoAcaoV2& ADados, QWidget* APai)
    : QAbstractButton(APai), FDados(ADados) {
    setObjectName(ADados.Nome);
    setText(ADados.Texto);
    setToolTip(ADados.Dica.isEmpty() ? ADados.Texto : ADados.Dica);
    setCursor(Qt::PointingHandCursor);
    // Clicking a button leaves the keyboard focus where it was. The shortcut text is only painted;
    // no key is registered here.
    setFocusPolicy(Qt::NoFocus);
    // Shrinks down to minimumSizeHint when the window is narrow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Shared by the size hints and the painting; a font changed in just one of them would make the
// text outgrow its button.
QFont TBotaoAcaoBarraV2::fonteTexto() const {
    QFont f = font();
    f.setPixelSize(controles::Escalar(12));
    f.setWeight(QFont::DemiBold);
    return f;
}

QSize TBotaoAcaoBarraV2::sizeHint() const {
    // Room for the text on one line. With unscaled sizes, a text of 50 pixels gives 74 and is
    // raised to 86, while one of 90 gives 114.
    const int l = QFontMetrics(fonteTexto()).horizontalAdvance(FDados.Texto) + controles::Escalar(24);
    return QSize(std::max(controles::Escalar(86), l), controles::Escalar(72));
}

QSize TBotaoAcaoBarraV2::minimumSizeHint() const {
    const QFontMetrics fm(fonteTexto());
    int palavra = 0;
    for (const QString& p : FDados.Texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palavra = std::max(palavra, fm.horizontalAdvance(p));
    const int atalho = QFontMetrics(font()).horizontalAdvance(FDados.Atalho);
    // The longest word must fit, since the text breaks only between words, and the shortcut needs
    // room beside the centred tile. Unscaled, a word of 58 and a shortcut of 14 give the largest
    // of 60, 68 and 64, so 68.
    return QSize(std::max({controles::Escalar(60), palavra + controles::Escalar(10), atalho + controles::Escalar(50)}),
                 controles::Escalar(72));
}

void TBotaoAcaoBarraV2::enterEvent(QEnterEvent* e) {
    FSobMouse = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TBotaoAcaoBarraV2::leaveEvent(QEvent* e) {
    FSobMouse = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TBotaoAcaoBarraV2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the antialiased border inside the widget instead of being cut at its edge.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool ativo = isEnabled();
    QColor borda(FDados.Perigo ? QStringLiteral("#F3B5A8") : QStringLiteral("#D7DEE8"));
    p.setPen(QPen(borda, 1));
    p.setBrush(QColor(FSobMouse && ativo ? QStringLiteral("#F2F5F9") : QStringLiteral("#FFFFFF")));
    p.drawRoundedRect(r, 8, 8);
    // Set after the frame is drawn, so a disabled button keeps a full border and only its contents
    // fade.
    p.setOpacity(ativo ? 1.0 : 0.45);
    const int e30 = controles::Escalar(30);
    const QRect tile(width() / 2 - e30 / 2, controles::Escalar(6), e30, e30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(FDados.CorTile));
    p.drawRoundedRect(tile, 7, 7);
    const auto icone = controles::IconeDoNome(FDados.Icone);
    controles::DesenharIcone(p, icone, tile.adjusted(5, 5, -5, -5), controles::DeQColor(QColor(FDados.CorIcone)), 1.0);
    QFont f = fonteTexto();
    p.setFont(f);
    p.setPen(QColor(FDados.Perigo ? QStringLiteral("#C62828") : QStringLiteral("#1B1F24")));
    // One line when it fits, else broken between words in two.
    const QRect texto(2, tile.bottom() + controles::Escalar(3), width() - 4, height() - tile.bottom() - controles::Escalar(5));
    // At an unscaled height of 72 the tile's bottom() is 35, so the text area starts at 38 and is
    // 32 pixels high, enough for two lines.
    p.drawText(texto, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, FDados.Texto);
    if (!FDados.Atalho.isEmpty()) {
        f.setPixelSize(controles::Escalar(10));
        f.setWeight(QFont::Normal);
        p.setFont(f);
        p.setPen(QColor(QStringLiteral("#7A8594")));
        p.drawText(QRect(0, controles::Escalar(4), width() - controles::Escalar(8), controles::Escalar(14)),
                   Qt::AlignRight | Qt::AlignTop, FDados.Atalho);
    }
}

TBarraAcoesV2::TBarraAcoesV2(QWidget* APai) : QWidget(APai) {
    setObjectName(QStringLiteral("pnAcoes"));
    // A plain QWidget subclass needs this attribute to paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#pnAcoes { background: #FBFAF8; border-top: 1px solid #E2DCD2; }"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(10, 6, 10, 6);
    l->setSpacing(6);
    int sep = 0;
    for (const TBotaoAcaoV2& d : BotoesDaBarraV2()) {
        if (d.SeparadorAntes) {
            auto* s = new QFrame(this);
            // The first separator is "sepAcoesTopo", the second "sepAcoes1", the third
            // "sepAcoes2".
            s->setObjectName(sep == 0 ? QStringLiteral("sepAcoesTopo") : QStringLiteral("sepAcoes%1").arg(sep));
            ++sep;
            s->setFrameShape(QFrame::VLine);
            s->setStyleSheet(QStringLiteral("color: #E2DCD2"));
            l->addWidget(s);
        }
        auto* b = new TBotaoAcaoBarraV2(d, this);
        // The name is captured by value because the list behind d is gone after the loop. OnAcao
        // is read at click time, so it can be set after construction; while empty, clicks do
        // nothing.
        connect(b, &QAbstractButton::clicked, this, [this, n = d.Nome] {
            if (OnAcao)
                OnAcao(n);
        });
        l->addWidget(b);
        FBotoes << b;
    }
    l->addStretch();
}

// Returns null for an unknown name, so callers have to check.
TBotaoAcaoBarraV2* TBarraAcoesV2::Botao(const QString& ANome) const {
    for (auto* b : FBotoes)
        if (b->objectName() == ANome)
            return b;
    return nullptr;
}

void TBarraAcoesV2::MostrarBalcaoFicha(bool AMostrar) {
    auto* b = Botao(QStringLiteral("btBalcaoFicha"));
    // isVisibleTo tells the button's own state even while the bar is not on screen. With
    // isVisible, a request to hide it before the first show would look already done and be
    // skipped.
    if (!b || b->isVisibleTo(this) == AMostrar)
        return;
    // The layout moves the buttons after it by the button's step.
    b->setVisible(AMostrar);
    // Applies the new positions now rather than on the next event pass.
    if (layout())
        layout()->activate();
}

} // namespace mesalto::mesa_telas
