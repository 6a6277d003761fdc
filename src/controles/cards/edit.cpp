/*
 * A framed text field edited through an inner QLineEdit: the outer widget lays the edit out inside
 * its frame and forwards mouse events to it, while the edit reports keys, focus and clicks back to
 * its owner. A change of the inner text, typed or set by code, reaches EditChange, which refits
 * the layout, refilters the linked search dataset and then fires OnChange unless the change was
 * marked internal. The filtered dataset decides the seal beside the text. While a card list paints
 * copies of the field, text set on it goes to a separate replica buffer and the live edit stays as
 * it is.
 */
#include "controles/cards/edit.h"
#include "controles/foundation/input.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/espera_banco.h"
#include "controles/foundation/mascara.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>

namespace mesalto::controles {

namespace {

// The native caret is hidden (width 0) while the edit paints its own coloured one.
class TEstiloCursorC : public QProxyStyle {
public:
    explicit TEstiloCursorC(TEditC* dono) : FDono(dono) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        if (m == PM_TextCursorWidth && FDono && FDono->LarguraCursor() > 0) return 0;
        return QProxyStyle::pixelMetric(m, o, w);
    }
    TEditC* FDono;
};

// Keys that pass a mask untouched: Ctrl+A, Ctrl+C, Enter, Ctrl+V, Ctrl+X, Esc.
bool PassaPelaMascara(QChar c)
{
    const ushort u = c.unicode();
    return u == 0 || u == 1 || u == 3 || u == 13 || u == 22 || u == 24 || u == 27;
}

// No field means left. Only the horizontal flags count, with right tested before centre.
TAlinhamentoColunaC AlinhamentoDaColuna(const mesalto::dados::Campo* campo)
{
    if (!campo) return colEsquerda;
    const Qt::Alignment a = campo->Alignment();
    if (a & Qt::AlignRight) return colDireita;
    if (a & Qt::AlignHCenter) return colCentro;
    return colEsquerda;
}

// An unknown field name gives an empty text, the same as no name at all; ds is dereferenced only
// when a name is given.
QString TextoDoCampo(mesalto::dados::ConjuntoDados* ds, const QString& nome)
{
    if (nome.isEmpty()) return {};
    auto* campo = ds->FindField(nome);
    return campo ? campo->DisplayText() : QString();
}

} // namespace

// ---- inner edit ------------------------------------------------------------

TEditInterno::TEditInterno(TEditC* dono) : QLineEdit(dono), FDono(dono)
{
    setObjectName(QStringLiteral("CampoInterno"));
    setFrame(false);
    auto* estilo = new TEstiloCursorC(dono);
    // setStyle does not take ownership, so the style is parented to the edit and dies with it.
    estilo->setParent(this);
    setStyle(estilo);
    connect(&FPisca, &QTimer::timeout, this, [this] {
        FCursorAceso = !FCursorAceso;
        update(RetanguloDoCursor());
    });
    // Moving the caret or changing the text restarts the cycle with the caret lit, so it stays
    // visible while the operator types.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReiniciarPisca(); });
    connect(this, &QLineEdit::textChanged, this, [this] { ReiniciarPisca(); });
}

void TEditInterno::ReiniciarPisca()
{
    FCursorAceso = true;
    // The flash time covers a full on and off cycle, so each phase gets half: 1000 ms toggles
    // every 500 ms. A zero or negative time leaves the timer stopped with the caret lit, which
    // gives a steady caret.
    const int periodo = QApplication::cursorFlashTime();
    // The native caret blinks by itself: the timer serves only the painted one.
    if (hasFocus() && FDono->LarguraCursor() > 0 && periodo > 0)
        FPisca.start(periodo / 2);
    else
        FPisca.stop();
    update();
}

// The painted caret's rectangle, empty without focus or without a custom width. A caret height of
// 0 means the full text height; a shorter one is centred: with text 17 high and a caret of 11, it
// starts (17 − 11) / 2 = 3 pixels below the top of the text. A taller caret keeps offset 0 and
// grows downwards.
QRect TEditInterno::RetanguloDoCursor() const
{
    if (FDono->LarguraCursor() <= 0 || !hasFocus()) return {};
    const QRect r = cursorRect();
    const int t = std::max(1, fontMetrics().height());
    const int c = FDono->AlturaCursor() > 0 ? FDono->AlturaCursor() : t;
    const int o = std::max(0, (t - c) / 2);
    const int topo = r.center().y() - t / 2;
    return QRect(r.center().x(), topo + o, FDono->LarguraCursor(), c);
}

