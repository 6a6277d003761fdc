/*
 * Lays out, paints and hit-tests a row of status segments owned by the bar. LarguraDoSegmento
 * measures a segment, DisporSegmentos places the widths from the two edges, and painting and mouse
 * handling both take their rectangles from Disposicao, so what is drawn and what is clickable
 * agree. The layout is not stored: it is worked out again on each call, so a changed segment needs
 * no more than a repaint. Hover and press are kept as segment indices, which is why removing
 * segments resets them.
 */
#include "controles/cards/barra_status.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Design measure at the current scale (the member Escalar(m, d) hides the free one).
int E(int v) { return Escalar(v); }
} // namespace

// ---------------------------------------------------------------- segment

void TItemStatusC::Mudou()
{
    // The bar raises FDestruindo in its destructor body, before its segments are freed, so a
    // setter reached during that teardown does not touch a half-destroyed widget.
    if (FBarra && !FBarra->FDestruindo) FBarra->update();
}

// An equal value returns early, so screens can push the same status repeatedly without causing
// repaints. A new field that affects the width must also be counted in LarguraDoSegmento.
#define STATUS_SETTER(nome, tipo, campo)                                                           \
    void TItemStatusC::set##nome(tipo v)                                                           \
    {                                                                                              \
        if (campo == v) return;                                                                    \
        campo = v;                                                                                 \
        Mudou();                                                                                   \
    }
STATUS_SETTER(Texto, const QString&, FTexto)
STATUS_SETTER(Icone, TIconeC, FIcone)
STATUS_SETTER(AlinhaDireita, bool, FAlinhaDireita)
STATUS_SETTER(Cor, TColor, FCor)
STATUS_SETTER(CorPonto, TColor, FCorPonto)
STATUS_SETTER(HaloPonto, bool, FHaloPonto)
STATUS_SETTER(Valor, const QString&, FValor)
STATUS_SETTER(Chip, const QString&, FChip)
STATUS_SETTER(CorChip, TColor, FCorChip)
STATUS_SETTER(Visivel, bool, FVisivel)
#undef STATUS_SETTER

QVector<QRect> DisporSegmentos(const QVector<int>& larguras, const QVector<bool>& direita,
                               int largura, int altura)
{
    // Entries start as null rectangles, and a hidden segment leaves its entry that way without
    // moving either edge. Indices therefore still match the segments.
    QVector<QRect> r(larguras.size());
    int esq = E(12), dir = largura - E(12);
    // At scale 1, a bar 400 wide with widths 50, −1, 80 and a right-aligned 60 puts the first at
    // 12, the third at 12 + 50 + 18 = 80, and the last at 388 − 60 = 328.
    for (int i = 0; i < larguras.size(); ++i) {
        const int w = larguras[i];
        if (w < 0) continue;
        // A flag list shorter than the widths counts as left-aligned. The first right-aligned
        // segment is the outermost one, and later ones go to its left.
        if (i < direita.size() && direita[i]) {
            r[i] = QRect(dir - w, 0, w, altura);
            dir -= w + E(18);
        } else {
            r[i] = QRect(esq, 0, w, altura);
            esq += w + E(18);
        }
    }
    return r;
}

// ---------------------------------------------------------------- bar

TBarraStatusC::TBarraStatusC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    // Qt does not clear the background of an opaque widget, so Pintar has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and the hover would not
    // follow the pointer.
    setMouseTracking(true);
    FFonteChip = FonteDaPaleta(Paleta.TamanhoMiudo, true);
    setFixedHeight(E(28));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TBarraStatusC::~TBarraStatusC() { FDestruindo = true; }

// The item collection (TStatusColecaoC).
TItemStatusC* TBarraStatusC::Acrescentar(const QString& texto, TIconeC icone, const QString& chave,
                                         bool aDireita)
{
    // The fields are written directly, so adding a segment costs one repaint instead of one per
    // setter. The bar owns the segment; the returned pointer stays valid while others are added,
    // until Excluir or Limpar removes it.
    auto* it = new TItemStatusC(this);
    it->FTexto = texto;
    it->FIcone = icone;
    it->Chave = chave;
    it->FAlinhaDireita = aDireita;
    FSegmentos.emplace_back(it);
    update();
    return it;
}

TItemStatusC* TBarraStatusC::Item(int i) const
{
    return i >= 0 && i < Quantidade() ? FSegmentos[size_t(i)].get() : nullptr;
}

void TBarraStatusC::Excluir(int i)
{
    if (!Item(i)) return;
    FSegmentos.erase(FSegmentos.begin() + i);
    // Later segments have moved down one place, so the old indices could name a neighbour.
    // Dropping them also cancels a press in progress.
    FSob = FPressionadoItem = -1;
    update();
}

void TBarraStatusC::Limpar()
{
    FSegmentos.clear();
    FSob = FPressionadoItem = -1;
    update();
}

TItemStatusC* TBarraStatusC::ItemDaChave(const QString& chave) const
{
    // With duplicate keys, the segment added first wins.
    for (const auto& it : FSegmentos)
        if (it->Chave.compare(chave, Qt::CaseInsensitive) == 0) return it.get();
    return nullptr;
}

