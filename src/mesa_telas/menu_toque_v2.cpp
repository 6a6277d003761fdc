/*
 * Turns a list of menu entries into a QMenu whose rows, icons and font all grow with the form
 * scaling. A proxy style enlarges the rows, and each icon is painted into a pixmap of the size
 * that style reports. The menu is returned without being shown: the caller runs it and reads the
 * chosen entry's key from the action's data.
 */
#include "mesa_telas/menu_toque_v2.h"

#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace mesalto::mesa_telas {

namespace {

int Esc(int v) { return controles::Escalar(v); }

// Rows and icons of the board's menus: the platform's menu drawn as it is,
// only taller and with room for the icon.
class TEstiloMenuV2 : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        // QMenu sizes its icons by this metric, so it has to match the side of the pixmap painted
        // in IconeDoMenu.
        if (m == PM_SmallIconSize)
            return Esc(20);
        return QProxyStyle::pixelMetric(m, o, w);
    }
    QSize sizeFromContents(ContentsType t, const QStyleOption* o, const QSize& s, const QWidget* w) const override {
        QSize r = QProxyStyle::sizeFromContents(t, o, s, w);
        if (t == CT_MenuItem) {
            const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(o);
            // Separators keep the platform's thin height. An option that is not a menu item's is
            // treated as a normal row.
            if (!mi || mi->menuItemType != QStyleOptionMenuItem::Separator) {
                r.setHeight(std::max(r.height(), Esc(kAlturaLinhaMenuV2)));
                r.setWidth(r.width() + Esc(16));
            }
        }
        return r;
    }
};

QIcon IconeDoMenu(controles::TIconeC AIcone) {
    if (AIcone == controles::icNenhum)
        return {};
    const int lado = Esc(20);
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    controles::DesenharIconeCentrado(p, AIcone, px.rect(), controles::Paleta.Texto,
                                     controles::EscalaDoLado(lado));
    // Painting ends before the pixmap is copied into the icon.
    p.end();
    return QIcon(px);
}

} // namespace

QMenu* MontarMenuV2(const QVector<TEntradaMenuV2>& AEntradas, QWidget* APai) {
    auto* menu = new QMenu(APai);
    menu->setObjectName(QStringLiteral("menuV2"));
    // One for every menu, alive as long as the program.
    static auto* estilo = new TEstiloMenuV2;
    // QWidget::setStyle takes no ownership, so deleting a menu leaves the shared style alive for
    // the next one.
    menu->setStyle(estilo);
    QFont f = menu->font();
    f.setPixelSize(Esc(14));
    menu->setFont(f);
    for (const auto& e : AEntradas) {
        if (e.Separador()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(IconeDoMenu(e.Icone), e.Texto);
        a->setData(e.Chave);
        if (e.Destrutiva) {
            QFont b = a->font();
            b.setBold(true);
            a->setFont(b);
        }
    }
    return menu;
}

} // namespace mesalto::mesa_telas