void TEditInterno::paintEvent(QPaintEvent* e)
{
    if (FDono->PintandoReplica()) return;  // the replica is drawn by the frame
    QLineEdit::paintEvent(e);
    const QRect cursor = RetanguloDoCursor();
    if (!cursor.isEmpty() && FCursorAceso) {
        QPainter p(this);
        p.fillRect(cursor, ParaQColor(FDono->CorDoCursor()));
    }
}

// The order matters: OnKeyDown sees the key first, then the mask may take it, and only what the
// mask leaves gets the case change and OnKeyPress. A key consumed by the mask therefore never
// reaches OnKeyPress.
void TEditInterno::keyPressEvent(QKeyEvent* e)
{
    // keys handed in after a wait go in as text (espera_banco.h)
    if (FDono->OnKeyDown && !EntregandoTeclasDaEspera()) FDono->OnKeyDown(FDono, e);
    if (FDono->EditKeyPress(e)) {
        e->accept();
        return;
    }
    QString texto = e->text();
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        QChar c = texto.at(0);
        if (FDono->FCaixa == TEditC::ccMaiusculas) c = c.toUpper();
        if (FDono->FCaixa == TEditC::ccMinusculas) c = c.toLower();
        if (FDono->OnKeyPress) FDono->OnKeyPress(FDono, c);
        // The handler receives the character by reference and swallows the key by setting it to
        // null.
        if (c.isNull()) {
            e->accept();
            return;
        }
        // The text of a key event cannot be edited in place, so a changed character travels in a
        // new event: with ccMaiusculas, a typed "a" is delivered as "A".
        if (c != texto.at(0)) {
            QKeyEvent outro(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), e->count());
            QLineEdit::keyPressEvent(&outro);
            return;
        }
    } else if (!texto.isEmpty() && FDono->OnKeyPress) {
        // For control characters such as Backspace the handler can only veto with null; any other
        // replacement is ignored, because the original event goes on.
        QChar c = texto.at(0);
        FDono->OnKeyPress(FDono, c);
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TEditInterno::keyReleaseEvent(QKeyEvent* e)
{
    if (FDono->OnKeyUp) FDono->OnKeyUp(FDono, e);
    QLineEdit::keyReleaseEvent(e);
}

void TEditInterno::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    ReiniciarPisca();
    FDono->EditEnter();
}

void TEditInterno::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Focus is already gone here, so this stops the blink timer and repaints without the caret.
    ReiniciarPisca();
    FDono->EditExit();
}

void TEditInterno::mousePressEvent(QMouseEvent* e)
{
    // The press starts a possible scroll gesture and still goes to the line edit, so the caret
    // moves at once. If the drag turns out to be a scroll, the move and release handlers undo the
    // selection it began.
    if (e->button() == Qt::LeftButton)
        FDono->FGesto.Iniciar(FDono, this, gaNoLimiar, int(e->position().x()), int(e->position().y()));
    QLineEdit::mousePressEvent(e);
}

void TEditInterno::mouseMoveEvent(QMouseEvent* e)
{
    FDono->FGesto.Mover(e->buttons(), int(e->position().x()), int(e->position().y()));
    if (FDono->FGesto.FRolou) {
        deselect();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TEditInterno::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && FDono->FGesto.FAtivo && FDono->FGesto.Terminar()) {
        // The press became a scroll: no selection and no click.
        deselect();
        QLineEdit::mouseReleaseEvent(e);
        // Tells the owner's mouseReleaseEvent, which may have forwarded this release, that the
        // click is dealt with and OnClick must not fire there.
        FDono->FCliqueDoFilho = true;
        return;
    }
    // A release on the frame still ends a selection inside the edit.
    const QPoint noDono = mapToParent(e->position().toPoint());
    if (FDono->rect().contains(noDono) && !rect().contains(e->position().toPoint())) {
        // The position is clamped to the nearest pixel of the edit: in an edit 100 × 17, a release
        // at (−5, 20) is handled as (0, 16).
        const QPoint dentro(std::clamp(e->position().toPoint().x(), 0, width() - 1),
                            std::clamp(e->position().toPoint().y(), 0, height() - 1));
        QMouseEvent preso(e->type(), QPointF(dentro), e->globalPosition(), e->button(), e->buttons(), e->modifiers());
        QLineEdit::mouseReleaseEvent(&preso);
    } else {
        QLineEdit::mouseReleaseEvent(e);
    }
    if (e->button() == Qt::LeftButton) {
        FDono->FCliqueDoFilho = true;
        if (FDono->OnClick) FDono->OnClick(FDono);
    }
}

