// The grid's mouse input and scrolling: thin bars in the frame, clicks per
// column type (a click completes only as press and release on the same cell
// of the current row), header clicks (marks or a sort asked of the screen),
// the right-click menu, double clicks, the lookup drop-down and the in-place
// editor of text and value cells.
#include "controles/grid/grid.h"

#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/visitante_dataset.h"
#include "controles/grid/menu_acoes.h"
#include "controles/grid/valores.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace mesalto::controles {

// grid_lista.cpp: the shared drop-down (its header clashes with the cell painter's names).
void AbrirListaDaGrade(QWidget* dono, const QRect& ancora, const QStringList& itens, int atual, const QFont& fonte,
                       std::function<void(int)> escolha);

namespace {
// Ends the in-place editor on Enter (write) and Escape (drop).
class TEditorCelulaC : public QLineEdit {
public:
    // The viewport is the parent, so the geometry given in AbrirEditor is in viewport coordinates
    // and Qt deletes the editor together with the viewport.
    TEditorCelulaC(TDBGridCv2* g) : QLineEdit(g->viewport()), g(g) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Both keys return without passing the event on, so QLineEdit does not also process an
        // Enter or Escape that has just closed the editor.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            g->FecharEditor(true);
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            g->FecharEditor(false);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    // Losing focus while still shown counts as accepting the text. FecharEditor itself hides the
    // editor and moves the focus; a call coming back from there finds FColunaDoEditor already null
    // and writes nothing, so Escape is not turned into a write.
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (isVisible())
            g->FecharEditor(true);
    }

private:
    TDBGridCv2* g;
};
} // namespace

// ---- thin bars ------------------------------------------------------------------

void TDBGridCv2::SetBarrasFinas(bool v)
{
    // Changing mode drops a running drag and the thumb states, since the rectangles they refer to
    // change. The native scroll bars are switched off while the thin ones show, but the horizontal
    // one still supplies the maximum and page step used below.
    if (v == FBarrasFinas)
        return;
    FBarrasFinas = v;
    FEstadoPolegarV = FEstadoPolegarH = 0;
    FArrasteV = FArrasteH = false;
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    AtualizarMargens();
    LayoutChanged();
    update();
}

int TDBGridCv2::LarguraDaBarraFina() const { return FBarrasFinas ? Paleta.LarguraBarra() : 0; }

bool TDBGridCv2::BarraHorizontalReservada() const
{
    // with fill-width columns the bar takes room only while the columns do not fit
    return FBarrasFinas && !(FPreencherLargura && LarguraDasColunas() <= LarguraDisponivel());
}

// The strip lies just right of the viewport, in the coordinates of the grid's frame.
// QRect::right() is the last pixel inside, hence the + 1. It spans the full viewport height,
// header included; TrilhoVertical leaves the header out.
QRect TDBGridCv2::CalhaVertical() const
{
    if (!FBarrasFinas)
        return {};
    const QRect vp = viewport()->geometry();
    return QRect(vp.right() + 1, vp.top(), LarguraDaBarraFina(), vp.height());
}

QRect TDBGridCv2::CalhaHorizontal() const
{
    if (!BarraHorizontalReservada())
        return {};
    const QRect vp = viewport()->geometry();
    // The extra bar width makes this strip cover the bottom right corner as well, which the
    // vertical strip leaves out. The two strips therefore do not overlap.
    return QRect(vp.left(), vp.bottom() + 1, vp.width() + LarguraDaBarraFina(), LarguraDaBarraFina());
}

// The part of the strip the thumb can travel in. It starts below the header and keeps a margin at
// both ends that grows with the corner radius, so the thumb stays clear of rounded corners. A grid
// too low for this gives an empty rectangle, which PolegarVertical takes as no thumb.
QRect TDBGridCv2::TrilhoVertical() const
{
    const QRect c = CalhaVertical();
    if (c.isEmpty())
        return {};
    const int m = std::max(Escalar(2), RaioEfetivo() / 2);
    const QRect r(QPoint(c.left() + Escalar(2), c.top() + AlturaCabecalho() + Escalar(2) + m),
                  QPoint(c.right() - Escalar(2), c.bottom() - m));
    return r.top() < r.bottom() ? r : QRect();
}

QRect TDBGridCv2::TrilhoHorizontal() const
{
    const QRect c = CalhaHorizontal();
    if (c.isEmpty())
        return {};
    // The leading fixed columns are left out of the track, so it begins where the scrolling
    // columns do. Hidden ones take no width and are skipped.
    int fixas = 0;
    for (int i = 0; i < FFixasEfetivas; ++i)
        if (Coluna(i)->Visible())
            fixas += Coluna(i)->Width();
    const int m = std::max(Escalar(2), RaioEfetivo() / 2);
    const QRect vp = viewport()->geometry();
    const QRect r(QPoint(vp.left() + fixas + m, c.top() + Escalar(2)), QPoint(vp.right() - m, c.bottom() - Escalar(2)));
    return r.left() < r.right() ? r : QRect();
}

