/*
 * Implements two buttons on a shared part, TFamiliaBotaoC, which keeps captions, colours, glyph
 * and data link and reports each change through Mudou. TBotaoC takes no focus, can stay down
 * within a group of siblings and can fit its width to its content. TBotaoFocoC takes focus and
 * works with the dialog keys: a filter on its window sends unhandled Enter and Esc to
 * TeclaDeDialogo, while FocoMudou keeps track of which button Enter would click. Both build their
 * content through ConteudoBase and paint it with DesenharBotao.
 */
#include "controles/cards/botao.h"
#include "controles/cards/trocar_p.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/visitante_dataset.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace mesalto::controles {

using detalhe::Trocar;

namespace {
bool TeclaDeApertar(int k)
{
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
}

TColor CorHospedeira(const QWidget* w, TColor propria)
{
    // A colour set on the button wins, even clNone. Without one, a button with no parent gets
    // clNone, meaning there is no host background to fill.
    if (propria != clDefault) return propria;
    return w->parentWidget() ? CorDeFundoDoConteiner(w) : clNone;
}

// Every focus button alive (GUI thread only). Focus changes walk this list,
// not the window's children: a window deleting its children hands focus
// around while its child list is half torn down.
QList<TBotaoFocoC*>& BotoesFocoVivos()
{
    // A function-local static is built on first use, so the list exists before the first button
    // registers itself.
    static QList<TBotaoFocoC*> vivos;
    return vivos;
}

// The one dialog-key filter of a top-level window (a child of the window).
class TTeclasDialogoC : public QObject {
public:
    // Being a child of the window, the filter is deleted with it, and its connection goes too.
    explicit TTeclasDialogoC(QWidget* janela) : QObject(janela), FJanela(janela)
    {
        // LigarJanela searches for this exact name to avoid a second filter, which could click
        // twice for one key.
        setObjectName(QStringLiteral("TTeclasDialogoC"));
        janela->installEventFilter(this);
        // The signal covers the whole application, so each window updates its own buttons even
        // when focus moves to another window or to nothing.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (FJanela) TBotaoFocoC::FocoMudou(FJanela, agora);
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Keys no control took travel up to the window: Enter and Esc there are dialog keys.
        if (o == FJanela && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true ends the key here. When no button takes it, the window still gets the
            // event.
            if (TBotaoFocoC::TeclaDeDialogo(FJanela, k->key(), k->modifiers())) return true;
        }
        return false;
    }

private:
    // Focus can still move while the window is being destroyed; the pointer is then null and the
    // update is skipped.
    QPointer<QWidget> FJanela;
};
} // namespace

QString TextoLigadoOu(const TLigacaoDadosC& link, const QString& campo, const QString& literal)
{
    // The literal stands in when there is no field name, no dataset or no current record. Once
    // there is a record, the field's text is returned as it comes, even if empty.
    if (campo.isEmpty()) return literal;
    const auto* ds = link.DataSet();
    if (!ds || !TemRegistroAtual(ds, false)) return literal;
    return TextoDoCampo(ds, campo, false);
}

QRect AreaComMargem(const QRect& r, int margem)
{
    // A margin of 4 turns a 96 × 30 button into an 88 × 22 area at (4, 4). Zero or less leaves the
    // rectangle as it is.
    return margem > 0 ? r.adjusted(margem, margem, -margem, -margem) : r;
}

TConteudoBotaoC MontarConteudoBotao(const TTextosBotaoC& t, const TLigacaoDadosC& link, const TGlifoBotaoC& glifo,
                                    const QFont& fonte, int altura, int recuoSombra)
{
    // The content starts without an icon and the glyph adds its own, using the height and shadow
    // inset given. Caption and counter may come from the dataset; shortcut and subtext are
    // literal.
    TConteudoBotaoC c = ConteudoBotao(TextoLigadoOu(link, t.CampoTexto, t.Texto), icNenhum, &fonte);
    glifo.AplicarEm(c, altura, recuoSombra);
    c.Atalho = t.Atalho;
    c.PosicaoAtalho = t.PosicaoAtalho;
    c.Subtexto = t.Subtexto;
    c.Contador = TextoLigadoOu(link, t.CampoContador, t.Contador);
    c.CorContador = t.CorContador;
    c.QuebrarTexto = t.QuebrarTexto;
    c.Recuo = t.RecuoLateral;
    c.RecuoDireito = t.RecuoDireito;
    return c;
}

