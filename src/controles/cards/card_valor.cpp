/*
 * Lays out and paints a figure card and a separator line. The geometry lives in free functions
 * that take sizes and return rectangles, without touching a control. Linhas feeds them heights
 * measured from the fonts, with 0 for an empty text, and DesenharConteudo paints the bands that
 * come back non-empty. The separator follows the same path: AreaDaLinha gives the line,
 * TracosDaLinha cuts it into dashes, and Pintar fills them. Layout is computed anew at each paint,
 * so the setters just request a repaint.
 */
#include "controles/cards/card_valor.h"
#include "controles/cards/trocar_p.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QFontMetrics>
#include <QPainter>

namespace mesalto::controles {

using detalhe::Trocar;

namespace {
// Measures a fixed sample with a capital and a descender, so a line's height depends on its font
// and not on the text shown. The layout stays still when the value changes.
int AlturaRg(const QFont& f) { return QFontMetrics(f).boundingRect(QStringLiteral("Rg")).height(); }
} // namespace

TLinhasCardValorC LinhasCardValor(const QRect& r, int recuo, int hr, int hv, int hs)
{
    TLinhasCardValorC l;
    // Presence is decided before shrinking: a shrunk line may come to 0 px.
    const bool temRotulo = hr > 0, temValor = hv > 0, temSubtitulo = hs > 0;
    const int presentes = temRotulo + temValor + temSubtitulo;
    // Returning here also keeps total above zero for the divisions below.
    if (presentes == 0) return l;
    const int y0 = r.top() + 5;
    // QRect::bottom is inclusive, hence the + 1. A rectangle 58 high from 0 gives y0 = 5 and 48
    // free pixels.
    const int livre = (r.bottom() + 1 - 5) - y0;
    const int total = hr + hv + hs;
    int vao = 0;
    if (livre < total) {
        // With 20 px free for heights 10, 20 and 10, the lines become 5, 10 and 5. Division rounds
        // down, so their sum stays within the free height; a negative free height counts as 0.
        const int f = std::max(0, livre);
        hr = hr * f / total;
        hv = hv * f / total;
        hs = hs * f / total;
    } else {
        // There is one gap above, one below and one between neighbours. With 48 px free for
        // heights 10, 20 and 10, the gap is 8 / 4 = 2 and the lines start at 7, 19 and 41.
        vao = (livre - total) / (presentes + 1);
    }
    int y = y0;
    // Each call moves y down, so the calls must run from top to bottom. An absent line takes
    // neither gap nor height and keeps its empty rectangle.
    auto faixa = [&](QRect& destino, int h, bool presente) {
        if (!presente) return;
        y += vao;
        destino = QRect(QPoint(r.left() + recuo, y), QPoint(r.right() - recuo, y + h - 1));
        y += h;
    };
    faixa(l.Rotulo, hr, temRotulo);
    faixa(l.Valor, hv, temValor);
    faixa(l.Subtitulo, hs, temSubtitulo);
    return l;
}

TLinhasCardValorC LinhasCardValorComIcone(const QRect& r, int recuo, int t, int hr, int hv, int hs)
{
    TLinhasCardValorC l;
    const int bloco = hs > 0 ? t + hs : t;
    const int partes = hs > 0 ? 2 : 1;
    const int y0 = r.top() + 5;
    const int livre = (r.bottom() + 1 - 5) - y0;
    // When the block is too tall the gap drops to 0 and nothing is shrunk, unlike the layout
    // without an icon. With 48 px free, a tile of 36 alone gets a gap of 6; a subtitle of 10 under
    // it leaves 2 / 3 = 0.
    const int vao = livre < bloco ? 0 : (livre - bloco) / (partes + 1);
    l.Bloco = QRect(r.left() + recuo, y0 + vao, t, t);
    // The text starts 10 px after the tile: an inset of 12 and a tile of 36 put it 58 px from the
    // left edge.
    const int x = l.Bloco.right() + 1 + 10;
    const int direita = r.right() - recuo;
    // Takes the lower edge as exclusive, while the QRect corner is inclusive, hence base - 1.
    auto faixa = [&](int topo, int base) { return QRect(QPoint(x, topo), QPoint(direita, base - 1)); };
    const int topo = l.Bloco.top(), base = l.Bloco.bottom() + 1;
    if (hr > 0 && hv > 0) {
        l.Rotulo = faixa(topo, topo + hr);
        l.Valor = faixa(base - hv, base);
    } else if (hr > 0) {
        l.Rotulo = faixa(topo, base);
    } else if (hv > 0) {
        l.Valor = faixa(topo, base);
    }
    if (hs > 0)
        l.Subtitulo = QRect(QPoint(r.left() + recuo, base + vao), QPoint(r.right() - recuo, base + vao + hs - 1));
    return l;
}

// ---- TCardValorC ----------------------------------------------------------------

TCardValorC::TCardValorC(QWidget* parent) : TPainelC(parent)
{
    FFonteRotulo.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, false, false, Paleta.TextoMuted);
    FFonteValor.Padrao(Paleta.Fonte, Paleta.TamanhoDestaque, true, false, Paleta.Acento);
    FFonteSubtitulo.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, false, false, Paleta.TextoMuted);
    resize(172, 58);
    AtualizarMargens();
}

