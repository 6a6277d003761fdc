// Opening the V2 payment screen (a new window and the reused one) and the
// pay-by-item screen for a table order of 300 items and 40 payments,
// offscreen, up to the first paint. Counter: statements per opening.

#include "pagamento/conta/fixture.h"
#include "pagamento_telas/pagamento_produto_rest_v2.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "../suporte/principal_gui.h"

#include <QCoreApplication>

using namespace mesalto;
using namespace mesalto::pagamento;
using namespace mesalto::pagamento_telas;

namespace {

// One order with 300 items, half Burger and half Coca, and 40 card payments of 1, loaded in pg.
// The members' order matters: pg works on the connection of banco, and being declared after it is
// destroyed first.
struct Ambiente {
    teste::BancoTeste banco;
    std::unique_ptr<TPagamentoRestV2> pg;
    int pedido = 0;
    Ambiente() {
        bd::Conexao& c = banco.conexao();
        mesa::teste_mesa::semear(c);
        teste_conta::semearPagamento(c);
        mesa::TController_Mesa ctrl(c);
        pedido = ctrl.AbrirMesa(1, 1, 2, {}, {}, {})->Mesa->Codpedido;
        mesa::ListaItens l;
        for (int i = 0; i < 300; ++i)
            l.push_back(mesa::teste_mesa::item(i % 2 ? mesa::teste_mesa::Coca : mesa::teste_mesa::Burger, 1, 5));
        ctrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, false);
        TContextoPagamentoRestV2 ctx;
        ctx.CodCaixa = teste_conta::Caixa;
        pg = std::make_unique<TPagamentoRestV2>(c, ctx);
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        QString msg;
        for (int i = 0; i < 40; ++i)
            pg->InserirPagamentoV2(teste_conta::Cartao, Currency::deInteiro(1), nullptr, msg);
    }
};

// Built on the first call and shared by the three benchmarks. Each calls it before its loop, so
// the seeding is never timed.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// show() alone leaves the paint event pending. Processing the events delivers it, so the measured
// time reaches the first paint.
void mostrar(QWidget& w) {
    w.show();
    QCoreApplication::processEvents();
}

// The account reload, the construction of the window and its first paint are all timed. Hiding is
// not, but the window is destroyed at the end of the body, after the timer has resumed.
void BM_AbrirPagamentoNovo(benchmark::State& st) {
    auto& a = ambiente();
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = a.banco.conexao().contadorComandos();
        a.pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, a.pedido);
        TFPagamentoRestV2 w;
        w.Preparar(*a.pg, false, {});
        mostrar(w);
        // Assigned, not summed: the counter shows the statements of the last opening.
        comandos = a.banco.conexao().contadorComandos() - antes;
        st.PauseTiming();
        w.hide();
        st.ResumeTiming();
    }
    st.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_AbrirPagamentoNovo)->Unit(benchmark::kMillisecond);

// The window lives outside the loop, so only the first iteration meets it unused. The later ones
// measure Preparar and show on a window that was hidden.
void BM_AbrirPagamentoReaproveitado(benchmark::State& st) {
    auto& a = ambiente();
    TFPagamentoRestV2 w;
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = a.banco.conexao().contadorComandos();
        a.pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, a.pedido);
        w.Preparar(*a.pg, false, {});
        mostrar(w);
        comandos = a.banco.conexao().contadorComandos() - antes;
        st.PauseTiming();
        w.hide();
        st.ResumeTiming();
    }
    st.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_AbrirPagamentoReaproveitado)->Unit(benchmark::kMillisecond);

void BM_AbrirPorItem(benchmark::State& st) {
    auto& a = ambiente();
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = a.banco.conexao().contadorComandos();
        TPagamentoLegado legado(a.banco.conexao());
        // The items must be prepared before the window is built over them. legado is declared
        // before the window and so outlives it. pg is not reloaded here and keeps the account it
        // already holds.
        TRegrasPagamentoProdutoRestV2::PrepararItens(legado, a.pedido);
        TFPagamentoProdutoRestV2 w(*a.pg, legado, a.pedido, QStringLiteral("Mesa 1"), false, {});
        mostrar(w);
        comandos = a.banco.conexao().contadorComandos() - antes;
        st.PauseTiming();
        w.hide();
        st.ResumeTiming();
    }
    st.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_AbrirPorItem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::ExecutarBenchmarksGui(argc, argv); }
