/*
 * Builds and paints a one-line or wrapped text label whose content, colours and strike-out can
 * come from fixed properties or from fields of the current record. The setters store a value and
 * then refresh only what it affects: repaint, own width, or the position of siblings. Nothing
 * resolved is cached: the effective getters work out text, font and colour afresh at each call,
 * and both measuring and painting go through them. LarguraDoTexto and PintarCard must therefore
 * add up the same pieces, because the extents reported to siblings come from the first and the
 * pixels from the second.
 */
#include "controles/grid/rotulo.h"

#include "controles/foundation/fator_janela.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mesalto::controles {

using mesalto::dados::Campo;
using mesalto::dados::TipoCampo;

TEstiloVarianteC EstiloDaVariante(TVarianteRotuloC v)
{
    switch (v) {
    case trTitulo: return {Paleta.TamanhoTitulo, true, Paleta.Texto};
    case trCampo: return {Paleta.TamanhoSubtitulo, true, Paleta.Texto};
    case trAjuda: return {Paleta.TamanhoTexto, false, Paleta.TextoMuted};
    // The smallest variant shares the return below the switch, which also serves a value outside
    // the enumeration, so the function has a result on every path.
    case trSubtexto: break;
    }
    return {Paleta.TamanhoTexto, false, Paleta.TextoMuted};
}

TRotuloC::TRotuloC(QWidget* parent) : TControleDeCardDBC(parent)
{
    FGestoPelaBase = true;
    const TEstiloVarianteC e = EstiloDaVariante(FVariante);
    AplicarFontePadrao(e.Tamanho, e.Negrito, clDefault);
    resize(120, 18);
}

// ---- setters -------------------------------------------------------------

void TRotuloC::setCampoTexto(const QString& nome)
{
    setCampoLigado(nome);
    DadosMudaram();
}

// Shared tail of the setters that change what the text measures. The width is fitted first because
// AlinharSeguidores concerns siblings placed by this label's extent, which must already be the new
// one. With realinhar false the siblings are not realigned by this call.
void TRotuloC::MudouMedida(bool realinhar)
{
    AjustarSeAuto();
    update();
    if (realinhar) AlinharSeguidores();
}

void TRotuloC::AjustarSeAuto()
{
    if (FAutoLargura) AjustarLargura();
}

void TRotuloC::SetTexto(const QString& v)
{
    if (v == FTexto) return;
    FTexto = v;
    AjustarSeAuto();
    update();
    ConteudoMudou();
}

void TRotuloC::SetVariante(TVarianteRotuloC v)
{
    if (v == FVariante) return;
    // Stored before the font is applied, because FontePrincipal and CorPrincipal look the variant
    // up again through this field.
    FVariante = v;
    const TEstiloVarianteC e = EstiloDaVariante(v);
    AplicarFontePadrao(e.Tamanho, e.Negrito, clDefault);
}

void TRotuloC::SetCorTexto(TColor c)
{
    if (c == FCorTexto) return;
    FCorTexto = c;
    update();
}

void TRotuloC::SetFonteRotulo(const QFont& f, TColor cor)
{
    FFonte.setFonte(f);
    // clDefault means the caller gave no colour, so the one already held by FFonte stays.
    if (cor != clDefault) FFonte.setCor(cor);
    FonteMudou();
}

void TRotuloC::FonteMudou() { MudouMedida(true); }

void TRotuloC::SetAlinhamento(Qt::Alignment a)
{
    // Vertical bits are dropped first, so AlignRight | AlignTop is taken as AlignRight. What
    // remains must be exactly one of the three values; zero, AlignJustify or a combination leaves
    // the label unchanged.
    a &= Qt::AlignHorizontal_Mask;
    if (a != Qt::AlignLeft && a != Qt::AlignRight && a != Qt::AlignHCenter) return;
    if (a == FAlinhamento) return;
    FAlinhamento = a;
    update();
}

void TRotuloC::SetAlinhamentoVertical(Qt::Alignment a)
{
    a &= Qt::AlignVertical_Mask;
    if (a != Qt::AlignTop && a != Qt::AlignVCenter && a != Qt::AlignBottom) return;
    if (a == FAlinhamentoVertical) return;
    FAlinhamentoVertical = a;
    update();
}

void TRotuloC::SetQuebrarLinha(bool v)
{
    if (v == FQuebrarLinha) return;
    FQuebrarLinha = v;
    update();
}