// Puts the scroll state on a scale where one page of rows equals the track length. With a track of
// 200 px, 20 rows in view, 120 records and FTopo 50, faixa is 100 * 200 / 20 = 1000 and posicao is
// 50 * 200 / 20 = 500. Returns false, leaving both outputs untouched, when there is no dataset, no
// track or all the records fit.
bool TDBGridCv2::PosicaoDoPolegarVertical(const QRect& trilho, int& posicao, int& faixa) const
{
    const dados::ConjuntoDados* ds = DataSet();
    const int l = trilho.height();
    if (l <= 0 || !ds)
        return false;
    const int h = std::max(1, AlturaLinhaEfetiva());
    const int v = std::max(1, AreaDeDados().height() / h);
    const int n = ds->RecordCount();
    if (v >= n)
        return false;
    // FTopo may lie past the last full page, for instance when the record count has shrunk; the
    // clamp keeps posicao within faixa.
    const int topo = std::clamp(FTopo, 0, n - v);
    faixa = MulDiv(n - v, l, v);
    posicao = MulDiv(topo, l, v);
    return true;
}

// Horizontal twin of the method above, measured in pixels. The page here is the track width
// itself, so the scale is one to one: a maximum of 300 gives a faixa of 300, and FDesloc comes
// back unchanged as posicao. A maximum of zero means nothing to scroll and no thumb.
bool TDBGridCv2::PosicaoDoPolegarHorizontal(const QRect& trilho, int& posicao, int& faixa) const
{
    const int l = trilho.width();
    const int v = std::max(0, trilho.width());
    const int maximo = horizontalScrollBar()->maximum();
    if (l <= 0 || v <= 0 || maximo <= 0)
        return false;
    faixa = MulDiv(maximo, l, v);
    posicao = MulDiv(FDesloc, l, v);
    return true;
}

QRect TDBGridCv2::PolegarVertical() const
{
    const QRect t = TrilhoVertical();
    int pos = 0, faixa = 0;
    if (t.isEmpty() || !PosicaoDoPolegarVertical(t, pos, faixa))
        return {};
    // During a drag the thumb is drawn from the mouse position kept in FArrastePosicao. Drawn from
    // FTopo it would jump from row to row, because FTopo changes in whole rows.
    return RetanguloPolegar(t, FArrasteV ? FArrastePosicao : pos, faixa);
}

QRect TDBGridCv2::PolegarHorizontal() const
{
    const QRect t = TrilhoHorizontal();
    int pos = 0, faixa = 0;
    if (t.isEmpty() || !PosicaoDoPolegarHorizontal(t, pos, faixa))
        return {};
    return RetanguloPolegarHorizontal(t, FArrasteH ? FArrastePosicao : pos, faixa);
}

// Scrolls so that the record with zero-based index alvo is at the top, limited to the last full
// page. A target equal to the previous one is dropped, which spares the work for drag moves too
// small to change the row. FUltimoAlvoV is set to -1 to forget the previous target; the clamp
// keeps real targets at zero or above.
void TDBGridCv2::IrParaTopo(int alvo)
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds)
        return;
    const int h = std::max(1, AlturaLinhaEfetiva());
    const int v = std::max(1, AreaDeDados().height() / h);
    // The inner max keeps the upper limit at zero when fewer records exist than fit; std::clamp
    // requires a limit not below the lower one.
    alvo = std::clamp(alvo, 0, std::max(ds->RecordCount() - v, 0));
    if (alvo == FUltimoAlvoV)
        return;
    FUltimoAlvoV = alvo;
    // the top row moves; the current record stays (it is read by index)
    SetTopo(alvo);
    update();
}

void TDBGridCv2::RolarHorizontalPara(int px)
{
    SetDeslocamentoHorizontal(px);
    update();
}

void TDBGridCv2::PintarBarrasFinas(QPainter& p)
{
    if (!FBarrasFinas)
        return;
    // The strips lie outside the viewport, so the header background and its bottom line are
    // continued here above the vertical track. Without this the header would stop short of the
    // grid's right edge.
    const QRect cv = CalhaVertical();
    PreencherRetangulo(p, cv, Paleta.Superficie);
    const int hc = std::min(AlturaCabecalho(), cv.height());
    PreencherRetangulo(p, QRect(cv.left(), cv.top(), cv.width(), hc), CorFundoCabecalho());
    DesenharLinhaHorizontal(p, cv.left(), cv.right() + 1, cv.top() + hc - 1,
                            FEstiloCabecalho == ecAcento ? CorFundoCabecalho() : Paleta.Borda, 1);
    const QRect ch = CalhaHorizontal();
    if (!ch.isEmpty())
        PreencherRetangulo(p, ch, Paleta.Superficie);
    const int raio = Escalar(3);
    if (const QRect pv = PolegarVertical(); !pv.isEmpty())
        DesenharPolegar(p, pv, FEstadoPolegarV, clDefault, raio);
    if (const QRect ph = PolegarHorizontal(); !ph.isEmpty())
        DesenharPolegar(p, ph, FEstadoPolegarH, clDefault, raio);
}

