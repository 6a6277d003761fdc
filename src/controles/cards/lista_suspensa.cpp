/*
 * Keeps one shared popup list that opens beside an anchor rectangle and reports the chosen row
 * through a callback. AbrirListaSuspensa sets the options and calls Mostrar, which measures the
 * items, places the window and grabs the mouse; the options have to come first because width and
 * height depend on them. The opener keeps the keyboard focus, so keys and wheel arrive through
 * registered handlers. FOriginais ties the filtered rows to the full list and is used for
 * painting, highlighting and the answer. Choices and cancels end in FecharEInformar, which reports
 * an index in the unfiltered list, or -1.
 */
#include "controles/cards/lista_suspensa.h"
#include "plataforma/nucleo/contagem.h"

#include "controles/cards/card_dados.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/janela_suave.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }

// The pointer turns null by itself when the widget is destroyed, so the functions below can test
// it without being told.
QPointer<TListaSuspensaC>& Instancia()
{
    static QPointer<TListaSuspensaC> lista;
    return lista;
}

// Keys that type into the filter: letters, digits, and space once something is typed.
bool TeclaDeBusca(int tecla, bool temTexto)
{
    // Combinations with Ctrl or Alt are left out so that shortcuts do not end up in the filter.
    // For letters and digits Qt's key codes equal the character codes, which EntregarTecla relies
    // on when it turns the key into a QChar.
    if (QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
           || (tecla == Qt::Key_Space && temTexto);
}
} // namespace

TListaSuspensaC::TListaSuspensaC() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ListaSuspensa"));
    // Shown without activation: the opener keeps the keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The promise of an opaque surface is kept by paintEvent, which fills the whole rectangle
    // before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive just while a button is held and the highlight would not
    // follow the mouse.
    setMouseTracking(true);
    TJanelaSuaveC::AjustarParams(this);
    FSuave = new TJanelaSuaveC(this, 10, 3);
    // Leaving the program is a cancel.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        // The reaction is limited to an open list, since the connection lasts as long as the
        // widget and the program can lose focus at any time.
        if (s != Qt::ApplicationActive && FAberta) FecharEInformar(-1);
    });
    // So is a mouse grab taken by another widget; Qt sends no event for it.
    FVigiaCaptura = new QTimer(this);
    FVigiaCaptura->setInterval(50);
    connect(FVigiaCaptura, &QTimer::timeout, this, [this] {
        if (FAberta && QWidget::mouseGrabber() != this) FecharEInformar(-1);
    });
}

TListaSuspensaC::~TListaSuspensaC()
{
    // The registered handlers capture this object, so they have to go before it does.
    Desregistrar();
    delete FSuave;
}

// The filter bar is one and a half rows high, 51 for rows of 34, and takes no space when typing
// does not filter.
int TListaSuspensaC::AlturaBusca() const { return BuscaPorDigitacao ? FAlturaItem * 3 / 2 : 0; }
int TListaSuspensaC::AlturaVisivel() const { return std::max(0, height() - 2 * FMargem - AlturaBusca()); }

// Turns a visible row into an index in the full list. Anything out of range gives -1, the same
// value that reports a cancel, so closing with no highlighted row counts as a cancel.
int TListaSuspensaC::OriginalDoVisivel(int i) const
{
    return i >= 0 && i < FOriginais.size() ? FOriginais[i] : -1;
}

// Resets what an earlier opening left behind, then loads the new content. The font and the items
// must be in place before the width is measured at the end.
void TListaSuspensaC::Preparar(const QRect& ancoraTela, const QStringList& itens, int indiceAtual,
                               const QFont* fonte, TColor corAcento, TEscolhaSuspensaEvent aoEscolher)
{
    FTodos = itens;
    FBusca.Zerar();
    FIndiceAtual = indiceAtual;
    FIndiceHover = -1;
    FTopo = 0;
    FArrastando = FArrastou = FBotaoDentro = false;
    FAoEscolher = std::move(aoEscolher);
    FCorAcento = corAcento == clDefault ? Paleta.Acento : corAcento;
    setFont(fonte ? *fonte : FonteDaPaleta(Paleta.TamanhoTexto));
    FItens = FTodos;
    FOriginais.resize(FTodos.size());
    // With no filter yet, each visible row stands for itself.
    for (int i = 0; i < FTodos.size(); ++i) FOriginais[i] = i;
    FAncora = ancoraTela;
    FLargura = LarguraNecessaria(ancoraTela.width());
}

