/*
 * Builds, lays out, paints and operates an on-screen keyboard. The options become a flat list of
 * keys in row order, widths in key units become pixel rectangles, and that list serves painting
 * and lookups until an option or the size changes. A mouse release on the pressed key leads to
 * Pressionar, which changes the shift state or the page, or sends text or a command. These go
 * first to the owner's callback and then, as synthetic key events, to the target widget. A
 * callback may destroy the keyboard, so members are read after one only behind a QPointer check.
 */
#include "controles/cards/teclado_alfa.h"
#include "controles/cards/trocar_p.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/sombra.h"
#include "controles/foundation/texto.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace mesalto::controles {

using detalhe::Trocar;

namespace {
bool LetraUnica(const QString& s) { return s.size() == 1 && s.at(0).isLetter(); }

// Only a single letter changes case: "ç" becomes "Ç", while "7" and names such as SHIFT come back
// unchanged.
QString NaCaixa(const QString& s, bool maiusculas)
{
    if (!LetraUnica(s)) return s;
    return maiusculas ? s.toUpper() : s.toLower();
}

// Whatever matches no name becomes a text key, labelled in the current case. Chave keeps the case
// it was given, so lookups by identity don't depend on shift.
TTeclaAlfaC Tecla(const QString& chave, double largura, int linha, const TOpcoesTecladoC& o)
{
    TTeclaAlfaC t;
    t.Chave = chave;
    t.Largura = largura;
    t.Linha = linha;
    if (chave == QLatin1String("SHIFT")) {
        t.Papel = paShift;
        t.Icone = icShift;
    } else if (chave == QLatin1String("BS")) {
        t.Papel = paBackspace;
        t.Icone = icApagar;
    } else if (chave == QLatin1String("ENTER")) {
        t.Papel = paEnter;
        t.Rotulo = o.TextoEnter;
        t.Icone = icCheck;
    } else if (chave == QLatin1String("TAB")) {
        t.Papel = paTab;
        t.Rotulo = QStringLiteral("Tab");
    } else if (chave == QLatin1String("ESPACO")) {
        t.Papel = paEspaco;
        t.Rotulo = o.TextoEspaco;
    } else if (chave == QLatin1String("123") || chave == QLatin1String("ABC")) {
        t.Papel = paPagina;
        t.Rotulo = chave;
    } else if (chave == QLatin1String("ACENTOS")) {
        t.Papel = paPagina;
        t.Rotulo = QStringLiteral("áé");
    } else {
        t.Rotulo = NaCaixa(chave, o.Maiusculas);
    }
    return t;
}

// Edits take keys; a control holding one (the framed edit) hands over its inner edit.
bool EhEdicao(const QWidget* w)
{
    // A spin box counts as an edit itself, so AlvoAtual sends keys to it without looking for the
    // line edit inside.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}
} // namespace

// Keys come out in ascending Linha, which CalcularLayoutAlfa relies on. The widths of a row must
// add up to 10 units, as in 1.5 + 7 + 1.5 for the third; adding a key means taking its width from
// another one.
QVector<TTeclaAlfaC> MontarTeclasAlfa(const TOpcoesTecladoC& o)
{
    QVector<TTeclaAlfaC> r;
    int linha = 0;
    // Captures linha by reference, so keys get the row number current at each call and the
    // increments must stay between the calls.
    auto fila = [&](const QString& chaves) {
        for (const QString& c : chaves.split(QLatin1Char(' '), Qt::SkipEmptyParts)) r << Tecla(c, 1, linha, o);
    };
    if (o.MostrarNumeros) {
        fila(QStringLiteral("1 2 3 4 5 6 7 8 9 0"));
        ++linha;
    }
    // The third row opens with SHIFT on the letters page and with ABC, the way back, on the
    // others.
    QString l1, l2, l3, primeiraDaTerceira = QStringLiteral("ABC");
    switch (o.Pagina) {
    case tpLetras:
        primeiraDaTerceira = QStringLiteral("SHIFT");
        if (o.Layout == tlQwerty) {
            l1 = QStringLiteral("q w e r t y u i o p");
            l2 = QStringLiteral("a s d f g h j k l ç");
            l3 = QStringLiteral("z x c v b n m");
        } else {
            l1 = QStringLiteral("a b c d e f g h i j");
            l2 = QStringLiteral("k l m n o p q r s t");
            l3 = QStringLiteral("u v w x y z ç");
        }
        break;
    case tpSimbolos:
        l1 = QStringLiteral("@ # $ % & * ( ) - +");
        l2 = QStringLiteral("/ \\ : ; \" ' ! ? = _");
        l3 = QStringLiteral("[ ] { } < > ~");
        break;
    case tpAcentos:
        l1 = QStringLiteral("á à â ã é ê í ó ô õ");
        l2 = QStringLiteral("ú ü ç Á À Â Ã É Ê Í");
        l3 = QStringLiteral("Ó Ô Õ Ú Ü Ç");
        break;
    }
    fila(l1);
    ++linha;
    fila(l2);
    ++linha;
    r << Tecla(primeiraDaTerceira, 1.5, linha, o);
    fila(l3);
    if (o.Pagina == tpAcentos) {
        // Half a unit each, so the row stays 10 units and backspace stays on screen.
        r << Tecla(QStringLiteral("º"), 0.5, linha, o);
        r << Tecla(QStringLiteral("ª"), 0.5, linha, o);
    }
    r << Tecla(QStringLiteral("BS"), 1.5, linha, o);
    ++linha;
    const bool acentos = o.Pagina == tpLetras && o.MostrarAcentos;
    const double enter = o.EnterDestacado ? 1.5 : 1;
    // The page key, comma and full stop take 3.5 of the 10 units. Space gets what Enter, Tab and
    // the accents key leave of the other 6.5: 6.5 - 1 - 1 - 1 = 3.5 with a plain Enter, or 3 with
    // a highlighted one.
    double espaco = 6.5 - enter;
    if (o.MostrarTab) espaco -= 1;
    if (acentos) espaco -= 1;
    if (o.Pagina == tpLetras) {
        r << Tecla(QStringLiteral("123"), 1.5, linha, o);
        if (acentos) r << Tecla(QStringLiteral("ACENTOS"), 1, linha, o);
    } else {
        r << Tecla(QStringLiteral("ABC"), 1.5, linha, o);
    }
    r << Tecla(QStringLiteral(","), 1, linha, o);
    r << Tecla(QStringLiteral("ESPACO"), espaco, linha, o);
    r << Tecla(QStringLiteral("."), 1, linha, o);
    if (o.MostrarTab) r << Tecla(QStringLiteral("TAB"), 1, linha, o);
    r << Tecla(QStringLiteral("ENTER"), enter, linha, o);
    return r;
}

// Ten units and nine gaps fill the width between the margins. At 420 by 220 with five rows and a
// gap of 4, u = (420 - 4 - 36) / 10 = 38 and h = (220 - 4 - 16) / 5 = 40.
void CalcularLayoutAlfa(QVector<TTeclaAlfaC>& teclas, const QSize& s, int espacamento, int alturaTecla)
{
    const int m = 2;
    const int g = espacamento > 0 ? espacamento : 4;
    // An empty list counts as one row, which avoids dividing by zero.
    const int n = teclas.isEmpty() ? 1 : teclas.last().Linha + 1;
    // The cap comes after the minimum of 28, so alturaTecla can still make keys lower than that.
    // Height left over stays below the last row.
    int h = std::max(28, (s.height() - 2 * m - (n - 1) * g) / n);
    if (alturaTecla > 0 && alturaTecla < h) h = alturaTecla;
    const double u = std::max(1.0, (s.width() - 2 * m - 9.0 * g) / 10.0);
    int linha = -1;
    double x = m;
    int y = m;
    for (auto& t : teclas) {
        if (t.Linha != linha) {
            linha = t.Linha;
            y = (h + g) * linha + m;
            x = m;
        }
        // Both edges are rounded from the exact x, so rounding errors don't add up along the row.
        const int esquerda = int(std::nearbyint(x));
        // A wide key also covers the gaps it spans: 1.5 units with u = 38 and g = 4 give 57 + 2 =
        // 59 pixels, and x advances by 63. Two half keys of 17 advance 21 each, the same 42 as one
        // normal key with its gap.
        const int direita = int(std::nearbyint(x + t.Largura * u + (t.Largura - 1) * g));
        t.Area = QRect(esquerda, y, direita - esquerda, h);
        x += t.Largura * u + t.Largura * g;
    }
}

// ---- TTecladoAlfaC ------------------------------------------------------------------

TTecladoAlfaC::TTecladoAlfaC(QWidget* parent) : TControleJanelaC(parent)
{
    resize(420, 220);
    // mouseMoveEvent repaints just the keys whose hover state changes.
    FRepintarNoHover = false;
    // A click never takes the focus from the edit being typed into.
    setFocusPolicy(Qt::NoFocus);
    // Shown as a window of its own, the keyboard would otherwise become active and take the focus
    // from the edit.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    FFonteTecla.Padrao(Paleta.Fonte, Paleta.TamanhoDestaque, false, false, clDefault);
}

TTecladoAlfaC::~TTecladoAlfaC() = default;

// Only marks the key list as stale; GarantirLayout rebuilds it on the next read, so several
// setters in a row cost one rebuild.
void TTecladoAlfaC::Invalidar()
{
    FLayoutValido = false;
    update();
}

// Options that change the keys, their labels or their geometry drop the layout. From setRaioCanto
// on, the setters affect only the drawing and just repaint.
void TTecladoAlfaC::setLayout(TLayoutTecladoC v) { if (Trocar(FOpcoes.Layout, v)) Invalidar(); }
void TTecladoAlfaC::setPagina(TPaginaTecladoC v) { if (Trocar(FOpcoes.Pagina, v)) Invalidar(); }
void TTecladoAlfaC::setMaiusculas(bool v) { if (Trocar(FMaiusculas, v)) Invalidar(); }
void TTecladoAlfaC::setFixas(bool v) { if (Trocar(FFixas, v)) Invalidar(); }
void TTecladoAlfaC::setMostrarNumeros(bool v) { if (Trocar(FOpcoes.MostrarNumeros, v)) Invalidar(); }
void TTecladoAlfaC::setMostrarAcentos(bool v) { if (Trocar(FOpcoes.MostrarAcentos, v)) Invalidar(); }
void TTecladoAlfaC::setMostrarTab(bool v) { if (Trocar(FOpcoes.MostrarTab, v)) Invalidar(); }
void TTecladoAlfaC::setEnterDestacado(bool v) { if (Trocar(FOpcoes.EnterDestacado, v)) Invalidar(); }
void TTecladoAlfaC::setTextoEspaco(const QString& v) { if (Trocar(FOpcoes.TextoEspaco, v)) Invalidar(); }
void TTecladoAlfaC::setTextoEnter(const QString& v) { if (Trocar(FOpcoes.TextoEnter, v)) Invalidar(); }
void TTecladoAlfaC::setAlturaTecla(int v) { if (Trocar(FAlturaTecla, std::max(0, v))) Invalidar(); }
void TTecladoAlfaC::setEspacamento(int v) { if (Trocar(FEspacamento, std::max(0, v))) Invalidar(); }
void TTecladoAlfaC::setRaioCanto(int v) { if (Trocar(FRaioCanto, v)) update(); }
void TTecladoAlfaC::setElevacao(TElevacaoC v) { if (Trocar(FElevacao, std::clamp(v, 0, 4))) update(); }
void TTecladoAlfaC::setCorTecla(TColor v) { if (Trocar(FCorTecla, v)) update(); }
void TTecladoAlfaC::setCorTextoTecla(TColor v) { if (Trocar(FCorTextoTecla, v)) update(); }
void TTecladoAlfaC::setCorAcento(TColor v) { if (Trocar(FCorAcento, v)) update(); }

void TTecladoAlfaC::setFonteTecla(const QFont& f)
{
    FFonteTecla.setFonte(f);
    update();
}

// Compares the size as well as the flag, because Qt postpones the resize event of a hidden widget
// and a lookup made before showing would see old rectangles.
void TTecladoAlfaC::GarantirLayout()
{
    if (FLayoutValido && FLayoutTamanho == size()) return;
    TOpcoesTecladoC o = FOpcoes;
    // One-shot shift and caps lock are separate fields, merged here into a copy.
    // FOpcoes.Maiusculas is not where the current state is kept.
    o.Maiusculas = FMaiusculas || FFixas;
    FTeclas = MontarTeclasAlfa(o);
    CalcularLayoutAlfa(FTeclas, size(), FEspacamento, FAlturaTecla);
    FLayoutTamanho = size();
    FLayoutValido = true;
}

int TTecladoAlfaC::ContagemTeclas()
{
    GarantirLayout();
    return FTeclas.size();
}

// An index holds only for the current page and options, so don't keep it across a change. Out of
// range gives an empty string.
QString TTecladoAlfaC::ChaveDaTecla(int i)
{
    GarantirLayout();
    return i >= 0 && i < FTeclas.size() ? FTeclas[i].Chave : QString();
}

QString TTecladoAlfaC::RotuloDaTecla(int i)
{
    GarantirLayout();
    return i >= 0 && i < FTeclas.size() ? FTeclas[i].Rotulo : QString();
}

QRect TTecladoAlfaC::RetanguloTecla(int i)
{
    GarantirLayout();
    return i >= 0 && i < FTeclas.size() ? FTeclas[i].Area : QRect();
}

int TTecladoAlfaC::TeclaEm(int x, int y)
{
    GarantirLayout();
    for (int i = 0; i < FTeclas.size(); ++i)
        if (FTeclas[i].Area.contains(x, y)) return i;
    return -1;
}

// Compares the identity, not the label: on the letters page "a" is found with shift on or off, and
// "A" gives -1.
int TTecladoAlfaC::IndiceDaChave(const QString& chave)
{
    GarantirLayout();
    for (int i = 0; i < FTeclas.size(); ++i)
        if (FTeclas[i].Chave == chave) return i;
    return -1;
}

// A fixed target wins over the focus, whatever FEnviarParaFoco says. Once that target is
// destroyed, FAlvo reads as null and the focused widget is used if the option is on.
QWidget* TTecladoAlfaC::AlvoAtual() const
{
    QWidget* alvo = FAlvo ? FAlvo.data() : (FEnviarParaFoco ? QApplication::focusWidget() : nullptr);
    // Searches direct children only and takes the first edit. If there is none, the container
    // itself stays the target.
    if (alvo && !EhEdicao(alvo)) {
        for (auto* o : alvo->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && EhEdicao(w)) {
                alvo = w;
                break;
            }
        }
    }
    if (!alvo || alvo == this) return nullptr;
    return alvo;
}