void TDBGridCv2::AtualizarHoverDosPolegares(const QPoint& pt)
{
    // A dragged thumb keeps its drag state wherever the mouse goes; the hover test would overwrite
    // it with 0 or 1.
    if (!FBarrasFinas || FArrasteV || FArrasteH)
        return;
    const quint8 v = PolegarVertical().contains(pt) ? 1 : 0;
    const quint8 h = PolegarHorizontal().contains(pt) ? 1 : 0;
    // Thumb states (TEstadoPolegarC): normal, hover, drag.
    if (v != FEstadoPolegarV || h != FEstadoPolegarH) {
        FEstadoPolegarV = v;
        FEstadoPolegarH = h;
        update();
    }
}

// Mouse events on the frame (outside the viewport) reach the grid here.
bool TDBGridCv2::TratarMouseNaCalha(QEvent* e)
{
    if (!FBarrasFinas)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint pt = m->position().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (m->button() != Qt::LeftButton)
            return false;
        const bool naV = CalhaVertical().contains(pt), naH = CalhaHorizontal().contains(pt);
        if (!naV && !naH)
            return false;
        setFocus();
        if (naV) {
            const QRect pol = PolegarVertical();
            // Without a thumb there is nothing to scroll, but the press was on the strip and still
            // counts as used.
            if (pol.isEmpty())
                return true;
            if (pol.contains(pt)) {
                int pos = 0, faixa = 0;
                PosicaoDoPolegarVertical(TrilhoVertical(), pos, faixa);
                FArrasteV = true;
                FArrasteInicio = pt.y();
                // The drag keeps its starting point and starting position, and each move is
                // computed from these two. Adding up small steps instead would let rounding errors
                // build up between thumb and mouse.
                FArrasteOrigem = FArrastePosicao = pos;
                // Forgets the last target, so the first row asked for in this drag is not mistaken
                // for a repeat.
                FUltimoAlvoV = -1;
                FEstadoPolegarV = 2;
            } else {
                // Beside the thumb, the grid moves by as many rows as fit: with 20 rows in view
                // and FTopo 50, a press above goes to 30 and one below to 70, within the limits
                // set by IrParaTopo.
                const int h = std::max(1, AlturaLinhaEfetiva());
                const int v = std::max(1, AreaDeDados().height() / h);
                IrParaTopo(FTopo + (pt.y() < pol.top() ? -v : v));
                FUltimoAlvoV = -1;
            }
        } else {
            const QRect pol = PolegarHorizontal();
            if (pol.isEmpty())
                return true;
            if (pol.contains(pt)) {
                int pos = 0, faixa = 0;
                PosicaoDoPolegarHorizontal(TrilhoHorizontal(), pos, faixa);
                FArrasteH = true;
                FArrasteInicio = pt.x();
                FArrasteOrigem = FArrastePosicao = pos;
                FEstadoPolegarH = 2;
            } else {
                const int pagina = horizontalScrollBar()->pageStep();
                RolarHorizontalPara(FDesloc + (pt.x() < pol.left() ? -pagina : pagina));
            }
        }
        update();
        return true;
    }
    case QEvent::MouseMove:
        if (FArrasteV) {
            const QRect t = TrilhoVertical();
            int pos = 0, faixa = 0;
            // The range is worked out again at each move, since the record count or the grid's
            // height may change during a drag.
            if (PosicaoDoPolegarVertical(t, pos, faixa)) {
                FArrastePosicao = PosicaoDoArraste(t, FArrasteOrigem, pt.y() - FArrasteInicio, faixa);
                const int h = std::max(1, AlturaLinhaEfetiva());
                // Inverse of PosicaoDoPolegarVertical: position * rows in view / track length.
                // With the same 200 px track and 20 rows, position 500 gives 500 * 20 / 200 = row
                // 50. Both must use the same scale or the rows drift away from the thumb.
                IrParaTopo(MulDiv(FArrastePosicao, std::max(1, AreaDeDados().height() / h), t.height()));
            }
            update();
            return true;
        }
        if (FArrasteH) {
            const QRect t = TrilhoHorizontal();
            int pos = 0, faixa = 0;
            if (PosicaoDoPolegarHorizontal(t, pos, faixa)) {
                FArrastePosicao = PosicaoDoArrasteHorizontal(t, FArrasteOrigem, pt.x() - FArrasteInicio, faixa);
                RolarHorizontalPara(MulDiv(FArrastePosicao, t.width(), t.width()));
            }
            return true;
        }
        AtualizarHoverDosPolegares(pt);
        return CalhaVertical().contains(pt) || CalhaHorizontal().contains(pt);
    case QEvent::MouseButtonRelease:
        if (FArrasteV || FArrasteH) {
            // The drag flags must be cleared before the hover test, which does nothing while
            // either is set. The thumb under the mouse then goes straight from drag to hover.
            FArrasteV = FArrasteH = false;
            FEstadoPolegarV = FEstadoPolegarH = 0;
            AtualizarHoverDosPolegares(pt);
            update();
            return true;
        }
        // A release that ended no drag is not claimed, even on the strip.
        return false;
    default: return false;
    }
}

