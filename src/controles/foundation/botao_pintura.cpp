/*
 * Measures, places, colours and draws a button from a TConteudoBotaoC. DesenharBotao picks colours
 * with CoresDoBotao, paints shadow and body, then hands the content rectangle to
 * DesenharConteudoBotao, which takes its positions from LayoutDoBotao. Layout, drawing and
 * LarguraIdealBotao derive their sizes from the same font and size helpers, so a change to a font,
 * gap or metric has to reach all three. The visual state is a number throughout: 0 idle, 1 hover,
 * 2 pressed, 3 disabled. There is no state kept between calls; the palette and the scale are read
 * each time.
 */
#include "controles/foundation/botao_pintura.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {

TColor M(TColor a, TColor b, double t) { return MisturarCores(a, b, t); }

// A QFont set in points reports a pixel size of -1, so the height is then derived at 96 dpi: 9 pt
// gives 9 * 96 / 72 = 12 px.
int alturaPx(const QFont& f) {
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return ArredondarPar(f.pointSizeF() * 96.0 / 72.0);
}

// The inverse of alturaPx, for fonts set in pixels: 12 px gives 9 pt.
double pontosDe(const QFont& f) {
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    return f.pixelSize() * 72.0 / 96.0;
}

QSize tamanhoLinha(const QFont& f, const QString& t) {
    if (t.isEmpty())
        return {0, 0};
    return {LarguraDoTexto(f, t), AlturaDaLinha(f)};
}

bool horizontal(TButtonLayout l) { return l == blGlyphLeft || l == blGlyphRight; }

int recuoEfetivo(const TConteudoBotaoC& c) { return c.Recuo < 0 ? Escalar(12) : c.Recuo; }
// A negative right inset follows the left one, so setting Recuo alone keeps the button symmetric.
int recuoDireitoEfetivo(const TConteudoBotaoC& c) { return c.RecuoDireito < 0 ? recuoEfetivo(c) : c.RecuoDireito; }

bool temBadge(const TConteudoBotaoC& c) { return c.FundoIcone != clDefault && c.FundoIcone != clNone; }

// A non-empty PNG wins over the vector icon and keeps its own pixel size. For a vector icon the
// result includes the badge's padding on both sides: a side of 16 with a badge becomes 16 + 2 * 4
// = 24 where Escalar(2) is at most 4.
QSize tamanhoIcone(const TConteudoBotaoC& c) {
    if (c.Png && !c.Png->vazia())
        return {c.Png->largura(), c.Png->altura()};
    if (c.Icone == icNenhum)
        return {0, 0};
    int lado = LadoDoIcone(c.EscalaIcone <= 0 ? 1.0 : c.EscalaIcone);
    if (temBadge(c))
        lado += 2 * std::max(lado / 4, Escalar(2));
    return {lado, lado};
}

QSize tamanhoLegenda(const TConteudoBotaoC& c, const QFont& f, int larguraConteudo) {
    if (c.Texto.isEmpty())
        return {0, 0};
    if (c.QuebrarTexto) {
        // Wrapped text gets what the insets and a side icon leave: 120 wide with insets of 12, an
        // icon of 16 and a spacing of 6 leaves 120 - 24 - 22 = 74. An icon above or below takes no
        // width. The measuring width is held at 1 or more for very narrow buttons.
        int disponivel = larguraConteudo - recuoEfetivo(c) - recuoDireitoEfetivo(c);
        const QSize ic = tamanhoIcone(c);
        if (horizontal(c.Layout) && ic.width() > 0)
            disponivel -= ic.width() + std::max(c.Espacamento, 0);
        const TMedidaTexto m = MedirTextoQuebrado(f, c.Texto, std::max(disponivel, 1), 0);
        return {m.Largura, m.Altura};
    }
    return tamanhoLinha(f, c.Texto);
}

// Takes the caption font and derives the shortcut font itself, as the drawing code does, so
// measured and drawn caps agree.
int larguraAtalho(const TConteudoBotaoC& c, const QFont& legenda) {
    const QStringList teclas = SepararTeclas(c.Atalho);
    if (teclas.isEmpty())
        return 0;
    return LarguraDasTeclas(FonteAtalho(legenda), teclas, MetricasDeTecla(c.PosicaoAtalho));
}

} // namespace

