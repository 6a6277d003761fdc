// The frame's period rules, texts, formats and badges on a pinned clock.
#include "bi/moldura_bi.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
// Takes day, month, year, the reverse of QDate's order, so DH(4, 3, 2025) is 4 March.
QDateTime DH(int d, int m, int a, int h = 0, int n = 0) { return QDateTime(QDate(a, m, d), QTime(h, n)); }

// Seeds no sales and sets no period, unlike FixtureBI: these tests look at dates, texts and
// in-memory work, and each one chooses the period it needs.
class MolduraBI : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        dm = std::make_unique<TDMBIV2>(conn());
        f = std::make_unique<TMolduraBI>(*dm, pasta.arquivo(QStringLiteral("arquivo.ini")));
        f->FormCreate();
    }
    teste::PastaTemporaria pasta;
    std::unique_ptr<TDMBIV2> dm;
    // Declared after the module and the folder, so it is destroyed first: the frame was built on
    // *dm and on a path inside pasta.
    std::unique_ptr<TMolduraBI> f;
};

TEST_F(MolduraBI, PeriodosDaTabela) {
    // inicial, final_ and anterior are the dates expected after normalising. Whole months compare
    // with as many whole months before: 1 January to 31 March is three, so the comparison starts
    // on 1 October. Other periods go back by their own length: 4 to 10 March is seven days, so it
    // starts on 25 February.
    struct Caso {
        const char* nome;
        int pagina;
        QDateTime ini, fim;
        QDate inicial, final_, anterior;
        const char* pill;
        const char* comparacao;
    } casos[] = {
        {"dois meses inteiros invertidos", 0, DH(31, 3, 2025, 23, 59), DH(1, 1, 2025), QDate(2025, 1, 1),
         QDate(2025, 3, 31), QDate(2024, 10, 1), "01/01 a 31/03/2025", "vs 01/10 a 31/12"},
        {"7 dias", 0, DH(4, 3, 2025), DH(10, 3, 2025, 23, 59), QDate(2025, 3, 4), QDate(2025, 3, 10),
         QDate(2025, 2, 25), "04/03 a 10/03/2025", "vs 25/02 a 03/03"},
        {"um dia, com hora digitada", 0, DH(10, 3, 2025, 9, 30), DH(10, 3, 2025, 14, 0), QDate(2025, 3, 10),
         QDate(2025, 3, 10), QDate(2025, 3, 9), "10/03/2025", "vs 09/03 a 09/03"},
        {"mês inteiro", 0, DH(1, 3, 2025), DH(31, 3, 2025, 23, 59), QDate(2025, 3, 1), QDate(2025, 3, 31),
         QDate(2025, 2, 1), "Março/2025", "vs fev/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The active page has to be set before the dates, because it decides whether typed hours
        // are kept.
        f->IndiceAtivo = c.pagina;
        f->dtPeriodoMudou(c.ini, c.fim);
        // Typed dates belong to no preset, so the preset selection is cleared.
        EXPECT_EQ(f->selPeriodo, -1);
        f->PrepararPeriodo();
        EXPECT_EQ(f->FDataInicial, c.inicial);
        EXPECT_EQ(f->FDataFinal, c.final_);
        EXPECT_EQ(f->FDataAnterior, c.anterior);
        EXPECT_EQ(f->TextoDoPeriodo(), U(c.pill));
        EXPECT_EQ(f->TextoDaComparacao(), U(c.comparacao));
        // the inputs show the normalised period
        EXPECT_EQ(f->dtInicial, QDateTime(c.inicial, QTime(0, 0)));
        EXPECT_EQ(f->dtFinal, QDateTime(c.final_, QTime(23, 59)));
        // Holds for the 9:30 to 14:00 case too: on this page the typed hours are widened to the
        // full day.
        EXPECT_FALSE(f->PeriodoComHoras());
        // The comparison runs to the last millisecond of the eve, so it meets the 00:00 start of
        // the period with neither gap nor overlap.
        EXPECT_EQ(f->FHoraAnteriorFim, QDateTime(c.inicial.addDays(-1), QTime(23, 59, 59, 999)));
    }
}

TEST_F(MolduraBI, PresetsNoRelogioFixo) {
    RelogioFixo r(DH(15, 3, 2025, 10, 0));
    // SetUp already ran this on the real clock; it runs again so that the default period, from the
    // first of the month, comes from the pinned day.
    f->FormCreate();
    EXPECT_EQ(f->dtInicial, DH(1, 3, 2025));
    // A preset prepares the period by itself, so no PrepararPeriodo follows here, while the tests
    // with typed dates call it.
    f->selPeriodoMudou(3);   // Mês anterior
    EXPECT_EQ(f->FDataInicial, QDate(2025, 2, 1));
    EXPECT_EQ(f->FDataFinal, QDate(2025, 2, 28));
    EXPECT_EQ(f->dtFinal, DH(28, 2, 2025, 23, 59));
    EXPECT_EQ(f->Pill, U("Fevereiro/2025"));
    EXPECT_EQ(f->TextoDaComparacao(), U("vs jan/2025"));
    // The monthly window is twelve months counting the one the period ends in: February 2025 goes
    // back eleven, to March 2024.
    EXPECT_EQ(f->FDataInicialMensal, QDate(2024, 3, 1));
    // the out-of-sales window: the earlier of the comparison start and 450 days back, less 31 days
    EXPECT_EQ(dm->FDesdeForaDaVenda, QDate(2025, 2, 28).addDays(-450 - 31));
    // Today is one of the seven days, which gives 9 to 15 March, compared with 2 to 8 March.
    f->selPeriodoMudou(1);   // 7 dias
    EXPECT_EQ(f->FDataInicial, QDate(2025, 3, 9));
    EXPECT_EQ(f->FDataAnterior, QDate(2025, 3, 2));
    f->selPeriodoMudou(0);
    EXPECT_EQ(f->Pill, U("15/03/2025"));
    f->selPeriodoMudou(4);
    // From 1 January to the pinned 15 March there are 74 days counting both ends, so the
    // comparison covers the 74 days from 19 October to 31 December.
    EXPECT_EQ(f->FDataInicial, QDate(2025, 1, 1));
    EXPECT_EQ(f->FDataAnterior, QDate(2024, 10, 19));   // not whole months: 73 days back
    // "Hoje" on 10/03 shows April 2024 to March 2025 on the history pages
    RelogioFixo r2(DH(10, 3, 2025, 8, 0));
    // Set before the preset is applied, since the note and the visibility of the classification
    // depend on the active page.
    f->IndiceAtivo = pbFaturamento;
    f->selPeriodoMudou(0);
    EXPECT_EQ(f->FDataInicialMensal, QDate(2024, 4, 1));
    EXPECT_TRUE(f->Filtro.NotaVisivel);
    EXPECT_EQ(f->Filtro.Nota, U("12 meses até 10/03/2025"));
    EXPECT_FALSE(f->Filtro.ClassificacaoVisivel);
}

TEST_F(MolduraBI, RestauranteComHoras) {
    // This is the page where hours count, so the same kind of typed period that the table test
    // widens to whole days stays at 18:00 to 23:00.
    f->IndiceAtivo = pbRestaurante;
    f->dtPeriodoMudou(DH(10, 3, 2025, 18, 0), DH(10, 3, 2025, 23, 0));
    f->PrepararPeriodo();
    EXPECT_TRUE(f->PeriodoComHoras());
    // The comparison moves back by a whole day rather than by the five hours of the period, so it
    // sets one evening against the evening before.
    EXPECT_EQ(f->FHoraAnterior, DH(9, 3, 2025, 18, 0));
    // The final minute is included whole: 23:00 reaches 23:00:59.999.
    EXPECT_EQ(f->FHoraAnteriorFim, QDateTime(QDate(2025, 3, 9), QTime(23, 0, 59, 999)));
    EXPECT_EQ(f->TextoDoPeriodo(), U("10/03 18:00 a 10/03 23:00"));
    EXPECT_EQ(f->TextoDaComparacaoComHoras(), U("vs 09/03 18:00"));
    // The module has its own copy of the hours, which PrepararPeriodo must keep in step with the
    // frame.
    EXPECT_EQ(dm->FHoraInicial, DH(10, 3, 2025, 18, 0));
    EXPECT_TRUE(f->Filtro.DatasComHora);
    // reversed on the restaurant page: swapped to the minute
    f->dtPeriodoMudou(DH(10, 3, 2025, 23, 0), DH(10, 3, 2025, 18, 0));
    f->PrepararPeriodo();
    EXPECT_EQ(f->FHoraInicial, DH(10, 3, 2025, 18, 0));
}

TEST_F(MolduraBI, ClassificacaoComIniSemEscrita) {
    // No directory can be created under /proc, so the ini can be neither read nor written. The
    // frame shares the fixture's module.
    TMolduraBI semEscrita(*dm, QStringLiteral("/proc/nao-existe/arquivo.ini"));
    semEscrita.FormCreate();
    // With no ini to read, the classification starts as not by sector.
    EXPECT_FALSE(semEscrita.FPorSetor);
    semEscrita.selClassificacaoMudou(1);   // the write fails quietly; the choice holds for this opening
    EXPECT_TRUE(semEscrita.FPorSetor);
    // The choice has to reach the module as well as the frame.
    EXPECT_TRUE(dm->FPorSetor);
    // under the guard, or the same choice again, nothing happens
    semEscrita.FAjustandoFiltro = true;
    semEscrita.selClassificacaoMudou(0);
    EXPECT_TRUE(semEscrita.FPorSetor);
    semEscrita.FAjustandoFiltro = false;
    // The guard is off again here, so it is the index -1 itself that is ignored.
    semEscrita.selClassificacaoMudou(-1);
    EXPECT_TRUE(semEscrita.FPorSetor);
}

TEST_F(MolduraBI, QuebraPorDia) {
    // Both ends count, and 31 days is the longest period split by day: 1 March to 1 April makes 32
    // and is not.
    EXPECT_TRUE(TDMBIV2::QuebraPorDia(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    EXPECT_FALSE(TDMBIV2::QuebraPorDia(QDate(2025, 3, 1), QDate(2025, 4, 1)));
    EXPECT_TRUE(TDMBIV2::QuebraPorDia(QDate(2025, 3, 1), QDate(2025, 3, 1)));
}

TEST(FormatacaoBI, Rotinas) {
    EXPECT_EQ(FormatarReais(1234.5), U("R$ 1.234,50"));
    EXPECT_EQ(FormatarReais(-12), U("-R$ 12,00"));
    // Millions are shortened with two decimals and thousands with one; below a thousand the cents
    // are shown.
    EXPECT_EQ(FormatarReaisCurto(2345678), U("R$ 2,35 mi"));
    EXPECT_EQ(FormatarReaisCurto(12345), U("R$ 12,3 mil"));
    EXPECT_EQ(FormatarReaisCurto(999), U("R$ 999,00"));
    EXPECT_EQ(FormatarReaisComSinal(-1234), U("– R$ 1.234"));
    // The sign is decided after rounding, so -0.4 becomes a plain zero with no dash.
    EXPECT_EQ(FormatarReaisComSinal(-0.4), U("R$ 0"));
    // Shortening starts higher here than in FormatarReaisCurto: 1,234 above is still written out
    // in full.
    EXPECT_EQ(FormatarReaisComSinal(25000), U("R$ 25,0 mil"));
    EXPECT_EQ(FormatarContagem(1, U("venda"), U("vendas")), U("1 venda"));
    EXPECT_EQ(FormatarContagem(1234, U("venda"), U("vendas")), U("1.234 vendas"));
    EXPECT_EQ(FormatarContagem(0, U("venda"), U("vendas")), U("0 vendas"));
    EXPECT_EQ(FormatarPercentual(12.345, 2), U("12,35%"));
    EXPECT_EQ(FormatarPercentual(0, 1), U("0,0%"));
    EXPECT_EQ(FormatarDias(0.5), U("menos de 1 dia"));
    // The noun stays singular below two days, and the half rounds up: 1.25 gives 1,3.
    EXPECT_EQ(FormatarDias(1.25), U("1,3 dia"));
    EXPECT_EQ(FormatarDias(3), U("3 dias"));
    EXPECT_EQ(FaixaDeHoras(12, 12), U("às 12h"));
    // The last hour is included whole, so a range ending in hour 21 is read as ending at 22h.
    EXPECT_EQ(FaixaDeHoras(18, 21), U("das 18h às 22h"));
    EXPECT_EQ(FaixaDeDias(U("5"), U("9")), U("5–9"));
    EXPECT_EQ(JuntarNomes({U("a"), U("b"), U("c")}), U("a, b e c"));
    EXPECT_EQ(JuntarNomes({U("a")}), U("a"));
    EXPECT_EQ(JuntarNomes({}), QString());
    EXPECT_EQ(MesCurtoAno(QDate(2025, 2, 3)), U("fev/2025"));
    EXPECT_EQ(PrimeiraMaiuscula(MesAno(QDate(2025, 3, 1))), U("Março/2025"));
    EXPECT_EQ(PrimeiraMaiuscula(U("ágata")), U("ágata"));
    EXPECT_EQ(DataDoMes(U("2025-03")), QDate(2025, 3, 1));
    // Text that is not a year and month falls back to 1 January 2000 instead of an invalid date.
    EXPECT_EQ(DataDoMes(U("xx")), QDate(2000, 1, 1));
    // Days are numbered with Monday as 1, and the article follows the gender of the day's name.
    EXPECT_EQ(DiaDaSemanaComArtigo(6), U("o sábado"));
    EXPECT_EQ(DiaDaSemanaComArtigo(2), U("a terça"));
    EXPECT_EQ(PeriodoDoDia(11), U("de manhã"));
    EXPECT_EQ(PeriodoDoDia(18), U("à noite"));
    EXPECT_EQ(FormatarQuantidade(1234.5), U("1.234,5"));
    EXPECT_EQ(FormatarVezes(2), U("2,0×"));
    EXPECT_EQ(PercentualInteiro(12.6), U("13%"));
    EXPECT_DOUBLE_EQ(ArredondarDecimo(1.26), 1.3);
}

TEST(BadgesBI, Regras) {
    // modo says how to judge a rise: 0 is good, 1 is bad, 2 is neutral. The colour follows the
    // rounded figure, so 100.04 against 100 shows 0,0% and stays muted. A previous value of zero
    // gives a dash. The change is divided by the absolute previous value: from -100 to -50 is +50
    // over 100, a rise of 50%.
    struct Caso {
        double atual, anterior;
        int modo;
        const char* texto;
        TCorBI cor;
    } casos[] = {
        {100.04, 100, 0, "▲ 0,0%", TCorBI::TextoMuted},
        {87.66, 100, 1, "▼ 12,3%", TCorBI::Sucesso},
        {87.66, 100, 0, "▼ 12,3%", TCorBI::Erro},
        {120, 100, 2, "▲ 20,0%", TCorBI::TextoMuted},
        {120, 100, 1, "▲ 20,0%", TCorBI::Erro},
        {50, 0, 0, "—", TCorBI::TextoMuted},
        {-50, -100, 0, "▲ 50,0%", TCorBI::Sucesso},
    };
    for (const Caso& c : casos) {
        const TBadgeBI b = TMolduraBI::MostrarVariacao(c.atual, c.anterior, c.modo);
        EXPECT_EQ(b.Texto, U(c.texto)) << c.atual << " vs " << c.anterior;
        EXPECT_EQ(b.Cor, c.cor) << c.atual << " vs " << c.anterior;
    }
    EXPECT_EQ(TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 2).Texto, U("0,00%"));
}

TEST_F(MolduraBI, FatiasComLimite) {
    dados::Consulta q(conn());
    // Seventeen rows from 15 down to -1, so that zero and a negative value are present; only the
    // fifteen positive ones become slices.
    q.SetSQL(QStringLiteral("SELECT n AS valor, 'C' || n AS nome, n * 10 AS cor FROM generate_series(15, -1, -1) n"));
    q.Open();
    const TFatiasBI r = TMolduraBI::PreencherFatias(q, U("valor"), U("cor"), U("nome"), 12);
    // Twelve slices of their own, 15 down to 4, plus one that gathers the remaining 3, 2 and 1.
    ASSERT_EQ(r.Fatias.size(), 13);
    EXPECT_EQ(r.Fatias[11].Nome, U("C4"));
    EXPECT_EQ(r.Fatias[12].Nome, U("Outros"));
    // The gathered slice has a fixed colour, not one read from the query.
    EXPECT_EQ(r.Fatias[12].Cor, 12629679);
    EXPECT_DOUBLE_EQ(r.Fatias[12].Valor, 3 + 2 + 1);
    // Maximo is the sum of the slices, 15 + 14 + ... + 1, not the largest of them.
    EXPECT_DOUBLE_EQ(r.Maximo, 120);
    // The query is left on its first row, ready for the next reader.
    EXPECT_EQ(q.RecNo(), 1);
    const TFatiasBI semLimite = TMolduraBI::PreencherFatias(q, U("valor"), QString(), U("nome"), 0);
    // A limit of 0 means no limit, so nothing is gathered.
    EXPECT_EQ(semLimite.Fatias.size(), 15);
    // Without a colour field each slice carries -1.
    EXPECT_EQ(semLimite.Fatias[0].Cor, -1);
    dados::Consulta vazia(conn());
    vazia.SetSQL(QStringLiteral("SELECT 0 AS valor, 'x' AS nome"));
    vazia.Open();
    // With no positive row the total is 1 instead of 0, so a share can still be divided by it.
    EXPECT_DOUBLE_EQ(TMolduraBI::PreencherFatias(vazia, U("valor"), QString(), U("nome"), 0).Maximo, 1);
}

TEST_F(MolduraBI, FiltroEOrdemEmMemoria) {
    dados::Consulta q(conn());
    q.SetSQL(QStringLiteral("SELECT n AS valor, 'C' || n AS nome, (6 - n) * 10 AS cor FROM generate_series(1, 5) n"));
    q.Open();
    // Counts the commands sent to the database; the same count at the end proves that filtering
    // and sorting stay in memory.
    const qint64 antes = conn().contadorComandos();
    TMolduraBI::FiltrarEOrdenar(q, U("valor >= 3"), U("cor"));
    EXPECT_EQ(q.RecordCount(), 3);
    // Colours fall as n grows, so ordering by cor puts C5, with 10, ahead of C4 and C3.
    EXPECT_EQ(q.FieldByName(U("nome")).AsString(), U("C5"));
    // text that looks like SQL is only a filter the reader refuses, never a statement
    EXPECT_ANY_THROW(TMolduraBI::FiltrarEOrdenar(q, U("valor = 1; drop table venda"), U("nome")));
    // The doubled quotes are escapes, so everything after the equals sign is one literal, which
    // matches no name.
    TMolduraBI::FiltrarEOrdenar(q, U("nome = 'x'' or ''1''=''1'"), U("nome"));
    EXPECT_EQ(q.RecordCount(), 0);
    // An empty filter brings back all the rows, also after the refused expression above.
    TMolduraBI::FiltrarEOrdenar(q, QString(), U("nome"));
    EXPECT_EQ(q.RecordCount(), 5);
    EXPECT_EQ(conn().contadorComandos(), antes);
    QString nome;
    // Ordered by name, C1 is the first row and its colour is (6 - 1) * 10.
    EXPECT_EQ(TMolduraBI::CorDoRanking(q, &nome), 50);
}

// The filters a page or a detail left on its queries are gone with a new
// period, also on queries closed since (a closed query keeps its filter).
TEST_F(MolduraBI, NovoPeriodoTiraOsFiltrosDasPaginas) {
    const char* consultas[] = {"QPromoItens", "QImpProdutos", "QPanEstoque", "QMktClientes", "QSugRestGarcons",
                               "QMktRestClientes"};
    for (const char* q : consultas) {
        ASSERT_TRUE(dm->Tem(U(q))) << q;
        // A filter that refuses every row, set under the name "bi" on queries this test never
        // opens.
        dm->Q(U(q)).DefinirFiltro(U("bi"), [](const dados::Registro&) { return false; });
    }
    f->dtPeriodoMudou(DH(1, 3, 2025), DH(31, 3, 2025, 23, 59));
    f->PrepararPeriodo();
    for (const char* q : consultas)
        EXPECT_FALSE(dm->Q(U(q)).TemFiltro(U("bi"))) << q;
}

TEST_F(MolduraBI, TitulosDoCarregamento) {
    f->dtPeriodoMudou(DH(1, 3, 2025), DH(31, 3, 2025, 23, 59));
    f->PrepararPeriodo();
    // Until the frame is marked as open the title is the general one; after that it names the
    // page.
    EXPECT_EQ(f->TituloDoCarregamento(pbPdv), U("Abrindo a Inteligência do Negócio…"));
    f->FAberta = true;
    EXPECT_EQ(f->TituloDoCarregamento(pbCaixa), U("Carregando o livro caixa…"));
    EXPECT_EQ(f->SubtituloDoCarregamento(pbPdv), U("vendas, caixas e produtos · Março/2025"));
    // The history page announces its twelve months up to the final date, not the chosen month.
    EXPECT_EQ(f->SubtituloDoCarregamento(pbFaturamento), U("os 12 meses até 31/03/2025"));
    EXPECT_EQ(f->SubtituloDoCarregamento(pbLucratividade), U("lucro, custo e margem dia a dia · Março/2025"));
    // The classification changes the wording of this page's subtitle.
    f->FPorSetor = true;
    EXPECT_EQ(f->SubtituloDoCarregamento(pbGerencial), U("setores, dias da semana e operadores · Março/2025"));
}

} // namespace
} // namespace mesalto::bi
