/*
 * Paints a bar with an optional icon, a title and a rounded pill, and places its child widgets
 * from the right edge leftwards. PosicionarBotoes is the centre of the layout: it sizes the window
 * buttons, decides between one row and two, then moves the children. Setters, resizes, child
 * events and notices from the data link lead to it, and the FPosicionando flag keeps the events it
 * causes from starting it again. Pintar reads the row count left by that pass. The mouse handlers
 * use the bar as a grip that drags or maximises the top-level window.
 */
#include "controles/cards/toolbar.h"
#include "controles/cards/trocar_p.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/compositor_x11.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace mesalto::controles {

using detalhe::Trocar;

namespace {
// Inside the toolbar's members its own Escalar(m, d) hides the free function of that name, so
// design measures are scaled through this one.
int Esc(int v) { return controles::Escalar(v); }

// Clears a flag however the scope ends.
struct Sinalizador {
    // The destructor writes false, not the earlier value, so a nested guard on the same flag would
    // clear it too soon. Code that uses it tests the flag first and returns when it is set.
    explicit Sinalizador(bool& f) : flag(f) { flag = true; }
    ~Sinalizador() { flag = false; }
    bool& flag;
};
} // namespace

TEspacoToolbarC::TEspacoToolbarC(QWidget* parent) : TControleGraficoC(parent)
{
    resize(24, 24);
    // Not opaque: the parent's background has to show through the gap.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TToolbarC::TToolbarC(QWidget* parent) : TControleJanelaC(parent)
{
    resize(320, 34);
    FRepintarNoHover = false;
    FFonteTitulo.Padrao(Paleta.Fonte, Paleta.TamanhoSubtitulo, true, false, clDefault);
    FFontePill.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    // The pill's link (TLinkPillC): any notice lays the buttons out again.
    auto mudou = [this] { Relayout(); };
    // These closures hold a plain this, so the destructor has to drop them before the link lets go
    // of its data set.
    FLinkPill.AoMudarAtivo = mudou;
    FLinkPill.AoMudarDados = mudou;
    FLinkPill.AoRolar = mudou;
    FLinkPill.AoMudarRegistro = [this](int) { Relayout(); };
    AtualizarCorDoConteiner();
}

void TToolbarC::AtualizarCorDoConteiner()
{
    // Children read their host colour from the palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ParaQColor(CorDeFundoAtual()));
    setPalette(pal);
}

TToolbarC::~TToolbarC()
{
    // Set first: children removed from here on still raise events, and the flag keeps them from
    // starting a layout on a half-destroyed toolbar.
    FDestruindo = true;
    FLinkPill.AoMudarAtivo = nullptr;
    FLinkPill.AoMudarDados = nullptr;
    FLinkPill.AoRolar = nullptr;
    FLinkPill.AoMudarRegistro = nullptr;
    FLinkPill.DefinirConjunto(nullptr);
    // The children outlive this body, as the QWidget base deletes them later, so the filter comes
    // off while both sides are whole.
    for (auto* w : Filhos()) w->removeEventFilter(this);
}

void TToolbarC::Relayout()
{
    // PosicionarBotoes repaints the bar only when the row count changes, and does nothing in free
    // layout, so the update below is needed for a changed title or pill.
    PosicionarBotoes();
    update();
}

void TToolbarC::setTitulo(const QString& v) { if (Trocar(FTitulo, v)) Relayout(); }
void TToolbarC::setIconeTitulo(TIconeC v) { if (Trocar(FIconeTitulo, v)) Relayout(); }
void TToolbarC::setCorFundoIcone(TColor v) { if (Trocar(FCorFundoIcone, v)) update(); }
void TToolbarC::setTextoPill(const QString& v) { if (Trocar(FTextoPill, v)) update(); }
void TToolbarC::setMostrarPill(bool v) { if (Trocar(FMostrarPill, v)) update(); }
void TToolbarC::setCorFundo(TColor v)
{
    if (!Trocar(FCorFundo, v)) return;
    AtualizarCorDoConteiner();
    update();
}
void TToolbarC::setCorTitulo(TColor v) { if (Trocar(FCorTitulo, v)) update(); }
void TToolbarC::setCorPill(TColor v) { if (Trocar(FCorPill, v)) update(); }
void TToolbarC::setCorTextoPill(TColor v) { if (Trocar(FCorTextoPill, v)) update(); }
void TToolbarC::setNegritoPill(bool v) { if (Trocar(FNegritoPill, v)) Relayout(); }
void TToolbarC::setCampoPill(const QString& v) { if (Trocar(FCampoPill, v)) Relayout(); }
void TToolbarC::setCampoCorPill(const QString& v) { if (Trocar(FCampoCorPill, v)) update(); }
void TToolbarC::setAlturaPill(int v) { if (Trocar(FAlturaPill, v)) update(); }
void TToolbarC::setRecuoPill(int v) { if (Trocar(FRecuoPill, v)) Relayout(); }
void TToolbarC::setVaoPill(int v) { if (Trocar(FVaoPill, v)) Relayout(); }
void TToolbarC::setLadoIconeTitulo(int v) { if (Trocar(FLadoIconeTitulo, v)) Relayout(); }
void TToolbarC::setRecuoDireito(int v) { if (Trocar(FRecuoDireito, v)) Relayout(); }
void TToolbarC::setRecuo(int v) { if (Trocar(FRecuo, v)) Relayout(); }
// The gap only moves children, so no full repaint is asked for; if it tips the bar into another
// row count, AvaliarDuasLinhas calls update itself.
void TToolbarC::setEspacoBotoes(int v) { if (Trocar(FEspacoBotoes, v)) PosicionarBotoes(); }
void TToolbarC::setAlturaLinhaTitulo(int v) { if (Trocar(FAlturaLinhaTitulo, v)) Relayout(); }

void TToolbarC::setLayoutLivre(bool v)
{
    if (!Trocar(FLayoutLivre, v)) return;
    // Turning free layout on leaves the children and the row count as they stand; turning it off
    // takes the children back at once.
    if (!v) PosicionarBotoes();
    update();
}

void TToolbarC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLinkPill.Conjunto()) return;
    FLinkPill.DefinirConjunto(ds);
    Relayout();
}