// ---- edit ------------------------------------------------------------------

TEditC::TEditC(QWidget* parent) : TCampoMolduradoC(parent)
{
    FEdit = new TEditInterno(this);
    // Focus given to the frame lands on the inner edit, so callers can treat the outer widget as
    // the focusable one.
    setFocusProxy(FEdit);
    connect(FEdit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    // The search link (TLinkBuscaC): opened, it filters; else the seal follows.
    FLinkBusca.AoMudarAtivo = [this] {
        if (FLinkBusca.Ativa())
            AplicarBusca();
        else
            AtualizarSelo();
    };
    FLinkBusca.AoMudarDados = [this] { AtualizarSelo(); };
    FLinkBusca.AoRolar = [this] { AtualizarSelo(); };
    FLinkBusca.AoMudarRegistro = [this](int) { AtualizarSelo(); };
    resize(160, 26);
    // A null event makes changeEvent push the font, colours and position into the new edit without
    // waiting for a real change.
    changeEvent(nullptr);
}

TEditC::~TEditC()
{
    // The list and the dataset's filter are released first, since both belong to this field. The
    // link's callbacks are then cleared before it is detached, so that detaching cannot call into
    // an object being destroyed.
    FecharListaSuspensaDe(this);
    if (auto* ds = FLinkBusca.Conjunto()) ds->RemoverFiltro(QStringLiteral("busca-%1").arg(quintptr(this)));
    FLinkBusca.AoMudarAtivo = nullptr;
    FLinkBusca.AoMudarDados = nullptr;
    FLinkBusca.AoRolar = nullptr;
    FLinkBusca.AoMudarRegistro = nullptr;
    FLinkBusca.DefinirConjunto(nullptr);
}

// True while the list being painted is the one that holds this field. The first test matters:
// without it, a null on both sides would compare equal.
bool TEditC::PintandoReplica() const
{
    return ListaEmPintura && ListaEmPintura == ListaDeCardsDe(this);
}

QString TEditC::ComCaixa(const QString& s) const
{
    if (FCaixa == ccMaiusculas) return s.toUpper();
    if (FCaixa == ccMinusculas) return s.toLower();
    return s;
}

QString TEditC::Text() const
{
    if (PintandoReplica()) {
        // A replica text holds only for the resolution stamp it was set under. Under a newer stamp
        // it is dropped and the live edit's text is used, so one copy's text does not leak into a
        // later pass.
        if (FCarimboReplica != CarimboDeResolucao) FTextoReplicaDefinido = false;
        return FTextoReplicaDefinido ? FTextoReplica : ComCaixa(FEdit->text());
    }
    return FEdit->text();
}

void TEditC::DefinirTextoInterno(const QString& v)
{
    // Setting an equal text would still reset the undo history and the caret, so it is skipped.
    if (FEdit->text() == v) return;
    const bool focado = FEdit->hasFocus();
    // setText sends the caret to the end, so its old position is restored, cut to the new length:
    // caret at 8 with a new text of 5 characters ends at 5.
    const int inicio = FEdit->cursorPosition();
    // A counter lets internal changes nest. EditChange still runs for them, with layout and
    // search, but OnChange stays silent.
    ++FMudancaInterna;
    FEdit->setText(v);
    if (focado) FEdit->setCursorPosition(std::min(inicio, int(v.size())));
    --FMudancaInterna;
}

void TEditC::setText(const QString& v)
{
    // With a mask, the text is stripped to its raw characters and formatted again, then passed
    // through this method once more; the flag lets that second pass go straight to the code below.
    if (!FMascara.isEmpty() && !FAplicandoMascara) {
        FAplicandoMascara = true;
        setText(TMascaraC::Aplicar(TMascaraC::Limpar(v, FMascara), FMascara));
        FAplicandoMascara = false;
        return;
    }
    if (PintandoReplica()) {
        FTextoReplica = ComCaixa(v);
        FTextoReplicaDefinido = true;
        FCarimboReplica = CarimboDeResolucao;
        return;
    }
    // The list re-preparing the live card must not overwrite what is being typed.
    if (ListaEmPreparo && static_cast<QWidget*>(ListaEmPreparo) == ListaDeCardsDe(this) && FEdit->hasFocus()) return;
    DefinirTextoInterno(ComCaixa(v));
}

void TEditC::setTextHint(const QString& v)
{
    FTextHint = v;
    FEdit->setPlaceholderText(v);
    FEdit->update();
    update();
}

void TEditC::setCorDica(TColor v)
{
    FCorDica = v;
    changeEvent(nullptr);
    update();
}

// 32767 is QLineEdit's own default limit and stands for "no limit" here: setMaxLength(0) stores
// 32767 and MaxLength() reports 0.
int TEditC::MaxLength() const { return FEdit->maxLength() >= 32767 ? 0 : FEdit->maxLength(); }
void TEditC::setMaxLength(int v) { FEdit->setMaxLength(v > 0 ? v : 32767); }

void TEditC::setMascara(const QString& v)
{
    if (v == FMascara) return;
    // The text must be stripped with the old mask before the new one replaces it, or the old
    // mask's literals would be read as content.
    const QString limpo = TMascaraC::Limpar(Text(), FMascara);
    FMascara = v;
    if (!limpo.isEmpty()) {
        FAplicandoMascara = true;
        DefinirTextoInterno(ComCaixa(TMascaraC::Aplicar(limpo, v)));
        FAplicandoMascara = false;
    }
}

bool TEditC::Senha() const { return FEdit->echoMode() == QLineEdit::Password; }
void TEditC::setSenha(bool v) { FEdit->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal); }
bool TEditC::ReadOnly() const { return FEdit->isReadOnly(); }
void TEditC::setReadOnly(bool v) { FEdit->setReadOnly(v); }
Qt::Alignment TEditC::Alignment() const { return FEdit->alignment() & Qt::AlignHorizontal_Mask; }
void TEditC::setAlignment(Qt::Alignment a) { FEdit->setAlignment(a | Qt::AlignVCenter); update(); }
void TEditC::setCharCase(TCaixaC v)
{
    FCaixa = v;
    // The existing text is converted at once, without firing OnChange.
    DefinirTextoInterno(ComCaixa(FEdit->text()));
}

