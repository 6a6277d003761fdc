// A busy night: `terminais` terminals, each on its own table and its own
// connection (through the proxy adding `atraso_ms` each way; 0: the local
// socket), launch three dishes over and over for a few seconds, with the
// restaurant's stock on.
// mesmos_produtos:1 every terminal sells the same three dishes (the kitchen
// of a Friday); 0 each its own three. Reports the launches a second of the
// whole restaurant and each launch's wall time (p50, p90, max, in ms), and
// checks every launch lowered the stock once.
#include "../suporte/atraso_rede.h"
#include "../suporte/terminais.h"
#include "../../tests/mesa/fixture.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <optional>
#include <vector>

using namespace mesalto;
using namespace mesalto::mesa;

namespace {

// The suite's brief run of every benchmark (MESALTO_BENCH_BREVE) launches
// for half a second: the same paths.
const auto Duracao = qEnvironmentVariableIsSet("MESALTO_BENCH_BREVE") ? std::chrono::milliseconds(500)
                                                                      : std::chrono::milliseconds(4000);

void BM_LancamentoConcorrente(benchmark::State& state) {
    const int terminais = int(state.range(0));
    const bool mesmos = state.range(1) != 0;
    const int atraso = int(state.range(2));
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    teste_mesa::semear(c);
    bench::semearSalao(c);
    teste::ProxyBanco proxy(banco.parametros(), true, std::chrono::milliseconds(atraso));
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < terminais; ++i)
        conexoes.push_back(atraso > 0 ? std::make_unique<bd::Conexao>(proxy.parametros()) : banco.novaConexao());
    // Each terminal's table open before the night starts.
    std::vector<int> pedidos(terminais);
    {
        TController_Mesa ctrl(c);
        for (int i = 0; i < terminais; ++i)
            pedidos[i] = ctrl.AbrirMesa(6 + i, 1, 2, {}, {}, {})->Mesa->Codpedido;
    }
    const auto produtos = [&](int terminal) {
        if (mesmos)
            return std::vector<int>{teste_mesa::Coca, teste_mesa::Burger, 4};
        return std::vector<int>{100 + 3 * terminal, 101 + 3 * terminal, 102 + 3 * terminal};
    };
    double lancamentos = 0, segundos = 0;
    std::vector<double> tempos;
    QString erro;
    for (auto _ : state) {
        const bench::Rodada r = bench::rodarTerminais(terminais, Duracao, [&](int i) {
            return [ctrl = std::make_shared<TController_Mesa>(*conexoes[size_t(i)]), i, &produtos,
                    &pedidos]() -> std::optional<double> {
                ListaItens l;
                for (int p : produtos(i))
                    l.push_back(teste_mesa::item(p, 1, 10));
                return bench::medirMs(
                    [&] { ctrl->LancarItensMesa(6 + i, pedidos[size_t(i)], l, true, false, 0, {}, false); });
            };
        });
        segundos += r.segundos;
        lancamentos += double(r.tempos.size());
        tempos.insert(tempos.end(), r.tempos.begin(), r.tempos.end());
        if (!r.erro.isEmpty())
            erro = r.erro;
    }
    if (!erro.isEmpty()) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    // every launch lowered each of its three products once
    const double baixados =
        c.executar(QStringLiteral("select sum(1000000 - quantidade) from produto where quantidade < 1000000"))
            .unicoValor()
            .toDouble();
    if (baixados != 3 * lancamentos)
        state.SkipWithError("the stock lowered is not three per launch");
    std::sort(tempos.begin(), tempos.end());
    const auto quantil = [&](double q) { return tempos.empty() ? 0.0 : tempos[size_t(q * double(tempos.size() - 1))]; };
    state.counters["lancamentos_s"] = lancamentos / segundos;
    state.counters["p50_ms"] = quantil(0.5);
    state.counters["p90_ms"] = quantil(0.9);
    state.counters["max_ms"] = tempos.empty() ? 0.0 : tempos.back();
    state.counters["lancamentos"] = lancamentos;
}
BENCHMARK(BM_LancamentoConcorrente)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->ArgNames({"terminais", "mesmos_produtos", "atraso_ms"})
    ->ArgsProduct({{1, 4, 32}, {1, 0}, {1, 0}});

} // namespace
