/*
 * Puts a borderless plain text edit inside the painted frame and keeps its place, colours and
 * events in step with the frame. User edits arrive through textChanged, which enforces the length
 * limit, refreshes the reserved space and then raises OnChange. Changes made in code take the same
 * route with FMudancaInterna raised, which skips the limit and OnChange. Posicionar() has to run
 * after anything that alters the margins or reserved space. DesenharConteudo() paints the text
 * itself for copies where the edit does not paint.
 */
#include "controles/grid/memo.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// The qualified name matters: inside TMemoC a plain Escalar finds the member taking m and d, not
// this free function.
int S(int v) { return mesalto::controles::Escalar(v); }

// Raises the change-in-code counter for a scope, also when the change throws.
struct MudancaInterna {
    explicit MudancaInterna(int& c) : contador(c) { ++contador; }
    ~MudancaInterna() { --contador; }
    int& contador;
};
} // namespace

TMemoC::TMemoC(QWidget* parent) : TCampoMolduradoC(parent), FMemo(new QPlainTextEdit(this))
{
    // The native edit inside the frame (TMemoInterno).
    FMemo->setObjectName(QStringLiteral("CampoInterno"));
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control instead of entering a tab character.
    FMemo->setTabChangesFocus(true);
    // The document's own margin would add to the insets that Posicionar() computes.
    FMemo->document()->setDocumentMargin(0);
    // Two filters are needed: focus events reach the edit itself, while mouse events reach its
    // viewport.
    FMemo->installEventFilter(this);
    FMemo->viewport()->installEventFilter(this);
    setFocusProxy(FMemo);
    setFocusPolicy(Qt::StrongFocus);
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The cut below changes the text and re-enters this lambda; the raised counter stops a
        // second cut and a second OnChange. With a limit of 5 and "abcdefg", the last 2 characters
        // are selected and removed. The counter falls at the end of the block, so the outer call
        // still reports the change once.
        if (FMaxLength > 0 && FMemo->toPlainText().size() > FMaxLength && FMudancaInterna <= 0) {
            // Typing past the limit is cut back, as the native edit refuses it.
            MudancaInterna m(FMudancaInterna);
            QTextCursor c = FMemo->textCursor();
            c.movePosition(QTextCursor::End);
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                           int(FMemo->toPlainText().size()) - FMaxLength);
            c.removeSelectedText();
        }
        AtualizarReservas();
        update();
        if (FMudancaInterna <= 0 && OnChange) OnChange(this);
    });
    AplicarCores();
    resize(260, 72);
}

void TMemoC::SetText(const QString& t)
{
    // Setting the same text again would reset the cursor and the undo history for nothing.
    if (t == FMemo->toPlainText()) return;
    MudancaInterna m(FMudancaInterna);
    FMemo->setPlainText(t);
}

void TMemoC::SetSelText(const QString& t)
{
    MudancaInterna m(FMudancaInterna);
    // Replaces the selection, or inserts at the cursor when there is none.
    FMemo->insertPlainText(t);
}

void TMemoC::SetTextHint(const QString& t)
{
    if (t == FTextHint) return;
    // Kept here as well as in the edit, because DesenharConteudo() paints the hint from this copy.
    FTextHint = t;
    FMemo->setPlaceholderText(t);
    update();
}

void TMemoC::SetCorDica(TColor c)
{
    if (c == FCorDica) return;
    FCorDica = c;
    AplicarCores();
}

void TMemoC::SetMaxLength(int n)
{
    if (n < 0 || n == FMaxLength) return;
    FMaxLength = n;
    update();
}

void TMemoC::SetRecuo(int v) { DefinirRecuo(std::max(0, v), 0); }

void TMemoC::SetRecuoTopo(int v)
{
    if (v < -1 || v == FRecuoTopo) return;
    FRecuoTopo = v;
    Posicionar();
    update();
}

// ---- geometry --------------------------------------------------------------

int TMemoC::AlturaDaLinha() const
{
    const QFontMetrics fm(font());
    const int h = fm.height() + fm.leading();
    // A font that reports no usable height would make rows of zero pixels, so 16 stands in.
    return h > 0 ? h : 16;
}