TColor CorDoAnelDeFoco(TEstiloBotaoC estilo, TColor corAcento)
{
    // A custom accent changes the ring for these three styles alone; the other styles use
    // Paleta.SobreAcento whatever the accent.
    if (estilo == ebSecundario || estilo == ebSutil || estilo == ebPerigo)
        return corAcento == clDefault ? Paleta.Acento : corAcento;
    return Paleta.SobreAcento;
}

// ---- TFamiliaBotaoC ----------------------------------------------------------

TFamiliaBotaoC::TFamiliaBotaoC(QWidget* botao, TEstiloBotaoC estilo, TElevacaoC elevacao)
    : FEstilo(estilo),
      FElevacao(elevacao),
      FGlifo(std::make_unique<TGlifoBotaoC>(botao, [this](QObject*) { if (FVivo) Mudou(true); })),
      FBotao(botao)
{
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.Texto);
    FGlifo->setOpcoesPngDesabilitado({TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza});
    // The button's link: TLinkBotaoC of the graphic button, TLinkTextoBotaoC
    // of the focusable one; any notice refreshes the caption and the width.
    auto atualizar = [this] { Mudou(true); };
    // No dataset is attached yet, so these handlers cannot run before the derived button is built.
    FLink.AoMudarAtivo = atualizar;
    FLink.AoMudarDados = atualizar;
    FLink.AoRolar = atualizar;
    FLink.AoMudarRegistro = [this](int) { Mudou(true); };
    // Mudou reaches the button from here on (its part is being built next).
    FVivo = true;
}

TFamiliaBotaoC::~TFamiliaBotaoC()
{
    // By now the derived button is already gone. The flag silences the glyph, and the handlers are
    // cleared before the dataset is detached, so that detaching cannot call Mudou on a destroyed
    // object.
    FVivo = false;
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
    FLink.DefinirConjunto(nullptr);
}

// In these setters, Mudou(true) says the measured content may have changed, which lets TBotaoC
// refit its width, while Mudou(false) asks for a repaint. An equal value does neither.
void TFamiliaBotaoC::setTexto(const QString& v) { if (Trocar(FTextos.Texto, v)) Mudou(true); }
void TFamiliaBotaoC::setAtalho(const QString& v) { if (Trocar(FTextos.Atalho, v)) Mudou(true); }
void TFamiliaBotaoC::setPosicaoAtalho(TPosicaoAtalhoC v) { if (Trocar(FTextos.PosicaoAtalho, v)) Mudou(true); }
void TFamiliaBotaoC::setSubtexto(const QString& v) { if (Trocar(FTextos.Subtexto, v)) Mudou(true); }
void TFamiliaBotaoC::setContador(const QString& v) { if (Trocar(FTextos.Contador, v)) Mudou(true); }
void TFamiliaBotaoC::setCorContador(TColor v) { if (Trocar(FTextos.CorContador, v)) Mudou(false); }
void TFamiliaBotaoC::setCampoTexto(const QString& v) { if (Trocar(FTextos.CampoTexto, v)) Mudou(true); }
void TFamiliaBotaoC::setCampoContador(const QString& v) { if (Trocar(FTextos.CampoContador, v)) Mudou(true); }
void TFamiliaBotaoC::setQuebrarTexto(bool v) { if (Trocar(FTextos.QuebrarTexto, v)) Mudou(false); }
void TFamiliaBotaoC::setBordaTracejada(bool v) { if (Trocar(FBordaTracejada, v)) Mudou(false); }
void TFamiliaBotaoC::setEstilo(TEstiloBotaoC v) { if (Trocar(FEstilo, v)) Mudou(false); }
void TFamiliaBotaoC::setCorAcento(TColor v) { if (Trocar(FCorAcento, v)) Mudou(false); }
void TFamiliaBotaoC::setCorFundo(TColor v) { if (Trocar(FCorFundo, v)) Mudou(false); }
void TFamiliaBotaoC::setCorBorda(TColor v) { if (Trocar(FCorBorda, v)) Mudou(false); }
void TFamiliaBotaoC::setCorFundoHospedeiro(TColor v) { if (Trocar(FCorFundoHospedeiro, v)) Mudou(false); }
void TFamiliaBotaoC::setRaioCanto(int v) { if (Trocar(FRaioCanto, v)) Mudou(false); }
// The value is clamped before the comparison, so asking for 9 when 4 is already set changes
// nothing.
void TFamiliaBotaoC::setElevacao(TElevacaoC v) { if (Trocar(FElevacao, std::clamp(v, 0, 4))) Mudou(false); }

