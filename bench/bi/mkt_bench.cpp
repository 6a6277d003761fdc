// The marketing page over the year of bi_bench.cpp, its 5,000 customers given
// birth dates, phones (mobiles, landlines, none) and neighbourhoods:
// each query alone, the whole page with the restaurant queries, and the
// plans (BI_PLANO=1 prints them, BI_ANALISAR=1 runs them): venda by its
// issue-date index where the window is a small part of the table, a
// customer's first sale by one probe of its index, the customers by their key.
#include "ano_bi.h"
#include "bi/paginas_bi.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mesalto;

namespace {

bd::Conexao& AnoComClientes() {
    bd::Conexao& c = bench::Ano();
    static bool feito = false;
    if (!feito) {
        c.executar(QString::fromUtf8(
            "update cliente set nascimento = date '1950-01-01' + (codcliente * 37) % 20000,"
            " celular = case codcliente % 4 when 0 then null when 3 then '11 3' || lpad((codcliente % 10000)::text, 4, '0')"
            " else '119' || lpad((codcliente * 7919 % 100000000)::text, 8, '0') end,"
            " telefone = case when codcliente % 4 = 3 then '11 9' || lpad((codcliente % 10000)::text, 4, '0') || '-1234' end,"
            " bairro = (array['Centro', 'Jardim América', 'Vila Nova', 'São José', 'Boa Vista', 'Santa Cruz', null])"
            "[1 + codcliente % 7]"));
        c.executar(QStringLiteral("analyze cliente"));
        feito = true;
    }
    return c;
}

void Dezembro(bi::TMolduraBI& m) {
    m.dtPeriodoMudou(QDateTime(QDate(2025, 12, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
    m.PrepararPeriodo();
}

// One query of the page; QMktData on last year's Easter week, as the page sets it.
void BM_ConsultaMkt(benchmark::State& state, const char* nome) {
    bd::Conexao& c = AnoComClientes();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    Dezembro(m);
    dm.ListaForaDaVenda();
    dm.FDataComemorativa = QDate(2025, 4, 20);
    auto& q = dm.Q(QString::fromLatin1(nome));
    for (auto _ : state) {
        q.Close();
        m.AbrirConsulta(QString::fromLatin1(nome));
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.counters["linhas"] = q.RecordCount();
}
BENCHMARK_CAPTURE(BM_ConsultaMkt, QMktClientes, "QMktClientes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaMkt, QMktProdutos, "QMktProdutos")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaMkt, QMktTicket, "QMktTicket")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaMkt, QMktData, "QMktData")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaMkt, QMktRestClientes, "QMktRestClientes")->Unit(benchmark::kMillisecond);

// Every query of the page and the six rules, as a refresh runs them.
void BM_PaginaMarketing(benchmark::State& state) {
    bd::Conexao& c = AnoComClientes();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    m.FTemRestaurante = true;
    int acoes = 0;
    for (auto _ : state) {
        Dezembro(m);   // closes every query and forgets the out-of-sales list
        bi::TPaginaMarketingBI p;
        p.PreencherMarketing(m);
        acoes = p.Acoes.RecordCount();
    }
    state.counters["acoes"] = acoes;
}
BENCHMARK(BM_PaginaMarketing)->Unit(benchmark::kMillisecond);

// BI_ANALISAR=1 runs the query for real row counts and times; BI_PLANO=1 prints the plan.
void BM_PlanoMkt(benchmark::State& state, const char* nome) {
    bd::Conexao& c = AnoComClientes();
    bi::TDMBIV2 dm(c);
    QString sql = dm.Q(QString::fromLatin1(nome)).SQL();
    sql.replace(QStringLiteral(":FORA_DA_VENDA"), QStringLiteral("'{}'"))
        .replace(QStringLiteral(":D2"), QStringLiteral("'2025-12-31'"))
        .replace(QStringLiteral(":DC"), QStringLiteral("'2025-04-20'"));
    const QString explicar =
        qEnvironmentVariableIsSet("BI_ANALISAR") ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN ");
    QString plano;
    for (auto _ : state) {
        plano.clear();
        const bd::Resultado r = c.executar(explicar + sql);
        for (int i = 0; i < r.linhas(); ++i)
            plano += r.valor(i, 0).toString() + QLatin1Char('\n');
    }
    if (qEnvironmentVariableIsSet("BI_PLANO"))
        fprintf(stderr, "%s\n", qPrintable(plano));
    auto tem = [&plano](const char* s) { return plano.contains(QString::fromLatin1(s)) ? 1.0 : 0.0; };
    state.counters["venda_por_data"] = tem("venda_dataemisao_idx");
    // a customer's first sale: one probe of the customer and issue-date index
    state.counters["primeira_por_indice"] = tem("Index Only Scan using venda_codcliente_dataemisao_idx");
    state.counters["seq_venda"] = tem("Seq Scan on venda");
    state.counters["seq_cliente"] = tem("Seq Scan on cliente");
    state.counters["seq_produtovenda"] = tem("Seq Scan on produtovenda");
    state.counters["cliente_por_chave"] = tem("cliente_pkey");
}
BENCHMARK_CAPTURE(BM_PlanoMkt, QMktClientes, "QMktClientes")->Iterations(1);
BENCHMARK_CAPTURE(BM_PlanoMkt, QMktProdutos, "QMktProdutos")->Iterations(1);
BENCHMARK_CAPTURE(BM_PlanoMkt, QMktData, "QMktData")->Iterations(1);

} // namespace
