/*
 * Maps icon ids to names and to SVG path strings, and paints an icon centred in a rectangle. Nomes
 * and Caminhos are parallel tables indexed by TIconeC, and valido guards the lookups by id. Both
 * drawing functions take the size from CaixaDoIcone and, unless the caller gives one, the stroke
 * from TracoDoIcone, then pass the path on as drawn on a 24-unit grid. The icon without a path is
 * built from shapes in DesenharIcone. Nothing is cached here: sizes are worked out at each call
 * from Escalar and FatorGlobal.
 */
#include "controles/foundation/icones.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {

// The position is the icon's TIconeC value, so a new icon needs its enumerator, its name and its
// path at the same index. The assertions below compare lengths only: two swapped entries still
// compile and pair a name with the wrong drawing.
const QString Nomes[] = {
    QStringLiteral("icNenhum"),
    QStringLiteral("icAdicionar"),
    QStringLiteral("icRemover"),
    QStringLiteral("icSetaEsquerda"),
    QStringLiteral("icSetaDireita"),
    QStringLiteral("icSetaCima"),
    QStringLiteral("icSetaBaixo"),
    QStringLiteral("icCheck"),
    QStringLiteral("icX"),
    QStringLiteral("icLupa"),
    QStringLiteral("icEngrenagem"),
    QStringLiteral("icAjustes"),
    QStringLiteral("icMenos"),
    QStringLiteral("icCamera"),
    QStringLiteral("icReticencias"),
    QStringLiteral("icQuadrado"),
    QStringLiteral("icRestaurar"),
    QStringLiteral("icDividir"),
    QStringLiteral("icIgual"),
    QStringLiteral("icAtualizar"),
    QStringLiteral("icTransferir"),
    QStringLiteral("icJuntar"),
    QStringLiteral("icRecibo"),
    QStringLiteral("icDinheiro"),
    QStringLiteral("icSacola"),
    QStringLiteral("icPessoa"),
    QStringLiteral("icCardapio"),
    QStringLiteral("icNuvem"),
    QStringLiteral("icGrafico"),
    QStringLiteral("icCadeado"),
    QStringLiteral("icCadeadoAberto"),
    QStringLiteral("icGarcom"),
    QStringLiteral("icImpressora"),
    QStringLiteral("icLapis"),
    QStringLiteral("icObservacao"),
    QStringLiteral("icCliente"),
    QStringLiteral("icRelogio"),
    QStringLiteral("icAlerta"),
    QStringLiteral("icCartao"),
    QStringLiteral("icPix"),
    QStringLiteral("icCheque"),
    QStringLiteral("icApagar"),
    QStringLiteral("icShift"),
    QStringLiteral("icTelefone"),
    QStringLiteral("icMesa"),
    QStringLiteral("icConferir"),
    QStringLiteral("icTransferirItem"),
    QStringLiteral("icHamburguer"),
    QStringLiteral("icPizza"),
    QStringLiteral("icPorcao"),
    QStringLiteral("icBebida"),
    QStringLiteral("icSobremesa"),
    QStringLiteral("icPrato"),
    QStringLiteral("icDrink"),
    QStringLiteral("icCafe"),
    QStringLiteral("icSanduiche"),
    QStringLiteral("icCachorroQuente"),
    QStringLiteral("icCaneca"),
    QStringLiteral("icTaca"),
    QStringLiteral("icGarrafa"),
    QStringLiteral("icLata"),
    QStringLiteral("icAtendimento"),
    QStringLiteral("icEscudo"),
    QStringLiteral("icDesconto"),
    QStringLiteral("icAvancar"),
    QStringLiteral("icBaixar"),
    QStringLiteral("icTeclado"),
    QStringLiteral("icCubo"),
    QStringLiteral("icTalheres"),
    QStringLiteral("icLixeira"),
    QStringLiteral("icCadeadoFechadura"),
    QStringLiteral("icEscudoCheck"),
    QStringLiteral("icBalanca"),
    QStringLiteral("icEstrela"),
};