void TFamiliaBotaoC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    Mudou(true);
}

void TFamiliaBotaoC::setMargemToque(int v)
{
    // The range is tested before Trocar, so a rejected value is never stored. The change goes
    // through MargemToqueMudou because TBotaoC must also switch its opaque attribute.
    if (v >= 0 && Trocar(FMargemToque, v)) MargemToqueMudou();
}

void TFamiliaBotaoC::setRecuoLateral(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoLateral, v)) Mudou(true);
}

void TFamiliaBotaoC::setRecuoDireito(int v)
{
    if (v >= -1 && Trocar(FTextos.RecuoDireito, v)) Mudou(true);
}

void TFamiliaBotaoC::setFonteBotao(const QFont& f)
{
    FFonte.setFonte(f);
    Mudou(true);
}

QString TFamiliaBotaoC::TextoEfetivo() const { return TextoLigadoOu(FLink, FTextos.CampoTexto, FTextos.Texto); }
QString TFamiliaBotaoC::ContadorEfetivo() const
{
    return TextoLigadoOu(FLink, FTextos.CampoContador, FTextos.Contador);
}

void TFamiliaBotaoC::DefinirNome(const QString& nome)
{
    // Asked before the rename, while the button still carries the old name that the caption may be
    // following.
    const bool segue = TextoSegueNome(FBotao, FTextos.Texto);
    FBotao->setObjectName(nome);
    if (segue) setTexto(nome);
}

TConteudoBotaoC TFamiliaBotaoC::ConteudoBase(int altura, int recuoSombra) const
{
    return MontarConteudoBotao(FTextos, FLink, *FGlifo, FFonte.fonte(), altura, recuoSombra);
}

void TFamiliaBotaoC::EscalarFamilia(int m, int d)
{
    QFont f = FFonte.fonte();
    EscalarFonte(f, m, d);
    // The flag is saved and put back around setFonte, so scaling does not count as someone
    // choosing a font.
    const bool tocada = FFonte.Tocada();
    FFonte.setFonte(f);
    FFonte.setTocada(tocada);
    FGlifo->Escalar(m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FMargemToque, m, d);
    EscalarMedida(FTextos.RecuoLateral, m, d);
    EscalarMedida(FTextos.RecuoDireito, m, d);
}

// ---- TBotaoC -----------------------------------------------------------------

TBotaoC::TBotaoC(QWidget* parent) : TControleGraficoC(parent), TFamiliaBotaoC(this, ebSecundario, 0)
{
    resize(96, 30);
    setCursor(Qt::PointingHandCursor);
    // Clicking this button leaves the keyboard focus on the control being edited.
    setFocusPolicy(Qt::NoFocus);
}

TBotaoC::~TBotaoC() = default;

void TBotaoC::Mudou(bool medida)
{
    // Nothing is resized while loading; Loaded does it once, after the properties are in place.
    if (medida && FAutoLargura && !FCarregando) AjustarLargura();
    update();
}

void TBotaoC::MargemToqueMudou()
{
    // Opaque only while the whole rectangle is painted.
    setAttribute(Qt::WA_OpaquePaintEvent, FMargemToque == 0);
    // The margin counts twice in the width, so a button with automatic width has to be measured
    // again.
    Mudou(true);
}

void TBotaoC::setAutoLargura(bool v)
{
    // Switching it off keeps the current width.
    if (!Trocar(FAutoLargura, v)) return;
    if (v && !FCarregando) AjustarLargura();
}

void TBotaoC::Loaded()
{
    FCarregando = false;
    if (FAutoLargura) AjustarLargura();
}

void TBotaoC::SoltarOutrosDoGrupo()
{
    if (!parentWidget()) return;
    // A group is made of direct children of the same parent that share the index; equal indices
    // under another parent do not interact.
    for (auto* irmao : parentWidget()->findChildren<TBotaoC*>(Qt::FindDirectChildrenOnly)) {
        if (irmao == this || irmao->FGroupIndex != FGroupIndex || !irmao->FDown) continue;
        irmao->FDown = false;
        irmao->update();
    }
}

void TBotaoC::setDown(bool v)
{
    // Group 0 means no group, and such a button cannot stay down. FAllowAllUp is not consulted
    // here, so code can release the last down button even when a click cannot.
    if (FGroupIndex == 0) v = false;
    if (!Trocar(FDown, v)) return;
    if (FDown) SoltarOutrosDoGrupo();
    update();
}

