// The restaurant closing report over a year of 100,000 sales: 69,000 table
// orders (three items, a card and a cash payment each, a service fee on most,
// a discount on some) and 31,000 deliveries and counter orders. Reports the
// time of the commission update alone and the rows it wrote (the first run
// of a period writes every order; a run over unchanged orders should write
// none), then the time of the whole report (its own commission update
// included) and of its layout on the roll, and the statements the report
// sent on all its sessions (each extra session's setting included).
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/comissao.h"
#include "relatorios/dm_relatorio_rest.h"
#include "suporte/banco_teste.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace mesalto;

namespace {

// Creates and seeds the database on the first call and returns the same connection afterwards. The
// static pointer owns the database, so the reference stays valid between runs of the benchmark.
// All the seeded days fall within the 365 days between Inicio and Fim.
bd::Conexao& Ano() {
    static std::unique_ptr<teste::BancoTeste> banco;
    if (banco)
        return banco->conexao();
    banco = std::make_unique<teste::BancoTeste>();
    bd::Conexao& c = banco->conexao();
    bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
    // The statements run in list order, and the cash and delivery payments read back the orders
    // and deliveries just inserted. The replica role turns off ordinary triggers and foreign key
    // checks in this session, so rows stay as written; origin restores them before anything is
    // measured. Order 45 totals 60 + 6 + 2 - 3 = 65: 40 by card, then 65 - 40 + 5 = 30 in cash
    // with 5 of change, which settles it exactly. The lowest total is 57, so the cash part is
    // always positive.
    for (const char* s : {
             "delete from formapagamento",
             "insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, taxaadm, "
             "exibirdetalhamentorestaurante) values (1, 'DINHEIRO', 'A Vista', false, 0, false), "
             "(2, 'CREDITO', 'Cartao', true, 4, true), (3, 'DEBITO', 'Cartao', true, 2, true)",
             "delete from configuracao",
             "insert into configuracao (fatorfixocartao) values (0.1)",
             "insert into caixa (codcaixa, numerocaixa, restaurante) values (1, 1, true)",
             "insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')",
             "set session_replication_role = replica",
             "insert into mesa (codmesa, nome) select m, m::text from generate_series(1, 40) m",
             "insert into vendedor (codvendedor, nome) select v, 'GARCOM ' || v from generate_series(1, 12) v",
             "insert into grupo (codgrupo, nomegrupo) values (1, 'COZINHA'), (2, 'BAR')",
             "insert into produto (codproduto, descricao, codgrupo, custoreal, quantidade) "
             "select p, 'PRODUTO ' || p, 1 + p % 2, 1 + p % 5, 100 from generate_series(1, 120) p",
             "insert into cliente (codcliente, razaosocialnome) select c, 'CLIENTE ' || c from generate_series(1, 2000) c",
             // 69,000 table orders, about 190 a day; every 50th cancelled
             "insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, datahoraabertura, "
             "datahorafechamento, valortotalproduto, acrescimo, acrescimopedido, descontopedido, valortotalnf, "
             "valortotalgeral, nomemesacliente, zerarcomissao, comissaocalculada) "
             "select k, 1 + k % 40, 1 + k % 12, true, k % 50 = 0, "
             "timestamp '2025-01-01 11:00' + (k % 365) * interval '1 day' + (k % 11) * interval '1 hour', "
             "timestamp '2025-01-01 11:40' + (k % 365) * interval '1 day' + (k % 11) * interval '1 hour', "
             "60, case when k % 7 = 0 then 0 else 6 end, case when k % 9 = 0 then 2 else 0 end, "
             "case when k % 5 = 0 then 3 else 0 end, "
             "60 + case when k % 7 = 0 then 0 else 6 end + case when k % 9 = 0 then 2 else 0 end "
             "- case when k % 5 = 0 then 3 else 0 end, 66, case when k % 3 = 0 then 'Mesa ' || k end, "
             "k % 40 = 0, 0 from generate_series(1, 69000) k",
             "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, totalproduto, "
             "situacao, sequenciaacrescimo, rodizio, datahorainsercao) "
             "select 1 + i / 3, 1 + (i * 7) % 120, 1 + (i / 3) % 12, 1, 20, 20, "
             "case when i % 61 = 0 then 'Cancelado' else 'Válido' end, 0, false, "
             "timestamp '2025-01-01 11:10' + ((1 + i / 3) % 365) * interval '1 day' "
             "from generate_series(0, 206999) i",
             "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
             "datahorainsercao) select k, 2 + k % 2, 40, 0, false, "
             "timestamp '2025-01-01 11:40' + (k % 365) * interval '1 day' from generate_series(1, 69000) k",
             "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
             "datahorainsercao) select p.codpedido, 1, p.valortotalnf - 40 + 5, 5, false, p.datahorafechamento "
             "from pedido p",
             // 31,000 deliveries and counter orders
             "insert into entrega (codentrega, tipo, status, codcliente, datahorasolicitacao, datahorafechamento, "
             "totalprodutos, taxaentrega, acrescimoentrega, descontoentrega, taxatotalgeral, ficha, fichaapp, "
             "ingressoapp, codvendedor) "
             "select k, case when k % 3 = 0 then 'BALCAO' else 'ENTREGA' end, "
             "case when k % 40 = 0 then 'Cancelada' else 'Fechada' end, 1 + k % 2000, "
             "timestamp '2025-01-01 18:00' + (k % 365) * interval '1 day', "
             "timestamp '2025-01-01 18:45' + (k % 365) * interval '1 day', 40, "
             "case when k % 3 = 0 then 0 else 6 end, 0, 0, 40 + case when k % 3 = 0 then 0 else 6 end, "
             "k % 6 = 0, false, false, 1 + k % 12 from generate_series(1, 31000) k",
             "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
             "select 1 + i / 2, 1 + (i * 5) % 120, 1, 20, false, 0 from generate_series(0, 61999) i",
             "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
             "datahorainsercao) select e.codentrega, 1 + e.codentrega % 3, e.taxatotalgeral, 0, false, "
             "e.datahorafechamento from entrega e",
             "insert into operadordecaixa (codcaixa, tipo, valoroperacao, fechamento, datahoraaberutra, motivo) "
             "select 1, (array['Suprimento', 'Sangria'])[1 + d % 2], 50, false, "
             "timestamp '2025-01-01 15:00' + d * interval '1 day', 'rotina' from generate_series(0, 364) d",
             "set session_replication_role = origin",
             "analyze",
         })
        c.executar(QString::fromUtf8(s));
    return c;
}

// The same two texts feed LerPeriodo and MontarFechamento, so the commission update measured alone
// and the report cover the same orders.
const QString Inicio = QStringLiteral("01/01/2025 00:00:00");
const QString Fim = QStringLiteral("31/12/2025 23:59:59");

// Rows of pedido written since `xid` (the update runs in a transaction of its own).
qint64 gravadasDesde(bd::Conexao& c, qint64 xid) {
    // xmin is the id of the transaction that wrote the current version of a row, so a row updated
    // twice counts once. xmin has 32 bits while txid_current adds an epoch above them, so the
    // comparison holds only while the server's counter has not wrapped, at about four billion
    // transactions.
    return c.executar(QStringLiteral("select count(*) from pedido where xmin::text::bigint > :x"),
                      {{QStringLiteral("x"), xid}})
        .unicoValor()
        .toLongLong();
}

// Asking for the id assigns one to this statement's own transaction. A transaction that starts
// writing later gets a higher id, which is why gravadasDesde compares with a strict "greater
// than".
qint64 xidAtual(bd::Conexao& c) {
    return c.executar(QStringLiteral("select txid_current()")).unicoValor().toLongLong();
}

// Measures the commission update alone, then the full report, then its layout. The first update is
// kept apart from the others, since it finds every commission at zero.
void BM_FechamentoAno100MilVendas(benchmark::State& state) {
    bd::Conexao& c = Ano();
    // every run starts from orders whose commission was never worked out
    c.executar(QStringLiteral("update pedido set comissaocalculada = 0"));
    // The reset above rewrites every order and leaves the old versions behind. Vacuuming clears
    // them and renews the statistics, so neither weighs on the first measured update. PostgreSQL
    // refuses vacuum inside a transaction block, so c must not have one open here.
    c.executar(QStringLiteral("vacuum analyze pedido"));
    relatorios::TDMRelatorioRest dm(c);
    const auto periodo = relatorios::LerPeriodo(Inicio, Fim, false);
    QImage medidor(10, 10, QImage::Format_RGB32);
    // About 300 dots per inch. The image only lends its resolution to the layout and is never
    // drawn on here.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    double msComissao = 0, msRelatorio = 0, msLayout = 0, msPrimeira = 0;
    // -1 means that no update has been measured yet. Zero would not do, as it is a possible number
    // of written rows.
    qint64 gravadas = 0, gravadasPrimeira = -1, comandos = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        qint64 xid = 0;
        {
            state.PauseTiming();
            // Must be read before the update, as it marks the point from which rows count as
            // written. The pause keeps this query out of the library's time.
            xid = xidAtual(c);
            state.ResumeTiming();
        }
        // The clock starts again here, so reading the transaction id is not part of the commission
        // time.
        t0 = std::chrono::steady_clock::now();
        relatorios::AtualizarComissaoCalculada(c, periodo);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Counted before the report is built, because the report runs its own commission update
        // and could add rows to this count.
        gravadas = gravadasDesde(c, xid);
        // With three iterations, the first goes to msPrimeira and the other two add up in
        // msComissao.
        if (gravadasPrimeira < 0) {
            gravadasPrimeira = gravadas;
            msPrimeira = ms;
        } else {
            msComissao += ms;
        }
        state.ResumeTiming();
        // The global counter is used because the report works on several sessions, and the counter
        // of c alone would miss the others.
        const qint64 antes = bd::Conexao::contadorGlobal();
        const auto t1 = std::chrono::steady_clock::now();
        auto r = dm.MontarFechamento(Inicio, Fim, false);
        const auto t2 = std::chrono::steady_clock::now();
        const auto pronto = r.preparar(medidor);
        const auto t3 = std::chrono::steady_clock::now();
        // Read after the layout, so any statement sent while laying out is included.
        comandos = bd::Conexao::contadorGlobal() - antes;
        msRelatorio += std::chrono::duration<double, std::milli>(t2 - t1).count();
        msLayout += std::chrono::duration<double, std::milli>(t3 - t2).count();
        // Uses the page count, so the compiler cannot drop the layout result as unneeded.
        benchmark::DoNotOptimize(pronto.paginas.size());
    }
    const double n = double(state.iterations());
    state.counters["ms_comissao_primeira"] = msPrimeira;
    state.counters["gravadas_primeira"] = double(gravadasPrimeira);
    // The first run is not in the sum, hence n - 1: with three iterations the sum is divided by 2.
    // A single iteration has no later run and reports 0 instead of dividing by zero.
    state.counters["ms_comissao_depois"] = n > 1 ? msComissao / (n - 1) : 0;
    // The rows written by the last update only, not a sum or an average. The statement count below
    // is also that of the last iteration.
    state.counters["gravadas_depois"] = double(gravadas);
    state.counters["ms_relatorio"] = msRelatorio / n;
    state.counters["ms_layout"] = msLayout / n;
    state.counters["comandos_relatorio"] = double(comandos);
}
// One first run and two repeats. At least two iterations are needed for the "depois" counters to
// describe a repeated update.
BENCHMARK(BM_FechamentoAno100MilVendas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
