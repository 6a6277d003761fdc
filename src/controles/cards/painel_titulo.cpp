/*
 * Paints a panel header and handles the mouse on its info block. AlturaDoCabecalho gives the
 * header height, which painting, the children's top offset and the click area share. Layout splits
 * the row between title and info from the current texts and fonts, and both DesenharConteudo and
 * the hit test SobreInfo use that split, so what is drawn and what is clickable agree. Setters
 * that can change the header height go through Realinhar, while the others just repaint. A click
 * counts when press and release both land on the info block, with FInfoApertada carrying the state
 * between the two events.
 */
#include "controles/cards/painel_titulo.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Inside the class the plain name Escalar finds the two-argument member function, so the members
// reach the one-argument scaling function through this helper.
int Esc(int v) { return controles::Escalar(v); }
int AlturaAg(const QFont& f) { return QFontMetrics(f).height(); }
int Largura(const QFont& f, const QString& t) { return t.isEmpty() ? 0 : QFontMetrics(f).horizontalAdvance(t); }
} // namespace

TPanelTituloC::TPanelTituloC(QWidget* parent) : TPainelC(parent)
{
    FFonteTitulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, Paleta.Acento);
    FFonteInfo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    FFonteValorInfo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, clDefault);
    setRaioCanto(-1);
    resize(292, height());
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor over
    // the info block would not appear on hover.
    setMouseTracking(true);
    // Comes after the fonts are set, because the header height is measured from them. Virtual
    // calls made while TPainelC was being constructed could not reach this class's
    // TopoExtraDosFilhos.
    AtualizarMargens();
}

// Repaints just the header strip. That is enough for texts and info colours, since the height
// comes from fonts and margins, not from the text, and the children stay where they are.
void TPanelTituloC::InvalidarCabecalho()
{
    const QRect m = AreaMoldura();
    update(QRect(m.left(), m.top(), m.width(), AlturaDoCabecalho() + FAlturaSeparador));
}

void TPanelTituloC::Realinhar()
{
    AtualizarMargens();
    update();
}

void TPanelTituloC::FontesMudaram() { Realinhar(); }

void TPanelTituloC::setTitulo(const QString& v)
{
    if (Trocar(FTitulo, v)) InvalidarCabecalho();
}
void TPanelTituloC::setInfo(const QString& v)
{
    if (Trocar(FInfo, v)) InvalidarCabecalho();
}
void TPanelTituloC::setInfoValor(const QString& v)
{
    if (Trocar(FInfoValor, v)) InvalidarCabecalho();
}
void TPanelTituloC::setCorInfo(TColor c)
{
    if (Trocar(FCorInfo, c)) InvalidarCabecalho();
}
void TPanelTituloC::setCorPontoInfo(TColor c)
{
    if (Trocar(FCorPontoInfo, c)) InvalidarCabecalho();
}
void TPanelTituloC::setPontoSoComValor(bool v)
{
    if (Trocar(FPontoSoComValor, v)) InvalidarCabecalho();
}
void TPanelTituloC::setInfoValorDepois(bool v)
{
    if (Trocar(FInfoValorDepois, v)) InvalidarCabecalho();
}
void TPanelTituloC::setSeparadorInfo(const QString& v)
{
    if (Trocar(FSeparadorInfo, v)) InvalidarCabecalho();
}
void TPanelTituloC::setAlturaSeparador(int v)
{
    // A negative thickness becomes 0, which also turns the line off when painting. The thickness
    // is part of the children's offset, so a plain repaint would not do.
    if (Trocar(FAlturaSeparador, std::max(0, v))) Realinhar();
}
void TPanelTituloC::setCorSeparador(TColor c)
{
    if (Trocar(FCorSeparador, c)) update();
}
void TPanelTituloC::setAlturaCabecalho(int v)
{
    if (Trocar(FAlturaCabecalho, std::max(0, v))) Realinhar();
}
void TPanelTituloC::setRecuoTitulo(int v)
{
    if (Trocar(FRecuoTitulo, std::max(0, v))) update();
}
void TPanelTituloC::setMargemTopoTitulo(int v)
{
    // Here -1 means the automatic margin and 0 is a real margin of zero. Values below -1 are
    // ignored, not clamped.
    if (v >= -1 && Trocar(FMargemTopoTitulo, v)) Realinhar();
}