// ---- mouse ------------------------------------------------------------------------

void TDBGridCv2::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    FPressao = pt;
    FCelulaPressionadaCol = FCelulaPressionadaReg = -1;
    FAcaoDoPressionar = -1;
    FTituloDoPressionar = -1;
    const int linha = LinhaNoPonto(pt.y());
    const int col = ColunaNoPonto(pt.x());
    // The open text is written before SetRecNo below can run, because FecharEditor writes to the
    // dataset's current record.
    if (FEditor && FEditor->isVisible())
        FecharEditor(true);
    if (const int seta = SetaEm(pt); seta >= 0 && e->button() == Qt::LeftButton) {
        // the press that closed this column's menu does not open it again
        FSetaPressionada = MenuFechouAgora(Coluna(seta)) ? -2 : seta;
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    if (linha == -1 && col >= 0 && e->button() == Qt::LeftButton)
        FTituloDoPressionar = col;
    // only the left button moves the current row (the right one acts on the current row)
    if (linha >= 0 && col >= 0 && !FCarregando && DataSet() && e->button() == Qt::LeftButton) {
        // Records are counted from zero here and from one in RecNo: with FTopo 10, visible row 3
        // is record 13 and RecNo 14.
        const int registro = FTopo + linha;
        const QRect cel = RetanguloCelula(col, linha);
        // The detail area's height is taken off the bottom of the cell, so the action is looked
        // for in the row proper. This happens before the current record moves, with the rows as
        // they were at the moment of the press.
        const int acao = AcaoEm(col, registro, pt.x(), cel.adjusted(0, 0, 0, -(linha == FLinhaDetalhe ? Escalar(FAlturaDetalhe) : 0)));
        if (DataSet()->RecNo() != registro + 1)
            DataSet()->SetRecNo(registro + 1);
        FCelulaPressionadaCol = col;
        FCelulaPressionadaReg = registro;
        FAcaoDoPressionar = acao;
        // FAcaoPressionada keeps mouseMoveEvent from changing the highlighted action until the
        // button is released.
        if (acao != -1) {
            FAcaoPressionada = true;
            MarcarAcaoQuente(linha, col, acao);
        }
    }
    IniciarPressaoDoTitulo(e);
    QAbstractScrollArea::mousePressEvent(e);
}

