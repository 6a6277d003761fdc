// The suggestions page's rules without widgets: theme counts and filter,
// the detail grid of each action over its query, the days of the month.
#include "bi/sugestoes_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// The expected texts hold accents, "×" and "–", which would not match if read in another encoding.
QString U(const char* s) { return QString::fromUtf8(s); }

// Reads the rows in the order and under the filter in force at the time, so one list checks both
// at once.
QList<int> Ordens(dados::ConjuntoDados& vt) {
    QList<int> r;
    for (vt.First(); !vt.Eof(); vt.Next())
        r << vt.FieldByName(U("ordem")).AsInteger();
    // The loop leaves the cursor past the end; going back to the first row gives the next check a
    // valid record.
    vt.First();
    return r;
}

TEST(SugestoesBI, TemasContadosEFiltradosEmOrdemDePrioridade) {
    dados::ConjuntoDados vt;
    CriarTabelaAcoes(vt);
    // written out of catalogue order, as the rules run
    for (int ordem : {13, 3, 2, 0})
        AcrescentarAcao(vt, ordem, U("t"), U("p"), U("i"), U("l"), U("v"), 0);
    // Position 0 holds the total and the themes follow from 1: orders 0 and 3 fall in stock, 2 in
    // price and 13 in calendar, so 2 + 1 + 1 = 4.
    const TContagemTemas c = ContarAcoesPorTema(vt);
    EXPECT_EQ(c, (TContagemTemas{4, 2, 1, 0, 0, 0, 1, 0}));
    // The second argument is how many labels to build. With 7 the list stops before the restaurant
    // theme, which appears only with 8.
    EXPECT_EQ(RotulosDosTemas(c, 7), (QStringList{U("Todas 4"), U("Estoque 2"), U("Preço 1"), U("Promoção 0"), U("Mix 0"),
                                                  U("Clientes 0"), U("Calendário 1")}));
    EXPECT_EQ(RotulosDosTemas(c, 8).last(), U("Restaurante 0"));

    struct Caso {
        int indice;
        QList<int> ordens;
        const char* vazio;
        const char* info;
    };
    // Index -1, nothing selected, behaves as 0 and shows all. The empty text tells a table without
    // suggestions from a theme without them, and the count is singular only for 1: zero reads "0
    // ações".
    for (const Caso& k : {Caso{0, {0, 2, 3, 13}, "Nenhuma sugestão até esta data", "4 ações · por prioridade"},
                          Caso{-1, {0, 2, 3, 13}, "Nenhuma sugestão até esta data", "4 ações · por prioridade"},
                          Caso{1, {0, 3}, "Nenhuma sugestão neste tema", "2 ações · por prioridade"},
                          Caso{2, {2}, "Nenhuma sugestão neste tema", "1 ação · por prioridade"},
                          Caso{4, {}, "Nenhuma sugestão neste tema", "0 ações · por prioridade"},
                          Caso{6, {13}, "Nenhuma sugestão neste tema", "1 ação · por prioridade"}}) {
        // The cases share one table, so each filter has to replace the one before it. If they
        // added up, price after stock would show no row instead of order 2.
        const TFiltroTemaBI f = FiltrarAcoesPorTema(vt, k.indice, c);
        EXPECT_EQ(Ordens(vt), k.ordens) << k.indice;
        EXPECT_EQ(f.TextoVazio, U(k.vazio)) << k.indice;
        EXPECT_EQ(f.Info, U(k.info)) << k.indice;
    }
    // counted again under a theme filter, the page switches the filter off first
    FiltrarAcoesPorTema(vt, 0, c);
    EXPECT_EQ(ContarAcoesPorTema(vt)[0], 4);

    // A table without rows must pass through counting and filtering too, giving zeros and the
    // plural text.
    dados::ConjuntoDados vazio;
    CriarTabelaAcoes(vazio);
    const TContagemTemas z = ContarAcoesPorTema(vazio);
    EXPECT_EQ(FiltrarAcoesPorTema(vazio, 0, z).Info, U("0 ações · por prioridade"));
}

