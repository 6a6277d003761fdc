#include "controles/grid/memo.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/texto.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace mesalto::controles {

namespace {
int S(int v) { return mesalto::controles::Escalar(v); }

// Raises the change-in-code counter for a scope, also when the change throws.
struct MudancaInterna {
    explicit MudancaInterna(int& c) : contador(c) { ++contador; }
    ~MudancaInterna() { --contador; }
    int& contador;
};
} // namespace

TMemoC::TMemoC(QWidget* parent) : TControleJanelaC(parent), FMemo(new QPlainTextEdit(this))
{
    FMemo->setObjectName(QStringLiteral("CampoInterno"));
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FMemo->setTabChangesFocus(true);
    FMemo->document()->setDocumentMargin(0);
    FMemo->installEventFilter(this);
    FMemo->viewport()->installEventFilter(this);
    setFocusProxy(FMemo);
    setFocusPolicy(Qt::StrongFocus);
    setRepintarNoHover(false);
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (FMaxLength > 0 && FMemo->toPlainText().size() > FMaxLength && FMudancaInterna <= 0) {
            // Typing past the limit is cut back, as the native edit refuses it.
            MudancaInterna m(FMudancaInterna);
            QTextCursor c = FMemo->textCursor();
            c.movePosition(QTextCursor::End);
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                           int(FMemo->toPlainText().size()) - FMaxLength);
            c.removeSelectedText();
        }
        update();
        if (FMudancaInterna <= 0 && OnChange) OnChange(this);
    });
    AplicarCores();
    resize(260, 72);
}

void TMemoC::SetText(const QString& t)
{
    if (t == FMemo->toPlainText()) return;
    MudancaInterna m(FMudancaInterna);
    FMemo->setPlainText(t);
}

void TMemoC::SetSelText(const QString& t)
{
    MudancaInterna m(FMudancaInterna);
    FMemo->insertPlainText(t);
}

void TMemoC::SetTextHint(const QString& t)
{
    if (t == FTextHint) return;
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

void TMemoC::SetRecuo(int v)
{
    v = std::max(0, v);
    if (v == FRecuo) return;
    FRecuo = v;
    Posicionar();
    update();
}

void TMemoC::SetRecuoTopo(int v)
{
    if (v < -1 || v == FRecuoTopo) return;
    FRecuoTopo = v;
    Posicionar();
    update();
}

void TMemoC::SetRotulo(const QString& t)
{
    if (t == FRotulo) return;
    const bool relayout = t.isEmpty() != FRotulo.isEmpty();
    FRotulo = t;
    if (relayout) Posicionar();
    update();
}

void TMemoC::SetAlturaRotulo(int v)
{
    v = std::max(0, v);
    if (v == FAlturaRotulo) return;
    FAlturaRotulo = v;
    Posicionar();
    update();
}

void TMemoC::SetMostrarContador(bool b)
{
    if (b == FMostrarContador) return;
    FMostrarContador = b;
    Posicionar();
    update();
}

void TMemoC::SetMostrarLimpar(bool b)
{
    if (b == FMostrarLimpar) return;
    FMostrarLimpar = b;
    Posicionar();
    update();
}

// ---- geometry --------------------------------------------------------------

int TMemoC::AlturaDaLinha() const
{
    const QFontMetrics fm(font());
    const int h = fm.height() + fm.leading();
    return h > 0 ? h : 16;
}

bool TMemoC::TemCabecalho() const { return !FRotulo.isEmpty() || FMostrarContador; }

int TMemoC::AlturaIdeal(int linhas) const
{
    return FRecuo + std::max(linhas, 1) * AlturaDaLinha() + MargemTopo() + (TemCabecalho() ? FAlturaRotulo : 0);
}

QRect TMemoC::AreaCampo() const
{
    QRect r = rect().adjusted(1, 1, -1, -1);
    if (TemCabecalho()) r.setTop(r.top() + FAlturaRotulo);
    return r;
}

QRect TMemoC::AreaLimpar() const
{
    if (!FMostrarLimpar) return {};
    const QRect c = AreaCampo();
    const int lado = S(16);
    return QRect(c.right() - FRecuo - lado, c.top() + MargemTopo(), lado, lado);
}

QString TMemoC::TextoContador() const
{
    const int n = int(FMemo->toPlainText().size());
    return FMaxLength > 0 ? QStringLiteral("%1 / %2").arg(n).arg(FMaxLength) : QString::number(n);
}

void TMemoC::Posicionar()
{
    const QRect campo = AreaCampo();
    QRect r = campo.adjusted(FRecuo + S(4), FRecuo, -(FRecuo + S(4)), -FRecuo);
    r.setTop(campo.top() + MargemTopo());
    if (FMostrarLimpar) r.setRight(AreaLimpar().left() - S(4));
    if (r.left() >= r.right() || r.top() >= r.bottom()) {
        r = campo.adjusted(2, 1, -2, -1);
        if (FMostrarLimpar) r.setRight(AreaLimpar().left() - S(4));
        if (r.left() >= r.right() || r.top() >= r.bottom()) return;
    }
    FMemo->setGeometry(r);
}

void TMemoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Posicionar();
}