void TToolbarC::setFontePill(const QFont& f)
{
    FFontePill.setFonte(f);
    Relayout();
}

void TToolbarC::setFonteTitulo(const QFont& f)
{
    FFonteTitulo.setFonte(f);
    Relayout();
}

void TToolbarC::setBotoesJanela(TBotoesJanelaC v)
{
    // The mask drops unknown bits, so FBotoesJanela == 0 reliably means that there are no window
    // buttons.
    if (!Trocar(FBotoesJanela, v & (bjMinimizar | bjMaximizar | bjFechar))) return;
    MontarBotoesJanela();
    Relayout();
}

void TToolbarC::setEspacoJanela(int v)
{
    // Negative values are ignored; 0 is kept and stands for the scaled default of 24.
    if (v < 0 || !Trocar(FEspacoJanela, v)) return;
    // PosicionarBotoes sizes the buttons too, but returns early in free layout; this direct call
    // makes the new size count there as well.
    DimensionarBotoesJanela();
    PosicionarBotoes();
}

void TToolbarC::setLarguraBotaoJanela(int v)
{
    if (v < 0 || !Trocar(FLarguraBotaoJanela, v)) return;
    DimensionarBotoesJanela();
    PosicionarBotoes();
}

void TToolbarC::setEstiloBotaoJanela(TEstiloBotaoC v)
{
    if (!Trocar(FEstiloBotaoJanela, v)) return;
    DimensionarBotoesJanela();
    update();
}

void TToolbarC::setCorBotaoJanela(TColor v)
{
    if (!Trocar(FCorBotaoJanela, v)) return;
    DimensionarBotoesJanela();
    update();
}