int TListaSuspensaC::LarguraNecessaria(int minimo)
{
    QFont f = font();
    // Measured in bold because the current row is painted in bold, and any row may be the current
    // one.
    f.setBold(true);
    int w = 0;
    FLargurasColunas.clear();
    if (Colunas.isEmpty()) {
        for (const QString& s : FItens) w = std::max(w, LarguraDoTexto(f, s));
    } else {
        FLargurasColunas.fill(0, Colunas.size());
        for (const QString& s : FItens) {
            const QStringList partes = s.split(QLatin1Char('\t'));
            // Parts beyond the configured columns are ignored here and in PintarLinha, and a row
            // with fewer parts is accepted.
            for (int c = 0; c < std::min<int>(partes.size(), Colunas.size()); ++c)
                FLargurasColunas[c] = std::max(FLargurasColunas[c], LarguraDoTexto(f, partes[c]));
        }
        int colunas = 0;
        // Columns without text take neither width nor gap. At scale 1, widths of 80, 0 and 40 make
        // 120, one gap adds 14 and the fixed allowance 48, giving 182.
        for (int lc : FLargurasColunas)
            if (lc > 0) {
                w += lc;
                ++colunas;
            }
        if (colunas > 1) w += Esc(14) * (colunas - 1);
    }
    w += Esc(48);
    if (MostrarAvatar) w += Esc(20) + Esc(6);
    // Lists with columns are held to a maximum, unless the anchor is wider still. Plain lists keep
    // the full width of their longest text.
    if (!Colunas.isEmpty()) w = std::min(w, std::max(Esc(560), minimo));
    return std::max(w, minimo);
}

void TListaSuspensaC::Posicionar(bool centrar)
{
    QScreen* tela = QGuiApplication::screenAt(FAncora.center());
    if (!tela) tela = QGuiApplication::primaryScreen();
    // The fixed rectangle serves when Qt reports no screen at all.
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
    const int busca = AlturaBusca();
    const int linhaMinima = busca + 2 * FMargem + FAlturaItem;
    // Rounds a space down to whole rows, so no row is cut at the lower edge. With 300 available, a
    // bar of 51, margins of 8 and rows of 34, six rows fit and the height is 51 + 204 + 16 = 271.
    auto linhasQueCabem = [&](int espaco) {
        return busca + std::max(0, (espaco - 2 * FMargem - busca) / FAlturaItem) * FAlturaItem + 2 * FMargem;
    };
    int h = AlturaConteudo() + 2 * FMargem + busca;
    // The list takes at most half of the usable screen height; the remaining rows are reached by
    // scrolling.
    if (h > area.height() / 2) h = linhasQueCabem(area.height() / 2);
    int x = FAncora.left();
    // A QRect's right edge is its last pixel, hence the added 1. The left edge is corrected
    // afterwards, so it wins when the list is wider than the screen.
    if (x + FLargura > area.right() + 1) x = area.right() + 1 - FLargura;
    x = std::max(x, area.left());
    int y = FAncora.bottom() + 1 + 4;
    const int acimaLivre = FAncora.top() - area.top() - 4;
    // The preferred side above is taken when it holds three rows, or the whole list if that is
    // shorter. Otherwise the usual placement below goes on.
    if (PreferirAcima && std::min(h, linhasQueCabem(acimaLivre)) >= std::min(h, busca + 2 * FMargem + 3 * FAlturaItem)) {
        h = std::min(h, linhasQueCabem(acimaLivre));
        y = FAncora.top() - h - 4;
    }
    // Without a preference the list flips above just when it fits there at its full height.
    if (y + h > area.bottom() + 1 && FAncora.top() - h - 4 >= area.top()) y = FAncora.top() - h - 4;
    // It fits on neither side, so the roomier one is used and the height is cut to whole rows, but
    // never below one row.
    if (y + h > area.bottom() + 1 && y > FAncora.top()) {
        const int abaixo = area.bottom() + 1 - y;
        const int acima = FAncora.top() - area.top() - 4;
        h = std::max(linhasQueCabem(std::max(abaixo, acima)), linhaMinima);
        if (acima > abaixo) y = FAncora.top() - h - 4;
    }
    // The scroll limits are worked out from h because the widget still has its old height until
    // setGeometry. Opening centres the current item, while filtering keeps the position and merely
    // limits it.
    if (centrar) FTopo = TopoParaCentrar(FIndiceAtual, FAlturaItem, AlturaConteudo(), h - 2 * FMargem - busca);
    else FTopo = std::min(FTopo, std::max(0, AlturaConteudo() + 2 * FMargem + busca - h));
    FTopo = std::max(FTopo, 0);
    FSuave->setRaio(10);
    setGeometry(x, y, FLargura, h);
}

