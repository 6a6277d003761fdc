/*
 * Paints one photo per card and decides when a repaint is due. The dataset link reports every move
 * or change to VerificarMudanca, which filters out those that leave the record and the visibility
 * as they were. Painting then resolves everything afresh from the current record: the key, the
 * side to request, the picture from the cache, the seal text. The same object therefore serves any
 * record it is painted for and keeps no photo of its own. The mouse handlers feed a press, move
 * and release gesture and the hover flag behind the swap veil.
 */
#include "controles/cards/foto_card.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/censo_mensagens.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/vazio.h"
#include "controles/foundation/visitante_dataset.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }
} // namespace

QRect RetanguloDaImagem(int w, int h, const QRect& area, TAjusteFotoC ajuste)
{
    const int aw = area.width(), ah = area.height();
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0) return area;
    if (ajuste == afEncaixar) {
        const double escala = std::min(double(aw) / w, double(ah) / h);
        const int rw = int(std::lround(w * escala)), rh = int(std::lround(h * escala));
        return QRect(area.left() + (aw - rw) / 2, area.top() + (ah - rh) / 2, rw, rh);
    }
    const double escala = std::max(double(aw) / w, double(ah) / h);
    // The lower bound of the area's own size keeps rounding from leaving an uncovered strip at an
    // edge.
    const int rw = std::max(aw, int(std::lround(w * escala)));
    const int rh = std::max(ah, int(std::lround(h * escala)));
    return QRect(area.left() + (aw - rw) / 2, area.top() + (ah - rh) / 2, rw, rh);
}

TFotoCardC::TFotoCardC(QWidget* parent) : TControleDeCardC(parent)
{
    resize(40, 40);
    setCursor(Qt::PointingHandCursor);
    FFonteSelo.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, true, false, clDefault);
    FLink.AoMudarAtivo = [this] { VerificarMudanca(); };
    FLink.AoMudarDados = [this] { VerificarMudanca(); };
    // The mouse handlers of this class start, move and end the gesture themselves.
    FGestoPelaBase = false;
}

TFotoCardC::~TFotoCardC()
{
    // The cache may outlive this card and its subscription captures this object, so it is dropped
    // here. The link's handlers are cleared before the dataset is detached, so that nothing the
    // detaching triggers can reach VerificarMudanca during destruction.
    if (FImagens) FImagens->Desassinar(this);
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.DefinirConjunto(nullptr);
}

// Compares three things with the last call: whether there is a dataset, its record number (−1
// without one) and the visibility. A notification that changes none of them ends here without a
// repaint or a census mark.
void TFotoCardC::VerificarMudanca()
{
    ConjuntoDados* ds = FLink.DataSet();
    const bool ativo = ds != nullptr;
    const int recno = ativo ? ds->RecNo() : -1;
    const bool visivel = EstaVisivel();
    if (ativo == FAssinatura.ativo && recno == FAssinatura.recno && visivel == FAssinatura.visivel) return;
    FAssinatura = {ativo, recno, visivel};
    TCensoMensagensC::Marcar(QStringLiteral("TLinkFotoCardC.MudouRegistro Rec=%1").arg(recno));
    update();
}

void TFotoCardC::setImagens(TCacheImagensC* c)
{
    if (c == FImagens) return;
    // The old cache is left before the pointer changes; afterwards there would be no way to reach
    // its subscription.
    if (FImagens) FImagens->Desassinar(this);
    FImagens = c;
    // One repaint of the whole list when images arrive, not one per replica.
    if (c)
        c->Assinar(this, [this](QObject*) {
            if (TListaDeCardsAncestralC* l = ListaDeCardsDe(this))
                l->update();
            else
                update();
        });
    update();
}

void TFotoCardC::setDataSource(ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    update();
}

