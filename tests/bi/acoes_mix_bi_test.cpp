// The mix, promotion, customer and calendar rules over small row sets.
#include "bi/acoes_mix_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class AcoesMixBI : public ::testing::Test {
protected:
    void SetUp() override { CriarTabelaAcoes(vt); }
    // Empties the action table between calls inside one test: the rules append to it, and Campo
    // could otherwise find an earlier row with the same key.
    void Limpar() { CriarTabelaAcoes(vt); }
    QString Campo(const char* acao, const char* campo) {
        EXPECT_TRUE(vt.Locate(QStringLiteral("acao"), U(acao))) << acao;
        return vt.FieldByName(U(campo)).AsString();
    }
    // Ordem runs from Monday as 1 to Sunday as 7: the cases below turn 2 into "terça" and 7 into
    // "domingo". Slot 0 of V is 8h, so 17h lands in slot 9; an hour below 8 would wrap to a huge
    // size_t index, so callers must pass 8 or later.
    static THorarioSug Dia(int ordem, std::initializer_list<std::pair<int, double>> horas) {
        THorarioSug d;
        d.Ordem = ordem;
        for (auto [h, v] : horas)
            d.V[size_t(h - 8)] = v;
        return d;
    }
    dados::ConjuntoDados vt;
};

TEST_F(AcoesMixBI, CuponsDeUmItem) {
    // Without rows there is no coupon total to divide by, so the card shows a dash; ten coupons
    // with no single-item one give "0,0%" further down.
    TCardBI c = SugerirPelosCuponsDeUmItem({}, {}, vt);
    EXPECT_EQ(c.Valor, U("—"));
    EXPECT_EQ(c.Badge, (TBadgeBI{U("0"), TCorBI::TextoMuted}));
    EXPECT_EQ(c.Sub, U("cupons em 30 dias"));
    EXPECT_EQ(vt.RecordCount(), 0);

    // one single-product coupon: the singular, no basket clause
    c = SugerirPelosCuponsDeUmItem({{U("PIZZA"), 1, 40, 1, 35, 20}}, {}, vt);
    EXPECT_EQ(c.Valor, U("2,5%"));
    EXPECT_EQ(c.Badge.Texto, U("1"));
    EXPECT_EQ(Campo("um_item", "porque"),
              U("2,5% dos cupons têm um produto só (1 em 30 dias, R$ 35,00 cada). PIZZA sai sozinho em 1 cupom."));
    EXPECT_EQ(Campo("um_item", "impacto"), U("+ R$ 2"));
    EXPECT_EQ(Campo("um_item", "legenda"), U("por mês se 1 em 10 levar mais um item de R$ 20"));
    EXPECT_EQ(Campo("um_item", "titulo"), U("Vender mais um item a quem leva um só"));

    Limpar();
    // Both rows repeat the totals of the period, so these must not be added up over the products:
    // 300 / 1000 = 30,0% and 300 / 10 × 18 = 540. The group "PIZZAS " is trimmed and lower-cased,
    // and 44.6 rounds to 45.
    SugerirPelosCuponsDeUmItem({{U("PIZZA"), 120, 1000, 300, 42.5, 18}, {U("SUCO"), 80, 1000, 300, 42.5, 18}},
                               {{U("PIZZAS "), U("BEBIDAS"), 44.6}}, vt);
    EXPECT_EQ(Campo("um_item", "porque"),
              U("30,0% dos cupons têm um produto só (300 em 30 dias, R$ 42,50 cada). PIZZA sai sozinho em 120 cupons; "
                "SUCO, em 80. Quem leva pizzas leva bebidas em 45% das vezes."));
    EXPECT_EQ(Campo("um_item", "impacto"), U("+ R$ 540"));

    // rows but no single-product coupon: the card, no action
    Limpar();
    c = SugerirPelosCuponsDeUmItem({{U("X"), 0, 10, 0, 0, 5}}, {}, vt);
    EXPECT_EQ(c.Valor, U("0,0%"));
    EXPECT_EQ(vt.RecordCount(), 0);
}

