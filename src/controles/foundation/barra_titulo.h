#pragma once
// Title bar of the library's borderless dialogs: accent band with an icon on
// a badge, the title, an optional pill, and a close button at the right
// ("Fechar (Esc)"). Dragging the bar moves the window.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/icones.h"

#include <functional>

namespace mesalto::controles {

class TBarraTituloC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TBarraTituloC(QWidget* parent = nullptr);

    QString Titulo() const { return FTitulo; }
    void setTitulo(const QString& t);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC i);
    QString Pill() const { return FPill; }
    void setPill(const QString& p);  // shown only when not empty
    QRect AreaFechar() const;

    std::function<void()> OnFechar;

protected:
    void Pintar(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString FTitulo;
    TIconeC FIcone = icNenhum;
    QString FPill;
    bool FSobreFechar = false;
    bool FFecharPressionado = false;
    bool FArrastando = false;
    QPoint FOrigem;
};

} // namespace mesalto::controles