void TRotuloC::SetElidir(bool v)
{
    if (v == FElidir) return;
    FElidir = v;
    update();
}

void TRotuloC::SetMaximoLinhas(int v)
{
    if (v < 0 || v == FMaximoLinhas) return;
    FMaximoLinhas = v;
    update();
}

void TRotuloC::SetAutoLargura(bool v)
{
    if (v == FAutoLargura) return;
    FAutoLargura = v;
    // Turning the option on fits the width at once; turning it off keeps the last fitted width, as
    // AjustarSeAuto then does nothing.
    AjustarSeAuto();
    update();
}

void TRotuloC::SetPrefixo(const QString& v)
{
    if (v == FPrefixo) return;
    FPrefixo = v;
    MudouMedida(true);
}

void TRotuloC::SetSufixo(const QString& v)
{
    if (v == FSufixo) return;
    FSufixo = v;
    MudouMedida(true);
}

void TRotuloC::SetFormato(const QString& v)
{
    if (v == FFormato) return;
    FFormato = v;
    MudouMedida(false);
}

void TRotuloC::SetCampoCor(const QString& v)
{
    if (v == FCampoCor) return;
    FCampoCor = v;
    update();
}

void TRotuloC::SetRiscado(bool v)
{
    if (v == FRiscado) return;
    FRiscado = v;
    update();
}

void TRotuloC::SetCampoRiscado(const QString& v)
{
    if (v == FCampoRiscado) return;
    FCampoRiscado = v;
    update();
}

void TRotuloC::SetDetalhe(const QString& v)
{
    if (v == FDetalhe) return;
    FDetalhe = v;
    MudouMedida(true);
}

void TRotuloC::SetCorDetalhe(TColor c)
{
    if (c == FCorDetalhe) return;
    FCorDetalhe = c;
    update();
}

void TRotuloC::SetCampoDetalhe(const QString& v)
{
    if (v == FCampoDetalhe) return;
    FCampoDetalhe = v;
    MudouMedida(false);
}

void TRotuloC::SetCampoCorDetalhe(const QString& v)
{
    if (v == FCampoCorDetalhe) return;
    FCampoCorDetalhe = v;
    update();
}

void TRotuloC::SetNegritoDetalhe(bool v)
{
    if (v == FNegritoDetalhe) return;
    FNegritoDetalhe = v;
    MudouMedida(false);
}

void TRotuloC::SetAlturaDetalhe(int v)
{
    if (v < 0 || v == FAlturaDetalhe) return;
    FAlturaDetalhe = v;
    MudouMedida(false);
}

void TRotuloC::SetVaoDetalhe(int v)
{
    // -1 is a valid value here and selects the default gap in LarguraDetalhe; 0 means no gap at
    // all.
    if (v < -1 || v == FVaoDetalhe) return;
    FVaoDetalhe = v;
    MudouMedida(false);
}

void TRotuloC::SetEspacoLetras(int v)
{
    if (v < 0 || v == FEspacoLetras) return;
    FEspacoLetras = v;
    MudouMedida(true);
}

// ---- effective values ----------------------------------------------------

QString TRotuloC::TextoEfetivo() const
{
    QString t;
    if (Campo* c = Field(); c && !c->IsNull()) {
        try {
            const TipoCampo tipo = c->DataType();
            const bool data = tipo == TipoCampo::Data || tipo == TipoCampo::Hora
                              || tipo == TipoCampo::DataHora;
            // The format is tried only on numeric and date or time fields; any other type, or a
            // blank format, uses the field's own text.
            if (!FFormato.isEmpty() && mesalto::dados::tipoNumerico(tipo))
                t = mesalto::FormatFloat(FFormato, c->AsFloat());
            else if (!FFormato.isEmpty() && data)
                t = mesalto::FormatDateTime(FFormato, c->AsDateTime());
            else
                t = c->AsString();
        } catch (...) {
            // A value that can't be read or formatted counts as empty, so the label falls back to
            // its fixed text and painting goes on.
            t.clear();
        }
    }
    // Prefix and suffix wrap field text only. With prefix "R$ " and field text "12,50" the result
    // is "R$ 12,50"; with a NULL or empty field, FTexto is returned bare.
    if (!t.isEmpty()) return FPrefixo + t + FSufixo;
    return FTexto;
}