void TFotoCardC::setCampoChave(const QString& v) { Trocar(FCampoChave, v); }
void TFotoCardC::setChave(const QString& v) { Trocar(FChave, v); }
void TFotoCardC::setCampoVisivel(const QString& v) { Trocar(FCampoVisivel, v); }
void TFotoCardC::setLado(int v) { Trocar(FLado, std::max(v, 0)); }
void TFotoCardC::setPermitirTrocar(bool v)
{
    // Forgetting the hover keeps the veil from reappearing if the swap is allowed again before the
    // mouse next enters.
    if (!v) FSob = false;
    Trocar(FPermitirTrocar, v);
}
void TFotoCardC::setMostrarGlifoVazio(bool v) { Trocar(FMostrarGlifoVazio, v); }
void TFotoCardC::setCampoSelo(const QString& v) { Trocar(FCampoSelo, v); }
void TFotoCardC::setTextoSelo(const QString& v) { Trocar(FTextoSelo, v); }
void TFotoCardC::setCorSelo(TColor c) { Trocar(FCorSelo, c); }
void TFotoCardC::setPosicaoSelo(TPosicaoSeloFotoC p) { Trocar(FPosicaoSelo, p); }
void TFotoCardC::setFonteSelo(const QFont& f)
{
    FFonteSelo.setFonte(f);
    update();
}
void TFotoCardC::setRecuoSelo(int v)
{
    // A value below −1 is ignored and the earlier one stays, unlike setLado, which turns a
    // negative into 0. The two seal offsets and the corner radius reject negatives in the same
    // way.
    if (v >= -1) Trocar(FRecuoSelo, v);
}
void TFotoCardC::setSaidaSeloX(int v)
{
    if (v >= 0) Trocar(FSaidaSeloX, v);
}
void TFotoCardC::setSaidaSeloY(int v)
{
    if (v >= 0) Trocar(FSaidaSeloY, v);
}
void TFotoCardC::setAjuste(TAjusteFotoC a) { Trocar(FAjuste, a); }
void TFotoCardC::setRaioCanto(int v)
{
    if (v >= 0) Trocar(FRaioCanto, v);
}

bool TFotoCardC::EstaVisivel() const { return CondicaoDoCampo(FLink.DataSet(), FCampoVisivel, false); }

// The first non-empty key wins: the field of the current record, then the key of the card being
// handled, then the fixed key set on the control.
QString TFotoCardC::ChaveDaFoto() const
{
    QString k = TextoDoCampo(FLink.DataSet(), FCampoChave, false);
    if (k.isEmpty()) k = ObterContextoDoCard(this).Chave;
    if (k.isEmpty()) k = FChave;
    return k;
}

// The side asked of the cache: an explicit side first, then the one the enclosing list prefetches
// with, so that both ask for the same size, and last the control's shorter edge, at least 8.
int TFotoCardC::LadoDaFoto() const
{
    if (FLado > 0) return FLado;
    if (TListaDeCardsAncestralC* l = ListaDeCardsDe(this); l && l->LadoDoPrefetch() > 0) return l->LadoDoPrefetch();
    return std::max(std::min(width(), height()), 8);
}

// The photo gives up room on the two edges where the seal sits, so the seal sticks out past it.
// With a 40 × 40 control, offsets of 4 and a lower right seal, the photo takes 36 × 36 at the
// upper left.
QRect TFotoCardC::AreaDaFoto() const
{
    QRect r = rect();
    switch (FPosicaoSelo) {
    case psInferiorDireito:
        r.adjust(0, 0, -FSaidaSeloX, -FSaidaSeloY);
        break;
    case psSuperiorEsquerdo:
        r.adjust(FSaidaSeloX, FSaidaSeloY, 0, 0);
        break;
    case psSuperiorDireito:
        r.adjust(0, FSaidaSeloY, -FSaidaSeloX, 0);
        break;
    case psInferiorEsquerdo:
        r.adjust(FSaidaSeloX, 0, 0, -FSaidaSeloY);
        break;
    }
    return r;
}

QString TFotoCardC::TextoDoSelo() const
{
    const QString t = TextoDoCampo(FLink.DataSet(), FCampoSelo, false).trimmed();
    return t.isEmpty() ? FTextoSelo : t;
}

// Placed against the whole control, not AreaDaFoto, with a margin that leaves room for the halo. A
// seal too large for the control shrinks: at factor 1, a 50 wide pill on a 40 wide control becomes
// 36. It does not go below 8.
QRect TFotoCardC::RetanguloDoSelo() const
{
    const QString texto = TextoDoSelo();
    if (texto.isEmpty()) return {};
    const QRect c = rect();
    const int m = Esc(2);
    int h = std::max(Esc(14), std::abs(QFontMetrics(FFonteSelo.fonte()).height()) + Esc(6));
    int w = LarguraDaPilula(texto, &FFonteSelo.fonte(), ebSolido, icNenhum, FRecuoSelo);
    if (c.width() < w + 2 * m) w = std::max(Esc(8), c.width() - 2 * m);
    if (c.height() < h + 2 * m) h = std::max(Esc(8), c.height() - 2 * m);
    // Computed after the shrinking above, since both depend on the final width and height.
    const int direita = c.left() + c.width() - m - w, baixo = c.top() + c.height() - m - h;
    switch (FPosicaoSelo) {
    case psInferiorDireito: return QRect(direita, baixo, w, h);
    case psSuperiorEsquerdo: return QRect(c.left() + m, c.top() + m, w, h);
    case psSuperiorDireito: return QRect(direita, c.top() + m, w, h);
    default: return QRect(c.left() + m, baixo, w, h);
    }
}