QString TEditC::TextoSemMascara() const { return TMascaraC::Limpar(Text(), FMascara); }
bool TEditC::MascaraCompleta() const { return FMascara.isEmpty() || TMascaraC::Completa(Text(), FMascara); }
void TEditC::SelectAll() { FEdit->selectAll(); }

// Empties the text silently; LimparConteudo is the counterpart that counts as the operator's own
// change.
void TEditC::Clear()
{
    ++FMudancaInterna;
    FEdit->clear();
    --FMudancaInterna;
}

int TEditC::SelStart() const { return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition(); }
int TEditC::SelLength() const { return FEdit->hasSelectedText() ? FEdit->selectionLength() : 0; }

// Replaces the selection, or inserts at the caret when there is none, going through setText so
// that mask and case apply. In "abcdef" with 3 characters selected from position 2, inserting "X"
// gives "abXf" and puts the caret at 3. Like setText, it does not fire OnChange.
void TEditC::setSelText(const QString& v)
{
    const int inicio = SelStart();
    QString t = Text();
    t.remove(inicio, SelLength());
    t.insert(inicio, v);
    setText(t);
    if (!PintandoReplica()) FEdit->setCursorPosition(std::min(inicio + int(v.size()), int(FEdit->text().size())));
}

void TEditC::SetFocus()
{
    if (FEdit->focusPolicy() != Qt::NoFocus && !FEdit->hasFocus()) FEdit->setFocus(Qt::OtherFocusReason);
}

bool TEditC::Focused() const { return FEdit->hasFocus(); }

int TEditC::AlturaTexto() const
{
    const QFontMetrics fm(font());
    const int t = fm.height() + fm.leading();
    return t > 0 ? t : 16;
}

// Text, padding above and below, label and help line: a text of 17 with padding 4, a label of 18
// and no help gives 17 + 8 + 18 = 43.
int TEditC::AlturaIdeal() const
{
    return AlturaTexto() + 2 * Recuo() + (TemCabecalho() ? AlturaRotulo() : 0) + AlturaAjuda();
}