int TMemoC::AlturaIdeal(int linhas) const
{
    // Fewer than one line counts as one. With Recuo 6, rows of 16 pixels, 3 lines and no top
    // margin of its own, this gives 6 + 48 + 6 = 60, plus label row and help row.
    return Recuo() + std::max(linhas, 1) * AlturaDaLinha() + MargemTopo() + (TemCabecalho() ? AlturaRotulo() : 0)
           + AlturaAjuda();
}

QString TMemoC::TextoContador() const
{
    const int n = ComprimentoDoTexto();
    return FMaxLength > 0 ? QStringLiteral("%1 / %2").arg(n).arg(FMaxLength) : QString::number(n);
}

Qt::Alignment TMemoC::AlinhamentoDoConteudo() const
{
    return FMemo->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

TColor TMemoC::CorDeFundoExterna() const { return CorDeFundoDoConteiner(this); }

void TMemoC::Posicionar()
{
    const QRect campo = AreaCampo();
    const int ini = InicioDoTexto();
    const int fim = FimDoTexto();
    FReservaDireitaEncaixada = fim;
    auto reservar = [&](QRect r) {
        r.setLeft(r.left() + ini);
        r.setRight(r.right() - LarguraReservada() - fim);
        return r;
    };
    QRect r = campo.adjusted(Recuo() + S(4), Recuo(), -(Recuo() + S(4)), -Recuo());
    // The top margin replaces the inset from the line above instead of adding to it: with Recuo 6
    // and RecuoTopo 2 the text starts 2 pixels below the field's top.
    r.setTop(campo.top() + MargemTopo());
    r = reservar(r);
    // When the normal insets leave no room, a second try uses minimal ones. If that fails too, the
    // edit keeps its previous geometry rather than getting an inverted rectangle.
    if (r.left() >= r.right() || r.top() >= r.bottom()) {
        r = reservar(campo.adjusted(2, 1, -2, -1));
        if (r.left() >= r.right() || r.top() >= r.bottom()) return;
    }
    FMemo->setGeometry(r);
}

void TMemoC::resizeEvent(QResizeEvent* e)
{
    TCampoMolduradoC::resizeEvent(e);
    Posicionar();
}

void TMemoC::AplicarCores()
{
    QPalette pal = FMemo->palette();
    // The edit paints its own background, so it has to take the field's colour or it would show as
    // a block inside the frame.
    pal.setColor(QPalette::Base, ParaQColor(CorDoCampo()));
    pal.setColor(QPalette::Text, ParaQColor(isEnabled() ? Paleta.Texto : Paleta.TextoDesabilitado));
    pal.setColor(QPalette::PlaceholderText, ParaQColor(FCorDica == clDefault ? Paleta.TextoMuted : FCorDica));
    FMemo->setPalette(pal);
    update();
}

void TMemoC::changeEvent(QEvent* e)
{
    TCampoMolduradoC::changeEvent(e);
    // Text colour depends on the enabled state, so the palette is built again.
    if (e->type() == QEvent::EnabledChange) AplicarCores();
    else if (e->type() == QEvent::FontChange) {
        FMemo->setFont(font());
        Posicionar();
    }
}

void TMemoC::focusInEvent(QFocusEvent* e)
{
    TCampoMolduradoC::focusInEvent(e);
    if (FMemo->focusPolicy() != Qt::NoFocus) FMemo->setFocus(e->reason());
}

// ---- input -----------------------------------------------------------------

void TMemoC::LimparConteudo()
{
    if (FMemo->isReadOnly() || !isEnabled()) return;
    if (!FMemo->hasFocus()) FMemo->setFocus(Qt::MouseFocusReason);
    // Clear() would go through SetText() and silence OnChange; removing the selection through the
    // cursor counts as a user edit.
    FMemo->selectAll();
    FMemo->textCursor().removeSelectedText();  // a user change: OnChange fires
}

void TMemoC::mousePressEvent(QMouseEvent* e)
{
    // The clear button is tested first, so a press on it does not move the cursor.
    if (e->button() == Qt::LeftButton && CliqueNoLimpar(e->position().toPoint())) return;
    if (e->button() == Qt::LeftButton && isEnabled() && FMemo->focusPolicy() != Qt::NoFocus) {
        if (!FMemo->hasFocus()) FMemo->setFocus(Qt::MouseFocusReason);
        QPoint p = FMemo->viewport()->mapFrom(this, e->position().toPoint());
        // A press on the frame lands on the nearest point of the text: in a 200 x 50 viewport,
        // (-6, 60) becomes (0, 49). The inner max keeps the upper bound from falling below 0,
        // which std::clamp does not allow.
        p.setX(std::clamp(p.x(), 0, std::max(0, FMemo->viewport()->width() - 1)));
        p.setY(std::clamp(p.y(), 0, std::max(0, FMemo->viewport()->height() - 1)));
        FMemo->setTextCursor(FMemo->cursorForPosition(p));
    }
    TCampoMolduradoC::mousePressEvent(e);
}

void TMemoC::mouseReleaseEvent(QMouseEvent* e)
{
    FCliqueDoFilho = false;
    // A release that ConsumirClique() claims ends here without OnClick.
    if (ConsumirClique()) {
        TCampoMolduradoC::mouseReleaseEvent(e);
        return;
    }
    TCampoMolduradoC::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && !FCliqueDoFilho && OnClick)
        OnClick(this);
    FCliqueDoFilho = false;
}

