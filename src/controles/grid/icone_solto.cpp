/*
 * Paints two small card controls: a single icon and a row of key caps. For the icon, PintarCard
 * asks the Efetivo and Efetiva methods what to show, and these choose between dataset field, fixed
 * property and default when called, so no resolved value is stored. For the caps, the same keys,
 * font and metrics serve both measuring and drawing, which keeps the control's width in step with
 * what is painted. Changes of text, font, size or scale therefore go through AjustarLargura.
 */
#include "controles/grid/icone_solto.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/trocar_p.h"
#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/lista_icones.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/campo.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

namespace mesalto::controles {

using detalhe::Trocar;

// ---------------------------------------------------------------- icon

TIconeSoltoC::TIconeSoltoC(QWidget* pai) : TControleDeCardDBC(pai)
{
    FGestoPelaBase = true;
    resize(24, 24);
}

void TIconeSoltoC::setIcone(TIconeC v) { if (Trocar(FIcone, v)) update(); }
void TIconeSoltoC::setIndiceIcone(int v) { if (Trocar(FIndiceIcone, std::max(-1, v))) update(); }
void TIconeSoltoC::setNomeIcone(const QString& v) { if (Trocar(FNomeIcone, v)) update(); }
void TIconeSoltoC::setCor(TColor v) { if (Trocar(FCor, v)) update(); }
void TIconeSoltoC::setFundo(TFundoIconeC v) { if (Trocar(FFundo, v)) update(); }
void TIconeSoltoC::setCorFundo(TColor v) { if (Trocar(FCorFundo, v)) update(); }
void TIconeSoltoC::setLado(int v) { if (Trocar(FLado, std::max(0, v))) update(); }
void TIconeSoltoC::setQuadroIcone(int v) { if (Trocar(FQuadroIcone, std::max(0, v))) update(); }
void TIconeSoltoC::setTracoIcone(int v) { if (Trocar(FTracoIcone, std::max(0, v))) update(); }
void TIconeSoltoC::setDeslocIconeX(int v) { if (Trocar(FDeslocIconeX, v)) update(); }
void TIconeSoltoC::setDeslocIconeY(int v) { if (Trocar(FDeslocIconeY, v)) update(); }
void TIconeSoltoC::setRaioCanto(int v) { if (Trocar(FRaioCanto, std::max(-1, v))) update(); }

void TIconeSoltoC::setListaIcones(TListaIconesC* l)
{
    if (FListaIcones == l) return;
    // QPointer: a list that is freed reads as none.
    FListaIcones = l;
    update();
}

void TIconeSoltoC::setCampoCor(const QString& v)
{
    if (Trocar(FCampoCor, v)) DadosMudaram();
}

void TIconeSoltoC::setCampoCorFundo(const QString& v)
{
    if (Trocar(FCampoCorFundo, v)) DadosMudaram();
}

// A field name alone isn't enough: until Field() resolves, the icon counts as unbound and the
// fixed properties apply.
bool TIconeSoltoC::Ligado() const { return TemCampo() && Field(); }

QString TIconeSoltoC::TextoDe(const QString& campo) const
{
    if (campo.isEmpty() || !DataSource() || !DataSource()->Active()) return {};
    const dados::Campo* c = DataSource()->FindField(campo);
    return c ? c->AsString() : QString();
}

// When bound, only the field decides and a null gives -1; name and index aren't tried as
// fallbacks. Unbound, the name goes first, then the index if it lies inside the list: index 5 in a
// list of 5 gives -1.
int TIconeSoltoC::IndiceEfetivo() const
{
    if (!FListaIcones) return -1;
    if (Ligado()) return CampoNulo() ? -1 : FListaIcones->IndiceDe(TextoDoCampo().trimmed());
    const int porNome = FNomeIcone.isEmpty() ? -1 : FListaIcones->IndiceDe(FNomeIcone);
    if (porNome >= 0) return porNome;
    return FIndiceIcone >= 0 && FIndiceIcone < FListaIcones->Quantidade() ? FIndiceIcone : -1;
}

TIconeC TIconeSoltoC::IconeEfetivo() const
{
    if (!Ligado()) return FIcone;
    return CampoNulo() ? icNenhum : IconeDoNome(TextoDoCampo());
}

TColor TIconeSoltoC::CorEfetiva() const
{
    const TColor padrao = FCor == clDefault ? Paleta.TextoMuted : FCor;
    return FCampoCor.isEmpty() ? padrao : TextoParaCor(TextoDe(FCampoCor), padrao);
}

TColor TIconeSoltoC::CorFundoEfetiva() const
{
    if (!FCampoCorFundo.isEmpty()) {
        // clNone marks a field text that gave no colour; the fixed colour, and after it the tint,
        // then take over.
        const TColor c = TextoParaCor(TextoDe(FCampoCorFundo), clNone);
        if (c != clNone) return c;
    }
    if (FCorFundo != clDefault) return FCorFundo;
    // A pale tint of the icon colour over the card.
    return MisturarCores(CorEfetiva(), CorDeFundo(), 0.85);
}

int TIconeSoltoC::LadoEfetivo() const
{
    const int m = std::min(width(), height());
    if (FLado > 0) return FLado;
    // With Escalar at 1:1, a 24 by 24 control gives an icon of 20, or 14 with a background. The
    // controles:: prefix is needed because the member Escalar(int, int) hides the free function.
    return std::max(4, m - controles::Escalar(FFundo == fiNenhum ? 4 : 10));
}

int TIconeSoltoC::RaioEfetivo() const
{
    const int m = std::min(width(), height());
    const int r = FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioCampo();
    // The radius stops at half the shorter side: 40 on a side of 24 becomes 12.
    return std::clamp(r, 0, m / 2);
}

// The colour texts are part of the result, so records that differ only in colour give different
// strings. The control characters keep the parts apart.
QString TIconeSoltoC::TextoDoCard() const
{
    QString s = TextoDoCampo();
    if (DataSource()) {
        if (!FCampoCor.isEmpty()) s += QChar(1) + TextoDe(FCampoCor);
        if (!FCampoCorFundo.isEmpty()) s += QChar(2) + TextoDe(FCampoCorFundo);
    }
    return s;
}

void TIconeSoltoC::PintarCard(QPainter& p)
{
    PintarFundo(p);
    const int m = std::min(width(), height());
    const QRect s((width() - m) / 2, (height() - m) / 2, m, m);
    // Comes before the early return: the filled background shows even without an icon, while the
    // circle and the square need one.
    if (FFundo == fiPreenchido) PreencherRecortadoNoCard(this, p, rect(), CorFundoEfetiva());
    const int indice = IndiceEfetivo();
    const TIconeC icone = indice >= 0 ? icNenhum : IconeEfetivo();
    if (indice < 0 && icone == icNenhum) return;
    if (FFundo == fiCirculo) PreencherCirculo(p, s.left(), s.top(), m, CorFundoEfetiva());
    else if (FFundo == fiQuadrado) DesenharRetanguloArredondado(p, s, RaioEfetivo(), CorFundoEfetiva(), clNone, 0);
    const int lado = LadoEfetivo();
    const QRect area = rect().translated(FDeslocIconeX, FDeslocIconeY);
    if (indice >= 0) {
        const TPngImage* png = FListaIcones->ImagemPara(indice, lado);
        const QRect quadro = QRect((width() - lado) / 2, (height() - lado) / 2, lado, lado)
                                 .translated(FDeslocIconeX, FDeslocIconeY);
        if (png) DesenharPng(p, png, RetanguloProporcional(png, quadro), {});
    } else if (FQuadroIcone <= 0) {
        DesenharIcone(p, icone, area, CorEfetiva(), double(lado) / LadoDoIcone(1));
    } else {
        // FQuadroIcone sets the size here in place of lado. The stroke is held in tenths, so 15 is
        // passed on as 1.5.
        DesenharIconeCentrado(p, icone, area, CorEfetiva(), EscalaDoLado(FQuadroIcone), FTracoIcone / 10.0);
    }
}

void TIconeSoltoC::Escalar(int m, int d)
{
    TControleDeCardDBC::Escalar(m, d);
    // Zero and -1 stand for automatic values and must survive scaling, hence the test for positive
    // ones.
    for (int* v : {&FLado, &FRaioCanto, &FQuadroIcone})
        if (*v > 0) EscalarMedida(*v, m, d);
}

// ---------------------------------------------------------------- shortcut

TAtalhoC::TAtalhoC(QWidget* pai) : TControleDeCardC(pai)
{
    // Dragging on the caps scrolls the enclosing list.
    FGestoPelaBase = true;
    resize(60, 22);
}

void TAtalhoC::setAtalho(const QString& v)
{
    if (!Trocar(FAtalho, v)) return;
    AjustarLargura();
    update();
}

void TAtalhoC::setAutoAjustar(bool v)
{
    if (Trocar(FAutoAjustar, v)) AjustarLargura();
}

// i indexes FCores directly, so it must be 0, 1 or 2.
void TAtalhoC::setCor(int i, TColor v)
{
    FCores[i] = v;
    update();
}

QStringList TAtalhoC::Teclas() const { return SepararTeclas(FAtalho); }

// True when the height is at most nine tenths of the key height. With a key height of 22, a
// control 19 high is compact (198 >= 190) and one 20 high is not (198 < 200).
bool TAtalhoC::Compacta() const { return FAltTecla * 9 >= height() * 10; }

TMetricasTeclaC TAtalhoC::Metricas() const
{
    const int h = std::min(FAltTecla, height());
    if (Compacta()) return {h, FVaoCompacto, FRecuoCompacto, h, FRaioCompacto};
    return {h, FVao, FRecuoTecla, FLargMin, FRaio};
}

QFont TAtalhoC::FonteDasTeclas() const
{
    QFont f = font();
    if (!Compacta()) return f;
    // QFont::pixelSize() is -1 for a font set in points, so the real size comes from QFontInfo.
    // Taking the minimum means the compact style never enlarges the font.
    const int px = QFontInfo(f).pixelSize();
    f.setPixelSize(std::min(px, FFonteCompacta));
    f.setBold(true);
    return f;
}

int TAtalhoC::LarguraIdeal() const
{
    const QStringList t = Teclas();
    return t.isEmpty() ? FLarguraVazia : LarguraDasTeclas(FonteDasTeclas(), t, Metricas());
}

QRect TAtalhoC::AreaDasTeclas() const
{
    const int h = std::min(FAltTecla, height());
    const QStringList t = Teclas();
    const int w = t.isEmpty() ? 0 : LarguraDasTeclas(FonteDasTeclas(), t, Metricas());
    return {0, (height() - h) / 2, w, h};
}

void TAtalhoC::AjustarLargura()
{
    // resize() can come back here through resizeEvent; FAjustando stops that inner call.
    if (!FAutoAjustar || FAjustando) return;
    FAjustando = true;
    const int w = LarguraIdeal();
    if (w != width()) resize(w, height());
    FAjustando = false;
}

void TAtalhoC::PintarCard(QPainter& p)
{
    PintarFundo(p);
    const QStringList t = Teclas();
    if (t.isEmpty()) return;
    TColor corpo = FCores[0] == clDefault ? Paleta.SuperficieAlt : FCores[0];
    TColor texto = FCores[1] == clDefault ? Paleta.Texto : FCores[1];
    TColor borda = FCores[2] == clDefault ? Paleta.BordaForte : FCores[2];
    p.setFont(FonteDasTeclas());
    DesenharTeclas(p, t, 0, 0, height(), Metricas(), corpo, texto, borda, Compacta() && borda != clNone);
}

void TAtalhoC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    for (int* v : {&FAltTecla, &FVao, &FRecuoTecla, &FLargMin, &FRaio, &FLarguraVazia, &FRecuoCompacto, &FRaioCompacto,
                   &FVaoCompacto, &FFonteCompacta})
        if (*v > 0) EscalarMedida(*v, m, d);
    // Must follow the loop, since the width is computed from the scaled measures.
    AjustarLargura();
}

void TAtalhoC::resizeEvent(QResizeEvent* e)
{
    TControleDeCardC::resizeEvent(e);
    // A new height can switch the compact style on or off and so change the width needed. While
    // FAutoAjustar is on, a width set from outside is replaced too.
    AjustarLargura();
}

void TAtalhoC::changeEvent(QEvent* e)
{
    TControleDeCardC::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        AjustarLargura();
        // The new font may leave the width unchanged, and then no resize would bring a repaint.
        update();
    }
}

} // namespace mesalto::controles
