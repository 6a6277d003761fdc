// The action catalogue and the stock rules over small row sets: titles,
// reasons, impacts, captions and colours.
#include "bi/acoes_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The rules under test append rows to the one action table here, and the tests find a row by its
// "acao" key and compare its columns.
class AcoesBI : public ::testing::Test {
protected:
    void SetUp() override { CriarTabelaAcoes(vt); }
    // The action row of that key; fails when absent.
    QString Campo(const char* acao, const char* campo) {
        // Locate leaves the cursor on the row it finds, so a direct vt.FieldByName after a Campo
        // call reads that same row. The check is non-fatal: after a missed key the read still
        // runs, and the key is printed with the failure.
        EXPECT_TRUE(vt.Locate(QStringLiteral("acao"), U(acao))) << acao;
        return vt.FieldByName(U(campo)).AsString();
    }
    // Sets the description alone; flags and figures keep their defaults, so a product enters just
    // the rules whose flags a test turns on.
    static TProdutoSugerido P(const char* nome) {
        TProdutoSugerido p;
        p.Descricao = U(nome);
        return p;
    }
    // The days of stock are passed in, not worked out here, so the caller keeps them in step with
    // the other figures: 12 / 2.5 = 4.8.
    static TProdutoSugerido Falta(const char* nome, double estoque, double media, double dias, double val30) {
        TProdutoSugerido p = P(nome);
        p.Falta = true;
        p.Estoque = estoque;
        p.MediaDia = media;
        p.DiasEstoque = dias;
        p.Val30 = val30;
        return p;
    }
    dados::ConjuntoDados vt;
};

TEST_F(AcoesBI, CatalogoTemasEUrgencias) {
    // The number after the table is a position in the catalogue, which supplies key, theme, icon
    // and urgency: 9 becomes "rest_cancelados" and 12 "ano_passado". The texts come from the
    // caller.
    AcrescentarAcao(vt, 9, U("t"), U("p"), U("i"), U("l"), U("v"), 1);
    // The lengths 200, 500, 40, 90 and 70 exceed the limits 120, 400, 30, 80 and 60 checked below,
    // so all five text columns are cut.
    AcrescentarAcao(vt, 12, QString(200, QLatin1Char('x')), QString(500, QLatin1Char('y')), QString(40, QLatin1Char('z')),
                    QString(90, QLatin1Char('w')), QString(70, QLatin1Char('v')), 2367259);
    ASSERT_EQ(vt.RecordCount(), 2);
    EXPECT_EQ(Campo("rest_cancelados", "tema"), U("RESTAURANTE"));
    EXPECT_EQ(vt.FieldByName(U("cor")).AsInteger(), 4740473);
    EXPECT_EQ(Campo("rest_cancelados", "icone"), U("lixeira"));
    EXPECT_EQ(Campo("rest_cancelados", "quando"), U("Esta semana"));
    EXPECT_EQ(vt.FieldByName(U("cor_quando")).AsInteger(), 23480);
    EXPECT_EQ(Campo("ano_passado", "tema"), U("CALENDÁRIO"));
    EXPECT_EQ(Campo("ano_passado", "quando"), U("Este mês"));
    EXPECT_EQ(vt.FieldByName(U("cor_quando")).AsInteger(), 7365724);
    EXPECT_EQ(vt.FieldByName(U("ordem")).AsInteger(), 12);
    // the texts are cut to their field sizes
    EXPECT_EQ(Campo("ano_passado", "titulo").size(), 120);
    EXPECT_EQ(Campo("ano_passado", "porque").size(), 400);
    EXPECT_EQ(Campo("ano_passado", "impacto").size(), 30);
    EXPECT_EQ(Campo("ano_passado", "legenda").size(), 80);
    EXPECT_EQ(Campo("ano_passado", "ver").size(), 60);
    // the catalogue's keys, each once, with the urgency the catalogue gives
    QStringList chaves;
    for (int i = 0; i < NumAcoesSug; ++i)
        chaves << U(AcaoDoCatalogo(i).Acao);
    // A repeated key would shorten the list below NumAcoesSug. Keys must be distinct because
    // Locate finds a row by its key alone.
    chaves.removeDuplicates();
    EXPECT_EQ(chaves.size(), NumAcoesSug);
    EXPECT_EQ(AcaoDoCatalogo(0).Quando, 0);
    EXPECT_EQ(AcaoDoCatalogo(11).Quando, 2);
    EXPECT_EQ(U(TemaSug(0).Seletor), U("Todas"));
    EXPECT_EQ(U(TemaSug(2).Legenda), U("PREÇO"));
}