void TListaSuspensaC::Destacar()
{
    // Index and row are interchangeable here because this runs right after Preparar, before any
    // filter. With no current item, DestacarPrimeiro makes the first row the one that Enter would
    // choose.
    FIndiceHover = FIndiceAtual;
    if (FIndiceAtual == -1 && DestacarPrimeiro && !FItens.isEmpty()) FIndiceHover = 0;
    // Counted as a keyboard highlight, so a mouse resting outside the rows does not clear it.
    FHoverPorTeclado = FIndiceHover >= 0;
}

void TListaSuspensaC::Mostrar(QWidget* dono, const QRect& ancoraTela, const QStringList& itens, int indiceAtual,
                              const QFont* fonte, TColor corAcento, TEscolhaSuspensaEvent aoEscolher,
                              const QObject* donoAbertura)
{
    // Scaled again at each opening, since the sizes below are all built on these two values.
    FAlturaItem = Esc(34);
    FMargem = Esc(8);
    // The refresh replaces the previous callback without calling it, and empties the filter.
    if (FAberta && donoAbertura && donoAbertura == FDonoAbertura) {
        // The same opener again (suggestions following the typed text): refresh in place.
        Preparar(ancoraTela, itens, indiceAtual, fonte, corAcento, std::move(aoEscolher));
        Posicionar(true);
        Destacar();
        repaint();
        // The grab may have been lost since the opening, and the watching timer would then close
        // the list.
        if (QWidget::mouseGrabber() != this) grabMouse();
        return;
    }
    // Another opener takes over: the old one is closed without a word to its callback.
    if (FAberta) FecharSilenciosamente();
    Preparar(ancoraTela, itens, indiceAtual, fonte, corAcento, std::move(aoEscolher));
    // Mostrar uses the owner just for the comparison above. AbrirListaSuspensa records the new one
    // after this call returns.
    FDonoAbertura = nullptr;
    // Owned by the opener's window, so it stays above it.
    QWidget* janela = dono ? dono->window() : nullptr;
    // The window flags are passed along because setParent would otherwise turn the popup into an
    // ordinary child widget. It also hides the widget, so it has to come before show.
    if (parentWidget() != janela) setParent(janela, windowFlags());
    Posicionar(true);
    show();
    FAberta = true;
    Destacar();
    Registrar();
    // Qt lets just a visible widget grab the mouse, so this follows show. The grab brings clicks
    // outside the list here as well, and mousePressEvent treats them as a cancel.
    grabMouse();
    FVigiaCaptura->start();
    repaint();
}

