/*
 * Computes where a scroll bar and its thumb lie, turns a thumb drag into a scroll position, and
 * paints the thumb. Positions run from 0 to alcance, the distance the content extends beyond the
 * visible part. The rules are written for the vertical bar; the horizontal versions swap the axes
 * and reuse them.
 */
#include "controles/foundation/barra_rolagem.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <algorithm>

namespace mesalto::controles {

int TamanhoPolegar(int visivel, int alcance) {
    if (visivel <= 0 || alcance <= 0)
        return 0;
    // The thumb takes the share of the track that is visible: 200 visible with 600 more to scroll
    // gives 200 * 200 / 800 = 50.
    const int t = MulDiv(visivel, visivel, visivel + alcance);
    // The cap comes last, so on a track shorter than the minimum the thumb fills the track and
    // does not overrun it.
    return std::min(std::max(t, Paleta.AlturaMinPolegar), visivel);
}

QRect RetanguloPolegar(const QRect& trilho, int posicao, int alcance) {
    if (alcance <= 0)
        return {};
    const int L = TamanhoPolegar(trilho.height(), alcance);
    if (L == 0)
        return {};
    // Maps the position onto the free travel: track 200, thumb 50 and position 300 of 600 give an
    // offset of 75.
    const int desloc = MulDiv(std::clamp(posicao, 0, alcance), trilho.height() - L, alcance);
    return QRect(trilho.left(), trilho.top() + desloc, trilho.width(), L);
}

// Swaps x with y and width with height; applying it twice gives the original rectangle back.
QRect TransporRetangulo(const QRect& r) { return QRect(r.top(), r.left(), r.height(), r.width()); }

QRect RetanguloPolegarHorizontal(const QRect& trilho, int posicao, int alcance) {
    return TransporRetangulo(RetanguloPolegar(TransporRetangulo(trilho), posicao, alcance));
}

int CursoDoPolegar(const QRect& trilho, int alcance) {
    return std::max(0, trilho.height() - TamanhoPolegar(trilho.height(), alcance));
}

int PosicaoDoArraste(const QRect& trilho, int posicaoInicial, int delta, int alcance) {
    const int curso = CursoDoPolegar(trilho, alcance);
    // The thumb fills the track, so there is no travel to divide by and the position stays.
    if (curso <= 0)
        return posicaoInicial;
    // The inverse of the thumb offset: with a travel of 150 and alcance 600, dragging 30 pixels
    // moves 120, so 100 becomes 220. A negative alcance counts as 0, which keeps the clamp bounds
    // in order.
    return std::clamp(posicaoInicial + MulDiv(delta, alcance, curso), 0, std::max(alcance, 0));
}

int PosicaoDoArrasteHorizontal(const QRect& trilho, int posicaoInicial, int delta, int alcance) {
    return PosicaoDoArraste(TransporRetangulo(trilho), posicaoInicial, delta, alcance);
}

// Only a negative width selects the palette's; 0 is kept as given.
int LarguraDaBarra(int largura) { return largura < 0 ? Paleta.LarguraBarra() : largura; }

QRect RetanguloBarraVertical(const QRect& cliente, int largura, int recuo) {
    const int W = LarguraDaBarra(largura);
    const int R = recuo < 0 ? Paleta.RecuoBarra() : recuo;
    // Left plus width, because QRect::right() is one pixel less.
    const int direita = cliente.left() + cliente.width();
    return QRect(direita - R - W, cliente.top(), W, cliente.height());
}

QRect RetanguloBarraHorizontal(const QRect& cliente, int largura, int recuo) {
    const int W = LarguraDaBarra(largura);
    const int R = recuo < 0 ? Paleta.RecuoBarra() : recuo;
    const int base = cliente.top() + cliente.height();
    return QRect(cliente.left(), base - R - W, cliente.width(), W);
}

TColor CorDoPolegar(quint8 estado) {
    if (estado == 2)
        return Paleta.Acento;
    if (estado == 1)
        return MisturarCores(Paleta.TextoMuted, Paleta.Acento, 0.4);
    // Any state other than 1 and 2 gets the resting colour.
    return MisturarCores(Paleta.Borda, Paleta.TextoMuted, 0.35);
}

void DesenharPolegar(QPainter& p, const QRect& r, quint8 estado, TColor cor, int raio) {
    // With nothing to scroll the thumb rectangle is empty, so no thumb appears.
    if (r.isEmpty())
        return;
    const int R = raio < 0 ? r.width() / 2 : raio;
    DesenharRetanguloArredondado(p, r, R, cor == clDefault ? CorDoPolegar(estado) : cor, clNone, 0);
}

void DesenharBarraVertical(QPainter& p, const QRect& trilho, int posicao, int alcance, quint8 estado, TColor cor,
                           int raio) {
    DesenharPolegar(p, RetanguloPolegar(trilho, posicao, alcance), estado, cor, raio);
}

void DesenharBarraHorizontal(QPainter& p, const QRect& trilho, int posicao, int alcance, quint8 estado,
                             TColor cor) {
    const QRect r = RetanguloPolegarHorizontal(trilho, posicao, alcance);
    // The radius is passed explicitly because the default is half the width, which is the long
    // side here.
    DesenharPolegar(p, r, estado, cor, r.height() / 2);
}

} // namespace mesalto::controles