int TPanelTituloC::RaioPadrao() const { return Paleta.RaioPainel(); }

int TPanelTituloC::AlturaDoCabecalho() const
{
    // A fixed height replaces the whole sum, top margin included. Otherwise a 16-pixel title font
    // with the automatic margin, unscaled, gives 16 + 8 + 6 = 30. Values kept in fields are not
    // passed through Esc here because the member Escalar already scales them; doing both would
    // scale them twice.
    if (FAlturaCabecalho > 0) return FAlturaCabecalho;
    const int texto = std::max(AlturaAg(FFonteTitulo.fonte()), Esc(13));
    return texto + (FMargemTopoTitulo < 0 ? Esc(8) : FMargemTopoTitulo) + Esc(6);
}

// Must stay the same sum that AreaUtil adds to the top of the content area.
int TPanelTituloC::TopoExtraDosFilhos() const { return AlturaDoCabecalho() + FAlturaSeparador; }

QRect TPanelTituloC::AreaUtil() const
{
    QRect r = AreaConteudo();
    r.setTop(r.top() + AlturaDoCabecalho() + FAlturaSeparador);
    return r;
}

// Tells whether a dot belongs in the info block, not whether the block exists: with info text and
// value both empty, Layout gives no block and the dot is not drawn either.
bool TPanelTituloC::MostrarPontoInfo() const
{
    return FCorPontoInfo != clNone && !(FPontoSoComValor && FInfoValor.isEmpty());
}

// Until its own font is touched, the value follows the title font in bold, so a change to the
// title font carries over. FonteDaInfo does the same without bold.
QFont TPanelTituloC::FonteDoValor() const
{
    if (FFonteValorInfo.Tocada()) return FFonteValorInfo.fonte();
    QFont f = FFonteTitulo.fonte();
    f.setBold(true);
    return f;
}

QFont TPanelTituloC::FonteDaInfo() const
{
    if (FFonteInfo.Tocada()) return FFonteInfo.fonte();
    QFont f = FFonteTitulo.fonte();
    f.setBold(false);
    return f;
}

int TPanelTituloC::LarguraDoSeparador() const
{
    // Has to match how far the separador lambda in DesenharConteudo moves x, or the block would be
    // measured at a different width from the one painted.
    return FSeparadorInfo.isEmpty() ? Esc(4) : Esc(6) + Largura(FonteDaInfo(), FSeparadorInfo) + Esc(6);
}

TPanelTituloC::TLayout TPanelTituloC::Layout() const
{
    const QRect q = AreaConteudo();
    const int m = FMargemTopoTitulo < 0 ? Esc(8) : FMargemTopoTitulo;
    const int hh = AlturaDoCabecalho();
    TLayout l;
    l.titulo = QRect(QPoint(q.left() + FRecuoTitulo, q.top() + m), QPoint(q.right() + 1 - FRecuoTitulo, q.top() + hh));
    // The info rectangle stays default-constructed, hence empty, and callers take that to mean
    // there is no info block.
    if (FInfo.isEmpty() && FInfoValor.isEmpty()) return l;
    int n = MostrarPontoInfo() ? Esc(8) + Esc(6) : 0;
    n += Largura(FonteDoValor(), FInfoValor);
    if (!FInfo.isEmpty()) {
        n += Largura(FonteDaInfo(), FInfo);
        if (!FInfoValor.isEmpty()) n += LarguraDoSeparador();
    }
    const int w = Largura(FFonteTitulo.fonte(), TextoDoTitulo());
    // The title has priority and info gets what remains. With 280 pixels for the row and a
    // 100-pixel title, 280 - 100 - 12 leaves 168: a 90-pixel block gets its 90, a 200-pixel one
    // gets 168, and with less than 24 left the block is dropped and the title keeps the full row.
    const int livre = l.titulo.width() - w - (w > 0 ? Esc(12) : 0);
    if (livre < Esc(24)) return l;
    const int direita = l.titulo.left() + l.titulo.width();
    l.info = QRect(QPoint(direita - std::min(livre, n), l.titulo.top()), l.titulo.bottomRight());
    l.titulo.setRight(l.info.left() - (w > 0 ? Esc(12) : 0) - 1);
    return l;
}

