/*
 * Paints a dialog's accent band and turns mouse events on it into window moves or a close request.
 * AreaFechar is the one source of the close button's rectangle: painting, press, hover and release
 * ask it afresh, so the drawn button and its click area stay the same. A left press either arms
 * the button or starts a drag, never both, and the release ends whichever was begun. The setters
 * only store their value and ask for a repaint.
 */
#include "controles/foundation/barra_titulo.h"

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

TBarraTituloC::TBarraTituloC(QWidget* parent) : TControleJanelaC(parent) {
    setFixedHeight(40);
    // Without tracking, Qt sends move events only while a button is held, and the hover state in
    // mouseMoveEvent would not follow the pointer.
    setMouseTracking(true);
    setToolTip(QString());
}

void TBarraTituloC::setTitulo(const QString& t) {
    FTitulo = t;
    update();
}

void TBarraTituloC::setIcone(TIconeC i) {
    FIcone = i;
    update();
}

void TBarraTituloC::setPill(const QString& p) {
    FPill = p;
    update();
}

QRect TBarraTituloC::AreaFechar() const {
    const int w = controles::Escalar(34), h = controles::Escalar(30);
    return QRect(width() - w - controles::Escalar(5), (height() - h) / 2, w, h);
}

void TBarraTituloC::Pintar(QPainter& p) {
    PreencherRetangulo(p, rect(), Paleta.Acento);
    int x = controles::Escalar(10);
    if (FIcone != icNenhum) {
        const int lado = controles::Escalar(24);
        const QRect badge(x, (height() - lado) / 2, lado, lado);
        DesenharRetanguloArredondado(p, badge, controles::Escalar(6), Paleta.AcentoPill, clNone, 0);
        p.setBrush(ParaQColor(Paleta.AcentoPill));
        DesenharIconeCentrado(p, FIcone, badge, Paleta.SobreAcento, 1.0);
        x += lado + controles::Escalar(8);
    }
    QFont f = FonteDaPaleta(Paleta.TamanhoTitulo, true);
    p.setFont(f);
    p.setPen(ParaQColor(Paleta.SobreAcento));
    const int larguraTitulo = LarguraDoTexto(f, FTitulo);
    const QRect fechar = AreaFechar();
    // The title may use the space up to the close button; the max keeps that width at 0 when the
    // bar is too narrow.
    DesenharTexto(p, FTitulo, QRect(x, 0, std::max(0, fechar.left() - x), height()), DT_LEFT | DT_VCENTER);
    if (!FPill.isEmpty()) {
        QFont fp = FonteDaPaleta(8, true);
        fp.setPixelSize(controles::Escalar(11));
        const int h = controles::Escalar(20);
        const int w = LarguraDoTexto(fp, FPill) + 2 * controles::Escalar(9);
        const QRect pill(x + larguraTitulo + controles::Escalar(8), (height() - h) / 2, w, h);
        DesenharRetanguloArredondado(p, pill, h / 2, Paleta.AcentoPill, clNone, 0);
        p.setFont(fp);
        p.setPen(Qt::white);
        DesenharTexto(p, FPill, pill, DT_CENTER | DT_VCENTER);
    }
    TConteudoBotaoC c = ConteudoBotao(QString(), icX, nullptr);
    // Pressed wins over hover, since the pointer is normally over the button in both cases.
    const quint8 estado = FFecharPressionado ? 2 : FSobreFechar ? 1 : 0;
    DesenharBotao(p, fechar, c, ebSutilSobreAcento, estado, clDefault, -1, 0, clDefault, Paleta.Acento);
}

void TBarraTituloC::mousePressEvent(QMouseEvent* e) {
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    if (AreaFechar().contains(e->position().toPoint())) {
        FFecharPressionado = true;
        update();
        return;
    }
    FArrastando = true;
    // Distance from the window frame's corner to the pointer, in global coordinates.
    // mouseMoveEvent subtracts it, so the window keeps its place under the pointer instead of
    // jumping to it.
    FOrigem = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void TBarraTituloC::mouseMoveEvent(QMouseEvent* e) {
    TControleJanelaC::mouseMoveEvent(e);
    const bool sobre = AreaFechar().contains(e->position().toPoint());
    if (sobre != FSobreFechar) {
        FSobreFechar = sobre;
        update();
    }
    if (FArrastando && (e->buttons() & Qt::LeftButton))
        window()->move(e->globalPosition().toPoint() - FOrigem);
}

void TBarraTituloC::mouseReleaseEvent(QMouseEvent* e) {
    TControleJanelaC::mouseReleaseEvent(e);
    FArrastando = false;
    if (FFecharPressionado) {
        FFecharPressionado = false;
        update();
        // Sliding off the button before releasing cancels the close. The callback runs last, after
        // the pressed flag is cleared, so no member is touched once it returns.
        if (AreaFechar().contains(e->position().toPoint()) && OnFechar)
            OnFechar();
    }
}

} // namespace mesalto::controles