void TToolbarC::DefinirNome(const QString& nome)
{
    // Asked while the old object name is still in place, because the next line replaces the name
    // the title is compared with.
    const bool segue = TextoSegueNome(this, FTitulo);
    setObjectName(nome);
    if (segue) setTitulo(nome);
}

// ---- metrics ------------------------------------------------------------------

int TToolbarC::LadoIcone() const { return FLadoIconeTitulo > 0 ? FLadoIconeTitulo : Esc(22); }
int TToolbarC::AlturaPillEfetiva() const { return FAlturaPill > 0 ? FAlturaPill : Esc(18); }
// Sum of both side margins: a FRecuoPill of 6 gives 12, a negative one the scaled 16.
int TToolbarC::MargensPill() const { return FRecuoPill < 0 ? Esc(16) : 2 * FRecuoPill; }
// Negative means "same as FRecuo"; 0 is a real gap of nothing. The right margin below follows the
// same rule.
int TToolbarC::VaoEfetivo() const { return FVaoPill < 0 ? FRecuo : FVaoPill; }
int TToolbarC::RecuoDireitoEfetivo() const { return FRecuoDireito < 0 ? FRecuo : FRecuoDireito; }

int TToolbarC::LarguraIconeTitulo() const
{
    // Includes the gap after the icon: unscaled and with the default side, 22 + 8 = 30.
    return FIconeTitulo == icNenhum ? 0 : LadoIcone() + Esc(8);
}

QFont TToolbarC::FonteDaPillNoCanvas() const
{
    if (FonteArmazenavel(&FFontePill)) {
        QFont f = FFontePill.fonte();
        // Bold is only added here, so a font chosen as bold stays bold with FNegritoPill off. The
        // untouched font below follows the flag both ways.
        if (FNegritoPill) f.setBold(true);
        return f;
    }
    // Untouched: the title face at the text size.
    QFont f = FFonteTitulo.fonte();
    // Points to pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12. At least 1, since Qt refuses a
    // pixel size of 0 or less.
    f.setPixelSize(std::max(1, MulDiv(Esc(Paleta.TamanhoTexto), 96, 72)));
    f.setBold(FNegritoPill);
    return f;
}

QString TToolbarC::TextoDaPill() const { return TextoLigadoOu(FLinkPill, FCampoPill, FTextoPill); }

TColor TToolbarC::CorDaPill() const
{
    // The field's colour wins over FCorPill, and that over the palette. Without a data set or a
    // current record, or when the text yields clDefault, the choice falls through to the next.
    if (!FCampoCorPill.isEmpty()) {
        const auto* ds = FLinkPill.DataSet();
        if (ds && TemRegistroAtual(ds, false)) {
            const TColor c = TextoParaCor(TextoDoCampo(ds, FCampoCorPill, false), clDefault);
            if (c != clDefault) return c;
        }
    }
    return FCorPill == clDefault ? Paleta.AcentoPill : FCorPill;
}

TColor TToolbarC::CorDeFundoAtual() const
{
    // clDefault takes the palette's accent; clNone means see-through, so the colour is borrowed
    // from the container, or from the palette's surface without a parent.
    const TColor c = FCorFundo == clDefault ? Paleta.Acento : FCorFundo;
    if (c != clNone) return c;
    return parentWidget() ? CorDeFundoDoConteiner(this) : Paleta.Superficie;
}

int TToolbarC::LarguraDoTitulo() const
{
    // The pill part adds up to the width Pintar tests before drawing the pill. Without an icon,
    // FRecuo 12 used for every gap, title 100, pill text 40 and margins 16: 12 + 100 + 12 + 40 +
    // 16 + 12 = 192.
    int w = LarguraIconeTitulo() + FRecuo + LarguraDoTexto(FFonteTitulo.fonte(), TextoDoTitulo()) + VaoEfetivo();
    const QString pill = TextoDaPill();
    if (FMostrarPill && !pill.isEmpty())
        w += LarguraDoTexto(FonteDaPillNoCanvas(), pill) + MargensPill() + RecuoDireitoEfetivo();
    return w;
}

