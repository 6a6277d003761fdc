/*
 * Shows a reorderable set of images as a grid of tiles under a title bar with buttons, leaving
 * loading, adding, deleting and saving the order to hooks it calls. A refresh, usually through a
 * short timer, reloads the items and rebuilds all tiles from them. The selection is held as an
 * item's identity, so it survives that rebuild. Tiles turn mouse input into events posted to the
 * gallery, because acting at once could delete the tile whose handler is running. Painting a tile
 * without a thumbnail queues its key, and one posted event loads the whole batch. User commands
 * run through Protegido, which turns exceptions into a message.
 */
#include "controles/cards/galeria.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/fantasma_arraste.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"
#include "plataforma/erros/erro_operador.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace mesalto::controles {

namespace {
// Right and bottom are exclusive here, while QRect::right() and bottom() are inclusive. That is
// why callers add 1 when they pass a QRect's own edges: Ret(2, 0, 10, 5) is 8 wide and 5 high.
QRect Ret(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
const QStringList& ExtensoesAceitas()
{
    static const QStringList e{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                               QStringLiteral(".bmp")};
    return e;
}
// The part after the last dot, with the dot put back and the case kept: "a.b.PNG" gives ".PNG". A
// name without a suffix gives an empty string, which is not in the accepted list.
QString Extensao(const QString& arquivo)
{
    const QString sufixo = QFileInfo(arquivo).suffix();
    return sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo;
}
QFont FonteSegoe(int tamanho, bool negrito)
{
    QFont f = FonteDaPaleta(tamanho, negrito);
    return f;
}
} // namespace

// ---------------------------------------------------------------- item list

TItemGaleriaC* TListaItensGaleriaC::Adicionar()
{
    // The list owns the item. The returned pointer stays good while other items are added or
    // moved, because only the owning pointers shift, and it dies when the item is removed or the
    // list is reloaded.
    auto item = std::make_unique<TItemGaleriaC>();
    item->Indice = Quantidade();
    FItens.push_back(std::move(item));
    return FItens.back().get();
}

// Keeps each item's Indice equal to its position; whatever changes the order or removes an item
// must end with this.
void TListaItensGaleriaC::Renumerar()
{
    for (int i = 0; i < Quantidade(); ++i) FItens[size_t(i)]->Indice = i;
}

// Here para is the final position, counted after the item has been taken out: with A B C D,
// Mover(0, 2) gives B C A D. Drop positions are gaps between items and must first go through
// DestinoDaReordenacao.
void TListaItensGaleriaC::Mover(int de, int para)
{
    const int n = Quantidade();
    if (de < 0 || de >= n || para < 0 || para >= n || de == para) return;
    auto item = std::move(FItens[size_t(de)]);
    FItens.erase(FItens.begin() + de);
    FItens.insert(FItens.begin() + para, std::move(item));
    Renumerar();
}

void TListaItensGaleriaC::Remover(int indice)
{
    if (indice < 0 || indice >= Quantidade()) return;
    FItens.erase(FItens.begin() + indice);
    Renumerar();
}

// Out of range, −1 included, gives null. Callers pass IndiceSelecionado() straight in and rely on
// this when nothing is selected.
TItemGaleriaC* TListaItensGaleriaC::Item(int indice) const
{
    return indice >= 0 && indice < Quantidade() ? FItens[size_t(indice)].get() : nullptr;
}

// Identities match without regard to case. An empty one matches nothing, so items that lack an
// identity are not mistaken for one another.
int TListaItensGaleriaC::IndiceDe(const QString& identidade) const
{
    if (identidade.isEmpty()) return -1;
    for (int i = 0; i < Quantidade(); ++i)
        if (FItens[size_t(i)]->Identidade.compare(identidade, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Turns an insertion gap, counted before the item is taken out, into its final position, or −1
// when nothing would move. Taking the item out shifts later gaps down by one: of 4 items, moving 1
// to gap 3 ends at 2, while gaps 1 and 2 both leave it in place and give −1. Gaps beyond either
// end are clamped.
int DestinoDaReordenacao(int de, int para, int quantidade)
{
    if (de < 0 || de >= quantidade) return -1;
    int alvo = de < para ? para - 1 : para;
    alvo = std::clamp(alvo, 0, quantidade - 1);
    return alvo == de ? -1 : alvo;
}

QString FiltroDeImagens()
{
    QStringList padroes;
    for (const QString& e : ExtensoesAceitas()) padroes << QLatin1Char('*') + e;
    return QStringLiteral("Imagens|") + padroes.join(QLatin1Char(';'));
}

// The dialogs are plain function members, so a gallery can be given others. The callers check
// Avisar, EscolherArquivos and Visualizar before use, so an empty one skips that step.
TPerguntadorGaleriaC TPerguntadorGaleriaC::Padrao()
{
    TPerguntadorGaleriaC p;
    p.Avisar = [](QWidget* dono, const QString& texto) { QMessageBox::information(dono, QString(), texto); };
    p.ConfirmarSimNao = [](QWidget* dono, const QString& texto) {
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirmação"), texto, QMessageBox::NoButton, dono);
        QPushButton* sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        // No is both the default and the escape button, so neither a hasty Enter nor closing the
        // box confirms.
        caixa.setDefaultButton(nao);
        caixa.setEscapeButton(nao);
        caixa.exec();
        return caixa.clickedButton() == sim;
    };
    p.EscolherArquivos = [](QWidget* dono, const QString& filtro) {
        // "Nome|*.a;*.b" in the dialog's own form "Nome (*.a *.b)".
        const int barra = int(filtro.indexOf(QLatin1Char('|')));
        const QString qt = barra < 0 ? filtro
                                     : filtro.left(barra) + QStringLiteral(" (") +
                                           filtro.mid(barra + 1).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                           QLatin1Char(')');
        return QFileDialog::getOpenFileNames(dono, QString(), QString(), qt);
    };
    p.Visualizar = [](QWidget* dono, IFonteVisualizadorC* fonte, int indice, int percentual) {
        return MostrarVisualizador(fonte, indice, percentual, dono);
    };
    return p;
}

// ---------------------------------------------------------------- tile

TTileGaleriaC::TTileGaleriaC(TGaleriaBaseC* galeria, int indice, QWidget* parent)
    : TControleGraficoC(parent), FGaleria(galeria), FIndice(indice)
{
    // Qt does not clear the background of an opaque widget, so PintarEm has to cover the whole
    // rectangle; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

// An index without an item reads as absent: the tile is painted as broken and does not open on a
// double click.
TEstadoItemGaleriaC TTileGaleriaC::Estado() const
{
    const TItemGaleriaC* item = FGaleria ? FGaleria->Item(FIndice) : nullptr;
    return item ? item->Estado : eiAusente;
}

// Compared by identity, not by index, so the right tile stays marked after a reload or a reorder.
// An empty selection marks no tile, even one whose item has an empty identity.
bool TTileGaleriaC::Selecionado() const
{
    const TItemGaleriaC* item = FGaleria ? FGaleria->Item(FIndice) : nullptr;
    return item && !FGaleria->IdentidadeSelecionada().isEmpty() &&
           item->Identidade.compare(FGaleria->IdentidadeSelecionada(), Qt::CaseInsensitive) == 0;
}

void TTileGaleriaC::setMarca(TMarcaInsercaoC m)
{
    if (FMarca == m) return;
    FMarca = m;
    update();
}

QImage TTileGaleriaC::CopiarParaBitmap()
{
    if (width() <= 0 || height() <= 0) return {};
    QImage img(size(), QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    // This runs from a mouse handler and not from a paint, so the scale factor that Escalar uses
    // has to be set for the duration.
    EscopoFatorCorrente escopo(this, FFatorJanela);
    // Painted without the insertion mark, which belongs to the grid and not to the picture being
    // dragged.
    PintarEm(p, rect(), false);
    return img;
}

void TTileGaleriaC::Pintar(QPainter& p) { PintarEm(p, rect(), true); }

void TTileGaleriaC::PintarEm(QPainter& p, const QRect& r, bool comMarca)
{
    using mesalto::controles::Escalar;
    TItemGaleriaC* item = FGaleria ? FGaleria->Item(FIndice) : nullptr;
    const TEstadoItemGaleriaC estado = Estado();
    const bool quebrado = estado == eiAusente || estado == eiInvalido;
    const bool selecionado = Selecionado();
    const bool rotulos = FGaleria && FGaleria->MostrarRotulo();

    PreencherRetangulo(p, r, Paleta.SuperficieArea);
    QRect f = r;
    // The label strip is cut from the bottom, and frame, picture and order badge are laid out in
    // what remains.
    if (rotulos) f.setBottom(f.bottom() - Escalar(18));

    TColor fundo = quebrado ? Paleta.ErroFundo : clWhite;
    TColor borda = quebrado ? Paleta.ErroBorda : Paleta.Borda;
    if (selecionado) {
        // The halo fills the frame, and the box drawn next is 2 smaller on each side, so a ring of
        // it stays visible. Selection wins over hover.
        DesenharRetanguloArredondado(p, f, Escalar(8) + 3, Paleta.Halo, clNone, 0);
        borda = Paleta.Acento;
    } else if (FHover) {
        borda = Paleta.Acento;
    }
    DesenharRetanguloArredondado(p, f.adjusted(2, 2, -2, -2), Escalar(8), fundo, borda, selecionado ? 2 : 1);

    // The picture box. For a 108 × 108 tile at factor 1 and without labels it starts at 3, 3 and
    // measures 102 × 99, so s is 99.
    const QRect b = Ret(f.left() + Escalar(6) / 2, f.top() + Escalar(6) / 2, f.right() + 1 - Escalar(6) / 2,
                        f.bottom() + 1 - Escalar(6));
    const int s = std::min(b.width(), b.height());
    if (s > 0) {
        const int cx = b.left() + b.width() / 2;
        const int cy = b.top() + s / 2 - s / 12;
        // Asking for the thumbnail is also what requests it: a pending item without one is queued
        // for loading. Broken items are not asked for.
        const TPngImage* miniatura = (!quebrado && item && FGaleria) ? FGaleria->MiniaturaDoItem(item) : nullptr;
        if (quebrado) {
            const int h = std::max(s / 5, 6);
            const int largura = std::max(2, s / 22);
            DesenharPolilinha(p, {QPoint(cx - h, cy - h), QPoint(cx + h, cy + h)}, Paleta.Erro, largura);
            DesenharPolilinha(p, {QPoint(cx + h, cy - h), QPoint(cx - h, cy + h)}, Paleta.Erro, largura);
            p.setFont(FonteSegoe(Escalar(7), false));
            p.setPen(ParaQColor(Paleta.Erro));
            p.setBrush(Qt::NoBrush);
            DesenharTexto(p, estado == eiInvalido ? QStringLiteral("nome inválido") : QStringLiteral("não encontrada"),
                          Ret(b.left() + Escalar(4), cy + h + Escalar(4), b.right() + 1 - Escalar(4), b.bottom() + 1),
                          DT_CENTER);
        } else if (miniatura && !miniatura->vazia()) {
            // Scales to fit a square of side s, enlarging small pictures too: 400 × 200 with s at
            // 100 gives 100 × 50. The minimum of 1 keeps very thin pictures from vanishing.
            const double m = std::min(double(s) / miniatura->largura(), double(s) / miniatura->altura());
            const int w = std::max(1, int(miniatura->largura() * m));
            const int h = std::max(1, int(miniatura->altura() * m));
            DesenharPng(p, miniatura, QRect(cx - w / 2, b.top() + (b.height() - h) / 2, w, h), {});
        } else if (estado == eiPendente) {
            DesenharIlustracaoVazio(p, cx, cy, s / 4 > 11 ? s / 4 : 12, clDefault);
        }
    }

    if (FGaleria && FGaleria->MostrarOrdem()) {
        // The number shown is the position counted from 1. A white disc one pixel larger on each
        // side sets the badge off from the picture.
        const int x = f.left() + Escalar(6), y = f.top() + Escalar(6), d = Escalar(18);
        PreencherCirculo(p, x - 1, y - 1, d + 2, clWhite);
        PreencherCirculo(p, x, y, d, Paleta.Acento);
        p.setFont(FonteSegoe(Escalar(7), true));
        p.setPen(ParaQColor(clWhite));
        p.setBrush(Qt::NoBrush);
        DesenharTexto(p, QString::number(FIndice + 1), Ret(x, y + Escalar(3), x + d, y + d), DT_CENTER);
    }

    if (rotulos && item) {
        p.setFont(FonteSegoe(Escalar(7), selecionado));
        p.setPen(ParaQColor(selecionado ? Paleta.Acento : quebrado ? Paleta.Erro : Paleta.TextoMuted));
        p.setBrush(Qt::NoBrush);
        DesenharTexto(p, item->Rotulo, Ret(r.left() + 2, r.bottom() + 1 - Escalar(18), r.right() + 1 - 2, r.bottom() + 1),
                      DT_LEFT | DT_VCENTER);
    }

    if (comMarca && FMarca != miNenhuma) {
        // The mark lies on the edge where the dragged image would be inserted: left for before
        // this tile, right for after it.
        const int x = FMarca == miAntes ? 1 : width() - Escalar(3);
        PreencherRetangulo(p, Ret(x, 2, x + Escalar(3), height() - 2), Paleta.Alerta);
    }
}

void TTileGaleriaC::mousePressEvent(QMouseEvent* e)
{
    TControleGraficoC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !FGaleria) return;
    FPontoMouseDown = e->position().toPoint();
    FBotaoAbaixo = true;
    FArrastando = false;
    // Selecting on the press means a drag moves the image that is already selected. The focus goes
    // to the area, which handles the gallery's keys.
    FGaleria->SelecionarIndice(FIndice);
    if (parentWidget() && parentWidget()->focusPolicy() != Qt::NoFocus) parentWidget()->setFocus();
}

void TTileGaleriaC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    if (FArrastando) {
        Sobrevoar(global);
        return;
    }
    // A drag needs the left button held since a press on this tile, an editable gallery and at
    // least two items, otherwise there is nothing to reorder.
    if (!FBotaoAbaixo || !(e->buttons() & Qt::LeftButton) || !FGaleria || FGaleria->SomenteLeitura() ||
        FGaleria->Itens().Quantidade() < 2)
        return;
    const QPoint d = e->position().toPoint() - FPontoMouseDown;
    // Small movements within the threshold on both axes still count as a click; going past it on
    // either axis starts the drag.
    if (std::abs(d.x()) <= Paleta.LimiarArraste && std::abs(d.y()) <= Paleta.LimiarArraste) return;
    FArrastando = true;
    // Blocks the wheel for the length of the drag; FimDoArraste releases it, so each way out of a
    // drag has to pass through there.
    BloquearRoda();
    FGaleria->MostrarGhost(this);
    Sobrevoar(global);
}

void TTileGaleriaC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleGraficoC::mouseReleaseEvent(e);
    FBotaoAbaixo = false;
    if (!FArrastando) return;
    // Releasing the left button drops the image; releasing another button during the drag ends it
    // without a move. The drop is worked out before the cleanup.
    if (e->button() == Qt::LeftButton) Soltar(e->globalPosition().toPoint());
    FimDoArraste();
}

// Does nothing unless a drag is running, so the wheel is released once for each time it was
// blocked.
void TTileGaleriaC::FimDoArraste()
{
    if (!FArrastando) return;
    FArrastando = false;
    LiberarRoda();
    if (FGaleria) {
        FGaleria->EsconderGhost();
        FGaleria->LimparMarcasInsercao();
    }
}

namespace {
// The tile of the gallery's area under a screen point, and whether the point
// lies on the area at all.
TTileGaleriaC* TileNoPonto(TGaleriaBaseC* g, const QPoint& global, bool& naArea)
{
    QWidget* area = g->Area();
    const QPoint local = area->mapFromGlobal(global);
    // The area is taller than the viewport when it scrolls, so a point can lie on the area and yet
    // be hidden behind the bar or outside the window. Both tests must pass. A point in a gap
    // between tiles gives null with naArea true.
    naArea = area->rect().contains(local) && g->ScrollBox()->viewport()->rect().contains(
                                                 g->ScrollBox()->viewport()->mapFromGlobal(global));
    if (!naArea) return nullptr;
    for (TTileGaleriaC* t : g->Tiles())
        if (t->geometry().contains(local)) return t;
    return nullptr;
}
} // namespace

void TTileGaleriaC::Sobrevoar(const QPoint& global)
{
    if (!FGaleria) return;
    bool naArea = false;
    TTileGaleriaC* alvo = TileNoPonto(FGaleria, global, naArea);
    TMarcaInsercaoC nova = miNenhuma;
    if (alvo && alvo != this)
        nova = alvo->mapFromGlobal(global).x() < alvo->width() / 2 ? miAntes : miDepois;
    // Old marks are cleared before the new one is set, so at most one tile carries a mark. The
    // dragged tile itself gets none, since dropping there changes nothing.
    for (TTileGaleriaC* t : FGaleria->Tiles())
        if (t != alvo && t->Marca() != miNenhuma) t->setMarca(miNenhuma);
    if (alvo) alvo->setMarca(alvo == this ? miNenhuma : nova);
    FGaleria->MoverGhost(global);
}

void TTileGaleriaC::Soltar(const QPoint& global)
{
    if (!FGaleria) return;
    bool naArea = false;
    TTileGaleriaC* alvo = TileNoPonto(FGaleria, global, naArea);
    // The drop becomes an insertion gap: the right half of tile 2 gives 3, its left half gives 2,
    // and free space in the area gives the end. Dropping on the dragged tile or outside leaves −1
    // and posts nothing.
    int para = -1;
    if (alvo && alvo != this)
        para = alvo->Indice() + (alvo->mapFromGlobal(global).x() >= alvo->width() / 2 ? 1 : 0);
    else if (!alvo && naArea)
        para = FGaleria->Itens().Quantidade();
    if (para >= 0)
        QCoreApplication::postEvent(FGaleria, new TMensagemC(EventoReordenarGaleria, quintptr(FIndice), quintptr(para)));
}

void TTileGaleriaC::mouseDoubleClickEvent(QMouseEvent* e)
{
    TControleGraficoC::mouseDoubleClickEvent(e);
    const TEstadoItemGaleriaC estado = Estado();
    if (!FGaleria || estado == eiAusente || estado == eiInvalido) return;
    // Posted so that the viewer opens after this handler has returned; a reload while it is open
    // may delete this tile.
    QCoreApplication::postEvent(FGaleria, new TMensagemC(EventoVisualizarGaleria, quintptr(FIndice)));
}

// ---------------------------------------------------------------- area

TAreaGaleriaC::TAreaGaleriaC(TGaleriaBaseC* galeria, QWidget* parent) : TControleJanelaC(parent), FGaleria(galeria)
{
    FRepintarNoHover = false;
    setFocusPolicy(Qt::StrongFocus);
}

void TAreaGaleriaC::Pintar(QPainter& p)
{
    using mesalto::controles::Escalar;
    PreencherRetangulo(p, rect(), Paleta.SuperficieArea);
    // The empty state is drawn only without items; otherwise the tiles lie over this plain
    // background.
    if (FGaleria->Itens().Quantidade() > 0) return;
    DesenharIlustracaoVazio(p, width() / 2, height() / 2 - Escalar(18), Escalar(18), clDefault);
    DesenharTextosVazio(p, 0, width(), height() / 2, FGaleria->TextoVazio(), FGaleria->SubtextoVazio());
}

void TAreaGaleriaC::keyPressEvent(QKeyEvent* e)
{
    // A key can delete or reorder, and those hooks may throw; the wrapper reports the failure
    // instead of letting it pass into Qt's event loop.
    FGaleria->Protegido([&] { TeclaDaGaleria(e); });
}

// Plain arrows move the selection and Ctrl with an arrow moves the image. A key that has nothing
// to do, such as Left on the first image or Delete in a read-only gallery, is handed to the base
// class. Enter counts as handled even without a selection, where the viewer call does nothing.
void TAreaGaleriaC::TeclaDaGaleria(QKeyEvent* e)
{
    TGaleriaBaseC* g = FGaleria;
    const int n = g->Itens().Quantidade();
    const int sel = g->IndiceSelecionado();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    bool tratada = true;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: g->AbrirVisualizador(sel); break;
    case Qt::Key_Home:
        if (n > 0) g->SelecionarIndice(0);
        else tratada = false;
        break;
    case Qt::Key_End:
        if (n > 0) g->SelecionarIndice(n - 1);
        else tratada = false;
        break;
    case Qt::Key_Left:
        if (sel > 0) {
            if (ctrl) g->MoverSelecionada(-1);
            else g->SelecionarIndice(sel - 1);
        } else tratada = false;
        break;
    case Qt::Key_Right:
        if (sel >= 0 && sel < n - 1) {
            if (ctrl) g->MoverSelecionada(1);
            else g->SelecionarIndice(sel + 1);
        } else tratada = false;
        break;
    case Qt::Key_Delete:
        if (!g->SomenteLeitura()) g->RemoverSelecionado();
        else tratada = false;
        break;
    default: tratada = false;
    }
    if (tratada) e->accept();
    else TControleJanelaC::keyPressEvent(e);
}

// ---------------------------------------------------------------- bar

TBarraGaleriaC::TBarraGaleriaC(TGaleriaBaseC* galeria, QWidget* parent) : TControleJanelaC(parent), FGaleria(galeria)
{
    FRepintarNoHover = false;
}

// With a limit the pill shows how full the gallery is, such as "3 de 10"; without one it shows the
// count with the singular or plural item name.
QString TBarraGaleriaC::TextoDaPill() const
{
    if (!FGaleria) return {};
    const int n = FGaleria->Itens().Quantidade();
    if (FGaleria->MaximoItens() > 0) return QStringLiteral("%1 de %2").arg(n).arg(FGaleria->MaximoItens());
    if (n == 1) return QStringLiteral("1 ") + FGaleria->NomeDosItens(false);
    return QStringLiteral("%1 %2").arg(n).arg(FGaleria->NomeDosItens(true));
}

QString TBarraGaleriaC::TextoDoTitulo() const { return FGaleria ? FGaleria->Titulo() : QString(); }

// The bar follows the height of the add button plus a margin. Before that button exists, or while
// it has no height, the palette's button height stands in.
void TBarraGaleriaC::AjustarAltura()
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    int h = FGaleria && FGaleria->BtnAdd() ? FGaleria->BtnAdd()->height() : 0;
    if (h <= 0) h = Paleta.AlturaBotao();
    setFixedHeight(h + mesalto::controles::Escalar(8));
}

// Works from the right edge to the left, each button starting where the previous one began, so a
// change of width in one shifts those to its left. The add button is set apart by the wider group
// gap.
void TBarraGaleriaC::PosicionarBotoes()
{
    if (!FGaleria || !FGaleria->BtnAdd()) return;
    EscopoFatorCorrente escopo(this, FFatorJanela);
    const int recuo = Paleta.Recuo();
    const int espaco = mesalto::controles::Escalar(4);
    auto centrar = [&](TBotaoC* b, int x) { b->move(x, (height() - b->height()) / 2); };
    int x = width() - recuo - FGaleria->BtnRemove()->width();
    centrar(FGaleria->BtnRemove(), x);
    x -= espaco + FGaleria->BtnFrente()->width();
    centrar(FGaleria->BtnFrente(), x);
    x -= espaco + FGaleria->BtnTras()->width();
    centrar(FGaleria->BtnTras(), x);
    x -= FFolgaGrupo + FGaleria->BtnAdd()->width();
    centrar(FGaleria->BtnAdd(), x);
}

void TBarraGaleriaC::Escalar(int m, int d) { EscalarMedida(FFolgaGrupo, m, d); }

void TBarraGaleriaC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    PosicionarBotoes();
}

