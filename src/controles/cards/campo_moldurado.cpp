/*
 * Draws the frame around a text field and works out where everything in and around it goes: header
 * row, help row, halo, icon, prefix, seal and clear button. No rectangle is stored: each is
 * computed again from the widget's size and the settings, so painting, hit testing and text
 * margins agree. AreaCampo is the root of that geometry, and InicioDoTexto and FimDoTexto turn it
 * into the space the content must leave free at either end. Setters that move the content go
 * through Layout, while those that only change the look just repaint. PintarCampo serves both the
 * live widget and the copy, which differ in focus effects, clear button and content.
 */
#include "controles/cards/campo_moldurado.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QPainter>

namespace mesalto::controles {

namespace {
// Gives the members a short way to the one-argument scaling function; inside them a plain Escalar
// would find the class's own Escalar(m, d) and hide it.
int Esc(int v) { return controles::Escalar(v); }

// Stores the value and returns true only if it differs, so setting the same value again causes no
// layout or repaint. Setters test the range before calling it, since it stores whatever it is
// given.
template <class T> bool Mudar(T& campo, const T& valor)
{
    if (campo == valor) return false;
    campo = valor;
    return true;
}
} // namespace

// The seal and counter fonts carry clDefault as colour because theirs is chosen while painting,
// from the seal's state or the counter's limit.
TCampoMolduradoC::TCampoMolduradoC(QWidget* parent) : TControleJanelaC(parent)
{
    FFonteRotulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.Texto);
    FFonteSelo.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, true, false, clDefault);
    FFonteContador.Padrao(Paleta.Fonte + QStringLiteral(" Semibold"), Paleta.TamanhoTexto, false, false, clDefault);
    // The frame takes no focus itself; the focused look depends on CampoFocado instead.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before a paint, so Pintar has to cover the whole
    // rectangle or old pixels would stay around the rounded corners.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Brings mouse moves even with no button held.
    setMouseTracking(true);
}

TCampoMolduradoC::~TCampoMolduradoC() = default;

// ---- setters ---------------------------------------------------------------

void TCampoMolduradoC::Layout()
{
    // The content is moved before the repaint is requested, for settings that change the space
    // around the text.
    ReposicionarConteudo();
    update();
}

// Needs a layout and not just a repaint: going from empty to filled can make the header row appear
// and push the field down by FAlturaRotulo.
void TCampoMolduradoC::DefinirRotulo(const QString& v) { if (Mudar(FRotulo, v)) Layout(); }
void TCampoMolduradoC::DefinirAlturaRotulo(int v) { if (v >= 0 && Mudar(FAlturaRotulo, v)) Layout(); }
// −1 is accepted and means the theme's radius, see RaioEfetivoCampo; 0 gives square corners.
void TCampoMolduradoC::DefinirRaioCanto(int v) { if (v >= -1 && Mudar(FRaioCanto, v)) update(); }
// The caller supplies the lowest value allowed; anything below it is ignored.
void TCampoMolduradoC::DefinirRecuo(int v, int minimo) { if (v >= minimo && Mudar(FRecuo, v)) Layout(); }