QList<QWidget*> TToolbarC::Filhos() const
{
    QList<QWidget*> r;
    // Dialogs and other windows owned by the bar are skipped. The order is that of children(),
    // which raise() changes, and the layout depends on it.
    for (auto* o : children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) r << static_cast<QWidget*>(o);
    return r;
}

int TToolbarC::LarguraDosBotoes() const
{
    int soma = 0;
    for (auto* w : Filhos())
        if (!w->isHidden()) soma += w->width() + FEspacoBotoes;
    // Each visible child added one gap, so the surplus one is taken off: two children of 30, gap 4
    // and margin 12 give 68 + 12 - 4 = 76. With no visible width the answer is 0, without a
    // margin.
    return soma > 0 ? soma + RecuoDireitoEfetivo() - FEspacoBotoes : 0;
}

qint64 TToolbarC::AssinaturaDosFilhos() const
{
    const auto filhos = Filhos();
    quint64 h = static_cast<quint64>(filhos.size());
    // Mixes address and position, so adding, removing or reordering children changes the result;
    // size and visibility do not enter. The arithmetic is unsigned because it is meant to wrap.
    for (int i = 1; i <= filhos.size(); ++i)
        h = h * 31u + (static_cast<quint64>(reinterpret_cast<quintptr>(filhos[i - 1])) ^ static_cast<quint64>(i));
    return static_cast<qint64>(h);
}

int TToolbarC::AlturaNecessaria() const
{
    return FDuasLinhas ? Paleta.AlturaBotao() + FAlturaLinhaTitulo + Esc(6) : Paleta.AlturaBotao() + Esc(8);
}

QRect TToolbarC::FaixaDosBotoes() const
{
    // QRect built from two points includes both corners, hence the -1: a bar 68 high with a title
    // line of 34 gives top 34 and height 34.
    return FDuasLinhas ? QRect(QPoint(0, FAlturaLinhaTitulo), QPoint(width() - 1, height() - 1)) : rect();
}

// ---- layout -------------------------------------------------------------------

void TToolbarC::AvaliarDuasLinhas()
{
    if (FLayoutLivre) return;
    const int botoes = LarguraDosBotoes();
    // With 76 for the buttons and 192 for the title, a width of 267 takes two rows and 268 still
    // one. Without visible buttons the bar keeps a single row.
    const bool duas = botoes > 0 && width() < botoes + LarguraDoTitulo();
    if (!Trocar(FDuasLinhas, duas)) return;
    // Called once the new value is stored. During PosicionarBotoes the guard is up, so a resize
    // caused here does not re-enter the layout.
    DuasLinhasMudou();
    update();
}

void TToolbarC::PosicionarBotoes()
{
    if (FLayoutLivre || FPosicionando || FDestruindo) return;
    Sinalizador guarda(FPosicionando);
    // Comes before the row decision, which adds up the widths set here.
    DimensionarBotoesJanela();
    AvaliarDuasLinhas();
    // Read after the row decision, as both the row count and the bar's height may just have
    // changed.
    const QRect faixa = FaixaDosBotoes();
    // Right edge still free. Width 320, margin 12 and gap 4 put a first child of 30 at 278 and a
    // second one at 244.
    int cursor = width() - RecuoDireitoEfetivo();
    auto colocar = [&](QWidget* w) {
        if (!w || w->isHidden()) return;
        const int esquerda = cursor - w->width();
        w->move(esquerda, faixa.top() + (faixa.height() - w->height()) / 2);
        cursor = esquerda - FEspacoBotoes;
    };
    colocar(FBtnFechar);
    colocar(FBtnMaximizar);
    colocar(FBtnMinimizar);
    colocar(FEspacoJanelaCtrl);
    const auto filhos = Filhos();
    // Walking backwards puts the last child nearest the window controls, so the others read left
    // to right in child order.
    for (int i = filhos.size() - 1; i >= 0; --i)
        if (!EhControleDaJanela(filhos[i])) colocar(filhos[i]);
    FAssinaturaFilhos = AssinaturaDosFilhos();
}