void TListaSuspensaC::Registrar()
{
    RegistrarRoda(this, [this](int delta) { return Rolar(delta); });
    RegistrarTecla(this, [this](int tecla) { return EntregarTecla(tecla); });
}

void TListaSuspensaC::Desregistrar()
{
    RemoverRoda(this);
    RemoverTecla(this);
}

void TListaSuspensaC::FecharSilenciosamente()
{
    if (!FAberta) return;
    // With the callback dropped first, FecharEInformar does all the closing work and has nobody to
    // tell.
    FAoEscolher = nullptr;
    FecharEInformar(-1);
}

void TListaSuspensaC::FecharEInformar(int visivel)
{
    if (!FAberta) return;
    // The row is translated and the callback taken into a local before anything is closed. A
    // callback that opens the list again fills these same members anew, and must not find them in
    // use.
    const int original = OriginalDoVisivel(visivel);
    const TEscolhaSuspensaEvent aoEscolher = std::move(FAoEscolher);
    FAoEscolher = nullptr;
    FDonoAbertura = nullptr;
    // Cleared before the grab is released and the window hidden, so a second call arriving
    // meanwhile returns at once.
    FAberta = false;
    Desregistrar();
    FVigiaCaptura->stop();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    hide();
    // After closing, so the callback may open the list again.
    if (aoEscolher) aoEscolher(original);
}

void TListaSuspensaC::Filtrar()
{
    // The highlight follows the item, not the row. With item 3 highlighted and a filter that
    // leaves items 1 and 3, the highlight moves to row 1. If the item is filtered out the first
    // row takes over, or none when nothing matches.
    const int lembrado = OriginalDoVisivel(FIndiceHover);
    FOriginais = FiltrarItens(FTodos, FBusca.Texto());
    FItens.clear();
    for (int i : FOriginais) FItens << FTodos[i];
    FIndiceHover = FOriginais.indexOf(lembrado);
    if (FIndiceHover < 0 && !FItens.isEmpty()) FIndiceHover = 0;
    FHoverPorTeclado = FIndiceHover >= 0;
    FTopo = 0;
    // Fewer rows need less height, so the window is placed again; the width stays as measured for
    // the full list.
    Posicionar(false);
    update();
}

void TListaSuspensaC::MoverDestaque(int delta)
{
    if (FItens.isEmpty()) return;
    // Steps past the ends stop at the first or last row, which lets Home and End pass the whole
    // row count as the step. With no highlight the index is -1, so Down reaches row 0.
    const int novo = std::clamp(FIndiceHover + delta, 0, int(FItens.size()) - 1);
    if (novo == FIndiceHover) return;
    FIndiceHover = novo;
    FHoverPorTeclado = true;
    // Scrolls just enough to show the row. With rows of 34 and a view of 204 at the top, row 6
    // ends at 238, so the view moves down by 34.
    const int topoLinha = novo * FAlturaItem;
    if (topoLinha < FTopo) FTopo = topoLinha;
    else if (topoLinha + FAlturaItem > FTopo + AlturaVisivel()) FTopo = topoLinha + FAlturaItem - AlturaVisivel();
    FTopo = std::clamp(FTopo, 0, MaxTopo());
    update();
}