void TCampoMolduradoC::setFonteRotulo(const QFont& f) { FFonteRotulo.setFonte(f); update(); }
void TCampoMolduradoC::setFonteContador(const QFont& f) { FFonteContador.setFonte(f); update(); }
// Unlike the other two fonts, this one sets the seal's width and with it the text margins, so the
// content is laid out again.
void TCampoMolduradoC::setFonteSelo(const QFont& f) { FFonteSelo.setFonte(f); Layout(); }
void TCampoMolduradoC::setRecuoRotulo(int v) { if (v >= -1 && Mudar(FRecuoRotulo, v)) update(); }
void TCampoMolduradoC::setRecuoTopoRotulo(int v) { if (Mudar(FRecuoTopoRotulo, v)) update(); }
void TCampoMolduradoC::setCor(TColor v) { if (Mudar(FCor, v)) { ReposicionarConteudo(); CorMudou(); update(); } }
void TCampoMolduradoC::setCorBorda(TColor v) { if (Mudar(FCorBorda, v)) update(); }
void TCampoMolduradoC::setCorAcento(TColor v) { if (Mudar(FCorAcento, v)) update(); }
void TCampoMolduradoC::setErro(bool v) { if (Mudar(FErro, v)) update(); }
void TCampoMolduradoC::setAlturaAjuda(int v) { if (v >= 0 && Mudar(FAlturaAjuda, v)) Layout(); }
void TCampoMolduradoC::setTextoAjuda(const QString& v) { if (Mudar(FTextoAjuda, v)) update(); }
void TCampoMolduradoC::setTextoErro(const QString& v) { if (Mudar(FTextoErro, v)) update(); }
void TCampoMolduradoC::setObrigatorio(bool v) { if (Mudar(FObrigatorio, v)) Layout(); }
void TCampoMolduradoC::setAlturaObrigatorio(int v) { if (v >= 0 && Mudar(FAlturaObrigatorio, v)) update(); }
void TCampoMolduradoC::setRecuoObrigatorio(int v) { if (v >= -1 && Mudar(FRecuoObrigatorio, v)) update(); }
void TCampoMolduradoC::setMostrarContador(bool v) { if (Mudar(FMostrarContador, v)) Layout(); }
void TCampoMolduradoC::setIcone(TIconeC v) { if (Mudar(FIcone, v)) Layout(); }
void TCampoMolduradoC::setRecuoIcone(int v) { if (v >= -1 && Mudar(FRecuoIcone, v)) Layout(); }
void TCampoMolduradoC::setLadoIcone(int v) { if (v >= 0 && Mudar(FLadoIcone, v)) Layout(); }
void TCampoMolduradoC::setVaoIcone(int v) { if (v >= -1 && Mudar(FVaoIcone, v)) Layout(); }
void TCampoMolduradoC::setPrefixo(const QString& v) { if (Mudar(FPrefixo, v)) Layout(); }
void TCampoMolduradoC::setCorPrefixo(TColor v) { if (Mudar(FCorPrefixo, v)) update(); }
void TCampoMolduradoC::setTextoSelo(const QString& v) { if (Mudar(FTextoSelo, v)) Layout(); }
void TCampoMolduradoC::setCorSelo(TColor v) { if (Mudar(FCorSelo, v)) update(); }
void TCampoMolduradoC::setIconeSelo(TIconeC v) { if (Mudar(FIconeSelo, v)) Layout(); }
void TCampoMolduradoC::setPosicaoSelo(TPosicaoSeloC v) { if (Mudar(FPosicaoSelo, v)) Layout(); }
void TCampoMolduradoC::setEstiloSelo(TEstiloSeloC v) { if (Mudar(FEstiloSelo, v)) update(); }
void TCampoMolduradoC::setCorFundoSelo(TColor v) { if (Mudar(FCorFundoSelo, v)) update(); }
void TCampoMolduradoC::setAlturaSelo(int v) { if (v >= 0 && Mudar(FAlturaSelo, v)) Layout(); }
void TCampoMolduradoC::setRecuoSelo(int v) { if (v >= -1 && Mudar(FRecuoSelo, v)) Layout(); }
void TCampoMolduradoC::setMargemSelo(int v) { if (v >= -1 && Mudar(FMargemSelo, v)) Layout(); }
void TCampoMolduradoC::setMostrarLimpar(bool v) { if (Mudar(FMostrarLimpar, v)) Layout(); }
void TCampoMolduradoC::setLadoLimpar(int v) { if (v >= 0 && Mudar(FLadoLimpar, v)) Layout(); }
void TCampoMolduradoC::setRecuoLimpar(int v) { if (v >= -1 && Mudar(FRecuoLimpar, v)) Layout(); }
void TCampoMolduradoC::setCorLimpar(TColor v) { if (Mudar(FCorLimpar, v)) update(); }
void TCampoMolduradoC::setHaloFoco(bool v) { if (Mudar(FHaloFoco, v)) Layout(); }
void TCampoMolduradoC::setLarguraCursor(int v) { if (v >= 0 && Mudar(FLarguraCursor, v)) CursorMudou(); }
void TCampoMolduradoC::setAlturaCursor(int v) { if (v >= 0 && Mudar(FAlturaCursor, v)) CursorMudou(); }
void TCampoMolduradoC::setCorCursor(TColor v) { if (Mudar(FCorCursor, v)) CursorMudou(); }