// Fits the edit between the reserves at the left and right of the field. Normal padding is tried
// first, then margins of 2 and 1 pixels; if neither leaves room, the edit keeps its previous
// geometry.
void TEditC::PosicionarEdit()
{
    if (!FEdit) return;
    const QRect a = AreaCampo();
    const int ini = InicioDoTexto();
    const int fim = FimDoTexto();
    FReservaDireitaEncaixada = fim;
    auto corrigir = [&](QRect r) {
        r.setLeft(r.left() + ini);
        r.setRight(r.right() - LarguraReservada() - fim);
        return r;
    };
    QRect r = corrigir(a.adjusted(Recuo() + 4, Recuo(), -(Recuo() + 4), -Recuo()));
    if (r.left() >= r.right() || r.top() >= r.bottom()) {
        r = corrigir(a.adjusted(2, 1, -2, -1));
        if (r.left() >= r.right() || r.top() >= r.bottom()) return;
    }
    int t = AlturaTexto();
    // When the padding leaves less than a text line, the vertical padding is given up so that
    // letters are not cut. In a field 24 high with padding 5, 14 pixels remain for a text of 17;
    // the area becomes 22 high from y = 1, and the edit lands at 1 + (22 − 17 + 1) / 2 = 4.
    if (r.height() < t) {
        const QRect v = a.adjusted(0, 1, 0, -1);
        r.setTop(v.top());
        r.setBottom(v.bottom());
        t = std::min(t, v.height());
    }
    t = std::max(t, 1);
    FEdit->setGeometry(r.left(), r.top() + (r.height() - t + 1) / 2, r.width(), t);
}

TColor TEditC::CorDeFundoExterna() const { return CorDeFundoDoConteiner(this); }

void TEditC::Escalar(int m, int d)
{
    TCampoMolduradoC::Escalar(m, d);
    int recuo = Recuo(), altura = AlturaRotulo(), raio = RaioCanto();
    EscalarMedida(recuo, m, d);
    EscalarMedida(altura, m, d);
    // A radius of zero or below is passed on unscaled.
    if (raio > 0) EscalarMedida(raio, m, d);
    DefinirRecuo(recuo);
    DefinirAlturaRotulo(altura);
    DefinirRaioCanto(raio);
    QFont f = FonteRotulo();
    EscalarFonte(f, m, d);
    setFonteRotulo(f);
    // Comes last because the position depends on the padding and label height just set.
    PosicionarEdit();
}

void TEditC::LimparConteudo()
{
    if (ReadOnly() || !isEnabled()) return;
    SetFocus();
    // Deleting a selection, unlike setting an empty text, can be undone by the operator.
    FEdit->selectAll();
    FEdit->del();  // a change of the user's: OnChange fires
}

void TEditC::CursorMudou()
{
    FEdit->ReiniciarPisca();
}

// Runs for every change of the inner text. The search is applied before OnChange, so a handler
// already finds the dataset filtered by the new text.
void TEditC::EditChange()
{
    AtualizarReservas();
    AplicarBusca();
    if (FMudancaInterna == 0 && OnChange && !EntregandoTeclasDaEspera()) OnChange(this);
}

// Returns true when the mask has dealt with the key, so that the line edit must not see it. The
// raw characters are taken from the whole text, the key is added or removed at their end, and the
// result is formatted again: raw "12" plus "3" is formatted as "123". Editing under a mask thus
// happens at the end of the text, wherever the caret was.
bool TEditC::EditKeyPress(QKeyEvent* e)
{
    if (FMascara.isEmpty()) return false;
    const bool apagar = e->key() == Qt::Key_Backspace;
    const QString texto = e->text();
    // Keys without text, such as the arrows, and Ctrl shortcuts go on to the line edit; Backspace
    // is handled here even though it is not printable.
    if (!apagar && (texto.isEmpty() || PassaPelaMascara(texto.at(0)) || e->modifiers() & Qt::ControlModifier))
        return false;
    if (!apagar && !texto.at(0).isPrint()) return false;
    QString bruto = TMascaraC::Limpar(FEdit->text(), FMascara);
    if (apagar) {
        bruto = TMascaraC::Apagar(bruto);
    } else {
        const QChar c = ComCaixa(QString(texto.at(0))).at(0);
        if (!TMascaraC::TeclaAceita(c, bruto, FMascara)) return true;  // refused: nothing changes
        bruto += c;
    }
    // A key the operator typed is a change of theirs, masked or not: OnChange fires.
    const QString novo = TMascaraC::Aplicar(bruto, FMascara);
    if (novo != FEdit->text()) FEdit->setText(novo);
    FEdit->setCursorPosition(int(FEdit->text().size()));
    return true;
}

void TEditC::EditEnter()
{
    update();
    if (OnEnter) OnEnter(this);
}

void TEditC::EditExit()
{
    update();
    if (OnExit) OnExit(this);
}

void TEditC::Pintar(QPainter& p)
{
    if (PintandoReplica()) {
        PintarCampo(p, true);
        return;
    }
    TCampoMolduradoC::Pintar(p);
}

