// Importing a marketplace order of 40 and of 80 items with add-ons, and the
// spellings of neighbourhoods over 100,000 customers, on the local database.
// Reports the statements each run sends. The import runs on the local socket
// (atraso_ms:0) and through a proxy adding 1 ms each way (atraso_ms:1); its
// time is the wall time of the import alone, ms_cpu_cliente the CPU the
// program's own thread spent on it (the proxy runs on threads of its own).
#include "../suporte/atraso_rede.h"
#include "entrega/importacao_pedido.h"
#include "entrega/taxa_bairro.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>
#include <ctime>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;

namespace {

// CPU time of the calling thread in milliseconds: 2 s and 500,000,000 ns give 2500. Time asleep
// waiting for the server does not count, so two readings around a call give the client's own work.
double cpuDaThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_ImportarPedido(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("delete from configuracao"));
    c.executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo) values (true, true)"));
    c.executar(QStringLiteral("delete from configuracao2"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
    c.executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)"));
    c.executar(QStringLiteral("insert into emitente (codcidade) values (1)"));
    const int loja = c.executar(QStringLiteral("insert into integracaodeliveryloja (plataforma) values ('IFOOD') "
                                               "returning codintegracaodeliveryloja")).unicoValor().toInt();
    // Each order asks for 120 units at 40 items, or 240 at 80, counting two add-ons per item, so
    // this stock covers thousands of orders.
    const int prod = c.executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade) values ('P', 1, 10, 1e6) "
                                               "returning codproduto")).unicoValor().toInt();
    const int forma = c.executar(QStringLiteral("insert into formapagamento (descricao) values ('Dinheiro') returning codformapagamento"))
                          .unicoValor().toInt();
    auto l = TController_IntegracaoDeliveryLoja(c).Get(loja);
    // The import uses this second connection, so seeding and the store lookup above stay clear of
    // the delay and of the statement count.
    bench::ConexaoComAtraso lan(banco, int(state.range(1)));
    const int quantos = int(state.range(0));
    int n = 0;
    qint64 comandos = 0;
    double cpu = 0;
    for (auto _ : state) {
        // Building the order and inserting its row are not part of the import, so the clock stops
        // until ResumeTiming.
        state.PauseTiming();
        TPedidoDelivery p;
        // A new id on each pass, B1, B2 and so on, so that no order repeats one already imported.
        // The customer id stays C1 throughout.
        p.IdExterno = QStringLiteral("B%1").arg(++n);
        p.Origem = ipoDelivery;
        p.ValorTotal = 10 * quantos;
        p.Cliente = std::make_unique<TPedidoDeliveryCliente>();
        p.Cliente->IdExterno = QStringLiteral("C1");
        p.Cliente->Nome = QStringLiteral("Cliente");
        for (int i = 0; i < quantos; ++i) {
            auto it = std::make_unique<TPedidoDeliveryItem>();
            it->CodigoExterno = QString::number(prod);
            it->Descricao = QStringLiteral("P");
            it->Quantidade = 1;
            it->ValorUnitario = it->ValorTotal = 10;
            for (int a = 0; a < 2; ++a) {
                auto s = std::make_unique<TPedidoDeliveryItem>();
                s->CodigoExterno = QString::number(prod);
                s->Descricao = QStringLiteral("Adicional");
                s->Quantidade = 1;
                it->Itens.push_back(std::move(s));
            }
            p.Itens.push_back(std::move(it));
        }
        auto pg = std::make_unique<TPedidoDeliveryPagamento>();
        pg->CodigoExterno = QString::number(forma);
        pg->Descricao = QStringLiteral("Dinheiro");
        // Has to agree with the items: 40 items at 10 make 400, the same as ValorTotal, and the
        // add-ons are given no price.
        pg->Valor = 10 * quantos;
        p.Pagamentos.push_back(std::move(pg));
        const int k = lan->executar(QStringLiteral("insert into integracaodeliverypedido (codintegracaodeliveryloja, id_externo, status_v2) "
                                                "values (:l, :i, 'NOVO') returning codintegracaodeliverypedido"),
                                 {{QStringLiteral("l"), loja}, {QStringLiteral("i"), p.IdExterno}})
                        .unicoValor()
                        .toInt();
        // Taken after the order row goes in, so that insert is not counted.
        const qint64 antes = lan->contadorComandos();
        state.ResumeTiming();
        const double cpu0 = cpuDaThreadMs();
        const auto r = TImportacaoPedido(*lan).ImportarPedidoDelivery(l.get(), &p, k, false, 0);
        // Added up over the passes and divided by the iterations at the end, unlike comandos,
        // which keeps the last pass.
        cpu += cpuDaThreadMs() - cpu0;
        // SkipWithError marks the run as failed but does not leave the function; the rest of this
        // pass still runs.
        if (!r.Sucesso)
            state.SkipWithError(r.Mensagem.toStdString().c_str());
        comandos = lan->contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
    state.counters["ms_cpu_cliente"] = cpu / double(state.iterations());
}
// Four runs, each item count at each delay. Waiting on the server uses little CPU, so UseRealTime
// makes wall time the measure and the basis for the iteration count.
BENCHMARK(BM_ImportarPedido)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgNames({"itens", "atraso_ms"})
    ->ArgsProduct({{40, 80}, {0, 1}});

void BM_BairrosDosClientes100Mil(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    {
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        // Gives 102 spellings in bairro: Centro, the same in capitals with a trailing space, 75 of
        // Vila and 25 of Jardim with two spaces. One customer in seven also has an accented Céntro
        // in the second column, and the rest have null there.
        c.executar(QStringLiteral("insert into cliente (razaosocialnome, bairro, bairroultimoendereco) "
                                  "select 'C' || g, case g % 4 when 0 then 'Centro' when 1 then 'CENTRO ' when 2 then 'Vila ' || (g % 300) "
                                  "else 'Jardim  São ' || (g % 50) end, case when g % 7 = 0 then 'Céntro' end "
                                  "from generate_series(1, 100000) g"));
    }
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        benchmark::DoNotOptimize(BairrosDosClientes(c));
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_BairrosDosClientes100Mil)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main for the program and runs the benchmarks registered in all the files linked with it,
// so a second such line would clash at link time.
BENCHMARK_MAIN();
