// The retail calendar and the people texts of the suggestion and marketing rules.
#include "bi/calendario_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Checks the retail calendar and the small text helpers used in suggestions. Dates of a year come
// from DatasComemorativasDoAno as a list read by position, and ProximaDataComemorativa picks the
// next one inside a window of days together with the same date a year earlier. The last test
// covers name capitalisation, the phrase about mobile numbers and the bands by quantity.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(CalendarioBI, PascoaCarnavalEDatasMoveis) {
    struct Caso {
        int ano;
        QDate pascoa, carnaval;
    };
    // Carnival is the Tuesday 47 days before Easter: from 20 April 2025 back to 4 March. Both
    // depend on the year, so three years are checked against known dates.
    for (const Caso& c : {Caso{2024, {2024, 3, 31}, {2024, 2, 13}}, Caso{2025, {2025, 4, 20}, {2025, 3, 4}},
                          Caso{2026, {2026, 4, 5}, {2026, 2, 17}}}) {
        EXPECT_EQ(DataDaPascoa(c.ano), c.pascoa) << c.ano;
        const auto cal = DatasComemorativasDoAno(c.ano);
        EXPECT_EQ(cal[0].Dia, c.carnaval) << c.ano;
        EXPECT_EQ(cal[0].Nome, U("do Carnaval"));
        EXPECT_EQ(cal[1].Dia, c.pascoa);
    }
    const auto cal = DatasComemorativasDoAno(2025);
    // The positions are part of what is tested; a date inserted into the list shifts every index
    // after it.
    EXPECT_EQ(cal[2].Dia, QDate(2025, 5, 11));    // Mother's Day
    EXPECT_EQ(cal[5].Dia, QDate(2025, 8, 10));    // Father's Day
    EXPECT_EQ(cal[7].Dia, QDate(2025, 11, 28));   // Black Friday
    EXPECT_EQ(cal[7].Dia.dayOfWeek(), 5);
    EXPECT_EQ(cal[8].Nome, U("de Natal"));
    EXPECT_EQ(cal[8].FimDaSemana, QDate(2025, 12, 24));
    EXPECT_EQ(cal[9].FimDaSemana, cal[9].Dia);
    // chronological order every year
    for (int ano = 1990; ano <= 2060; ++ano) {
        const auto c = DatasComemorativasDoAno(ano);
        for (size_t i = 1; i < c.size(); ++i)
            ASSERT_LT(c[i - 1].Dia, c[i].Dia) << ano << " " << i;
    }
}

TEST(CalendarioBI, ProximaDataNaJanela) {
    // The earlier date is matched by name, not by day: Carnival of 17 February 2026 pairs with 4
    // March 2025. From 1 October a window of 10 days ends on the 11th, one day short of the 12th.
    struct Caso {
        QDate dia;
        int janela;
        bool acha;
        const char* nome;
        QDate atual, anterior;
    };
    const Caso casos[] = {
        {{2025, 12, 20}, 70, true, "de Natal", {2025, 12, 25}, {2024, 12, 25}},
        {{2025, 12, 26}, 70, true, "de Ano-Novo", {2025, 12, 31}, {2024, 12, 31}},
        {{2026, 1, 1}, 70, true, "do Carnaval", {2026, 2, 17}, {2025, 3, 4}},
        {{2025, 9, 1}, 20, false, "", {}, {}},
        // the date itself counts; the window's last day too
        {{2025, 6, 12}, 0, true, "do Dia dos Namorados", {2025, 6, 12}, {2024, 6, 12}},
        {{2025, 10, 2}, 10, true, "do Dia das Crianças", {2025, 10, 12}, {2024, 10, 12}},
        {{2025, 10, 1}, 10, false, "", {}, {}},
    };
    for (const Caso& c : casos) {
        // Both outputs start with junk, so a search that finds nothing must clear them to an empty
        // name and a null date.
        TDataComemorativa a{U("x"), {2000, 1, 1}, {}}, b = a;
        EXPECT_EQ(ProximaDataComemorativa(c.dia, c.janela, a, b), c.acha) << c.dia.toString().toStdString();
        EXPECT_EQ(a.Nome, U(c.nome));
        EXPECT_EQ(a.Dia, c.atual);
        EXPECT_EQ(b.Dia, c.anterior);
        if (c.acha) {
            EXPECT_EQ(b.Nome, a.Nome);
        }
    }
    TDataComemorativa a, b;
    ASSERT_TRUE(ProximaDataComemorativa({2025, 12, 20}, 70, a, b));
    EXPECT_EQ(a.FimDaSemana, QDate(2025, 12, 24));
    EXPECT_EQ(b.FimDaSemana, QDate(2024, 12, 24));
    EXPECT_FALSE(ProximaDataComemorativa(QDate(), 70, a, b));
}

TEST(CalendarioBI, TextosDePessoas) {
    struct Nome {
        const char* entrada;
        int maximo;
        const char* saida;
    };
    // The limit counts the first word and then skips connectives such as "da", which are also
    // dropped from the end. Zero or a negative limit keeps the whole name.
    for (const Nome& n : {Nome{"MARIA DA SILVA SANTOS", 2, "Maria da Silva"}, Nome{"MARIA DA SILVA SANTOS", 1, "Maria"},
                          Nome{"MARIA DA SILVA SANTOS", 0, "Maria da Silva Santos"},
                          Nome{"  joão   dos  santos e souza ", -1, "João dos Santos e Souza"}, Nome{"de", 0, "De"},
                          Nome{"DA SILVA", 1, "Da"}, Nome{"MARIA DA", 1, "Maria"}, Nome{"", 2, ""}, Nome{"   ", 0, ""}})
        EXPECT_EQ(NomeCapitalizado(U(n.entrada), n.maximo), U(n.saida)) << n.entrada << " " << n.maximo;

    struct Frase {
        int com, total;
        const char* texto;
    };
    for (const Frase& f : {Frase{1, 3, "1 tem celular"}, Frase{2, 3, "2 têm celular"}, Frase{1, 1, "ele tem celular"},
                           Frase{4, 4, "todos têm celular"}, Frase{0, 1, "ele não tem celular no cadastro"},
                           Frase{0, 5, "nenhum tem celular no cadastro"}, Frase{0, 0, "nenhum tem celular no cadastro"}})
        EXPECT_EQ(FraseCelulares(f.com, f.total), U(f.texto)) << f.com << "/" << f.total;

    // The second band runs from 3 to 7 inclusive, and a fraction above 7 already falls in the
    // third.
    for (auto [dias, faixa] : {std::pair{0.0, 0}, {2.0, 0}, {3.0, 1}, {7.0, 1}, {7.5, 2}, {8.0, 2}})
        EXPECT_EQ(FaixaPorQuantidade(dias), faixa) << dias;
}

} // namespace
} // namespace mesalto::bi