void TCardValorC::setRotulo(const QString& v) { if (Trocar(FRotulo, v)) update(); }
void TCardValorC::setValor(const QString& v) { if (Trocar(FValor, v)) update(); }
void TCardValorC::setSubtitulo(const QString& v) { if (Trocar(FSubtitulo, v)) update(); }
void TCardValorC::setCorValor(TColor v) { if (Trocar(FCorValor, v)) update(); }
// The range test comes first, so a rejected value does not reach the field.
void TCardValorC::setRecuo(int v) { if (v >= 0 && Trocar(FRecuo, v)) update(); }
void TCardValorC::setIcone(TIconeC v) { if (Trocar(FIcone, v)) update(); }
void TCardValorC::setCorIcone(TColor v) { if (Trocar(FCorIcone, v)) update(); }
void TCardValorC::setCorFundoIcone(TColor v) { if (Trocar(FCorFundoIcone, v)) update(); }

void TCardValorC::setFonteRotulo(const QFont& f)
{
    FFonteRotulo.setFonte(f);
    update();
}

void TCardValorC::setFonteValor(const QFont& f)
{
    FFonteValor.setFonte(f);
    update();
}

void TCardValorC::setFonteSubtitulo(const QFont& f)
{
    FFonteSubtitulo.setFonte(f);
    update();
}

TColor TCardValorC::CorValorEfetiva() const
{
    if (FCorValor != clDefault) return FCorValor;
    return FIcone == icNenhum ? Paleta.Acento : Paleta.Texto;
}

int TCardValorC::RaioPadrao() const { return Paleta.RaioPainel(); }

void TCardValorC::DefinirNome(const QString& nome)
{
    // This must be asked before the rename; afterwards the old name is gone and the caption cannot
    // be compared with it.
    const bool segue = TextoSegueNome(this, FRotulo);
    setObjectName(nome);
    if (segue) setRotulo(nome);
}

TLinhasCardValorC TCardValorC::Linhas() const
{
    const int hr = FRotulo.isEmpty() ? 0 : AlturaRg(FFonteRotulo.fonte());
    const int hv = FValor.isEmpty() ? 0 : AlturaRg(FFonteValor.fonte());
    const int hs = FSubtitulo.isEmpty() ? 0 : AlturaRg(FFonteSubtitulo.fonte());
    if (FIcone == icNenhum) return LinhasCardValor(AreaConteudo(), FRecuo, hr, hv, hs);
    // The tile side is scaled here on each call, while FRecuo is stored already scaled by the
    // member Escalar. The namespace is needed because that member hides the free function.
    return LinhasCardValorComIcone(AreaConteudo(), FRecuo, controles::Escalar(36), hr, hv, hs);
}

void TCardValorC::DesenharConteudo(QPainter& p, const QRect&)
{
    const TLinhasCardValorC l = Linhas();
    p.setBrush(Qt::NoBrush);
    auto linha = [&](const QString& texto, const QRect& faixa, const TFonteTemaC& fonte, TColor cor) {
        // A band can be empty although its text is not, when shrinking brought the line to 0 px.
        if (texto.isEmpty() || faixa.isEmpty()) return;
        p.setFont(fonte.fonte());
        p.setPen(ParaQColor(cor));
        DesenharTextoCentrado(p, texto, faixa, DT_LEFT);
    };
    if (FIcone != icNenhum && !l.Bloco.isEmpty()) {
        const int t = l.Bloco.width();
        DesenharRetanguloArredondado(p, l.Bloco, std::min(Paleta.RaioCampo(), t / 2),
                                     FCorFundoIcone == clDefault ? Paleta.Acento : FCorFundoIcone, clNone, 0);
        DesenharIconeCentrado(p, FIcone, l.Bloco, FCorIcone == clDefault ? Paleta.SobreAcento : FCorIcone,
                              EscalaDoLado(controles::Escalar(18)), 2);
    }
    // Upper case is applied only for painting. FRotulo keeps the text as given, which DefinirNome
    // relies on for its comparison.
    linha(FRotulo.toUpper(), l.Rotulo, FFonteRotulo, FFonteRotulo.cor());
    linha(FValor, l.Valor, FFonteValor, CorValorEfetiva());
    linha(FSubtitulo, l.Subtitulo, FFonteSubtitulo, FFonteSubtitulo.cor());
}