// Same order as Nomes. Coordinates are units of a 24 by 24 grid with y growing downwards. An entry
// without a path has a meaning: slot 0 draws nothing, and icCamera is drawn from shapes.
const QString Caminhos[] = {
    QString(), // icNenhum
    QStringLiteral("M12 5v14M5 12h14"),
    QStringLiteral("M4.5 6.5h15M9.5 6.5V4.5h5v2M6.5 6.5l1 13.5h9l1-13.5M10 10.5v6M14 10.5v6"),
    QStringLiteral("M14.5 6l-6 6 6 6"),
    QStringLiteral("M9 6l6 6-6 6"),
    QStringLiteral("M6 15l6-6 6 6"),
    QStringLiteral("M6 9l6 6 6-6"),
    QStringLiteral("M5 12.5l4.5 4.5L19 7.5"),
    QStringLiteral("M6.5 6.5l11 11M17.5 6.5l-11 11"),
    QStringLiteral("M10.5 17.5a7 7 0 1 1 0-14 7 7 0 0 1 0 14zM20 20l-4.5-4.5"),
    QStringLiteral("M19.1 10.2 21.5 10.6 21.5 13.4 19.1 13.8 18.3 15.8 19.7 17.7 17.7 19.7 15.8 18.3 13.8 19.1 13.4 21.5 10.6 21.5 10.2 19.1 8.2 18.3 6.3 19.7 4.3 17.7 5.7 15.8 4.9 13.8 2.5 13.4 2.5 10.6 4.9 10.2 5.7 8.2 4.3 6.3 6.3 4.3 8.2 5.7 10.2 4.9 10.6 2.5 13.4 2.5 13.8 4.9 15.8 5.7 17.7 4.3 19.7 6.3 18.3 8.2zM12 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6z"),
    QStringLiteral("M3 6h6M13 6h8M11 3.5v5M3 12h11M18 12h3M16 9.5v5M3 18h3M10 18h11M8 15.5v5"),
    QStringLiteral("M5 12h14"),
    QString(), // drawn from shapes
    QStringLiteral("M6 12h.01M12 12h.01M18 12h.01"),
    QStringLiteral("M6.5 6.5h11v11h-11z"),
    QStringLiteral("M8.5 8.5V5.5h10v10h-3M5.5 8.5h10v10h-10z"),
    QStringLiteral("M5 12h14M12 6.5h.01M12 17.5h.01"),
    QStringLiteral("M5 9h14M5 15h14"),
    QStringLiteral("M20 11a8 8 0 1 0-2.3 5.7M20 4v7h-7"),
    QStringLiteral("M4 8.5h14.5M15 5l3.5 3.5L15 12M20 15.5H5.5M9 12l-3.5 3.5L9 19"),
    QStringLiteral("M6 4v3.5a6 6 0 0 0 6 6 6 6 0 0 0 6-6V4M12 13.5V20"),
    QStringLiteral("M6.5 3h11v18l-2.75-1.7L12 21l-2.75-1.7L6.5 21zM9.5 8h5M9.5 12h5M9.5 16h3"),
    QStringLiteral("M3 7h18v10H3zM12 14.5a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5zM6.5 10v4M17.5 10v4"),
    QStringLiteral("M5.5 8.5h13l-1 11.5h-11zM9 8.5V7a3 3 0 0 1 6 0v1.5"),
    QStringLiteral("M12 11.5a3.75 3.75 0 1 0 0-7.5 3.75 3.75 0 0 0 0 7.5zM4.5 20c1.3-3.4 4-5 7.5-5s6.2 1.6 7.5 5"),
    QStringLiteral("M4.5 4.5h6v6h-6zM13.5 4.5h6v6h-6zM4.5 13.5h6v6h-6zM13.5 13.5h6v6h-6z"),
    QStringLiteral("M7.5 18.5h9.5a4 4 0 0 0 .6-7.95A5.5 5.5 0 0 0 7 9.2a4.7 4.7 0 0 0 .5 9.3z"),
    QStringLiteral("M5.5 20v-8M12 20V5M18.5 20v-5"),
    QStringLiteral("M7 11V8a5 5 0 0 1 10 0v3M5.5 11h13v9.5h-13z"),
    QStringLiteral("M7 11V8a5 5 0 0 1 9.7-1.5M5.5 11h13v9.5h-13z"),
    QStringLiteral("M4 16h16M5.5 16a6.5 6.5 0 0 1 13 0M12 9.5V7.5M3 19h18"),
    QStringLiteral("M7 9V3.5h10V9M7 17H4.5v-6.5A1.5 1.5 0 0 1 6 9h12a1.5 1.5 0 0 1 1.5 1.5V17H17M7 14h10v6.5H7z"),
    QStringLiteral("M4 20h4L19 9l-4-4L4 16zM13.5 6.5l4 4"),
    QStringLiteral("M4 5.5h16v10.5H9.5L5.5 20v-4H4z"),
    QStringLiteral("M9 11a3.25 3.25 0 1 0 0-6.5A3.25 3.25 0 0 0 9 11zM3 19.5c.9-3 3.1-4.5 6-4.5s5.1 1.5 6 4.5M15.5 4.8a3.25 3.25 0 0 1 0 6M17.5 15.3c1.7.6 2.9 2 3.5 4.2"),
    QStringLiteral("M12 20.5a8.5 8.5 0 1 0 0-17 8.5 8.5 0 0 0 0 17zM12 7.5V12l3 2"),
    QStringLiteral("M12 4l9 16H3zM12 10v4.5M12 17.5h.01"),
    QStringLiteral("M3 6h18v12H3zM3 10h18M6.5 14.5h4"),
    QStringLiteral("M12 3l9 9-9 9-9-9zM8.5 12L12 8.5 15.5 12 12 15.5z"),
    QStringLiteral("M3 6.5h18v11H3zM6.5 14h5M14.5 14.5c1-1.5 2-1.5 3 0"),
    QStringLiteral("M9 5.5h11v13H9l-6-6.5zM12.5 9.5l5 5M17.5 9.5l-5 5"),
    QStringLiteral("M12 4l7 7.5h-4V19H9v-7.5H5z"),
    QStringLiteral("M6.6 3.5h3l1.5 4-2 1.3a11 11 0 0 0 6.1 6.1l1.3-2 4 1.5v3a2 2 0 0 1-2.2 2A17 17 0 0 1 4.6 5.7a2 2 0 0 1 2-2.2z"),
    QStringLiteral("M3 8.5h18M6 8.5V19M18 8.5V19M8 13h8"),
    QStringLiteral("M9 6h11M9 12h11M9 18h11M4 6l1 1 2-2M4 12l1 1 2-2M4 18l1 1 2-2"),
    QStringLiteral("M4 6.5h10M4 11.5h7M4 16.5h5M14 17h7M18 14l3 3-3 3"),
    QStringLiteral("M4.5 10.5C4.5 6.9 7.9 4.5 12 4.5s7.5 2.4 7.5 6zM3.5 13.5h17M5 16.5h14c0 1.7-1.3 3-3 3H8c-1.7 0-3-1.3-3-3z"),
    QStringLiteral("M12 21L3.5 7a15 15 0 0 1 17 0zM9 10h.01M13.5 13.5h.01M14.5 9h.01"),
    QStringLiteral("M7 10l1.5 10h7L17 10zM8.5 10V4.5M11 10V3.5M13.5 10V4M16 10V5.5"),
    QStringLiteral("M6.5 7.5h11l-1.4 12.2a1.5 1.5 0 0 1-1.5 1.3H9.4a1.5 1.5 0 0 1-1.5-1.3zM12.5 7.5L15 3"),
    QStringLiteral("M8 10.5a4 4 0 1 1 8 0M7 10.5h10l-5 10.5z"),
    QStringLiteral("M12 19.5a7.5 7.5 0 1 0 0-15 7.5 7.5 0 0 0 0 15zM12 15.5a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7z"),
    QStringLiteral("M7 4h10l-5 7zM12 11v8M8.5 20h7"),
    QStringLiteral("M5 9h11v5a4 4 0 0 1-4 4H9a4 4 0 0 1-4-4zM16 10h1.5a2.5 2.5 0 0 1 0 5H16M8 3.5c-.8 1 .8 2 0 3M11.5 3.5c-.8 1 .8 2 0 3"),
    QStringLiteral("M3.5 12l8.5-6 8.5 6zM4.5 14h15v3.5h-15z"),
    QStringLiteral("M3.5 13.5c0-2 1.5-3 3-3h11c1.5 0 3 1 3 3s-1.5 3-3 3h-11c-1.5 0-3-1-3-3zM6 13.5c2-1.5 3.5 1.5 6 0s4 1.5 6 0"),
    QStringLiteral("M5.5 7.5h9v11a2 2 0 0 1-2 2h-5a2 2 0 0 1-2-2zM14.5 10h2.2a2 2 0 0 1 2 2v2.5a2 2 0 0 1-2 2h-2.2M7.5 4.5c.9-.9 2-.9 3 0s2.1.9 3 0"),
    QStringLiteral("M6 4.5h12l-2 14a2 2 0 0 1-2 1.7h-4a2 2 0 0 1-2-1.7zM6.6 9h10.8M13.5 13.5l2-2"),
    QStringLiteral("M10 2.5h4V5l1.5 2.5V20a1 1 0 0 1-1 1h-5a1 1 0 0 1-1-1V7.5L10 5zM8.5 11.5h7M8.5 16h7"),
    QStringLiteral("M8 4h8l1 2v13l-1 2H8l-1-2V6zM7 8h10M7 17h10"),
    QStringLiteral("M4 13.5V12a8 8 0 0 1 16 0v1.5M4 13.5h3v5H5.5A1.5 1.5 0 0 1 4 17zM20 13.5h-3v5h1.5A1.5 1.5 0 0 0 20 17zM17 18.5c0 1.5-2 2.5-5 2.5"),
    QStringLiteral("M12 3l7.5 3v5.5c0 4.5-3.2 8.2-7.5 9.5-4.3-1.3-7.5-5-7.5-9.5V6z"),
    QStringLiteral("M6 18L18 6M7.5 9.5a2 2 0 1 0 0-4 2 2 0 0 0 0 4zM16.5 18.5a2 2 0 1 0 0-4 2 2 0 0 0 0 4z"),
    QStringLiteral("M5 12h14M13 6l6 6-6 6"),
    QStringLiteral("M12 5v14M6 13l6 6 6-6"),
    QStringLiteral("M3 6.5h18v11H3zM6.5 10h.01M9.5 10h.01M12.5 10h.01M15.5 10h.01M17.5 10h.01M7.5 14h9"),
    QStringLiteral("M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5"),
    QStringLiteral("M7 3v7a2 2 0 0 0 2 2v9M7 3v5M11 3v5M9 3v5M16.5 21V3c-2 1.5-3 4-3 7v3h3"),
    QStringLiteral("M4.5 6.5h15M9.5 6.5V4.5h5v2M6.5 6.5l1 13.5h9l1-13.5"),
    QStringLiteral("M7 11V8a5 5 0 0 1 10 0v3M5.5 11h13v9.5h-13zM12 15v2.5"),
    QStringLiteral("M12 3l7.5 3v5.5c0 4.5-3.2 8.2-7.5 9.5-4.3-1.3-7.5-5-7.5-9.5V6zM9 12l2.2 2.2L15.5 10"),
    QStringLiteral("M3.5 7.5h17M9 7.5l1 3M15 7.5l-1 3M6 10.5h12a1.5 1.5 0 0 1 1.5 1.5v6.5a1.5 1.5 0 0 1-1.5 1.5H6a1.5 1.5 0 0 1-1.5-1.5V12a1.5 1.5 0 0 1 1.5-1.5zM9.5 15h5"),
    QStringLiteral("M12 3.6l2.29 6.14 6.56.29-5.14 4.08 1.76 6.31L12 16.8l-5.47 3.62 1.76-6.31-5.14-4.08 6.56-.29z"),
};