bool TPanelTituloC::SobreInfo(const QPoint& p) const
{
    if (!OnClickInfo || !isEnabled()) return false;
    const QRect info = AreaInfo();
    if (info.isEmpty()) return false;
    const int topo = AreaMoldura().top();
    // Horizontally the target is the info block, but vertically it is the full header height, so
    // it is taller than the text.
    return p.x() >= info.left() && p.x() <= info.right() && p.y() >= topo && p.y() < topo + AlturaDoCabecalho();
}

void TPanelTituloC::DesenharConteudo(QPainter& p, const QRect& q)
{
    Q_UNUSED(q);
    const TLayout l = Layout();
    // Cleared before each paint so that a piece skipped this time reports an empty rectangle
    // instead of its old place.
    FPintadoValor = FPintadoInfo = FPintadoSeparador = QRect();
    const QString titulo = TextoDoTitulo();
    const QFont& ft = FFonteTitulo.fonte();
    if (!titulo.isEmpty()) {
        p.setFont(ft);
        p.setPen(ParaQColor(FFonteTitulo.cor() == clDefault ? Paleta.Acento : FFonteTitulo.cor()));
        DesenharTexto(p, titulo, QRect(l.titulo.left(), l.titulo.top(), l.titulo.width(), AlturaAg(ft)), DT_LEFT);
    }
    if (!l.info.isEmpty()) {
        const QRect info = l.info;
        const int direita = info.left() + info.width();
        const int hTitulo = AlturaAg(ft);
        int x = info.left();
        if (MostrarPontoInfo()) {
            PreencherCirculo(p, x, info.top() + (hTitulo - Esc(8)) / 2, Esc(8), FCorPontoInfo);
            x += Esc(8) + Esc(6);
        }
        const QFont fv = FonteDoValor();
        const QFont fi = FonteDaInfo();
        const TColor corValor = FCorInfo == clDefault ? Paleta.Texto : FCorInfo;
        const TColor corInfo = FCorInfo == clDefault ? Paleta.TextoMuted : FCorInfo;
        // Centres a piece on the title's line: with a title 20 high and a font 15 high, (20 - 15 +
        // 1) / 2 moves it down 3.
        auto topo = [&](const QFont& f) { return info.top() + (hTitulo - AlturaAg(f) + 1) / 2; };
        // These lambdas share x as a pen position and advance it, so the order of the calls is the
        // order on screen. With resto the piece takes all the width left, which is used for the
        // last one.
        auto valor = [&](bool resto) {
            if (x >= direita) return;
            const int w = resto ? direita - x : std::min(Largura(fv, FInfoValor), direita - x);
            const QRect r(x, topo(fv), w, AlturaAg(fv));
            p.setFont(fv);
            p.setPen(ParaQColor(corValor));
            DesenharTexto(p, FInfoValor, r, DT_LEFT);
            FPintadoValor = r;
            x += w;
        };
        auto textoInfo = [&](bool resto) {
            if (x >= direita) return;
            const int disponivel = direita - x;
            const QString t = TextoQueCabe(fi, FInfo, disponivel);
            // An ellipsis on its own tells the reader nothing, so in that case no info text is
            // painted and x stays put.
            if (t.isEmpty() || t == Reticencias) return;
            const int w = resto ? disponivel : std::min(Largura(fi, t), disponivel);
            const QRect r(x, topo(fi), w, AlturaAg(fi));
            p.setFont(fi);
            p.setPen(ParaQColor(corInfo));
            DesenharTexto(p, t, r, DT_LEFT);
            FPintadoInfo = r;
            x += w;
        };
        auto separador = [&] {
            if (FSeparadorInfo.isEmpty()) {
                x += Esc(4);
                return;
            }
            x += Esc(6);
            if (x < direita) {
                const int w = Largura(fi, FSeparadorInfo);
                const QRect r(x, topo(fi), std::min(w, direita - x), AlturaAg(fi));
                p.setFont(fi);
                p.setPen(ParaQColor(Paleta.TextoDesabilitado));
                p.drawText(QRect(r.left(), r.top(), w, r.height()), Qt::AlignLeft | Qt::AlignVCenter, FSeparadorInfo);
                FPintadoSeparador = r;
                x += w + Esc(6);
            }
        };
        if (!FInfoValorDepois) {
            if (!FInfoValor.isEmpty()) valor(FInfo.isEmpty());
            if (!FInfo.isEmpty()) {
                if (!FInfoValor.isEmpty()) separador();
                textoInfo(true);
            }
        } else {
            if (!FInfo.isEmpty()) textoInfo(FInfoValor.isEmpty());
            if (!FInfoValor.isEmpty()) {
                if (!FInfo.isEmpty()) separador();
                valor(true);
            }
        }
    }
    if (FAlturaSeparador > 0) {
        const QRect c = AreaConteudo();
        const int hh = AlturaDoCabecalho();
        // Keeps the line clear of the rounded corners. With an indent of 10, a radius of 12 and a
        // content width of 292, it starts 12 in and is 268 long.
        const int recuo = std::max(FRecuoTitulo, RaioEfetivoPainel());
        p.fillRect(QRect(c.left() + recuo, c.top() + hh, c.width() - 2 * recuo, FAlturaSeparador),
                   ParaQColor(FCorSeparador == clDefault ? Paleta.Separador : FCorSeparador));
    }
}