void TToolbarC::GarantirPosicionamento()
{
    if (FLayoutLivre || FPosicionando) return;
    // Pintar calls this to catch a changed child list that no handled event has laid out yet.
    if (AssinaturaDosFilhos() != FAssinaturaFilhos) PosicionarBotoes();
}

bool TToolbarC::EhControleDaJanela(const QObject* o) const
{
    return o && (o == FEspacoJanelaCtrl || o == FBtnMinimizar || o == FBtnMaximizar || o == FBtnFechar);
}

void TToolbarC::MontarBotoesJanela()
{
    if (FDestruindo || FMontandoJanela) return;
    // Creating a child sends ChildAdded before its pointer is stored, so EhControleDaJanela cannot
    // know it yet; this flag keeps event() from coming back here.
    Sinalizador guarda(FMontandoJanela);
    if (FBotoesJanela == 0) {
        // The members are QPointers: they turn null on deletion, so a later call builds anew, and
        // deleting a null one does nothing.
        delete FBtnMinimizar.data();
        delete FBtnMaximizar.data();
        delete FBtnFechar.data();
        delete FEspacoJanelaCtrl.data();
        return;
    }
    if (!FEspacoJanelaCtrl) {
        FEspacoJanelaCtrl = new TEspacoToolbarC(this);
        FEspacoJanelaCtrl->show();
    }
    struct Tipo {
        TBotaoJanelaC qual;
        // A reference, so the assignment at the end of the loop reaches the member itself.
        QPointer<TBotaoC>& botao;
        TIconeC icone;
    };
    Tipo tipos[] = {{bjMinimizar, FBtnMinimizar, icMenos},
                    {bjMaximizar, FBtnMaximizar, icQuadrado},
                    {bjFechar, FBtnFechar, icX}};
    for (auto& t : tipos) {
        if (!(FBotoesJanela & t.qual)) {
            delete t.botao.data();
            continue;
        }
        if (t.botao) continue;
        auto* b = new TBotaoC(this);
        b->setEstilo(FEstiloBotaoJanela);
        b->Glifo()->setIcone(t.icone);
        b->Glifo()->setEscalaIcone(1.2);
        b->setTexto(QString());
        // The array is gone by the time of a click, so the closure takes its own copy.
        const TBotaoJanelaC qual = t.qual;
        b->OnClick = [this, qual] { BotaoJanelaClick(qual); };
        b->show();
        t.botao = b;
    }
    // The window controls end the child order.
    FEspacoJanelaCtrl->raise();
    // Raised in the order minimise, maximise, close. As event() calls this again for each foreign
    // child added, the controls return to the end of the order.
    for (auto& t : tipos)
        if (t.botao) t.botao->raise();
    DimensionarBotoesJanela();
}

void TToolbarC::DimensionarBotoesJanela()
{
    if (FBotoesJanela == 0 || !FEspacoJanelaCtrl) return;
    const QRect faixa = FaixaDosBotoes();
    const TColor acento = FCorBotaoJanela != clDefault ? FCorBotaoJanela
                          : FCorTitulo != clDefault    ? FCorTitulo
                                                       : Paleta.SobreAcento;
    // A band of 34 gives 26 unscaled, and a low band does not go below 18. Without a set width the
    // buttons are square.
    const int altura = std::max(faixa.height() - Esc(8), Esc(18));
    const int largura = FLarguraBotaoJanela > 0 ? FLarguraBotaoJanela : altura;
    for (TBotaoC* b : {FBtnMinimizar.data(), FBtnMaximizar.data(), FBtnFechar.data()}) {
        if (!b) continue;
        b->resize(largura, altura);
        b->setEstilo(FEstiloBotaoJanela);
        b->setCorAcento(acento);
    }
    FEspacoJanelaCtrl->resize(FEspacoJanela > 0 ? FEspacoJanela : Esc(24), altura);
}