void TBotaoC::setGroupIndex(int v)
{
    if (!Trocar(FGroupIndex, v)) return;
    // Leaving for group 0 releases the button. Moving to another group while down releases that
    // group's down button instead.
    if (v == 0) FDown = false;
    if (FDown) SoltarOutrosDoGrupo();
    update();
}

void TBotaoC::setEstiloMarcado(TEstiloBotaoC v)
{
    // From the first call on, a down button is drawn in this style; until then EstadoVisual shows
    // it as pressed.
    FTemEstiloMarcado = true;
    if (Trocar(FEstiloMarcado, v) && FDown) update();
}

QRect TBotaoC::AreaDesenhada() const { return AreaComMargem(rect(), FMargemToque); }

TEstiloBotaoC TBotaoC::EstiloEfetivo() const
{
    return FDown && FTemEstiloMarcado ? FEstiloMarcado : FEstilo;
}

TConteudoBotaoC TBotaoC::Conteudo() const
{
    TConteudoBotaoC c = ConteudoBase(AreaDesenhada().height(), AlcanceSombra(FElevacao));
    // A custom counter colour is dropped so that the marked style's own colour shows. Pintar does
    // the same for the background and border.
    if (FDown && FTemEstiloMarcado) c.CorContador = clDefault;
    return c;
}

void TBotaoC::AjustarLargura()
{
    // Without a parent nothing is measured; the ParentChange branch in event() catches up once
    // there is one.
    if (!parentWidget()) return;
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    // Shadow and touch margin lie on both sides of the content: content of 80, a shadow reach of 3
    // and a margin of 4 give 80 + 6 + 8 = 94.
    const int w = LarguraIdealBotao(Conteudo()) + 2 * AlcanceSombra(FElevacao) + 2 * FMargemToque;
    // An unchanged width stops here, so the forms are notified just for a real resize.
    if (w == width()) return;
    resize(w, height());
    NotificarFormularios(this);
}

quint8 TBotaoC::EstadoVisual() const
{
    quint8 e = TControleGraficoC::EstadoVisual();
    // Replicas in a card list never look hovered or pressed.
    if (ListaEmPintura && (e == evHover || e == evPressionado)) e = evNormal;
    // Replaces the normal state alone, so a hovered or disabled button keeps its own look while
    // down.
    if (FDown && !FTemEstiloMarcado && e == evNormal) e = evPressionado;
    return e;
}

void TBotaoC::Click()
{
    // The state changes before OnClick, so the handler sees the new one. Clicking a button that is
    // already down releases it if FAllowAllUp is set; otherwise it stays down, and OnClick still
    // runs.
    if (FGroupIndex != 0 && (!FDown || FAllowAllUp)) setDown(!FDown);
    const auto acao = OnClick;  // the handler may free the button's form
    if (acao) acao();
}

void TBotaoC::mouseReleaseEvent(QMouseEvent* e)
{
    // Read before the base class handles the release and ends the press. The guarded pointer
    // covers a button deleted during that call, and a release outside the button is no click.
    const bool estava = Pressionado();
    QPointer<TBotaoC> vivo(this);
    TControleGraficoC::mouseReleaseEvent(e);
    if (vivo && estava && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

bool TBotaoC::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange && FAutoLargura && !FCarregando && parentWidget()) AjustarLargura();
    return TControleGraficoC::event(e);
}

void TBotaoC::Pintar(QPainter& p)
{
    const TColor hospedeiro = CorHospedeira(this, FCorFundoHospedeiro);
    const QRect area = AreaDesenhada();
    // With a touch margin the band around the button has to be filled too, since DesenharBotao is
    // given the inner area.
    if (FMargemToque > 0 && hospedeiro != clNone) PreencherRecortadoNoCard(this, p, rect(), hospedeiro);
    else PreencherRecortadoNoCard(this, p, area, hospedeiro);
    const bool marcado = FDown && FTemEstiloMarcado;
    DesenharBotao(p, area, Conteudo(), EstiloEfetivo(), EstadoVisual(), FCorAcento, FRaioCanto, FElevacao,
                  marcado ? clDefault : FCorFundo, hospedeiro, FBordaTracejada, marcado ? clDefault : FCorBorda);
}

void TBotaoC::Escalar(int m, int d)
{
    TControleGraficoC::Escalar(m, d);
    EscalarFamilia(m, d);
    // Refitted last, because the width depends on the font and insets just scaled.
    if (FAutoLargura && !FCarregando) AjustarLargura();
}

// ---- TBotaoFocoC -------------------------------------------------------------

