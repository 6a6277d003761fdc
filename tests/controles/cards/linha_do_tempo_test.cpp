// The timeline: centres, matching a field value to a step, states, painting
// and step clicks.
#include "controles/cards/linha_do_tempo.h"
#include "plataforma/dados/conjunto.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
const QStringList Etapas{"Novo", "Em preparo", "Pronto", "Despachado", "Finalizado"};
}

TEST(LinhaDoTempo, CentrosPorFatiaComESemRotulos)
{
    const int d = 14;
    EXPECT_EQ(TLinhaDoTempoC::Centros(QRect(0, 0, 300, 40), 3, loHorizontal, true, d),
              (QVector<QPoint>{{50, 7 + 3 + 1}, {150, 11}, {250, 11}}));
    EXPECT_EQ(TLinhaDoTempoC::Centros(QRect(10, 0, 300, 40), 3, loHorizontal, false, d),
              (QVector<QPoint>{{60, 20}, {160, 20}, {260, 20}}));
    EXPECT_EQ(TLinhaDoTempoC::Centros(QRect(0, 0, 100, 90), 3, loVertical, true, d),
              (QVector<QPoint>{{11, 15}, {11, 45}, {11, 75}}));
    EXPECT_TRUE(TLinhaDoTempoC::Centros(QRect(0, 0, 100, 90), 0, loVertical, true, d).isEmpty());
    int diam = 0, halo = 0;
    TLinhaDoTempoC::Medidas(10, false, diam, halo);  // 10 px high without labels
    EXPECT_EQ(diam, 8);
    EXPECT_EQ(halo, 1);
    TLinhaDoTempoC::Medidas(10, true, diam, halo);
    EXPECT_EQ(diam, Escalar(14));
    EXPECT_EQ(halo, Escalar(14) / 4);
}

TEST(LinhaDoTempo, PassoDoValor)
{
    const QStringList valores{"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"};
    struct Caso {
        QString valor;
        bool comValores;
        int passo;
    };
    const Caso casos[] = {
        {" pronto ", true, 2},  // by values, blanks and case ignored
        {"3", true, -1},        // with values a number is not a step number
        {"Novo", true, 0},      // no value matches: the step name
        {"3", false, 3},
        {"9", false, -1},       // out of range: names, none
        {"em preparo", false, 1},
        {"", false, -1},
        {"   ", true, -1},
        {"-1", false, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TLinhaDoTempoC::PassoDoValor(c.valor, Etapas, c.comValores ? valores : QStringList()), c.passo)
            << c.valor.toStdString() << " " << c.comValores;
    // values shorter than the steps only match within both
    EXPECT_EQ(TLinhaDoTempoC::PassoDoValor("x", {"A", "B"}, {"y", "z", "x"}), -1);
}

TEST(LinhaDoTempo, EstadosDoCampoENulo)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("etapa"), TipoCampo::Texto, 20);
    ds.Open();
    ds.AppendRecord({QStringLiteral("PRONTO")});
    ds.AppendRecord({QVariant()});
    ds.First();
    QWidget forma;
    TLinhaDoTempoC t(&forma);
    t.setPassos(Etapas);
    t.setValores({"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"});
    t.setPassoAtual(4);  // ignored while a field is linked
    t.setCampoPasso(QStringLiteral("etapa"));
    t.setDataSource(&ds);
    EXPECT_EQ(t.PassoEfetivo(), 2);
    EXPECT_EQ(t.EstadoDe(1), epConcluido);
    EXPECT_EQ(t.EstadoDe(2), epAtual);
    EXPECT_EQ(t.EstadoDe(3), epPendente);
    ds.Next();
    EXPECT_EQ(t.PassoEfetivo(), -1);
    EXPECT_EQ(t.EstadoDe(0), epPendente);
    // without a field: the number, clamped to the last step
    TLinhaDoTempoC solto;
    solto.setPassos(Etapas);
    solto.setPassoAtual(-7);
    EXPECT_EQ(solto.PassoAtual(), -1);
    solto.setPassoAtual(12);
    EXPECT_EQ(solto.PassoEfetivo(), 4);
}

TEST(LinhaDoTempo, PinturaECliqueNoMesmoPasso)
{
    QWidget forma;
    forma.resize(420, 60);
    forma.setAutoFillBackground(true);
    TLinhaDoTempoC t(&forma);
    t.setGeometry(0, 0, 400, 44);
    t.setPassos(Etapas);
    t.setPassoAtual(2);
    QVector<int> cliques;
    t.OnPassoClick = [&](TLinhaDoTempoC*, int passo) { cliques.append(passo); };
    forma.show();
    const QImage img = Retratar(&t, QStringLiteral("linha_do_tempo"));
    const int d = Escalar(14);
    const auto c = TLinhaDoTempoC::Centros(t.rect(), 5, loHorizontal, true, d);
    const QColor acento = ParaQColor(Paleta.Acento);
    // done: filled in the accent (a point off the check mark)
    EXPECT_EQ(img.pixelColor(c[0] + QPoint(0, d / 2 - 2)), acento);
    // current: filled
    EXPECT_EQ(img.pixelColor(c[2]), acento);
    // pending: hollow, the centre shows the card background
    EXPECT_NE(img.pixelColor(c[3]), acento);
    // connectors: the first two in the accent, the later ones not
    EXPECT_EQ(img.pixelColor((c[0].x() + c[1].x()) / 2, c[0].y()), acento);
    EXPECT_EQ(img.pixelColor((c[1].x() + c[2].x()) / 2, c[0].y()), acento);
    EXPECT_EQ(img.pixelColor((c[3].x() + c[4].x()) / 2, c[0].y()), ParaQColor(Paleta.Borda));

    EXPECT_TRUE(t.ConsomeClique(c[1]));
    Pressionar(&t, c[1]);
    Soltar(&t, c[2]);  // released on the next step
    EXPECT_TRUE(cliques.isEmpty());
    Clicar(&t, c[3]);
    EXPECT_EQ(cliques, QVector<int>{3});
    EXPECT_EQ(t.PassoEm(-1, 5), -1);
    EXPECT_EQ(t.PassoEm(399, 5), 4);

    t.setOrientacao(loVertical);
    t.setGeometry(0, 0, 160, 200);
    Retratar(&t, QStringLiteral("linha_do_tempo_vertical"));
    EXPECT_EQ(t.PassoEm(10, 199), 4);
    t.setPassos({});
    EXPECT_EQ(t.PassoEm(10, 10), -1);
}