// The target is looked up after OnTecla, so a callback that moves the focus redirects this very
// text. The event has key code 0, as the edits insert from its text.
void TTecladoAlfaC::EnviarTexto(const QString& texto)
{
    QPointer<TTecladoAlfaC> vivo(this);
    if (OnTecla) OnTecla(this, texto);
    if (!vivo) return;
    QWidget* alvo = AlvoAtual();
    if (!alvo) return;
    QKeyEvent aperto(QEvent::KeyPress, 0, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &aperto);
    QKeyEvent soltura(QEvent::KeyRelease, 0, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &soltura);
}

void TTecladoAlfaC::EnviarComando(TComandoTecladoC c)
{
    QPointer<TTecladoAlfaC> vivo(this);
    if (OnComando) OnComando(this, c);
    if (!vivo) return;
    QWidget* alvo = AlvoAtual();
    if (!alvo) return;
    if (c == tcTab) {
        // Along the window's focus chain; a target that is its own window has none.
        if (alvo->window() == alvo) return;
        // Only the press is sent, since QWidget moves the focus on the press of Tab. A text edit
        // that accepts tabs inserts one instead.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(alvo, &tab);
        return;
    }
    const int tecla = c == tcBackspace ? Qt::Key_Backspace : Qt::Key_Return;
    const QString texto = c == tcBackspace ? QStringLiteral("\b") : QStringLiteral("\r");
    QKeyEvent aperto(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &aperto);
    if (!vivo || !alvo) return;
    QKeyEvent soltura(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &soltura);
}

