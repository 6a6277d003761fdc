/*
 * Checks scaling, rounding, palette and font rules, most of which depend on process-wide state: a
 * current factor, an armed scale register and the global modes. Tests that change this state
 * restore it, by scope or by hand, because later tests expect a factor of 1.0 and no armed
 * register. Two rounding rules live side by side: Escalar sends ties to the even number, while
 * MulDiv and ArredondarAfastandoDoZero send them away from zero.
 */
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/paleta.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {
// Sets the current factor for one scope and puts the previous one back in the destructor, so a
// factor cannot leak into the next case even when a test returns early.
struct Fator {
    explicit Fator(double f) : anterior(EntrarEscalaDoControle(nullptr, f)) {}
    ~Fator() { RestaurarFatorCorrente(anterior); }
    double anterior;
};
} // namespace

TEST(Escalar, ArredondaAoParMaisProximoPeloFatorDaJanela)
{
    // Ties show the rule: 1.5 x 5 = 7.5 gives 8, but 1.5 x 3 = 4.5 gives 4 and 0.5 x 25 = 12.5
    // gives 12.
    struct Caso {
        double fator;
        int valor, esperado;
    } casos[] = {{1.5, 5, 8}, {1.5, 3, 4}, {1.5, 2, 3}, {0.5, 25, 12}, {2.0, 10, 20},
                 {1.0, 7, 7}, {1.25, 10, 12}, {1.5, -5, -8}};
    for (const auto& c : casos) {
        Fator f(c.fator);
        EXPECT_EQ(Escalar(c.valor), c.esperado) << c.fator << " x " << c.valor;
        EXPECT_EQ(EscalarPeloFatorCorrente(c.valor), c.esperado);
    }
    EXPECT_EQ(FatorCorrente(), 1.0);
}

TEST(Paleta, MetricasSeguemOFatorCorrenteEForaDeleValemODesign)
{
    EXPECT_EQ(Paleta.RaioCampo(), 8);
    EXPECT_EQ(Escalar(10), 10);
    {
        Fator f(2.0);
        EXPECT_EQ(Paleta.RaioCampo(), 16);
        EXPECT_EQ(Escalar(10), 20);
        EXPECT_EQ(Paleta.AlturaBotao(), 60);
        EXPECT_EQ(Paleta.LimiarArraste, 6);  // thresholds are read unscaled
    }
    EXPECT_EQ(Paleta.RaioCampo(), 8);
    EXPECT_EQ(Paleta.Acento, 0x0052351F);
    EXPECT_EQ(CoresDoTema().size(), 23);
}

