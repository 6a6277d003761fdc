#pragma once
// Title bar of the library's borderless dialogs: accent band with an icon on
// a badge, the title, an optional pill, and a close button at the right
// ("Fechar (Esc)"). Dragging the bar moves the window.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/pecas_dialogo.h"

#include <functional>

namespace mesalto::controles {

class TBarraTituloC : public TControleJanelaC, public TBarraDialogoC {
    Q_OBJECT
public:
    explicit TBarraTituloC(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    QString Titulo() const override { return FTitulo; }
    void setTitulo(const QString& t) override;
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC i) override;
    QString Pill() const override { return FPill; }
    void setPill(const QString& p) override;  // shown only when not empty
    QRect AreaFechar() const override;
    void setAoFechar(std::function<void()> f) override { OnFechar = std::move(f); }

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