void TDBGridCv2::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // The marks of the press are copied and cleared before anything else runs. The early returns
    // below then leave none behind, and a handler that leads to further mouse events does not meet
    // those of this click.
    const int colPressionada = FCelulaPressionadaCol, regPressionado = FCelulaPressionadaReg;
    const int acaoPressionada = FAcaoDoPressionar;
    const int tituloPressionado = FTituloDoPressionar;
    FCelulaPressionadaCol = FCelulaPressionadaReg = FAcaoDoPressionar = FTituloDoPressionar = -1;
    const bool eraAcao = FAcaoPressionada;
    FAcaoPressionada = false;
    const QPoint pressao = FPressao;
    FPressao = {-1, -1};
    if (FSetaPressionada != -1) {
        const int seta = FSetaPressionada;
        FSetaPressionada = -1;
        // The arrow acts on release, and only if the mouse is still on the same one. The branch
        // returns in either case, so a press begun on an arrow does not end as a click on a title
        // or cell.
        if (seta >= 0 && e->button() == Qt::LeftButton && SetaEm(pt) == seta) {
            FColunaMenuPostada = seta;
            Postar(mgMenuColuna);
        }
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    if (TerminarPressaoDoTitulo(e)) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    if (eraAcao)
        viewport()->update();
    const int linha = LinhaNoPonto(pt.y());
    const int col = ColunaNoPonto(pt.x());
    if (e->button() == Qt::RightButton && FMenuDeContexto) {
        AbrirMenuDeContexto(pt);
    } else if (e->button() != Qt::LeftButton) {
    } else if (!FBotaoVazio.isEmpty() && FBotaoVazio.contains(pt)) {
        // Press and release must both lie inside the button; dragging onto it from elsewhere does
        // nothing. The error button below follows the same rule.
        if (FBotaoVazio.contains(pressao) && OnAcaoVazio)
            OnAcaoVazio(this);
    } else if (!FBotaoErro.isEmpty() && FBotaoErro.contains(pt)) {
        if (FBotaoErro.contains(pressao) && OnTentarDeNovo)
            OnTentarDeNovo(this);
    } else if (linha == -1 && col >= 0 && col == tituloPressionado && !FIgnorarTitleClick) {
        TitleClick(Coluna(col));
    } else if (linha >= 0 && col >= 0 && DataSet() && col == colPressionada && FTopo + linha == regPressionado &&
               regPressionado == RegistroCorrente()) {
        // The cell was matched by record, not by visible row. If record 13 was pressed at row 3
        // with FTopo 10 and the grid scrolled to FTopo 11 meanwhile, a release on row 2 still
        // matches and one on row 3 does not.
        QRect cel = RetanguloCelula(col, linha);
        // The height is set to that of a plain row, so an open detail area is not part of the cell
        // handed on, as in the press.
        cel.setHeight(AlturaLinhaEfetiva());
        TColunaGridCv2* c = Coluna(col);
        // an action button runs only when pressed and released on the same one
        if (c->Tipo() != tcAcoes || AcaoEm(col, regPressionado, pt.x(), cel) == acaoPressionada)
            CliqueNaCelula(c, cel, pt.x(), e->modifiers() & Qt::ShiftModifier);
    }
    // Reset even when no title was hit, so a release that gets this far does not leave the next
    // title click suppressed.
    FIgnorarTitleClick = false;
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void TDBGridCv2::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    const int linha = LinhaNoPonto(pt.y());
    // Repaints when the row under the mouse changes, not at each mouse move.
    if (FRealcarSobMouse && linha != FLinhaQuente) {
        FLinhaQuente = linha;
        viewport()->update();
    }
    const int seta = SetaEm(pt);
    MarcarSetaQuente(seta);
    if (MoverPressaoDoTitulo(e))
        return;
    if (seta >= 0) {
        viewport()->setCursor(Qt::PointingHandCursor);
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    // While an action button is held down its highlight stays put, even if the mouse strays over
    // another one.
    if (!FAcaoPressionada) {
        const int col = ColunaNoPonto(pt.x());
        int acao = -1;
        if (linha >= 0 && col >= 0 && DataSet()) {
            QRect cel = RetanguloCelula(col, linha);
            cel.setHeight(AlturaLinhaEfetiva());
            acao = AcaoEm(col, FTopo + linha, pt.x(), cel);
        }
        if (acao == -1)
            MarcarAcaoQuente(-1, -1, -1);
        else
            MarcarAcaoQuente(linha, col, acao);
        // off interactive spots the screen's own cursor comes back
        if (acao != -1)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void TDBGridCv2::leaveEvent(QEvent* e)
{
    if (FLinhaQuente != -1) {
        FLinhaQuente = -1;
        viewport()->update();
    }
    MarcarAcaoQuente(-1, -1, -1);
    MarcarSetaQuente(-1);
    // A drag goes on outside the grid, so its thumb state is kept; a mere hover ends here.
    if (FBarrasFinas && !FArrasteV && !FArrasteH && (FEstadoPolegarV || FEstadoPolegarH)) {
        FEstadoPolegarV = FEstadoPolegarH = 0;
        update();
    }
    QAbstractScrollArea::leaveEvent(e);
}

// Qt sends the second press of a double click here instead of to mousePressEvent. No cell is
// recorded for it, so the release that follows runs no CliqueNaCelula: a double click on a check
// cell toggles it once.
void TDBGridCv2::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (pt.y() < AlturaCabecalho()) {
        for (int i = 0; i < ColumnCount(); ++i) {
            const QRect r = RetanguloCelula(i, -1);
            // A double click within a few pixels of a column's right edge fits that column to its
            // ideal width and stops there, without OnDblClick. Elsewhere in the header it goes on
            // to the code below.
            if (!r.isEmpty() && std::abs(pt.x() - (r.right() + 1)) <= Escalar(4)) {
                Coluna(i)->SetWidth(LarguraIdeal(Coluna(i), 0));
                return;
            }
        }
    }
    const int linha = LinhaNoPonto(pt.y());
    const int col = ColunaNoPonto(pt.x());
    if (FDuploCliqueAbre && DataSet() && linha >= 0 && col >= 0) {
        // Types whose single click already does something, such as tcCheck, tcChip, tcLookup and
        // tcAcoes, are left out, so a double click on them does not also run the default action.
        static const TTiposColunaGridCv2 abrem =
            Tipos({tcTexto, tcValor, tcFoto, tcAvatar, tcData, tcProgresso, tcEtiquetas, tcIcone, tcDuracao});
        if (TemTipo(abrem, Coluna(col)->Tipo()))
            ExecutarAcaoPadrao(false);
    }
    if (OnDblClick)
        OnDblClick(this);
}

// ---- clicks -----------------------------------------------------------------------

void TDBGridCv2::CliqueNaCelula(TColunaGridCv2* c, const QRect& r, int x, bool shift)
{
    switch (c->Tipo()) {
    case tcChip:
        if (c->Editavel())
            AvancarChip(c);
        break;
    case tcLookup:
        if (c->Editavel())
            AbrirLista(c, r);
        break;
    case tcCheck:
    case tcInterruptor:
        if (c->Editavel())
            AlternarMarcadoNoCampo(c);
        break;
    case tcMarcado: AlternarMarca(c, shift); break;
    case tcAcoes: {
        // AcaoEm and the menu want the column's index, so it is looked up by address; c must be
        // one of FColunas.
        const int col = int(std::find_if(FColunas.begin(), FColunas.end(), [c](const auto& p) { return p.get() == c; }) -
                            FColunas.begin());
        const int registro = RegistroCorrente();
        const int acao = AcaoEm(col, registro, x, r);
        // kAcaoMais is tested first because it stands for the menu of further actions and not for
        // a place in Acoes(). Other values from zero up index that list, and -1 means the click
        // was beside the buttons.
        if (acao == kAcaoMais)
            AbrirMenuDeMais(col, registro, r);
        else if (acao >= 0)
            DispararAcao(c, &c->Acoes()[acao]);
        break;
    }
    default: break;
    }
    if (c->OnClick)
        c->OnClick(c);
}

void TDBGridCv2::TitleClick(TColunaGridCv2* c)
{
    if (!c || FIgnorarTitleClick)
        return;
    // On a mark column with multiple selection the title toggles all marks and no sort is asked
    // for. If only some rows are marked the click marks all of them; it clears them only when all
    // were marked.
    if (c->Tipo() == tcMarcado && FSelecao == seMultipla) {
        if (EstadoDosMarcados() == emTodos)
            DesmarcarTodos();
        else
            MarcarTodos(c);
        viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
        if (OnTitleClick)
            OnTitleClick(this, c);
        return;
    }
    // The sort column and direction change only if a handler is there to act on them. A first
    // click on a column gives ascending, a second one descending, and a click on another column
    // starts at ascending again.
    if (OnOrdenar) {
        if (c == FColunaOrdenada)
            FOrdemCrescente = !FOrdemCrescente;
        else {
            FColunaOrdenada = c;
            FOrdemCrescente = true;
        }
        viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
    }
    // Runs after the sort state has changed, so this handler already sees the new column and
    // direction.
    if (OnTitleClick)
        OnTitleClick(this, c);
    // the grid never sorts the dataset itself
    if (OnOrdenar)
        OnOrdenar(this, FColunaOrdenada, FOrdemCrescente);
}

// More than a question: when all checks pass it also puts a browsing dataset into edit state.
// Callers therefore ask it last, once they know there is something to write. A true result also
// means that c and its field are not null, which the callers rely on.
bool TDBGridCv2::PodeEditarCelula(TColunaGridCv2* c)
{
    dados::ConjuntoDados* ds = DataSet();
    dados::Campo* f = c ? c->Field() : nullptr;
    if (FReadOnly || !c || c->ReadOnly() || !f || f->ReadOnly() || !ds)
        return false;
    try {
        if (ds->State() == dados::EstadoConjunto::Navegacao)
            ds->Edit();
        return ds->State() == dados::EstadoConjunto::Edicao || ds->State() == dados::EstadoConjunto::Insercao;
    } catch (...) {
        // A dataset that refuses Edit with an exception makes the cell count as not editable; the
        // exception goes no further than the click.
        return false;
    }
}

// Called after a successful write. The totals are marked as out of date before the handlers run,
// and the column's handler runs before the grid's.
void TDBGridCv2::AvisarCelulaMudou(TColunaGridCv2* c)
{
    FTotaisSujos = true;
    AgendarRodape();
    if (c->OnMudou)
        c->OnMudou(c);
    if (OnCelulaMudou)
        OnCelulaMudou(this, c);
    viewport()->update();
}

void TDBGridCv2::AlternarMarcadoNoCampo(TColunaGridCv2* c)
{
    const int linha = RegistroCorrente();
    if (linha < 0 || !PodeEditarCelula(c))
        return;
    // The state is read before writing, and its opposite is stored: a boolean field gets true or
    // false, any other type the column's text for marked or unmarked.
    const bool ligado = c->MarcadoNoCampo(linha);
    try {
        if (c->Field()->DataType() == dados::TipoCampo::Booleano)
            c->Field()->SetValue(!ligado);
        else
            c->Field()->SetAsString(ligado ? c->ValorDesmarcado() : c->ValorMarcado());
    } catch (...) {
        return;
    }
    AvisarCelulaMudou(c);
}

void TDBGridCv2::AvancarChip(TColunaGridCv2* c)
{
    // An empty cycle is ruled out before PodeEditarCelula, so a click on such a chip does not put
    // the dataset into edit state.
    const int linha = RegistroCorrente();
    if (linha < 0 || c->Regras().ValoresDoCiclo().isEmpty() || !PodeEditarCelula(c))
        return;
    const QString proximo = c->ProximoValorDoChip(c->Field()->AsString());
    if (proximo.isEmpty())
        return;
    try {
        c->Field()->SetAsString(proximo);
    } catch (...) {
        return;
    }
    AvisarCelulaMudou(c);
}

// Fills the drop-down from the lookup dataset and notes the column and row it was opened for.
// Nothing is written here; EscolherDaLista does that when a choice arrives.
void TDBGridCv2::AbrirLista(TColunaGridCv2* c, const QRect& celula)
{
    dados::ConjuntoDados* lista = c->ListSource();
    dados::ConjuntoDados* ds = DataSet();
    if (!lista || !lista->Active() || c->CampoChave().isEmpty() || c->CampoLista().isEmpty() || !c->Field() || !ds ||
        !DataSetNavegavel(lista))
        return;
    const dados::Campo* chave = lista->FindField(c->CampoChave());
    const dados::Campo* texto = lista->FindField(c->CampoLista());
    if (!chave || !texto)
        return;
    // The two lists run in parallel: position i holds the text shown and the key stored for the
    // same record. With texts North, South and keys 10, 20, choosing index 1 writes 20. They are
    // read by row index, without moving the lookup dataset.
    FItensLista.clear();
    FChavesLista.clear();
    for (int i = 0; i < lista->RecordCount(); ++i) {
        FItensLista << texto->TextoNaLinha(i);
        FChavesLista << chave->textoSimples(chave->ValorNaLinha(i));
    }
    // Gives -1 when the field's value is not among the keys, so no entry is the current one.
    const int atual = int(FChavesLista.indexOf(c->Field()->AsString()));
    FColunaDaLista = c;
    // The current record may change while the list is open; the bookmark lets the choice find its
    // row again.
    FMarcaDaLista = ds->GetBookmark();
    const QRect ancora(viewport()->mapToGlobal(celula.topLeft()), celula.size());
    // The grid may be destroyed while the list is open. QPointer then becomes null and the choice
    // is dropped.
    QPointer<TDBGridCv2> eu(this);
    AbrirListaDaGrade(this, ancora, FItensLista, atual, font(), [eu](int indice) {
        if (eu)
            eu->EscolherDaLista(indice);
    });
}

void TDBGridCv2::EscolherDaLista(int indice)
{
    TColunaGridCv2* c = FColunaDaLista;
    dados::ConjuntoDados* ds = DataSet();
    const dados::Marcador marca = FMarcaDaLista;
    // Cleared before any check, so each opening accepts one choice and a later call stops at the
    // null column.
    FColunaDaLista = nullptr;
    FMarcaDaLista = 0;
    if (!c || !ds || indice < 0 || indice >= FChavesLista.size())
        return;
    // the row the list was opened on is gone: nothing is written to another one
    if (!marca || !ds->BookmarkValid(marca))
        return;
    // Goes back to the noted row before PodeEditarCelula, because Edit acts on the current record.
    if (ds->GetBookmark() != marca)
        ds->GotoBookmark(marca);
    if (!PodeEditarCelula(c))
        return;
    try {
        c->Field()->SetAsString(FChavesLista[indice]);
    } catch (...) {
        return;
    }
    AvisarCelulaMudou(c);
}

void TDBGridCv2::AbrirMenuDeContexto(const QPoint& pt)
{
    dados::ConjuntoDados* ds = DataSet();
    const int linha = LinhaNoPonto(pt.y());
    // The menu acts on the current record, and a right click does not move it, so a click on any
    // other row opens nothing.
    if (!ds || ds->IsEmpty() || FColunas.empty() || linha < 0 || FTopo + linha != RegistroCorrente())
        return;
    TMenuAcoesC* menu = MenuDasAcoes();
    // The menu object is reused, so the entries of its previous use are removed first.
    menu->Acoes().clear();
    FColunaDoMenu = nullptr;
    bool algum = false;
    for (int col = 0; col < ColumnCount(); ++col) {
        TColunaGridCv2* c = Coluna(col);
        if (!c->Visible() || c->Tipo() != tcAcoes)
            continue;
        for (int i : AcoesDaLinha(col, RegistroCorrente())) {
            const TAcaoGridCv2& a = c->Acoes()[i];
            // The entry's identifier is the action's index in Acoes() as text, for example 2 for
            // the third one, while the copy entry uses a word. The index belongs to the column
            // kept in FColunaDoMenu.
            menu->Acrescentar(a.Legenda(), a.Icone, QString::number(i)).Destrutiva = a.Destrutiva();
            algum = true;
        }
        FColunaDoMenu = c;
        // The first visible action column supplies the entries; further ones are ignored, since an
        // index alone would not tell which column it came from.
        break;
    }
    if (algum)
        menu->AcrescentarSeparador();
    menu->Acrescentar(QStringLiteral("Copiar"), icNenhum, QStringLiteral("copiar"));
    menu->MostrarEm(this, viewport()->mapToGlobal(pt));
}

// ---- in-place editor ----------------------------------------------------------------

void TDBGridCv2::SetEdicaoNaGrade(bool v)
{
    FEdicaoNaGrade = v;
    // Switching editing off while the editor is open drops the typed text.
    if (!v && FEditor && FEditor->isVisible())
        FecharEditor(false);
}

QWidget* TDBGridCv2::Editor() const { return FEditor; }

// Opens the editor over the current record. A non-empty texto becomes the starting content in
// place of the field's value; an empty one loads that value. The dataset is not put into edit
// state until FecharEditor writes.
void TDBGridCv2::AbrirEditor(const QString& texto)
{
    const int registro = RegistroCorrente();
    // The current record must be among the visible rows, otherwise there is no cell to lay the
    // editor over.
    if (!FEdicaoNaGrade || registro < 0 || registro < FTopo || registro >= FTopo + FLinhasVisiveis)
        return;
    // the first visible text or value column that can be edited
    int col = -1;
    for (int i = 0; i < ColumnCount(); ++i) {
        TColunaGridCv2* c = Coluna(i);
        if (c->Visible() && (c->Tipo() == tcTexto || c->Tipo() == tcValor) && !c->ReadOnly() && c->Field() &&
            !c->Field()->ReadOnly()) {
            col = i;
            break;
        }
    }
    if (col < 0)
        return;
    TColunaGridCv2* c = Coluna(col);
    // Created at the first use and then reused, hidden between edits.
    if (!FEditor) {
        FEditor = new TEditorCelulaC(this);
        FEditor->setFrame(false);
    }
    FColunaDoEditor = c;
    QRect r = RetanguloCelula(col, registro - FTopo);
    r.setHeight(AlturaLinhaEfetiva());
    FEditor->setGeometry(r.adjusted(Escalar(4), 2, -Escalar(4), -2));
    FEditor->setAlignment(c->AlinhamentoEfetivo());
    FEditor->setText(texto.isEmpty() ? c->Field()->AsString() : texto);
    FEditor->show();
    FEditor->setFocus();
}

// Closes the editor and, if gravar is set, writes its text to the current record. A call while it
// is hidden does nothing, so callers need not know whether it is open.
void TDBGridCv2::FecharEditor(bool gravar)
{
    if (!FEditor || !FEditor->isVisible())
        return;
    TColunaGridCv2* c = FColunaDoEditor;
    // The column and text are taken before hide() and setFocus(), because these can bring the
    // focus event back into this method. With the column already null, the inner call cannot write
    // a second time.
    FColunaDoEditor = nullptr;
    const QString texto = FEditor->text();
    FEditor->hide();
    setFocus();
    // gravar is tested before PodeEditarCelula, so a cancelled edit does not put the dataset into
    // edit state.
    if (!gravar || !c || !PodeEditarCelula(c))
        return;
    try {
        // A value column parses the text without its outer spaces. Blank text is no number to
        // parse and goes to SetAsString instead, as text columns do. Text that cannot be parsed
        // leaves the field as it was and notifies nobody.
        if (c->Tipo() == tcValor && !texto.trimmed().isEmpty()) {
            double v = 0;
            if (!TValoresC::Interpretar(texto.trimmed(), v))
                return;  // an unreadable number is not written
            c->Field()->SetValue(v);
        } else {
            c->Field()->SetAsString(texto);
        }
    } catch (...) {
        return;
    }
    AvisarCelulaMudou(c);
}

} // namespace mesalto::controles
