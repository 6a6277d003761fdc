/*
 * Draws the small marks used inside rows and cells: pills, status bars, side strips, dots, check
 * boxes, radio buttons and a label with a required tag. The functions keep no state of their own
 * and depend on the palette, the global scale and their arguments. For pills, LarguraDaPilula
 * measures, RetanguloDaPilula places the result in the row and PintarPilula paints it;
 * PintarPilulaNaLinha chains these steps. Measuring and painting repeat the same offsets, so a
 * change to one needs the same change in the other. A negative size generally selects a scaled
 * default, and clDefault a palette colour.
 */
#include "controles/cards/pintor_celula.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"

#include <QPainter>

namespace mesalto::controles {

namespace {
int S(int v) { return Escalar(v); }
// Only the default is scaled; an explicit indent is taken as final pixels. Resolving an already
// resolved value leaves it unchanged, so each function in the chain can call this.
int Recuo(int recuo) { return recuo < 0 ? S(9) : recuo; }
} // namespace

QFont FontePilula(const QFont* fonte)
{
    // Works on a copy, so the caller's font does not turn bold. A null pointer selects the palette
    // font.
    QFont f = fonte ? *fonte : FonteDaPaleta(S(Paleta.TamanhoTexto));
    f.setBold(true);
    return f;
}

void AplicarFontePilula(QPainter& p, const QFont* fonte) { p.setFont(FontePilula(fonte)); }

int LarguraDoIconeDaPilula(bool comTexto) { return LadoDoIcone(0.9) + (comTexto ? S(3) : 0); }

int LarguraDaPilula(const QString& texto, const QFont* fonte, TEstiloBadgeC estilo, TIconeC icone, int recuo)
{
    recuo = Recuo(recuo);
    const int w = LarguraDoTexto(FontePilula(fonte), texto);
    // The dot style has its own fixed spacing and ignores the indent and the icon. Unscaled, a
    // 40-pixel text needs 40 + 2 + 8 + 6 + 2 = 58. The dot branch of PintarPilula uses the same
    // offsets.
    if (estilo == ebPonto) return w + S(2) + S(8) + S(6) + S(2);
    int r = 2 * recuo + w;
    if (icone != icNenhum) r += LarguraDoIconeDaPilula(!texto.isEmpty());
    return r;
}

QRect RetanguloDaPilula(const QRect& r, const QString& texto, TEstiloBadgeC estilo, TAlinhaCelulaC alinhamento,
                        const QFont* fonte, int x, TIconeC icone, int recuo)
{
    if (texto.isEmpty() && icone == icNenhum) return QRect();
    const int w = LarguraDaPilula(texto, fonte, estilo, icone, recuo);
    // The pill leaves 12 pixels of the row free but stays between 18 and 24 high: a row of 32
    // gives 20, one of 24 gives 18 and one of 48 gives 24.
    const int h = std::clamp(r.height() - S(12), S(18), S(24));
    const int topo = r.top() + (r.height() - h) / 2;
    const int direitaR = r.left() + r.width();
    int esquerda;
    // An x of zero or more is a left edge in painter coordinates and overrides the alignment; a
    // negative x means none was given.
    if (x >= 0)
        esquerda = x;
    else if (alinhamento == acCentro)
        esquerda = r.left() + (r.width() - w) / 2;
    else if (alinhamento == acDireita)
        esquerda = direitaR - S(8) - w;
    else
        esquerda = r.left() + S(8);
    // Cuts the pill 4 pixels before the row's right edge. In a row 60 wide starting at 0, a
    // left-aligned pill of 80 runs from 8 to 56. If no width remains the rectangle is empty, and
    // PintarPilulaNaLinha then paints nothing.
    const int direita = std::min(esquerda + w, direitaR - S(4));
    return QRect(esquerda, topo, direita - esquerda, h);
}

QRect PintarPilula(QPainter& p, const QRect& r, const QString& texto, TColor cor, TEstiloBadgeC estilo,
                   const QFont* fonte, int raio, TIconeC icone, TColor corBorda, int recuo, TColor corTexto)
{
    if ((texto.isEmpty() && icone == icNenhum) || r.width() <= 0 || r.height() <= 0) return QRect();
    recuo = Recuo(recuo);
    if (cor == clDefault) cor = Paleta.Acento;
    // A part left at clNone is not drawn. The cases below change only what differs: corTexto
    // counts just for ebSolido and corBorda just for ebContorno.
    TColor fundo = clNone, borda = clNone, textoCor = cor;
    switch (estilo) {
    case ebSolido:
        fundo = cor;
        textoCor = corTexto == clDefault ? Paleta.SobreAcento : corTexto;
        break;
    case ebSuave:
        fundo = MisturarCores(Paleta.Superficie, cor, 0.15);
        borda = MisturarCores(Paleta.Superficie, cor, 0.35);
        break;
    case ebContorno:
        borda = corBorda == clDefault ? cor : corBorda;
        break;
    case ebCampo:
        fundo = Paleta.SuperficieAlt;
        borda = Paleta.Borda;
        break;
    case ebPonto:
        textoCor = Paleta.Texto;
        break;
    }
    p.save();
    AplicarFontePilula(p, fonte);
    p.setBrush(Qt::NoBrush);
    p.setPen(ParaQColor(textoCor));
    // This style has no background, so the radius, border and icon play no part. It returns early
    // and therefore needs its own restore to balance the save above.
    if (estilo == ebPonto) {
        const int d = S(8);
        PreencherCirculo(p, r.left() + S(2), r.top() + (r.height() - d) / 2, d, cor);
        const int x = r.left() + S(2) + d + S(6);
        DesenharTextoCentrado(p, texto, QRect(x, r.top(), r.left() + r.width() - x, r.height()));
        p.restore();
        return r;
    }
    // A negative radius gives fully rounded ends, and a larger one is capped at half the height:
    // for a height of 20, -1 gives 10, 4 stays 4 and 30 becomes 10.
    const int rr = raio < 0 ? r.height() / 2 : std::min(r.height() / 2, raio);
    DesenharRetanguloArredondado(p, r, rr, fundo, borda, borda == clNone ? 0 : 1.0);
    if (icone == icNenhum) {
        DesenharTextoCentrado(p, texto, r, DT_CENTER);
    } else if (!texto.isEmpty()) {
        const int u = LadoDoIcone(0.9);
        const QRect ri(r.left() + recuo - S(1), r.top() + (r.height() - u) / 2, u, u);
        DesenharIcone(p, icone, ri, textoCor, 0.9);
        // Icon and text both sit one pixel left of the plain indent. With an indent of 9 and an
        // icon of 14, the icon starts at 8 and the text at 25; a 40-pixel text then ends at 65 in
        // a pill measured at 75.
        const int x = r.left() + recuo + u + S(3) - S(1);
        DesenharTextoCentrado(p, texto, QRect(x, r.top(), r.left() + r.width() - x, r.height()));
    } else {
        // An icon alone grows with the pill but not below 0.9: a height of 24 gives 0.9, 28 gives
        // 1.0 and 56 gives 2.0, unscaled.
        const double escala = std::max(0.9, r.height() / double(S(28)));
        const int u = LadoDoIcone(escala);
        DesenharIcone(p, icone, QRect(r.center().x() - u / 2 + 1, r.center().y() - u / 2 + 1, u, u), textoCor, escala);
    }
    p.restore();
    return r;
}

QRect PintarPilulaNaLinha(QPainter& p, const QRect& r, const QString& texto, TColor cor, TEstiloBadgeC estilo,
                          TAlinhaCelulaC alinhamento, const QFont* fonte, int x, int raio, TIconeC icone, int recuo,
                          TColor corTexto)
{
    const QRect rp = RetanguloDaPilula(r, texto, estilo, alinhamento, fonte, x, icone, recuo);
    if (rp.isEmpty()) return QRect();
    return PintarPilula(p, rp, texto, cor, estilo, fonte, raio, icone, clDefault, recuo, corTexto);
}

void PintarBarraDeStatus(QPainter& p, const QRect& r, TColor cor, int largura, int recuo)
{
    if (largura < 0) largura = S(4);
    if (recuo < 0) recuo = S(4);
    if (cor == clDefault) cor = Paleta.Acento;
    if (largura == 0 || cor == clNone) return;
    // The indent applies to top and bottom only, so a row of 32 with the default 4 gets a bar 24
    // high, flush with the left edge.
    const QRect barra(r.left(), r.top() + recuo, largura, r.height() - 2 * recuo);
    DesenharRetanguloArredondado(p, barra, largura / 2, cor, clNone, 0);
}

void PintarFaixaLateral(QPainter& p, const QRect& r, int raio, TColor cor, int largura, int recuo)
{
    if (largura < 0) largura = S(4);
    if (recuo < 0) recuo = 0;
    if (cor == clDefault) cor = Paleta.Acento;
    if (cor == clNone || largura <= 0) return;
    const QRect card = r.adjusted(recuo, recuo, -recuo, -recuo);
    if (card.isEmpty()) return;
    p.save();
    // The full rounded card is drawn but only its left strip shows, so the strip follows the curve
    // of the corners. Intersecting keeps any clip the caller had set.
    p.setClipRect(QRect(card.left(), card.top(), largura, card.height()), Qt::IntersectClip);
    // Taking the indent off the radius keeps the inner curve parallel to the outer one: radius 8
    // with indent 1 gives 7.
    DesenharRetanguloArredondado(p, card, std::max(0, raio - recuo), cor, clNone, 0);
    p.restore();
}

void PintarPontoComTexto(QPainter& p, const QRect& r, const QString& texto, TColor cor, int tamanho, int recuo)
{
    if (cor == clDefault) cor = Paleta.Alerta;
    if (tamanho < 0) tamanho = S(8);
    if (recuo < 0) recuo = S(6);
    PreencherCirculo(p, r.left() + recuo, r.top() + (r.height() - tamanho) / 2, tamanho, cor);
    if (texto.isEmpty()) return;
    p.save();
    // The text uses the painter's current font in bold, so the caller has to set the font
    // beforehand.
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(ParaQColor(cor));
    p.setBrush(Qt::NoBrush);
    const int x = r.left() + recuo + tamanho + S(6);
    DesenharTextoCentrado(p, texto, QRect(x, r.top(), r.left() + r.width() - S(4) - x, r.height()));
    p.restore();
}

void PintarCaixaDeMarcacao(QPainter& p, const QRect& r, bool marcado, TColor cor)
{
    if (cor == clDefault) cor = Paleta.Acento;
    const int w = r.width();
    if (marcado) {
        DesenharRetanguloArredondado(p, r, S(4), cor, cor, 1.0);
        // Both axes are percentages of the width, so the box is expected to be square. The -1 is
        // there because QRect built from two points includes both. A box of 18 gives a tick from 3
        // to 12 across and 5 to 11 down.
        const QRect tique(QPoint(r.left() + w * 22 / 100, r.top() + w * 30 / 100),
                          QPoint(r.left() + w * 76 / 100 - 1, r.top() + w * 70 / 100 - 1));
        DesenharMarcaCheck(p, tique, Paleta.SobreAcento, 2 * FatorGlobal());
    } else {
        DesenharRetanguloArredondado(p, r, S(4), Paleta.Superficie, Paleta.BordaForte, 1.0);
    }
}

QRect PintarCaixaDeMarcacaoNaLinha(QPainter& p, const QRect& r, bool marcado, TColor cor, int tamanho)
{
    if (tamanho < 0) tamanho = S(18);
    // Sits against the right of the row: with a width of 100 and the default size, the box starts
    // at 74. It is returned so the caller knows where it was placed.
    const QRect caixa(r.left() + r.width() - S(8) - tamanho, r.top() + (r.height() - tamanho) / 2, tamanho, tamanho);
    PintarCaixaDeMarcacao(p, caixa, marcado, cor);
    return caixa;
}

void PintarBotaoDeOpcao(QPainter& p, int x, int y, bool selecionado, TColor cor, int tamanho)
{
    if (cor == clDefault) cor = Paleta.Acento;
    if (tamanho < 0) tamanho = S(16);
    tamanho = std::max(tamanho, S(8));
    // x and y are the centre. At the default 16 the ring spans 16 pixels from x - 8, and the inner
    // dot is 8 wide from x - 4.
    const int r = tamanho / 2;
    const QRect quadrado(x - r, y - r, tamanho, tamanho);
    PreencherCirculo(p, quadrado.left(), quadrado.top(), tamanho, Paleta.Superficie);
    if (selecionado) {
        DesenharBordaArredondada(p, quadrado, r, cor, 1.8 * FatorGlobal(), false, 255);
        PreencherCirculo(p, x - r / 2, y - r / 2, r, cor);
    } else {
        DesenharBordaArredondada(p, quadrado, r, Paleta.BordaForte, 1.4 * FatorGlobal(), false, 255);
    }
}

void PintarRotuloObrigatorio(QPainter& p, const QRect& r, const QString& texto, const QFont& fonte,
                             const QFont* fontePilula, bool obrigatorio)
{
    const QString rotulo = QStringLiteral("OBRIGATÓRIO");
    const int b = obrigatorio ? LarguraDaPilula(rotulo, fontePilula, ebSolido, icNenhum) : 0;
    int proximoX = r.left();
    if (!texto.isEmpty()) {
        p.save();
        p.setFont(fonte);
        p.setBrush(Qt::NoBrush);
        int limite = r.left() + r.width();
        // The tag's width is set aside before the text is drawn. In a row of 200 with a tag of 90,
        // the text may use 104: a 60-pixel text puts the tag at 66, while one of 150 is held to
        // 104 and the tag starts at 110. The max keeps the text width from going negative in a
        // narrow row.
        if (b > 0) limite = std::max(r.left(), limite - b - S(6));
        const int disponivel = limite - r.left();
        DesenharTextoCentrado(p, texto, QRect(r.left(), r.top(), disponivel, r.height()));
        proximoX = r.left() + std::min(LarguraDoTexto(fonte, texto), disponivel) + S(6);
        p.restore();
    }
    // Passing proximoX as x as well makes the tag start exactly there, without the 8 pixels that
    // left alignment would add.
    if (b > 0)
        PintarPilulaNaLinha(p, QRect(proximoX, r.top(), r.left() + r.width() - proximoX, r.height()), rotulo,
                            Paleta.Alerta, ebSolido, acEsquerda, fontePilula, proximoX);
}

} // namespace mesalto::controles
