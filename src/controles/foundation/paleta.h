#pragma once
// The library's theme palette and the scaling rule every design size passes
// through. Nothing here paints.
//
// Design sizes are values at 96 DPI. Escalar() multiplies them by the factor of
// the window whose control is handling the current event (FatorCorrente), which
// base controls set around their event handling (see fator_janela.h).

#include "controles/foundation/cor.h"

#include <QFont>
#include <QString>
#include <QVector>
#include <unordered_map>

class QWidget;

namespace mesalto::controles {

struct TPaletaC {
    TColor Superficie = 0x00FFFFFF;
    TColor SuperficieArea = 0x00FBF9F8;
    TColor SuperficieAlt = 0x00F4ECE6;
    TColor Acento = 0x0052351F;
    TColor AcentoClaro = 0x00D4BCA9;
    TColor AcentoPill = 0x006B4933;
    TColor AcentoBorda = 0x00805F4A;
    TColor SobreAcento = 0x00FFFFFF;
    TColor Texto = 0x00241F1B;
    TColor TextoMuted = 0x0070645C;
    TColor TextoDesabilitado = 0x00C0B6AF;
    TColor Borda = 0x00E5D4C8;
    TColor BordaForte = 0x00AFAFAB;
    TColor Separador = 0x00F5EEE8;
    TColor Halo = 0x00FBF1E6;
    TColor Sucesso = 0x004F7D2E;
    TColor Alerta = 0x00005BB8;
    TColor AlertaClaro = 0x007B99F0;
    TColor Erro = 0x002D2DA3;
    TColor ErroFundo = 0x00EBEBFC;
    TColor ErroBorda = 0x009595F0;
    TColor DesabilitadoFundo = 0x00FAF8F7;
    TColor DesabilitadoBorda = 0x00E0E4EA;

    int AlturaMinPolegar = 28;   // shortest scroll-bar thumb
    int LimiarArraste = 6;       // pointer travel before a press becomes a drag
    int LimiarArrasteFilho = 8;  // the same when the press began on a child

    QString Fonte = QStringLiteral("Segoe UI");
    int TamanhoMiudo = 7;  // points
    int TamanhoTexto = 8;
    int TamanhoSubtitulo = 9;
    int TamanhoTitulo = 10;
    int TamanhoDestaque = 11;
    int TamanhoTituloTela = 12;
    QString FormatoMoeda = QStringLiteral("R$ #,##0.00");

    // Metrics read through the accessors below, which scale them by FatorCorrente.
    int FRaioBotao = 5;
    int FRaioPainel = 4;
    int FRaioCampo = 8;
    int FRaioTile = 6;
    int FAlturaBotao = 30;
    int FRecuo = 10;
    int FRecuoCompacto = 6;
    int FLarguraBarra = 10;
    int FLarguraBarraFina = 3;
    int FRecuoBarra = 2;