TBotaoFocoC::TBotaoFocoC(QWidget* parent) : TControleJanelaC(parent), TFamiliaBotaoC(this, ebPrimario, 1)
{
    resize(110, 30);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FSombra.OnChange = [this] { update(); };
    BotoesFocoVivos().append(this);
    LigarJanela();
}

TBotaoFocoC::~TBotaoFocoC()
{
    BotoesFocoVivos().removeOne(this);
    // FSombra is destroyed after this body, so its handler must not reach the button any more.
    FSombra.OnChange = nullptr;
}

// The measure flag is ignored because this button has no automatic width.
void TBotaoFocoC::Mudou(bool) { update(); }
void TBotaoFocoC::setPadding(const QMargins& m) { if (Trocar(FPadding, m)) update(); }
void TBotaoFocoC::setMostrarFoco(bool v) { if (Trocar(FMostrarFoco, v)) update(); }

void TBotaoFocoC::setDefault(bool v)
{
    FDefault = v;
    LigarJanela();
    // Recomputed at once, since no focus change may follow to make the new default take effect.
    FocoMudou(window(), QApplication::focusWidget());
}

QRect TBotaoFocoC::AreaDesenhada() const
{
    QRect r = AreaComMargem(rect(), FMargemToque);
    r.adjust(FPadding.left(), FPadding.top(), -FPadding.right(), -FPadding.bottom());
    // Never inverted.
    if (r.right() < r.left()) r.setRight(r.left() - 1);
    // An edge one before its opposite gives a size of zero. A width of 20 with padding of 15 on
    // both sides would run from 15 to 4; the right edge becomes 14, and the area is empty.
    if (r.bottom() < r.top()) r.setBottom(r.top() - 1);
    return r;
}

TConteudoBotaoC TBotaoFocoC::Conteudo() const
{
    // An active custom shadow replaces the elevation, so no room is kept for the latter; Pintar
    // makes the same choice.
    return ConteudoBase(AreaDesenhada().height(), FSombra.Ativa() ? 0 : AlcanceSombra(FElevacao));
}

void TBotaoFocoC::Click()
{
    // The handler may delete the button or change FModalResult, so both are checked after it
    // returns. The dialog closes only if the button survives and has a result other than mrNone.
    QPointer<TBotaoFocoC> vivo(this);
    const auto acao = OnClick;
    if (acao) acao();
    if (!vivo || FModalResult == mrNone) return;
    if (auto* dialogo = qobject_cast<QDialog*>(window())) dialogo->done(FModalResult);
}

void TBotaoFocoC::LigarJanela()
{
    QWidget* janela = window();
    // A button that is its own window has no dialog yet; event() tries again when it gets a parent
    // or is shown.
    if (!janela || janela == this) return;
    const auto filtros = janela->findChildren<QObject*>(QStringLiteral("TTeclasDialogoC"), Qt::FindDirectChildrenOnly);
    if (filtros.isEmpty()) new TTeclasDialogoC(janela);
}