TEST_F(AcoesMixBI, Promocoes) {
    // The length in days counts the first day, so 10 days from 01/03 end on 10/03. ld and lda are
    // the profit per day during and before the promotion.
    auto P = [](const char* nome, QDate ini, int dias, double vol, double ld, double lda, const char* res) {
        return TPromocaoSug{U(nome), ini, dias, vol, ld, lda, U(res)};
    };
    TCardBI c = SugerirPelasPromocoes({}, vt);
    EXPECT_EQ(c.Valor, U("—"));
    EXPECT_EQ(c.Badge, (TBadgeBI{U("90 dias"), TCorBI::TextoMuted}));
    EXPECT_EQ(c.Sub, U("sem promoção"));

    // all tied: no action, zero paid out of two, zero unpaid in the muted colour
    c = SugerirPelasPromocoes({P("A", {2025, 3, 1}, 7, 1.3, 80, 80, "Empatou"), P("B", {2025, 2, 1}, 7, 1.3, 80, 80, "Empatou")},
                              vt);
    EXPECT_EQ(vt.RecordCount(), 0);
    EXPECT_EQ(c.Valor, U("0 de 2"));
    EXPECT_EQ(c.Badge, (TBadgeBI{U("0 não"), TCorBI::TextoMuted}));

    // only unpaid: "Rever ...", no leading blank
    c = SugerirPelasPromocoes({P("QUEIJO", {2025, 3, 1}, 10, 1.1, 40, 80, "Não pagou")}, vt);
    EXPECT_EQ(Campo("promocoes", "titulo"), U("Rever QUEIJO, que não pagou o desconto"));
    EXPECT_EQ(Campo("promocoes", "porque"), U("QUEIJO (01/03 a 10/03): 1,1× o volume e o lucro do dia caiu 50%."));
    EXPECT_EQ(Campo("promocoes", "impacto"), U("0 de 1"));
    EXPECT_EQ(Campo("promocoes", "ver"), U("1 promoção dos últimos 90 dias"));
    EXPECT_EQ(c.Badge, (TBadgeBI{U("1 não"), TCorBI::Alerta}));

    // paid and unpaid; equal gains keep the most recent (the first row)
    Limpar();
    // CERVEJA and VINHO both gain 40 a day (120 − 80 and 140 − 100). PAO did not pay although its
    // profit rose from 80 to 90, so its sentence speaks of too little volume instead of a fall.
    // BOLO, a tie, adds to the 4 alone.
    c = SugerirPelasPromocoes({P("CERVEJA", {2025, 3, 10}, 5, 2.04, 120, 80, "Pagou"),
                               P("VINHO", {2025, 2, 10}, 5, 1.8, 140, 100, "Pagou"),
                               P("PAO", {2025, 1, 10}, 3, 0.94, 90, 80, "Não pagou"),
                               P("BOLO", {2025, 1, 2}, 3, 1.3, 60, 60, "Empatou")},
                              vt);
    EXPECT_EQ(Campo("promocoes", "titulo"), U("Repetir CERVEJA; rever PAO"));
    EXPECT_EQ(Campo("promocoes", "porque"),
              U("CERVEJA (10/03 a 14/03): 2,0× o volume de antes e R$ 120 de lucro por dia (antes: R$ 80). "
                "PAO (10/01 a 12/01): 0,9× o volume, pouco para o desconto dado."));
    EXPECT_EQ(Campo("promocoes", "impacto"), U("2 de 4"));
    EXPECT_EQ(Campo("promocoes", "ver"), U("4 promoções dos últimos 90 dias"));
    EXPECT_EQ(c.Valor, U("2 de 4"));

    Limpar();
    SugerirPelasPromocoes({P("VINHO", {2025, 2, 10}, 5, 1.8, 140, 100, "Pagou")}, vt);
    EXPECT_EQ(Campo("promocoes", "titulo"), U("Repetir VINHO, que pagou o desconto"));
}

TEST_F(AcoesMixBI, ClientesQueSumiram) {
    TCardBI c = SugerirPelosClientes({}, vt);
    EXPECT_EQ(c.Valor, U("0"));
    EXPECT_EQ(c.Badge.Texto, U("0 com fone"));
    EXPECT_EQ(c.Sub, U("nos últimos 30 dias"));
    EXPECT_EQ(vt.RecordCount(), 0);
    struct Caso {
        QVector<TClienteSug> clientes;
        const char* porque;
        const char* titulo;
        const char* impacto;
    };
    const char* inicio = "Compravam 3 vezes ou mais nos 90 dias antes e não voltaram nos últimos 30; ";
    // The third value is the identified share of sales, the same in the rows of a case: 50 gets
    // the plain sentence, 49.4 the one with "Hoje só". A phone made of blanks counts as none. The
    // impact adds the second values, 150 + 100 = 250.
    const Caso casos[] = {
        {{{U("11 99999-0000"), 150, 50}, {U("  "), 100, 50}}, "1 tem telefone. 50% das vendas têm o cliente identificado.",
         "Chamar 2 clientes que pararam de comprar", "R$ 250"},
        {{{U("119"), 80, 49.4}}, "ele tem telefone. Hoje só 49% das vendas têm o cliente identificado.",
         "Chamar 1 cliente que parou de comprar", "R$ 80"},
        {{{U("1"), 10, 70}, {U("2"), 10, 70}, {U("3"), 10, 70}}, "todos têm telefone. 70% das vendas têm o cliente identificado.",
         "Chamar 3 clientes que pararam de comprar", "R$ 30"},
        {{{U(""), 10, 20}, {U(""), 10, 20}}, "0 têm telefone. Hoje só 20% das vendas têm o cliente identificado.",
         "Chamar 2 clientes que pararam de comprar", "R$ 20"},
    };
    for (const Caso& k : casos) {
        Limpar();
        c = SugerirPelosClientes(k.clientes, vt);
        EXPECT_EQ(Campo("clientes", "porque"), U(inicio) + U(k.porque));
        EXPECT_EQ(Campo("clientes", "titulo"), U(k.titulo));
        EXPECT_EQ(Campo("clientes", "impacto"), U(k.impacto));
        EXPECT_EQ(c.Sub, U(k.impacto) + U("/mês"));
    }
}