// QuantidadeIcones leaves out icNenhum, hence the + 1 for slot 0.
static_assert(sizeof(Nomes) / sizeof(Nomes[0]) == QuantidadeIcones + 1);
static_assert(sizeof(Caminhos) / sizeof(Caminhos[0]) == QuantidadeIcones + 1);

// Range check made before an id indexes a table, since a cast can give a TIconeC a number outside
// its enumerators. QuantidadeIcones itself is the last valid index.
bool valido(TIconeC i) { return i >= icNenhum && i <= QuantidadeIcones; }

}  // namespace

QString NomeDoIcone(TIconeC icone) { return valido(icone) ? Nomes[icone] : QString(); }

// Finds an icon by name, ignoring case, outer spaces and a missing prefix: " lupa " becomes
// "iclupa" and matches icLupa. Blank and unknown names both give icNenhum, so a caller cannot tell
// a misspelling from no icon.
TIconeC IconeDoNome(const QString& nome) {
    QString n = nome.trimmed();
    if (n.isEmpty())
        return icNenhum;
    if (!n.startsWith(QLatin1String("ic"), Qt::CaseInsensitive))
        n.prepend(QLatin1String("ic"));
    for (int i = 1; i <= QuantidadeIcones; ++i)
        if (Nomes[i].compare(n, Qt::CaseInsensitive) == 0)
            return TIconeC(i);
    return icNenhum;
}

