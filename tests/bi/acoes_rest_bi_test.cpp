// The restaurant suggestions over small row sets of waiters and channels.
#include "bi/acoes_rest_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Feeds hand-made waiter and channel rows to SugerirPeloRestaurante and checks which suggestions
// come out and how their texts read. Each run goes through Rodar, which rebuilds the action table
// and fills it; Tem then looks a suggestion up by its key and Campo reads one field of the row
// found. The three tests cover the service charge, the cancellations and the fallen channel, with
// values placed right at and just past each limit. Expected texts are in Brazilian format, with
// comma decimals.
QString U(const char* s) { return QString::fromUtf8(s); }

class AcoesRestBI : public ::testing::Test {
protected:
    void SetUp() override { CriarTabelaAcoes(vt); }
    // Campo relies on the side effect here: the lookup leaves the cursor on the row whose field is
    // read next.
    bool Tem(const char* acao) { return vt.Locate(QStringLiteral("acao"), U(acao)); }
    QString Campo(const char* acao, const char* campo) {
        // ASSERT_TRUE would not compile in a function that returns a value. With EXPECT_TRUE a
        // missing action is recorded as a failure and the read goes on.
        EXPECT_TRUE(Tem(acao)) << acao;
        return vt.FieldByName(U(campo)).AsString();
    }
    void Rodar(const QVector<TGarcomSug>& g, const QVector<TCanalSug>& c) {
        // A fresh table for each run, since several cases expect no action right after a case that
        // produced one; a leftover row would make them fail.
        CriarTabelaAcoes(vt);
        SugerirPeloRestaurante(g, c, vt);
    }
    static TGarcomSug G(const char* nome, double pctServico, double lanc, double canc, double valor, double pct,
                        double sem, double semMotivo, double perdido) {
        // Filled by position, so two swapped doubles would still compile. The second member is 10
        // for every waiter and no case varies it.
        return TGarcomSug{U(nome), 10, pctServico, lanc, canc, valor, pct, sem, semMotivo, perdido};
    }
    dados::ConjuntoDados vt;
};

TEST_F(AcoesRestBI, TaxaDeServico) {
    struct Caso {
        double pctServico, semMotivoA, perdidoB;
        const char* clausula;   // nullptr: no action
    };
    // The amounts add up over both waiters: 15 + 5 reaches the R$ 20 limit, 15 + 4.99 = 19.99 does
    // not. The clause follows the tables without a reason: 2 + 1 is all 3 of them, 0 + 1 is one, 0
    // + 0 drops the clause.
    const Caso casos[] = {
        {50, 2, 5, ", nenhuma com motivo registrado"},
        {50, 0, 5, ", 1 sem motivo registrado"},
        {50, 0, 5, ""},   // the second waiter's reason given too: see below
        {49.9, 2, 5, nullptr},   // service charged on under half the tables
        {50, 2, 4.99, nullptr},  // less than R$ 20 left out
    };
    int i = 0;
    for (const Caso& k : casos) {
        // Must run before the increment below, as the index is zero-based here and one-based in
        // the failure messages.
        const double semMotivoB = i == 2 ? 0 : 1;
        Rodar({G("JOAO DA SILVA SOUZA", k.pctServico, 10, 0, 0, 0, 2, k.semMotivoA, 15),
               G("MARIA", k.pctServico, 10, 0, 0, 0, 1, semMotivoB, k.perdidoB)},
              {});
        ++i;
        if (!k.clausula) {
            EXPECT_FALSE(Tem("rest_servico")) << i;
            continue;
        }
        EXPECT_EQ(Campo("rest_servico", "porque"),
                  U("A casa cobra 10,0% de serviço em 50% das mesas; nos últimos 30 dias 3 mesas fecharam sem ele") +
                      U(k.clausula) + U(". Quem mais fechou sem: Joao da Silva (2)."))
            << i;
        EXPECT_EQ(Campo("rest_servico", "titulo"), U("Conferir a taxa de serviço de 3 mesas"));
        EXPECT_EQ(Campo("rest_servico", "impacto"), U("R$ 20"));
        EXPECT_EQ(Campo("rest_servico", "tema"), U("RESTAURANTE"));
    }
}