void TBarraGaleriaC::Pintar(QPainter& p)
{
    using mesalto::controles::Escalar;
    PreencherRetangulo(p, rect(), Paleta.Acento);
    const int recuo = Paleta.Recuo();
    // Text stops before the leftmost visible button.
    int limite = width() - recuo;
    if (FGaleria && FGaleria->BtnAdd() && FGaleria->BtnAdd()->isVisible()) limite = FGaleria->BtnAdd()->x() - recuo;
    const QFont titulo = FonteDaPaleta(Paleta.TamanhoTitulo, true);
    p.setFont(titulo);
    p.setPen(ParaQColor(Paleta.SobreAcento));
    p.setBrush(Qt::NoBrush);
    // The title is shortened to the room before the buttons, and the pill is then placed after the
    // shortened text.
    const QString texto = TextoQueCabe(titulo, TextoDoTitulo(), std::max(0, limite - recuo));
    DesenharTexto(p, texto, Ret(recuo, 0, limite, height()), DT_LEFT | DT_VCENTER);
    const QString pill = TextoDaPill();
    if (pill.isEmpty()) return;
    const QFont fonte = FonteDaPaleta(Paleta.TamanhoMiudo, true);
    const int x = recuo + LarguraDoTexto(titulo, texto) + Escalar(8);
    const int w = LarguraDoTexto(fonte, pill) + Escalar(14);
    // A pill that would run into the buttons is left out whole, not cut.
    if (x + w > limite) return;
    const int h = Escalar(18);
    const QRect r(x, (height() - h) / 2, w, h);
    DesenharRetanguloArredondado(p, r, h / 2, Paleta.AcentoPill, clNone, 0);
    p.setFont(fonte);
    p.setPen(ParaQColor(Paleta.SobreAcento));
    DesenharTexto(p, pill, r, DT_CENTER | DT_VCENTER);
}