// The answer tells whether the key was used here. A closed list uses none, nor does an open one
// use a Backspace with nothing to delete.
bool TListaSuspensaC::EntregarTecla(int tecla)
{
    if (!FAberta) return false;
    switch (tecla) {
    case Qt::Key_Return:
    // Enter with no highlighted row closes as a cancel, because the translation to the full list
    // gives -1.
    case Qt::Key_Enter: FecharEInformar(FIndiceHover); return true;
    case Qt::Key_Escape:
        // Escape works in two steps: the first clears a typed filter and shows all items again,
        // the next closes the list.
        if (BuscaPorDigitacao && !FBusca.Texto().isEmpty()) {
            FBusca.Zerar();
            Filtrar();
        } else {
            FecharEInformar(-1);
        }
        return true;
    case Qt::Key_PageUp: MoverDestaque(-5); return true;
    case Qt::Key_PageDown: MoverDestaque(5); return true;
    case Qt::Key_Home: MoverDestaque(-int(FItens.size())); return true;
    case Qt::Key_End: MoverDestaque(int(FItens.size())); return true;
    case Qt::Key_Up: MoverDestaque(-1); return true;
    case Qt::Key_Down: MoverDestaque(1); return true;
    case Qt::Key_Backspace:
        if (!BuscaPorDigitacao || FBusca.Texto().isEmpty()) return false;
        FBusca.Apagar();
        Filtrar();
        return true;
    default: break;
    }
    if (!BuscaPorDigitacao || !TeclaDeBusca(tecla, !FBusca.Texto().isEmpty())) return false;
    bool ciclar = false;
    FBusca.Acrescentar(QChar(tecla), ciclar, false);
    Filtrar();
    return true;
}

bool TListaSuspensaC::Rolar(int delta)
{
    if (!FAberta) return false;
    // A delta of 120 moves three rows: with rows of 34, 102 pixels towards the start for a
    // positive delta. At either end nothing changes and the answer is false.
    const int novo = std::clamp(FTopo - delta * 3 * FAlturaItem / 120, 0, MaxTopo());
    if (novo == FTopo) return false;
    FTopo = novo;
    // The rows have moved under the mouse, so the old highlight is dropped until the next move or
    // key.
    FIndiceHover = -1;
    update();
    return true;
}

int TListaSuspensaC::ItemEm(const QPoint& p) const
{
    // The filter bar and the bottom margin belong to no row, and neither do points outside the
    // window, which arrive because of the mouse grab.
    if (p.x() < 0 || p.x() >= width() || p.y() < TopoConteudo() || p.y() >= height() - FMargem) return -1;
    // With rows starting at y 59, a scroll of 34 and a point at y 70, the distance is 45, which
    // with rows of 34 is row 1.
    const int i = (p.y() + FTopo - TopoConteudo()) / FAlturaItem;
    return i >= 0 && i < FItens.size() ? i : -1;
}

void TListaSuspensaC::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && rect().contains(p)) {
        // The row is not chosen on the press: it may still become a drag, so the release decides.
        // Position and scroll are kept as the base for that drag.
        FBotaoDentro = true;
        FArrastou = false;
        FYPressionado = p.y();
        FTopoAoPressionar = FTopo;
        FArrastando = AlturaConteudo() > height() - 2 * FMargem;
        return;
    }
    // Outside the list, or another button: a cancel.
    FecharEInformar(-1);
}

void TListaSuspensaC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Small movements remain a click. Once the threshold is passed the drag goes on even if the
    // mouse returns to where it started.
    if (FBotaoDentro && FArrastando && (FArrastou || std::abs(p.y() - FYPressionado) > Paleta.LimiarArraste)) {
        FArrastou = true;
        // The content follows the pointer: pressed at y 200 with a scroll of 100 and now at 170,
        // the scroll becomes 130. Working from the pressed position avoids adding up rounding or
        // limits from earlier moves.
        FTopo = std::clamp(FTopoAoPressionar - (p.y() - FYPressionado), 0, MaxTopo());
        FIndiceHover = -1;
        FHoverPorTeclado = false;
        update();
        return;
    }
    const int i = ItemEm(p);
    // A highlight set by the keyboard survives while the mouse is over no row; a row under the
    // mouse takes it over.
    if (i < 0 && FHoverPorTeclado) return;
    if (i != FIndiceHover) {
        FIndiceHover = i;
        FHoverPorTeclado = false;
        update();
    }
}