void TMemoC::AplicarCores()
{
    QPalette pal = FMemo->palette();
    pal.setColor(QPalette::Base, ParaQColor(isEnabled() ? Paleta.Superficie : Paleta.DesabilitadoFundo));
    pal.setColor(QPalette::Text, ParaQColor(isEnabled() ? Paleta.Texto : Paleta.TextoDesabilitado));
    pal.setColor(QPalette::PlaceholderText, ParaQColor(FCorDica == clDefault ? Paleta.TextoMuted : FCorDica));
    FMemo->setPalette(pal);
    update();
}

void TMemoC::changeEvent(QEvent* e)
{
    TControleJanelaC::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) AplicarCores();
    else if (e->type() == QEvent::FontChange) {
        FMemo->setFont(font());
        Posicionar();
    }
}

void TMemoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    if (FMemo->focusPolicy() != Qt::NoFocus) FMemo->setFocus(e->reason());
}

// ---- input -----------------------------------------------------------------

void TMemoC::mousePressEvent(QMouseEvent* e)
{
    FCliqueNoLimpar = false;
    if (e->button() == Qt::LeftButton && AreaLimpar().contains(e->position().toPoint())) {
        FCliqueNoLimpar = true;
        return;
    }
    if (e->button() == Qt::LeftButton && isEnabled()) {
        if (!FMemo->hasFocus()) FMemo->setFocus(Qt::MouseFocusReason);
        QPoint p = FMemo->viewport()->mapFrom(this, e->position().toPoint());
        p.setX(std::clamp(p.x(), 0, std::max(0, FMemo->viewport()->width() - 1)));
        p.setY(std::clamp(p.y(), 0, std::max(0, FMemo->viewport()->height() - 1)));
        FMemo->setTextCursor(FMemo->cursorForPosition(p));
    }
    TControleJanelaC::mousePressEvent(e);
}

void TMemoC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (FCliqueNoLimpar) {
        FCliqueNoLimpar = false;
        if (PodeLimpar() && AreaLimpar().contains(e->position().toPoint())) {
            if (!FMemo->hasFocus()) FMemo->setFocus(Qt::MouseFocusReason);
            FMemo->selectAll();
            FMemo->textCursor().removeSelectedText(); // a user change: OnChange fires
        }
        return;
    }
    if (rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

bool TMemoC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FMemo->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && OnClick)
        OnClick(this);
    if (o == FMemo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return TControleJanelaC::eventFilter(o, e);
}

void TMemoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarMedida(FRecuoTopo, m, d);
    EscalarMedida(FAlturaRotulo, m, d);
    Posicionar();
}

// ---- painting --------------------------------------------------------------

void TMemoC::Pintar(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ParaQColor(Paleta.Superficie));
    const QRect campo = AreaCampo();
    const bool habilitado = isEnabled();
    const TColor borda = !habilitado ? Paleta.DesabilitadoBorda : FMemo->hasFocus() ? Paleta.Acento : Paleta.Borda;
    p.setPen(QPen(ParaQColor(borda), 1));
    p.setBrush(ParaQColor(habilitado ? Paleta.Superficie : Paleta.DesabilitadoFundo));
    const int raio = Paleta.RaioCampo();
    p.drawRoundedRect(QRectF(campo).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
    if (TemCabecalho()) {
        const QRect cab(0, 0, width(), FAlturaRotulo);
        p.setBrush(Qt::NoBrush);
        if (!FRotulo.isEmpty()) {
            p.setFont(FonteDaPaleta(Paleta.TamanhoTexto, true));
            p.setPen(ParaQColor(habilitado ? Paleta.Texto : Paleta.TextoDesabilitado));
            DesenharTexto(p, FRotulo, cab.adjusted(2, 0, 0, 0), DT_LEFT | DT_VCENTER);
        }
        if (FMostrarContador) {
            p.setFont(FonteDaPaleta(Paleta.TamanhoMiudo));
            p.setPen(ParaQColor(Paleta.TextoMuted));
            DesenharTexto(p, TextoContador(), cab.adjusted(0, 0, -2, 0), DT_RIGHT | DT_VCENTER);
        }
    }
    if (!AreaLimpar().isEmpty() && !Text().isEmpty())
        DesenharIcone(p, icX, AreaLimpar(), PodeLimpar() ? Paleta.TextoMuted : Paleta.TextoDesabilitado, 1);
}

void TMemoC::PintarComoCopia(QPainter& p)
{
    const QRect r = FMemo->geometry();
    const QString texto = Text();
    p.setBrush(Qt::NoBrush);
    p.setFont(font());
    if (!texto.isEmpty()) {
        p.setPen(ParaQColor(isEnabled() ? Paleta.Texto : Paleta.TextoDesabilitado));
        const int h = AlturaDaLinha();
        int y = r.top();
        for (const QString& linha : texto.split(QLatin1Char('\n'))) {
            if (y + h > r.bottom() + 1) break;
            DesenharTexto(p, linha, QRect(r.left(), y, r.width(), h), DT_LEFT);
            y += h;
        }
    } else if (!FTextHint.isEmpty()) {
        p.setPen(ParaQColor(FCorDica == clDefault ? Paleta.TextoMuted : FCorDica));
        DesenharTextoQuebrado(p, FTextHint, r, alEsquerda, vaTopo, 0);
    }
}

} // namespace mesalto::controles
