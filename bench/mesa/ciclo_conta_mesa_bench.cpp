// A table's whole cycle with its bill, as the operator runs it: open, launch
// 10 items, release them, open the payment screen on the bill, print the
// conference bill from it, pay in cash with change, close. The screen's
// rules are made for each bill, as the screen does; the payment rules live
// as long as the program (conta_nova:0, the program's one object) or are
// made for each bill (conta_nova:1, its datasets new each time). Reports the
// statements and the wall time of each step on the local socket
// (atraso_ms:0) and through the proxy adding 1 ms each way (atraso_ms:1).
#include "../suporte/etapas.h"
#include "../../tests/pagamento/conta/fixture.h"
#include "../suporte/atraso_rede.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

using namespace mesalto;
using namespace mesalto::pagamento;

namespace {

void BM_CicloMesaComConta(benchmark::State& state) {
    teste::BancoTeste banco;
    mesa::teste_mesa::semear(banco.conexao());
    teste_conta::semearPagamento(banco.conexao());
    bench::ConexaoComAtraso lan(banco, int(state.range(0)));
    bd::Conexao& c = *lan;
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&c);
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    mesa::TController_Mesa ctrl(c);
    TContextoPagamentoRestV2 ctx;
    ctx.CodCaixa = teste_conta::Caixa;
    const bool contaNova = state.range(1) != 0;
    auto pg = std::make_unique<TPagamentoRestV2>(c, ctx);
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
        if (contaNova) {
            state.PauseTiming();
            pg = std::make_unique<TPagamentoRestV2>(c, ctx);
            state.ResumeTiming();
        }
        medir("4_carregar_pagamento", [&] {
            pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            tela = std::make_unique<pagamento_telas::TRegrasPagamentoRestV2>(*pg, &consumo, acoes);
            tela->Mostrar();
        });
        medir("5_conferencia", [&] { tela->Conferir(); });
        medir("6_pagar_dinheiro", [&] {
            tela->EscolherForma(tela->FormaCorrente());
            tela->ValorDigitado(pg->ValorRestante() + teste_conta::R("5"));
            tela->Lancar();
        });
        medir("7_fechar", [&] { tela->Gravar(); });
        if (!tela->Resultado())
            state.SkipWithError("a conta nao fechou");
        state.PauseTiming();
        tela.reset();
        banco.conexao().executar(QStringLiteral("update produto set quantidade = 100"));
        state.ResumeTiming();
    }
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
    medir.relatar(state);
}
BENCHMARK(BM_CicloMesaComConta)->Unit(benchmark::kMillisecond)->Iterations(20)->ArgNames({"atraso_ms", "conta_nova"})->ArgsProduct({{0, 1}, {0, 1}});

} // namespace