void TToolbarC::BotaoJanelaClick(TBotaoJanelaC qual)
{
    // The handler may delete the toolbar, so no member is read after it until this pointer has
    // been checked.
    QPointer<TToolbarC> vivo(this);
    if (OnBotaoJanela) OnBotaoJanela(this, qual);
    if (!vivo || !FAcaoAutomatica) return;
    QWidget* janela = window();
    if (!janela || janela == this) return;
    switch (qual) {
    case bjMinimizar: janela->showMinimized(); break;
    case bjMaximizar: AlternarMaximizar(janela); break;
    case bjFechar: janela->close(); break;
    }
}

namespace {
// Where a window maximised by the toolbar itself was before.
constexpr const char* GeometriaNormal = "mesalto.controles.geometriaNormal";
} // namespace

bool TToolbarC::Maximizada(const QWidget* janela)
{
    // Two ways to be maximised: by the platform's state, or by the toolbar itself, which leaves
    // its saved geometry on the window.
    return janela && ((janela->windowState() & Qt::WindowMaximized) || janela->property(GeometriaNormal).isValid());
}

void TToolbarC::AlternarMaximizar(QWidget* janela)
{
    if (!janela) return;
    const bool maximizar = !Maximizada(janela);
    // A window that carries the saved geometry goes back the way it came, even if a window manager
    // is present by now.
    if (janela->isWindow() && (janela->property(GeometriaNormal).isValid() || !GerenciadorDeJanelasNaTela())) {
        // nobody to ask: the work area of the window's screen, and back
        if (maximizar) {
            QScreen* tela = janela->screen();
            // Kept on the window and not in the toolbar, so another toolbar in the same window
            // sees the same state.
            janela->setProperty(GeometriaNormal, janela->geometry());
            if (tela) janela->setGeometry(tela->availableGeometry());
        } else {
            const QRect normal = janela->property(GeometriaNormal).toRect();
            // Setting an invalid QVariant removes the dynamic property, so Maximizada stops
            // counting it.
            janela->setProperty(GeometriaNormal, QVariant());
            // The state is cleared before the geometry is set, so the saved rectangle has the last
            // word.
            if (janela->windowState() & Qt::WindowMaximized) janela->showNormal();
            if (normal.isValid()) janela->setGeometry(normal);
        }
    } else if (maximizar) {
        janela->showMaximized();
    } else {
        janela->showNormal();
    }
    // The button shows what the next click does: restore while maximised, a square otherwise.
    if (FBtnMaximizar) FBtnMaximizar->Glifo()->setIcone(maximizar ? icRestaurar : icQuadrado);
}

// ---- events -------------------------------------------------------------------

bool TToolbarC::event(QEvent* e)
{
    if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
        auto* filho = static_cast<QChildEvent*>(e)->child();
        const bool r = TControleJanelaC::event(e);
        // Little may be asked of the child here: its constructor may still be running on
        // ChildAdded, and its destructor on ChildRemoved. The type flag is valid in both.
        if (filho->isWidgetType() && !FDestruindo) {
            if (e->type() == QEvent::ChildAdded) {
                filho->installEventFilter(this);
                // A new foreign child lands behind the window controls in the child order; this
                // raises them past it again.
                if (FBotoesJanela != 0 && !FMontandoJanela && !EhControleDaJanela(filho)) MontarBotoesJanela();
            }
            PosicionarBotoes();
            // A child is still being built when it is added: lay out again once it has its size.
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        return r;
    }
    if (e->type() == QEvent::LayoutRequest) PosicionarBotoes();
    return TControleJanelaC::event(e);
}