TConteudoBotaoC ConteudoBotao(const QString& texto, TIconeC icone, const QFont* fonte) {
    TConteudoBotaoC c;
    c.Texto = texto;
    c.Icone = icone;
    c.Fonte = fonte;
    c.Espacamento = Escalar(6);
    return c;
}

TMetricasTeclaC MetricasDeTecla(TPosicaoAtalhoC posicao) {
    if (posicao == paCantoSuperior)
        return {Escalar(15), Escalar(2), Escalar(5), Escalar(15), Escalar(3)};
    return {Escalar(16), Escalar(3), Escalar(5), Escalar(16), Escalar(3)};
}

QFont FonteLegenda(const TConteudoBotaoC& c) {
    // A caller's font is used exactly as given; only the palette font is forced to regular weight
    // and upright.
    if (c.Fonte)
        return *c.Fonte;
    QFont f = FonteDaPaleta(Escalar(Paleta.TamanhoTexto));
    f.setBold(false);
    f.setItalic(false);
    return f;
}

QFont FonteSubtitulo(const QFont& legenda) {
    QFont f = legenda;
    // Four fifths of the caption's points, at least 6, then set in pixels: 10 pt gives 8 pt, and
    // MulDiv(8, 96, 72) rounds 10.67 to 11 px.
    const int pts = std::max(ArredondarPar(pontosDe(legenda) * 0.8), 6);
    f.setPixelSize(MulDiv(pts, 96, 72));
    f.setBold(false);
    return f;
}

QFont FonteContador(const QFont& legenda) {
    QFont f = legenda;
    f.setPixelSize(std::max(ArredondarPar(alturaPx(legenda) * 10.0 / 11.0), 6));
    f.setBold(true);
    // Dropping the suffix, in whatever case, makes the bold flag apply to the base family rather
    // than to a family that already names a weight.
    const QString sufixo = QStringLiteral(" Semibold");
    if (f.family().endsWith(sufixo, Qt::CaseInsensitive))
        f.setFamily(f.family().left(f.family().size() - sufixo.size()));
    return f;
}

QFont FonteAtalho(const QFont& legenda) {
    QFont f = legenda;
    f.setPixelSize(Escalar(9));
    f.setBold(true);
    return f;
}

QSize TamanhoPilula(const TConteudoBotaoC& c) {
    if (c.Contador.isEmpty())
        return {0, 0};
    const QSize t = tamanhoLinha(FonteContador(FonteLegenda(c)), c.Contador);
    const int h = std::max(t.height() + Escalar(2), Escalar(18));
    // The width is never below the height, so the ends, drawn with a radius of half the height,
    // have room to be round. Where Escalar returns its argument, a 6 x 13 text gives a height of
    // 18 and a width of 20.
    const int w = std::max({t.width() + 2 * Escalar(6), Escalar(20), h});
    return {w, h};
}