// Only values above zero are scaled. 0 and −1 are markers for an automatic measure and must
// survive unchanged; the automatic measures go through Esc when they are used.
void TCampoMolduradoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    for (int* v : {&FAlturaAjuda, &FRecuoIcone, &FLadoIcone, &FVaoIcone, &FLarguraCursor, &FAlturaCursor,
                   &FAlturaObrigatorio, &FRecuoObrigatorio, &FLadoLimpar, &FRecuoLimpar})
        if (*v > 0) EscalarMedida(*v, m, d);
    EscalarFonte(&FFonteSelo, m, d);
    EscalarFonte(&FFonteContador, m, d);
}

// ---- geometry --------------------------------------------------------------

bool TCampoMolduradoC::TemCabecalho() const { return !FRotulo.isEmpty() || FObrigatorio || FMostrarContador; }

// Takes the header off the top, the help row off the bottom and the halo off the left, right and
// bottom; above, the halo spreads into the header row. With 200 x 80, a 20 header, 16 of help and
// a halo of 3, the result starts at (3, 20) and measures 194 x 41.
QRect TCampoMolduradoC::AreaCampo() const
{
    int l = 0, t = 0, r = width(), b = height();
    if (TemCabecalho()) t += FAlturaRotulo;
    if (FAlturaAjuda > 0) b -= FAlturaAjuda;
    if (FHaloFoco) {
        const int h = Esc(3);
        l += h;
        r -= h;
        b -= h;
    }
    // A widget smaller than its rows yields an empty area instead of a negative size.
    b = std::max(b, t);
    r = std::max(r, l);
    return QRect(l, t, r - l, b - t);
}

// With FRecuoRotulo at −1 the row keeps 2 pixels free on each side; otherwise the same indent
// applies to both ends, so 10 in a width of 200 leaves 180.
QRect TCampoMolduradoC::LinhaCabecalho() const
{
    const int l = FRecuoRotulo >= 0 ? FRecuoRotulo : 2;
    const int r = FRecuoRotulo >= 0 ? width() - FRecuoRotulo : width() - 2;
    return QRect(l, FRecuoTopoRotulo, std::max(0, r - l), FAlturaRotulo);
}

QRect TCampoMolduradoC::LinhaAjuda() const
{
    if (FAlturaAjuda <= 0) return {};
    return QRect(2, height() - FAlturaAjuda, std::max(0, width() - 2), FAlturaAjuda);
}

// Capped at the field's height so that what is centred on the line stays inside a field lower than
// one line.
int TCampoMolduradoC::AlturaDaLinhaEfetiva() const
{
    return std::min(AlturaDaLinhaCampo(), AreaCampo().height());
}

// Distance from the field's left edge to whatever follows the icon. Each part has its own
// fallback: with FRecuo 12 and no scaling, the automatic icon gives 12 + 16 + 6 = 34, and a side
// of 20 gives 38.
int TCampoMolduradoC::RecuoAntesDoTexto() const
{
    if (FIcone == icNenhum) return FRecuo;
    if (FRecuoIcone == -1 && FLadoIcone == 0 && FVaoIcone == -1) return Esc(16) + FRecuo + Esc(6);
    return (FRecuoIcone >= 0 ? FRecuoIcone : FRecuo) + (FLadoIcone > 0 ? FLadoIcone : Esc(16))
           + (FVaoIcone >= 0 ? FVaoIcone : Esc(6));
}