bool TToolbarC::eventFilter(QObject* o, QEvent* e)
{
    // A child's size or visibility moves its neighbours.
    if (o->parent() == this && !FPosicionando) {
        switch (e->type()) {
        // ShowToParent and HideToParent follow the child's own setting, which isHidden reports,
        // even while the bar is not on screen. ZOrderChange counts because child order decides the
        // places.
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange: PosicionarBotoes(); break;
        default: break;
        }
    }
    return TControleJanelaC::eventFilter(o, e);
}

void TToolbarC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Relayout();
}

void TToolbarC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (FArrastaJanela && e->button() == Qt::LeftButton) {
        // A press only arms the drag; the move starts once the pointer has travelled far enough.
        // The global point serves the manual move, as local ones shift along with the window.
        FOrigemArrasto = e->position().toPoint();
        FOrigemGlobal = e->globalPosition().toPoint();
        FArrastoPendente = true;
        FMovendoJanela = false;
    }
}

void TToolbarC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    if (FMovendoJanela) {
        // The button came up without a release reaching this widget, so the move ends here.
        if (!(e->buttons() & Qt::LeftButton)) {
            FMovendoJanela = false;
            return;
        }
        if (QWidget* janela = window(); janela && janela != this)
            janela->move(FPosicaoJanela + e->globalPosition().toPoint() - FOrigemGlobal);
        return;
    }
    if (!FArrastoPendente) return;
    if (!(e->buttons() & Qt::LeftButton)) {
        FArrastoPendente = false;
        return;
    }
    const QPoint d = e->position().toPoint() - FOrigemArrasto;
    // Either axis is enough: with a threshold of 5, a travel of (5, 0) starts the drag and (4, 4)
    // does not.
    if (std::abs(d.x()) < Paleta.LimiarArraste && std::abs(d.y()) < Paleta.LimiarArraste) return;
    FArrastoPendente = false;
    QWidget* janela = window();
    if (janela && janela != this && janela->windowHandle()) MoverJanela(janela->windowHandle());
}

void TToolbarC::MoverJanela(QWindow* janela)
{
    // The platform takes over the move if it can; false leads to the manual move in
    // mouseMoveEvent.
    if (janela->startSystemMove()) return;
    // A maximised window stays where it is, as a window manager keeps it.
    QWidget* w = window();
    if (!w || w == this || Maximizada(w)) return;
    FMovendoJanela = true;
    // Paired with the global point of the press, so the next move also makes up the distance spent
    // on the threshold.
    FPosicaoJanela = w->pos();
}

void TToolbarC::mouseReleaseEvent(QMouseEvent* e)
{
    // Worked out before the base handler, which may reset the pressed state or run code that
    // deletes the toolbar.
    const bool clique = Pressionado() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    const bool arrastando = FArrastoPendente;
    FArrastoPendente = false;
    FMovendoJanela = false;
    QPointer<TToolbarC> vivo(this);
    TControleJanelaC::mouseReleaseEvent(e);
    // In a draggable bar a still armed drag means that the pointer stayed within the threshold, so
    // the release is a click. The release after a double click finds it disarmed and does not fire
    // OnClick.
    if (vivo && clique && OnClick && (arrastando || !FArrastaJanela)) OnClick();
}

void TToolbarC::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Disarmed so that moving on with the button held does not drag the window just maximised or
    // restored.
    FArrastoPendente = false;
    FMovendoJanela = false;
    TControleJanelaC::mouseDoubleClickEvent(e);
    QWidget* janela = window();
    if (FDuploCliqueMaximiza && janela && janela != this) AlternarMaximizar(janela);
}

// ---- painting -----------------------------------------------------------------