QString TRotuloC::DetalheEfetivo() const
{
    if (!FCampoDetalhe.isEmpty() && DataSource()) {
        const QString t = TextoDe(FCampoDetalhe);
        if (!t.isEmpty()) return t;
    }
    return FDetalhe;
}

bool TRotuloC::RiscadoEfetivo() const
{
    // The fixed flag wins, so the field can add the strike-out but not remove it.
    if (FRiscado) return true;
    return !FCampoRiscado.isEmpty() && BooleanoDoCampo(FLink.DataSet(), FCampoRiscado, false);
}

QFont TRotuloC::FontePrincipal() const
{
    QFont f;
    // A font that passes FonteArmazenavel is used whole. Otherwise face and weight come from the
    // current Paleta and variant, and FFonte supplies only its height.
    if (FonteArmazenavel(&FFonte)) {
        f = FFonte.fonte();
    } else {
        const TEstiloVarianteC e = EstiloDaVariante(FVariante);
        f = QFont(Paleta.Fonte);
        const int altura = FFonte.fonte().pixelSize();
        // pixelSize() is -1 for a font set in points, and then the variant's size is converted
        // from points at 96 dpi: 9 points give 9 * 96 / 72 = 12 pixels.
        f.setPixelSize(altura > 0 ? altura : std::max(1, MulDiv(e.Tamanho, 96, 72)));
        f.setBold(e.Negrito);
    }
    if (RiscadoEfetivo()) f.setStrikeOut(true);
    return f;
}

// First match wins: disabled, colour field, CorTexto, the user font's colour, the variant's
// colour. clNone is passed as the fallback for text that is no colour, so such a value, like
// clDefault, moves on to the next source.
TColor TRotuloC::CorPrincipal() const
{
    if (!isEnabled()) return Paleta.TextoDesabilitado;
    if (!FCampoCor.isEmpty() && DataSource()) {
        const TColor c = TextoParaCor(TextoDe(FCampoCor), clNone);
        if (c != clNone && c != clDefault) return c;
    }
    if (FCorTexto != clDefault) return FCorTexto;
    if (FonteArmazenavel(&FFonte) && FFonte.cor() != clDefault) return FFonte.cor();
    return EstiloDaVariante(FVariante).Cor;
}

QFont TRotuloC::FonteDoDetalhe() const
{
    // Starting from the main font lets the detail inherit its face and strike-out. The weight is
    // always replaced, while the size changes only when FAlturaDetalhe is above 0.
    QFont f = FontePrincipal();
    f.setBold(FNegritoDetalhe);
    if (FAlturaDetalhe > 0) f.setPixelSize(FAlturaDetalhe);
    return f;
}

TColor TRotuloC::CorDoDetalhe() const
{
    if (!isEnabled()) return Paleta.TextoDesabilitado;
    if (!FCampoCorDetalhe.isEmpty() && DataSource()) {
        const TColor c = TextoParaCor(TextoDe(FCampoCorDetalhe), clNone);
        if (c != clNone && c != clDefault) return c;
    }
    return FCorDetalhe == clDefault ? Paleta.TextoMuted : FCorDetalhe;
}

int TRotuloC::LarguraDetalhe(bool comGap) const
{
    const QString d = DetalheEfetivo();
    if (d.isEmpty()) return 0;
    int w = mesalto::controles::LarguraDoTexto(FonteDoDetalhe(), d);
    // The qualified names are needed because this class has members called Escalar and
    // LarguraDoTexto, which hide the free functions.
    if (comGap) w += FVaoDetalhe < 0 ? mesalto::controles::Escalar(4) : FVaoDetalhe;
    return w;
}

// ---- measuring -----------------------------------------------------------

bool TRotuloC::NadaAMostrar() const
{
    // The main text is trimmed but the detail is not, so a detail made of spaces still counts as
    // content. TemConteudo is the exact negation and must change together with this.
    return TextoEfetivo().trimmed().isEmpty() && DetalheEfetivo().isEmpty();
}

int TRotuloC::LarguraPrincipal(const QString& texto) const
{
    // Emoji go through the library's own measure; LarguraDoTexto picks it.
    return mesalto::controles::LarguraDoTexto(FontePrincipal(), texto);
}

