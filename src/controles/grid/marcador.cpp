/*
 * Draws and operates a check box, a radio button and a focusable wrapper around the check, with
 * painting and mouse handling shared in one base. A paint asks EstaEscolhido() for the state and
 * hands it to PintarMarca(). A left click that starts and ends on the mark or its text runs
 * AcaoDoClique(), which changes the state and then calls the owner's handler. The state belongs to
 * the current card, so EstaEscolhido() calls ResolverContexto() before it reads a field, key or
 * index. Radios of one group each hold a copy of the chosen value, which AvisarGrupo() carries to
 * the siblings.
 */
#include "controles/grid/marcador.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/conjunto.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace mesalto::controles {

using mesalto::dados::Campo;
using mesalto::dados::TipoCampo;

namespace {
int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

// ---- base -----------------------------------------------------------------

TMarcadorBaseC::TMarcadorBaseC(QWidget* parent) : TControleDeCardDBC(parent)
{
    resize(140, 22);
}

void TMarcadorBaseC::SetTexto(const QString& t)
{
    if (t == FTexto) return;
    FTexto = t;
    update();
}

void TMarcadorBaseC::SetLadoMarca(TLadoMarcaC l)
{
    if (l == FLadoMarca) return;
    FLadoMarca = l;
    update();
}

void TMarcadorBaseC::SetLado(int v)
{
    // A side outside 10 to 64 is ignored, not clamped: SetLado(8) leaves the old side in place.
    if (v < 10 || v > 64 || v == FLado) return;
    FLado = v;
    update();
}

void TMarcadorBaseC::SetVaoTexto(int v)
{
    if (v < 0 || v > 64 || v == FVaoTexto) return;
    FVaoTexto = v;
    update();
}

void TMarcadorBaseC::SetCor(TColor c)
{
    if (c == FCor) return;
    FCor = c;
    update();
}

void TMarcadorBaseC::SetCorTexto(TColor c)
{
    if (c == FCorTexto) return;
    FCorTexto = c;
    update();
}

void TMarcadorBaseC::SetSomenteLeitura(bool b)
{
    if (b == FSomenteLeitura) return;
    FSomenteLeitura = b;
    // A press begun before the switch must not end as a click, and the hover no longer applies.
    FSob = FPress = false;
    update();
}

int TMarcadorBaseC::AlturaIdeal() const
{
    return std::max(FLado, std::abs(FFonte.fonte().pixelSize()) + S(6));
}

int TMarcadorBaseC::LarguraIdeal() const
{
    if (FTexto.isEmpty()) return FLado;
    return FLado + FVaoTexto + LarguraDoTexto(FFonte.fonte(), FTexto);
}

QRect TMarcadorBaseC::AreaMarca() const
{
    // The mark shrinks to fit a small control but never below 1 pixel. At 140 x 22 with a side of
    // 18, s = min(18, 139, 21) = 18 and top = (22 - 18) / 2 = 2; left is 0, or 122 with the mark
    // on the right.
    const int s = std::max(1, std::min({FLado, width() - 1, height() - 1}));
    const int top = std::max(0, (height() - s) / 2);
    const int left = FLadoMarca == lmEsquerda ? 0 : width() - s;
    return QRect(left, top, s, s);
}

QRect TMarcadorBaseC::AreaTexto() const
{
    if (FTexto.isEmpty()) return {};
    const QRect m = AreaMarca();
    // QRect::right() is the last pixel inside, hence the + 1. With a mark over 0..17 and a gap of
    // 8 the text starts at 26; with the mark on the right at 122 it ends at 113.
    if (FLadoMarca == lmEsquerda) return QRect(QPoint(m.right() + 1 + FVaoTexto, 0), QPoint(width() - 1, height() - 1));
    return QRect(QPoint(0, 0), QPoint(m.left() - FVaoTexto - 1, height() - 1));
}

QRect TMarcadorBaseC::AreaDeToque() const
{
    // The touch area reaches past the drawn mark by a scaled margin on each side, so a near miss
    // still counts.
    const int d = S(4);
    return AreaMarca().adjusted(-d, -d, d, d);
}

void TMarcadorBaseC::PintarCard(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const bool escolhido = EstaEscolhido();
    const bool apagado = !Ativo();
    PintarMarca(p, AreaMarca(), escolhido,
                apagado ? Paleta.TextoDesabilitado : (FCor == clDefault ? Paleta.Acento : FCor));
    const QRect rt = AreaTexto();
    if (rt.isEmpty()) return;
    p.setFont(FFonte.fonte());
    p.setPen(ParaQColor(apagado ? Paleta.TextoDesabilitado : (FCorTexto == clDefault ? Paleta.Texto : FCorTexto)));
    p.setBrush(Qt::NoBrush);
    DesenharTextoCentrado(p, FTexto, rt, FLadoMarca == lmEsquerda ? DT_LEFT : DT_RIGHT);
}

void TMarcadorBaseC::mousePressEvent(QMouseEvent* e)
{
    TControleGraficoC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // The gesture starts before the Ativo() test, so a read-only control takes part in it too,
    // though it never records a press.
    IniciarGesto(int(e->position().x()), int(e->position().y()));
    if (!Ativo()) return;
    const QPoint p = e->position().toPoint();
    FPress = AreaDeToque().contains(p) || AreaTexto().contains(p);
    if (FPress) update();
}

void TMarcadorBaseC::mouseMoveEvent(QMouseEvent* e)
{
    TControleGraficoC::mouseMoveEvent(e);
    MoverGesto(e->buttons(), int(e->position().x()), int(e->position().y()));
    const QPoint p = e->position().toPoint();
    const bool sob = Ativo() && (AreaDeToque().contains(p) || AreaTexto().contains(p));
    if (sob == FSob) return;
    FSob = sob;
    // Leaving the hot area drops the press as well, so coming back before the release does not
    // click.
    if (!sob) FPress = false;
    update();
}

void TMarcadorBaseC::mouseReleaseEvent(QMouseEvent* e)
{
    // The press is copied and cleared first, so no exit below leaves the control looking pressed.
    const bool press = FPress;
    FPress = false;
    // When TerminarGesto() answers true the release belongs to the gesture and must not toggle
    // anything.
    if (e->button() == Qt::LeftButton && TerminarGesto()) {
        update();
        TControleGraficoC::mouseReleaseEvent(e);
        return;
    }
    TControleGraficoC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !Ativo()) return;
    const QPoint p = e->position().toPoint();
    if (press && (AreaDeToque().contains(p) || AreaTexto().contains(p))) AcaoDoClique();
    else update();
}

