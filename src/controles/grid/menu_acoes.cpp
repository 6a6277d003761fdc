/*
 * Lays out, paints and runs a pop-up action menu over a flat vector of items. One set of geometry
 * functions serves sizing, hit testing and painting, so a row is drawn where the mouse finds it.
 * The component owns the items and creates its window on first show; the window keeps a plain
 * pointer back and reads items, font and colours afresh at each paint. Opening measures, places,
 * shows and then grabs the mouse, so presses elsewhere reach it. A release over a row goes through
 * Tratar, which closes with that index or toggles a mark.
 */
#include "controles/grid/menu_acoes.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/janela_suave.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
// Design-size pixels, scaled at each use. Icons and check boxes are centred in a row by an inset
// of (34 - 18) / 2 = 8, so kLinha must not drop below kColuna.
constexpr int kTopo = 6, kLinha = 34, kLinhaSeparador = 9, kMargem = 14, kColuna = 18, kVao = 10;

// Hidden items and separators do not count. Sizing and painting both ask this, so the text starts
// where the measured width allowed for it.
bool TemIcone(const std::vector<TItemAcaoC>& itens)
{
    return std::any_of(itens.begin(), itens.end(),
                       [](const TItemAcaoC& i) { return i.Visivel && !i.Separador && i.Icone != icNenhum; });
}
bool TemMarcavel(const std::vector<TItemAcaoC>& itens)
{
    return std::any_of(itens.begin(), itens.end(),
                       [](const TItemAcaoC& i) { return i.Visivel && !i.Separador && i.Marcavel; });
}
TColor Ou(TColor c, TColor padrao) { return c == clDefault ? padrao : c; }
} // namespace

// A hidden item gets height 0 instead of being left out, so an index means the same item in the
// vector, in hit testing and in OnAcao.
int AlturaDoItem(const TItemAcaoC& item)
{
    if (!item.Visivel)
        return 0;
    return Escalar(item.Separador ? kLinhaSeparador : kLinha);
}

// Adds up row heights from the top padding until one holds y; a row owns its top edge but not its
// bottom one. Unscaled, row 0 covers 6 to 39, so y = 40 gives row 1. The result may be a separator
// or a disabled item, which callers must filter.
int ItemNaAltura(const std::vector<TItemAcaoC>& itens, int y, int largura, QRect* retangulo)
{
    int topo = Escalar(kTopo);
    for (int i = 0; i < int(itens.size()); ++i) {
        const int h = AlturaDoItem(itens[size_t(i)]);
        if (h > 0 && y >= topo && y < topo + h) {
            if (retangulo)
                *retangulo = QRect(0, topo, largura, h);
            return i;
        }
        topo += h;
    }
    return -1;
}

// fonte comes in at design size and is scaled here. Unscaled, two actions and a separator give a
// height of 12 + 34 + 34 + 9 = 89; a widest text of 100 gives 100 + 28 = 128, plus 28 for each
// column in use.
QSize TamanhoDoMenu(const std::vector<TItemAcaoC>& itens, const QFont& fonte, int larguraMinima, double fator)
{
    int altura = 2 * Escalar(kTopo);
    QFont f = fonte;
    // pixelSize() is -1 for a font set in points, which is then left as it is. paintEvent applies
    // the same rule, so drawn text matches the measured width.
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * fator))));
    int maior = 0;
    for (const TItemAcaoC& i : itens) {
        altura += AlturaDoItem(i);
        if (i.Visivel && !i.Separador)
            maior = std::max(maior, LarguraDoTexto(f, i.Texto));
    }
    int largura = maior + Escalar(kMargem) * 2;
    if (TemIcone(itens))
        largura += Escalar(kColuna) + Escalar(kVao);
    if (TemMarcavel(itens))
        largura += Escalar(kColuna) + Escalar(kVao);
    if (larguraMinima > 0)
        largura = std::max(largura, int(std::lround(larguraMinima * fator)));
    // The limits come last, so a large LarguraMinima cannot push the menu past the cap.
    largura = std::max(std::min(largura, Escalar(420)), Escalar(120));
    return {largura, altura};
}

