/*
 * Shows the images of a source one at a time in a modal dialog, scaled to fit. Keys and wheel
 * change the index, CarregarAtual then loads either an image or an error text, and paintEvent
 * draws whichever of the two is set. The geometry and the index arithmetic are free functions that
 * do not need the dialog. MostrarVisualizador runs the dialog and returns the index where the user
 * stopped.
 */
#include "controles/foundation/visualizador.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "plataforma/erros/erro_operador.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

namespace mesalto::controles {

QSize TamanhoDoVisualizador(const QSize& areaTrabalho, int percentual)
{
    // Percentages outside 30 to 100 are pulled to the nearest limit: 10 on a 1920 wide area counts
    // as 30 and gives 576.
    const int p = std::clamp(percentual, 30, 100);
    return {ArredondarPar(areaTrabalho.width() * p / 100.0),
            ArredondarPar(areaTrabalho.height() * p / 100.0)};
}

QRect RetanguloDaImagemNoVisualizador(const QSize& cliente, const QSize& imagem)
{
    if (imagem.width() <= 0 || imagem.height() <= 0) return {};
    const int disponivelL = cliente.width() - Escalar(24);
    const int disponivelA = cliente.height() - Escalar(24) - Escalar(26);
    // The 1.0 keeps small images at their own size. With scale 1, a 1000 x 700 client leaves 976 x
    // 650; a 1952 x 1000 image gets the factor 0.5 and is placed at 12, 87 with 976 x 500.
    const double m = std::min({double(disponivelL) / imagem.width(),
                               double(disponivelA) / imagem.height(), 1.0});
    // A very long, thin image could round to 0 on its short side; at least one pixel is kept.
    const int w = std::max(ArredondarPar(imagem.width() * m), 1);
    const int h = std::max(ArredondarPar(imagem.height() * m), 1);
    return {(cliente.width() - w) / 2, Escalar(12) + (disponivelA - h) / 2, w, h};
}

int IndiceNavegado(int atual, int delta, int n)
{
    if (n <= 0) return atual;
    // The remainder in C++ keeps the sign, so n is added before the second one: from 0 with delta
    // -1 and n 5, -1 becomes 4, the last image.
    return ((atual + delta) % n + n) % n;
}

// The source is kept as a plain pointer and not owned, so it must outlive the dialog. The first
// image is loaded here, before the dialog is shown.
TVisualizadorC::TVisualizadorC(IFonteVisualizadorC* fonte, int indice, int percentualTela, QWidget* parent)
    : QDialog(parent), FFonte(fonte), FIndice(indice)
{
    // A system menu and close only: no minimise and no maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setAutoFillBackground(false);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize tamanho = TamanhoDoVisualizador(area.size(), percentualTela);
    resize(tamanho);
    move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    CarregarAtual();
}

TVisualizadorC::~TVisualizadorC() = default;

void TVisualizadorC::CarregarAtual()
{
    // Both results are cleared first, so an image that fails to load never leaves the previous one
    // on screen. An index out of range leaves both empty, and paintEvent then shows its own
    // message.
    FErro.clear();
    FImagem = QImage();
    const int n = FFonte ? FFonte->Quantidade() : 0;
    if (FFonte && FIndice >= 0 && FIndice < n) {
        setWindowTitle(QStringLiteral("%1   (%2 de %3)").arg(FFonte->RotuloDe(FIndice)).arg(FIndice + 1).arg(n));
        bool ok = false;
        try {
            ok = FFonte->CarregarImagem(FIndice, FImagem, FErro);
        } catch (const std::exception& e) {
            // The exception ends here and its registered text becomes the message shown in place
            // of the image.
            FErro = erros::RegistrarErroOperador(e, QStringLiteral("TVisualizadorC.CarregarAtual"));
        } catch (...) {
        }
        if (!ok) {
            // Drops whatever a failed load may have left in the image.
            FImagem = QImage();
            if (FErro.isEmpty()) FErro = QStringLiteral("Não foi possível abrir a imagem.");
        }
    }
    update();
}

void TVisualizadorC::Navegar(int delta)
{
    const int n = FFonte ? FFonte->Quantidade() : 0;
    if (n <= 0) return;
    const int novo = IndiceNavegado(FIndice, delta, n);
    // With a single image the index wraps onto itself, and nothing is loaded again.
    if (novo == FIndice) return;
    FIndice = novo;
    CarregarAtual();
}

// Unlike Navegar, takes the index as given, without wrapping or checking it, and loads even when
// it is the current one.
void TVisualizadorC::IrPara(int indice)
{
    FIndice = indice;
    CarregarAtual();
}

void TVisualizadorC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor fundo = ParaQColor(CorFundoVisualizador);
    p.fillRect(rect(), fundo);
    p.setPen(ParaQColor(Paleta.AcentoClaro));
    p.setBrush(Qt::NoBrush);
    const int cw = width(), ch = height();
    if (FErro.isEmpty() && !FImagem.isNull()) {
        const QRect alvo = RetanguloDaImagemNoVisualizador(size(), FImagem.size());
        // Smooth scaling stands in for the halftone stretch.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(alvo, FImagem);
        p.setFont(FonteDaPaleta(Escalar(8)));
        DesenharTexto(p,
                      QStringLiteral("%1 x %2 px   -   setas ou roda do mouse para navegar   -   ESC ou clique para fechar")
                          .arg(FImagem.width())
                          .arg(FImagem.height()),
                      QRect(QPoint(Escalar(12), ch - Escalar(26)), QPoint(cw - Escalar(12) - 1, ch - 1)),
                      DT_CENTER | DT_VCENTER);
    } else {
        p.setFont(FonteDaPaleta(Escalar(11)));
        DesenharTexto(p, FErro.isEmpty() ? QStringLiteral("Sem imagem para exibir.") : FErro,
                      QRect(QPoint(Escalar(12), ch / 2 - Escalar(12)), QPoint(cw - Escalar(12) - 1, ch / 2 + Escalar(12) - 1)),
                      DT_CENTER | DT_VCENTER);
    }
}

void TVisualizadorC::keyPressEvent(QKeyEvent* e)
{
    const int n = FFonte ? FFonte->Quantidade() : 0;
    switch (e->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down: Navegar(1); return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up: Navegar(-1); return;
    case Qt::Key_Home:
        // IrPara does not check its index, so an empty source is stopped here.
        if (n > 0) IrPara(0);
        return;
    case Qt::Key_End:
        if (n > 0) IrPara(n - 1);
        return;
    default: QDialog::keyPressEvent(e);
    }
}

void TVisualizadorC::wheelEvent(QWheelEvent* e)
{
    // One image per event, however large the turn; a purely horizontal scroll gives 0 and moves
    // nothing.
    const int d = e->angleDelta().y();
    if (d < 0) Navegar(1);
    else if (d > 0) Navegar(-1);
    e->accept();
}

void TVisualizadorC::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    // Releasing the mouse button closes the dialog just as Escape does.
    reject();
}

void TVisualizadorC::changeEvent(QEvent* e)
{
    // Minimise and maximise requests are ignored.
    if (e->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    QDialog::changeEvent(e);
}

int MostrarVisualizador(IFonteVisualizadorC* fonte, int indice, int percentualTela, QWidget* parent)
{
    // -1 tells the caller that nothing was shown.
    if (!fonte || indice < 0 || indice >= fonte->Quantidade()) return -1;
    TVisualizadorC v(fonte, indice, percentualTela, parent);
    v.exec();
    // The dialog's result code is not used: the index is returned even though Escape and a click
    // both reject.
    return v.Indice();
}

} // namespace mesalto::controles
