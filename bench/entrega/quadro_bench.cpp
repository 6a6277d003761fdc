// The delivery board over a day of 2,000 orders on top of 100,000 older
// deliveries: an idle tick (the signature alone), a tick after one order
// changed (signature and the five columns), and the search per keystroke.
// The idle tick also reports the sequential scans of entrega it made.
#include "entrega/dm_delivery_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Measures the delivery board against one seeded database that its three benchmarks share through
// quadro(). preparar fills in customers, older and current orders, payments and platform orders,
// and TDMDeliveryRestV2 is then built on the same connection. The tick benchmarks compute the
// board's signature, the second also reopening the columns and applying the filters; the search
// benchmark opens the columns once and only filters. Rows changed by one benchmark stay changed
// for those that run after it.
void preparar(bd::Conexao& c) {
    bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
    c.executar("delete from configuracao");
    c.executar("insert into configuracao (codconfiguracao, sequenciadiaria) values (1, false)");
    c.executar("delete from configuracao2");
    c.executar("insert into configuracao2 (codconfiguracao) values (1)");
    c.executar("insert into cliente (razaosocialnome, bairro) select 'Cliente ' || g, 'Bairro ' || (g % 40) "
               "from generate_series(1, 5000) g");
    // The offset of 1 + g % 365 days puts these orders between 1 and 365 days back, so none falls
    // on today. Customer codes 1 to 5000 rely on the database having numbered the customers above
    // from 1.
    c.executar("insert into entrega (tipo, etapa, status, datahorasolicitacao, datahoraetapa, codcliente, taxatotalgeral) "
               "select case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, 'FINALIZADO', "
               "case when g % 20 = 0 then 'Cancelada' else 'Fechada' end, "
               "current_date - (1 + g % 365) * interval '1 day', current_date - (1 + g % 365) * interval '1 day', "
               "1 + g % 5000, 30 from generate_series(1, 100000) g");
    // SQL arrays start at 1, hence 1 + g % 4. g = 7 gives index 4, FINALIZADO, and the same
    // remainder 3 makes it Fechada, so stage and status agree; each stage gets 500 orders. The
    // times run from 00:00 to 09:59 of today.
    c.executar("insert into entrega (tipo, etapa, status, datahorasolicitacao, datahoraetapa, codcliente, taxatotalgeral) "
               "select case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, "
               "(array['EM_PREPARO','PRONTO','DESPACHADO','FINALIZADO'])[1 + g % 4], "
               "case when g % 4 = 3 then 'Fechada' else 'Aberta' end, "
               "current_date + (g % 600) * interval '1 minute', current_date + (g % 600) * interval '1 minute', "
               "1 + g % 5000, 25 from generate_series(1, 2000) g");
    // Orders with an even code get one payment of 25, which equals the total of a current order
    // and leaves 5 open on an older one of 30.
    c.executar("insert into pagamentoparcial (codentrega, descformapgto, valorpago) "
               "select codentrega, 'Pix', 25 from entrega where codentrega % 2 = 0");
    c.executar("insert into integracaodeliverypedido (plataforma, id_externo, numero_pedido, status_v2, recebido_em, "
               "cliente, valor_total) select 'IFOOD', 'x' || g, g::text, 'NOVO', now(), 'C', 10 "
               "from generate_series(1, 20) g");
    c.executar("analyze");
}

// hoje comes from the program's clock, while the seed used the database's current_date; both mean
// the same day only while the two agree on the date.
void abrirColunas(TDMDeliveryRestV2& dm) {
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    dm.AbrirColuna(dm.QNovos, "", "", hoje, 0, false);
    dm.AbrirColuna(dm.QPreparo, "EM_PREPARO", "", hoje, 0, false);
    dm.AbrirColuna(dm.QProntos, "PRONTO", "", hoje, 0, false);
    dm.AbrirColuna(dm.QEmRota, "DESPACHADO", "", hoje, 0, false);
    dm.AbrirColuna(dm.QFinalizados, "FINALIZADO", "", hoje, 0, false);
}

struct Quadro {
    teste::BancoTeste banco;
    std::unique_ptr<TDMDeliveryRestV2> dm;
    Quadro() {
        preparar(banco.conexao());
        dm = std::make_unique<TDMDeliveryRestV2>(banco.conexao());
    }
};

// Built on the first call and kept until the program ends, so the 102,000 orders are inserted once
// and not on each call of a benchmark.
Quadro& quadro() {
    static Quadro q;
    return q;
}

void BM_TiqueOcioso(benchmark::State& state) {
    auto& q = quadro();
    auto& c = q.banco.conexao();
    {
        // pg_stat_xact_user_tables counts only what the current transaction has done, so the
        // signature and the query for its scans must share one. This pass runs before the loop and
        // is not timed.
        bd::Transacao t(c);
        q.dm->AssinaturaDoQuadro();
        state.counters["seq_scans_entrega"] =
            c.executar("select coalesce(sum(seq_scan), 0) from pg_stat_xact_user_tables where relname = 'entrega'")
                .unicoValor()
                .toDouble();
        t.desfazer();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(q.dm->AssinaturaDoQuadro());
}
BENCHMARK(BM_TiqueOcioso)->Unit(benchmark::kMillisecond);

void BM_TiqueComMudanca(benchmark::State& state) {
    auto& q = quadro();
    auto& c = q.banco.conexao();
    const int e = c.executar("select max(codentrega) from entrega where etapa = 'EM_PREPARO' and status = 'Aberta'")
                      .unicoValor()
                      .toInt();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The update runs with the clock stopped. ++n writes a different text on each pass of the
        // loop, so there is a new change to notice every time.
        c.executar("update entrega set observacoes = :o where codentrega = :e", {{"o", QString::number(++n)}, {"e", e}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(q.dm->AssinaturaDoQuadro());
        abrirColunas(*q.dm);
        q.dm->AplicarFiltros({}, {});
    }
}
BENCHMARK(BM_TiqueComMudanca)->Unit(benchmark::kMillisecond);

void BM_BuscaPorTecla(benchmark::State& state) {
    auto& q = quadro();
    // Opened once before the loop, so the time covers filtering columns already loaded and not the
    // queries behind them.
    abrirColunas(*q.dm);
    const QStringList teclas{"c", "cl", "cli", "clie", "clien", "cliente 1", "cliente 12", ""};
    int i = 0;
    for (auto _ : state)
        q.dm->AplicarFiltros(teclas[i++ % teclas.size()], {});
}
BENCHMARK(BM_BuscaPorTecla)->Unit(benchmark::kMicrosecond);

} // namespace

