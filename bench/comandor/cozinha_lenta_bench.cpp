// A quick bar beside a slow kitchen (2 s a ticket; 300 ms in the suite's
// brief run, whose figures mean nothing), on Comandor's real ticks every
// 300 ms: a table launches a dish and a drink every 600 ms. Counters: how
// long after its launch each drink and each dish reached its printer (p50,
// p90, max, in ms), and the longest tick.
#include "comandor/servidor_impressao.h"
#include "impressao/impressores.h"
#include "salao_bench.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <benchmark/benchmark.h>
#include <vector>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Products: odd ones print at the bar, even ones in the kitchen.
constexpr int Bebida = 1, Prato = 2;

double percentil(std::vector<qint64> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))]);
}

// Time from each launch to its paper's arrival, in launch order: each round's
// paper reaches a printer after the earlier rounds' (one paper a round).
std::vector<qint64> atrasos(const std::vector<qint64>& lancados, QList<qint64> chegadas) {
    std::sort(chegadas.begin(), chegadas.end());
    std::vector<qint64> r;
    for (size_t i = 0; i < lancados.size() && i < size_t(chegadas.size()); ++i)
        r.push_back(chegadas.at(qsizetype(i)) - lancados[i]);
    return r;
}

void BM_BarComCozinhaLenta(benchmark::State& state) {
    const bool breve = qEnvironmentVariableIsSet("MESALTO_BENCH_BREVE");
    const int rodadas = breve ? 6 : 30;
    bench::SalaoComDuasImpressoras s("L", 2, rodadas);
    s.redeCozinha.segurar(breve ? 300 : 2000);
    bd::Conexao& c = s.banco.conexao();
    c.executar("INSERT INTO pedido (codpedido, codmesa, dataemisao, datahoraabertura)"
               " SELECT g, g, current_date, localtimestamp FROM generate_series(1, :n) g",
               {{"n", rodadas}});
    c.executar("UPDATE mesa SET codpedido = codmesa");
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Comandor;
    impressao::TImpressoresRestV3 unidade([&c]() -> bd::Conexao& { return c; }, o);
    comandor::TServidorImpressao servidor([&c]() -> bd::Conexao& { return c; }, unidade);
    servidor.Timer1().stop();
    servidor.PrepararPasses();
    std::vector<qint64> lancados;
    qint64 maiorTick = 0;
    for (auto _ : state) {
        // the waiter's terminal, on a connection of its own, whatever the ticks do
        std::atomic<bool> fim{false};
        std::thread garcom([&] {
            auto t = s.banco.novaConexao();
            QElapsedTimer relogio;
            relogio.start();
            for (int i = 1; i <= rodadas && !fim; ++i) {
                while (relogio.elapsed() < (i - 1) * 600)
                    QThread::msleep(5);
                t->executar("INSERT INTO produtopedido (codpedido, codproduto, codvendedor, quantidade, impressao,"
                            " situacao, datahorainsercao, prioridade)"
                            " VALUES (:p, :prato, 1, 1, '0', 'Válido', localtimestamp, '0'),"
                            "        (:p, :bebida, 1, 1, '0', 'Válido', localtimestamp, '0')",
                            {{"p", i}, {"prato", Prato}, {"bebida", Bebida}});
                lancados.push_back(QDateTime::currentMSecsSinceEpoch());
            }
        });
        QElapsedTimer noite;
        noite.start();
        while ((s.redeBar.trabalhos().size() < rodadas || s.redeCozinha.trabalhos().size() < rodadas) &&
               noite.elapsed() < 180000) {
            QElapsedTimer t;
            t.start();
            servidor.Tick();
            servidor.Timer1().stop();
            maiorTick = std::max(maiorTick, t.elapsed());
            QThread::msleep(300); // the timer's interval, counted from the tick's end
        }
        fim = true;
        garcom.join();
    }
    const std::vector<qint64> bar = atrasos(lancados, s.redeBar.chegadas()),
                              cozinha = atrasos(lancados, s.redeCozinha.chegadas());
    state.counters["bebidas"] = double(bar.size());
    state.counters["bar_p50_ms"] = percentil(bar, 0.5);
    state.counters["bar_p90_ms"] = percentil(bar, 0.9);
    state.counters["bar_max_ms"] = percentil(bar, 1);
    state.counters["cozinha_p50_ms"] = percentil(cozinha, 0.5);
    state.counters["cozinha_max_ms"] = percentil(cozinha, 1);
    state.counters["maior_tick_ms"] = double(maiorTick);
}
BENCHMARK(BM_BarComCozinhaLenta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
