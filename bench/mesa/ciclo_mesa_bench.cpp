// One table's cycle on the local database: open, launch 10 items, release,
// change one, cancel one, transfer one to another table, close. Reports the
// statements each operation sends (the connection's own counter) and its
// wall time, on the local socket (atraso_ms:0) and through a proxy adding
// 1 ms each way (atraso_ms:1), as a terminal on the LAN sees it.
#include "../suporte/etapas.h"
#include "../../tests/mesa/fixture.h"
#include "../suporte/atraso_rede.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

using namespace mesalto;
using namespace mesalto::mesa;
using namespace mesalto::mesa::teste_mesa;

namespace {

void BM_CicloMesa(benchmark::State& state) {
    teste::BancoTeste banco;
    semear(banco.conexao());
    bench::ConexaoComAtraso lan(banco, int(state.range(0)));
    bd::Conexao& c = *lan;
    TController_Mesa ctrl(c);
    bench::EtapasMedidas medir(c);
    for (auto _ : state) {
        int pedido = 0, pedido2 = 0;
        QList<int> seqs;
        medir("1_abrir", [&] { pedido = ctrl.AbrirMesa(1, 1, 2, QStringLiteral("x"), {}, {})->Mesa->Codpedido; });
        state.PauseTiming();
        pedido2 = ctrl.AbrirMesa(2, 1, 2, {}, {}, {})->Mesa->Codpedido;
        ListaItens l;
        for (int i = 0; i < 10; ++i)
            l.push_back(item(1 + i % 2 * 3, 1, 5));
        state.ResumeTiming();
        medir("2_lancar10", [&] { ctrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, true); });
        for (const auto& i : l)
            seqs << i->Sequencia;
        medir("3_liberar", [&] { ctrl.EnviarItensProducao(pedido, {}, true, true); });
        auto it = ctrl.CarregarItem(seqs[0]);
        it->Quantidade = 2;
        it->Totalproduto = it->Valortotal = 10;
        medir("4_alterar_qtd", [&] { ctrl.AlterarQuantidadeItemPedido(*it); });
        medir("5_cancelar", [&] { ctrl.CancelaItem(1, pedido, seqs[1], QStringLiteral("x")); });
        medir("6_transferir_item", [&] { ctrl.TransferirItem(1, 2, seqs[2]); });
        medir("7_fechar", [&] { ctrl.Fechar(1, pedido); });
        state.PauseTiming();
        ctrl.Fechar(2, pedido2);
        banco.conexao().executar(QStringLiteral("update produto set quantidade = 100"));
        state.ResumeTiming();
    }
    medir.relatar(state);
}
BENCHMARK(BM_CicloMesa)->Unit(benchmark::kMillisecond)->Iterations(30)->ArgName("atraso_ms")->Arg(0)->Arg(1);

} // namespace

// The board benchmarks paint widgets: an offscreen application for all.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