void TListaSuspensaC::mouseReleaseEvent(QMouseEvent* e)
{
    // Ignores a release whose press did not begin in the list, such as that of the click that
    // opened it.
    if (e->button() != Qt::LeftButton || !FBotaoDentro) return;
    FBotaoDentro = false;
    // A release that ends a drag chooses nothing. Nor does one over the bar or the margins, and in
    // both cases the list stays open.
    if (FArrastou) {
        FArrastou = false;
        return;
    }
    const int i = ItemEm(e->position().toPoint());
    if (i >= 0) FecharEInformar(i);
}

void TListaSuspensaC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    PreencherRetangulo(p, r, Paleta.Superficie);
    DesenharRetanguloArredondado(p, r, Esc(10), Paleta.Superficie, Paleta.Borda, 1);
    const int busca = AlturaBusca();
    if (BuscaPorDigitacao) {
        const QRect barra(r.left() + 1, r.top() + 1, r.width() - 2, busca - 1);
        PreencherRetangulo(p, barra, Paleta.Halo);
        DesenharLinhaHorizontal(p, barra.left(), barra.right(), barra.bottom(), Paleta.Separador, 1);
        QString contador;
        // Shows the total while nothing is typed, and then the matches against the total, as in 3
        // de 12. An empty list has no counter and leaves the whole bar to the text.
        if (!FTodos.isEmpty())
            contador = FBusca.Texto().isEmpty() ? FormatarContagem(FTodos.size(), QStringLiteral("item"), QStringLiteral("itens"))
                                                : QStringLiteral("%1 de %2").arg(FItens.size()).arg(FTodos.size());
        // The counter's width is taken off the text area, so a long filter text does not run into
        // it.
        const int wc = contador.isEmpty() ? 0 : LarguraDoTexto(font(), contador) + Esc(12);
        const QRect area(barra.left() + Esc(10), barra.top(), barra.width() - Esc(10) - Esc(8) - wc, barra.height() - 1);
        p.setFont(font());
        if (!FBusca.Texto().isEmpty()) {
            p.setPen(ParaQColor(Paleta.Texto));
            DesenharTexto(p, FBusca.Texto(), area, DT_LEFT | DT_VCENTER);
            // The caret is drawn by hand after the text, since the list has no input widget; it
            // stops at the end of the area when the text is longer.
            const int x = area.left() + std::min(LarguraDoTexto(font(), FBusca.Texto()), area.width()) + 2;
            DesenharLinhaVertical(p, x, area.top() + 5, area.bottom() - 5, FCorAcento, 1);
        } else {
            p.setPen(ParaQColor(Paleta.TextoMuted));
            DesenharTexto(p, QStringLiteral("digite para filtrar"), area, DT_LEFT | DT_VCENTER);
        }
        if (!contador.isEmpty()) {
            p.setPen(ParaQColor(Paleta.TextoMuted));
            DesenharTexto(p, contador, QRect(barra.right() + 1 - wc, barra.top(), wc - Esc(8), barra.height() - 1),
                          DT_RIGHT | DT_VCENTER);
        }
    }
    // The clip keeps half-scrolled rows from painting over the filter bar and the bottom margin.
    const QRect recorte(r.left() + 1, TopoConteudo(), r.width() - 2, r.height() - TopoConteudo() - FMargem);
    p.save();
    p.setClipRect(recorte);
    // Only the rows that reach into the view.
    const int primeira = std::max(0, FTopo / std::max(1, FAlturaItem));
    for (int i = primeira; i < FItens.size(); ++i) {
        const QRect linha(r.left() + Esc(5), TopoConteudo() - FTopo + i * FAlturaItem, r.width() - 2 * Esc(5), FAlturaItem);
        if (linha.top() > recorte.bottom()) break;
        PintarLinha(p, i, linha);
    }
    p.restore();
    // This message is for a filter without matches; a list opened with no items stays blank.
    if (FItens.isEmpty() && !FBusca.Texto().isEmpty()) {
        p.setFont(font());
        p.setPen(ParaQColor(Paleta.TextoMuted));
        DesenharTextoCentrado(p, QStringLiteral("nada com \"%1\"").arg(FBusca.Texto()),
                              QRect(r.left() + Esc(10), TopoConteudo(), r.width() - 2 * Esc(10), recorte.height()),
                              DT_CENTER);
    }
    // Drawn just when there is something to scroll, which also keeps the division by MaxTopo from
    // being by zero.
    if (MaxTopo() > 0) {
        // A thin bar at the right edge for the scroll position.
        const int trilho = recorte.height();
        // The handle's length is the visible share of the content, with a minimum that keeps it
        // noticeable. With a track and view of 204 and content of 680 it is 61 long, and halfway
        // through the scroll it sits 71 below the start.
        const int alca = std::max(Esc(20), trilho * AlturaVisivel() / std::max(1, AlturaConteudo()));
        const int y = recorte.top() + (trilho - alca) * FTopo / MaxTopo();
        DesenharRetanguloArredondado(p, QRect(r.right() - Esc(5), y, Esc(3), alca), Esc(2), Paleta.BordaForte, clNone, 0);
    }
}

