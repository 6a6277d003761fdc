/*
 * Shows a small pill or dot with text and icon on a card, taking its values from its own
 * properties or from fields of a bound dataset. The effective-value methods resolve field against
 * property, and the geometry, painting and change detection all build on their results. PintarCard
 * stores in FPintado the rectangle it really drew, and the mouse code and Click test against it,
 * so the control must have painted itself before it can be clicked. Dataset notifications lead to
 * VerificarMudanca, which compares a signature of the resolved values and asks for a repaint only
 * when something differs.
 */
#include "controles/cards/badge.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/conjunto.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Inside TBadgeC the unqualified name Escalar finds the member taking (m, d), so pixel scaling
// goes through this helper.
int Esc(int v) { return controles::Escalar(v); }
// beIndicador would fall to ebSolido here, but PintarCard handles that style before it asks for a
// pill style.
TEstiloBadgeC EstiloDaPilula(TEstiloDoBadgeC e)
{
    switch (e) {
    case beSuave: return ebSuave;
    case beContorno: return ebContorno;
    case beCampo: return ebCampo;
    default: return ebSolido;
    }
}
} // namespace

TBadgeC::TBadgeC(QWidget* parent) : TControleDeCardC(parent)
{
    resize(90, 22);
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, true, false, clDefault);
    // The badge's link (TLinkDoBadgeC): repaints only when its signature changed.
    FLink.AoMudarAtivo = [this] { VerificarMudanca(); };
    FLink.AoMudarDados = [this] { VerificarMudanca(); };
    FLink.AoRolar = [this] { VerificarMudanca(); };
    FLink.AoMudarRegistro = [this](int) { VerificarMudanca(); };
    // Without tracking, Qt sends move events only while a button is held, and the hover state FSob
    // would not follow the mouse.
    setMouseTracking(true);
}

TBadgeC::~TBadgeC()
{
    // The handlers capture this, so they are cleared before the members are destroyed; a late
    // notification then cannot reach VerificarMudanca.
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
}

// ---- properties -----------------------------------------------------------------------

void TBadgeC::setTexto(const QString& t)
{
    if (!Trocar(FTexto, t)) return;
    AjustarAoConteudo();
    ConteudoMudou();
}
void TBadgeC::setCor(TColor c) { Trocar(FCor, c); }
void TBadgeC::setCorBorda(TColor c) { Trocar(FCorBorda, c); }
void TBadgeC::setEstilo(TEstiloDoBadgeC e) { Trocar(FEstilo, e); }
void TBadgeC::setAlinhamento(TAlinhaBadgeC a) { Trocar(FAlinhamento, a); }
void TBadgeC::setRaioCanto(int r)
{
    // A value outside -1..40 is ignored, not clamped: 41 leaves the previous radius in place.
    if (r >= -1 && r <= 40) Trocar(FRaioCanto, r);
}
void TBadgeC::setAjustarLargura(bool v)
{
    if (Trocar(FAjustarLargura, v)) AjustarAoConteudo();
}
void TBadgeC::setMargemToque(int v)
{
    if (v >= 0 && Trocar(FMargemToque, v)) AjustarAoConteudo();
}
void TBadgeC::setRecuoLateral(int v)
{
    if (v < -1 || !Trocar(FRecuoLateral, v)) return;
    AjustarAoConteudo();
    AlinharSeguidores();
}
void TBadgeC::setFonte(const QFont& f)
{
    FFonte.setFonte(f);
    AjustarAoConteudo();
    update();
    AlinharSeguidores();
}
void TBadgeC::setSomenteLeitura(bool v) { Trocar(FSomenteLeitura, v); }
void TBadgeC::setIcone(TIconeC i)
{
    if (!Trocar(FIcone, i)) return;
    AjustarAoConteudo();
    AlinharSeguidores();
}
void TBadgeC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    FLink.DefinirConjunto(ds);
    update();
    VerificarMudanca();
}
void TBadgeC::setCampoTexto(const QString& v)
{
    if (Trocar(FCampoTexto, v)) VerificarMudanca();
}
void TBadgeC::setCampoCor(const QString& v)
{
    if (Trocar(FCampoCor, v)) VerificarMudanca();
}
void TBadgeC::setCampoVisivel(const QString& v)
{
    if (Trocar(FCampoVisivel, v)) VerificarMudanca();
}
void TBadgeC::setCampoIcone(const QString& v)
{
    if (Trocar(FCampoIcone, v)) VerificarMudanca();
}

// ---- effective values ---------------------------------------------------------------------

QString TBadgeC::TextoEfetivo() const
{
    if (DataSource() && !FCampoTexto.isEmpty()) {
        // An empty field value falls back to the fixed text, so a record cannot blank the badge
        // through this field.
        const QString t = TextoDoCampo(DataSource(), FCampoTexto, false);
        if (!t.isEmpty()) return t;
    }
    return FTexto;
}