    int RaioBotao() const;
    int RaioPainel() const;
    int RaioCampo() const;
    int RaioTile() const;
    int AlturaBotao() const;
    int Recuo() const;
    int RecuoCompacto() const;
    int LarguraBarra() const;
    int LarguraBarraFina() const;
    int RecuoBarra() const;
};

// The one palette, filled at start and never changed.
extern const TPaletaC Paleta;

// Library-wide mode settings; all off, and the program never changes them.
struct TModosC {
    bool EscalaPorPpi = false;
    bool BufferDuploDoSistema = false;
    bool FonteDpiNativa = false;
    quint8 ModoAnimacao = 0;  // 0 automatic, 1 always on, 2 always off
};
extern TModosC Modos;

using ProvedorPpiFn = int (*)(const QWidget*);
extern ProvedorPpiFn ProvedorPpi;  // unset

int PPIAtual(const QWidget* controle);
// PPI / 96 with EscalaPorPpi set and a control given, else 1.0.
double FatorPPI(const QWidget* controle);
bool PodeUsarBufferDuplo(bool herdado);
bool FonteDpiNativaAtiva(bool emMudancaDpi);
// ModoAnimacao 1 → true, 2 → false; automatic: true unless the session asks
// for no animations (environment "QUORVEL_SEM_ANIMACAO" set, the stand-in for
// a remote desktop session).
bool AnimacoesAtivas();

// ---- scaling -------------------------------------------------------------

double FatorGlobal();
double FatorCorrente();

// Valor × FatorGlobal × FatorCorrente, nearest with ties to even; unchanged at 1.0.
int Escalar(int valor);
// Valor × FatorCorrente with the same rounding (FatorGlobal not applied).
int EscalarPeloFatorCorrente(int valor);
// Round to nearest, ties to even (the library's rounding).
int ArredondarPar(double x);
// Integer part of x ± 0.5 (2.5 → 3, −2.5 → −3).
int ArredondarAfastandoDoZero(double x);
// Half away from zero to the given places, tolerant of values just below the half.
double ArredondarCasas(double valor, int casas);
// Delphi MulDiv: valor × m / d rounded half away from zero; −1 when d is 0.
int MulDiv(int valor, int m, int d);

// Scales a design measure held in a field, in place: values ≤ 0 are markers and
// are not touched; with a registry armed the registry answers (keyed by the
// field's address), else MulDiv(valor, M, D).
void EscalarMedida(int& valor, int m, int d);

class TFonteTemaC;
// Scales a font's pixel height (a font set in points is turned to pixels first).
void EscalarFonte(QFont& fonte, int m, int d);
// The same for a theme font; never marks it touched.
void EscalarFonte(TFonteTemaC* fonte, int m, int d);

bool MarcarMudancaDpi(bool valor);  // returns the previous value
void RestaurarMudancaDpi(bool valor);
bool EscalaEmMudancaDpi();

// Sets FatorCorrente to the control's window factor (1.0 when ≤ 0) × FatorPPI;
// returns the previous value.
double EntrarEscalaDoControle(const QWidget* controle, double fatorJanela);
void RestaurarFatorCorrente(double valor);

// Holds FatorCorrente at a control's factor for a scope.
class EscopoFatorCorrente {
public:
    EscopoFatorCorrente(const QWidget* controle, double fatorJanela)
        : anterior_(EntrarEscalaDoControle(controle, fatorJanela)) {}
    ~EscopoFatorCorrente() { RestaurarFatorCorrente(anterior_); }
    EscopoFatorCorrente(const EscopoFatorCorrente&) = delete;
    EscopoFatorCorrente& operator=(const EscopoFatorCorrente&) = delete;

private:
    double anterior_;
};

// Remembers the design value behind each scaled measure so that rescaling a form
// many times does not drift. At most one registry is armed at a time.
class TRegistroEscalaC {
public:
    struct TEntrada {
        double Design = 0;
        int Ultimo = 0;
        quint32 Geracao = 0;
    };

    TRegistroEscalaC() = default;
    ~TRegistroEscalaC();
    TRegistroEscalaC(const TRegistroEscalaC&) = delete;
    TRegistroEscalaC& operator=(const TRegistroEscalaC&) = delete;

    void Armar(double fatorAnterior, double fatorAlvo);
    // Drops the entries not written during this pass.
    void Desarmar();
    void Rebasear(double f);
    int Aplicar(const void* chave, int atual);
    bool Armado() const { return armado_; }
    int Entradas() const { return int(entradas_.size()); }

private:
    std::unordered_map<const void*, TEntrada> entradas_;
    double fatorAnterior_ = 1.0;
    double fatorAlvo_ = 1.0;
    quint32 geracao_ = 0;
    bool armado_ = false;
};
TRegistroEscalaC* RegistroArmado();

// A font that knows whether the user changed it: only touched fonts are stored.
class TFonteTemaC {
public:
    TFonteTemaC() = default;

    const QFont& fonte() const { return fonte_; }
    TColor cor() const { return cor_; }
    // Changes made here mark the font touched.
    void setFonte(const QFont& f);
    void setCor(TColor c);
    void setTamanho(int pontos);
    void setNegrito(bool n);

    // Name, pixel height −MulDiv(Tamanho, 96, 72), bold/italic and colour (unless
    // clDefault); leaves the font untouched.
    void Padrao(const QString& nome, int tamanho, bool negrito, bool italico, TColor cor);

    bool Tocada() const { return tocada_; }
    void setTocada(bool t) { tocada_ = t; }

private:
    friend void EscalarFonte(TFonteTemaC*, int, int);
    QFont fonte_;
    TColor cor_ = clBlack;
    bool tocada_ = false;
};

// Whether a font property is to be stored: any plain font, a theme font when touched.
bool FonteArmazenavel(const TFonteTemaC* fonte);

// A font of the palette's family at a size in points, as pixels (−MulDiv(pt, 96, 72)).
QFont FonteDaPaleta(int pontos, bool negrito = false);

// ---- colours by name -----------------------------------------------------

struct TCorTemaC {
    QString Nome;
    const TColor* Campo;
};
// The 23 palette colours, named as the fields, in field order.
const QVector<TCorTemaC>& CoresDoTema();
bool CorDoTemaPorNome(const QString& nome, TColor& cor);
// Trimmed text: empty → padrao; palette name; colour constant name ("clBlue"),
// "$BBGGRR" hexadecimal or a decimal number; anything else → padrao.
TColor TextoParaCor(const QString& texto, TColor padrao);

// Valor with the palette's money format, pt_BR separators.
QString FormatarMoeda(double valor);

} // namespace mesalto::controles
