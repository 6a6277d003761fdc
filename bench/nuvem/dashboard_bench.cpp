// The dashboard sync on the local database: a table operation with the hook
// on and off (30 items, 5 payments), and a backlog drained in one pass to a
// dashboard on 127.0.0.1. Reports statements and requests.
#include "../../tests/mesa/fixture.h"
#include "nuvem/dashboard_ganchos.h"
#include "nuvem/dashboard_store.h"
#include "nuvem/dashboard_sync.h"
#include "plataforma/http/servidor_https_teste.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::mesa;
using namespace mesalto::mesa::teste_mesa;
using namespace mesalto::nuvem;

namespace {

// Times the same small table operation with the dashboard key set (argument 1) and empty (argument
// 0); the difference between the two runs is the cost of the hook.
void BM_OperacaoMesaComGancho(benchmark::State& state) {
    const bool ligado = state.range(0) != 0;
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    semear(c);
    // With the hook off the key is written as a null string; the rest of the setup is the same in
    // both runs.
    c.executar(QStringLiteral("update configuracao2 set apikeydashboard = :k"),
               {{QStringLiteral("k"), ligado ? QStringLiteral("CHAVE") : QString()}});
    // the sender posts to a port of this machine where nothing listens
    ConfiguracaoDashboard cfg;
    cfg.endereco = QStringLiteral("https://127.0.0.1:%1/").arg(teste::portaLivreSemServidor());
    // The configuration is static, shared by the whole process, so it is put back at the end for
    // whatever runs next.
    TDashboardSync::DefinirConfiguracao(cfg);
    TContextoMesa ctx;
    // The notifier goes into the context before the controller is built from it.
    ctx.Dashboard = NotificadorDashboardMesa(c);
    TController_Mesa ctrl(c, ctx);
    const int pedido = ctrl.AbrirMesa(1, 1, 2, QStringLiteral("x"), {}, {})->Mesa->Codpedido;
    ListaItens l;
    // i % 2 * 3 groups from the left, so the products alternate between 1 and 4 over the 30 items.
    for (int i = 0; i < 30; ++i)
        l.push_back(item(1 + i % 2 * 3, 1, 5));
    ctrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, true);
    for (int i = 0; i < 5; ++i)
        c.executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, cancelado) "
                                  "values (:p, 1, 1, false)"),
                   {{QStringLiteral("p"), pedido}});
    // Separates the setup from the measurement: opening the table and adding items happen before
    // this call, and only the loop's operations come after it.
    TDashboardSync::Finalizar();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        // Writes the same value each time, so the bill doesn't grow and iterations stay
        // comparable.
        ctrl.AlterarNumPessoas(pedido, 3);
        comandos += c.contadorComandos() - antes;
    }
    // Comes before the default configuration returns, so the sync is ended while the local address
    // is still the one in force.
    TDashboardSync::Finalizar();
    TDashboardSync::DefinirConfiguracao(configuracaoDashboardPadrao());
    state.counters["comandos_por_operacao"] = double(comandos) / double(state.iterations());
}
BENCHMARK(BM_OperacaoMesaComGancho)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Measures one sending pass over a full outbox against a test server in this process, then labels
// the result with the query plan for picking due rows.
void BM_DrenarBacklog(benchmark::State& state) {
    const int linhas = int(state.range(0));
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, 'CHAVE')"));
    teste::ServidorHttpsTeste servidor([](const teste::PedidoHttp&) { return teste::RespostaHttp{}; },
                                       teste::ServidorHttpsTeste::Opcoes{true, false, 600000});
    ConfiguracaoDashboard cfg;
    cfg.endereco = servidor.url(QStringLiteral("/"));
    // Hands over the CA of the test chain, since the address is https with a certificate no system
    // store knows.
    cfg.caBundle = teste::cadeiaTeste().ca;
    // one outbox row, copied into a backlog
    TDashboardMovimentoPayload p;
    p.Movimento->Chave_integracao = QStringLiteral("K0");
    p.Movimento->Origem = p.Movimento->Tipo = QStringLiteral("MESA");
    p.Movimento->Cnpj_emitente = QStringLiteral("12345678000199");
    TController_DashboardMovimento::GravarPayload(c, &p, 0);
    // The table holds one row when this runs, so the cross join copies it n times. With 10,000
    // lines asked, n is 9,999: keys B1 to B9999 plus K0 make the full number, each key distinct.
    c.executar(QStringLiteral("insert into dashboard_movimento (chave_integracao, origem, operacao, tipo, status_movimento, "
                              "cnpj_emitente, imei, payload_json) select 'B' || g, origem, operacao, tipo, "
                              "status_movimento, cnpj_emitente, imei, payload_json from dashboard_movimento, "
                              "generate_series(1, :n) g"),
               {{QStringLiteral("n"), linhas - 1}});
    // Declared outside the loop because the counters read it afterwards; it keeps the result of
    // the last pass.
    ResultadoEnvio r;
    qint64 comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts each row back to pending with no attempts, so a pass always starts from the whole
        // backlog. The timer is paused because the reset is not part of sending.
        c.executar(QStringLiteral("update dashboard_movimento set status_fila = 'PENDENTE', tentativas = 0"));
        state.ResumeTiming();
        const qint64 antes = c.contadorComandos();
        r = ExecutarEnvio(c, cfg);
        comandos = c.contadorComandos() - antes;
    }
    state.counters["requisicoes"] = r.requisicoes;
    state.counters["enviados"] = r.enviados;
    state.counters["comandos"] = double(comandos);
    // Plain explain plans the query without running it, so it adds no work on the rows. It sees
    // the outbox as the drain left it.
    const auto plano = c.executar(QStringLiteral(
        "explain select id, cnpj_emitente from dashboard_movimento where (status_fila in ('PENDENTE', 'ERRO') and "
        "(proxima_tentativa_em is null or proxima_tentativa_em <= localtimestamp)) or (status_fila = 'ENVIANDO' and "
        "coalesce(ultima_tentativa_em, created_at) <= localtimestamp - interval '600 seconds') order by cnpj_emitente, "
        "created_at limit 100"));
    // Each result row is one line of the plan. They are joined into one label and cut at 300
    // characters to keep the report readable.
    QStringList texto;
    for (int i = 0; i < plano.linhas(); ++i)
        texto << plano.valor(i, 0).toString();
    state.SetLabel(texto.join(QStringLiteral(" | ")).left(300).toStdString());
}
// One iteration is enough to drain 10,000 rows, and it keeps the library from repeating the seed.
BENCHMARK(BM_DrenarBacklog)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The back-office sweep over a week of documents: the selection of what the
// outbox lacks, then every snapshot built and staged on one connection.
void BM_VarreduraRetaguarda(benchmark::State& state) {
    // Number of sales; orders are half of it. With 2,000 the seed holds 2,000 sales and 1,000
    // orders, 3,000 documents in all.
    const int vendas = int(state.range(0));
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, 'CHAVE')"));
    c.executar(QStringLiteral("insert into cfop (codcfop, codigo) values (1, 5102), (2, 5949)"));
    c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (1, '55', '1')"));
    c.executar(QStringLiteral("insert into produto (codproduto, descricao) values (1, 'Item')"));
    // sales spread over seven days, three items and a till payment each;
    // half as many orders with two items and a receivable
    c.executar(QStringLiteral("insert into venda (codvenda, codmodeloserie, dfe_status, dataemisao, horaemissao, valortotalnf) "
                              "select g, 1, 'Transmitida', date '2026-12-05' + g % 7, '12:00:00', 30 from generate_series(1, :n) g"),
               {{QStringLiteral("n"), vendas}});
    // The comparison cast to int sends items 1 and 2 to cfop row 1 and item 3 to row 2. Three
    // items of 10 add up to the sale's 30.
    c.executar(QStringLiteral("insert into produtovenda (codvenda, codcfop, codproduto, quantidade, valortotal) "
                              "select g, 1 + (k = 3)::int, 1, 1, 10 from generate_series(1, :n) g, generate_series(1, 3) k"),
               {{QStringLiteral("n"), vendas}});
    c.executar(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco) "
                              "select g, 1, 30, 0 from generate_series(1, :n) g"),
               {{QStringLiteral("n"), vendas}});
    // g % 7 adds zero to six days to the first day, the same spread as the sales, so the orders
    // fall within the window searched below.
    c.executar(QStringLiteral("insert into pedidovenda (codpedidovenda, tipo, status, datapedido, horapedido, valortotalpedido) "
                              "select g, 'P', 'F', date '2026-12-05' + g % 7, '10:00', 20 from generate_series(1, :n) g"),
               {{QStringLiteral("n"), vendas / 2}});
    // Two items of 10 match the order's total of 20, and so does the receivable below.
    c.executar(QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) "
                              "select g, 1, 1, 10 from generate_series(1, :n) g, generate_series(1, 2) k"),
               {{QStringLiteral("n"), vendas / 2}});
    c.executar(QStringLiteral("insert into contasareceber (codpedidovenda, valor) select g, 20 from generate_series(1, :n) g"),
               {{QStringLiteral("n"), vendas / 2}});
    c.executar(QStringLiteral("analyze"));
    const QString cnpj = QStringLiteral("12345678000199");
    // Midnight to midnight, seven days apart: the six-day offset of the last seeded documents
    // stays before fim.
    const QDateTime ini(QDate(2026, 12, 5), QTime(0, 0)), fim(QDate(2026, 12, 12), QTime(0, 0));
    int selecionados = 0, preparados = 0;
    double msSelecao = 0;
    qint64 comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the staged snapshots before a pass, outside the timer, so an earlier pass leaves
        // nothing behind in this table.
        c.executar(QStringLiteral("delete from dashboard_retrato_pendente"));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // Gets the selection alone timed by its own clock. The benchmark's total time includes it
        // as well as the export.
        selecionados = ContarPendentesRetaguarda(c, cnpj, ini, fim, false);
        msSelecao = double(t.nsecsElapsed()) / 1e6;
        const qint64 antes = c.contadorComandos();
        // Takes the same company, period and flag as the count above, so documentos and preparados
        // can be compared. The statement counter was read after the count, so it covers the export
        // alone.
        preparados = ExportarRetaguarda(c, cnpj, ini, fim, false, QStringLiteral("Bench"));
        comandos = c.contadorComandos() - antes;
    }
    // Ends the sync while the local database is still alive; banco is destroyed when this function
    // returns.
    TDashboardSync::Finalizar();
    state.counters["documentos"] = selecionados;
    state.counters["preparados"] = preparados;
    state.counters["ms_selecao"] = msSelecao;
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_VarreduraRetaguarda)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