TIconeC TBadgeC::IconeEfetivo() const
{
    if (DataSource() && !FCampoIcone.isEmpty()) {
        const TIconeC i = IconeDoNome(TextoDoCampo(DataSource(), FCampoIcone, false));
        if (i != icNenhum) return i;
    }
    return FIcone;
}

TColor TBadgeC::CorBase() const
{
    TColor c = FCor;
    if (DataSource() && !FCampoCor.isEmpty()) c = TextoParaCor(TextoDoCampo(DataSource(), FCampoCor, false), FCor);
    // clDefault is still possible after both sources are resolved, and only here does it become
    // the accent colour.
    return c == clDefault ? Paleta.Acento : c;
}

TColor TBadgeC::CorEfetiva(bool copia) const
{
    // Read-only or disabled wins over the field colour and over hover.
    if (FSomenteLeitura || !isEnabled()) return Paleta.TextoDesabilitado;
    const TColor c = CorBase();
    // Hover and press belong to the live control, so copies painted by a list keep the plain
    // colour.
    if ((FSob || FApertado) && !copia) return MisturarCores(c, clBlack, 0.15);
    return c;
}

bool TBadgeC::EstaVisivel() const { return CondicaoDoCampo(DataSource(), FCampoVisivel, false); }

bool TBadgeC::TemConteudo() const { return !TextoEfetivo().trimmed().isEmpty() || IconeEfetivo() != icNenhum; }

// ---- geometry -----------------------------------------------------------------------------

QRect TBadgeC::AreaUtil() const
{
    return FMargemToque > 0 ? rect().adjusted(FMargemToque, FMargemToque, -FMargemToque, -FMargemToque) : rect();
}

QRect TBadgeC::RetanguloDoBadge(const QString& texto) const
{
    QRect r = AreaUtil();
    if (r.isEmpty()) return {};
    // Measured as ebSolido whatever FEstilo is, so a style change alters neither width nor
    // alignment.
    const int w = LarguraDaPilula(texto, &FFonte.fonte(), ebSolido, IconeEfetivo(), FRecuoLateral);
    // With an area 90 wide and a pill of 60, sobra is 30: centred moves the left edge by 15,
    // right-aligned by 30. A pill wider than the area is cut to the area's width.
    if (r.width() > w) {
        const int sobra = r.width() - w;
        if (FAlinhamento == abCentro) r.moveLeft(r.left() + sobra / 2);
        if (FAlinhamento == abDireita) r.moveLeft(r.left() + sobra);
        r.setWidth(w);
    }
    return r;
}

QRect TBadgeC::AreaDeFundo() const
{
    return FEstilo == beIndicador ? AreaUtil() : RetanguloDoBadge(TextoEfetivo());
}

QRect TBadgeC::AreaDeToque() const
{
    // An empty FPintado must stay empty: a null QRect grown by a margin of 4 would become an 8 by
    // 8 clickable rectangle.
    if (FPintado.isEmpty() || FMargemToque <= 0) return FPintado;
    return FPintado.adjusted(-FMargemToque, -FMargemToque, FMargemToque, FMargemToque);
}

int TBadgeC::LarguraIdeal() const
{
    return LarguraDaPilula(TextoEfetivo(), &FFonte.fonte(), ebSolido, IconeEfetivo(), FRecuoLateral) + 2 * FMargemToque;
}

int TBadgeC::AlturaIdeal() const
{
    return std::max(Esc(18), QFontMetrics(FFonte.fonte()).height() + Esc(8)) + 2 * FMargemToque;
}

int TBadgeC::InicioDoConteudo() const
{
    // With nothing to show, the start is the right edge while FimDoConteudo gives the left edge.
    // At x 10 and width 90 that is 100 and 10, an inverted span that marks no content.
    if (!isVisibleTo(parentWidget()) || !Aparece() || !TemConteudo()) return x() + width();
    return x() + RetanguloDoBadge(TextoEfetivo()).left();
}

int TBadgeC::FimDoConteudo() const
{
    if (!isVisibleTo(parentWidget()) || !Aparece() || !TemConteudo()) return x();
    // QRect::right() is the last pixel inside, so 1 is added to return an exclusive end.
    return x() + RetanguloDoBadge(TextoEfetivo()).right() + 1;
}

void TBadgeC::AjustarAoConteudo()
{
    // A text bound to a field changes per record: the width stays.
    if (!FAjustarLargura || (DataSource() && !FCampoTexto.isEmpty())) return;
    const int w = LarguraIdeal();
    if (w > 0 && w != width()) resize(w, height());
}