// Works from the inside out: caption, pill and inline caps form a line, the line and the subtitle
// form a block, and the icon and the block are placed together. Coordinates ix, iy, bx and by are
// relative to r; its top left is added only when a result is stored.
TLayoutBotaoC LayoutDoBotao(const TConteudoBotaoC& c, const QRect& r) {
    TLayoutBotaoC L;
    const int W = r.width(), H = r.height();
    const QFont legenda = FonteLegenda(c);
    const QSize ic = tamanhoIcone(c);
    const QSize cap = tamanhoLegenda(c, legenda, W);
    const QSize pil = TamanhoPilula(c);
    const TMetricasTeclaC mt = MetricasDeTecla(c.PosicaoAtalho);
    const int sw = larguraAtalho(c, legenda);
    const QSize sub = tamanhoLinha(FonteSubtitulo(legenda), c.Subtexto);
    const bool atalhoNaLinha = sw > 0 && c.PosicaoAtalho == paDepoisDoTexto;

    // A gap is added only when something already stands before the part. Caption 50, pill 20 and
    // caps 30, with unscaled gaps, make 50 + 5 + 20 + 7 + 30 = 112.
    int lw = cap.width(), lh = cap.height();
    if (pil.width() > 0) {
        if (lw > 0)
            lw += Escalar(5);
        lw += pil.width();
        lh = std::max(lh, pil.height());
    }
    if (atalhoNaLinha) {
        if (lw > 0)
            lw += Escalar(7);
        lw += sw;
        lh = std::max(lh, mt.Altura);
    }
    const int bw = std::max(lw, sub.width());
    int bh = lh;
    if (sub.height() > 0)
        bh = lh > 0 ? lh + Escalar(1) + sub.height() : sub.height();

    // A shortcut in the corner does not count as content here, so such a button still centres its
    // icon. An explicit Margem switches this off.
    L.SoIcone = c.Texto.isEmpty() && c.Subtexto.isEmpty() && c.Contador.isEmpty() && !atalhoNaLinha && c.Margem == -1;
    const bool hor = horizontal(c.Layout);
    int s = (ic.width() > 0 && bw > 0) ? c.Espacamento : 0;
    int m = c.Margem;
    // Margem -1 centres icon and block as a group. With W 100, icon 16, block 40 and spacing 6,
    // livre is 44 and m is 19: the icon starts at 19, the block at 41 and ends at 81, leaving 19
    // on the right.
    if (m == -1) {
        const int livre = hor ? W - ic.width() - bw : H - ic.height() - bh;
        m = s == -1 ? livre / 3 : (livre - s) / 2;
    }
    // When the content is larger than the button the margin comes out negative; clamping pins the
    // group to the edge its layout starts from.
    m = std::max(m, 0);
    s = std::max(s, 0);

    int ix = 0, iy = 0, bx = 0, by = 0;
    if (hor) {
        // The + 1 rounds an odd remainder up: a height of 31 with an icon of 16 gives 8, not 7.
        // The block beside it rounds down.
        iy = (H - ic.height() + 1) / 2;
        ix = c.Layout == blGlyphLeft ? m : W - m - ic.width();
        by = (H - bh) / 2;
        bx = c.Layout == blGlyphLeft ? ix + ic.width() + s : ix - s - bw;
    } else {
        ix = (W - ic.width() + 1) / 2;
        iy = c.Layout == blGlyphTop ? m : H - m - ic.height();
        bx = (W - bw) / 2;
        by = c.Layout == blGlyphTop ? iy + ic.height() + s : iy - s - bh;
    }
    // Insets that differ move the centred group by half the difference, towards the smaller one:
    // Recuo 12 and RecuoDireito 4 shift it 4 to the right. An explicit Margem is left as set.
    if (c.RecuoDireito >= 0 && c.Margem == -1) {
        const int d = (recuoEfetivo(c) - c.RecuoDireito) / 2;
        ix += d;
        bx += d;
    }
    // Replaces the position found so far, including the inset shift and the rounding up, with
    // plain centring on both axes.
    if (L.SoIcone) {
        ix = (W - ic.width()) / 2;
        iy = (H - ic.height()) / 2;
    }
    const QPoint o = r.topLeft();
    L.Icone = QRect(o + QPoint(ix, iy), ic);

    // When the subtitle is the wider of the two, the line is centred above it.
    const int lx = bx + (bw - lw) / 2, ly = by;
    // Takes the caps, the pill and their gaps off the line again to get back to the caption's
    // width: 112 - 37 - 25 = 50. The conditions and gap sizes must mirror the ones that built lw,
    // or the pill shifts away from the caption.
    int legW = lw;
    if (atalhoNaLinha)
        legW -= sw + (cap.width() > 0 || pil.width() > 0 ? Escalar(7) : 0);
    if (pil.width() > 0)
        legW -= pil.width() + (cap.width() > 0 ? Escalar(5) : 0);
    // The caption gets the height of the whole line, so text centred in it lines up with a taller
    // pill or key cap.
    L.Legenda = QRect(o + QPoint(lx, ly), QSize(std::max(legW, 0), lh));
    if (pil.width() > 0) {
        const int px = cap.width() > 0 ? lx + legW + Escalar(5) : lx;
        L.Pilula = QRect(o + QPoint(px, ly + (lh - pil.height()) / 2), pil);
    }
    if (atalhoNaLinha) {
        L.XTeclas = r.left() + lx + lw - sw;
        // With no subtitle and the icon at the side, the caps are centred in the full button
        // height; otherwise only within their own line.
        if (sub.height() == 0 && hor)
            L.Teclas = QRect(r.left() + lx + lw - sw, r.top(), sw, H);
        else
            L.Teclas = QRect(o + QPoint(lx + lw - sw, ly), QSize(sw, lh));
    } else if (sw > 0) {
        // Corner caps hang from the top right with a scaled inset of 5 and take no part in the
        // centring of the rest.
        L.XTeclas = r.left() + W - Escalar(5) - sw;
        L.Teclas = QRect(L.XTeclas, r.top() + Escalar(5), sw, mt.Altura);
    }
    if (sub.height() > 0)
        L.Subtitulo = QRect(o + QPoint(bx + (bw - sub.width()) / 2, by + bh - sub.height()), sub);
    return L;
}

