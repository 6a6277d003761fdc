// The V2 order queue over a period of 5,000 orders (opening, reloading, a
// search per keystroke) and the entry screen's reload after a launch on an
// order of 100 lines, on the local database.
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "mesa/dm_comum_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Times the delivery queue and the entry rules without a window. preparar leaves one row in each
// configuration table, one product group and 500 customers; the Fila fixture and the entry
// benchmark run it before inserting orders, since those orders take their customer codes from it.
// The queue benchmarks work on the 5,000 orders of Fila, the entry benchmark on a single order
// built by hand. Seeding stays outside the timed loops, but is repeated on each call the library
// makes to a benchmark.
void preparar(bd::Conexao& c) {
    c.executar(QStringLiteral("delete from configuracao"));
    c.executar(QStringLiteral("insert into configuracao (taxaentrega, sequenciadiaria) values (5, true)"));
    c.executar(QStringLiteral("delete from configuracao2"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, app_codcaixa) values (1, 1)"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
    c.executar(QStringLiteral("insert into cliente (razaosocialnome, logradouro, numero, bairro) "
                              "select 'Cliente ' || g, 'Rua ' || g, g::text, 'Centro' from generate_series(1, 500) g"));
}

// Members are destroyed in reverse order: the rules first, then the dm they were built on, then
// the database whose connection dm received. Keep that declaration order.
struct Fila {
    teste::BancoTeste banco;
    std::unique_ptr<TDMEntrega> dm;
    std::unique_ptr<TRegrasFilaEntregaV2> fila;
    Fila() {
        auto& c = banco.conexao();
        preparar(c);
        // The cancel test comes first, so g = 10 is Cancelada although even, while g = 4 is
        // Fechada and g = 7 is Aberta: 1,000, 2,000 and 2,000 rows. Adding g % 500 to the lowest
        // customer code needs the 500 codes to be consecutive. g % 1380 keeps the times between
        // 00:00 and 22:59 of today.
        c.executar(QStringLiteral(
            "insert into entrega (tipo, status, codcliente, datahorasolicitacao, taxatotalgeral, sequenciadiariaentrega, "
            "sequenciadiariabalcao, etapa) select case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, "
            "case when g % 5 = 0 then 'Cancelada' when g % 2 = 0 then 'Fechada' else 'Aberta' end, "
            "(select min(codcliente) from cliente) + g % 500, date_trunc('day', now()) + (g % 1380) * interval '1 minute', "
            "g % 97 + 10, g, g, 'PRONTO' from generate_series(1, 5000) g"));
        // Refreshes the planner statistics after the bulk insert, so the timed queries are planned
        // for the real row counts.
        c.executar(QStringLiteral("analyze"));
        dm = std::make_unique<TDMEntrega>(c);
        fila = std::make_unique<TRegrasFilaEntregaV2>(*dm, mesa::TAvisoV2{});
    }
};

void BM_FilaAbrir5000(benchmark::State& state) {
    Fila f;
    for (auto _ : state)
        f.fila->Abrir(QString());
    state.counters["linhas"] = f.fila->QFila.RecordCount();
}
BENCHMARK(BM_FilaAbrir5000)->Unit(benchmark::kMillisecond);

void BM_FilaRecarregar5000(benchmark::State& state) {
    Fila f;
    f.fila->Abrir(QString());
    for (auto _ : state)
        f.fila->Recarregar();
}
BENCHMARK(BM_FilaRecarregar5000)->Unit(benchmark::kMillisecond);

void BM_FilaBuscaPorTecla5000(benchmark::State& state) {
    Fila f;
    f.fila->Abrir(QString());
    // The terms are used in turn, so the time is an average over short, long and numeric searches;
    // i = 6 starts again at the first.
    const QStringList teclas = {QStringLiteral("c"), QStringLiteral("cl"), QStringLiteral("cliente 4"),
                                QStringLiteral("cliente 42"), QStringLiteral("4"), QStringLiteral("42")};
    int i = 0;
    for (auto _ : state) {
        f.fila->DefinirBusca(teclas[i++ % teclas.size()]);
        benchmark::DoNotOptimize(f.fila->QFila.RecordCount());
    }
}
BENCHMARK(BM_FilaBuscaPorTecla5000)->Unit(benchmark::kMicrosecond);

void BM_LancamentoRecarregar100Linhas(benchmark::State& state) {
    teste::BancoTeste banco;
    auto& c = banco.conexao();
    preparar(c);
    const int prod = c.executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade, unidademedida) "
                                               "values ('Lanche', 1, 10, 1e6, 'UN') returning codproduto"))
                         .unicoValor()
                         .toInt();
    TDMEntrega dm(c);
    const int e = dm.CriarEntrega(c.executar(QStringLiteral("select min(codcliente) from cliente")).unicoValor().toInt(),
                                  QStringLiteral("ENTREGA"), false);
    c.executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, impressao, "
                              "seq_principal_adicional, sequenciaacrescimo, cancelado) "
                              "select :e, :p, 1, 10, 10, '1', 0, 0, false from generate_series(1, 100)"),
               {{QStringLiteral("e"), e}, {QStringLiteral("p"), prod}});
    c.executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, impressao, "
                              "seq_principal_adicional, sequenciaacrescimo, cancelado) "
                              "select codentrega, codproduto, 2, 1, 2, '1', 0, sequencia, false from produtoentrega "
                              "where codentrega = :e and sequencia % 3 = 0"),
               {{QStringLiteral("e"), e}});
    mesa::TDMComumRestV2 comum(c);
    TRegrasLancamentoEntregaV2 r(dm, comum, {});
    r.Abrir(e);
    // Read after Abrir, so the statements that open the order stay out of the counter.
    const qint64 antes = c.contadorComandos();
    for (auto _ : state) {
        // What a launch reloads: totals, the item list and the totals panel.
        dm.AtualizarTotaisEntrega();
        r.RecarregarItens();
        benchmark::DoNotOptimize(r.Totais());
    }
    state.counters["linhas"] = r.QItens.RecordCount();
    // kAvgIterations divides the total by the passes: 300 statements over 100 passes show as 3.
    state.counters["comandos"] = benchmark::Counter(double(c.contadorComandos() - antes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LancamentoRecarregar100Linhas)->Unit(benchmark::kMillisecond);

} // namespace