void TFotoCardC::PintarCard(QPainter& p)
{
    const QRect a = AreaDaFoto();
    const QString chave = ChaveDaFoto();
    const TPngImage* img = nullptr;
    // A key of "0" counts as no photo, like an empty one, and the cache is not asked for it.
    if (FImagens && !chave.isEmpty() && chave != QStringLiteral("0")) img = FImagens->ImagemDe(chave, LadoDaFoto());
    if (img && !img->vazia()) {
        const QRect alvo = RetanguloDaImagem(img->largura(), img->altura(), a, FAjuste);
        if (FRaioCanto < 1) {
            p.save();
            // A filled image may overhang the area; a fitted one lies inside it and needs no clip.
            if (FAjuste == afPreencher) p.setClipRect(a, Qt::IntersectClip);
            DesenharPng(p, img, alvo, {});
            p.restore();
        } else {
            // The rounded path paints in coordinates that start at the area's corner, so the
            // target is shifted there. If it reports failure, the photo is drawn with square
            // corners instead.
            const QRect relativo = alvo.translated(-a.topLeft());
            if (!DesenharImagemArredondada(p, a, FRaioCanto, CorDeFundo(),
                                           [&](QPainter& q) { DesenharPng(q, img, relativo, {}); }))
                DesenharPng(p, img, alvo, {});
        }
    } else if (FMostrarGlifoVazio) {
        const int lado = std::max(Esc(6), (std::min(a.width(), a.height()) - Esc(12)) / 2);
        DesenharIlustracaoVazio(p, a.left() + (a.width() - lado) / 2, a.top() + (a.height() - lado) / 2, lado,
                                Paleta.Borda);
    }
    // While a list is painting its cards the veil is left out; otherwise the one hover flag would
    // show on every card.
    if (FPermitirTrocar && FSob && ListaEmPintura == nullptr) {
        DesenharEsmaecimentoVertical(p, a, clBlack, 150, 150);
        DesenharIcone(p, icCamera, a, clWhite, double(std::min(a.width(), a.height())) / Esc(26));
    }
    const QRect selo = RetanguloDoSelo();
    if (!selo.isEmpty()) {
        const int m = Esc(2);
        // The halo is the seal grown by the margin and filled with the background colour. Its
        // radius grows by the same margin, which keeps its curve parallel to the pill's.
        DesenharRetanguloArredondado(p, selo.adjusted(-m, -m, m, m), m + selo.height() / 2, CorDeFundo(), clNone, 0);
        PintarPilula(p, selo, TextoDoSelo(), FCorSelo == clDefault ? Paleta.Acento : FCorSelo, ebSolido,
                     &FFonteSelo.fonte(), -1, icNenhum, clDefault, FRecuoSelo);
    }
}

void TFotoCardC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarMedida(FLado, m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FRecuoSelo, m, d);
    EscalarMedida(FSaidaSeloX, m, d);
    EscalarMedida(FSaidaSeloY, m, d);
    EscalarFonte(&FFonteSelo, m, d);
}

void TFotoCardC::enterEvent(QEnterEvent* e)
{
    TControleDeCardC::enterEvent(e);
    // The hover is recorded even while swapping is off, so allowing it under a resting mouse shows
    // the veil at once.
    FSob = true;
    if (FPermitirTrocar) update();
}

void TFotoCardC::leaveEvent(QEvent* e)
{
    TControleDeCardC::leaveEvent(e);
    const bool estava = FSob;
    FSob = false;
    if (estava) update();
}

void TFotoCardC::mousePressEvent(QMouseEvent* e)
{
    TControleDeCardC::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) IniciarGesto(int(e->position().x()), int(e->position().y()));
}

void TFotoCardC::mouseMoveEvent(QMouseEvent* e)
{
    TControleDeCardC::mouseMoveEvent(e);
    MoverGesto(e->buttons(), int(e->position().x()), int(e->position().y()));
}

void TFotoCardC::mouseReleaseEvent(QMouseEvent* e)
{
    // The gesture is closed before the base class handles the release.
    if (e->button() == Qt::LeftButton) TerminarGesto();
    TControleDeCardC::mouseReleaseEvent(e);
}

} // namespace mesalto::controles