// Works for keys that aren't on the current page too. chave may refer to an entry of FTeclas, as
// it does from mouseReleaseEvent, so no branch reads it after acting: a callback could cause the
// list to be rebuilt.
void TTecladoAlfaC::Pressionar(const QString& chave)
{
    if (!isEnabled() || chave.isEmpty()) return;
    if (chave == QLatin1String("SHIFT")) {
        // Shift goes from off to one-shot to caps lock and back to off. Caps lock reached this way
        // has both flags set, so leaving it must clear both, or a one-shot shift would remain.
        if (FFixas) {
            FFixas = false;
            FMaiusculas = false;
        } else if (FMaiusculas) {
            FFixas = true;
        } else {
            FMaiusculas = true;
        }
        Invalidar();
    } else if (chave == QLatin1String("BS")) {
        EnviarComando(tcBackspace);
    } else if (chave == QLatin1String("ENTER")) {
        EnviarComando(tcEnter);
    } else if (chave == QLatin1String("TAB")) {
        EnviarComando(tcTab);
    } else if (chave == QLatin1String("ESPACO")) {
        // Space doesn't use up a one-shot shift: SHIFT, ESPACO and "a" send " A".
        EnviarTexto(QStringLiteral(" "));
    } else if (chave == QLatin1String("123")) {
        setPagina(tpSimbolos);
    } else if (chave == QLatin1String("ABC")) {
        setPagina(tpLetras);
    } else if (chave == QLatin1String("ACENTOS")) {
        setPagina(tpAcentos);
    } else {
        QPointer<TTecladoAlfaC> vivo(this);
        EnviarTexto(NaCaixa(chave, FMaiusculas || FFixas));
        // Digits and punctuation end the one-shot shift just as letters do.
        if (vivo && FMaiusculas && !FFixas) {
            FMaiusculas = false;  // one-shot shift
            Invalidar();
        }
    }
}

