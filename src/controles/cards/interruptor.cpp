/*
 * Draws an on/off switch and lets mouse and keyboard flip it. Calcular derives the rectangles of
 * track, knob and text from the client size and the properties whenever they are needed, so
 * painting, the area queries and the ideal width cannot disagree. Setters go through Trocar, which
 * repaints only on a change, while operator input goes through Alternar, which asks PodeAlternar
 * before it calls the virtual MudarLigado.
 */
#include "controles/cards/interruptor.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace mesalto::controles {

TGeometriaInterruptorC TGeometriaInterruptorC::Calcular(int w, int h, int alturaTrilho,
                                                         int alturaAuto, TLadoInterruptorC lado,
                                                         int vao, bool ligado)
{
    TGeometriaInterruptorC g;
    int th = alturaTrilho > 0 ? alturaTrilho : std::min(h, alturaAuto);
    // A fixed height larger than the control is cut to fit, and a negative client height ends as
    // 0.
    th = std::max(0, std::min(th, h));
    const int topo = (h - th) / 2;
    // The track is twice as wide as it is high. On the right side it stays at 0 when the control
    // is narrower than that.
    const int esq = lado == liEsquerda ? 0 : std::max(0, w - 2 * th);
    g.Trilho = QRect(QPoint(esq, topo), QSize(2 * th, th));
    const int m = std::max(2, th / 8);
    const int d = th - 2 * m;
    // For a track 26 high at x = 0 the inset is 3 and the knob 20, so the knob sits at 3 when off
    // and at 52 - 3 - 20 = 29 when on.
    const int bx = ligado ? g.Trilho.left() + 2 * th - m - d : g.Trilho.left() + m;
    g.Botao = QRect(bx, topo + m, std::max(0, d), std::max(0, d));
    int tl, tr;
    if (lado == liDireita) {
        tl = 0;
        tr = g.Trilho.left() - vao;
    } else {
        tl = g.Trilho.left() + 2 * th + vao;
        tr = w;
    }
    // Without room beside the track the rectangle is empty, and Pintar then skips the text.
    g.Texto = tl < tr ? QRect(tl, 0, tr - tl, h) : QRect();
    return g;
}

TInterruptorC::TInterruptorC(QWidget* parent) : TControleJanelaC(parent)
{
    // Qt does not clear the background for this attribute, so Pintar has to fill the whole area
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(160, 26);
}

template <class T> void TInterruptorC::Trocar(T& campo, const T& v)
{
    // The setters pass values already limited, so setting -5 where 0 is stored causes no repaint.
    if (campo == v) return;
    campo = v;
    update();
}

void TInterruptorC::SetLigado(bool v) { Trocar(FLigado, v); }
void TInterruptorC::SetTexto(const QString& v) { Trocar(FTexto, v); }
void TInterruptorC::SetLadoTrilho(TLadoInterruptorC v) { Trocar(FLado, v); }
void TInterruptorC::SetAlturaTrilho(int v) { Trocar(FAlturaTrilho, std::max(0, v)); }
void TInterruptorC::SetVaoTexto(int v) { Trocar(FVaoTexto, std::max(0, v)); }
void TInterruptorC::SetCor(TColor v) { Trocar(FCor, v); }
void TInterruptorC::SetCorDesligado(TColor v) { Trocar(FCorDesligado, v); }
void TInterruptorC::SetCorBotao(TColor v) { Trocar(FCorBotao, v); }
void TInterruptorC::SetCorTexto(TColor v) { Trocar(FCorTexto, v); }
void TInterruptorC::SetSomenteLeitura(bool v) { Trocar(FSomenteLeitura, v); }
void TInterruptorC::SetMostrarFoco(bool v) { Trocar(FMostrarFoco, v); }

TGeometriaInterruptorC TInterruptorC::Geometria() const
{
    return TGeometriaInterruptorC::Calcular(width(), height(), FAlturaTrilho, controles::Escalar(26), FLado,
                                            FVaoTexto, FLigado);
}

bool TInterruptorC::PodeAlternar() const { return isEnabled() && !FSomenteLeitura; }

void TInterruptorC::MudarLigado(bool v)
{
    SetLigado(v);
    // Called after the state is stored, so a handler that reads Ligado sees the new value.
    if (OnMudou) OnMudou(this);
}

void TInterruptorC::Alternar()
{
    if (PodeAlternar()) MudarLigado(!FLigado);
}

int TInterruptorC::LarguraIdeal() const
{
    // With automatic track height the result follows the current height: 26 high gives a track 52
    // wide, plus gap and text.
    int l = Geometria().Trilho.width();
    if (!FTexto.isEmpty()) l += FVaoTexto + LarguraDoTexto(font(), FTexto);
    return l;
}

// Defaults are resolved while painting, so a field left at clDefault takes the palette colour
// valid at that moment.
static TColor Ou(TColor c, TColor padrao) { return c == clDefault ? padrao : c; }

void TInterruptorC::Pintar(QPainter& p)
{
    PintarFundoDoConteiner(this, p);
    const TGeometriaInterruptorC g = Geometria();
    const bool hab = isEnabled();
    const TColor trilho = !hab ? Paleta.DesabilitadoBorda
                          : FLigado ? Ou(FCor, Paleta.Acento)
                                    : Ou(FCorDesligado, Paleta.BordaForte);
    const TColor texto = hab ? Ou(FCorTexto, Paleta.Texto) : Paleta.TextoDesabilitado;
    const int h = g.Trilho.height();
    DesenharRetanguloArredondado(p, g.Trilho, h / 2, trilho, clNone, 0);
    PreencherCirculo(p, g.Botao.left(), g.Botao.top(), g.Botao.width(),
                     Ou(FCorBotao, Paleta.Superficie));
    if (!FTexto.trimmed().isEmpty() && !g.Texto.isEmpty()) {
        p.setFont(font());
        p.setPen(ParaQColor(texto));
        p.setBrush(Qt::NoBrush);
        DesenharTextoCentrado(p, FTexto, g.Texto,
                              FLado == liDireita ? DT_RIGHT : DT_LEFT);
    }
    if (FMostrarFoco && hasFocus() && hab) {
        const QRect anel = g.Trilho.adjusted(-1, -1, 1, 1);
        DesenharBordaArredondada(p, anel, anel.height() / 2, Ou(FCor, Paleta.Acento), 1, true,
                                 200);
    }
}

void TInterruptorC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FAlturaTrilho, m, d);
    EscalarMedida(FVaoTexto, m, d);
}

void TInterruptorC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // Focus is taken before toggling, so OnMudou runs with the switch already focused.
    if (focusPolicy() & Qt::ClickFocus && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
    // Qt sends the release to the widget that got the press, so moving off the switch before
    // letting go cancels the click.
    if (rect().contains(e->position().toPoint())) Alternar();
}

void TInterruptorC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Alternar();
        // Accepted even when Alternar refuses, so Enter on a read-only switch does not travel on
        // to the parent.
        e->accept();
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TInterruptorC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    // The focus ring depends on hasFocus, so both focus events must repaint.
    update();
}

void TInterruptorC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

} // namespace mesalto::controles