// Centred on the text line and not on the whole area, so in a field taller than one line the icon
// stays beside the first.
QRect TCampoMolduradoC::RetanguloIcone() const
{
    if (FIcone == icNenhum) return {};
    const QRect a = AreaCampo();
    const int lado = FLadoIcone > 0 ? FLadoIcone : Esc(16);
    const int l = AlturaDaLinhaEfetiva();
    return QRect(a.left() + (FRecuoIcone >= 0 ? FRecuoIcone : FRecuo), a.top() + (l - lado) / 2, lado, lado);
}

// From 15 pixels up the prefix shrinks to 70% of the field's font, but not below 12: 20 becomes
// 14, 15 becomes 12, and 14 stays as it is. A font set in points reports no pixel size, so its
// metrics height decides instead.
QFont TCampoMolduradoC::FontePrefixo() const
{
    QFont f = font();
    f.setBold(false);
    const int px = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
    if (px >= 15) f.setPixelSize(std::max(12, int(std::lround(px * 0.7))));
    return f;
}

QRect TCampoMolduradoC::RetanguloPrefixo() const
{
    if (FPrefixo.isEmpty()) return {};
    const QRect a = AreaCampo();
    return QRect(a.left() + RecuoAntesDoTexto(), a.top(), LarguraDoTexto(FontePrefixo(), FPrefixo),
                 AlturaDaLinhaEfetiva());
}

// Fills selo in either case and returns whether there is anything to show; an icon without text is
// enough. The default colour is already resolved to the accent here.
bool TCampoMolduradoC::DadosDoSelo(TDadosSeloC& selo) const
{
    selo.Texto = FTextoSelo;
    selo.Cor = FCorSelo == clDefault ? Paleta.Acento : FCorSelo;
    selo.Icone = FIconeSelo;
    return !selo.Texto.isEmpty() || selo.Icone != icNenhum;
}

// With the automatic indent, a text 40 wide takes 52, or 66 with an icon, and an icon alone takes
// 20, all before scaling. An explicit FRecuoSelo counts on both sides, and the icon's share then
// comes from LarguraDoIconeDaPilula.
int TCampoMolduradoC::LarguraSelo(const TDadosSeloC& selo) const
{
    const bool texto = !selo.Texto.isEmpty();
    const bool icone = selo.Icone != icNenhum;
    int w = texto ? LarguraDoTexto(FFonteSelo.fonte(), selo.Texto) : 0;
    if (FRecuoSelo == -1) {
        if (texto) w += Esc(12);
        if (icone) w += Esc(14) + (texto ? 0 : Esc(6));
    } else {
        if (texto || icone) w += 2 * FRecuoSelo;
        if (icone) w += LarguraDoIconeDaPilula(texto);
    }
    return w;
}

bool TCampoMolduradoC::LimparVisivel() const { return FMostrarLimpar && TemTexto() && isEnabled(); }

// Measured back from the right edge, written as left + width because QRect::right() is one pixel
// less. An area ending at 197 with an indent of 12, a side of 22 and nothing reserved puts the
// button at x = 163. It must not depend on the seal, whose position is derived from it.
QRect TCampoMolduradoC::RetanguloLimpar() const
{
    if (!LimparVisivel()) return {};
    const QRect a = AreaCampo();
    const int lado = FLadoLimpar > 0 ? FLadoLimpar : Esc(22);
    const int direita = a.left() + a.width() - (FRecuoLimpar >= 0 ? FRecuoLimpar : FRecuo) - LarguraReservada();
    return QRect(direita - lado, a.top() + (AlturaDaLinhaEfetiva() - lado) / 2, lado, lado);
}