void TListaSuspensaC::PintarLinha(QPainter& p, int i, const QRect& linha)
{
    if (i == FIndiceHover)
        DesenharRetanguloArredondado(p, linha.adjusted(0, 1, 0, -1), Esc(8), Paleta.Halo, clNone, 0);
    // The row number changes with the filter, so the current item and its colour are looked up by
    // the original index.
    const bool atual = OriginalDoVisivel(i) == FIndiceAtual && FIndiceAtual >= 0;
    QFont f = font();
    f.setBold(atual);
    if (atual) {
        const int d = Esc(6);
        PreencherCirculo(p, linha.left() + Esc(9) - d / 2, linha.center().y() - d / 2, d, FCorAcento);
    }
    int x = linha.left() + Esc(24);
    const int original = OriginalDoVisivel(i);
    // Cores may be shorter than the item list; rows past its end simply get no label.
    const TColor cor = original >= 0 && original < Cores.size() ? Cores[original] : clDefault;
    x += PintarEtiquetaDeCor(p, linha, x, cor);
    const QString texto = FItens[i];
    if (MostrarAvatar) {
        const QString nome = Colunas.isEmpty() ? texto : texto.section(QLatin1Char('\t'), 0, 0);
        // With columns, the first one supplies the name. A blank name draws no avatar and reserves
        // no space for one, so that row's text starts further left.
        if (!nome.trimmed().isEmpty()) x += PintarAvatarNaLinha(p, linha, x, nome) + Esc(6);
    }
    p.setFont(f);
    p.setPen(ParaQColor(atual ? FCorAcento : Paleta.Texto));
    const QRect conteudo(x, linha.top(), linha.right() - Esc(10) - x, linha.height());
    if (Colunas.isEmpty()) {
        DesenharTexto(p, texto, conteudo, DT_LEFT | DT_VCENTER);
        return;
    }
    const QStringList partes = texto.split(QLatin1Char('\t'));
    // The gap has to match the one LarguraNecessaria counted, or the columns would not fit the
    // measured width.
    const QVector<QRect> caixas = CaixasDasColunas(conteudo, FLargurasColunas, Colunas, Esc(14));
    for (int c = 0; c < std::min<int>(partes.size(), caixas.size()); ++c) {
        if (partes[c].isEmpty() || caixas[c].isEmpty()) continue;
        const quint32 h = Colunas[c] == colDireita ? DT_RIGHT : Colunas[c] == colCentro ? DT_CENTER : DT_LEFT;
        DesenharTexto(p, partes[c], caixas[c], h | DT_VCENTER);
    }
}

// ---- unit routines ------------------------------------------------------------------

int DiametroDoAvatar(int alturaLinha) { return std::clamp(alturaLinha - Esc(8), Esc(20), Esc(28)); }