// Fills the three output colours for a style and state; clNone means that part is not painted.
// Disabled is settled first and ignores corAcento. Otherwise corAcento reaches only ebPrimario,
// ebSecundario and ebSutil, while the other styles take their colours from the palette alone. The
// second switch has no default, so a new style needs its own case there or the outputs stay
// unassigned.
void CoresDoBotao(TEstiloBotaoC estilo, quint8 estado, TColor corAcento, TColor& preenchimento, TColor& borda,
                  TColor& texto) {
    const TColor A = corAcento == clDefault ? Paleta.Acento : corAcento;
    const auto& P = Paleta;
    if (estado == 3) {
        switch (estilo) {
        case ebSutil: preenchimento = clNone; borda = clNone; texto = P.TextoDesabilitado; return;
        case ebSobreAcento:
        case ebPerigoSobreAcento: preenchimento = P.Acento; borda = P.AcentoPill; texto = P.AcentoBorda; return;
        case ebSutilSobreAcento: preenchimento = clNone; borda = clNone; texto = P.AcentoBorda; return;
        default: preenchimento = P.DesabilitadoFundo; borda = P.DesabilitadoBorda; texto = P.TextoDesabilitado; return;
        }
    }
    const bool hover = estado == 1, pressionado = estado == 2;
    switch (estilo) {
    case ebPrimario:
        texto = P.SobreAcento;
        preenchimento = pressionado ? M(A, clBlack, 0.18) : hover ? M(A, clBlack, 0.1) : A;
        borda = preenchimento;
        return;
    case ebSecundario:
        texto = A;
        borda = P.BordaForte;
        preenchimento = pressionado ? M(P.SuperficieArea, P.Borda, 0.4) : hover ? P.SuperficieArea : P.Superficie;
        return;
    case ebSutil:
        texto = A;
        if (pressionado) {
            preenchimento = M(P.SuperficieArea, P.Borda, 0.4);
            borda = clNone;
        } else if (hover) {
            preenchimento = P.SuperficieArea;
            borda = P.Separador;
        } else {
            preenchimento = clNone;
            borda = clNone;
        }
        return;
    case ebSobreAcento:
    case ebPerigoSobreAcento:
        texto = estilo == ebSobreAcento ? P.SobreAcento : P.AlertaClaro;
        borda = P.AcentoBorda;
        preenchimento = pressionado ? M(P.AcentoPill, clBlack, 0.15) : hover ? P.AcentoPill : P.Acento;
        return;
    case ebPerigo:
        texto = P.Erro;
        borda = P.ErroBorda;
        preenchimento = pressionado ? M(P.ErroFundo, P.ErroBorda, 0.4) : hover ? P.ErroFundo : P.Superficie;
        return;
    case ebSutilSobreAcento:
        texto = P.SobreAcento;
        borda = clNone;
        preenchimento = pressionado ? M(P.AcentoPill, clBlack, 0.15) : hover ? P.AcentoPill : clNone;
        return;
    }
}

