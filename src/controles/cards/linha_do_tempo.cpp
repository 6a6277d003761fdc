/*
 * Draws a row or column of steps joined by lines, marking those done, current and pending, and
 * reports clicks on a step. The current step comes from a bound field when there is one, matched
 * against the step values or names, and otherwise from the index set by the host. PintarCard and
 * EstadoDe both start from PassoEfetivo, so a value that matches no step shows the whole line as
 * pending. Painting and hit testing divide the control into equal slots with the same integer
 * division, and must go on doing so for clicks to land on the step drawn there. A click needs
 * press and release on the same step without a gesture taking over in between.
 */
#include "controles/cards/linha_do_tempo.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QMouseEvent>
#include <QFontInfo>
#include <algorithm>
#include <QPainter>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }
} // namespace

TLinhaDoTempoC::TLinhaDoTempoC(QWidget* parent) : TControleDeCardDBC(parent)
{
    AplicarFontePadrao(Paleta.TamanhoMiudo, false, clDefault);
    resize(320, 40);
}

void TLinhaDoTempoC::setPassos(const QStringList& v) { Trocar(FPassos, v); }
void TLinhaDoTempoC::setValores(const QStringList& v) { Trocar(FValores, v); }
// Only the lower end is limited here. PassoEfetivo limits the upper end on reading, so the index
// may be set before the list of steps.
void TLinhaDoTempoC::setPassoAtual(int v) { Trocar(FPassoAtual, std::max(-1, v)); }
void TLinhaDoTempoC::setOrientacao(TOrientacaoLinhaC o) { Trocar(FOrientacao, o); }
void TLinhaDoTempoC::setMostrarRotulos(bool v) { Trocar(FMostrarRotulos, v); }
void TLinhaDoTempoC::setCor(TColor c) { Trocar(FCor, c); }
void TLinhaDoTempoC::setCorPendente(TColor c) { Trocar(FCorPendente, c); }
void TLinhaDoTempoC::setCorTexto(TColor c) { Trocar(FCorTexto, c); }
void TLinhaDoTempoC::setCorTextoPendente(TColor c) { Trocar(FCorTextoPendente, c); }
void TLinhaDoTempoC::setCorMarca(TColor c) { Trocar(FCorMarca, c); }

// Gives one centre per step, in the middle of its slot. Pixels left over by the division stay
// after the last slot: 320 wide with 3 steps gives slots of 106 and centres at 53, 159 and 265.
QVector<QPoint> TLinhaDoTempoC::Centros(const QRect& r, int n, TOrientacaoLinhaC orientacao, bool comRotulos,
                                        int diametro)
{
    QVector<QPoint> c;
    if (n <= 0) return c;
    // Radius plus halo plus one pixel, so with labels the current step's halo stays inside the
    // edge; a diameter of 14 gives 7 + 3 + 1 = 11.
    const int cruz = diametro / 2 + diametro / 4 + 1;
    if (orientacao == loHorizontal) {
        const int slot = r.width() / n;
        const int y = comRotulos ? r.top() + cruz : r.top() + r.height() / 2;
        for (int i = 0; i < n; ++i) c.append(QPoint(r.left() + slot * i + slot / 2, y));
    } else {
        const int slot = r.height() / n;
        const int x = comRotulos ? r.left() + cruz : r.left() + r.width() / 2;
        for (int i = 0; i < n; ++i) c.append(QPoint(x, r.top() + slot * i + slot / 2));
    }
    return c;
}