void TMarcadorBaseC::leaveEvent(QEvent* e)
{
    TControleGraficoC::leaveEvent(e);
    if (FSob || FPress) update();
    FSob = FPress = false;
}

bool TMarcadorBaseC::Perguntar(bool& marcado)
{
    // A handler that reads this control's state while answering would come back here without end.
    // The nested call returns false instead, and EstaEscolhido() falls through to the control's
    // own memory.
    if (!OnObterMarca || FPerguntando) return false;
    ResolverContexto();
    FPerguntando = true;
    marcado = false;
    struct Guarda {
        bool& f;
        // The destructor lowers the flag even when the handler throws; otherwise the owner would
        // never be asked again.
        ~Guarda() { f = false; }
    } guarda{FPerguntando};
    OnObterMarca(this, IndiceCard(), ChaveCard(), marcado);
    return true;
}

bool TMarcadorBaseC::EditarCampo()
{
    auto* ds = FLink.DataSet();
    if (!ds || !Field()) return false;
    try {
        // A dataset already editing or inserting is left as it is, so a change to a second field
        // joins the same pending edit. An exception from Edit() turns into false and the callers
        // give up before writing.
        if (ds->State() != mesalto::dados::EstadoConjunto::Edicao
            && ds->State() != mesalto::dados::EstadoConjunto::Insercao)
            ds->Edit();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- check ----------------------------------------------------------------

TCheckC::TCheckC(QWidget* parent) : TMarcadorBaseC(parent) {}

bool TCheckC::ValorDoCampo() const
{
    Campo* c = Field();
    if (!c) return false;
    try {
        // Null reads as unmarked, whatever FValorMarcado holds.
        if (c->IsNull()) return false;
        const QString t = c->AsString().trimmed();
        // A configured value wins over the field's type. The field text is trimmed and case is
        // ignored: with FValorMarcado "A", a stored " a" is marked. Without one, a text field
        // holding "s " matches "S" in the list below and "N" does not.
        if (!FValorMarcado.isEmpty()) return t.compare(FValorMarcado, Qt::CaseInsensitive) == 0;
        if (c->DataType() == TipoCampo::Booleano) return c->AsBoolean();
        static const QStringList sim = {QStringLiteral("S"), QStringLiteral("SIM"), QStringLiteral("1"),
                                        QStringLiteral("T"), QStringLiteral("TRUE"), QStringLiteral("Y")};
        return sim.contains(t, Qt::CaseInsensitive);
    } catch (...) {
        return false;
    }
}

bool TCheckC::EstaEscolhido()
{
    ResolverContexto();
    // A bound control answers from its field alone, so OnObterMarca is not called even when it is
    // set.
    if (Ligado()) return ValorDoCampo();
    bool marcado = false;
    if (Perguntar(marcado)) return marcado;
    const QString chave = ChaveCard();
    return chave.isEmpty() ? FMarcado : FMarcas.Ler(chave, FMarcado);
}

void TCheckC::SetMarcado(bool v)
{
    // Setting the state it already has writes nothing and raises no OnMudou. Ativo() is not tested
    // here, so code can change a read-only check; Alternar() is the path that respects it.
    if (v == EstaEscolhido()) return;
    if (Ligado()) {
        // If the edit is refused or the write throws, the method leaves before OnMudou, so the
        // owner hears only of values the field accepted. The record is not posted here.
        if (!EditarCampo()) return;
        Campo* c = Field();
        try {
            // This mirrors the order in ValorDoCampo(), so that what is written reads back the
            // same way. FValorDesmarcado is used only when FValorMarcado is set; otherwise a
            // Boolean field gets v and other types get "S" or "N".
            if (!FValorMarcado.isEmpty()) c->SetValue(v ? FValorMarcado : FValorDesmarcado);
            else if (c->DataType() == TipoCampo::Booleano) c->SetValue(v);
            else c->SetValue(v ? QStringLiteral("S") : QStringLiteral("N"));
        } catch (...) {
            return;
        }
    } else if (!ModoExterno()) {
        const QString chave = ChaveCard();
        if (!chave.isEmpty()) FMarcas.Gravar(chave, v);
        else FMarcado = v;
        if (IndiceCard() < 0) FMarcado = v;
    }
    update();
    if (OnMudou) OnMudou(this, IndiceCard(), ChaveCard(), v);
}

void TCheckC::SetValorMarcado(const QString& v)
{
    if (v == FValorMarcado) return;
    FValorMarcado = v;
    update();
}

void TCheckC::SetValorDesmarcado(const QString& v)
{
    if (v == FValorDesmarcado) return;
    FValorDesmarcado = v;
    update();
}

void TCheckC::Alternar()
{
    if (!Ativo()) return;
    SetMarcado(!EstaEscolhido());
}

void TCheckC::Invalidar()
{
    // FMarcado is kept; only the states stored by card key are dropped.
    FMarcas.Limpar();
    update();
}

void TCheckC::PintarMarca(QPainter& p, const QRect& r, bool escolhido, TColor cor)
{
    PintarCaixaDeMarcacao(p, r, escolhido, cor);
}

// ---- radio ----------------------------------------------------------------

TRadioC::TRadioC(QWidget* parent) : TMarcadorBaseC(parent) {}

QString TRadioC::ValorProprio()
{
    // Without a value of its own a radio stands for its card, so one template radio can pick one
    // card of a list by key.
    if (!FValor.isEmpty()) return FValor;
    ResolverContexto();
    return ChaveCard();
}

bool TRadioC::EstaEscolhido()
{
    ResolverContexto();
    if (Ligado()) {
        Campo* c = Field();
        try {
            return c && c->AsString().trimmed().compare(FValor, Qt::CaseInsensitive) == 0;
        } catch (...) {
            return false;
        }
    }
    bool marcado = false;
    if (Perguntar(marcado)) return marcado;
    // The empty test keeps a radio with neither value nor key from showing as chosen while nothing
    // is chosen.
    return !FEscolhido.isEmpty() && FEscolhido.compare(ValorProprio(), Qt::CaseInsensitive) == 0;
}

void TRadioC::SetValor(const QString& v)
{
    if (v == FValor) return;
    FValor = v;
    update();
}

void TRadioC::SetGrupo(const QString& g)
{
    if (g == FGrupo) return;
    FGrupo = g;
    update();
}

void TRadioC::SetEscolhido(const QString& v)
{
    // Choosing from code updates the whole group but does not raise OnEscolher; only Escolher()
    // does.
    if (v == FEscolhido) return;
    FEscolhido = v;
    update();
    AvisarGrupo();
}

void TRadioC::AvisarGrupo()
{
    if (!parentWidget() || FGrupo.isEmpty()) return;
    // Only direct children of the same parent count as siblings, and group names match without
    // regard to case: "Frete" and "frete" are one group. A radio with an empty group stays alone.
    const auto irmaos = parentWidget()->findChildren<TRadioC*>(QString(), Qt::FindDirectChildrenOnly);
    for (TRadioC* r : irmaos) {
        if (r == this || r->FGrupo.compare(FGrupo, Qt::CaseInsensitive) != 0) continue;
        if (r->FEscolhido.compare(FEscolhido, Qt::CaseInsensitive) == 0) continue;
        // The field is written directly because SetEscolhido() would call AvisarGrupo() on the
        // sibling and send the change round the group again.
        r->FEscolhido = FEscolhido;
        r->update();
    }
}

void TRadioC::Escolher()
{
    if (!Ativo()) return;
    if (Ligado()) {
        // Bound radios need no AvisarGrupo(): each compares the field with its own FValor.
        if (!EditarCampo()) return;
        try {
            Field()->SetValue(FValor);
        } catch (...) {
            return;
        }
    } else if (!ModoExterno()) {
        const QString proprio = ValorProprio();
        // Clicking the radio that is already chosen is silent. Bound and external radios have no
        // such test and report each click.
        if (FEscolhido.compare(proprio, Qt::CaseInsensitive) == 0 && !FEscolhido.isEmpty()) return;
        FEscolhido = proprio;
        AvisarGrupo();
    }
    update();
    if (OnEscolher) OnEscolher(this, IndiceCard(), ChaveCard(), true);
}

void TRadioC::PintarMarca(QPainter& p, const QRect& r, bool escolhido, TColor cor)
{
    PintarBotaoDeOpcao(p, r.center().x(), r.center().y(), escolhido, cor, r.width());
}

// ---- focusable check --------------------------------------------------------

namespace {
// Paints the wrapper's focus ring above the inner check; never takes the mouse.
class TAnelFocoC : public QWidget {
public:
    explicit TAnelFocoC(TCheckFocoC* dono) : QWidget(dono), FDono(dono)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The ring's rectangle is asked for on each paint, so a focus or option change needs only
        // an update() of this widget. Both widgets share the same origin, so no mapping is needed.
        const QRect r = FDono->AreaDoAnel();
        if (r.isEmpty()) return;
        QPainter p(this);
        DesenharBordaArredondada(p, r, 0, Paleta.Acento, 1.0, true, 200);
    }

private:
    TCheckFocoC* FDono;
};
} // namespace

TCheckFocoC::TCheckFocoC(QWidget* parent) : TControleJanelaC(parent), FCheck(new TCheckC(this))
{
    FCheck->setObjectName(QStringLiteral("Marcador"));
    FAnel = new TAnelFocoC(this);
    setFocusPolicy(Qt::StrongFocus);
    setRepintarNoHover(false);
    FCheck->installEventFilter(this);
    // The inner check's event is sent on with the wrapper as sender, OnMudou before OnClick. A
    // SetMarcado() from code that changes the state takes the same path and raises both.
    FCheck->OnMudou = [this](QObject*, int i, const QString& k, bool v) {
        if (OnMudou) OnMudou(this, i, k, v);
        if (OnClick) OnClick(this);
    };
    resize(220, 24);
}

void TCheckFocoC::SetMostrarFoco(bool b)
{
    if (b == FMostrarFoco) return;
    FMostrarFoco = b;
    update();
    FAnel->update();
}

void TCheckFocoC::SetOnObterMarca(TObterMarcaEventC f)
{
    FOnObterMarca = std::move(f);
    // The inner handler must be really empty here. A forwarding lambda with nothing behind it
    // would put the check in external mode, where it reads as unmarked and stores no clicks.
    if (!FOnObterMarca) {
        FCheck->OnObterMarca = nullptr;
        return;
    }
    FCheck->OnObterMarca = [this](QObject*, int i, const QString& k, bool& m) {
        if (FOnObterMarca) FOnObterMarca(this, i, k, m);
    };
}

int TCheckFocoC::LarguraIdeal() const { return FCheck->LarguraIdeal() + S(6); }
int TCheckFocoC::AlturaIdeal() const { return std::max(FCheck->AlturaIdeal() + 2, 20); }

void TCheckFocoC::TomarFoco()
{
    // Taking the control out of the tab order also stops a click from focusing it through this
    // path.
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

bool TCheckFocoC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FCheck && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        TomarFoco();
    return TControleJanelaC::eventFilter(o, e);
}

void TCheckFocoC::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space) {
        Alternar();
        e->accept();
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TCheckFocoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
    FAnel->update();
}