bool TMemoC::eventFilter(QObject* o, QEvent* e)
{
    // A release over the text goes to the viewport, not to mouseReleaseEvent() of this widget, so
    // OnClick is raised from here.
    if (o == FMemo->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        FCliqueDoFilho = true;
        if (OnClick) OnClick(this);
    }
    // The frame's focus look depends on the inner edit through CampoFocado(), so it is repainted
    // when that focus changes.
    if (o == FMemo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return TCampoMolduradoC::eventFilter(o, e);
}

void TMemoC::Escalar(int m, int d)
{
    TCampoMolduradoC::Escalar(m, d);
    int recuo = Recuo(), altura = AlturaRotulo(), raio = RaioCanto();
    EscalarMedida(recuo, m, d);
    EscalarMedida(FRecuoTopo, m, d);
    EscalarMedida(altura, m, d);
    // A radius of zero or less is left unscaled, so square corners stay square.
    if (raio > 0) EscalarMedida(raio, m, d);
    DefinirRecuo(recuo, 0);
    DefinirAlturaRotulo(altura);
    DefinirRaioCanto(raio);
    QFont f = FonteRotulo();
    EscalarFonte(f, m, d);
    setFonteRotulo(f);
    // Placed last, once all measures and the label font have their new size.
    Posicionar();
}

// ---- painting --------------------------------------------------------------

void TMemoC::DesenharConteudo(QPainter& p)
{
    const QRect r = FMemo->geometry();
    const QString texto = Text();
    p.setBrush(Qt::NoBrush);
    p.setFont(font());
    if (!texto.isEmpty()) {
        p.setPen(ParaQColor(isEnabled() ? Paleta.Texto : Paleta.TextoDesabilitado));
        const Qt::Alignment a = AlinhamentoDoConteudo();
        const quint32 flags = a & Qt::AlignRight ? DT_RIGHT : a & Qt::AlignHCenter ? DT_CENTER : DT_LEFT;
        const int h = AlturaDaLinha();
        int y = r.top();
        for (const QString& linha : texto.split(QLatin1Char('\n'))) {
            // Only whole rows are painted, from the first line down, whatever the edit's scroll
            // position. QRect::bottom() is the last pixel inside, hence the + 1: with top 6,
            // height 50 and rows of 16, rows at 6, 22 and 38 fit, and the one at 54 would end at
            // 70, past 56.
            if (y + h > r.bottom() + 1) break;
            const QRect lr(r.left(), y, r.width(), h);
            // A line too wide is shortened to fit, not wrapped as in the live edit, so each line
            // of text takes exactly one row.
            DesenharTexto(p, TextoQueCabe(font(), linha, lr.width()), lr, flags);
            y += h;
        }
    } else if (!FTextHint.isEmpty()) {
        p.setPen(ParaQColor(FCorDica == clDefault ? Paleta.TextoMuted : FCorDica));
        DesenharTextoQuebrado(p, FTextHint, r, alEsquerda, vaTopo, 0);
    }
}

} // namespace mesalto::controles
