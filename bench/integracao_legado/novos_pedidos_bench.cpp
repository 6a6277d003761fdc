// The two new-order checks of the first-generation integrations (iFood every
// 10 s, AnotaAI every 5 s) over 100,000 order rows each, of which a handful
// still wait. Counters: statements per check and whether the plan reads the
// whole table (seq_scan 1).

#include "integracao_legado/integracao_anotaai.h"
#include "integracao_legado/integracao_ifood.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// Checks how the search for waiting orders behaves on large tables, with this many rows in each.
// Ambiente seeds both tables once and is shared by the two benchmarks, which call the
// integration's own check in a loop and then have leTudo look at the plan of a query. The counters
// thus combine measured statements with a plan obtained separately after the timing.
constexpr int Linhas = 100000;

struct Ambiente {
    BancoTeste banco;

    Ambiente() {
        bd::Conexao& c = banco.conexao();
        c.executar("insert into configuracao2 (codconfiguracao) values (1) on conflict do nothing");
        // Only g = 20000, 40000, 60000, 80000 and 100000 are PLACED, so 5 rows wait among 100,000.
        // The dates spread over the last 400 days.
        c.executar("insert into polling (orderid, code, fullcode, status, codentrega, datahorapedido) "
                   "select 'o' || g, 'CON', case when g % 20000 = 0 then 'PLACED' else 'CONCLUDED' end, "
                   "'FINALIZADO', null, now() - (g % 400) * interval '1 day' from generate_series(1, :n) g",
                   {{"n", Linhas}});
        c.executar("insert into anotaaipedido (id, _check, numeropedido) select 'a' || g, "
                   "case when g % 20000 = 0 then '0' else '3' end, g from generate_series(1, :n) g",
                   {{"n", Linhas}});
        // A table name cannot be a bound parameter, so it is joined to the text. Without fresh
        // statistics the planner would not know how rare the waiting rows are, and could choose
        // another plan.
        for (const char* t : {"polling", "anotaaipedido"})
            c.executar(QStringLiteral("analyze ") + QString::fromLatin1(t));
    }

    // Plain explain plans the statement without running it and returns one row per plan line. A
    // Seq Scan on any table in the plan counts, including a parallel one, since the text is
    // searched for anywhere in the line.
    bool leTudo(const QString& sql) {
        const auto r = banco.conexao().executar(QStringLiteral("explain ") + sql);
        for (int i = 0; i < r.linhas(); ++i)
            if (r.valor(i, 0).toString().contains(QStringLiteral("Seq Scan")))
                return true;
        return false;
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_VerificarNovosIfood(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    TCIfood ifood(c);
    TDMIntegracao dm(c, ifood);
    dm.VerificarNovosPedidos(); // the first check sees the waiting order
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        dm.VerificarNovosPedidos();
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
    state.counters["seq_scan"] =
        a.leTudo(QStringLiteral("select coalesce(max(codpolling), 0) from polling where fullcode = 'PLACED'"));
}
BENCHMARK(BM_VerificarNovosIfood)->Unit(benchmark::kMicrosecond);

void BM_UltimoCodigoAnotaAI(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    TController_AnotaAiPedido ctl(c);
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        // DoNotOptimize keeps the unused result from being optimised away.
        benchmark::DoNotOptimize(ctl.UltimoCodigo());
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
    state.counters["seq_scan"] = a.leTudo(QStringLiteral(
        "select codanotaaipedido from anotaaipedido where _check in ('0', '1') order by codanotaaipedido desc limit 1"));
}
BENCHMARK(BM_UltimoCodigoAnotaAI)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The application object exists before the first benchmark opens the database through
    // ambiente().
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