void TPanelTituloC::Escalar(int m, int d)
{
    TPainelC::Escalar(m, d);
    EscalarMedida(FAlturaCabecalho, m, d);
    EscalarMedida(FRecuoTitulo, m, d);
    EscalarMedida(FMargemTopoTitulo, m, d);
    EscalarFonte(&FFonteTitulo, m, d);
    EscalarFonte(&FFonteInfo, m, d);
    EscalarFonte(&FFonteValorInfo, m, d);
    // Last, because the header height depends on the measures and fonts scaled above.
    AtualizarMargens();
}

void TPanelTituloC::mousePressEvent(QMouseEvent* e)
{
    // Assigned on every press, so a press elsewhere or with another button also clears an earlier
    // one.
    FInfoApertada = e->button() == Qt::LeftButton && SobreInfo(e->position().toPoint());
    TPainelC::mousePressEvent(e);
}

void TPanelTituloC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool apertada = FInfoApertada;
    // Cleared before the base class and the callback run, so any release ends the pending click,
    // even one outside the block.
    FInfoApertada = false;
    TPainelC::mouseReleaseEvent(e);
    if (apertada && e->button() == Qt::LeftButton && SobreInfo(e->position().toPoint()) && OnClickInfo)
        OnClickInfo(this);
}

void TPanelTituloC::mouseMoveEvent(QMouseEvent* e)
{
    TPainelC::mouseMoveEvent(e);
    // Outside the block unsetCursor returns the panel to its parent's cursor, so a cursor set on
    // the panel from elsewhere lasts only until the next such move.
    if (SobreInfo(e->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

} // namespace mesalto::controles