void DesenharBotao(QPainter& p, const QRect& r, const TConteudoBotaoC& c, TEstiloBotaoC estilo, quint8 estado,
                   TColor corAcento, int raio, TElevacaoC elevacao, TColor corFundo, TColor fundo, bool tracejado,
                   TColor corBorda) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const TColor A = corAcento == clDefault ? Paleta.Acento : corAcento;
    const int R = raio < 0 ? Paleta.RaioBotao() : raio;
    const bool desabilitado = estado == 3;
    // A pressed button sinks by one level, so elevation 2 casts the shadow of level 1, and a
    // disabled one casts none.
    int nivel = elevacao;
    if (estado == 2 && elevacao > 0)
        nivel = elevacao - 1;
    else if (desabilitado)
        nivel = 0;
    // Uses the requested elevation and not nivel, so the body keeps the same rectangle in all
    // states and does not resize when pressed.
    const QRect corpo = AreaSemSombra(r, elevacao);
    TColor fill, border, text;
    CoresDoBotao(estilo, estado, A, fill, border, text);
    // A custom body colour replaces the style's fill and border and brings its own hover and
    // pressed shades; the text colour still comes from the style. When disabled, the style's
    // colours stand.
    if (corFundo != clDefault && !desabilitado) {
        fill = estado == 1 ? M(corFundo, clBlack, 0.06) : estado == 2 ? M(corFundo, clBlack, 0.12) : corFundo;
        border = M(corFundo, clBlack, 0.12);
    }
    // Comes after corFundo so that an explicit border colour wins. It recolours an existing border
    // but does not add one to a style whose border is clNone.
    if (corBorda != clDefault && border != clNone && !desabilitado)
        border = corBorda;
    if (nivel > 0 && fill != clNone)
        DesenharSombraElevacao(p, corpo, R, nivel, clBlack);
    if (fill != clNone || border != clNone) {
        if (tracejado && border != clNone) {
            // Fill and dashes are drawn separately: the fill goes first without a border, so the
            // dashes lie on top of it.
            if (fill != clNone)
                DesenharRetanguloArredondado(p, corpo, R, fill, clNone, 0);
            DesenharBordaTracejada(p, corpo, R, border, 1.2, 255);
        } else {
            DesenharRetanguloArredondado(p, corpo, R, fill, border, 1.0);
        }
    }
    // Pressing moves only the content, by one pixel right and down; the body stays put.
    const QRect conteudo = estado == 2 ? corpo.translated(1, 1) : corpo;
    DesenharConteudoBotao(p, c, conteudo, text, fill, desabilitado, fundo);
}

void DesenharConteudoBotao(QPainter& p, const TConteudoBotaoC& c, const QRect& r, TColor corTexto,
                           TColor corCorpo, bool desabilitado, TColor fundo) {
    // Font, pen and brush change many times below; the save and the matching restore at the end
    // keep that from the caller.
    p.save();
    const TLayoutBotaoC L = LayoutDoBotao(c, r);
    const QFont legenda = FonteLegenda(c);
    // The colour behind the content where the body has no fill.
    TColor corpo = corCorpo;
    // From here on corpo is mixed with other colours and used as text colour, so it has to be a
    // real colour: the body's fill, else the colour behind the button, else the palette's surface.
    if (corpo == clNone || corpo == clDefault)
        corpo = (fundo == clDefault || fundo == clNone) ? Paleta.Superficie : fundo;

    if (c.Png && !c.Png->vazia()) {
        DesenharPng(p, c.Png, L.Icone, desabilitado ? c.OpcoesPngDesabilitado : TOpcoesImagemC());
    } else if (c.Icone != icNenhum) {
        p.setBrush(ParaQColor(corpo));
        const double escala = c.EscalaIcone <= 0 ? 1.0 : c.EscalaIcone;
        if (temBadge(c)) {
            const TColor badge = desabilitado ? M(c.FundoIcone, corpo, 0.5) : c.FundoIcone;
            DesenharRetanguloArredondado(p, L.Icone, Escalar(6), badge, clNone, 0);
            p.setBrush(ParaQColor(badge));
            // CorIcone takes effect only on a badge and only while enabled; an icon without a
            // badge uses the text colour.
            const TColor corIc = (c.CorIcone == clDefault || desabilitado) ? corTexto : c.CorIcone;
            DesenharIconeCentrado(p, c.Icone, L.Icone, corIc, escala);
        } else {
            QRect alvo = L.Icone;
            // A side icon is centred over the full height of the content rectangle, keeping only
            // its left and width from the layout, so the layout's vertical rounding does not
            // affect it.
            if (horizontal(c.Layout) && !L.SoIcone)
                alvo = QRect(L.Icone.left(), r.top(), L.Icone.width(), r.height());
            DesenharIconeCentrado(p, c.Icone, alvo, corTexto, escala);
        }
    }
    // Drops the fill colour that was set for the icon before text is drawn.
    p.setBrush(Qt::NoBrush);
    if (!c.Texto.isEmpty()) {
        p.setFont(legenda);
        p.setPen(ParaQColor(corTexto));
        if (c.QuebrarTexto)
            DesenharTextoQuebrado(p, c.Texto, L.Legenda, alCentro, vaTopo, 0);
        else
            DesenharTexto(p, c.Texto, L.Legenda, DT_CENTER | DT_VCENTER);
    }
    if (!c.Contador.isEmpty()) {
        TColor pilula, textoPilula;
        // The default pill inverts the button: filled with the text colour, lettered with the body
        // colour. A pill with its own colour picks its text by luminance: (255, 200, 0) gives 193
        // and takes Paleta.Texto, while (0, 0, 255) gives 29 and takes white.
        if (c.CorContador == clDefault) {
            pilula = corTexto;
            textoPilula = corpo;
        } else {
            pilula = c.CorContador;
            textoPilula = LuminanciaDe(pilula) >= 150 ? Paleta.Texto : clWhite;
        }
        // Done after the text colour is chosen, so fading the pill cannot flip its lettering
        // between dark and white.
        if (desabilitado)
            pilula = M(pilula, corpo, 0.5);
        DesenharRetanguloArredondado(p, L.Pilula, L.Pilula.height() / 2, pilula, clNone, 0);
        p.setFont(FonteContador(legenda));
        p.setPen(ParaQColor(textoPilula));
        DesenharTexto(p, c.Contador, L.Pilula, DT_CENTER | DT_VCENTER);
    }
    if (!c.Subtexto.isEmpty()) {
        p.setFont(FonteSubtitulo(legenda));
        // The disabled text colour is used as it is; only an enabled subtitle is mixed with the
        // body.
        p.setPen(ParaQColor(desabilitado ? corTexto : M(corTexto, corpo, 0.35)));
        DesenharTexto(p, c.Subtexto, L.Subtitulo, DT_CENTER | DT_VCENTER);
    }
    const QStringList teclas = SepararTeclas(c.Atalho);
    if (!teclas.isEmpty()) {
        TColor f, t, b;
        CoresDeTecla(corpo, corTexto, f, t, b);
        // DesenharTeclas reads the painter's font, so this must be set first and be the font
        // larguraAtalho measured with.
        p.setFont(FonteAtalho(legenda));
        DesenharTeclas(p, teclas, L.XTeclas, L.Teclas.top(), L.Teclas.height(), MetricasDeTecla(c.PosicaoAtalho), f,
                       t, b, true);
    }
    p.restore();
}