bool TBotaoFocoC::TeclaDeDialogo(QWidget* janela, int tecla, Qt::KeyboardModifiers mods)
{
    // Shift, Ctrl or Alt rule out a dialog key. The keypad modifier is not tested, so Enter on the
    // numeric keypad works.
    if (!janela || (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return false;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!enter && tecla != Qt::Key_Escape) return false;
    for (auto* b : janela->findChildren<TBotaoFocoC*>()) {
        // Skips disabled and hidden buttons, and those in another top-level window that is a child
        // of this one.
        if (!b->isEnabled() || !b->isVisibleTo(janela) || b->window() != janela) continue;
        // Enter goes to the active button, Esc to a cancel button, and the first match wins. The
        // loop ends right after Click, because the handler may have deleted buttons still in the
        // list.
        if (enter ? b->FAtivo : b->FCancel) {
            b->Click();
            return true;
        }
    }
    return false;
}

void TBotaoFocoC::FocoMudou(QWidget* janela, QWidget* focado)
{
    if (!janela) return;
    auto* focoBotao = qobject_cast<TBotaoFocoC*>(focado);
    if (focoBotao && focoBotao->window() != janela) focoBotao = nullptr;
    const auto vivos = BotoesFocoVivos();
    for (auto* b : vivos) {
        bool dentro = false;
        for (QObject* o = b->parent(); o && !dentro; o = o->parent()) dentro = o == janela;
        if (!dentro) continue;
        // A focused button takes Enter from the default one: with OK as default and focus on
        // Cancel, Enter clicks Cancel. When focus is on another kind of control, the default is
        // active again.
        const bool ativo = focoBotao ? b == focoBotao : b->FDefault;
        if (Trocar(b->FAtivo, ativo) && b->FMostrarFoco) b->update();
    }
}

void TBotaoFocoC::SimularMouse(QEvent::Type tipo)
{
    const QPointF centro(width() / 2, height() / 2);
    QMouseEvent ev(tipo, centro, mapToGlobal(centro), Qt::LeftButton,
                   tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // Calls the base handlers directly to get the pressed look. Going through this class's own
    // release handler would add a second click to the one the key handlers make.
    if (tipo == QEvent::MouseButtonPress) TControleJanelaC::mousePressEvent(&ev);
    else TControleJanelaC::mouseReleaseEvent(&ev);
}

void TBotaoFocoC::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown) {
        OnKeyDown(e);
        // A handler suppresses the built-in keys by leaving the event accepted with key 0;
        // otherwise handling goes on.
        if (e->isAccepted() && e->key() == 0) return;
    }
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // Enter on the focused button is its dialog key: a click at once.
        e->accept();
        Click();
        return;
    }
    if (k == Qt::Key_Space) {
        e->accept();
        // Holding Space presses once; the repeats are accepted but ignored, and the click waits
        // for the release.
        if (e->isAutoRepeat()) return;
        FTeclaApertada = true;
        SimularMouse(QEvent::MouseButtonPress);
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TBotaoFocoC::keyReleaseEvent(QKeyEvent* e)
{
    if (TeclaDeApertar(e->key())) {
        e->accept();
        if (e->isAutoRepeat()) return;
        SimularMouse(QEvent::MouseButtonRelease);
        // Enter already clicked on the way down and never sets this flag, so its release does not
        // click again. The flag is cleared before Click, because the handler may move focus or
        // delete the button.
        if (FTeclaApertada) {
            FTeclaApertada = false;
            Click();
        }
        return;
    }
    if (OnKeyUp) OnKeyUp(e);
    TControleJanelaC::keyReleaseEvent(e);
}

void TBotaoFocoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TBotaoFocoC::focusOutEvent(QFocusEvent* e)
{
    // Losing focus while Space is held cancels the press: the button returns to its normal look
    // without clicking.
    if (FTeclaApertada) {
        FTeclaApertada = false;
        SimularMouse(QEvent::MouseButtonRelease);
    }
    TControleJanelaC::focusOutEvent(e);
    update();
}

void TBotaoFocoC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool estava = Pressionado();
    QPointer<TBotaoFocoC> vivo(this);
    TControleJanelaC::mouseReleaseEvent(e);
    if (vivo && estava && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

bool TBotaoFocoC::event(QEvent* e)
{
    // Moving an ancestor to another window sends this button no ParentChange, so Show checks the
    // window again.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) LigarJanela();
    return TControleJanelaC::event(e);
}

void TBotaoFocoC::Pintar(QPainter& p)
{
    const TColor hospedeiro = CorHospedeira(this, FCorFundoHospedeiro);
    if (hospedeiro != clNone) PreencherRetangulo(p, rect(), hospedeiro);
    const QRect area = AreaDesenhada();
    const int raio = FRaioCanto < 0 ? Paleta.RaioBotao() : FRaioCanto;
    const TColor acento = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    // The shadow goes under the button body, and a disabled button has none.
    if (FSombra.Ativa() && isEnabled() && !area.isEmpty()) DesenharSombra(p, area, raio, FSombra.Css(acento));
    DesenharBotao(p, area, Conteudo(), FEstilo, EstadoVisual(), FCorAcento, FRaioCanto,
                  FSombra.Ativa() ? 0 : FElevacao, FCorFundo, hospedeiro, FBordaTracejada, FCorBorda);
    if (FMostrarFoco && hasFocus() && isEnabled()) {
        // The ring lies 2 inside the button's edge, leaving out any elevation shadow. Its radius
        // shrinks by the same 2, so a corner of 8 gets a ring of 6 and the curves stay parallel.
        QRect anel = FSombra.Ativa() ? area : AreaSemSombra(area, FElevacao);
        anel.adjust(2, 2, -2, -2);
        if (!anel.isEmpty())
            DesenharBordaArredondada(p, anel, raio - 2, CorDoAnelDeFoco(FEstilo, FCorAcento), 1.4, false, 150);
    }
}

void TBotaoFocoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarFamilia(m, d);
    FSombra.Escalar(m, d);
}

} // namespace mesalto::controles