// Draws the text in the place the inner edit occupies, for when that edit does not paint itself.
// An empty text falls back to the hint, and a password becomes one bullet per character, so "abc"
// shows three.
void TEditC::DesenharConteudo(QPainter& p)
{
    QString texto = Text();
    const bool dica = texto.isEmpty();
    if (dica) texto = FTextHint;
    if (texto.isEmpty()) return;
    if (!dica && Senha()) texto = QString(texto.size(), QChar(0x2022));
    QRect r = FEdit->geometry();
    // An edit with an empty geometry has no place to copy, so the field's area minus its padding
    // serves instead.
    if (r.isEmpty()) r = AreaCampo().adjusted(Recuo() + 4, Recuo(), -(Recuo() + 4), -Recuo());
    p.setFont(font());
    const TColor cor = !isEnabled() ? Paleta.TextoDesabilitado
                       : dica       ? (FCorDica == clDefault ? Paleta.TextoMuted : FCorDica)
                                    : DeQColor(palette().color(QPalette::WindowText));
    p.setPen(ParaQColor(cor));
    const Qt::Alignment a = Alignment();
    const quint32 flags = a & Qt::AlignRight ? DT_RIGHT : a & Qt::AlignHCenter ? DT_CENTER : DT_LEFT;
    DesenharTexto(p, TextoQueCabe(font(), texto, r.width()), r, flags | DT_VCENTER);
}

void TEditC::resizeEvent(QResizeEvent* e)
{
    TCampoMolduradoC::resizeEvent(e);
    PosicionarEdit();
}

// Carries font, enabled state and palette over to the inner edit. The base class is skipped for a
// null event, which is this class's own request for a refresh, and nothing is done before the edit
// exists.
void TEditC::changeEvent(QEvent* e)
{
    if (e) TCampoMolduradoC::changeEvent(e);
    if (!FEdit) return;
    if (!e || e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange) {
        FEdit->setFont(font());
        QPalette pal = FEdit->palette();
        pal.setColor(QPalette::Base, ParaQColor(CorDoCampo()));
        pal.setColor(QPalette::Text, ParaQColor(isEnabled() ? Paleta.Texto : Paleta.TextoDesabilitado));
        pal.setColor(QPalette::PlaceholderText, ParaQColor(FCorDica == clDefault ? Paleta.TextoMuted : FCorDica));
        FEdit->setPalette(pal);
        PosicionarEdit();
        update();
    }
}

void TEditC::focusInEvent(QFocusEvent* e)
{
    TCampoMolduradoC::focusInEvent(e);
    SetFocus();
}

void TEditC::mousePressEvent(QMouseEvent* e)
{
    // The clear button sits on the frame, so it is tested before the press is taken as a wish to
    // type.
    if (e->button() == Qt::LeftButton && CliqueNoLimpar(e->position().toPoint())) return;
    if (e->button() == Qt::LeftButton && isEnabled() && FEdit->focusPolicy() != Qt::NoFocus) {
        SetFocus();
        const QPoint pt = FEdit->mapFromParent(e->position().toPoint());
        // A press on the frame is handed to the edit with negative coordinates raised to 0: 6
        // pixels left of the edit counts as its left border and puts the caret there.
        QMouseEvent dentro(e->type(), QPointF(std::max(0, pt.x()), std::max(0, pt.y())), e->globalPosition(),
                           e->button(), e->buttons(), e->modifiers());
        QApplication::sendEvent(FEdit, &dentro);
    }
    TCampoMolduradoC::mousePressEvent(e);
}

void TEditC::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (isEnabled()) {
        const QPoint pt = FEdit->mapFromParent(e->position().toPoint());
        QMouseEvent dentro(e->type(), QPointF(std::max(0, pt.x()), std::max(0, pt.y())), e->globalPosition(),
                           e->button(), e->buttons(), e->modifiers());
        QApplication::sendEvent(FEdit, &dentro);
    }
}

void TEditC::mouseReleaseEvent(QMouseEvent* e)
{
    // Cleared before forwarding: the inner edit sets it when it handles the click, and the test at
    // the end then keeps OnClick from firing twice for one release.
    FCliqueDoFilho = false;
    if (ConsumirClique()) {
        TCampoMolduradoC::mouseReleaseEvent(e);
        return;
    }
    if (e->button() == Qt::LeftButton) {
        const QPoint pt = FEdit->mapFromParent(e->position().toPoint());
        // Forwarded without clamping, because the inner edit's release handler brings positions on
        // the frame inside by itself.
        QMouseEvent dentro(e->type(), QPointF(pt), e->globalPosition(), e->button(), e->buttons(), e->modifiers());
        QApplication::sendEvent(FEdit, &dentro);
    }
    TCampoMolduradoC::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && !FCliqueDoFilho && OnClick) OnClick(this);
    FCliqueDoFilho = false;
}