// With a work area of 0 to 1079, an anchor from 970 to 999, a gap of 4 and a menu 200 high, below
// would end at 1204, so the menu goes above, at 970 - 4 - 200 = 766.
QPoint PosicaoDoMenu(const QSize& t, const QRect& ancora, const QRect& area)
{
    const int folga = Escalar(4);
    int x = ancora.left();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 in these comparisons.
    if (x + t.width() > area.right() + 1)
        x = area.right() + 1 - t.width();
    const int baixoAncora = ancora.isNull() ? ancora.top() : ancora.bottom() + 1;
    int y = baixoAncora + folga;
    // Flips only when the whole menu fits above; otherwise it stays below and the next step pushes
    // it up over the anchor.
    if (y + t.height() > area.bottom() + 1 && ancora.top() - folga - t.height() >= area.top())
        y = ancora.top() - folga - t.height();
    if (y + t.height() > area.bottom() + 1)
        y = area.bottom() + 1 - t.height();
    // The left and top limits are applied last, so a menu larger than the area still shows its
    // first rows.
    return {std::max(x, area.left()), std::max(y, area.top())};
}

// ---- the pop-up -------------------------------------------------------------

TJanelaMenuAcoesC::TJanelaMenuAcoesC(TMenuAcoesC* menu)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      FMenu(menu)
{
    // The window takes neither activation nor focus, so the keyboard stays with the window in use.
    // That is why Esc arrives through RegistrarTecla and not through a key event.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports moves only while a button is held and the hover row would not
    // follow.
    setMouseTracking(true);
    TJanelaSuaveC::AjustarParams(this);
    FSuave = std::make_unique<TJanelaSuaveC>(this, Escalar(10), 3);
}

// Undoes the key registration and the mouse grab when the window dies while open. No callback runs
// from here.
TJanelaMenuAcoesC::~TJanelaMenuAcoesC()
{
    FSuave.reset();
    if (FAberta) {
        RemoverTecla(this);
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
    }
}

// Works from the stored anchor, so it can run again while open, after a toggle whose handler
// changed the items.
void TJanelaMenuAcoesC::Reposicionar()
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    const QSize t = TamanhoDoMenu(FMenu->Acoes(), FMenu->Fonte, FMenu->LarguraMinima, FFatorJanela);
    // screenAt returns null when the anchor's centre lies on no screen; the primary screen, then a
    // fixed size, stand in.
    QScreen* tela = QGuiApplication::screenAt(FAncora.center());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
    FSuave->setRaio(Escalar(10));
    setGeometry(QRect(PosicaoDoMenu(t, FAncora, area), t));
}

// An empty list returns before anything changes, even if the menu is open. Otherwise an open menu
// is closed first, and its OnFechou runs before the new opening. The factor must be set before
// Reposicionar, which measures with it.
void TJanelaMenuAcoesC::Abrir(QWidget* dono, const QRect& ancoraTela)
{
    if (FMenu->Acoes().empty())
        return;
    AplicarFatorDoPai(this, dono);
    FFatorJanela = FatorJanelaDe(dono);
    if (FAberta)
        Fechar(-1);
    FAncora = ancoraTela;
    FSob = -1;
    Reposicionar();
    show();
    update();
    FAberta = true;
    RegistrarTecla(this, [this](int tecla) {
        if (!FAberta || tecla != Qt::Key_Escape)
            return false;
        Fechar(-1);
        return true;
    });
    // Qt grants the grab only to a visible widget, so it follows show().
    grabMouse();
}

// FAberta is cleared first, so a nested call from a handler returns at once. The grab is released
// and the window hidden before the callbacks, which leaves a handler free to open other windows.
// An index of -1 means nothing was chosen and only OnFechou runs.
void TJanelaMenuAcoesC::Fechar(int escolheuIndice)
{
    if (!FAberta)
        return;
    FAberta = false;
    RemoverTecla(this);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    hide();
    TMenuAcoesC* menu = FMenu;
    if (escolheuIndice >= 0 && escolheuIndice < int(menu->Acoes().size()) && menu->OnAcao)
        menu->OnAcao(menu, menu->Acoes()[size_t(escolheuIndice)].Chave, escolheuIndice);
    if (menu->OnFechou)
        menu->OnFechou(menu);
}