void TCardValorC::Escalar(int m, int d)
{
    TPainelC::Escalar(m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarFonte(&FFonteRotulo, m, d);
    EscalarFonte(&FFonteValor, m, d);
    EscalarFonte(&FFonteSubtitulo, m, d);
}

// ---- TSeparadorC ----------------------------------------------------------------

QRect AreaDaLinhaSeparador(const QSize& s, TOrientacaoSeparadorC o, int espessura, int recuo)
{
    const int e = espessura > 0 ? espessura : 1;
    int l, t, r, b;  // right and bottom exclusive
    if (o == osHorizontal) {
        // Centred across the control: height 8 and thickness 1 give y = 3.
        const int y = (s.height() - e) / 2;
        l = recuo, t = y, r = s.width() - recuo, b = y + e;
    } else {
        const int x = (s.width() - e) / 2;
        l = x, t = recuo, r = x + e, b = s.height() - recuo;
    }
    // An inset wider than half the control would turn the edges round. Width 20 with inset 15
    // gives l = 15 and r = 5; r is raised to 15, the line is empty and Pintar stops.
    r = std::max(r, l);
    b = std::max(b, t);
    return QRect(l, t, r - l, b - t);
}

QVector<QPair<int, int>> TracosDaLinha(int inicio, int fim, int traco, int vao)
{
    QVector<QPair<int, int>> r;
    // A period of at least 1 keeps the loop moving when traco and vao are both 0.
    const int periodo = std::max(1, traco + vao);
    // From 0 to 10 with dash 4 and gap 3 the pairs are 0 to 4 and 7 to 10, the second cut from 11.
    for (int x = inicio; x < fim; x += periodo) r.append({x, std::min(x + traco, fim)});
    return r;
}

TSeparadorC::TSeparadorC(QWidget* parent) : TControleGraficoC(parent) { resize(150, 8); }

void TSeparadorC::setOrientacao(TOrientacaoSeparadorC v) { if (Trocar(FOrientacao, v)) update(); }
void TSeparadorC::setEspessura(int v) { if (v >= 1 && Trocar(FEspessura, v)) update(); }
void TSeparadorC::setCor(TColor v) { if (Trocar(FCor, v)) update(); }
void TSeparadorC::setRecuo(int v) { if (v >= 0 && Trocar(FRecuo, v)) update(); }
void TSeparadorC::setTracejado(bool v) { if (Trocar(FTracejado, v)) update(); }

void TSeparadorC::Pintar(QPainter& p)
{
    // The line covers part of the control, so the rest is first filled with the colour behind it.
    if (parentWidget()) PreencherRetangulo(p, rect(), CorDeFundoDoConteiner(this));
    const QRect linha = AreaDaLinha();
    if (linha.isEmpty()) return;
    const TColor c = FCor == clDefault ? Paleta.Separador : FCor;
    if (!FTracejado) {
        PreencherRetangulo(p, linha, c);
        return;
    }
    const bool horizontal = FOrientacao == osHorizontal;
    // TracosDaLinha takes an exclusive end, so 1 is added to the inclusive right and bottom edges.
    const auto tracos = horizontal ? TracosDaLinha(linha.left(), linha.right() + 1, controles::Escalar(4), controles::Escalar(3))
                                   : TracosDaLinha(linha.top(), linha.bottom() + 1, controles::Escalar(4), controles::Escalar(3));
    for (const auto& [a, b] : tracos) {
        const QRect r = horizontal ? QRect(a, linha.top(), b - a, linha.height())
                                   : QRect(linha.left(), a, linha.width(), b - a);
        PreencherRetangulo(p, r, c);
    }
}

void TSeparadorC::Escalar(int m, int d)
{
    TControleGraficoC::Escalar(m, d);
    // FEspessura is not scaled, so a line of 1 px stays 1 px.
    EscalarMedida(FRecuo, m, d);
}

} // namespace mesalto::controles