TEST_F(AcoesBI, SemDadosNenhumaAcao) {
    // Empty input adds no row, yet the cards still get their full texts, and the "nada" badge
    // takes the success colour since nothing is running out.
    const TCardsEstoqueSug c = SugerirPeloEstoque(QVector<TProdutoSugerido>{}, vt);
    SugerirPelosLotes(QVector<TLoteSugerido>{}, vt);
    EXPECT_EQ(vt.RecordCount(), 0);
    EXPECT_EQ(c.Falta.Valor, U("0 produtos"));
    EXPECT_EQ(c.Falta.Badge, (TBadgeBI{U("nada"), TCorBI::Sucesso}));
    EXPECT_EQ(c.Falta.Sub, U("acaba em 7 dias"));
    EXPECT_EQ(c.Parado.Valor, U("R$ 0"));
    EXPECT_EQ(c.Parado.Sub, U("0 produtos"));
    EXPECT_EQ(c.Parado.Badge, (TBadgeBI{U("90 dias"), TCorBI::Alerta}));
}

TEST_F(AcoesBI, FaltaComUmDoisETresOuMais) {
    const TProdutoSugerido a = Falta("ARROZ 5KG", 12, 2.5, 4.8, 900), b = Falta("FEIJAO 1KG", 4, 1, 4, 600),
                           c = Falta("OLEO", 3, 1, 3, 300), d = Falta("SAL", 1, 0.5, 2, 100);
    struct Caso {
        QVector<TProdutoSugerido> produtos;
        const char* titulo;
        const char* porque;
        const char* impacto;
        const char* ver;
    };
    // The impact adds the monthly sales: 900 + 600 = 1.500, and 900 + 600 + 300 + 100 = 1.900. The
    // first product is described with stock, rate and days, the next two with their days alone.
    // SAL comes fourth, so it counts in the title and the sum but is not named.
    const Caso casos[] = {
        {{a}, "Repor 1 produto que acaba nesta semana",
         "ARROZ 5KG tem 12 no estoque e vende 2,5 por dia: acaba em 4,8 dias.", "R$ 900", "1 produto acaba em até 7 dias"},
        // sorted by the month's sales: the larger first
        {{b, a}, "Repor 2 produtos que acabam nesta semana",
         "ARROZ 5KG tem 12 no estoque e vende 2,5 por dia: acaba em 4,8 dias. FEIJAO 1KG acaba em 4 dias.", "R$ 1.500",
         "2 produtos acabam em até 7 dias"},
        {{d, c, b, a}, "Repor 4 produtos que acabam nesta semana",
         "ARROZ 5KG tem 12 no estoque e vende 2,5 por dia: acaba em 4,8 dias. FEIJAO 1KG acaba em 4 dias; OLEO, em 3 dias.",
         "R$ 1.900", "4 produtos acabam em até 7 dias"},
    };
    for (const Caso& k : casos) {
        // Recreating the table drops the row of the case before; without it the count of 1 would
        // fail from the second case on.
        CriarTabelaAcoes(vt);
        const TCardsEstoqueSug cards = SugerirPeloEstoque(k.produtos, vt);
        ASSERT_EQ(vt.RecordCount(), 1);
        EXPECT_EQ(Campo("falta", "titulo"), U(k.titulo));
        EXPECT_EQ(Campo("falta", "porque"), U(k.porque));
        EXPECT_EQ(Campo("falta", "impacto"), U(k.impacto));
        EXPECT_EQ(Campo("falta", "legenda"), U("de venda por mês em jogo"));
        EXPECT_EQ(Campo("falta", "ver"), U(k.ver));
        EXPECT_EQ(vt.FieldByName(U("cor_impacto")).AsInteger(), 2960803);
        EXPECT_EQ(Campo("falta", "quando"), U("Hoje"));
        EXPECT_EQ(cards.Falta.Badge, (TBadgeBI{U("até 7 dias"), TCorBI::Erro}));
        EXPECT_EQ(cards.Falta.Sub, U(k.impacto) + U("/mês"));
    }
}

