#pragma once
// The drag ghost: a frameless, always-on-top, click-through window showing a
// translucent copy of the dragged item that follows the cursor by itself every
// 15 ms. The dragging code creates it when a drag starts and deletes it when the
// drag ends; OnTique, fired after each move, lets it scroll or watch for Escape.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

class QTimer;

namespace mesalto::controles {

class TFantasmaArrasteC : public QWidget {
    Q_OBJECT
public:
    // Held at the image's centre.
    explicit TFantasmaArrasteC(const QImage& imagem);
    // pega: the point of the image held under the cursor.
    TFantasmaArrasteC(const QImage& imagem, const QPoint& pega);
    ~TFantasmaArrasteC() override;

    // Places the window with the held point at a screen point, shown and not
    // activated; the size never changes.
    void MoverPara(const QPoint& pontoTela);
    // One timer step: follow the cursor, then OnTique (the timer calls it).
    void Tique();

    std::function<void(TFantasmaArrasteC*)> OnTique;
    const QImage& Imagem() const { return FBitmap; }
    QPoint Pega() const { return FPega; }
    bool TimerAtivo() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage FBitmap;
    QTimer* FTimer;
    QPoint FPega;
};

} // namespace mesalto::controles