TColor TBarraStatusC::Cor(int indice) const
{
    return indice >= 0 && indice < 4 ? FCores[indice] : clDefault;
}

void TBarraStatusC::setCor(int indice, TColor c)
{
    if (indice < 0 || indice >= 4) return;
    FCores[indice] = c;
    update();
}

void TBarraStatusC::setFonteChip(const QFont& f)
{
    FFonteChip = f;
    FFonteChipTocada = true;
    update();
}

void TBarraStatusC::setAlturaChip(int v)
{
    if (v < 0 || v == FAlturaChip) return;
    FAlturaChip = v;
    update();
}

void TBarraStatusC::setRecuoChip(int v)
{
    if (v < -1 || v == FRecuoChip) return;
    FRecuoChip = v;
    update();
}

QFont TBarraStatusC::FonteDasPilulas() const
{
    // The bar's own pill font counts only once someone changed it.
    if (FFonteChipTocada) return FFonteChip;
    // Built on each call, so the default pill font follows the current palette and scale.
    QFont f = FonteDaPaleta(Paleta.TamanhoTexto);
    f.setPixelSize(E(f.pixelSize()));
    return f;
}

int TBarraStatusC::LarguraDoSegmento(int i) const
{
    const TItemStatusC* it = Item(i);
    // −1 marks a hidden segment or a bad index, apart from 0 for a visible segment with nothing to
    // show, which still takes up a gap in the row.
    if (!it || !it->FVisivel) return -1;
    const QFont fonte = font();
    int w = LarguraDoTexto(fonte, it->FTexto);
    if (!it->FValor.isEmpty()) {
        QFont negrito = fonte;
        negrito.setBold(true);
        w += E(5) + LarguraDoTexto(negrito, it->FValor);
    }
    if (!it->FChip.isEmpty()) {
        const QFont fp = FonteDasPilulas();
        w += E(5) + LarguraDaPilula(it->FChip, &fp, ebSolido, icNenhum, FRecuoChip);
    }
    // These sums must match the steps by which Pintar moves x, or the last piece is cut off. At
    // scale 1, a dot, an icon and a text of 40 give 14 + 19 + 40 = 73.
    if (it->FIcone != icNenhum) w += E(14) + E(5);
    if (it->FCorPonto != clNone) w += E(8) + E(6);
    return w;
}

QVector<QRect> TBarraStatusC::Disposicao() const
{
    QVector<int> larguras;
    QVector<bool> direita;
    for (int i = 0; i < Quantidade(); ++i) {
        larguras.append(LarguraDoSegmento(i));
        direita.append(FSegmentos[size_t(i)]->FAlinhaDireita);
    }
    return DisporSegmentos(larguras, direita, width(), height());
}

QRect TBarraStatusC::RetanguloDoItem(int i) const
{
    if (!Item(i)) return {};
    return Disposicao()[i];
}

int TBarraStatusC::ItemEm(const QPoint& p) const
{
    if (p.y() < 0 || p.y() >= height()) return -1;
    const QVector<QRect> r = Disposicao();
    for (int i = 0; i < r.size(); ++i)
        if (!r[i].isEmpty() && p.x() >= r[i].left() && p.x() <= r[i].right()) return i;
    return -1;
}

