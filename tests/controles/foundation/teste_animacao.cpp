/*
 * Checks the progress and easing functions, then the TMetronomoC that runs animation steps. A step
 * pairs an object with one of its methods; the tests subscribe it and mostly call Tique by hand
 * with a chosen time, so nothing waits for the timer. A step leaves the list when it returns
 * false, throws, is released or loses its object, and the timer stops once the list is empty.
 */
#include "controles/foundation/animacao.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace mesalto::controles;

namespace {
class Animado : public QObject {
public:
    int chamadas = 0;
    int limite = 1000;
    bool lancar = false;
    bool Passo(qint64)
    {
        ++chamadas;
        if (lancar) throw std::runtime_error("falhou");
        // False means finished: with limite at 1 the first call is also the last.
        return chamadas < limite;
    }
    bool Outro(qint64) { return true; }
};
} // namespace

TEST(Suavizacao, ProgressoEEasings)
{
    // Progress is held between 0 and 1. A zero or negative duration counts as complete, which also
    // avoids dividing by zero.
    struct Caso {
        qint64 inicio, duracao, agora;
        double esperado;
    } casos[] = {{0, 100, 50, 0.5}, {0, 100, 150, 1}, {100, 100, 50, 0}, {0, 0, 0, 1}, {0, -5, 0, 1}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ProgressoDaAnimacao(c.inicio, c.duracao, c.agora), c.esperado);
    // 1 - 0.5³ = 0.875 on the way out and 0.5³ = 0.125 on the way in; inputs outside 0 to 1 are
    // held to the ends.
    EXPECT_DOUBLE_EQ(SaidaCubica(0.5), 0.875);
    EXPECT_DOUBLE_EQ(EntradaCubica(0.5), 0.125);
    EXPECT_DOUBLE_EQ(SaidaCubica(2), 1);
    EXPECT_DOUBLE_EQ(EntradaCubica(-1), 0);
}

TEST(Metronomo, InscricaoUnicaFimPeloPassoEDesligaOTimer)
{
    TMetronomoC m;
    Animado a;
    a.limite = 1;
    const auto passo = TPassoDeAnimacaoC::De(&a, &Animado::Passo);
    m.Inscrever(passo);
    m.Inscrever(passo);
    EXPECT_EQ(m.Quantidade(), 1);
    EXPECT_TRUE(m.Ligado());
    EXPECT_GE(UltimoPulso(), 0);
    m.Tique(10);
    EXPECT_EQ(a.chamadas, 1);
    EXPECT_EQ(m.Quantidade(), 0);
    EXPECT_FALSE(m.Ligado());
}

TEST(Metronomo, PassosDiferentesDoMesmoObjetoEObjetoDestruido)
{
    TMetronomoC m;
    auto* a = new Animado;
    m.Inscrever(TPassoDeAnimacaoC::De(a, &Animado::Passo));
    m.Inscrever(TPassoDeAnimacaoC::De(a, &Animado::Outro));
    EXPECT_EQ(m.Quantidade(), 2);
    EXPECT_EQ(m.Indice(TPassoDeAnimacaoC::De(a, &Animado::Outro)), 1);
    m.Soltar(TPassoDeAnimacaoC::De(a, &Animado::Outro));
    EXPECT_EQ(m.Quantidade(), 1);
    delete a;  // no Soltar: the clock forgets the freed object's steps
    EXPECT_EQ(m.Quantidade(), 0);
    EXPECT_FALSE(m.Ligado());
}

TEST(Metronomo, PassoQueLancaEhSoltoEOsSeguintesEsperam)
{
    TMetronomoC m;
    Animado a, b;
    a.lancar = true;
    m.Inscrever(TPassoDeAnimacaoC::De(&a, &Animado::Passo));
    m.Inscrever(TPassoDeAnimacaoC::De(&b, &Animado::Passo));
    // The exception leaves Tique before b gets its turn. The failing step is already dropped, so
    // the next tick reaches b.
    EXPECT_THROW(m.Tique(5), std::runtime_error);
    EXPECT_EQ(m.Quantidade(), 1);
    EXPECT_EQ(b.chamadas, 0);
    m.Tique(21);
    EXPECT_EQ(b.chamadas, 1);
}

TEST(Metronomo, RelogioCompartilhado)
{
    Animado a;
    const auto passo = TPassoDeAnimacaoC::De(&a, &Animado::Passo);
    InscreverAnimacao(passo);
    ASSERT_NE(MetronomoCompartilhado(), nullptr);
    EXPECT_GE(MetronomoCompartilhado()->Indice(passo), 0);
    // This clock outlives the test while a does not, so the step is released here; a negative
    // index means not found.
    SoltarAnimacao(passo);
    EXPECT_LT(MetronomoCompartilhado()->Indice(passo), 0);
}