void TTecladoAlfaC::RepintarTecla(int i)
{
    if (i >= 0 && i < FTeclas.size()) update(FTeclas[i].Area);
}

// Pressing only remembers the key; nothing is sent until the release, so sliding off the key
// cancels it.
void TTecladoAlfaC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    FIndicePressionado = TeclaEm(e->position().toPoint().x(), e->position().toPoint().y());
    RepintarTecla(FIndicePressionado);
}

void TTecladoAlfaC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    const int i = TeclaEm(e->position().toPoint().x(), e->position().toPoint().y());
    if (i == FIndiceSobMouse) return;
    RepintarTecla(FIndiceSobMouse);
    FIndiceSobMouse = i;
    RepintarTecla(i);
}

void TTecladoAlfaC::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<TTecladoAlfaC> vivo(this);
    TControleJanelaC::mouseReleaseEvent(e);
    if (!vivo || e->button() != Qt::LeftButton || FIndicePressionado < 0) return;
    const int i = FIndicePressionado;
    // Cleared before Pressionar, which stays the last step because what it runs may delete the
    // keyboard.
    FIndicePressionado = -1;
    RepintarTecla(i);
    if (i < FTeclas.size() && FTeclas[i].Area.contains(e->position().toPoint())) Pressionar(FTeclas[i].Chave);
}