// ---- search seal -----------------------------------------------------------

void TEditC::setDataSourceBusca(mesalto::dados::ConjuntoDados* ds)
{
    // The previous dataset must lose this field's filter before the link moves on, or it would
    // stay filtered by a field no longer attached to it. The filter's name contains the object's
    // address, so several fields can filter one dataset without replacing each other's filter.
    if (auto* antigo = FLinkBusca.Conjunto(); antigo && antigo != ds)
        antigo->RemoverFiltro(QStringLiteral("busca-%1").arg(quintptr(this)));
    FLinkBusca.DefinirConjunto(ds);
    AplicarBusca();
    // Needed besides AplicarBusca, which returns before updating the seal when there is no search
    // field or dataset.
    AtualizarSelo();
}

mesalto::dados::ConjuntoDados* TEditC::DataSourceBusca() const { return FLinkBusca.Conjunto(); }
void TEditC::setCampoBusca(const QString& v) { FCampoBusca = v; AplicarBusca(); }
void TEditC::setCampoTextoSelo(const QString& v) { FCampoTextoSelo = v; AtualizarSelo(); }
void TEditC::setCampoCorSelo(const QString& v) { FCampoCorSelo = v; AtualizarSelo(); }
void TEditC::setCampoIconeSelo(const QString& v) { FCampoIconeSelo = v; AtualizarSelo(); }
void TEditC::setTextoSeloAusente(const QString& v) { FTextoSeloAusente = v; AtualizarSelo(); }
void TEditC::setCorSeloAusente(TColor v) { FCorSeloAusente = v; AtualizarSelo(); }
void TEditC::setIconeSeloAusente(TIconeC v) { FIconeSeloAusente = v; AtualizarSelo(); }

void TEditC::AplicarBusca()
{
    // The flag stops a second entry should setting the filter lead back here through the link's
    // callbacks.
    if (FFiltrando || FCampoBusca.isEmpty()) return;
    auto* ds = FLinkBusca.DataSet();
    if (!ds) return;
    FFiltrando = true;
    // The typed text is compared as a value, never spliced into an expression.
    const auto* campo = ds->FindField(FCampoBusca);
    const int indice = campo ? ds->FieldNames().indexOf(campo->FieldName()) : -1;
    const QString valor = Text().trimmed();
    // The filter captures the column index and the text by value, so it does not depend on the
    // field object later. An unknown column matches no row, and neither does a null value. The
    // match is exact and case-sensitive: typed " 12 " is trimmed and finds "12", not "120".
    ds->DefinirFiltro(QStringLiteral("busca-%1").arg(quintptr(this)), [indice, valor](const mesalto::dados::Registro& r) {
        if (indice < 0) return false;
        const QVariant& v = r.valor(indice);
        return !v.isNull() && v.toString() == valor;
    });
    FFiltrando = false;
    AtualizarSelo();
}

// Without a linked dataset, or with neither a text nor an icon field named, the base class's seal
// applies. Otherwise a blank text shows no seal, a match takes its values from the dataset's
// current record, and an empty result uses the "ausente" values.
bool TEditC::DadosDoSelo(TDadosSeloC& selo) const
{
    if (!FLinkBusca.Conjunto() || (FCampoTextoSelo.isEmpty() && FCampoIconeSelo.isEmpty()))
        return TCampoMolduradoC::DadosDoSelo(selo);
    auto* ds = FLinkBusca.DataSet();
    if (Text().trimmed().isEmpty() || !ds) return false;
    if (!ds->IsEmpty()) {
        selo.Texto = TextoDoCampo(ds, FCampoTextoSelo);
        // The colour is chosen in steps: the record's own colour field, then CorSelo, then the
        // palette's accent.
        const TColor padrao = CorSelo() != clDefault ? CorSelo() : Paleta.Acento;
        selo.Cor = FCampoCorSelo.isEmpty() ? padrao : TextoParaCor(TextoDoCampo(ds, FCampoCorSelo), padrao);
        const QString icone = TextoDoCampo(ds, FCampoIconeSelo);
        selo.Icone = icone.isEmpty() ? IconeSelo() : IconeDoNome(icone);
    } else {
        selo.Texto = FTextoSeloAusente;
        selo.Cor = FCorSeloAusente == clDefault ? Paleta.Erro : FCorSeloAusente;
        selo.Icone = FIconeSeloAusente;
    }
    // A seal with neither text nor icon is not shown.
    return !selo.Texto.isEmpty() || selo.Icone != icNenhum;
}