// Adds insets, extra, icon, spacing and the wider of the text line and the subtitle. Insets of 12,
// an icon of 16, a spacing of 6 and a caption of 50 give 96. Caption text counts as a single line
// even when QuebrarTexto is set, and a corner shortcut adds nothing.
int LarguraIdealBotao(const TConteudoBotaoC& c, int extra) {
    const QFont legenda = FonteLegenda(c);
    int w = recuoEfetivo(c) + recuoDireitoEfetivo(c) + extra;
    const QSize ic = tamanhoIcone(c);
    const bool temTexto = !c.Texto.isEmpty() || !c.Subtexto.isEmpty();
    if (horizontal(c.Layout)) {
        w += ic.width();
        if (temTexto)
            w += c.Espacamento < 0 ? Escalar(6) : c.Espacamento;
    } else if (!temTexto) {
        w += ic.width();
    }
    int linha = tamanhoLinha(legenda, c.Texto).width();
    const QSize pil = TamanhoPilula(c);
    if (pil.width() > 0) {
        // The gaps of 5 and 7 repeat those in LayoutDoBotao; if they differ, the ideal width no
        // longer fits the line.
        if (linha > 0)
            linha += Escalar(5);
        linha += pil.width();
    }
    const int sw = larguraAtalho(c, legenda);
    if (c.PosicaoAtalho == paDepoisDoTexto && sw > 0) {
        if (linha > 0)
            linha += Escalar(7);
        linha += sw;
    }
    return w + std::max(linha, tamanhoLinha(FonteSubtitulo(legenda), c.Subtexto).width());
}

// Splits at plus signs while allowing plus itself as a key. "Ctrl+S" gives Ctrl and S. In "Ctrl++"
// the first plus ends Ctrl, and the second finds nothing collected and nothing after it, so it
// becomes the key. "Ctrl+" gives only Ctrl, and blank input gives an empty list.
QStringList SepararTeclas(const QString& atalho) {
    QStringList teclas;
    QString atual;
    for (int i = 0; i < atalho.size(); ++i) {
        const QChar ch = atalho.at(i);
        if (ch != u'+') {
            atual += ch;
            continue;
        }
        if (!atual.trimmed().isEmpty()) {
            teclas << atual.trimmed();
            atual.clear();
        } else if (atalho.mid(i + 1).trimmed().isEmpty()) {
            teclas << QStringLiteral("+");
            atual.clear();
            break;
        } else {
            // A plus with no key before it but text after it is kept as part of that text: "+A"
            // stays one key.
            atual += ch;
        }
    }
    if (!atual.trimmed().isEmpty())
        teclas << atual.trimmed();
    return teclas;
}