// Empty for an invalid id, for icNenhum and for icCamera alike. The drawing functions therefore
// reject the first two before they take an empty path to mean shapes.
QString CaminhoDoIcone(TIconeC icone) { return valido(icone) ? Caminhos[icone] : QString(); }

int LadoDoIcone(double escala) { return ArredondarPar(2.0 * Escalar(5) * escala) + Escalar(2); }

// Side of the box the 24-unit grid is scaled to. With Escalar(5) = 5, Escalar(2) = 2 and escala 1
// it is 12 * 1.2 = 14.4, where LadoDoIcone gives a whole 12.
double CaixaDoIcone(double escala) { return (2.0 * Escalar(5) * escala + Escalar(2)) * 1.2; }

// Inverse of CaixaDoIcone, not of LadoDoIcone: with the same numbers, 14.4 / 1.2 - 2 = 10, over
// 10, gives escala 1. A very small lado would give zero or less, so 0.1 is the least.
double EscalaDoLado(double lado) { return std::max(0.1, (lado / 1.2 - Escalar(2)) / (2.0 * Escalar(5))); }

// Stroke width in grid units, not pixels; multiply by caixa / 24 for the width on screen. A caixa
// of zero or less cannot be divided by and gets the plain 2.0.
double TracoDoIcone(TIconeC icone, double caixa) {
    if (caixa <= 0)
        return 2.0;
    // Dividing by the global factor makes the thinning depend on the unscaled size. Above 22 the
    // stroke loses 0.05 per unit down to 1.5: a box of 26 gives 1.8, and 32 or more gives 1.5.
    const double c = caixa / FatorGlobal();
    double base = 2.0;
    if (c > 22)
        base = std::max(1.5, 2.0 - (c - 22) * 0.05);
    // The floor is 31.2 / 24 = 1.3 pixels times the global factor, whatever the box. At factor 1 a
    // box of 14.4 needs 2.17 units for that, more than the base of 2.
    double traco = std::max(base, FatorGlobal() * 31.2 / caixa);
    // The dots of these two are zero-length segments made by the round caps.
    if (icone == icReticencias)
        traco *= 1.6;
    else if (icone == icDividir)
        traco *= 1.15;
    return traco;
}