void TToolbarC::Pintar(QPainter& p)
{
    GarantirPosicionamento();
    const TColor fundo = CorDeFundoAtual();
    PreencherRetangulo(p, rect(), fundo);
    // Title, icon and pill are centred in this height: the title line alone when the buttons have
    // a row of their own.
    const int H = FDuasLinhas ? FAlturaLinhaTitulo : height();
    const TColor corTitulo = FCorTitulo == clDefault ? Paleta.SobreAcento : FCorTitulo;
    int x = FRecuo;
    if (FIconeTitulo != icNenhum && corTitulo != clNone) {
        const int L = LadoIcone();
        const QRect r(x, (H - L) / 2, L, L);
        const bool automatico = FLadoIconeTitulo <= 0;
        if (FCorFundoIcone != clNone) {
            // A side set by hand keeps the default's proportion of 5 to 22, so a side of 44 gets a
            // radius of 10.
            const int raio = automatico ? Esc(5) : static_cast<int>(std::lround(L * 5.0 / 22.0));
            DesenharRetanguloArredondado(p, r, raio, FCorFundoIcone, clNone, 0);
        }
        if (automatico) DesenharIcone(p, FIconeTitulo, r.adjusted(Esc(3), Esc(3), -Esc(3), -Esc(3)), corTitulo, 1.0);
        else DesenharIconeCentrado(p, FIconeTitulo, r, corTitulo, 1.1333);
        x += LarguraIconeTitulo();
    }
    const QFont& fonte = FFonteTitulo.fonte();
    const QFontMetrics fm(fonte);
    const int alturaTexto = fm.height();
    const QString titulo = TextoDoTitulo();
    if (corTitulo != clNone) {
        p.setFont(fonte);
        p.setPen(ParaQColor(corTitulo));
        // The + 1 puts an odd leftover pixel above the text: height 34 and text 17 leave 9 above
        // and 8 below. A bar too narrow gets an empty rectangle, not a negative one.
        const QRect r(x, (H - alturaTexto + 1) / 2, std::max(0, width() - RecuoDireitoEfetivo() - x), alturaTexto);
        DesenharTexto(p, titulo, r, DT_LEFT | DT_VCENTER);
    }
    const QString pill = TextoDaPill();
    if (!FMostrarPill || pill.isEmpty()) return;
    const int esquerda = x + LarguraDoTexto(fonte, titulo) + VaoEfetivo();
    const QFont fp = FonteDaPillNoCanvas();
    const int direita = esquerda + LarguraDoTexto(fp, pill) + MargensPill();
    if (width() - RecuoDireitoEfetivo() < direita) return;  // a pill that does not fit is left out
    const int hp = AlturaPillEfetiva();
    const QRect r(esquerda, (H - hp) / 2, direita - esquerda, hp);
    // A radius of half the height makes the ends fully round.
    DesenharRetanguloArredondado(p, r, hp / 2, CorDaPill(), clNone, 0);
    const TColor corTexto = FCorTextoPill == clDefault ? Paleta.AcentoClaro : FCorTextoPill;
    // With clNone as text colour the pill stays as a plain coloured shape.
    if (corTexto == clNone) return;
    p.setFont(fp);
    p.setPen(ParaQColor(corTexto));
    const int ht = QFontMetrics(fp).height();
    DesenharTexto(p, pill, QRect(r.left(), r.top() + (hp - ht) / 2, r.width(), ht), DT_CENTER | DT_VCENTER);
}

void TToolbarC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarMedida(FEspacoBotoes, m, d);
    EscalarMedida(FAlturaLinhaTitulo, m, d);
    EscalarMedida(FEspacoJanela, m, d);
    EscalarMedida(FLarguraBotaoJanela, m, d);
    EscalarFonte(&FFonteTitulo, m, d);
    EscalarMedida(FAlturaPill, m, d);
    EscalarMedida(FRecuoPill, m, d);
    EscalarMedida(FVaoPill, m, d);
    EscalarMedida(FLadoIconeTitulo, m, d);
    EscalarMedida(FRecuoDireito, m, d);
    EscalarFonte(&FFontePill, m, d);
    // Last, once the measures it reads all have the new scale; an earlier pass would mix old and
    // new ones.
    PosicionarBotoes();
}

} // namespace mesalto::controles