// On the left the seal follows the icon and prefix. On the right it ends at FMargemSelo, unless
// the clear button is visible: then it ends 4 before the button and the margin is not used. Its
// height leaves at least 4 of the line free, shrinking to zero on a very low line.
QRect TCampoMolduradoC::RetanguloSelo() const
{
    TDadosSeloC selo;
    if (!DadosDoSelo(selo)) return {};
    const QRect a = AreaCampo();
    const int w = LarguraSelo(selo);
    const int h = std::min(FAlturaSelo > 0 ? FAlturaSelo : Esc(18), std::max(AlturaDaLinhaCampo() - Esc(4), 0));
    const int y = a.top() + (AlturaDaLinhaEfetiva() - h) / 2;
    if (FPosicaoSelo == psEsquerda) {
        int x = a.left() + RecuoAntesDoTexto();
        if (!FPrefixo.isEmpty()) x += RetanguloPrefixo().width() + Esc(4);
        return QRect(x, y, w, h);
    }
    int fim = a.left() + a.width() - (FMargemSelo >= 0 ? FMargemSelo : FRecuo) - LarguraReservada();
    if (LimparVisivel()) fim = RetanguloLimpar().left() - Esc(4);
    return QRect(fim - w, y, w, h);
}

// Space needed at the start in addition to FRecuo, which is why the indent is subtracted for a
// customised icon. With FRecuo 12 and a side of 20 that is 38 − 12 − 4 = 22; the maximum keeps a
// small icon indent from going negative.
int TCampoMolduradoC::InicioDoTexto() const
{
    int extra = 0;
    if (FIcone != icNenhum) {
        if (FRecuoIcone == -1 && FLadoIcone == 0 && FVaoIcone == -1)
            extra = Esc(16) + Esc(6);
        else
            extra = std::max(0, RecuoAntesDoTexto() - FRecuo - Esc(4));
    }
    // Only the seal's width counts here; its x already includes the prefix, which is added
    // separately below.
    if (FPosicaoSelo == psEsquerda) {
        const QRect s = RetanguloSelo();
        if (!s.isEmpty()) extra += s.width() + Esc(6);
    }
    if (!FPrefixo.isEmpty()) extra += RetanguloPrefixo().width() + Esc(4);
    return extra;
}

// How far the text must stop short of its normal right end. A right-hand seal decides alone, since
// it already stands left of the clear button. With the normal end at 185 and only the button at
// 163, the limit is 159 and the result 26.
int TCampoMolduradoC::FimDoTexto() const
{
    const QRect a = AreaCampo();
    const int base = a.left() + a.width() - FRecuo - LarguraReservada();
    int e = base;
    const QRect s = FPosicaoSelo == psDireita ? RetanguloSelo() : QRect();
    if (!s.isEmpty())
        e = std::min(e, s.left() - Esc(4));
    else if (LimparVisivel())
        e = std::min(e, RetanguloLimpar().left() - Esc(4));
    return std::max(0, base - e);
}

// ---- colours ---------------------------------------------------------------

TColor TCampoMolduradoC::CorDoCampo() const
{
    return isEnabled() ? FCor : Paleta.DesabilitadoFundo;
}

int TCampoMolduradoC::RaioEfetivoCampo() const { return FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioCampo(); }

// The order is the precedence: disabled beats error, error beats focus, and focus beats hover.
TColor TCampoMolduradoC::CorDaBorda() const
{
    const TColor borda = FCorBorda == clDefault ? Paleta.BordaForte : FCorBorda;
    const TColor acento = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    if (!isEnabled()) return Paleta.DesabilitadoBorda;
    if (FErro) return Paleta.Erro;
    if (CampoFocado()) return acento;
    if (FHover) return MisturarCores(borda, acento, 0.45);
    return borda;
}

int TCampoMolduradoC::LarguraDaBorda() const { return CampoFocado() || FErro ? 2 : 1; }

// Shows "12 / 40" with a limit and just "12" when the limit is zero or negative.
QString TCampoMolduradoC::TextoDoContador() const
{
    if (!FMostrarContador) return {};
    const int n = ComprimentoDoTexto();
    const int lim = LimiteDoContador();
    return lim > 0 ? QStringLiteral("%1 / %2").arg(n).arg(lim) : QString::number(n);
}

// Turns to the error colour on reaching the limit, so 40 of 40 already shows it.
TColor TCampoMolduradoC::CorDoContador() const
{
    const int lim = LimiteDoContador();
    return lim > 0 && ComprimentoDoTexto() >= lim ? Paleta.Erro : Paleta.TextoMuted;
}

