/*
 * Keeps the scale factor in force for the process, turns design sizes into scaled ones and
 * resolves colours by name. Sizes take two routes. Values read while a control is being handled
 * are multiplied by fatorCorrente, which EntrarEscalaDoControle sets and RestaurarFatorCorrente
 * puts back. Measures stored in fields and fonts are rewritten in place by EscalarMedida and
 * EscalarFonte, which ask the armed registry if there is one and use MulDiv otherwise. The factors
 * and the registry pointer are plain variables without a lock, so these calls belong on one
 * thread.
 */
#include "controles/foundation/paleta.h"

#include "plataforma/nucleo/formatador.h"

#include <QWidget>
#include <cmath>

namespace mesalto::controles {

const TPaletaC Paleta{};
TModosC Modos{};
ProvedorPpiFn ProvedorPpi = nullptr;

namespace {
// Fixed at 1.0, so Escalar and EscalarPeloFatorCorrente give equal results here.
const double fatorGlobal = 1.0;
double fatorCorrente = 1.0;
bool escalaEmMudancaDpi = false;
// Not owned. Desarmar and the registry's destructor clear it.
TRegistroEscalaC* registroArmado = nullptr;
} // namespace

// ---- modes ----------------------------------------------------------------

int PPIAtual(const QWidget* controle)
{
    return controle ? controle->logicalDpiX() : 96;
}

double FatorPPI(const QWidget* controle)
{
    if (!Modos.EscalaPorPpi || !controle) return 1.0;
    // A provider, when set, replaces the widget's own reading. 144 gives 1.5; zero or a negative
    // reading gives 1.0, so sizes never collapse.
    const int ppi = ProvedorPpi ? ProvedorPpi(controle) : PPIAtual(controle);
    return ppi > 0 ? ppi / 96.0 : 1.0;
}

bool PodeUsarBufferDuplo(bool herdado)
{
    // False only when nothing is inherited and BufferDuploDoSistema is on.
    return herdado || !Modos.BufferDuploDoSistema;
}

bool FonteDpiNativaAtiva(bool emMudancaDpi)
{
    return emMudancaDpi && Modos.FonteDpiNativa;
}

bool AnimacoesAtivas()
{
    if (Modos.ModoAnimacao == 1) return true;
    if (Modos.ModoAnimacao == 2) return false;
    // True for an unset variable and for one set to empty text. Any other value, "0" included,
    // turns animations off.
    return qEnvironmentVariableIsEmpty("QUORVEL_SEM_ANIMACAO");
}

// ---- rounding and scaling ---------------------------------------------------

int ArredondarPar(double x)
{
    // nearbyint follows the floating-point rounding mode, by default ties to even: 2.5 gives 2 and
    // 3.5 gives 4.
    return int(std::nearbyint(x));
}

int ArredondarAfastandoDoZero(double x)
{
    return x >= 0 ? int(std::trunc(x + 0.5)) : int(std::trunc(x - 0.5));
}

double ArredondarCasas(double valor, int casas)
{
    // Negative places count as 0, which rounds to a whole number.
    const double p = std::pow(10.0, std::max(casas, 0));
    const double x = valor * p;
    // The 1e-9 makes up for binary fractions: 1.005 × 100 is held just under 100.5, and without it
    // the result would be 1.00 instead of 1.01. The negative branch mirrors this.
    if (x >= 0) return std::trunc(x + 0.5 + 1e-9) / p;
    return -std::trunc(0.5 - x + 1e-9) / p;
}

int MulDiv(int valor, int m, int d)
{
    if (d == 0) return -1;
    // 64 bits, so the product cannot overflow before the division.
    const qint64 n = qint64(valor) * m;
    // Division truncates toward zero and the remainder keeps n's sign. 5 × 3 / 2 has quotient 7
    // and remainder 1; twice 1 reaches 2, so the result is 8. The direction of the step comes from
    // the signs of n and d because the quotient may be 0: −1 × 1 / 2 must give −1.
    const qint64 q = n / d;
    const qint64 resto = n % d;
    // half away from zero, as the platform's MulDiv
    if (2 * std::llabs(resto) >= std::llabs(qint64(d))) return int(q + (((n < 0) != (d < 0)) ? -1 : 1));
    return int(q);
}

double FatorGlobal() { return fatorGlobal; }
double FatorCorrente() { return fatorCorrente; }

int Escalar(int valor)
{
    if (fatorGlobal == 1.0 && fatorCorrente == 1.0) return valor;
    return ArredondarPar(valor * fatorGlobal * fatorCorrente);
}

int EscalarPeloFatorCorrente(int valor)
{
    if (fatorCorrente == 1.0) return valor;
    return ArredondarPar(valor * fatorCorrente);
}

// These accessors compute on each call, so a result holds only for the factor then in force and
// should not be kept across controls. At 1.5, RaioBotao turns 5 into 7.5 and then 8, while
// LarguraBarraFina turns 3 into 4.5 and then 4.
int TPaletaC::RaioBotao() const { return EscalarPeloFatorCorrente(FRaioBotao); }
int TPaletaC::RaioPainel() const { return EscalarPeloFatorCorrente(FRaioPainel); }
int TPaletaC::RaioCampo() const { return EscalarPeloFatorCorrente(FRaioCampo); }
int TPaletaC::RaioTile() const { return EscalarPeloFatorCorrente(FRaioTile); }
int TPaletaC::AlturaBotao() const { return EscalarPeloFatorCorrente(FAlturaBotao); }
int TPaletaC::Recuo() const { return EscalarPeloFatorCorrente(FRecuo); }
int TPaletaC::RecuoCompacto() const { return EscalarPeloFatorCorrente(FRecuoCompacto); }
int TPaletaC::LarguraBarra() const { return EscalarPeloFatorCorrente(FLarguraBarra); }
int TPaletaC::LarguraBarraFina() const { return EscalarPeloFatorCorrente(FLarguraBarraFina); }
int TPaletaC::RecuoBarra() const { return EscalarPeloFatorCorrente(FRecuoBarra); }

void EscalarMedida(int& valor, int m, int d)
{
    if (valor <= 0) return;
    if (registroArmado) {
        // m and d are not used on this path: the registry works from the factors given to Armar.
        // The field must keep its address between passes to be recognised.
        valor = registroArmado->Aplicar(&valor, valor);
        return;
    }
    valor = MulDiv(valor, m, d);
}

namespace {
int alturaEmPixels(const QFont& f)
{
    if (f.pixelSize() > 0) return f.pixelSize();
    // Points become pixels at 96 DPI: 9 points give 12.
    return std::max(1, int(std::lround(f.pointSizeF() * 96.0 / 72.0)));
}

void escalarAltura(QFont& fonte, const void* chave, int m, int d)
{
    // Heights are kept positive in pixels here; the platform's negative height
    // convention scales the same way.
    const int atual = alturaEmPixels(fonte);
    const int nova = registroArmado ? registroArmado->Aplicar(chave, atual) : MulDiv(atual, m, d);
    // QFont does not accept a pixel size of 0, so a strong reduction stops at 1.
    fonte.setPixelSize(std::max(1, nova));
}
} // namespace

void EscalarFonte(QFont& fonte, int m, int d)
{
    escalarAltura(fonte, &fonte, m, d);
}

void EscalarFonte(TFonteTemaC* fonte, int m, int d)
{
    if (!fonte) return;
    // Rescaling is not a user change. If it left the font touched, FonteArmazenavel would have it
    // stored at the scaled size.
    const bool tocada = fonte->tocada_;
    escalarAltura(fonte->fonte_, fonte, m, d);
    fonte->tocada_ = tocada;
}

// Hand the returned value back to RestaurarMudancaDpi, so that an inner change that ends does not
// clear the mark of an outer one.
bool MarcarMudancaDpi(bool valor)
{
    const bool anterior = escalaEmMudancaDpi;
    escalaEmMudancaDpi = valor;
    return anterior;
}
void RestaurarMudancaDpi(bool valor) { escalaEmMudancaDpi = valor; }
bool EscalaEmMudancaDpi() { return escalaEmMudancaDpi; }

double EntrarEscalaDoControle(const QWidget* controle, double fatorJanela)
{
    const double anterior = fatorCorrente;
    const double f = fatorJanela > 0 ? fatorJanela : 1.0;
    // Replaces the factor in force instead of multiplying it, so nested entries do not compound. A
    // window factor of 1.25 with a PPI factor of 1.5 gives 1.875. Nested callers must restore in
    // reverse order.
    fatorCorrente = f * FatorPPI(controle);
    return anterior;
}

void RestaurarFatorCorrente(double valor) { fatorCorrente = valor; }

// ---- scale registry -------------------------------------------------------

TRegistroEscalaC* RegistroArmado() { return registroArmado; }

TRegistroEscalaC::~TRegistroEscalaC()
{
    // EscalarMedida would otherwise follow a pointer to a destroyed registry.
    if (registroArmado == this) registroArmado = nullptr;
}

void TRegistroEscalaC::Armar(double fatorAnterior, double fatorAlvo)
{
    // Aplicar divides by this value, so zero and negatives become 1.0.
    fatorAnterior_ = fatorAnterior > 0 ? fatorAnterior : 1.0;
    fatorAlvo_ = fatorAlvo;
    // A new number for each pass lets Desarmar tell the entries written in this pass from older
    // ones.
    ++geracao_;
    armado_ = true;
    registroArmado = this;
}

void TRegistroEscalaC::Desarmar()
{
    // Another registry may have been armed since, and its pointer must stay.
    if (registroArmado == this) registroArmado = nullptr;
    armado_ = false;
    // Keys are bare addresses. An entry left behind by a destroyed field could answer for a new
    // one placed at the same address.
    for (auto it = entradas_.begin(); it != entradas_.end();) {
        if (it->second.Geracao != geracao_)
            it = entradas_.erase(it);
        else
            ++it;
    }
}

void TRegistroEscalaC::Rebasear(double f)
{
    if (f <= 0) return;
    // Ultimo stays as it is, so the next Aplicar still recognises the field's value and starts
    // from the changed design.
    for (auto& [chave, e] : entradas_) e.Design *= f;
}

// Scales from the remembered design value, not from the last rounded one. A design of 5 taken to
// 1.25 gives 6; taken next to 1.5 it is 5 × 1.5 = 7.5, so 8, where scaling the 6 would give 7. A
// return to 1.0 gives 5 again.
int TRegistroEscalaC::Aplicar(const void* chave, int atual)
{
    auto it = entradas_.find(chave);
    double design;
    // A first sight of the field, or a value set by other code since the last pass: the current
    // value then defines a new design, taken back through the previous factor.
    if (it == entradas_.end() || it->second.Ultimo != atual)
        design = atual / fatorAnterior_;
    else
        design = it->second.Design;
    // Halves go away from zero here, unlike in Escalar: 2.5 gives 3, not 2.
    const int resultado = ArredondarAfastandoDoZero(design * fatorAlvo_);
    entradas_[chave] = TEntrada{design, resultado, geracao_};
    return resultado;
}

// ---- theme font -------------------------------------------------------------

void TFonteTemaC::setFonte(const QFont& f)
{
    fonte_ = f;
    tocada_ = true;
}

void TFonteTemaC::setCor(TColor c)
{
    cor_ = c;
    tocada_ = true;
}

void TFonteTemaC::setTamanho(int pontos)
{
    // Kept in pixels at 96 DPI, so 8 points become 10.67 and then 11. The window's scale comes
    // later, through EscalarFonte.
    fonte_.setPixelSize(std::max(1, MulDiv(pontos, 96, 72)));
    tocada_ = true;
}

void TFonteTemaC::setNegrito(bool n)
{
    fonte_.setBold(n);
    tocada_ = true;
}

void TFonteTemaC::Padrao(const QString& nome, int tamanho, bool negrito, bool italico, TColor cor)
{
    // Starting from a new QFont also drops attributes not set below, such as underline.
    fonte_ = QFont(nome);
    fonte_.setPixelSize(std::max(1, MulDiv(tamanho, 96, 72)));
    fonte_.setBold(negrito);
    fonte_.setItalic(italico);
    if (cor != clDefault) cor_ = cor;
    tocada_ = false;
}

bool FonteArmazenavel(const TFonteTemaC* fonte)
{
    return !fonte || fonte->Tocada();
}

QFont FonteDaPaleta(int pontos, bool negrito)
{
    QFont f(Paleta.Fonte);
    f.setPixelSize(std::max(1, MulDiv(pontos, 96, 72)));
    f.setBold(negrito);
    return f;
}

// ---- colours by name --------------------------------------------------------

const QVector<TCorTemaC>& CoresDoTema()
{
    // Built on the first call. The pointers aim into Paleta, which lives as long as the program. A
    // new palette colour is found by name only once it has a row here.
    static const QVector<TCorTemaC> tabela = {
        {QStringLiteral("Superficie"), &Paleta.Superficie},
        {QStringLiteral("SuperficieArea"), &Paleta.SuperficieArea},
        {QStringLiteral("SuperficieAlt"), &Paleta.SuperficieAlt},
        {QStringLiteral("Acento"), &Paleta.Acento},
        {QStringLiteral("AcentoClaro"), &Paleta.AcentoClaro},
        {QStringLiteral("AcentoPill"), &Paleta.AcentoPill},
        {QStringLiteral("AcentoBorda"), &Paleta.AcentoBorda},
        {QStringLiteral("SobreAcento"), &Paleta.SobreAcento},
        {QStringLiteral("Texto"), &Paleta.Texto},
        {QStringLiteral("TextoMuted"), &Paleta.TextoMuted},
        {QStringLiteral("TextoDesabilitado"), &Paleta.TextoDesabilitado},
        {QStringLiteral("Borda"), &Paleta.Borda},
        {QStringLiteral("BordaForte"), &Paleta.BordaForte},
        {QStringLiteral("Separador"), &Paleta.Separador},
        {QStringLiteral("Halo"), &Paleta.Halo},
        {QStringLiteral("Sucesso"), &Paleta.Sucesso},
        {QStringLiteral("Alerta"), &Paleta.Alerta},
        {QStringLiteral("AlertaClaro"), &Paleta.AlertaClaro},
        {QStringLiteral("Erro"), &Paleta.Erro},
        {QStringLiteral("ErroFundo"), &Paleta.ErroFundo},
        {QStringLiteral("ErroBorda"), &Paleta.ErroBorda},
        {QStringLiteral("DesabilitadoFundo"), &Paleta.DesabilitadoFundo},
        {QStringLiteral("DesabilitadoBorda"), &Paleta.DesabilitadoBorda},
    };
    return tabela;
}

// Ignores case and outer spaces; cor is left untouched when nothing matches.
bool CorDoTemaPorNome(const QString& nome, TColor& cor)
{
    const QString n = nome.trimmed();
    for (const auto& c : CoresDoTema()) {
        if (c.Nome.compare(n, Qt::CaseInsensitive) == 0) {
            cor = *c.Campo;
            return true;
        }
    }
    return false;
}

namespace {
struct NomeDeCor {
    const char* nome;
    // Blue, green, red from the high byte down: clRed is 0x0000FF and clBlue 0xFF0000.
    TColor cor;
};
// The platform's colour constant names.
const NomeDeCor nomesDeCor[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},    {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},      {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},   {"clNone", clNone},
    {"clDefault", clDefault},   {"clWindow", clWindow},    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},   {"clBtnText", clBtnText},  {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText},
};
} // namespace

// Palette names are tried first, then the constant names, then numbers, so a name wins over a
// numeric reading.
TColor TextoParaCor(const QString& texto, TColor padrao)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return padrao;
    TColor cor;
    if (CorDoTemaPorNome(t, cor)) return cor;
    for (const auto& n : nomesDeCor)
        if (t.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) return n.cor;
    bool ok = false;
    qint64 v = 0;
    // "$0000FF" reads as 255, the same value as clRed.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The range covers signed and unsigned 32-bit spellings: "-1" and "$FFFFFFFF" both end as the
    // same 32 bits.
    if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL) return padrao;
    return TColor(quint32(v));
}

QString FormatarMoeda(double valor)
{
    return mesalto::FormatFloat(Paleta.FormatoMoeda, valor);
}

} // namespace mesalto::controles
