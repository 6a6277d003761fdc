// Statements Comandor's production pass sends per order, by the number of
// orders pending at once (10 and 30 orders of 20 items on two printers, one
// table of them paid and closed and one cancelled with a cancellation still
// queued, as a night leaves them). Counters: statements of the pass, per
// order, papers.
#include "comandor/servidor_impressao.h"
#include "impressao/impressores.h"
#include "salao_bench.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

struct Salao : bench::SalaoComDuasImpressoras {
    Salao() : SalaoComDuasImpressoras("N", 40, 40) {}

    // `pedidos` orders of 20 pending items; the first one paid and closed,
    // the second cancelled whole with one printed item's cancellation queued.
    void preparar(int pedidos) {
        bd::Conexao& c = banco.conexao();
        c.executar("DELETE FROM produtopedido");
        c.executar("DELETE FROM pedido");
        c.executar("DELETE FROM impressao_papel");
        c.executar("INSERT INTO pedido (codpedido, codmesa, dataemisao, fechado, cancelado)"
                   " SELECT 30000 + g, g, current_date, g = 1, g = 2 FROM generate_series(1, :n) g",
                   {{"n", pedidos}});
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, codvendedor, quantidade, impressao, situacao,"
                   " datahorainsercao, prioridade) SELECT 30001 + g / 20, 1 + g % 40, 1, 1,"
                   " CASE WHEN g / 20 = 1 THEN '1' ELSE '0' END, 'Válido', localtimestamp, '0'"
                   " FROM generate_series(0, :n * 20 - 1) g",
                   {{"n", pedidos}});
        c.executar("UPDATE produtopedido SET impressao = '2', situacao = 'Cancelado'"
                   " WHERE sequencia = (SELECT min(sequencia) FROM produtopedido WHERE codpedido = 30002)");
        c.executar("ANALYZE produtopedido");
        c.executar("ANALYZE pedido");
    }
};

Salao& salao() {
    static Salao s;
    return s;
}

void BM_PassoPorPedido(benchmark::State& state) {
    Salao& s = salao();
    const int pedidos = int(state.range(0));
    bd::Conexao& c = s.banco.conexao();
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Comandor;
    impressao::TImpressoresRestV3 unidade([&c]() -> bd::Conexao& { return c; }, o);
    comandor::TServidorImpressao servidor([&c]() -> bd::Conexao& { return c; }, unidade);
    servidor.Timer1().stop();
    servidor.PrepararPasses();
    qint64 comandos = 0;
    int papeis = 0, pendentes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.preparar(pedidos);
        const int antesPapeis = s.papeis();
        const qint64 antes = c.contadorComandos();
        state.ResumeTiming();
        servidor.ProducaoMesa();
        state.PauseTiming();
        comandos = c.contadorComandos() - antes;
        pendentes = c.executar("SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')"
                               " AND codpedido IN (SELECT codpedido FROM pedido WHERE NOT cancelado)")
                        .unicoValor()
                        .toInt();
        s.redeCozinha.esperar(int(s.redeCozinha.trabalhos().size()));
        papeis = s.papeis() - antesPapeis;
        state.ResumeTiming();
    }
    state.counters["pedidos"] = pedidos;
    state.counters["comandos"] = double(comandos);
    state.counters["comandos_por_pedido"] = double(comandos) / pedidos;
    state.counters["papeis"] = papeis;
    state.counters["pendentes"] = pendentes;
}
BENCHMARK(BM_PassoPorPedido)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgName("pedidos")
    ->Arg(10)
    ->Arg(30)
    ->Iterations(1);

} // namespace
