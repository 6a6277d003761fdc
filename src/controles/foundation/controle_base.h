#pragma once
// Base classes of every library control: the hover/pressed/disabled visual state,
// the window scale factor (fator_janela.h) and the Escalar(M, D) slot through
// which a control scales its own design measures when its form is rescaled.
//
// Descendants paint in Pintar(QPainter&); the windowed base paints through an
// off-screen buffer that only grows.

#include "controles/foundation/paleta.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace mesalto::controles {

// Off-screen paint buffer: grows to the largest size asked, never shrinks, keeps
// its content when it grows (new area white).
class TBufferPinturaC {
public:
    // The buffer for a control of this size; nullptr for a size ≤ 0.
    QImage* DCPara(int largura, int altura);
    // Copies r of the buffer to the same place of the painter's device.
    void Jogar(QPainter& destino, const QRect& r) const;
    QSize Tamanho() const { return imagem_.size(); }

private:
    QImage imagem_;
};

// Paints a control through its buffer: pintor paints into the buffer clipped to
// area, then area is copied to destino. Without a buffer (size 0) it paints
// straight into destino.
void PintarJanelaBufferizada(QWidget* controle, TBufferPinturaC*& buffer, QPainter& destino,
                             const QRect& area, const std::function<void(QPainter&)>& pintor);

// Visual state values of EstadoVisual().
enum TEstadoVisualC : quint8 { evNormal = 0, evHover = 1, evPressionado = 2, evDesabilitado = 3 };

// Window property on the top-level window: the margin, in pixels, of its
// resize band (set by borderless windows).
inline constexpr const char* PropriedadeMargemBorda = "Quorvel.BordaJanela.Margem";

// True when a point (global coordinates) over the control lies in the resize band
// of its top-level window, so the event must go on to the window.
bool PassaParaBordaDaJanela(const QWidget* controle, const QPoint& global);

// Common part of both base classes.
class TEstadoControleC {
public:
    quint8 EstadoVisual(bool habilitado) const
    {
        if (!habilitado) return evDesabilitado;
        if (FPressionado) return evPressionado;
        if (FHover) return evHover;
        return evNormal;
    }
    // The pointer and enabled-state transitions both bases share; each returns
    // true when the visual state changed.
    bool EntrouPonteiro(bool habilitado)
    {
        if (FHover || !habilitado) return false;
        FHover = true;
        return true;
    }
    bool SaiuPonteiro()
    {
        if (!FHover && !FPressionado) return false;
        FHover = false;
        FPressionado = false;
        return true;
    }
    void Desabilitou()
    {
        FHover = false;
        FPressionado = false;
    }
    bool Pressionou(Qt::MouseButton botao, bool habilitado)
    {
        if (botao != Qt::LeftButton || !habilitado) return false;
        FPressionado = true;
        return true;
    }
    bool Soltou()
    {
        if (!FPressionado) return false;
        FPressionado = false;
        return true;
    }
    double FFatorJanela = 0;
    bool FHover = false;
    bool FPressionado = false;
};

// Windowed base control.
class TControleJanelaC : public QWidget, protected TEstadoControleC {
    Q_OBJECT
public:
    explicit TControleJanelaC(QWidget* parent = nullptr);
    ~TControleJanelaC() override;

    // 3 disabled, 2 pressed, 1 hovered, 0 otherwise.
    virtual quint8 EstadoVisual() const;
    bool Hover() const { return FHover; }
    bool Pressionado() const { return FPressionado; }
    double FatorJanela() const { return FFatorJanela; }

    // Form rescale by M/D: the Escalar slot runs between MarcarMudancaDpi and
    // RestaurarMudancaDpi when M ≠ D. Bounds are the form scaler's business.
    void ChangeScale(int m, int d, bool isDpiChange);

    bool RepintarNoHover() const { return FRepintarNoHover; }
    void setRepintarNoHover(bool v) { FRepintarNoHover = v; }
    const TBufferPinturaC* Buffer() const { return FBuffer; }

protected:
    // Called after hover or pressed changes; the base repaints.
    virtual void EstadoMudou();
    // Scales the control's own design measures; the base does nothing.
    virtual void Escalar(int m, int d);
    // Paints the control (inside its own factor, into the buffer).
    virtual void Pintar(QPainter& p);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    bool FRepintarNoHover = true;

private:
    TBufferPinturaC* FBuffer = nullptr;
};

// Graphic base control: the same state and factor, no buffer, always repaints
// on state changes.
class TControleGraficoC : public QWidget, protected TEstadoControleC {
    Q_OBJECT
public:
    explicit TControleGraficoC(QWidget* parent = nullptr);

    virtual quint8 EstadoVisual() const;
    bool Hover() const { return FHover; }
    bool Pressionado() const { return FPressionado; }
    double FatorJanela() const { return FFatorJanela; }
    void ChangeScale(int m, int d, bool isDpiChange);

protected:
    virtual void EstadoMudou();
    virtual void Escalar(int m, int d);
    virtual void Pintar(QPainter& p);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// For controls whose text follows their name: true when the control's text is
// empty or equal to its current object name (then the new name is copied in).
bool TextoSegueNome(const QWidget* controle, const QString& textoAtual);

} // namespace mesalto::controles