// Width of the content on a single line. A 60-pixel text of 10 characters with spacing 2, plus a
// 30-pixel detail and gap 4, gives 60 + 20 + 34 = 114. When wrapping, spacing and detail are left
// out because PintarCard draws neither.
int TRotuloC::LarguraDoTexto() const
{
    const QString t = TextoEfetivo();
    const QString d = DetalheEfetivo();
    if (t.isEmpty() && d.isEmpty()) return 0;
    int w = 0;
    if (!t.isEmpty()) {
        w = LarguraPrincipal(t);
        if (!FQuebrarLinha) w += int(t.size()) * FEspacoLetras;
    }
    if (!FQuebrarLinha) w += LarguraDetalhe(!t.isEmpty());
    return w;
}

// Wrapped text is measured at the label's present width, so a change of width can change the
// result. Otherwise it is one line of the main font, even for an empty text, and a taller detail
// is not counted.
int TRotuloC::AlturaDoTexto() const
{
    const QFont f = FontePrincipal();
    const QString t = TextoEfetivo();
    if (FQuebrarLinha && !t.trimmed().isEmpty())
        return MedirTextoQuebrado(f, t, std::max(1, width()), FMaximoLinhas).Altura;
    return QFontMetrics(f).height();
}

QStringList TRotuloC::LinhasDoTexto() const
{
    if (FMaximoLinhas <= 0 || !FQuebrarLinha) return {};
    return mesalto::controles::LinhasDoTexto(FontePrincipal(), TextoEfetivo(), std::max(1, width()),
                                             FMaximoLinhas);
}

void TRotuloC::AjustarLargura()
{
    const int w = LarguraDoTexto();
    // An empty text measures 0 and keeps the present width, so the label doesn't collapse. The
    // equality test avoids notifying the forms when nothing changed.
    if (w <= 0 || w == width()) return;
    SetBounds(QRect(x(), y(), w, height()));
    NotificarFormularios(this);
}

// Left edge of the drawn text in the parent's coordinates. With x 10, width 100 and text 40 wide,
// right alignment gives 70 and centring gives 40; FimDoConteudo then gives 110 and 80. With
// nothing to show, the start is the right edge and the end is the left one, an inverted range that
// AreaDeFundo turns into an empty rectangle.
int TRotuloC::InicioDoConteudo() const
{
    if (isHidden() || !Aparece() || NadaAMostrar()) return x() + width();
    if (!parentWidget() || FAutoLargura) return x();
    const int m = std::min(width(), LarguraDoTexto());
    if (FAlinhamento == Qt::AlignRight) return x() + width() - m;
    if (FAlinhamento == Qt::AlignHCenter) return x() + (width() - m) / 2;
    return x();
}

int TRotuloC::FimDoConteudo() const
{
    if (isHidden() || !Aparece() || NadaAMostrar()) return x();
    if (!parentWidget() || FAutoLargura) return x() + width();
    const int m = std::min(width(), LarguraDoTexto());
    if (FAlinhamento == Qt::AlignRight) return x() + width();
    if (FAlinhamento == Qt::AlignHCenter) return x() + (width() + m) / 2;
    return x() + m;
}

// ---- card slots ----------------------------------------------------------

QString TRotuloC::TextoDe(const QString& nome) const
{
    return nome.isEmpty() ? QString() : controles::TextoDoCampo(FLink.DataSet(), nome, false);
}

// Joins the field text with the values of the four auxiliary fields, so two records with the same
// text but another colour or detail give different strings. Each value follows a control character
// from 1 to 4 that tells which field it came from: text "10" with "S" in the strike-out field
// gives "10", character 2, "S".
QString TRotuloC::TextoDoCard() const
{
    QString s = TextoDoCampo();
    const QString* campos[] = {&FCampoCor, &FCampoRiscado, &FCampoDetalhe, &FCampoCorDetalhe};
    for (int i = 0; i < 4; ++i) {
        if (campos[i]->isEmpty() || !DataSource()) continue;
        s += QChar(char16_t(i + 1));
        s += TextoDe(*campos[i]);
    }
    return s;
}

void TRotuloC::CampoMudou()
{
    AjustarSeAuto();
    update();
    AlinharSeguidores();
}