void TJanelaMenuAcoesC::Tratar(int indice)
{
    if (indice < 0)
        return;
    TItemAcaoC& item = FMenu->Acoes()[size_t(indice)];
    if (!item.Visivel || item.Separador || !item.Habilitado)
        return;
    if (!item.Marcavel) {
        Fechar(indice);
        return;
    }
    item.Marcado = !item.Marcado;
    update();
    if (FMenu->OnAcao)
        FMenu->OnAcao(FMenu, item.Chave, indice);
    // The handler may have closed the menu; if not, its items may have changed, so the window is
    // measured again.
    if (FAberta) {
        Reposicionar();
        update();
    }
}

void TJanelaMenuAcoesC::mouseMoveEvent(QMouseEvent* e)
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    int sob = -1;
    if (rect().contains(e->position().toPoint())) {
        sob = ItemNaAltura(FMenu->Acoes(), e->position().toPoint().y(), width());
        if (sob >= 0) {
            const TItemAcaoC& i = FMenu->Acoes()[size_t(sob)];
            if (i.Separador || !i.Habilitado || !i.Visivel)
                sob = -1;
        }
    }
    if (sob != FSob) {
        FSob = sob;
        update();
    }
}

void TJanelaMenuAcoesC::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->position().toPoint())) {
        Fechar(-1);  // the press is swallowed, not passed to the window under it
        return;
    }
    QWidget::mousePressEvent(e);
}

// The choice is made on release, not on press, and a release outside the rectangle does nothing.
void TJanelaMenuAcoesC::mouseReleaseEvent(QMouseEvent* e)
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    QWidget::mouseReleaseEvent(e);
    if (FAberta && rect().contains(e->position().toPoint()))
        Tratar(ItemNaAltura(FMenu->Acoes(), e->position().toPoint().y(), width()));
    // The grab can be lost during a click; an open menu takes it back so that outside presses keep
    // arriving.
    if (FAberta && QWidget::mouseGrabber() != this)
        grabMouse();
}

bool TJanelaMenuAcoesC::event(QEvent* e)
{
    if (TratarMensagemFator(this, e, FFatorJanela, false))
        return true;
    if (e->type() == QEvent::Hide && FAberta && !isVisible()) {
        // hidden from outside: no events, as a destroyed handle
    }
    return QWidget::event(e);
}

