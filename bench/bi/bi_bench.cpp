// The dashboard over a year of sales (60,000 sales, 300,000 items, 5,000
// customers, 2,000 products): the PDV page's first load (its queries and the
// out-of-sales list), the profitability month by month over the year and the
// revenue history; the suggestion queries, the whole suggestions page and the
// rules over their rows; and the plans, which must reach venda by its
// issue-date index and the items and payments by their sale key.
#include "bi/paginas_bi.h"
#include "bi/acoes_mix_bi.h"
#include "ano_bi.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace mesalto;

namespace {

void Periodo(bi::TMolduraBI& m, QDate a, QDate b) {
    m.dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
    m.PrepararPeriodo();
}

void BM_PdvPrimeiraCarga(benchmark::State& state) {
    bd::Conexao& c = bench::Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    for (auto _ : state) {
        Periodo(m, QDate(2025, 6, 1), QDate(2025, 6, 30));   // closes everything, forgets the list
        bi::TPaginaPdvBI p;
        p.Carregar(m);
        benchmark::DoNotOptimize(p.Venda.Valor);
    }
}
BENCHMARK(BM_PdvPrimeiraCarga)->Unit(benchmark::kMillisecond);

void BM_Consulta(benchmark::State& state, const char* nome, QDate a, QDate b) {
    bd::Conexao& c = bench::Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    Periodo(m, a, b);
    dm.ListaForaDaVenda();
    for (auto _ : state) {
        dm.Q(QString::fromLatin1(nome)).Close();
        m.AbrirConsulta(QString::fromLatin1(nome));
        benchmark::DoNotOptimize(dm.Q(QString::fromLatin1(nome)).RecordCount());
    }
}
BENCHMARK_CAPTURE(BM_Consulta, QLucPeriodo_ano_mensal, "QLucPeriodo", QDate(2025, 1, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QMensalFaturamento, "QMensalFaturamento", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPdvProdutos_mes, "QPdvProdutos", QDate(2025, 6, 1), QDate(2025, 6, 30))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPdvPagamentos_mes, "QPdvPagamentos", QDate(2025, 6, 1), QDate(2025, 6, 30))
    ->Unit(benchmark::kMillisecond);
// The suggestion windows end at the final date whatever the start.
BENCHMARK_CAPTURE(BM_Consulta, QSugCesta, "QSugCesta", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugProdutos, "QSugProdutos", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugClientes, "QSugClientes", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugHorario, "QSugHorario", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPanEstoque, "QPanEstoque", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);

void BM_PaginaSugestoes(benchmark::State& state) {
    bd::Conexao& c = bench::Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    for (auto _ : state) {
        Periodo(m, QDate(2025, 12, 1), QDate(2025, 12, 31));
        bi::TPaginaSugestoesBI p;
        p.PreencherSugestoes(m);
        benchmark::DoNotOptimize(p.Acoes.RecordCount());
    }
}
BENCHMARK(BM_PaginaSugestoes)->Unit(benchmark::kMillisecond);

// The rules alone over the rows the queries gave.
void BM_RegrasSugestoes(benchmark::State& state) {
    bd::Conexao& c = bench::Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    Periodo(m, QDate(2025, 12, 1), QDate(2025, 12, 31));
    for (const char* q : {"QSugProdutos", "QSugHorario", "QSugSozinhos", "QSugCesta"})
        m.AbrirConsulta(QString::fromLatin1(q));
    QVector<bi::TProdutoSugerido> produtos;
    auto& qp = dm.Q(QStringLiteral("QSugProdutos"));
    for (qp.First(); !qp.Eof(); qp.Next())
        produtos << bi::LerProdutoSugerido(qp);
    const auto horas = bi::LerLinhas(dm.Q(QStringLiteral("QSugHorario")), &bi::LerHorarioSug);
    const auto sozinhos = bi::LerLinhas(dm.Q(QStringLiteral("QSugSozinhos")), &bi::LerSozinhoSug);
    const auto cesta = bi::LerLinhas(dm.Q(QStringLiteral("QSugCesta")), &bi::LerCestaSug);
    dados::ConjuntoDados vt;
    for (auto _ : state) {
        bi::CriarTabelaAcoes(vt);
        bi::SugerirPeloEstoque(produtos, vt);
        bi::SugerirPelosCuponsDeUmItem(sozinhos, cesta, vt);
        bi::SugerirPeloHorario(horas, vt);
        benchmark::DoNotOptimize(vt.RecordCount());
    }
    state.counters["produtos"] = double(produtos.size());
}
BENCHMARK(BM_RegrasSugestoes)->Unit(benchmark::kMicrosecond);

// The plan of a query over June: counters say whether venda is reached by its
// issue-date index (1) and whether produtovenda / pgtomovimentoecf are read
// whole (1 = a sequential scan). A month's lines must come by their keys; the
// suggestion windows (60 days to 12 months) take a large share of a year's lines,
// where a whole read beats the index (compare with PGOPTIONS='-c enable_seqscan=off').
void BM_Plano(benchmark::State& state, const char* nome) {
    bd::Conexao& c = bench::Ano();
    bi::TDMBIV2 dm(c);
    QString sql = dm.Q(QString::fromLatin1(nome)).SQL();
    sql.replace(QStringLiteral("CAST(:D2 AS DATE)"), QStringLiteral("CAST('2025-06-30' AS DATE)"));
    sql.replace(QStringLiteral(":FORA_DA_VENDA"), QStringLiteral("'{}'"));
    sql.replace(QStringLiteral(":DA1"), QStringLiteral("'2025-05-01'"));
    sql.replace(QStringLiteral(":D1"), QStringLiteral("'2025-06-01'"));
    sql.replace(QStringLiteral(":D2"), QStringLiteral("'2025-06-30'"));
    QString plano;
    for (auto _ : state) {
        // BI_ANALISAR=1 runs the query for the real row counts and times
        bd::Resultado r = c.executar((qEnvironmentVariableIsSet("BI_ANALISAR") ? QStringLiteral("EXPLAIN ANALYZE ")
                                                                               : QStringLiteral("EXPLAIN ")) + sql);
        plano.clear();
        for (int i = 0; i < r.linhas(); ++i)
            plano += r.valor(i, 0).toString() + QLatin1Char('\n');
    }
    if (qEnvironmentVariableIsSet("BI_PLANO"))
        fprintf(stderr, "%s\n", qPrintable(plano));
    state.counters["venda_por_data"] = plano.contains(QStringLiteral("venda_dataemisao_idx")) ? 1 : 0;
    state.counters["seq_produtovenda"] = plano.contains(QStringLiteral("Seq Scan on produtovenda")) ? 1 : 0;
    state.counters["seq_pgtomovimentoecf"] = plano.contains(QStringLiteral("Seq Scan on pgtomovimentoecf")) ? 1 : 0;
    state.counters["seq_cliente"] = plano.contains(QStringLiteral("Seq Scan on cliente")) ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_Plano, QPdvProdutos, "QPdvProdutos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPdvPagamentos, "QPdvPagamentos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPdvResumo, "QPdvResumo")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugCesta, "QSugCesta")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugProdutos, "QSugProdutos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugClientes, "QSugClientes")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPanEstoque, "QPanEstoque")->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