// Returns the diameter without a gap, so the caller adds its own. For a row of 34 at scale 1 the
// circle is 26 across and the initials are 11 pixels high.
int PintarAvatarNaLinha(QPainter& p, const QRect& linha, int x, const QString& nome)
{
    const int d = DiametroDoAvatar(linha.height());
    const QRect c(x, linha.center().y() - d / 2, d, d);
    PreencherCirculo(p, c.left(), c.top(), d, TAvatarC::CorDoNome(nome));
    QFont fa = FonteDaPaleta(Paleta.TamanhoTexto, true);
    fa.setPixelSize(std::max(9, int(std::lround(d * 0.42))));
    // Font and pen are put back afterwards, so the caller's painter settings survive the call.
    const QFont antes = p.font();
    const QPen caneta = p.pen();
    p.setFont(fa);
    p.setPen(ParaQColor(Paleta.SobreAcento));
    DesenharTextoCentrado(p, TAvatarC::IniciaisDe(nome), c, DT_CENTER);
    p.setFont(antes);
    p.setPen(caneta);
    return d;
}

// Returns how far the text must move, gap included: 20 at scale 1, or 0 when the row has no
// colour, so the caller can add it without a test.
int PintarEtiquetaDeCor(QPainter& p, const QRect& linha, int x, TColor cor)
{
    if (cor == clDefault || cor == clNone) return 0;
    DesenharRetanguloArredondado(p, QRect(x, linha.center().y() - Esc(4), Esc(14), Esc(8)), Esc(4), cor, clNone, 0);
    return Esc(14) + Esc(6);
}

// For openers whose list is still closed: nothing has been typed yet, so a space does not count as
// the start of a search.
bool TeclaDeBuscaFechada(int tecla)
{
    return TeclaDeBusca(tecla, false);
}

TListaSuspensaC* ListaSuspensa()
{
    auto& l = Instancia();
    // Besides the first use, this also covers a list destroyed along with the window that Mostrar
    // made its parent: the next call builds a new one.
    if (!l) {
        l = new TListaSuspensaC;
        // Lives until the application goes.
        QObject::connect(qApp, &QObject::destroyed, l.data(), [] { delete Instancia().data(); });
    }
    return l;
}

void AbrirListaSuspensa(QWidget* dono, const QRect& ancoraTela, const QStringList& itens, int indiceAtual,
                        const QFont* fonte, TColor corAcento, TEscolhaSuspensaEvent aoEscolher,
                        const QObject* donoAbertura, bool buscaPorDigitacao, const QVector<TColor>& cores,
                        bool mostrarAvatar, const QVector<TAlinhamentoColunaC>& colunas, bool destacarPrimeiro,
                        bool preferirAcima)
{
    TListaSuspensaC* l = ListaSuspensa();
    l->PreferirAcima = preferirAcima;
    l->BuscaPorDigitacao = buscaPorDigitacao;
    l->MostrarAvatar = mostrarAvatar;
    l->Colunas = colunas;
    l->DestacarPrimeiro = destacarPrimeiro;
    l->Cores = cores;
    l->Mostrar(dono, ancoraTela, itens, indiceAtual, fonte, corAcento, std::move(aoEscolher), donoAbertura);
    // Must follow Mostrar, which compares with the previous owner and clears it on a fresh
    // opening. This is what lets the next call from the same opener refresh the list in place.
    l->setDonoAbertura(donoAbertura);
}

bool ListaSuspensaAberta() { return Instancia() && Instancia()->Aberta(); }

void FecharListaSuspensa()
{
    // Closes without calling the callback, so the opener is not told of a cancel.
    if (Instancia()) Instancia()->FecharSilenciosamente();
}

void FecharListaSuspensaDe(const QObject* controle)
{
    // Closes the list just when this control opened it, so one control going away does not shut a
    // list that belongs to another. A null control closes nothing, even if the open list has no
    // recorded owner.
    if (Instancia() && Instancia()->Aberta() && controle && Instancia()->DonoAbertura() == controle)
        Instancia()->FecharSilenciosamente();
}

} // namespace mesalto::controles