void TTecladoAlfaC::leaveEvent(QEvent* e)
{
    TControleJanelaC::leaveEvent(e);
    RepintarTecla(FIndiceSobMouse);
    FIndiceSobMouse = -1;
}

void TTecladoAlfaC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Invalidar();
}

void TTecladoAlfaC::Pintar(QPainter& p)
{
    GarantirLayout();
    PreencherRetangulo(p, rect(), Paleta.SuperficieArea);
    const bool habilitado = isEnabled();
    const QFont& fonte = FFonteTecla.fonte();
    // Icons grow with the key font: 22 pixels give a scale of 2.0, and anything under 11 keeps
    // 1.0.
    const double escala = std::max(1.0, std::abs(QFontInfo(fonte).pixelSize()) / 11.0);
    for (int i = 0; i < FTeclas.size(); ++i) {
        const TTeclaAlfaC& t = FTeclas[i];
        if (t.Area.isEmpty()) continue;
        const bool ativa = (t.Papel == paShift && (FMaiusculas || FFixas))
                           || (t.Papel == paPagina && t.Chave != QLatin1String("ABC") && FOpcoes.Pagina != tpLetras);
        TColor fundo, conteudo;
        if (t.Papel == paTexto) {
            fundo = FCorTecla == clDefault ? Paleta.Superficie : FCorTecla;
            conteudo = FCorTextoTecla == clDefault ? Paleta.Texto : FCorTextoTecla;
        } else if (t.Papel == paEspaco) {
            fundo = FCorTecla == clDefault ? Paleta.Superficie : FCorTecla;
            conteudo = FCorTextoTecla == clDefault ? Paleta.TextoMuted : FCorTextoTecla;
        } else if (t.Papel == paEnter && FOpcoes.EnterDestacado) {
            fundo = Paleta.Sucesso;
            conteudo = Paleta.SobreAcento;
        } else {
            const TColor a = FCorAcento == clDefault ? Paleta.Acento : FCorAcento;
            fundo = ativa ? a : MisturarCores(Paleta.Superficie, a, 0.12);
            conteudo = ativa ? Paleta.SobreAcento : a;
        }
        // Disabled replaces the role's colours altogether. Pressed is tested before hover, so the
        // held key under the mouse gets the 0.14 mix.
        if (!habilitado) {
            fundo = Paleta.DesabilitadoFundo;
            conteudo = Paleta.TextoDesabilitado;
        } else if (i == FIndicePressionado) {
            fundo = MisturarCores(fundo, clBlack, 0.14);
        } else if (i == FIndiceSobMouse) {
            fundo = MisturarCores(fundo, clBlack, 0.06);
        }
        // The body is computed from the full elevation even while pressed, so it stays in place
        // and only the shadow drops a step, say from 2 to 1.
        const QRect corpo = AreaSemSombra(t.Area, FElevacao);
        const int raio = std::min(FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto, corpo.height() / 2);
        const int elev = habilitado ? std::max(0, FElevacao - (i == FIndicePressionado ? 1 : 0)) : 0;
        if (elev > 0) DesenharSombraElevacao(p, corpo, raio, elev, clBlack);
        DesenharRetanguloArredondado(p, corpo, raio, fundo, Paleta.Borda, 1);
        p.setFont(fonte);
        p.setPen(ParaQColor(conteudo));
        if (t.Icone != icNenhum && !t.Rotulo.isEmpty()) {
            const int tw = LarguraDoTexto(fonte, t.Rotulo);
            const int lado = LadoDoIcone(escala);
            // Centres label, gap of 6 and icon as one group, at least 4 pixels from the left. For
            // a key 60 wide, a label of 24 and an icon of 12, the label starts at (60 - 24 - 6 -
            // 12) / 2 = 9.
            const int x = std::max(t.Area.left() + 4, t.Area.left() + (t.Area.width() - tw - 6 - lado) / 2);
            DesenharTextoCentrado(p, t.Rotulo, QRect(x, t.Area.top(), tw, t.Area.height()), DT_LEFT);
            DesenharIcone(p, t.Icone, QRect(x + tw + 6, t.Area.top(), lado, t.Area.height()), conteudo, escala);
        } else if (t.Icone != icNenhum) {
            DesenharIcone(p, t.Icone, t.Area, conteudo, escala);
        } else {
            DesenharTextoCentrado(p, t.Rotulo, t.Area, DT_CENTER);
        }
    }
}

void TTecladoAlfaC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FAlturaTecla, m, d);
    EscalarMedida(FEspacamento, m, d);
    // A negative radius stands for the theme's own and must not be scaled.
    if (FRaioCanto > 0) EscalarMedida(FRaioCanto, m, d);
    EscalarFonte(&FFonteTecla, m, d);
    Invalidar();
}

void RegistrarTecladoAlfa()
{
    // The slot must come without a layout, since a widget holds only one. It becomes the
    // keyboard's parent and so destroys it.
    RegistrarTecladoDeToque([](QWidget* slot, std::function<void(TComandoTecladoC)> aoComando) -> QWidget* {
        auto* teclado = new TTecladoAlfaC(slot);
        teclado->setObjectName(QStringLiteral("tecAlfaTeclado"));
        auto* caixa = new QVBoxLayout(slot);
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->addWidget(teclado);
        // The callback keeps its own copy of aoComando, which runs before the key event reaches
        // the edit.
        teclado->OnComando = [aoComando](TTecladoAlfaC*, TComandoTecladoC c) {
            if (aoComando) aoComando(c);
        };
        return teclado;
    });
}

} // namespace mesalto::controles