// ---------------------------------------------------------------- gallery

TGaleriaBaseC::TGaleriaBaseC(QWidget* parent) : TControleJanelaC(parent), FPerguntador(TPerguntadorGaleriaC::Padrao())
{
    FRepintarNoHover = false;
    resize(420, 240);
    setAcceptDrops(true);

    FUpdateTimer = new QTimer(this);
    // One shot: several changes close together end in a single reload.
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(50);
    connect(FUpdateTimer, &QTimer::timeout, this, [this] { AtualizarGaleria(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolbar = new TBarraGaleriaC(this, this);
    FToolbar->setFixedHeight(38);
    layout->addWidget(FToolbar);
    FBtnAdd = CriarBotao(ebSobreAcento, icAdicionar, QStringLiteral("Adicionar"), 84,
                         QStringLiteral("Adicionar imagens à galeria"), [this] { Protegido([this] { EscolherEAdicionar(); }); });
    FBtnTras = CriarBotao(ebSobreAcento, icSetaEsquerda, {}, 28, QStringLiteral("Mover a imagem selecionada para trás"),
                          [this] { Protegido([this] { MoverSelecionada(-1); }); });
    FBtnFrente = CriarBotao(ebSobreAcento, icSetaDireita, {}, 28, QStringLiteral("Mover a imagem selecionada para a frente"),
                            [this] { Protegido([this] { MoverSelecionada(1); }); });
    FBtnRemove = CriarBotao(ebPerigoSobreAcento, icRemover, {}, 28, QStringLiteral("Remover a imagem selecionada"),
                            [this] { Protegido([this] { RemoverSelecionado(); }); });
    // Needs the buttons to exist, as the bar takes its height from the add button; it replaces the
    // provisional height set above.
    FToolbar->AjustarAltura();

    FScrollBox = new QScrollArea(this);
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the viewport width constant, so the column count does not
    // change when the content grows past one page.
    FScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area is sized by ReconstruirTiles; a resizable widget would have that size overridden by
    // the scroll area.
    FScrollBox->setWidgetResizable(false);
    layout->addWidget(FScrollBox, 1);
    FArea = new TAreaGaleriaC(this, nullptr);
    FArea->resize(FScrollBox->viewport()->width(), 200);
    FScrollBox->setWidget(FArea);
    RegistrarRoda(FScrollBox, [this](int delta) {
        QScrollBar* barra = FScrollBox->verticalScrollBar();
        if (!barra || barra->maximum() <= 0) return false;
        const int antes = barra->value();
        // One wheel notch of 120 moves three single steps: with a step of 20, a delta of −120
        // moves 60 down. The result says whether the bar really moved, so it is false at either
        // end.
        barra->setValue(antes - delta * 3 * barra->singleStep() / 120);
        return barra->value() != antes;
    });
    AtualizarBotoes();
}

TGaleriaBaseC::~TGaleriaBaseC() { Encerrar(); }

// Runs its body once, however often it is called. The flag goes up first because the timer, posted
// events and commands test it before touching the gallery. The wheel handler captures this object
// and has to go while the scroll area still exists.
void TGaleriaBaseC::Encerrar()
{
    if (FDestruindo) return;
    FDestruindo = true;
    FUpdateTimer->stop();
    RemoverRoda(FScrollBox);
    FGhost.reset();
    FPendentes.clear();
}

TBotaoC* TGaleriaBaseC::CriarBotao(TEstiloBotaoC estilo, TIconeC icone, const QString& texto, int largura,
                                   const QString& dica, std::function<void()> clique)
{
    auto* b = new TBotaoC(FToolbar);
    b->setEstilo(estilo);
    b->Glifo()->setIcone(icone);
    b->setTexto(texto);
    b->resize(largura, Paleta.AlturaBotao());
    b->setToolTip(dica);
    b->OnClick = std::move(clique);
    return b;
}

void TGaleriaBaseC::setThumbSize(int v)
{
    // The limits follow the accumulated scale, because the stored size is already scaled: at 1.5
    // the range is 72 to 300.
    v = std::clamp(v, ArredondarPar(FEscalaAcum * 48), ArredondarPar(FEscalaAcum * 200));
    if (v == FThumbSize) return;
    FThumbSize = v;
    AgendarAtualizacao();
}

void TGaleriaBaseC::setTitulo(const QString& v)
{
    if (v == Titulo()) return;
    FTitulo = v;
    FToolbar->update();
}

void TGaleriaBaseC::setMostrarRotulo(bool v)
{
    if (v == FMostrarRotulo) return;
    FMostrarRotulo = v;
    AgendarAtualizacao();
}

void TGaleriaBaseC::setMostrarOrdem(bool v)
{
    if (v == FMostrarOrdem) return;
    FMostrarOrdem = v;
    AgendarAtualizacao();
}

void TGaleriaBaseC::setSomenteLeitura(bool v)
{
    if (v == FSomenteLeitura) return;
    FSomenteLeitura = v;
    AtualizarBotoes();
    AgendarAtualizacao();
}

void TGaleriaBaseC::setTamanhoVisualizador(int v) { FTamanhoVisualizador = std::clamp(v, 30, 100); }

QString TGaleriaBaseC::SubtextoVazio() const
{
    return FSomenteLeitura ? QStringLiteral("Somente leitura") : QStringLiteral("Arraste arquivos aqui ou clique em Adicionar");
}

// Judges by the extension alone, in any case; the content is not looked at here.
bool TGaleriaBaseC::ArquivoAceito(const QString& nomeArquivo) const
{
    return ExtensoesAceitas().contains(Extensao(nomeArquivo).toLower());
}

bool TGaleriaBaseC::AtualizacaoAgendada() const { return FUpdateTimer->isActive(); }

void TGaleriaBaseC::AgendarAtualizacao()
{
    if (FDestruindo) return;
    // Starting a running timer restarts it, so the reload comes 50 ms after the last request and
    // not after the first.
    FUpdateTimer->start();
}

void TGaleriaBaseC::Recarregar() { AtualizarGaleria(); }

void TGaleriaBaseC::AtualizarGaleria()
{
    // A direct call also cancels a waiting refresh, which would only repeat the same work.
    FUpdateTimer->stop();
    if (FDestruindo) return;
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    // Every item pointer taken before this is dead from here on. The tiles hold an index and look
    // their item up at each use, so they are not left with a dangling one.
    FItens.Limpar();
    CarregarItens(FItens);
    ReconstruirTiles();
}

// Deletes the tiles at once and not later, so it must not run inside a tile's own handler; the
// tiles post their requests for this reason. The list is emptied before the deletion so that it
// does not hold dead pointers.
void TGaleriaBaseC::ReconstruirTiles()
{
    using mesalto::controles::Escalar;
    FTiles.clear();
    for (TTileGaleriaC* t : FArea->findChildren<TTileGaleriaC*>(Qt::FindDirectChildrenOnly)) delete t;
    const int e6 = Escalar(6), e8 = Escalar(8);
    const int w = FThumbSize + 2 * e6;
    const int h = FThumbSize + 2 * e6 + (FMostrarRotulo ? Escalar(18) : 0);
    const int cliente = FScrollBox->viewport()->width();
    const int u = std::max(cliente - e8, w);
    // With thumbnails of 96 at factor 1 a tile is 108 wide and takes 116 with its gap: a viewport
    // of 420 leaves 412 after the margin, which gives 3 columns. A viewport narrower than a tile
    // still gets one.
    const int colunas = std::max(1, u / (w + e8));
    const int n = FItens.Quantidade();
    for (int i = 0; i < n; ++i) {
        auto* t = new TTileGaleriaC(this, i, FArea);
        t->setGeometry(e8 + (w + e8) * (i % colunas), e8 + (h + e8) * (i / colunas), w, h);
        const QString dica = FItens.Item(i)->Hint;
        if (!dica.isEmpty()) t->setToolTip(dica);
        t->show();
        FTiles.push_back(t);
    }
    const int altoCliente = FScrollBox->viewport()->height();
    // Rounds up, so 7 items in 3 columns need 3 rows. The area is at least as tall as the
    // viewport, which makes the blank space below the last row count as a drop at the end.
    const int linhas = (n + colunas - 1) / colunas;
    const int altura = n > 0 ? std::max(e8 + (h + e8) * linhas, altoCliente) : std::max(Escalar(140), altoCliente);
    FArea->resize(cliente, altura);
    FToolbar->update();
    FArea->update();
    AtualizarBotoes();
}

// To be called after any change of the items, the selection or the read-only state. In a read-only
// gallery the buttons are hidden, which also gives their room to the title.
void TGaleriaBaseC::AtualizarBotoes()
{
    const bool visiveis = !FSomenteLeitura;
    for (TBotaoC* b : {FBtnAdd, FBtnTras, FBtnFrente, FBtnRemove}) b->setVisible(visiveis);
    const int n = FItens.Quantidade();
    const int sel = IndiceSelecionado();
    FBtnRemove->setEnabled(sel >= 0);
    FBtnTras->setEnabled(sel > 0);
    FBtnFrente->setEnabled(sel >= 0 && sel < n - 1);
    // A maximum of 0 or less means no limit.
    FBtnAdd->setEnabled(PodeAdicionar() && (MaximoItens() <= 0 || n < MaximoItens()));
    FToolbar->PosicionarBotoes();
    FToolbar->update();
}

// An index without an item, such as −1, clears the selection. Choosing the image already selected
// stops early and does not fire OnItemSelecionado.
void TGaleriaBaseC::SelecionarIndice(int idx)
{
    const TItemGaleriaC* item = FItens.Item(idx);
    const QString nova = item ? item->Identidade : QString();
    if (nova == FIdentidadeSelecionada) return;
    FIdentidadeSelecionada = nova;
    // All tiles repaint, as both the old and the new selection change their look.
    for (TTileGaleriaC* t : FTiles) t->update();
    AtualizarBotoes();
    if (OnItemSelecionado) OnItemSelecionado(this);
}

void TGaleriaBaseC::Protegido(const std::function<void()>& comando)
{
    QString erro;
    try {
        comando();
        return;
    } catch (const std::exception& e) {
        erro = erros::RegistrarErroOperador(e, QStringLiteral("TGaleriaBaseC"));
    } catch (...) {
        erro = QStringLiteral("Erro desconhecido.");
    }
    // The message is shown after the catch blocks have ended, and not while the gallery is
    // shutting down.
    if (FPerguntador.Avisar && !FDestruindo) FPerguntador.Avisar(this, erro);
}

void TGaleriaBaseC::AvisarAlteracao()
{
    if (OnItensAlterados) OnItensAlterados(this);
}

void TGaleriaBaseC::EscolherEAdicionar()
{
    if (!FPerguntador.EscolherArquivos) return;
    const QStringList arquivos = FPerguntador.EscolherArquivos(this, FiltroDeImagens());
    if (!arquivos.isEmpty()) AdicionarArquivos(arquivos);
}

// Adds what it can: a file with an unsupported extension is reported and skipped, while reaching
// the limit stops the loop. OnItensAlterados fires once for the batch, and only if something was
// added.
void TGaleriaBaseC::AdicionarArquivos(const QStringList& arquivos)
{
    if (FSomenteLeitura || arquivos.isEmpty()) return;
    auto avisar = [this](const QString& t) {
        if (FPerguntador.Avisar) FPerguntador.Avisar(this, t);
    };
    if (!PodeAdicionar()) {
        const QString motivo = MotivoSemAdicao();
        if (!motivo.isEmpty()) avisar(motivo);
        return;
    }
    int adicionados = 0;
    const int limite = MaximoItens();
    try {
        for (const QString& arquivo : arquivos) {
            // FItens is not reloaded until the refresh, so the files added in this loop are
            // counted on top: with a limit of 10 and 8 present, the third file is refused.
            if (limite > 0 && FItens.Quantidade() + adicionados >= limite) {
                avisar(QStringLiteral("Limite de imagens atingido!"));
                break;
            }
            if (!ArquivoAceito(arquivo)) {
                avisar(QStringLiteral("Formato não suportado: ") + Extensao(arquivo) + QStringLiteral("\r\n") + arquivo +
                       QStringLiteral("\r\n\r\nUse JPG, JPEG, PNG ou BMP."));
                continue;
            }
            if (AdicionarArquivo(arquivo)) ++adicionados;
        }
    } catch (...) {
        // Files added before the failure stay added, so they are announced and a refresh is
        // scheduled. An error from the listener is swallowed here so that the original one is what
        // the caller receives.
        if (adicionados > 0) {
            try {
                AvisarAlteracao();
            } catch (...) {
            }
            AgendarAtualizacao();
        }
        throw;
    }
    if (adicionados > 0) {
        // The destructor schedules the refresh even when the listener throws, so the grid still
        // shows the new images.
        struct Agenda {
            TGaleriaBaseC* g;
            ~Agenda() { g->AgendarAtualizacao(); }
        } agenda{this};
        AvisarAlteracao();
    }
}

void TGaleriaBaseC::SoltarArquivos(const QMimeData& dados)
{
    QStringList arquivos;
    for (const QUrl& url : dados.urls())
        if (url.isLocalFile()) arquivos << url.toLocalFile();
    if (!arquivos.isEmpty()) AdicionarArquivos(arquivos);
}

void TGaleriaBaseC::dragEnterEvent(QDragEnterEvent* e)
{
    // Accepts anything with URLs; which of them can be used is decided at the drop.
    if (e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TGaleriaBaseC::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()) return;
    e->acceptProposedAction();
    const QMimeData* dados = e->mimeData();
    Protegido([&] { SoltarArquivos(*dados); });
}

void TGaleriaBaseC::RemoverSelecionado()
{
    if (FSomenteLeitura) return;
    TItemGaleriaC* item = FItens.Item(IndiceSelecionado());
    if (!item) return;
    // A false from the hook means the image was not deleted, and the gallery stays exactly as it
    // was.
    if (!ExcluirItem(item)) return;
    // Cleared directly and not through SelecionarIndice, so OnItemSelecionado does not fire. The
    // item itself stays in the list until the scheduled reload.
    FIdentidadeSelecionada.clear();
    AtualizarBotoes();
    AvisarAlteracao();
    AgendarAtualizacao();
}

// Here para is an insertion gap, as in DestinoDaReordenacao. The order of steps matters: the list
// is moved and renumbered before GravarOrdem, so the hook sees the new positions, and the tiles
// are rebuilt from the list already in memory, without a reload.
void TGaleriaBaseC::ReordenarItem(int de, int para)
{
    if (FSomenteLeitura || FDestruindo || !FItens.Item(de)) return;
    const int alvo = DestinoDaReordenacao(de, para, FItens.Quantidade());
    if (alvo < 0) return;
    FItens.Mover(de, alvo);
    SelecionarIndice(alvo);
    GravarOrdem();
    AvisarAlteracao();
    ReconstruirTiles();
}

// One step forward is gap sel + 2, because gap sel + 1 lies right behind the image and means no
// move: from 1, gap 3 ends at 2. At either end the clamping leads back to the same place and
// nothing happens.
void TGaleriaBaseC::MoverSelecionada(int delta)
{
    const int sel = IndiceSelecionado();
    if (sel < 0) return;
    if (delta <= 0) ReordenarItem(sel, sel - 1);
    else ReordenarItem(sel, sel + 2);
}

void TGaleriaBaseC::AbrirVisualizador(int idx)
{
    if (!FItens.Item(idx) || !FPerguntador.Visualizar) return;
    // The gallery itself is the viewer's image source and answers through RotuloDe and
    // CarregarImagem. Afterwards the image last shown becomes the selected one; a negative result
    // leaves the selection alone.
    const int ultimo = FPerguntador.Visualizar(this, this, idx, FTamanhoVisualizador);
    if (!FDestruindo && ultimo >= 0) SelecionarIndice(ultimo);
}

QString TGaleriaBaseC::RotuloDe(int indice)
{
    const TItemGaleriaC* item = FItens.Item(indice);
    return item ? item->Rotulo : QString();
}

bool TGaleriaBaseC::CarregarImagem(int indice, QImage& destino, QString& erro)
{
    // Cleared first, so an index without an item returns false with an empty message and not with
    // one left from an earlier image.
    erro.clear();
    TItemGaleriaC* item = FItens.Item(indice);
    if (!item) return false;
    return CarregarOriginal(item, destino, erro);
}

void TGaleriaBaseC::LimparMarcasInsercao()
{
    for (TTileGaleriaC* t : FTiles)
        if (t->Marca() != miNenhuma) t->setMarca(miNenhuma);
}

void TGaleriaBaseC::MostrarGhost(TTileGaleriaC* tile)
{
    FGhost.reset();
    const QImage img = tile->CopiarParaBitmap();
    // A tile without a size gives no picture; the drag then goes on without a ghost, which
    // MoverGhost allows for.
    if (img.isNull()) return;
    FGhost = std::make_unique<TFantasmaArrasteC>(img);
    FGhost->MoverPara(QCursor::pos());
}

void TGaleriaBaseC::MoverGhost(const QPoint& pontoTela)
{
    if (FGhost) FGhost->MoverPara(pontoTela);
}

void TGaleriaBaseC::EsconderGhost() { FGhost.reset(); }

// Called while painting, so it must not load anything itself. It notes the key once and posts a
// single event for however many tiles ask: twelve tiles painted in a row lead to one batch of at
// most twelve keys.
const TPngImage* TGaleriaBaseC::MiniaturaDoItem(TItemGaleriaC* item)
{
    const TPngImage* m = MiniaturaDe(item);
    if (m || !item || item->Estado != eiPendente || item->ChaveMiniatura.isEmpty()) return m;
    if (!FPendentes.contains(item->ChaveMiniatura)) FPendentes << item->ChaveMiniatura;
    if (!FPedidoPosto && !FDestruindo) {
        FPedidoPosto = true;
        QCoreApplication::postEvent(this, new TMensagemC(EventoMiniaturasGaleria));
    }
    return nullptr;
}

void TGaleriaBaseC::Escalar(int m, int d)
{
    EscalarMedida(FThumbSize, m, d);
    // Remembered so that setThumbSize can scale its limits by the same total: two steps of 3/2
    // give 2.25.
    FEscalaAcum = FEscalaAcum * m / d;
    AgendarAtualizacao();
}

bool TGaleriaBaseC::event(QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == EventoMiniaturasGaleria || t == EventoReordenarGaleria || t == EventoVisualizarGaleria) {
        e->accept();
        if (t == EventoMiniaturasGaleria) {
            // Both the flag and the list are reset before loading, so a paint that happens
            // meanwhile, or after a failure, can queue a new request.
            FPedidoPosto = false;
            QStringList chaves = FPendentes;
            FPendentes.clear();
            bool chegaram = false;
            // A failing loader leaves the placeholders; it is asked again on the next paint.
            try {
                chegaram = !FDestruindo && !chaves.isEmpty() && CarregarMiniaturas(chaves);
            } catch (...) {
            }
            // Repainting only when something arrived matters: a repaint asks again for what is
            // missing, so repainting after an empty result would post and paint without end.
            if (chegaram) {
                FArea->update();
                for (TTileGaleriaC* tile : FTiles) tile->update();
                FToolbar->update();
            }
            return true;
        }
        // Events posted before the shutdown may still arrive after it and are dropped.
        if (FDestruindo) return true;
        auto* m = static_cast<TMensagemC*>(e);
        if (t == EventoReordenarGaleria) Protegido([&] { ReordenarItem(int(m->WParam), int(m->LParam)); });
        else Protegido([&] { AbrirVisualizador(int(m->WParam)); });
        return true;
    }
    return TControleJanelaC::event(e);
}

void TGaleriaBaseC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    // The column count depends on the viewport width, so a new size needs a new grid; the timer
    // merges the many events of a drag on the window edge.
    AgendarAtualizacao();
}

void TGaleriaBaseC::showEvent(QShowEvent* e)
{
    TControleJanelaC::showEvent(e);
    AgendarAtualizacao();
}

} // namespace mesalto::controles