TEST_F(AcoesMixBI, AnoPassado) {
    // The result names the current month and the next one, both a year back, and is filled even
    // when no group rose.
    EXPECT_EQ(SugerirPeloAnoPassado({2025, 3, 15}, {}, vt), (QStringList{U("Mar/2024"), U("Abr/2024")}));
    EXPECT_EQ(vt.RecordCount(), 0);
    // February has no 31st, so this day checks the step to the next month. The sentence names the
    // first four groups in input order, while impact and caption take the largest rise: OVOS with
    // 200, which is fifth and so missing from the sentence.
    const QStringList colunas = SugerirPeloAnoPassado(
        {2025, 1, 31},
        {{U("BEBIDAS"), 80}, {U("DOCES "), 150}, {U("PAES"), 30}, {U("FRIOS"), 25}, {U("OVOS"), 200}}, vt);
    EXPECT_EQ(colunas, (QStringList{U("Jan/2024"), U("Fev/2024")}));
    EXPECT_EQ(Campo("ano_passado", "titulo"), U("Fevereiro: comprar antes o que subiu no ano passado"));
    EXPECT_EQ(Campo("ano_passado", "porque"), U("Em fev/2024, contra jan/2024: bebidas +80%, doces +150%, paes +30% e frios +25%."));
    EXPECT_EQ(Campo("ano_passado", "impacto"), U("+200%"));
    EXPECT_EQ(Campo("ano_passado", "legenda"), U("ovos em fev/2024"));
    EXPECT_EQ(Campo("ano_passado", "ver"), U("5 grupos subiram em fev/2024"));
}

TEST_F(AcoesMixBI, Horario) {
    struct Caso {
        const char* nome;
        QVector<THorarioSug> dias;
        const char* titulo;   // "" = no action
        const char* porque;
        const char* legenda;
    };
    // The weakest cell picks the day and the part of the day (17h is "tarde", 18h "noite"), and
    // weak neighbours widen the band. With 17h to 19h weak and 16h at −10 left out, the text says
    // 17h to 20h, the end of the last hour. A strong cell adds its clause at 40 but not at 39. Day
    // 9 is ignored despite its −90, as it is no weekday.
    const Caso casos[] = {
        {"só a célula mais fraca decide: -39", {Dia(1, {{9, -39}, {10, -38}}), Dia(3, {{15, 80}})}, "", "", ""},
        {"faixa das 17h às 19h",
         {Dia(2, {{16, -10}, {17, -45}, {18, -60}, {19, -50}}), Dia(5, {{11, 39}})},
         "Criar uma oferta para a terça à noite",
         "Terça das 17h às 20h vende de 45% a 60% menos que a média desses horários.", "terça às 18h"},
        {"forte de 40 acrescenta a outra ponta",
         {Dia(2, {{17, -45}}), Dia(5, {{11, 40}, {12, 40}, {13, 12}})},
         "Criar uma oferta para a terça à tarde",
         "Terça às 17h vende 45% menos que a média desses horários; a sexta das 11h às 13h vende até 40% mais.",
         "terça às 17h"},
        {"domingo", {Dia(7, {{10, -50}, {11, 5}}), Dia(1, {{10, -20}}), Dia(9, {{10, -90}})},
         "Criar uma oferta para o domingo de manhã", "Domingo às 10h vende 50% menos que a média desses horários.",
         "domingo às 10h"},
        {"empates ficam com o primeiro", {Dia(3, {{14, -50}}), Dia(4, {{9, -50}})},
         "Criar uma oferta para a quarta à tarde", "Quarta às 14h vende 50% menos que a média desses horários.",
         "quarta às 14h"},
    };
    for (const Caso& k : casos) {
        Limpar();
        SugerirPeloHorario(k.dias, vt);
        // A case without a title expects no row, so it must leave the loop before Campo, which
        // would fail on the missing key.
        if (!*k.titulo) {
            EXPECT_EQ(vt.RecordCount(), 0) << k.nome;
            continue;
        }
        EXPECT_EQ(Campo("horario", "titulo"), U(k.titulo)) << k.nome;
        EXPECT_EQ(Campo("horario", "porque"), U(k.porque)) << k.nome;
        EXPECT_EQ(Campo("horario", "legenda"), U(k.legenda)) << k.nome;
        EXPECT_EQ(Campo("horario", "ver"), U("A venda de cada hora contra a média da hora"));
    }
    Limpar();
    // The impact takes the weakest cell, 60, and not the mean of the band, which would be about
    // 52.
    SugerirPeloHorario({Dia(2, {{17, -45}, {18, -60}, {19, -50}})}, vt);
    EXPECT_EQ(Campo("horario", "impacto"), U("– 60%"));
}

} // namespace
} // namespace mesalto::bi
