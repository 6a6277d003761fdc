// A table's bill after years of sales: the cycle of BM_CicloMesaComConta
// (open, launch 10 items, release them, open the payment screen on the bill,
// print the conference bill, pay in cash with change, close) on a restaurant
// with no history, 100,000 or 1,000,000 closed sales behind it (historico,
// bench/suporte/historico_vendas.h), the other tables open on the oldest
// order codes (antigas:1) or the newest (antigas:0), freshly analysed, on
// the local socket (atraso_ms:0) and through the proxy adding 1 ms each way
// (atraso_ms:1). Statements and time of each step: what the bill reads must
// not grow with what the restaurant sold before. BM_QuadroNoHistorico: the
// board's read (every table with its order) in the same worlds.
#include "../suporte/atraso_rede.h"
#include "../suporte/etapas.h"
#include "../suporte/historico_vendas.h"
#include "../../tests/pagamento/conta/fixture.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace mesalto;
using namespace mesalto::pagamento;

namespace {

// One database per world, seeded once for every run that uses it.
teste::BancoTeste& banco(int vendas, bool antigas) {
    static std::map<std::pair<int, bool>, std::unique_ptr<teste::BancoTeste>> bancos;
    auto& b = bancos[{vendas, antigas}];
    if (!b) {
        b = std::make_unique<teste::BancoTeste>();
        mesa::teste_mesa::semear(b->conexao());
        teste_conta::semearPagamento(b->conexao());
        bench::SemearMundo(b->conexao(), vendas, antigas, {2, 3, 4, 5}, mesa::teste_mesa::Burger);
    }
    return *b;
}

void BM_ContaComHistorico(benchmark::State& state) {
    teste::BancoTeste& db = banco(int(state.range(0)), state.range(1) != 0);
    bench::ConexaoComAtraso lan(db, int(state.range(2)));
    bd::Conexao& c = *lan;
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&c);
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    mesa::TController_Mesa ctrl(c);
    TContextoPagamentoRestV2 ctx;
    ctx.CodCaixa = teste_conta::Caixa;
    TPagamentoRestV2 pg(c, ctx);
    mesa::TDMRestauranteV2 consumo(c);
    pagamento_telas::TAcoesPagamentoRestV2 acoes;
    acoes.ConfirmarMotivo = [](const pagamento_telas::TPedidoMotivoV2&, QString&) { return true; };
    acoes.CaixaNFCe = [] { return 0; };
    bench::EtapasMedidas medir(c);
    for (auto _ : state) {
        int pedido = 0;
        state.PauseTiming();
        mesa::ListaItens l;
        for (int i = 0; i < 10; ++i)
            l.push_back(mesa::teste_mesa::item(1 + i % 2 * 3, 1, 5));
        state.ResumeTiming();
        medir("1_abrir", [&] { pedido = ctrl.AbrirMesa(1, 1, 1, QStringLiteral("x"), {}, {})->Mesa->Codpedido; });
        medir("2_lancar10", [&] { ctrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, true); });
        medir("3_liberar", [&] { ctrl.EnviarItensProducao(pedido, {}, true, true); });
        std::unique_ptr<pagamento_telas::TRegrasPagamentoRestV2> tela;
        medir("4_carregar_pagamento", [&] {
            pg.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            tela = std::make_unique<pagamento_telas::TRegrasPagamentoRestV2>(pg, &consumo, acoes);
            tela->Mostrar();
        });
        medir("5_conferencia", [&] { tela->Conferir(); });
        medir("6_pagar_dinheiro", [&] {
            tela->EscolherForma(tela->FormaCorrente());
            tela->ValorDigitado(pg.ValorRestante() + teste_conta::R("5"));
            tela->Lancar();
        });
        medir("7_fechar", [&] { tela->Gravar(); });
        if (!tela->Resultado())
            state.SkipWithError("a conta nao fechou");
        state.PauseTiming();
        tela.reset();
        db.conexao().executar(QStringLiteral("update produto set quantidade = 100"));
        state.ResumeTiming();
    }
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
    medir.relatar(state);
}
BENCHMARK(BM_ContaComHistorico)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgNames({"historico", "antigas", "atraso_ms"})
    ->ArgsProduct({{0, 100'000, 1'000'000}, {0, 1}, {0, 1}});

void BM_QuadroNoHistorico(benchmark::State& state) {
    teste::BancoTeste& db = banco(int(state.range(0)), state.range(1) != 0);
    bench::ConexaoComAtraso lan(db, int(state.range(2)));
    bd::Conexao& c = *lan;
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&c);
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    mesa::TDMRestauranteV2 quadro(c);
    const mesa::TPedidoQuadroV2 pedido = quadro.PedidoQuadro();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        const auto lido = mesa::TDMRestauranteV2::LerQuadro(c, pedido);
        comandos = c.contadorComandos() - antes;
        benchmark::DoNotOptimize(lido.Mesas);
    }
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_QuadroNoHistorico)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgNames({"historico", "antigas", "atraso_ms"})
    ->ArgsProduct({{0, 100'000, 1'000'000}, {0, 1}, {0, 1}});

} // namespace