QRect TRotuloC::AreaDeFundo() const
{
    if (FQuebrarLinha) return rect();
    // The extents are in the parent's coordinates, and subtracting x() makes them local to the
    // widget.
    const int ini = InicioDoConteudo() - x();
    const int fim = FimDoConteudo() - x();
    if (fim <= ini) return {};
    return QRect(ini, 0, fim - ini, height()).intersected(rect());
}

bool TRotuloC::TemConteudo() const
{
    return !TextoEfetivo().trimmed().isEmpty() || !DetalheEfetivo().isEmpty();
}

quint32 TRotuloC::FlagsDeTexto() const
{
    quint32 f = FAlinhamento == Qt::AlignRight    ? DT_RIGHT
                : FAlinhamento == Qt::AlignHCenter ? DT_CENTER
                                                   : DT_LEFT;
    // Top alignment has no bit of its own, since DT_TOP is 0; PintarCard relies on this when it
    // clears the other two.
    if (FAlinhamentoVertical == Qt::AlignVCenter) f |= DT_VCENTER;
    else if (FAlinhamentoVertical == Qt::AlignBottom) f |= DT_BOTTOM;
    return f;
}

// ---- painting ------------------------------------------------------------

namespace {

// A line laid out in a box about its font's line: a capital's accent ("Ã",
// "É") reaches to the font's ascent or past it, and centred in such a box
// its top falls outside (drawText clips to a box shorter than the line). Where the ink fits the box,
// the line moves into it; the box returned is the line's, aligned at the top.
struct LinhaNaCaixa {
    QRect caixa;
    Qt::Alignment vertical;
};

// Example: a box of height 14 at 0, ascent 12, line height 16, ink from -13 to 0 around the
// baseline. Centring puts the line at -1 and the ink at -2, outside the box. The allowed tops are
// 1 to 2, so the line moves to 1 and its ink spans 0 to 13.
LinhaNaCaixa CaixaQueGuardaTinta(const QFont& f, const QString& s, const QRect& r, Qt::Alignment av)
{
    const LinhaNaCaixa igual{r, av};
    if (s.trimmed().isEmpty()) return igual;
    const QFontMetricsF fm(f);
    const QRectF tinta = fm.tightBoundingRect(s);
    const qreal alto = fm.height();
    qreal topo = r.top();
    if (av & Qt::AlignVCenter) topo += (r.height() - alto) / 2;
    else if (av & Qt::AlignBottom) topo += r.height() - alto;
    const qreal base = topo + fm.ascent();
    // QRect::bottom() is the last row inside the box, hence the + 1 for the real lower edge. A
    // line whose ink already fits keeps its box and alignment.
    if (base + tinta.top() >= r.top() && base + tinta.bottom() <= r.bottom() + 1)
        return igual;
    // Lowest and highest whole-pixel tops that keep the ink inside; rounding up here and down
    // below keeps both limits within the box.
    const int menor = int(std::ceil(r.top() - fm.ascent() - tinta.top()));
    const int maior = int(std::floor(r.bottom() + 1 - fm.ascent() - tinta.bottom()));
    if (menor > maior) return igual; // taller than the box: no place keeps it whole
    const int novo = std::clamp(int(std::lround(topo)), menor, maior);
    // At least a full line high, so the box may run past the bottom of r; only the ink is held
    // inside.
    const int h = std::max(r.bottom() + 1 - novo, int(std::ceil(alto)));
    return {QRect(r.left(), novo, r.width(), h), Qt::AlignTop};
}

} // namespace

