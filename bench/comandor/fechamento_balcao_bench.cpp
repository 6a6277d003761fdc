// A counter order's close against a kitchen printer that takes 8 s a ticket
// with two tickets ahead of it: the time the close takes on the operator's
// thread (GravarEntrega after the payment screen), printing there as the
// close did before ("modo:0", the guides' ports) and from the delivery queue
// off that thread ("modo:1"). Counters: fechamento_ms (the close), papeis_ms
// (until its lines were printed: CUPS completed their papers, off the close),
// linhas_impressas.
#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/itens_entrega.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/impressores.h"
#include "impressao/saida_cups.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

struct Balcao {
    PastaTemporaria pasta;
    BancoTeste banco;
    ImpressoraDeRede redeCozinha, redeGuia;
    std::unique_ptr<FilaCups> cozinha, guia;

    Balcao() {
        shell::definirPastaPrograma(pasta.caminho());
        cozinha = std::make_unique<FilaCups>(nomeFilaUnico("FCOZ"), redeCozinha.porta());
        guia = std::make_unique<FilaCups>(nomeFilaUnico("FGUIA"), redeGuia.porta());
        bd::Conexao& c = banco.conexao();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO impressora (id, nome, impressora) VALUES (1, 'COZINHA', :c), (2, 'GUIAS', :g)",
                   {{"c", cozinha->nome()}, {"g", guia->nome()}});
        c.executar("UPDATE configuracao2 SET impressora_guiabalcao_id = 2, impressora_guiaentrega_id = 2");
        c.executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES (1, 'PIZZA CALABRESA', 'Produto')");
        c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) VALUES (1, 1)");
        c.executar("INSERT INTO cliente (codcliente, razaosocialnome) VALUES (50, 'MARIA SILVA')");
        // the kitchen: 8 s a ticket (1 s in the suite's brief run, whose figures mean nothing)
        redeCozinha.segurar(qEnvironmentVariableIsSet("MESALTO_BENCH_BREVE") ? 1000 : 8000);
    }
    ~Balcao() { shell::definirPastaPrograma(QString()); }

    // Two tickets of other terminals already in the kitchen's queue.
    void doisNaFrente() {
        for (int i = 0; i < 2; ++i)
            impressao::EnviarPdf(cozinha->nome(), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"), 1,
                                 QStringLiteral("outro terminal %1").arg(i), -1);
    }
};

Balcao& balcao() {
    static Balcao b;
    return b;
}

void BM_FechamentoBalcaoImpressoraLenta(benchmark::State& state) {
    Balcao& b = balcao();
    const bool daFila = state.range(0) == 1;
    auto terminal = b.banco.novaConexao();
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Mesalto;
    impressao::TImpressoresRestV3 unidade([&]() -> bd::Conexao& { return *terminal; }, o);
    entrega::TDMEntrega dm(*terminal);
    dm.Portas.AbrirPagamentoV2 = [](int) { return true; };
    if (daFila) {
        impressao::IniciarImpressaoSegundoPlano([&] { return b.banco.parametros(); }, o);
        dm.Portas.ImprimirPedidoFinalizado = [&](int e, bool alteracao) {
            impressao::ImprimirEntregaFinalizada(unidade, *terminal, e, alteracao);
        };
    } else {
        dm.Portas.ImprimirGuiaEntrega = [&](int e) { impressao::ImprimirGuiaEntrega(unidade, e); };
        dm.Portas.ImprimirGuiaProducao = [&](int e, bool c, bool r, bool a) {
            return impressao::ImprimirGuiaProducao(unidade, e, c, r, a);
        };
    }
    double fechamento = 0, papeis = 0;
    int impressas = 0;
    for (auto _ : state) {
        b.doisNaFrente();
        const int e = dm.CriarEntrega(50, QStringLiteral("BALCAO"), false);
        entrega::LancarProdutoEntrega(dm, 1, {}, Currency::deInteiro(30), Currency::deInteiro(30), 1, false);
        QElapsedTimer t;
        t.start();
        if (!entrega::GravarEntrega(dm, true))
            state.SkipWithError("o pedido não fechou");
        fechamento = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(fechamento / 1000.0);
        if (daFila) {
            // sent, then followed until CUPS completed them and the lines were marked
            impressao::ImpressaoSegundoPlano()->Esperar(120000);
            while (impressao::ImpressaoSegundoPlano()->Acompanhados() > 0 && t.elapsed() < 120000)
                QThread::msleep(20);
        }
        papeis = double(t.nsecsElapsed()) / 1e6;
        impressas = b.banco.conexao()
                        .executar("SELECT count(*) FROM produtoentrega WHERE codentrega = :e AND impressao = '1'",
                                  {{"e", e}})
                        .unicoValor()
                        .toInt();
    }
    if (daFila)
        impressao::EncerrarImpressaoSegundoPlano();
    state.counters["fechamento_ms"] = fechamento;
    state.counters["papeis_ms"] = papeis;
    state.counters["linhas_impressas"] = impressas;
}
BENCHMARK(BM_FechamentoBalcaoImpressoraLenta)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->ArgName("modo")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1);

} // namespace