TEST_F(AcoesRestBI, Cancelamentos) {
    // Four cancelled orders worth nothing; sales are equal in both windows.
    const QVector<TCanalSug> quatro{{1, 10, 500, 10, 500, 0, 4, 0}};
    // 10 cancellations worth R$ 100,00: the action, with the waiter who stands out
    Rodar({G("JOAO DA SILVA SOUZA", 0, 50, 5, 60, 10, 0, 0, 0), G("MARIA", 0, 75, 1, 40, 1.3, 0, 0, 0)}, quatro);
    // 5 + 1 items and 4 orders make the 10 cancellations, and 60 + 40 the R$ 100. The waiter's
    // rate is 5 of 50, the house's 6 of 125 = 4,8%.
    EXPECT_EQ(Campo("rest_cancelados", "porque"),
              U("Nos últimos 30 dias: 6 itens cancelados nas mesas (R$ 100,00) e 4 atendimentos cancelados (R$ 0,00). "
                "Joao da Silva cancela 10,0% do que lança; a casa, 4,8%."));
    EXPECT_EQ(Campo("rest_cancelados", "titulo"), U("Conferir R$ 100 em cancelamentos"));
    EXPECT_EQ(Campo("rest_cancelados", "impacto"), U("R$ 100"));
    // 49 items launched never stand out
    Rodar({G("JOAO DA SILVA SOUZA", 0, 49, 5, 60, 10.2, 0, 0, 0), G("MARIA", 0, 75, 1, 40, 1.3, 0, 0, 0)}, quatro);
    EXPECT_TRUE(Campo("rest_cancelados", "porque").endsWith(U(" A casa cancela 4,8% dos itens lançados.")));
    // 9 cancellations: nothing
    Rodar({G("JOAO", 0, 50, 5, 60, 10, 0, 0, 0), G("MARIA", 0, 75, 1, 40, 1.3, 0, 0, 0)}, {{1, 10, 500, 10, 500, 0, 3, 0}});
    EXPECT_FALSE(Tem("rest_cancelados"));
    // 10 worth R$ 99,99: nothing
    Rodar({G("JOAO", 0, 50, 5, 60, 10, 0, 0, 0), G("MARIA", 0, 75, 1, 39.99, 1.3, 0, 0, 0)}, quatro);
    EXPECT_FALSE(Tem("rest_cancelados"));
}

TEST_F(AcoesRestBI, CanalQueCaiu) {
    // Tables and deliveries both fall 10%, but tables lose R$ 1.000 against R$ 200, so tables get
    // the title and the others go to the comparison sentence.
    Rodar({}, {{1, 90, 9000, 100, 10000, -10, 0, 0}, {2, 40, 1800, 50, 2000, -10, 0, 0}, {3, 20, 500, 10, 300, 66.7, 0, 0}});
    EXPECT_EQ(Campo("rest_canal", "titulo"), U("Reagir à queda das mesas (▼ 10,0%)"));
    EXPECT_EQ(Campo("rest_canal", "porque"),
              U("Mesas nos últimos 30 dias: 90 pedidos e R$ 9.000,00, contra 100 e R$ 10.000,00 nos 30 dias antes. "
                "No mesmo tempo: entregas ▼ 10,0% e balcão ▲ 66,7%. Divulgar o cardápio e um cupom de volta antes que "
                "a queda vire costume."));
    EXPECT_EQ(Campo("rest_canal", "impacto"), U("– R$ 1.000"));
    EXPECT_EQ(Campo("rest_canal", "ver"), U("Os canais, 30 dias × 30 antes"));

    struct Caso {
        const char* nome;
        QVector<TCanalSug> canais;
        const char* titulo;   // "" = none
    };
    // A channel needs a fall of at least 10% from at least R$ 1.000,00 in the earlier window.
    // Among several, the largest loss in money wins: 1000 against 100 in the last case.
    const Caso casos[] = {
        {"-9,9%", {{1, 90, 901, 100, 1000, -9.9, 0, 0}}, ""},
        {"de R$ 999,99", {{1, 90, 899.99, 100, 999.99, -10, 0, 0}}, ""},
        {"-10,0% de R$ 1.000,00", {{1, 90, 900, 100, 1000, -10, 0, 0}}, "Reagir à queda das mesas (▼ 10,0%)"},
        {"quedas iguais: a primeira", {{2, 9, 900, 10, 1000, -10, 0, 0}, {3, 9, 900, 10, 1000, -10, 0, 0}},
         "Reagir à queda das entregas (▼ 10,0%)"},
        {"a maior queda em dinheiro", {{2, 9, 900, 10, 1000, -10, 0, 0}, {3, 9, 1000, 10, 2000, -50, 0, 0}},
         "Reagir à queda do balcão (▼ 50,0%)"},
    };
    for (const Caso& k : casos) {
        Rodar({}, k.canais);
        if (!*k.titulo)
            EXPECT_FALSE(Tem("rest_canal")) << k.nome;
        else
            EXPECT_EQ(Campo("rest_canal", "titulo"), U(k.titulo)) << k.nome;
    }
    // only the fallen channel sold in the window before: no comparison sentence
    Rodar({}, {{2, 10, 800, 12, 1000, -20, 0, 0}, {3, 5, 100, 0, 0, 0, 0, 0}});
    EXPECT_EQ(Campo("rest_canal", "porque"),
              U("Entregas nos últimos 30 dias: 10 pedidos e R$ 800,00, contra 12 e R$ 1.000,00 nos 30 dias antes. "
                "Divulgar o cardápio e um cupom de volta antes que a queda vire costume."));
    EXPECT_EQ(FormatarVariacao(0), U("0,0%"));
}

} // namespace
} // namespace mesalto::bi