void TCheckFocoC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
    FAnel->update();
}

void TCheckFocoC::changeEvent(QEvent* e)
{
    TControleJanelaC::changeEvent(e);
    // The wrapper's state overrides the check's own: a check disabled by itself is enabled again
    // when the wrapper is.
    if (e->type() == QEvent::EnabledChange) FCheck->setEnabled(isEnabled());
}

void TCheckFocoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    FCheck->setGeometry(rect());
    FAnel->setGeometry(rect());
    // The ring is a sibling of the check and must stay above it to be seen.
    FAnel->raise();
}

QRect TCheckFocoC::AreaDoAnel() const
{
    if (!FMostrarFoco || !hasFocus() || !isEnabled()) return {};
    QRect r = rect().adjusted(1, 1, -1, -1);
    const int w = LarguraIdeal();
    // The ring hugs mark and text when they are narrower than the control. At 220 x 24, r spans x
    // 1..218; with an ideal width of 100 the ring covers 1..100, or 119..218 when the mark is on
    // the right.
    if (w > 0 && w < r.width()) {
        if (FCheck->LadoMarca() == lmEsquerda) r.setWidth(w);
        else r.setLeft(r.right() + 1 - w);
    }
    return r;
}

void TCheckFocoC::Pintar(QPainter& p)
{
    if (ListaDeCardsDe(this)) p.fillRect(rect(), ParaQColor(CorDeFundoDoConteiner(this)));
    else PintarFundoDoConteiner(this, p);
}

} // namespace mesalto::controles