TEST(Arredondamento, CasasEAfastandoDoZero)
{
    // In binary 2.675 is stored slightly below its decimal value, so rounding the exact stored
    // number would give 2.67; the decimal reading is wanted.
    EXPECT_DOUBLE_EQ(ArredondarCasas(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(ArredondarCasas(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(ArredondarCasas(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(ArredondarCasas(10, -1), 10);
    EXPECT_EQ(ArredondarAfastandoDoZero(2.5), 3);
    EXPECT_EQ(ArredondarAfastandoDoZero(-2.5), -3);
    EXPECT_EQ(ArredondarAfastandoDoZero(2.49), 2);
    EXPECT_EQ(MulDiv(10, 3, 2), 15);
    EXPECT_EQ(MulDiv(5, 3, 2), 8);
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    // A zero divisor yields -1 instead of dividing.
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

TEST(EscalarMedida, MarcadoresNaoEscalamESemRegistroUsaMulDiv)
{
    // 0 and -1 are markers and must come back untouched; scaled as a plain measure, -1 would
    // become -2.
    int v = 10, zero = 0, menos = -1;
    EscalarMedida(v, 3, 2);
    EscalarMedida(zero, 3, 2);
    EscalarMedida(menos, 3, 2);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(menos, -1);
}

TEST(RegistroEscala, IdaEVoltaNaoDerivaEMudancaAlheiaRebaseia)
{
    TRegistroEscalaC reg;
    int campo = 10;
    reg.Armar(1.0, 1.5);
    EXPECT_EQ(RegistroArmado(), &reg);
    EscalarMedida(campo, 3, 2);
    reg.Desarmar();
    EXPECT_EQ(campo, 15);
    EXPECT_EQ(RegistroArmado(), nullptr);

    reg.Armar(1.5, 1.0);
    EscalarMedida(campo, 2, 3);
    reg.Desarmar();
    EXPECT_EQ(campo, 10);

    // Somebody set the field in between: the design value is taken again.
    reg.Armar(1.0, 1.5);
    EscalarMedida(campo, 3, 2);
    reg.Desarmar();
    // The register last wrote 15, so finding 12 shows an outside change. The design value becomes
    // 12 / 1.5 = 8; keeping the old one would give 10.
    campo = 12;
    reg.Armar(1.5, 1.0);
    EscalarMedida(campo, 2, 3);
    reg.Desarmar();
    EXPECT_EQ(campo, 8);
}

TEST(RegistroEscala, EntradasNaoTocadasNaPassagemSaoDescartadas)
{
    TRegistroEscalaC reg;
    int a = 10, b = 20;
    reg.Armar(1.0, 2.0);
    EscalarMedida(a, 2, 1);
    EscalarMedida(b, 2, 1);
    reg.Desarmar();
    EXPECT_EQ(reg.Entradas(), 2);
    // Only a is scaled in this pass, so disarming drops the entry for b.
    reg.Armar(2.0, 1.0);
    EscalarMedida(a, 1, 2);
    reg.Desarmar();
    EXPECT_EQ(reg.Entradas(), 1);
    reg.Armar(0, 3.0);  // a previous factor of 0 counts as 1.0
    // The variable b holds 40 by now; the 60 comes from the 20 passed in, times 3.0.
    EXPECT_EQ(reg.Aplicar(&b, 20), 60);
    // A factor of 0 must leave the entries usable; only the 2.0 has effect, doubling the last
    // result from 60 to 120.
    reg.Rebasear(0);
    reg.Rebasear(2.0);
    EXPECT_EQ(reg.Aplicar(&b, 60), 120);
    reg.Desarmar();
}

TEST(FonteTema, PadraoNaoEhArmazenadaMudancaSimEscalaNao)
{
    TFonteTemaC f;
    f.Padrao(QStringLiteral("DejaVu Sans"), 8, false, false, clDefault);
    EXPECT_EQ(f.fonte().pixelSize(), 11);
    EXPECT_FALSE(FonteArmazenavel(&f));
    // Scaling starts from the rounded pixel size: 11 x 3 / 2 = 16.5, which gives 17. Unlike
    // setTamanho, it does not make the font one to be stored.
    EscalarFonte(&f, 3, 2);
    EXPECT_EQ(f.fonte().pixelSize(), 17);
    EXPECT_FALSE(FonteArmazenavel(&f));
    f.setTamanho(10);
    EXPECT_TRUE(FonteArmazenavel(&f));
    // Pixel sizes for 7 to 12 points at 96 dpi: 8 x 96 / 72 = 10.67 gives 11.
    const int alturas[] = {9, 11, 12, 13, 15, 16};
    for (int pt = 7; pt <= 12; ++pt) {
        f.Padrao(QStringLiteral("DejaVu Sans"), pt, true, false, clBlack);
        EXPECT_EQ(f.fonte().pixelSize(), alturas[pt - 7]);
    }
}

TEST(TextoParaCor, NomesDaPaletaConstantesENumeros)
{
    const TColor padrao = 0x123456;
    // Names ignore case and outer spaces, "$" introduces hexadecimal, and anything unreadable
    // falls back to the given default.
    struct Caso {
        const char* texto;
        TColor esperado;
    } casos[] = {
        {"  acento  ", Paleta.Acento}, {"TEXTOMUTED", Paleta.TextoMuted}, {"clBlue", clBlue},
        {"$0000FF", 0x0000FF},          {"255", 255},                      {"", padrao},
        {"   ", padrao},                {"nada disso", padrao},            {"$zz", padrao},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaCor(QString::fromUtf8(c.texto), padrao), c.esperado) << c.texto;
    // A failed lookup must leave the output variable alone, hence the arbitrary starting value.
    TColor cor = 7;
    EXPECT_FALSE(CorDoTemaPorNome(QStringLiteral("roxo"), cor));
    EXPECT_EQ(cor, 7);
}

TEST(FormatarMoeda, SeparadoresBrasileiros)
{
    EXPECT_EQ(FormatarMoeda(1234.5), QStringLiteral("R$ 1.234,50"));
}

TEST(Modos, PadroesEAnimacoes)
{
    EXPECT_EQ(FatorPPI(nullptr), 1.0);
    EXPECT_TRUE(PodeUsarBufferDuplo(false));
    EXPECT_FALSE(FonteDpiNativaAtiva(true));
    Modos.ModoAnimacao = 2;
    EXPECT_FALSE(AnimacoesAtivas());
    Modos.ModoAnimacao = 1;
    EXPECT_TRUE(AnimacoesAtivas());
    Modos.ModoAnimacao = 0;
}