void TRotuloC::PintarCard(QPainter& p)
{
    const QString t = TextoEfetivo();
    const QString d = DetalheEfetivo();
    if (t.isEmpty() && d.isEmpty()) return;
    const QRect r = rect();
    const QFont fonte = FontePrincipal();
    p.setFont(fonte);
    p.setPen(ParaQColor(CorPrincipal()));
    p.setBrush(Qt::NoBrush);
    const int vertical = FAlinhamentoVertical == Qt::AlignTop      ? vaTopo
                         : FAlinhamentoVertical == Qt::AlignBottom ? vaBase
                                                                   : vaMeio;
    const Qt::Alignment av = FAlinhamentoVertical;

    // Wrapped text is drawn without detail or letter spacing, in step with LarguraDoTexto.
    if (FQuebrarLinha) {
        const int al = FAlinhamento == Qt::AlignRight    ? alDireita
                       : FAlinhamento == Qt::AlignHCenter ? alCentro
                                                          : alEsquerda;
        DesenharTextoQuebrado(p, t, r, al, vertical, FMaximoLinhas);
        return;
    }

    QFont espacada = fonte;
    if (FEspacoLetras > 0) espacada.setLetterSpacing(QFont::AbsoluteSpacing, FEspacoLetras);
    // Measures with the unspaced font and adds the spacing by QString unit, trailing one included,
    // which is the same sum as the member LarguraDoTexto.
    const auto largura = [&](const QString& s) {
        return mesalto::controles::LarguraDoTexto(fonte, s) + int(s.size()) * FEspacoLetras;
    };

    if (!d.isEmpty()) {
        const int wd = LarguraDetalhe(!t.isEmpty());
        // The detail reserves its width first and the main text is cut to the rest: in a 100-pixel
        // label with wd 34, it gets 66.
        const QString cabe = t.isEmpty() ? t : TextoQueCabeCom(largura, t, std::max(0, r.width() - wd));
        const int w = cabe.isEmpty() ? 0 : largura(cabe);
        int x0 = r.left();
        // The pair is aligned as one block: with w 40 and wd 34 in 100 pixels, right alignment
        // starts at 26. The limit at the left edge makes a block that is too wide lose its right
        // end.
        if (FAlinhamento == Qt::AlignRight) x0 = std::max(r.left(), r.right() + 1 - (w + wd));
        else if (FAlinhamento == Qt::AlignHCenter) x0 = r.left() + std::max(0, (r.width() - w - wd) / 2);
        if (!cabe.isEmpty()) {
            p.setFont(espacada);
            const LinhaNaCaixa l = CaixaQueGuardaTinta(espacada, cabe, QRect(x0, r.top(), w, r.height()), av);
            p.drawText(l.caixa, int(l.vertical | Qt::AlignLeft | Qt::TextSingleLine), cabe);
        }
        // Recovers the gap as the difference of the two widths, 34 - 30 = 4. With no main text, wd
        // was measured without a gap.
        const int gap = t.isEmpty() ? 0 : wd - LarguraDetalhe(false);
        p.setFont(FonteDoDetalhe());
        p.setPen(ParaQColor(CorDoDetalhe()));
        const LinhaNaCaixa l = CaixaQueGuardaTinta(
            FonteDoDetalhe(), d, QRect(x0 + w + gap, r.top(), std::max(0, r.right() + 1 - (x0 + w + gap)), r.height()),
            av);
        p.drawText(l.caixa, int(l.vertical | Qt::AlignLeft | Qt::TextSingleLine), d);
        return;
    }

    if (FEspacoLetras <= 0) {
        const LinhaNaCaixa l = CaixaQueGuardaTinta(fonte, t, r, av);
        // A moved box comes back aligned at the top, so the vertical bits must go or the line
        // would be centred or lowered again inside it.
        const quint32 flags = FlagsDeTexto() & ~quint32(DT_VCENTER | DT_BOTTOM);
        DesenharTexto(p, t, l.caixa, l.vertical == av ? FlagsDeTexto() : flags);
        return;
    }
    const QString s = FElidir ? TextoQueCabeCom(largura, t, r.width()) : t;
    const int w = largura(s);
    QRect caixa = r;
    // Alignment is done by moving the left edge, as the text is then drawn from the left: 60
    // pixels in 100 start at 40 when right-aligned and at 20 when centred.
    if (FAlinhamento == Qt::AlignRight) caixa.setLeft(std::max(r.left(), r.right() + 1 - w));
    else if (FAlinhamento == Qt::AlignHCenter) caixa.setLeft(std::max(r.left(), r.left() + (r.width() - w) / 2));
    p.setFont(espacada);
    const LinhaNaCaixa l = CaixaQueGuardaTinta(espacada, s, caixa, av);
    p.drawText(l.caixa, int(l.vertical | Qt::AlignLeft | Qt::TextSingleLine), s);
}

void TRotuloC::Escalar(int m, int d)
{
    TControleDeCardDBC::Escalar(m, d);
    // Painting uses these three as pixels, so a change of scale has to reach them here. The
    // default gap is scaled on each call in LarguraDetalhe instead.
    EscalarMedida(FAlturaDetalhe, m, d);
    EscalarMedida(FVaoDetalhe, m, d);
    EscalarMedida(FEspacoLetras, m, d);
}

} // namespace mesalto::controles