void TJanelaMenuAcoesC::paintEvent(QPaintEvent*)
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    const auto& itens = FMenu->Acoes();
    const TColor fundo = Ou(FMenu->CorFundo, Paleta.Superficie);
    const TColor texto = Ou(FMenu->CorTexto, Paleta.Texto);
    const TColor hover = Ou(FMenu->CorHover, Paleta.Halo);
    const TColor destrutiva = Ou(FMenu->CorDestrutiva, Paleta.Erro);
    // CorSeparador, when set, colours both the separators and the rim; unset, each falls back to
    // its own palette entry.
    const TColor separador = Ou(FMenu->CorSeparador, Paleta.Separador);
    const TColor borda = Ou(FMenu->CorSeparador, Paleta.Borda);
    const TColor desabilitado = Ou(FMenu->CorDesabilitado, Paleta.TextoMuted);

    QPainter p(this);
    p.fillRect(rect(), ParaQColor(fundo));
    DesenharRetanguloArredondado(p, rect(), Escalar(10), fundo, borda, 1.0);
    QFont f = FMenu->Fonte;
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * FFatorJanela))));
    p.setFont(f);

    const bool marcaveis = TemMarcavel(itens), icones = TemIcone(itens);
    // Columns in use push the text right: unscaled, it starts at 14 with none and at 14 + 28 + 28
    // = 70 with both.
    const int xCheck = Escalar(kMargem);
    const int xIcone = xCheck + (marcaveis ? Escalar(kColuna + kVao) : 0);
    const int xTexto = xIcone + (icones ? Escalar(kColuna + kVao) : 0);
    const int lado = Escalar(kColuna), recuo = Escalar((kLinha - kColuna) / 2);
    int topo = Escalar(kTopo);
    for (int i = 0; i < int(itens.size()); ++i) {
        const TItemAcaoC& it = itens[size_t(i)];
        const int h = AlturaDoItem(it);
        if (h == 0)
            continue;
        if (it.Separador) {
            DesenharLinhaHorizontal(p, xCheck, width() - Escalar(kMargem), topo + h / 2, separador, 1);
            topo += h;
            continue;
        }
        // Habilitado is tested again because the item may have been disabled since the last mouse
        // move set FSob.
        if (i == FSob && it.Habilitado)
            DesenharRetanguloArredondado(p, QRect(Escalar(5), topo + 1, width() - 2 * Escalar(5), h - 2), Escalar(8),
                                         hover, clNone, 0);
        const TColor cor = !it.Habilitado ? desabilitado : it.Destrutiva ? destrutiva : texto;
        if (it.Marcavel)
            PintarCaixaDeMarcacao(p, QRect(xCheck, topo + recuo, lado, lado), it.Marcado,
                                  it.Habilitado ? clDefault : desabilitado);
        if (it.Icone != icNenhum)
            DesenharIcone(p, it.Icone, QRect(xIcone, topo + recuo, lado, lado), cor, 1.0);
        p.setPen(ParaQColor(cor));
        DesenharTexto(p, it.Texto, QRect(xTexto, topo, width() - Escalar(kMargem) - xTexto, h), DT_LEFT | DT_VCENTER);
        topo += h;
    }
}

// ---- the component ----------------------------------------------------------

TMenuAcoesC::TMenuAcoesC(QObject* dono) : QObject(dono)
{
    Fonte = QFont(Paleta.Fonte);
    Fonte.setPointSize(Paleta.TamanhoTexto);
}

TMenuAcoesC::~TMenuAcoesC() = default;

// The action collection (TAcoesColecaoC).
TItemAcaoC& TMenuAcoesC::Acrescentar(const QString& texto, TIconeC icone, const QString& chave)
{
    // The returned reference lets the caller set the other fields in place. It holds only until
    // the next append, which may move the vector's storage.
    FAcoes.push_back({});
    TItemAcaoC& i = FAcoes.back();
    i.Texto = texto;
    i.Icone = icone;
    i.Chave = chave;
    return i;
}

TItemAcaoC& TMenuAcoesC::AcrescentarSeparador()
{
    FAcoes.push_back({});
    FAcoes.back().Separador = true;
    return FAcoes.back();
}

TItemAcaoC* TMenuAcoesC::AcaoDaChave(const QString& chave)
{
    for (TItemAcaoC& i : FAcoes)
        if (i.Chave.compare(chave, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Repaints at the present size; a changed text or visibility alters the window's size at the next
// opening or toggle.
void TMenuAcoesC::ItemMudou()
{
    if (Aberto())
        FJanela->update();
}

void TMenuAcoesC::Mostrar(QWidget* ancora)
{
    if (!ancora)
        return;
    QWidget* dono = ancora;
    const QPoint origem = ancora->mapToGlobal(QPoint(0, 0));
    if (!FJanela)
        FJanela = std::make_unique<TJanelaMenuAcoesC>(this);
    FJanela->Abrir(dono, QRect(origem, ancora->size()));
}

void TMenuAcoesC::MostrarEm(QWidget* dono, const QPoint& pontoTela)
{
    if (!dono)
        return;
    if (!FJanela)
        FJanela = std::make_unique<TJanelaMenuAcoesC>(this);
    FJanela->Abrir(dono, QRect(pontoTela, QSize(0, 0)));
}

void TMenuAcoesC::Fechar()
{
    if (FJanela)
        FJanela->Fechar(-1);
}

bool TMenuAcoesC::Aberto() const { return FJanela && FJanela->Aberta(); }

} // namespace mesalto::controles