TEST_F(AcoesBI, PrejuizoContagemQuedaEParado) {
    auto prejuizo = [](const char* n, double luc, double val) {
        TProdutoSugerido p = P(n);
        p.Prejuizo = true;
        p.Luc30 = luc;
        p.Val30 = val;
        return p;
    };
    // a product at a loss whose sales also fell is in both rules
    TProdutoSugerido cerveja = prejuizo("CERVEJA", -120, 1500);
    cerveja.Queda = true;
    cerveja.ValAnt = 2600;
    cerveja.Variacao = -42.3;
    TProdutoSugerido vinho = P("VINHO");
    vinho.Queda = true;
    vinho.Val30 = 200;
    vinho.ValAnt = 500;
    vinho.Variacao = -60;
    // PAO and LEITE carry NaoConfere and make the 2 products of the "contagem" title. OVOS has
    // negative stock without that flag, so it joins LEITE just in the bracketed count of negative
    // stock.
    TProdutoSugerido semEstoque = P("PAO"), negativo = P("LEITE"), soNegativo = P("OVOS"), alta = P("SUCO");
    semEstoque.NaoConfere = true;
    negativo.NaoConfere = true;
    negativo.Estoque = -2;
    soNegativo.Estoque = -1;
    alta.Alta = true;
    // The losses add up to 10 + 120 + 30 + 5 + 1 = 166. By size they run CERVEJA, B, A, C, D,
    // which is not the input order; the sentence names the first four, and D is merely counted.
    QVector<TProdutoSugerido> v{prejuizo("A", -10, 40), cerveja, prejuizo("B", -30, 50), prejuizo("C", -5, 31),
                                prejuizo("D", -1, 30), vinho, semEstoque, negativo, soNegativo, alta};
    // The first pair fixes the element type, and the bare brace lists after it convert to that
    // type. The capitals add up to 350 + 1200 + 80 + 12000 = 13630.
    for (auto [n, capital] : {std::pair{"MOLHO", 350.0}, {"MASSA", 1200.0}, {"VELA", 80.0}, {"FOSFORO", 12000.0}}) {
        TProdutoSugerido p = P(n);
        p.Parado = true;
        p.Capital = capital;
        v << p;
    }
    const TCardsEstoqueSug cards = SugerirPeloEstoque(v, vt);
    // Four rules fire, with one row each; no product has Falta set, so there is no "falta" row.
    EXPECT_EQ(vt.RecordCount(), 4);

    EXPECT_EQ(Campo("prejuizo", "titulo"), U("Conferir 5 produtos vendidos abaixo do custo"));
    EXPECT_EQ(Campo("prejuizo", "porque"), U("CERVEJA deu R$ 120 de prejuízo em 30 dias, vendendo R$ 1.500. "
                                             "Também: B, A e C. Confira o preço ou o custo lançado."));
    EXPECT_EQ(Campo("prejuizo", "impacto"), U("– R$ 166"));
    EXPECT_EQ(Campo("prejuizo", "ver"), U("5 produtos abaixo do custo"));

    EXPECT_EQ(Campo("contagem", "titulo"), U("Acertar o estoque de 2 produtos que vendem sem estoque"));
    EXPECT_EQ(Campo("contagem", "porque"),
              U("Venderam em 8 dias ou mais dos últimos 30 com o estoque zerado ou negativo (a loja tem 2 produtos com "
                "estoque negativo). Sem o estoque certo, a reposição não enxerga esses itens."));
    EXPECT_EQ(Campo("contagem", "impacto"), U("2 produtos"));
    EXPECT_EQ(vt.FieldByName(U("cor_impacto")).AsInteger(), 2367259);

    EXPECT_EQ(Campo("queda", "titulo"), U("Entender 2 produtos que caíram 40% ou mais"));
    // CERVEJA fell by 2600 − 1500 = 1100 and VINHO by 500 − 200 = 300, together the 1.400 of the
    // impact. VINHO lost more in percent but comes second. SUCO, flagged Alta, brings in the
    // clause about the rise.
    EXPECT_EQ(Campo("queda", "porque"), U("CERVEJA caiu 42% (R$ 1.100 a menos em 30 dias); VINHO caiu 60%. Na outra "
                                          "ponta, 1 produto subiu 50% ou mais: o cliente pode ter trocado de marca."));
    EXPECT_EQ(Campo("queda", "impacto"), U("– R$ 1.400"));
    EXPECT_EQ(Campo("queda", "tema"), U("MIX"));

    // The title shortens 13630 to "13,6 mil" while the card keeps "13.630". In the sentence 12000
    // is shortened and 1200 is not; VELA, the smallest at 80, goes unnamed.
    EXPECT_EQ(Campo("parado", "titulo"), U("Transformar em venda R$ 13,6 mil parados"));
    EXPECT_EQ(Campo("parado", "porque"), U("4 produtos têm estoque e nenhuma venda nem compra em 90 dias. Os maiores: "
                                           "FOSFORO (R$ 12,0 mil), MASSA (R$ 1.200) e MOLHO (R$ 350)."));
    EXPECT_EQ(Campo("parado", "ver"), U("4 produtos parados há 90 dias"));
    EXPECT_EQ(cards.Parado.Valor, U("R$ 13.630"));
    EXPECT_EQ(cards.Parado.Sub, U("4 produtos"));
    EXPECT_EQ(cards.Falta.Valor, U("0 produtos"));

    // one product of each: the singular forms, no "Também:", no rise clause
    CriarTabelaAcoes(vt);
    SugerirPeloEstoque({prejuizo("A", -10, 40), vinho, semEstoque}, vt);
    EXPECT_EQ(Campo("prejuizo", "porque"), U("A deu R$ 10 de prejuízo em 30 dias, vendendo R$ 40. Confira o preço ou o "
                                             "custo lançado."));
    EXPECT_EQ(Campo("queda", "porque"), U("VINHO caiu 60% (R$ 300 a menos em 30 dias)."));
    EXPECT_EQ(Campo("contagem", "titulo"), U("Acertar o estoque de 1 produto que vende sem estoque"));
    // PAO has no negative stock, so the bracketed count is 0 and still appears, in the plural.
    EXPECT_TRUE(Campo("contagem", "porque").contains(U("(a loja tem 0 produtos com estoque negativo)")));
}

