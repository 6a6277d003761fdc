// The long period reports over a year of a busy restaurant (100,000 closed
// table orders with 280,000 items and their payments, 30,000 closed
// deliveries): the detailed table products per waiter, the delivery list and
// the payment detail of one method. Each is filled (its statements and
// ms_consultas) and laid out on the roll (ms_layout, linhas of the dataset),
// on the local socket (atraso_ms:0) and through the proxy adding 1 ms each
// way (atraso_ms:1).
#include "../suporte/atraso_rede.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "suporte/banco_teste.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

using namespace mesalto;

namespace {

// Measures three reports over one seeded year that they share. Ano builds the database on the
// first call and returns the same one from then on, so the seeding falls before a timed loop and
// happens once. Each benchmark hands Medir the name of a dataset and a function that fills its
// report; Medir opens the connection with the delay asked for, runs the function, lays the result
// out and publishes the counters. The reports read the data and leave the seeding to Ano, so a
// change to the seed changes the figures of all three.
teste::BancoTeste& Ano() {
    static std::unique_ptr<teste::BancoTeste> banco;
    if (banco)
        return *banco;
    banco = std::make_unique<teste::BancoTeste>();
    bd::Conexao& c = banco->conexao();
    bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
    // The order matters: replica mode turns off ordinary triggers and foreign key checks for this
    // session, so it must be set on the connection that loads the rows and put back to origin
    // afterwards. The modulo on k spreads the rows over the year: order 364 falls on 31 December
    // and order 365 on 1 January again. An item takes its day from its order's number, so both
    // share a date. Of the 280,000 items, orders 1 to 80,000 get three each and the rest two.
    for (const char* s : {
             "delete from formapagamento",
             "insert into formapagamento (codformapagamento, descricao) values (1, 'DINHEIRO'), (2, 'CREDITO'), "
             "(3, 'PIX')",
             "insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')",
             "set session_replication_role = replica",
             "insert into mesa (codmesa, nome) select m, m::text from generate_series(1, 40) m",
             "insert into funcionario (codfuncionario, nome) select f, 'FUNCIONARIO ' || f from generate_series(1, 15) f",
             "insert into vendedor (codvendedor, nome, codfuncionario) select v, 'GARCOM ' || v, v "
             "from generate_series(1, 15) v",
             "insert into produto (codproduto, descricao) select p, 'PRODUTO DO CARDAPIO ' || p "
             "from generate_series(1, 200) p",
             "insert into cliente (codcliente, razaosocialnome, telefone) select k, 'CLIENTE ' || k, '1199' || k "
             "from generate_series(1, 5000) k",
             "insert into pedido (codpedido, codmesa, fechado, cancelado, valortotalproduto, valortotalgeral, "
             "valortotalnf, datahoraabertura, datahorafechamento, dataemisao, codvendedor) "
             "select k, 1 + k % 40, true, false, 100, 110, 110, "
             "timestamp '2025-01-01 11:00' + (k % 365) * interval '1 day' + (k % 600) * interval '1 minute', "
             "timestamp '2025-01-01 12:00' + (k % 365) * interval '1 day' + (k % 600) * interval '1 minute', "
             "date '2025-01-01' + (k % 365), 1 + k % 15 from generate_series(1, 100000) k",
             "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
             "datahorainsercao, datahoraimpressao) "
             "select 1 + i % 100000, 1 + i % 200, 1 + (i / 7) % 15, 1 + i % 3, 20, 'Válido', "
             "timestamp '2025-01-01 11:00' + ((1 + i % 100000) % 365) * interval '1 day' + (i % 3600) * interval '1 second', "
             "timestamp '2025-01-01 11:01' + ((1 + i % 100000) % 365) * interval '1 day' + (i % 3600) * interval '1 second' "
             "from generate_series(0, 279999) i",
             "insert into entrega (codentrega, tipo, status, codcliente, codfuncionarioentrega, totalprodutos, "
             "taxaentrega, taxatotalgeral, datahorasolicitacao, datahorafechamento) "
             "select k, 'ENTREGA', 'Fechada', 1 + k % 5000, 1 + k % 15, 60, 5, 65, "
             "timestamp '2025-01-01 18:00' + (k % 365) * interval '1 day' + (k % 200) * interval '1 minute', "
             "timestamp '2025-01-01 19:00' + (k % 365) * interval '1 day' + (k % 200) * interval '1 minute' "
             "from generate_series(1, 30000) k",
             "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, nomepagador, "
             "datahorainsercao) select k, 1 + k % 3, 110, 0, false, 'PAGADOR', "
             "timestamp '2025-01-01 12:00' + (k % 365) * interval '1 day' from generate_series(1, 100000) k",
             "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
             "datahorainsercao) select k, 1 + k % 3, 70, 5, false, "
             "timestamp '2025-01-01 19:00' + (k % 365) * interval '1 day' from generate_series(1, 30000) k",
             "set session_replication_role = origin",
             "analyze",
         })
        c.executar(QString::fromUtf8(s));
    return *banco;
}

// The bounds take in every seeded order and delivery: the latest table closes at 21:59 (12:00 plus
// 599 minutes) and the latest delivery at 22:19 (19:00 plus 199 minutes), on days within 2025.
const QString Inicio = QStringLiteral("01/01/2025 00:00:00");
const QString Fim = QStringLiteral("31/12/2025 23:59:59");

// Runs montar once per pass and times it apart from the layout. conjunto must name the dataset
// that montar fills, because its row count is looked up by that name afterwards.
void Medir(benchmark::State& state, const QString& conjunto,
           const std::function<relatorio::Relatorio(relatorios::TDMRelatorioRest&)>& montar) {
    teste::BancoTeste& banco = Ano();
    // Declared before dm so that it outlives it: dm works on the connection lan gives, which with
    // a delay belongs to lan.
    bench::ConexaoComAtraso lan(banco, int(state.range(0)));
    relatorios::TDMRelatorioRest dm(*lan);
    QImage medidor(10, 10, QImage::Format_RGB32);
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    qint64 comandos = 0;
    double msConsultas = 0, msLayout = 0;
    int linhas = 0;
    size_t elementos = 0;
    for (auto _ : state) {
        // Goes through lan, so the count comes from the same connection dm uses, with or without
        // the proxy.
        const qint64 antes = lan->contadorComandos();
        const auto t0 = std::chrono::steady_clock::now();
        auto r = montar(dm);
        const auto t1 = std::chrono::steady_clock::now();
        // Taken before preparar, so it holds the statements of the fill alone.
        comandos = lan->contadorComandos() - antes;
        const auto pronto = r.preparar(medidor);
        const auto t2 = std::chrono::steady_clock::now();
        msConsultas += std::chrono::duration<double, std::milli>(t1 - t0).count();
        msLayout += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Counts the first page only; a report with no pages gives 0.
        elementos = pronto.paginas.empty() ? 0 : pronto.paginas[0].elementos.size();
        // Read once the clock has stopped, from the dataset the fill left in dm.
        linhas = dm.Conjunto(conjunto).RecordCount();
    }
    state.counters["comandos"] = double(comandos);
    // Mean per pass; with the single iteration registered below it is that run's own time.
    state.counters["ms_consultas"] = msConsultas / double(state.iterations());
    state.counters["ms_layout"] = msLayout / double(state.iterations());
    state.counters["linhas"] = linhas;
    state.counters["elementos"] = double(elementos);
}

void BM_ProdutoMesaPorVendedorDetalhadoAno(benchmark::State& state) {
    Medir(state, QStringLiteral("QProdutoMesaPorVendedorDetalhado"), [](relatorios::TDMRelatorioRest& dm) {
        return dm.MontarProdutoMesaPorVendedor(Inicio, Fim, false, 0, true);
    });
}
// Real time is needed because waiting for the socket or the proxy uses next to no CPU time. The
// argument is the delay Medir passes to the connection, and one pass is run for each.
BENCHMARK(BM_ProdutoMesaPorVendedorDetalhadoAno)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgName("atraso_ms")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1);

void BM_RelEntregaAno(benchmark::State& state) {
    Medir(state, QStringLiteral("QListaEntrega"), [](relatorios::TDMRelatorioRest& dm) {
        // All 30,000 seeded deliveries have the status 'Fechada' and fall within the period.
        return dm.MontarRelEntrega(Inicio, Fim, false, 0, QStringLiteral("Fechada"));
    });
}
BENCHMARK(BM_RelEntregaAno)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("atraso_ms")->Arg(0)->Arg(1)->Iterations(1);

void BM_PagamentoDetalhadoAno(benchmark::State& state) {
    Medir(state, QStringLiteral("QDetalhamentoPagamento"), [](relatorios::TDMRelatorioRest& dm) {
        // Method 1 goes to every third payment in the seed (k % 3 = 0): 33,333 of tables and
        // 10,000 of deliveries.
        return dm.MontarPagamentoDetalhado(Inicio, Fim, false, 1);
    });
}
BENCHMARK(BM_PagamentoDetalhadoAno)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgName("atraso_ms")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1);

} // namespace