TEST(SugestoesBI, FaltaEDepoisParadoNaMesmaGrade) {
    // A hand-made dataset takes the place of the query, with 0 or 1 in the two flags the filters
    // read.
    dados::ConjuntoDados q;
    q.AdicionarCampo(U("descricao"), dados::TipoCampo::Texto, 40);
    for (const char* n : {"falta", "parado"})
        q.AdicionarCampo(U(n), dados::TipoCampo::Inteiro32);
    for (const char* n : {"dias_estoque", "capital"})
        q.AdicionarCampo(U(n), dados::TipoCampo::Flutuante);
    q.Open();
    q.AppendRecord({U("ARROZ"), 1, 0, 4.5, 0.0});
    q.AppendRecord({U("VELA"), 0, 1, 0.0, 80.0});
    q.AppendRecord({U("FEIJAO"), 1, 0, 2.0, 0.0});
    q.AppendRecord({U("FOSFORO"), 0, 1, 0.0, 1200.0});
    // Neither flag is set, so this row must not show up under either action.
    q.AppendRecord({U("SAL"), 0, 0, 30.0, 10.0});
    // Captures the dataset by reference and therefore lists whatever filter and order were applied
    // last.
    auto nomes = [&q] {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(U("descricao")).AsString();
        return r;
    };
    // Two actions share a single grid and differ in columns, filter and order, so switching
    // between them has to change all three.
    const TGradeDaAcaoBI falta = GradeDaAcao(0), parado = GradeDaAcao(11);
    EXPECT_EQ(falta.Grade, parado.Grade);
    EXPECT_NE(falta.Colunas, parado.Colunas);
    TMolduraBI::FiltrarEOrdenar(q, falta.Filtro, falta.Ordem);
    // Fewest days of stock first: 2.0 comes before 4.5.
    EXPECT_EQ(nomes(), (QStringList{U("FEIJAO"), U("ARROZ")}));   // the first to run out on top
    TMolduraBI::FiltrarEOrdenar(q, parado.Filtro, parado.Ordem);
    // Here the order is descending, by tied-up capital: 1200 before 80. The rows of the first
    // filter are gone, so the second call replaced it.
    EXPECT_EQ(nomes(), (QStringList{U("FOSFORO"), U("VELA")}));
    EXPECT_TRUE(parado.Colunas.contains(U("capital")));
    EXPECT_FALSE(GradeDaAcao(4).TrocaFiltro);
    EXPECT_EQ(GradeDaAcao(13).Info, U("% sobre a média de cada hora · 90 dias"));
    // every filter and order of the table reads in the dataset layer
    for (int o = 0; o < NumAcoesSug; ++o)
        EXPECT_FALSE(GradeDaAcao(o).Grade.isEmpty()) << o;
}

TEST(SugestoesBI, DiasDoMesECesta) {
    struct Caso {
        QVector<TDiaMesBI> dias;
        const char* texto;
    };
    // Each pair is a day and its percentage against the average. A day counts from 20% up or down,
    // before rounding: 19.6 is left out although it would print as 20. Neighbouring days join, so
    // 5 and 6 become "5–6" while 20 stays apart. Equal rounded figures print once, different ones
    // as a range, 22% to 35%. Of the days below, only the lowest is named: day 29 at -30, not day
    // 28 at -25.
    const Caso casos[] = {
        {{{1, 5}, {5, 25}, {9, -10}}, "Nos 6 meses fechados, o dia 5 do mês vende 25% acima da média."},
        {{{5, 20}, {6, 20.4}, {7, 19.6}, {20, 20.2}},
         "Nos 6 meses fechados, os dias 5–6 e 20 do mês vendem 20% acima da média."},
        {{{5, 22}, {6, 35}, {7, 30}, {20, 24}, {28, -25}, {29, -30}},
         "Nos 6 meses fechados, os dias 5–7 e 20 do mês vendem de 22% a 35% acima da média; o dia 29, 30% abaixo."},
        {{{3, -20}, {4, 10}}, "Nos 6 meses fechados, o dia 3 do mês vende 20% abaixo da média."},
        {{{3, -19.9}, {4, 19.9}}, "Nos 6 meses fechados, nenhum dia do mês vendeu 20% acima ou abaixo da média."},
        {{}, "Nos 6 meses fechados, nenhum dia do mês vendeu 20% acima ou abaixo da média."},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TextoDiasDoMes(k.dias), U(k.texto));
    // The group names come in capitals and may carry trailing spaces; the sentence lowers and
    // trims them. 44.6 is rounded to 45%. The affinity is passed twice, as the text to show and as
    // the number.
    EXPECT_EQ(RodapeDaCesta({U("PIZZAS"), U("BEBIDAS "), 44.6}, U("2,3×"), 2.3),
              U("Quem leva pizzas leva bebidas em 45% das vezes. Afinidade 2,3× = 2,3 vezes o que o acaso daria."));
}

} // namespace
} // namespace mesalto::bi
