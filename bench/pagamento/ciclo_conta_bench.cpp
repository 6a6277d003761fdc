// One table account's payment cycle on the local database: load, three
// payments (cash with change, card, store credit), one deletion, close through
// the table controller. Reports the time and the statements of each step.
#include "../suporte/etapas.h"
#include "../../tests/pagamento/conta/fixture.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

using namespace mesalto;
using namespace mesalto::pagamento;
using namespace mesalto::pagamento::teste_conta;

namespace {

// Each iteration opens a new account on table 1 and takes it through to the close. Opening,
// launching items and cleaning up are kept out of the library's timing.
void BM_CicloConta(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    mesa::teste_mesa::semear(c);
    semearPagamento(c);
    // There is no where clause, so every payment form gets the cash book setting and the same
    // account plan.
    c.executar(QStringLiteral("update formapagamento set restlivrocaixa = true, codplanodecontascaixa = 3"));
    mesa::TController_Mesa ctrl(c);
    TContextoPagamentoRestV2 ctx;
    ctx.CodCaixa = Caixa;
    TPagamentoRestV2 pg(c, ctx);
    bench::EtapasMedidas medir(c);
    for (auto _ : state) {
        state.PauseTiming();
        const int pedido = ctrl.AbrirMesa(1, 1, 2, {}, {}, {})->Mesa->Codpedido;
        mesa::ListaItens l;
        l.push_back(mesa::teste_mesa::item(mesa::teste_mesa::Burger, 3, 20));
        ctrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, false);
        // The customer goes on the order before step 1 loads it, so the store credit payment of
        // step 4 finds an account that has one.
        c.executar(QStringLiteral("update pedido set codcliente = 20 where codpedido = :p"),
                   {{QStringLiteral("p"), pedido}});
        state.ResumeTiming();
        QString msg;
        int cartao = 0;
        medir("1_carregar", [&] { pg.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido); });
        medir("2_dinheiro", [&] { pg.InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg); });
        // The code returned here is what step 5 deletes.
        medir("3_cartao", [&] { cartao = pg.InserirPagamentoV2(Cartao, R("20"), nullptr, msg); });
        medir("4_crediario", [&] { pg.InserirPagamentoV2(Crediario, R("5"), nullptr, msg); });
        medir("5_excluir", [&] { pg.ExcluirPagamentoV2(cartao); });
        state.PauseTiming();
        // Pays whatever is left plus 1, so the account reaches the close fully covered. It is
        // untimed because step 2 already measures a cash payment.
        pg.InserirPagamentoV2(Dinheiro, pg.ValorRestante() + R("1"), nullptr, msg);
        state.ResumeTiming();
        medir("6_fechar", [&] {
            if (!pg.FecharContaV2(msg, false))
                state.SkipWithError(msg.toStdString().c_str());
        });
        state.PauseTiming();
        // Stock and receivables go back to the same state, so one iteration does not weigh on the
        // next. The closed orders stay in the database.
        c.executar(QStringLiteral("update produto set quantidade = 100"));
        c.executar(QStringLiteral("delete from contasareceber"));
        state.ResumeTiming();
    }
    medir.relatar(state);
}
BENCHMARK(BM_CicloConta)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
