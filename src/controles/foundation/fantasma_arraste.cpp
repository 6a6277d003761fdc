/*
 * A timer owned by the window drives the movement: each timeout reads the global cursor position,
 * places the window so that the held point lies there, and then calls the owner's callback. It
 * runs from construction on, so the window appears at the first tick unless it was moved by hand
 * earlier.
 */
#include "controles/foundation/fantasma_arraste.h"

#include <QCursor>
#include <QPainter>
#include <QTimer>

namespace mesalto::controles {

TFantasmaArrasteC::TFantasmaArrasteC(const QImage& imagem)
    : TFantasmaArrasteC(imagem, QPoint(imagem.width() / 2, imagem.height() / 2))
{
}

TFantasmaArrasteC::TFantasmaArrasteC(const QImage& imagem, const QPoint& pega)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::NoDropShadowWindowHint),
      FBitmap(imagem), FTimer(new QTimer(this)), FPega(pega)
{
    // Never takes the focus, and clicks go to the window below.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(200.0 / 255.0);
    // An empty image still gets a one-pixel window, where drawing it paints nothing.
    setFixedSize(FBitmap.size().isEmpty() ? QSize(1, 1) : FBitmap.size());
    FTimer->setInterval(15);
    connect(FTimer, &QTimer::timeout, this, &TFantasmaArrasteC::Tique);
    FTimer->start();
}

TFantasmaArrasteC::~TFantasmaArrasteC()
{
    FTimer->stop();
    OnTique = nullptr;
}

bool TFantasmaArrasteC::TimerAtivo() const { return FTimer->isActive(); }

void TFantasmaArrasteC::MoverPara(const QPoint& pontoTela)
{
    // With (30, 10) held and the cursor at (500, 400), the corner goes to (470, 390).
    move(pontoTela - FPega);
    if (!isVisible()) show();
    raise();
}

void TFantasmaArrasteC::Tique()
{
    MoverPara(QCursor::pos());
    if (OnTique) OnTique(this);
}

void TFantasmaArrasteC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FBitmap);
}

} // namespace mesalto::controles