// In error without an error text, the normal help stays visible.
QString TCampoMolduradoC::TextoDaAjuda() const
{
    return FErro && !FTextoErro.isEmpty() ? FTextoErro : FTextoAjuda;
}

TColor TCampoMolduradoC::CorDoCursor() const
{
    if (FCorCursor != clDefault) return FCorCursor;
    if (FCorAcento != clDefault) return FCorAcento;
    return Paleta.Acento;
}

int TCampoMolduradoC::LarguraDoCursor() const { return FLarguraCursor > 0 ? FLarguraCursor + 2 : 0; }

// ---- reactions -------------------------------------------------------------

void TCampoMolduradoC::InvalidarContador()
{
    // The counter is right-aligned, so only the right half is repainted; subtracting the half
    // keeps the odd pixel, 101 giving 50 + 51.
    if (TemCabecalho()) update(QRect(width() / 2, 0, width() - width() / 2, FAlturaRotulo));
}

void TCampoMolduradoC::InvalidarFimDireito()
{
    const QRect a = AreaCampo();
    const int direita = a.left() + a.width();
    const int x = std::max(a.left(), direita - FRecuo - LarguraReservada() - Esc(60));
    update(QRect(x, a.top(), direita - x, a.height()));
}

// Moves the content only when the right-hand reserve differs from the one it was last fitted to,
// for example when the clear button appears with the first character. Typing that leaves the
// button as it was repaints just the counter.
void TCampoMolduradoC::AtualizarReservas()
{
    if (FMostrarContador) InvalidarContador();
    if (FMostrarLimpar && FimDoTexto() != FReservaDireitaEncaixada) {
        ReposicionarConteudo();
        InvalidarFimDireito();
    }
}

void TCampoMolduradoC::AtualizarSelo()
{
    // A seal on the left shifts the start of the text, which FimDoTexto does not reflect, so that
    // position always lays out again.
    if (FimDoTexto() != FReservaDireitaEncaixada || FPosicaoSelo == psEsquerda) ReposicionarConteudo();
    update();
}

// An invisible button has an empty rectangle and takes no click. The flag goes up before the
// content is cleared, so it is already set for anything that clearing triggers.
bool TCampoMolduradoC::CliqueNoLimpar(const QPoint& pt)
{
    const QRect r = RetanguloLimpar();
    if (r.isEmpty() || !r.contains(pt)) return false;
    FCliqueConsumido = true;
    LimparConteudo();
    return true;
}

// Reading resets the flag, so one click on the clear button is reported once.
bool TCampoMolduradoC::ConsumirClique()
{
    const bool v = FCliqueConsumido;
    FCliqueConsumido = false;
    return v;
}

// ---- painting --------------------------------------------------------------

void TCampoMolduradoC::Pintar(QPainter& p)
{
    // Covers the corners outside the frame as well, and must come first because the halo and frame
    // are drawn on top.
    PreencherRetangulo(p, rect(), CorDeFundoExterna());
    PintarCampo(p, false);
}

// The copy has no halo, clear button, focus or hover look, and no outer background; it draws the
// content itself as the last step.
void TCampoMolduradoC::PintarCopia(QPainter& p) { PintarCampo(p, true); }