void TBadgeC::VerificarMudanca()
{
    auto* ds = FLink.DataSet();
    const bool ativo = ds != nullptr;
    const int rec = ativo ? ds->RecNo() : -1;
    // The separators keep neighbouring parts apart: text "A1" with colour 2 and text "A" with
    // colour 12 would otherwise both start with "A12".
    const QString assinatura = TextoEfetivo() + QChar(3) + QString::number(CorBase()) + QChar(3)
                               + QString::number(int(IconeEfetivo())) + QChar(3)
                               + (EstaVisivel() ? QStringLiteral("True") : QStringLiteral("False"));
    // The record number counts too, so moving to another record with equal values still repaints
    // and notifies.
    if (ativo == FAssinAtivo && rec == FAssinRec && assinatura == FAssinatura) return;
    FAssinAtivo = ativo;
    FAssinRec = rec;
    FAssinatura = assinatura;
    ++FMudancas;
    update();
    ConteudoMudou();
}

void TBadgeC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarFonte(&FFonte, m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FMargemToque, m, d);
    EscalarMedida(FRecuoLateral, m, d);
}

// ---- painting -----------------------------------------------------------------------------

void TBadgeC::PintarCard(QPainter& p)
{
    const bool copia = ListaEmPintura != nullptr;
    const QString texto = TextoEfetivo();
    const TIconeC icone = IconeEfetivo();
    // Cleared before the early return, so a badge left without content keeps no stale click area.
    // Copies leave FPintado alone, as it describes the control's own painting.
    if (!copia) FPintado = QRect();
    if (texto.isEmpty() && icone == icNenhum) return;
    const TColor cor = CorEfetiva(copia);
    QRect pintado;
    if (FEstilo == beIndicador) {
        p.setFont(FFonte.fonte());
        pintado = AreaUtil();
        PintarPontoComTexto(p, pintado, texto, cor);
    } else {
        pintado = PintarPilula(p, RetanguloDoBadge(texto), texto, cor, EstiloDaPilula(FEstilo), &FFonte.fonte(), FRaioCanto,
                               icone, FCorBorda, FRecuoLateral, clDefault);
    }
    if (!copia) FPintado = pintado;
}

// ---- mouse --------------------------------------------------------------------------------

bool TBadgeC::ConsomeClique(const QPoint& p) const
{
    return OnClick && isEnabled() && isVisibleTo(parentWidget()) && Aparece() && !FSomenteLeitura && !FPintado.isEmpty()
           && AreaDeToque().contains(p);
}

void TBadgeC::mousePressEvent(QMouseEvent* e)
{
    TControleDeCardC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    // Starts before the read-only test, so a swipe beginning on a read-only badge is tracked as
    // well.
    IniciarGesto(pt.x(), pt.y());
    if (!FSomenteLeitura && isEnabled()) {
        FApertado = AreaDeToque().contains(pt);
        if (FApertado) update();
    }
}

void TBadgeC::mouseMoveEvent(QMouseEvent* e)
{
    TControleDeCardC::mouseMoveEvent(e);
    const QPoint pt = e->position().toPoint();
    MoverGesto(e->buttons(), pt.x(), pt.y());
    const bool sob = !FSomenteLeitura && isEnabled() && AreaDeToque().contains(pt);
    if (sob == FSob) return;
    FSob = sob;
    // Leaving the touch area drops the pressed look, and coming back with the button held does not
    // restore it.
    if (!sob) FApertado = false;
    update();
}

void TBadgeC::mouseReleaseEvent(QMouseEvent* e)
{
    FApertado = false;
    FPontoSoltura = e->position().toPoint();
    FSoltando = true;
    // Resets FSoltando on both return paths, so a later Click outside a release uses the cursor
    // position again.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{FSoltando};
    // The gesture ends before the base class gets the release, because Click reads GestoRolou.
    if (e->button() == Qt::LeftButton && TerminarGesto()) {
        update();
        TControleDeCardC::mouseReleaseEvent(e);
        return;
    }
    TControleDeCardC::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && !FSomenteLeitura) update();
}

void TBadgeC::Click()
{
    if (GestoRolou() || FPintado.isEmpty() || FSomenteLeitura) return;
    // The release point when a release runs the click; the cursor when the list replays it.
    const QPoint onde = FSoltando ? FPontoSoltura : mapFromGlobal(QCursor::pos());
    // A click beside the pill is dropped: with a left-aligned pill 60 wide in a control of 90 and
    // no touch margin, x 75 does nothing.
    if (!AreaDeToque().contains(onde)) return;
    TControleDeCardC::Click();
}

void TBadgeC::leaveEvent(QEvent* e)
{
    TControleDeCardC::leaveEvent(e);
    if (!FSob && !FApertado) return;
    FSob = FApertado = false;
    update();
}

} // namespace mesalto::controles
