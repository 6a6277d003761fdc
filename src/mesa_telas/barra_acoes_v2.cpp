#include "mesa_telas/barra_acoes_v2.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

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
    setFocusPolicy(Qt::NoFocus);
}

QSize TBotaoAcaoBarraV2::sizeHint() const {
    const int l = fontMetrics().horizontalAdvance(FDados.Texto) + 24;
    return QSize(std::max(86, l), 72);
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
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool ativo = isEnabled();
    QColor borda(FDados.Perigo ? QStringLiteral("#F3B5A8") : QStringLiteral("#D7DEE8"));
    p.setPen(QPen(borda, 1));
    p.setBrush(QColor(FSobMouse && ativo ? QStringLiteral("#F2F5F9") : QStringLiteral("#FFFFFF")));
    p.drawRoundedRect(r, 8, 8);
    p.setOpacity(ativo ? 1.0 : 0.45);
    const QRect tile(width() / 2 - 15, 8, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(FDados.CorTile));
    p.drawRoundedRect(tile, 7, 7);
    const auto icone = controles::IconeDoNome(FDados.Icone);
    controles::DesenharIcone(p, icone, tile.adjusted(5, 5, -5, -5), controles::DeQColor(QColor(FDados.CorIcone)), 1.0);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(QColor(FDados.Perigo ? QStringLiteral("#C62828") : QStringLiteral("#1B1F24")));
    p.drawText(QRect(2, 42, width() - 4, 22), Qt::AlignCenter, FDados.Texto);
    if (!FDados.Atalho.isEmpty()) {
        f.setPixelSize(10);
        f.setWeight(QFont::Normal);
        p.setFont(f);
        p.setPen(QColor(QStringLiteral("#7A8594")));
        p.drawText(QRect(0, 4, width() - 8, 14), Qt::AlignRight | Qt::AlignTop, FDados.Atalho);
    }
}

TBarraAcoesV2::TBarraAcoesV2(QWidget* APai) : QWidget(APai) {
    setObjectName(QStringLiteral("pnAcoes"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#pnAcoes { background: #FBFAF8; border-top: 1px solid #E2DCD2; }"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(10, 6, 10, 6);
    l->setSpacing(6);
    int sep = 0;
    for (const TBotaoAcaoV2& d : BotoesDaBarraV2()) {
        if (d.SeparadorAntes) {
            auto* s = new QFrame(this);
            s->setObjectName(sep == 0 ? QStringLiteral("sepAcoesTopo") : QStringLiteral("sepAcoes%1").arg(sep));
            ++sep;
            s->setFrameShape(QFrame::VLine);
            s->setStyleSheet(QStringLiteral("color: #E2DCD2"));
            l->addWidget(s);
        }
        auto* b = new TBotaoAcaoBarraV2(d, this);
        connect(b, &QAbstractButton::clicked, this, [this, n = d.Nome] {
            if (OnAcao)
                OnAcao(n);
        });
        l->addWidget(b);
        FBotoes << b;
    }
    l->addStretch();
}

TBotaoAcaoBarraV2* TBarraAcoesV2::Botao(const QString& ANome) const {
    for (auto* b : FBotoes)
        if (b->objectName() == ANome)
            return b;
    return nullptr;
}

void TBarraAcoesV2::MostrarBalcaoFicha(bool AMostrar) {
    auto* b = Botao(QStringLiteral("btBalcaoFicha"));
    if (!b || b->isVisibleTo(this) == AMostrar)
        return;
    // The layout moves the buttons after it by the button's step.
    b->setVisible(AMostrar);
    if (layout())
        layout()->activate();
}

} // namespace mesalto::mesa_telas