void TCampoMolduradoC::PintarCampo(QPainter& p, bool copia)
{
    const QRect a = AreaCampo();
    const bool hab = isEnabled();
    const TColor acento = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
    const int raio = RaioEfetivoCampo();

    // 1. halo
    if (FHaloFoco && !copia && hab && (FErro || CampoFocado())) {
        // Drawn as a full shape before the frame, which then covers its middle and leaves only the
        // ring visible.
        const int h = Esc(3);
        DesenharRetanguloArredondado(p, a.adjusted(-h, -h, h, h), raio + h,
                                     MisturarCores(CorDeFundoExterna(), FErro ? Paleta.Erro : acento, 0.1), clNone, 0);
    }
    // 2. header, from the right
    if (TemCabecalho()) {
        QRect cab = LinhaCabecalho();
        // The free right edge of the header: the counter takes its share first, then the label and
        // pill divide what remains.
        int direita = cab.left() + cab.width();
        if (FMostrarContador) {
            const QString t = TextoDoContador();
            p.setFont(FFonteContador.fonte());
            p.setPen(ParaQColor(CorDoContador()));
            const int w = LarguraDoTexto(FFonteContador.fonte(), t);
            DesenharTexto(p, t, QRect(direita - w, cab.top(), w, cab.height()), DT_RIGHT | DT_VCENTER);
            direita -= w + Esc(8);
        }
        const QString marca = QStringLiteral("OBRIGATÓRIO");
        // Measured before the label is drawn so that the label can leave room for it. With the
        // edge at 150 and a pill of 70, a label starting at 2 gets 150 − 76 − 2 = 72.
        const int wPilula = FObrigatorio ? LarguraDaPilula(marca, &FFonteSelo.fonte(), ebSolido, icNenhum, FRecuoObrigatorio) : 0;
        int xPilula = cab.left();
        if (!FRotulo.isEmpty()) {
            const int fim = direita - (FObrigatorio ? wPilula + Esc(6) : 0);
            const QRect r(cab.left(), cab.top(), std::max(0, fim - cab.left()), cab.height());
            p.setFont(FFonteRotulo.fonte());
            p.setPen(ParaQColor(FFonteRotulo.cor() == clDefault ? Paleta.Texto : FFonteRotulo.cor()));
            const QFont& fr = FFonteRotulo.fonte();
            // Whole lines that fit: a row of 40 with lines of 18 gives 2. The inner maximum
            // prevents a division by zero.
            const int linhas = r.height() / std::max(1, AlturaDaLinha(fr));
            if (linhas >= 2 && LarguraDoTexto(fr, FRotulo) > r.width()) {
                // A row tall enough for more lines breaks a long label between words.
                DesenharTextoQuebrado(p, FRotulo, r, alEsquerda, vaMeio, linhas);
                // The pill goes after the widest of the broken lines, not after the full width
                // offered to the label.
                int maisLarga = 0;
                for (const QString& l : LinhasDoTexto(fr, FRotulo, r.width(), linhas))
                    maisLarga = std::max(maisLarga, LarguraDoTexto(fr, l));
                xPilula = cab.left() + maisLarga + Esc(6);
            } else {
                const QString visto = TextoQueCabe(fr, FRotulo, r.width());
                DesenharTexto(p, visto, r, DT_LEFT | DT_VCENTER);
                xPilula = cab.left() + LarguraDoTexto(fr, visto) + Esc(6);
            }
        }
        // With no room before the counter the pill is left out; with too little, the clip cuts it
        // at that edge. The save and restore keep the clip from reaching the later steps.
        if (FObrigatorio && xPilula < direita) {
            p.save();
            p.setClipRect(QRect(cab.left(), cab.top(), direita - cab.left(), cab.height()));
            if (FAlturaObrigatorio == 0) {
                PintarPilulaNaLinha(p, QRect(cab.left(), cab.top(), direita - cab.left(), cab.height()), marca,
                                    Paleta.Alerta, ebSolido, acEsquerda, &FFonteSelo.fonte(), xPilula, -1, icNenhum,
                                    FRecuoObrigatorio);
            } else {
                // An explicit height needs its own rectangle, centred in the header row.
                const QRect r(xPilula, cab.top() + (cab.height() - FAlturaObrigatorio) / 2, wPilula, FAlturaObrigatorio);
                PintarPilula(p, r, marca, Paleta.Alerta, ebSolido, &FFonteSelo.fonte(), -1, icNenhum, clDefault,
                             FRecuoObrigatorio);
            }
            p.restore();
        }
    }
    // 3. frame
    TColor borda;
    int larg;
    // Repeats the border rules without focus and hover, so a copy made while the field is focused
    // looks at rest; error and disabled still show.
    if (copia) {
        borda = !hab ? Paleta.DesabilitadoBorda : FErro ? Paleta.Erro : (FCorBorda == clDefault ? Paleta.BordaForte : FCorBorda);
        larg = FErro ? 2 : 1;
    } else {
        borda = CorDaBorda();
        larg = LarguraDaBorda();
    }
    DesenharRetanguloArredondado(p, a, raio, CorDoCampo(), borda, larg);
    // 4. icon
    if (FIcone != icNenhum) {
        const TColor c = !hab ? Paleta.TextoDesabilitado : FErro ? Paleta.Erro : Paleta.TextoMuted;
        if (FLadoIcone == 0)
            DesenharIcone(p, FIcone, RetanguloIcone(), c, 1.0);
        else
            DesenharIconeCentrado(p, FIcone, RetanguloIcone(), c, EscalaDoLado(FLadoIcone));
    }
    // 5. prefix
    if (!FPrefixo.isEmpty()) {
        p.setFont(FontePrefixo());
        p.setPen(ParaQColor(!hab ? Paleta.TextoDesabilitado : FCorPrefixo == clDefault ? Paleta.TextoMuted : FCorPrefixo));
        DesenharTexto(p, FPrefixo, RetanguloPrefixo(), DT_LEFT | DT_VCENTER);
    }
    // 6. seal
    TDadosSeloC selo;
    if (DadosDoSelo(selo)) {
        const QRect r = RetanguloSelo();
        // A disabled field greys the seal whatever its own colour.
        const TColor cor = hab ? (selo.Cor == clDefault ? Paleta.Acento : selo.Cor) : Paleta.TextoDesabilitado;
        if (FEstiloSelo == esFundo) {
            // This style lays its own background, with fully rounded ends, and must do so before
            // the pill's text and icon go on top.
            DesenharRetanguloArredondado(p, r, r.height() / 2, FCorFundoSelo == clDefault ? Paleta.SuperficieAlt : FCorFundoSelo,
                                         clNone, 0);
            PintarPilula(p, r, selo.Texto, cor, ebContorno, &FFonteSelo.fonte(), -1, selo.Icone, clNone, FRecuoSelo);
        } else {
            PintarPilula(p, r, selo.Texto, cor, FEstiloSelo == esSuave ? ebSuave : ebSolido, &FFonteSelo.fonte(), -1,
                         selo.Icone, clDefault, FRecuoSelo);
        }
    }
    // 7. clear button
    if (!copia && LimparVisivel()) {
        const QRect r = RetanguloLimpar();
        // By default a faint disc mixed from the field's current colour, so it follows setCor.
        PreencherCirculo(p, r.left(), r.top(), r.width(),
                         FCorLimpar == clDefault ? MisturarCores(CorDoCampo(), Paleta.Texto, 0.08) : FCorLimpar);
        // The automatic disc of 22 loses 5 on each side and leaves a cross of 12; a chosen side
        // gives the cross half of it, and dividing by 2.0 keeps the fraction, 25 giving 12.5.
        if (FLadoLimpar == 0)
            DesenharIcone(p, icX, r.adjusted(Esc(5), Esc(5), -Esc(5), -Esc(5)), Paleta.TextoMuted, 1.0);
        else
            DesenharIconeCentrado(p, icX, r, Paleta.TextoMuted, EscalaDoLado(FLadoLimpar / 2.0));
    }
    // 8. help row
    if (FAlturaAjuda > 0) {
        const QString t = TextoDaAjuda();
        if (!t.isEmpty()) {
            p.setFont(FFonteRotulo.fonte());
            // Same condition as in TextoDaAjuda, so ordinary help shown during an error keeps its
            // muted colour.
            p.setPen(ParaQColor(FErro && !FTextoErro.isEmpty() ? Paleta.Erro : Paleta.TextoMuted));
            DesenharTexto(p, TextoQueCabe(FFonteRotulo.fonte(), t, LinhaAjuda().width()), LinhaAjuda(), DT_LEFT | DT_VCENTER);
        }
    }
    // 9. content of a copy
    if (copia) DesenharConteudo(p);
}

} // namespace mesalto::controles