namespace {

int larguraTecla(const QFont& f, const QString& t, const TMetricasTeclaC& m) {
    return std::max(LarguraDoTexto(f, t) + 2 * m.MargemTexto, m.LarguraMinima);
}

} // namespace

int LarguraDasTeclas(const QFont& fonte, const QStringList& teclas, const TMetricasTeclaC& m) {
    if (teclas.isEmpty())
        return 0;
    int w = 0;
    for (const QString& t : teclas)
        w += larguraTecla(fonte, t, m);
    // One gap fewer than there are caps: widths 16 and 28 with an interval of 3 give 47. The early
    // return keeps an empty list from yielding a negative width.
    return w + m.Intervalo * int(teclas.size() - 1);
}

void DesenharTeclas(QPainter& p, const QStringList& teclas, int x, int y, int altura, const TMetricasTeclaC& m,
                    TColor preenchimento, TColor texto, TColor borda, bool relevo) {
    // Kept for the whole loop, since widths and text must use the font the caller set, even if a
    // drawing helper changes the painter's.
    const QFont f = p.font();
    const int top = y + (altura - m.Altura) / 2;
    for (const QString& t : teclas) {
        const int w = larguraTecla(f, t, m);
        const QRect cap(x, top, w, m.Altura);
        QRect interno = cap;
        if (relevo) {
            DesenharRetanguloArredondado(p, cap, m.Raio, borda, clNone, 0);
            // A raised cap is the border colour with a smaller face on top, inset by 1 on three
            // sides and 2 at the bottom, which leaves a thicker lower edge. The text is then
            // centred on the face's height, so in a 16 px cap both span 13 px.
            interno = cap.adjusted(1, 1, -1, -2);
            DesenharRetanguloArredondado(p, interno, std::max(m.Raio - 1, 0), preenchimento, clNone, 0);
            interno = QRect(cap.left(), cap.top() + 1, cap.width(), cap.height() - 3);
        } else {
            DesenharRetanguloArredondado(p, cap, m.Raio, preenchimento, borda, 1.0);
        }
        p.setPen(ParaQColor(texto));
        p.setFont(f);
        DesenharTexto(p, t, interno, DT_CENTER | DT_VCENTER);
        x += w + m.Intervalo;
    }
    // Leaves the painter with a solid brush; DesenharConteudoBotao discards it with its restore,
    // while a direct caller has to expect it.
    p.setBrush(Qt::SolidPattern);
}

int LuminanciaDe(TColor cor) {
    const TColor c = ColorToRGB(cor);
    // The weights add up to 1000, so the result stays between 0 and 255, rounded down.
    return (299 * Vermelho(c) + 587 * VerdeDe(c) + 114 * AzulDe(c)) / 1000;
}

void CoresDeTecla(TColor corCorpo, TColor corTexto, TColor& preenchimento, TColor& texto, TColor& borda) {
    // On a dark body the caps keep the button's text colour. If the body differs from the accent
    // by more than 60, summed over the three channels, they are shades of the body; closer than
    // that they use the palette's accent tones. Differences of 30, 20 and 10 total 60 and still
    // count as accent.
    if (LuminanciaDe(corCorpo) < 153) {
        const TColor c = ColorToRGB(corCorpo), a = Paleta.Acento;
        const int dif = std::abs(Vermelho(c) - Vermelho(a)) + std::abs(VerdeDe(c) - VerdeDe(a)) +
                        std::abs(AzulDe(c) - AzulDe(a));
        if (dif > 60) {
            preenchimento = M(corCorpo, clBlack, 0.2);
            borda = M(corCorpo, clBlack, 0.33);
        } else {
            preenchimento = Paleta.AcentoPill;
            borda = Paleta.AcentoBorda;
        }
        texto = corTexto;
    } else {
        // On a light body the palette decides all three colours and corTexto is ignored.
        preenchimento = Paleta.SuperficieArea;
        borda = Paleta.Borda;
        texto = Paleta.AcentoPill;
    }
}

} // namespace mesalto::controles