TEST_F(AcoesBI, LotesComESemVenda) {
    auto lote = [](const char* n, double qtd, double media, double sobra, double valor, QDate val, bool risco) {
        return TLoteSugerido{U(n), qtd, media, sobra, valor, val, risco};
    };
    // IOGURTE expires first but is not flagged at risk, so it is neither counted nor named. The
    // other four give 180 + 80 + 64 + 50 = 374. The second QUEIJO lot counts in that total, but
    // the name is not repeated: the sentence goes on to PRESUNTO.
    SugerirPelosLotes({lote("IOGURTE", 40, 1.5, 10, 0, {2025, 4, 10}, false),
                       lote("QUEIJO", 30, 0.5, 22.5, 180, {2025, 4, 12}, true),
                       lote("QUEIJO", 10, 0.5, 10, 80, {2025, 4, 14}, true),
                       lote("PRESUNTO", 8, 0, 8, 64, {2025, 4, 20}, true),
                       lote("SALAME", 5, 0, 5, 50, {2025, 4, 22}, true)},
                      vt);
    EXPECT_EQ(Campo("lotes", "titulo"), U("Pôr em oferta 4 lotes que vencem antes de vender"));
    EXPECT_EQ(Campo("lotes", "porque"),
              U("QUEIJO: 30 no lote vencem em 12/04 e saem 0,5 por dia — sobram 22,5. PRESUNTO vence em 20/04."));
    EXPECT_EQ(Campo("lotes", "impacto"), U("R$ 374"));
    EXPECT_EQ(Campo("lotes", "ver"), U("4 lotes vencem antes de vender"));
    CriarTabelaAcoes(vt);
    // A daily average of 0 selects the no-sale wording in place of the rate and the surplus.
    SugerirPelosLotes({lote("PRESUNTO", 8, 0, 8, 64, {2025, 4, 20}, true)}, vt);
    EXPECT_EQ(Campo("lotes", "titulo"), U("Pôr em oferta 1 lote que vence antes de vender"));
    EXPECT_EQ(Campo("lotes", "porque"), U("PRESUNTO: 8 no lote vencem em 20/04, sem nenhuma venda em 30 dias."));
}

} // namespace
} // namespace mesalto::bi