void TBarraStatusC::Pintar(QPainter& p)
{
    const TColor fundo = FCores[0] == clDefault ? Paleta.SuperficieAlt : FCores[0];
    const TColor texto = FCores[1] == clDefault ? Paleta.TextoMuted : FCores[1];
    const TColor separador = FCores[2] == clDefault ? Paleta.Separador : FCores[2];
    // A colour set at index 2 serves both the separators and the hover background; the palette
    // defaults give them two different colours.
    const TColor fundoSob = FCores[2] == clDefault ? Paleta.Superficie : FCores[2];
    const int h = height();
    PreencherRetangulo(p, rect(), fundo);
    DesenharLinhaHorizontal(p, 0, width(), 0, FCores[3] == clDefault ? Paleta.Borda : FCores[3], 1);
    const QVector<QRect> r = Disposicao();
    const QFont fonte = font();
    for (int i = 0; i < r.size(); ++i) {
        if (r[i].isEmpty()) continue;
        const TItemStatusC* it = FSegmentos[size_t(i)].get();
        const QRect& R = r[i];
        const bool sob = i == FSob;
        // The hover background reaches 4 into the gap on each side, short of the separator in its
        // middle. The corners are inclusive, hence the − 1: with a height of 28 it runs from row 2
        // to row 25.
        if (sob)
            DesenharRetanguloArredondado(p, QRect(QPoint(R.left() - E(4), E(2)), QPoint(R.right() + E(4), h - E(2) - 1)),
                                         E(5), fundoSob, clNone, 0);
        const TColor base = sob ? fundoSob : fundo;
        const TColor c = it->FCor == clDefault ? texto : it->FCor;
        int x = R.left();
        if (it->FCorPonto != clNone) {
            // The halo is mixed over the background actually under it, hovered or not. It spreads
            // 3 around a dot of 7, and x then moves by the same amount as for a plain dot, so
            // switching the halo does not shift the text.
            if (it->FHaloPonto) {
                const int d = E(7), halo = E(3);
                PreencherCirculo(p, x - halo, (h - d) / 2 - halo, d + 2 * halo,
                                 MisturarCores(base, it->FCorPonto, 0.18));
                PreencherCirculo(p, x, (h - d) / 2, d, it->FCorPonto);
            } else {
                PreencherCirculo(p, x, (h - E(8)) / 2, E(8), it->FCorPonto);
            }
            x += E(8) + E(6);
        }
        if (it->FIcone != icNenhum) {
            DesenharIcone(p, it->FIcone, QRect(x, (h - E(14)) / 2, E(14), E(14)), c, 1.0);
            x += E(14) + E(5);
        }
        p.setFont(fonte);
        p.setPen(ParaQColor(c));
        // QRect::right() is the last column inside, so R.right() + 1 − x is the width left in the
        // segment.
        DesenharTexto(p, it->FTexto, QRect(x, 0, R.right() + 1 - x, h), DT_VCENTER);
        x += LarguraDoTexto(fonte, it->FTexto);
        if (!it->FValor.isEmpty()) {
            x += E(5);
            QFont negrito = fonte;
            negrito.setBold(true);
            p.setFont(negrito);
            // Without a colour of its own, the value uses the palette's normal text colour, not
            // the bar's text colour, so it stands out from the caption.
            p.setPen(ParaQColor(it->FCor == clDefault ? Paleta.Texto : it->FCor));
            DesenharTexto(p, it->FValor, QRect(x, 0, R.right() + 1 - x, h), DT_VCENTER);
            x += LarguraDoTexto(negrito, it->FValor);
        }
        if (!it->FChip.isEmpty()) {
            x += E(5);
            const TColor corChip = it->FCorChip == clDefault ? Paleta.Acento : it->FCorChip;
            const QFont fp = FonteDasPilulas();
            if (FAlturaChip <= 0) {
                PintarPilulaNaLinha(p, QRect(x, 0, R.right() + 1 - x, h), it->FChip, corChip, ebSolido,
                                    acEsquerda, &fp, x, -1, icNenhum, FRecuoChip);
            } else {
                const int wp = LarguraDaPilula(it->FChip, &fp, ebSolido, icNenhum, FRecuoChip);
                PintarPilula(p, QRect(x, (h - FAlturaChip) / 2, wp, FAlturaChip), it->FChip, corChip,
                             ebSolido, &fp, -1, icNenhum, clDefault, FRecuoChip);
            }
        }
        // A separator only between neighbours on the same side.
        int prox = i + 1;
        while (prox < r.size() && r[prox].isEmpty()) ++prox;
        // Hidden segments are skipped when looking for the neighbour. The line sits halfway across
        // the gap: a left segment ending at column 61 gets it at 62 + 9 = 71, with the next one
        // starting at 80.
        if (prox < r.size() && FSegmentos[size_t(prox)]->FAlinhaDireita == it->FAlinhaDireita) {
            const int xs = it->FAlinhaDireita ? R.left() - E(18) / 2 : R.right() + 1 + E(18) / 2;
            DesenharLinhaVertical(p, xs, E(6), h - E(6), separador, 1);
        }
    }
}

void TBarraStatusC::Escalar(int m, int d)
{
    // Margins, gaps and icon sizes go through E when used, so just the stored measures are scaled
    // here.
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FAlturaChip, m, d);
    EscalarMedida(FRecuoChip, m, d);
    EscalarFonte(FFonteChip, m, d);
}

void TBarraStatusC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    // Right-aligned segments are placed from the width, so they move on every resize.
    update();
}

void TBarraStatusC::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) FPressionadoItem = ItemEm(e->position().toPoint());
    TControleJanelaC::mousePressEvent(e);
}

void TBarraStatusC::mouseMoveEvent(QMouseEvent* e)
{
    const int sob = ItemEm(e->position().toPoint());
    // Repaints when the pointer crosses into another segment or a gap, not on each move.
    if (sob != FSob) {
        FSob = sob;
        update();
    }
    TControleJanelaC::mouseMoveEvent(e);
}

void TBarraStatusC::mouseReleaseEvent(QMouseEvent* e)
{
    // Taken and cleared before the base class runs, so no press is left over. A click needs press
    // and release on the same segment, and the new hit test also confirms that the index still
    // exists.
    const int pressionado = FPressionadoItem;
    FPressionadoItem = -1;
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && pressionado >= 0 &&
        ItemEm(e->position().toPoint()) == pressionado && OnClicarItem)
        OnClicarItem(FSegmentos[size_t(pressionado)]->Chave, pressionado);
}

void TBarraStatusC::leaveEvent(QEvent* e)
{
    if (FSob >= 0) {
        FSob = -1;
        update();
    }
    TControleJanelaC::leaveEvent(e);
}

} // namespace mesalto::controles