// Places the box's corner on a whole pixel. A traco of zero or less asks for the computed width; a
// positive one is used as it is, in grid units. The icon drawn from shapes ignores it.
void DesenharIconeCentrado(QPainter& p, TIconeC icone, const QRect& r, TColor cor, double escala,
                           double traco) {
    if (icone == icNenhum || !valido(icone))
        return;
    const QString caminho = CaminhoDoIcone(icone);
    if (caminho.isEmpty()) {
        DesenharIcone(p, icone, r, cor, escala);
        return;
    }
    const double m = CaixaDoIcone(escala);
    // cxr is twice the centre, from left + width because QRect::right() is one less. Left 10 and
    // width 25 give 45, and with m 14.4 x is floor(22.5 - 7.2 + 0.5) = 15.
    const double cxr = r.left() + (r.left() + r.width());
    const double cyr = r.top() + (r.top() + r.height());
    const double x = std::floor(cxr / 2.0 - m / 2.0 + 0.5);
    const double y = std::floor(cyr / 2.0 - m / 2.0 + 0.5);
    DesenharCaminhoSvg(p, caminho, x, y, m, cor, traco > 0 ? traco : TracoDoIcone(icone, m), 24);
}

// Unlike DesenharIconeCentrado, this aligns the strokes that run through the icon's middle, not
// the corner of its box.
void DesenharIcone(QPainter& p, TIconeC icone, const QRect& r, TColor cor, double escala) {
    if (icone == icNenhum || !valido(icone))
        return;
    const int cx = (r.left() + r.left() + r.width()) / 2;
    const int cy = (r.top() + r.top() + r.height()) / 2;
    const QString caminho = CaminhoDoIcone(icone);
    if (!caminho.isEmpty()) {
        const double m = CaixaDoIcone(escala);
        const double o = TracoDoIcone(icone, m);
        const double rr = o * m / 24.0;
        // rr is the stroke in pixels; v moves the path so that the edge of a centre stroke falls
        // on a pixel boundary. With cx 20 and rr 1.3, 19.35 rounds to 19 and v is -0.35, so the
        // stroke covers 19 to 20.3. cx and cy are whole, so the same v also serves horizontal
        // strokes.
        const double v = std::nearbyint(cx - rr / 2.0) + rr / 2.0 - cx;
        DesenharCaminhoSvg(p, caminho, cx - m / 2.0 + v, cy - m / 2.0 + v, m, cor, o, 24);
        return;
    }
    // The camera, drawn from shapes.
    const int R = std::max(ArredondarPar(Escalar(5) * escala), 2);
    const double w = std::max(1.0, (escala * 0.5 + 1.25) * FatorGlobal());
    DesenharRetanguloArredondado(p, QRect(QPoint(cx - R, cy + Escalar(3) - R), QPoint(cx + R - 1, cy + R - 1)),
                                 Escalar(3), cor, cor, 1.0);
    // This block ends Escalar(4) below the camera's top and the body starts Escalar(3) below it,
    // so the two join without a seam.
    DesenharRetanguloArredondado(
        p, QRect(QPoint(cx + Escalar(3) - R, cy - R), QPoint(cx - 1 - 1, cy + Escalar(4) - R - 1)), Escalar(2), cor,
        cor, 1.0);
    const int rr = std::max(ArredondarPar(R * 0.42), 2);
    // The lens shows the colour behind the icon: the painter's brush.
    const QColor fundo = p.brush().style() == Qt::NoBrush ? QColor(Qt::white) : p.brush().color();
    // The disc first cuts the lens out of the body, then the ring goes round it in the icon's
    // colour; in the reverse order the disc would paint over the ring.
    PreencherCirculo(p, cx - rr, cy + 1 - rr, 2 * rr, DeQColor(fundo));
    DesenharBordaArredondada(p, QRect(cx - rr, cy + 1 - rr, 2 * rr, 2 * rr), rr, cor, w * 0.6, false, 255);
}

}  // namespace mesalto::controles