// ---- suggestions -----------------------------------------------------------

void TEditC::setDataSourceSugestoes(mesalto::dados::ConjuntoDados* ds)
{
    // An open list still holds rows and keys of the previous dataset, so it is closed before the
    // switch.
    EsconderSugestoes();
    FSugestoes = ds;
}

void TEditC::EsconderSugestoes() { FecharListaSuspensaDe(this); }

void TEditC::MostrarSugestoes()
{
    auto* ds = FSugestoes.data();
    // With nothing to suggest, a list left open from an earlier call is closed too.
    if (!ds || !ds->Active() || FCamposSugestoes.trimmed().isEmpty() || ds->IsEmpty() || !isVisible()) {
        EsconderSugestoes();
        return;
    }
    QVector<int> indices;
    QVector<TAlinhamentoColunaC> colunas;
    const QStringList nomes = ds->FieldNames();
    for (const QString& bruto : FCamposSugestoes.split(QLatin1Char(';'))) {
        const auto* campo = ds->FindField(bruto.trimmed());
        // An unknown field keeps its place with index −1 and yields an empty column, so that texts
        // and alignments stay in step.
        indices << (campo ? int(nomes.indexOf(campo->FieldName())) : -1);
        colunas << AlinhamentoDaColuna(campo);
    }
    const auto* chave = FCampoChaveSugestoes.isEmpty() ? nullptr : ds->FindField(FCampoChaveSugestoes);
    const int indiceChave = chave ? int(nomes.indexOf(chave->FieldName())) : -1;
    QStringList linhas;
    FChavesSugestoes.clear();
    for (int i = 0; i < ds->RecordCount(); ++i) {
        QString linha;
        for (int c = 0; c < indices.size(); ++c) {
            // Tabs separate the columns, so tabs inside a value become spaces: fields
            // "codigo;descricao" with 7 and "Mesa" give "7", a tab and "Mesa".
            if (c > 0) linha += QLatin1Char('\t');
            if (indices[c] >= 0)
                linha += ds->ValorNaLinha(i, indices[c]).toString().trimmed().replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        linhas << linha;
        // One key per row, empty if there is no key field, so that the index of the chosen row
        // also finds its key.
        FChavesSugestoes << (indiceChave >= 0 ? ds->ValorNaLinha(i, indiceChave).toString() : QString());
    }
    // The list's callback may run after the field is gone; the guarded pointer is then null and
    // the choice is ignored.
    QPointer<TEditC> eu(this);
    AbrirListaSuspensa(
        this, QRect(mapToGlobal(QPoint(0, 0)), size()), linhas, -1, nullptr, clDefault,
        [eu](int indice) {
            if (eu && indice >= 0 && indice < eu->FChavesSugestoes.size()) eu->EscolherSugestao(eu->FChavesSugestoes[indice]);
        },
        this, false, {}, false, colunas, DestacarPrimeiraSugestao, SugestoesAcima);
}

// Moves the suggestions dataset to the chosen record and fires the event only if it was found, so
// the handler can read that record's fields. The text is not changed here; filling it in is up to
// the handler. Without a key field or key, a choice has no effect.
void TEditC::EscolherSugestao(const QString& chave)
{
    auto* ds = FSugestoes.data();
    if (!ds || !ds->Active() || FCampoChaveSugestoes.isEmpty() || chave.isEmpty()) return;
    if (!ds->FindField(FCampoChaveSugestoes)) return;
    if (ds->Locate(FCampoChaveSugestoes, chave) && OnEscolherSugestao) OnEscolherSugestao(this, chave);
}

// Registers a factory for text fields that hands back the frame, its inner edit and a function to
// mark an error. That function holds a plain pointer to the field, so it must not be called once
// the field is destroyed.
void RegistrarEditC()
{
    RegistrarCampoDeTexto([](QWidget* parent) {
        auto* ed = new TEditC(parent);
        ed->setObjectName(QStringLiteral("edMoldura"));
        ed->setMostrarLimpar(true);
        ed->setHaloFoco(true);
        return TCampoTextoC{ed, ed->Campo(), [ed](bool erro) { ed->setErro(erro); }};
    });
}

} // namespace mesalto::controles