// Returns the index of the step a field value stands for, or -1. Comparison ignores case and outer
// spaces.
int TLinhaDoTempoC::PassoDoValor(const QString& valor, const QStringList& passos, const QStringList& valores)
{
    const QString v = valor.trimmed();
    if (v.isEmpty()) return -1;
    if (!valores.isEmpty()) {
        // The lists may differ in length; an entry without a partner in the other is ignored.
        const int n = std::min(valores.size(), passos.size());
        for (int i = 0; i < n; ++i)
            if (QString::compare(valores[i].trimmed(), v, Qt::CaseInsensitive) == 0) return i;
    } else {
        // A number counts as a zero-based index only when no values were given, and is tried
        // before the names. With values present, "1" has to match one of them or a step name.
        bool ok = false;
        const int numero = v.toInt(&ok);
        if (ok && numero >= 0 && numero < passos.size()) return numero;
    }
    for (int i = 0; i < passos.size(); ++i)
        if (QString::compare(passos[i].trimmed(), v, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// With labels the circle keeps its full scaled size, whatever b is. Without them it shrinks to fit
// the thickness b: at scale 1 and b = 10 the diameter drops from 14 to 8 and the halo to 1.
void TLinhaDoTempoC::Medidas(int b, bool comRotulos, int& diametro, int& halo)
{
    diametro = Esc(14);
    if (comRotulos) {
        halo = diametro / 4;
        return;
    }
    if (diametro > b - 2) diametro = std::max(4, b - 2);
    halo = std::max(0, std::min(diametro / 4, (b - diametro) / 2));
}

int TLinhaDoTempoC::PassoEfetivo() const
{
    int passo = FPassoAtual;
    if (TemCampo()) passo = CampoNulo() ? -1 : PassoDoValor(TextoDoCampo(), FPassos, FValores);
    // Also covers an empty list, where any index becomes -1.
    if (passo >= FPassos.size()) passo = FPassos.size() - 1;
    return passo;
}

TEstadoPassoC TLinhaDoTempoC::EstadoDe(int passo) const
{
    const int atual = PassoEfetivo();
    if (atual < 0) return epPendente;
    return passo < atual ? epConcluido : passo == atual ? epAtual : epPendente;
}

int TLinhaDoTempoC::PassoEm(int x, int y) const
{
    const int n = FPassos.size();
    if (n == 0 || !rect().contains(x, y)) return -1;
    // Must match the slot division in Centros and PintarCard.
    const int slot = (FOrientacao == loHorizontal ? width() : height()) / n;
    if (slot <= 0) return -1;
    // The leftover pixels belong to the last step: with 320 wide and 3 steps, x = 319 gives 319 /
    // 106 = 3, limited to 2.
    return std::min(n - 1, (FOrientacao == loHorizontal ? x : y) / slot);
}

bool TLinhaDoTempoC::ConsomeClique(const QPoint& p) const
{
    if (!isEnabled() || !isVisibleTo(parentWidget())) return false;
    return (OnPassoClick && PassoEm(p.x(), p.y()) >= 0) || TControleDeCardDBC::ConsomeClique(p);
}

void TLinhaDoTempoC::PintarCard(QPainter& p)
{
    const int n = FPassos.size();
    if (n == 0) return;
    const bool horizontal = FOrientacao == loHorizontal;
    int d = 0, e = 0;
    Medidas(horizontal ? height() : width(), FMostrarRotulos, d, e);
    const int r = d / 2;
    const int c = PassoEfetivo();
    const TColor feito = FCor == clDefault ? Paleta.Acento : FCor;
    const TColor pendente = FCorPendente == clDefault ? Paleta.Borda : FCorPendente;
    const TColor fundo = CorDeFundo();
    const QVector<QPoint> centros = Centros(rect(), n, FOrientacao, FMostrarRotulos, d);

    // Connectors are drawn before the circles so that the current step's halo covers their ends.
    // The line after step i is done only when i < c: with c = 2 of 4 steps, the first two are done
    // and the third is pending.
    for (int i = 0; i + 1 < n; ++i) {
        const TColor cor = i < c ? feito : pendente;
        if (horizontal)
            DesenharLinhaHorizontal(p, centros[i].x() + r, centros[i + 1].x() - r, centros[i].y(), cor, Esc(2));
        else
            DesenharLinhaVertical(p, centros[i].x(), centros[i].y() + r, centros[i + 1].y() - r, cor, Esc(2));
    }

    for (int i = 0; i < n; ++i) {
        const int x = centros[i].x();
        const int y = centros[i].y();
        // Same rule as EstadoDe, applied to the step read once above instead of resolving the
        // field again for each circle; change both together.
        const TEstadoPassoC estado = c < 0 ? epPendente : i < c ? epConcluido : i == c ? epAtual : epPendente;
        if (estado == epConcluido) {
            PreencherCirculo(p, x - r, y - r, d, feito);
            DesenharMarcaCheck(p, QRect(QPoint(x - r + Esc(3), y - r + Esc(3)), QPoint(x + r - Esc(3), y + r - Esc(3))),
                               FCorMarca == clDefault ? Paleta.SobreAcento : FCorMarca, std::max(1, Esc(2)));
        } else if (estado == epAtual) {
            PreencherCirculo(p, x - r - e, y - r - e, d + 2 * e, MisturarCores(feito, fundo, 0.75));
            PreencherCirculo(p, x - r, y - r, d, feito);
        } else {
            PreencherCirculo(p, x - r, y - r, d, fundo);
            DesenharBordaArredondada(p, QRect(x - r, y - r, 2 * r, 2 * r), r, pendente, std::max(1, Esc(2)), false);
        }
        if (!FMostrarRotulos) continue;
        QFont f = Fonte();
        if (estado == epAtual) f.setBold(true);
        p.setFont(f);
        const TColor corTexto = estado == epPendente ? (FCorTextoPendente == clDefault ? Paleta.TextoMuted : FCorTextoPendente)
                                                     : (FCorTexto == clDefault ? Paleta.Texto : FCorTexto);
        p.setPen(ParaQColor(corTexto));
        if (horizontal) {
            const int slot = width() / n;
            // The top leaves room for the halo on all steps, not just the current one, so the
            // labels share one line. The corners are inclusive, hence the -1.
            const QRect rr(QPoint(slot * i + Esc(2), y + r + e + Esc(2)), QPoint(slot * (i + 1) - Esc(2) - 1, height() - 1));
            // A step's name wider than its slot is drawn smaller (down to 9 px),
            // then broken between its words when the room below allows two
            // lines, before it is cut.
            if (f.pixelSize() <= 0)
                f.setPixelSize(std::max(1, QFontInfo(f).pixelSize()));
            const QString& nome = FPassos[i];
            // One word only goes down to 8 px: it has no second line to take.
            const int piso = nome.contains(QLatin1Char(' ')) ? Esc(9) : Esc(8);
            // The loop relies on a real pixel size: Qt returns -1 for a font set in points, and
            // the text would then never shrink.
            while (LarguraDoTexto(f, nome) > rr.width() && f.pixelSize() > piso)
                f.setPixelSize(f.pixelSize() - 1);
            p.setFont(f);
            if (LarguraDoTexto(f, nome) > rr.width() && nome.contains(QLatin1Char(' ')) &&
                rr.height() >= 2 * AlturaDaLinha(f)) {
                // Starts again from the full-size font, because with two lines only the longest
                // word has to fit the slot width, not the whole name.
                QFont g = Fonte();
                if (estado == epAtual) g.setBold(true);
                if (g.pixelSize() <= 0)
                    g.setPixelSize(std::max(1, QFontInfo(g).pixelSize()));
                const auto palavraMaior = [&](const QFont& fonte) {
                    int w = 0;
                    for (const QString& pal : nome.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        w = std::max(w, LarguraDoTexto(fonte, pal));
                    return w;
                };
                while (palavraMaior(g) > rr.width() && g.pixelSize() > Esc(9))
                    g.setPixelSize(g.pixelSize() - 1);
                p.setFont(g);
                DesenharTextoQuebrado(p, nome, rr, alCentro, vaTopo, 2);
            } else {
                DesenharTexto(p, nome, rr, DT_CENTER);
            }
        } else {
            // Labels sit beside the circles, centred on the slot as the circles are, and are not
            // shrunk or broken.
            const int slot = height() / n;
            const QRect rr(QPoint(x + r + e + Esc(6), slot * i), QPoint(width() - 1, slot * (i + 1) - 1));
            DesenharTexto(p, FPassos[i], rr, DT_LEFT | DT_VCENTER);
        }
    }
}

void TLinhaDoTempoC::mousePressEvent(QMouseEvent* e)
{
    TControleDeCardDBC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    IniciarGesto(pt.x(), pt.y());
    // Remembered for the release; -1 when the press hit no step.
    FPassoPressionado = PassoEm(pt.x(), pt.y());
}

void TLinhaDoTempoC::mouseMoveEvent(QMouseEvent* e)
{
    TControleDeCardDBC::mouseMoveEvent(e);
    if (e->buttons() & Qt::LeftButton) MoverGesto(e->buttons(), int(e->position().x()), int(e->position().y()));
}

void TLinhaDoTempoC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleDeCardDBC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const int pressionado = FPassoPressionado;
    // Cleared before the early returns, so an abandoned press can't pair with a later release.
    FPassoPressionado = -1;
    // TerminarGesto comes first so that it runs on each left release, even when no step was
    // pressed.
    if (TerminarGesto() || GestoRolou() || pressionado < 0) return;
    const QPoint pt = e->position().toPoint();
    if (PassoEm(pt.x(), pt.y()) != pressionado) return;
    if (isEnabled() && OnPassoClick) OnPassoClick(this, pressionado);
}

} // namespace mesalto::controles
