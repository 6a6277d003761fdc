// The restaurant, orders and promotions pages over the year of ano_bi.h:
// each query for June alone, the promotions page's whole fill, and each
// query's plan. A plan's counters: venda reached by its issue-date index
// (venda_por_data = 1) and which large tables it reads whole (seq_<table> =
// 1; items and payments must be reached by their keys). BI_PLANO=1 prints
// the plans, BI_ANALISAR=1 runs them for real counts and times.
#include "ano_bi.h"
#include "bi/paginas_bi.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mesalto;

namespace {

const QDate Inicio(2025, 6, 1), Fim(2025, 6, 30);

struct Pagina {
    Pagina() : dm(bench::Ano()), m(dm, QStringLiteral("/tmp/bi_bench.ini")) {
        m.FormCreate();
        m.dtPeriodoMudou(QDateTime(Inicio, QTime(0, 0)), QDateTime(Fim, QTime(23, 59)));
        m.PrepararPeriodo();
    }
    bi::TDMBIV2 dm;
    bi::TMolduraBI m;
};

void BM_Junho(benchmark::State& state, const char* nome) {
    Pagina p;
    p.dm.ListaForaDaVenda();
    const QString n = QString::fromLatin1(nome);
    for (auto _ : state) {
        p.dm.Q(n).Close();
        p.m.AbrirConsulta(n);
        benchmark::DoNotOptimize(p.dm.Q(n).RecordCount());
    }
    state.counters["linhas"] = p.dm.Q(n).RecordCount();
}

void BM_PaginaPromocoes(benchmark::State& state) {
    Pagina p;
    for (auto _ : state) {
        p.m.PrepararPeriodo();   // closes everything, forgets the out-of-sales list
        bi::TPaginaPromocoesBI pg;
        pg.PreencherPromocoes(p.m);
        benchmark::DoNotOptimize(pg.Lucro.Valor);
    }
    state.counters["promocoes"] = p.dm.Q(QStringLiteral("QPromocoes")).RecordCount();
    state.counters["produtos"] = p.dm.Q(QStringLiteral("QPromoItens")).RecordCount();
}
BENCHMARK(BM_PaginaPromocoes)->Unit(benchmark::kMillisecond);

void BM_PlanoJunho(benchmark::State& state, const char* nome) {
    Pagina p;
    auto& q = p.dm.Q(QString::fromLatin1(nome));
    const QString sql = q.SQL();
    QString plano;
    for (auto _ : state) {
        // the query's own text and parameters, bound as the page binds them
        q.SetSQL((qEnvironmentVariableIsSet("BI_ANALISAR") ? QStringLiteral("EXPLAIN ANALYZE ")
                                                           : QStringLiteral("EXPLAIN ")) + sql);
        p.dm.Abrir(q, Inicio, Fim, p.m.FDataAnterior);
        plano.clear();
        for (q.First(); !q.Eof(); q.Next())
            plano += q.Field(0).AsString() + QLatin1Char('\n');
        q.Close();
        q.SetSQL(sql);
    }
    if (qEnvironmentVariableIsSet("BI_PLANO"))
        fprintf(stderr, "---- %s\n%s\n", nome, qPrintable(plano));
    state.counters["venda_por_data"] = plano.contains(QStringLiteral("venda_dataemisao_idx")) ? 1 : 0;
    for (const char* t : {"venda", "produtovenda", "pgtomovimentoecf", "pedido", "produtopedido", "entrega",
                          "produtoentrega", "pedidovenda", "produtopedidovenda", "pgtopedidovenda", "cliente"})
        if (plano.contains(QStringLiteral("Seq Scan on %1 ").arg(QString::fromLatin1(t))))
            state.counters[std::string("seq_") + t] = 1;
}

#define JUNHO(nome)                                                                       \
    BENCHMARK_CAPTURE(BM_Junho, nome, #nome)->Unit(benchmark::kMillisecond);              \
    BENCHMARK_CAPTURE(BM_PlanoJunho, nome, #nome)->Iterations(1)->Unit(benchmark::kMillisecond)
JUNHO(QRestCanais);
JUNHO(QRestHorario);
JUNHO(QRestGarcons);
JUNHO(QRestItens);
JUNHO(QRestClientes);
JUNHO(QRestMesas);
JUNHO(QRestEntregadores);
JUNHO(QRestGrupos);
JUNHO(QPedResumo);
JUNHO(QPedSituacao);
JUNHO(QPedVendedores);
JUNHO(QPedProdutos);
JUNHO(QPedClientes);
JUNHO(QPedDias);
JUNHO(QPedPagamentos);
JUNHO(QPromocoes);
JUNHO(QPromoItens);

} // namespace
