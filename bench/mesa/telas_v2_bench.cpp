// The V2 screens' read queries on a busy night: the touch menu's product
// search over 5,000 products (partial by description and exact by code or
// barcode) and the board and consumption over 200 tables with 5,000 open
// lines. Reports the statements each opening sends.
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::mesa;

namespace {

// Inserts run parents first: grupo before produto, whose 1 + p % 20 stays within groups 1 to 20,
// and pedido before the mesa and produtopedido rows that carry its code. Codes are fixed numbers,
// so this expects tables that don't already hold them.
void semear(bd::Conexao& c) {
    // Adds the settings row only when the table is empty, so an existing one is kept and never
    // doubled.
    c.executar(QStringLiteral("insert into configuracao (versaobanco) select null where not exists (select 1 from configuracao)"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo, exibirgrupotablet) "
                              "select g, 'GRUPO ' || g, true from generate_series(1, 20) g"));
    // Every seventh product gets the accented description, 714 of the 5,000; the partial search
    // below uses the unaccented "pao".
    c.executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, exibirtablet, inativo, unidademedida, codalternativoa) "
        "select p, case when p % 7 = 0 then 'Pão Francês ' else 'Produto ' end || p, 5 + p % 50, 1 + p % 20, true, "
        "false, 'UN', 'A' || p from generate_series(1, 5000) p"));
    // The code is 789 plus the product number padded to ten digits: product 4321 gets
    // 7890000004321, the value the exact search looks for.
    c.executar(QStringLiteral("insert into codigobarra (codproduto, codigobarra) "
                              "select p, '789' || lpad(p::text, 10, '0') from generate_series(1, 5000) p"));
    c.executar(QStringLiteral("insert into vendedor (codvendedor, nome) values (1, 'ANA')"));
    // Order and table share the same number from 1 to 150, so 7 means the same bill whether read
    // as a table or as an order.
    c.executar(QStringLiteral("insert into pedido (codpedido, codmesa, codvendedor, valortotalnf, datahoraabertura) "
                              "select m, m, 1, 100, now() from generate_series(1, 150) m"));
    c.executar(QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) "
                              "select m, m::text, case when m <= 150 then 'ABERTA' else 'LIVRE' end, "
                              "case when m <= 150 then m end from generate_series(1, 200) m"));
    // 5,000 lines over 150 orders give 33 each, and the 50 left over go to orders 2 to 51. Order 7
    // therefore has 34.
    c.executar(QStringLiteral(
        "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, totalproduto, valortotal, "
        "situacao, impressao, codvendedor, seq_principal_adicional, sequenciaacrescimo, rodizio, datahorainsercao) "
        "select 1 + i % 150, 1 + i % 5000, 1, 10, 10, 10, 'Válido', '1', 1, 0, 0, false, now() "
        "from generate_series(1, 5000) i"));
    // Comes last so the planner's statistics describe the rows just inserted.
    c.executar(QStringLiteral("analyze"));
}

struct Base {
    Base() { semear(banco.conexao()); }
    teste::BancoTeste banco;
};

// Built on the first call and shared from then on. The benchmarks call it before their loops,
// which keeps the seeding out of the measured time.
Base& base() {
    static Base b;
    return b;
}

void BM_AbrirProdutos(benchmark::State& state) {
    bd::Conexao& c = base().banco.conexao();
    TDMComumRestV2 dm(c);
    const bool exato = state.range(0) == 1;
    const QString busca = exato ? QStringLiteral("7890000004321") : QStringLiteral("pao");
    qint64 comandos = 0;
    int linhas = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        dm.AbrirProdutos(0, busca, exato);
        // Overwritten on each pass: the counter reports the last iteration's statements, not a
        // sum.
        comandos = c.contadorComandos() - antes;
        linhas = dm.QProdutos.RecordCount();
    }
    state.counters["comandos"] = double(comandos);
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AbrirProdutos)->Arg(0)->Arg(1)->ArgNames({"exato"})->Unit(benchmark::kMillisecond);

void BM_QuadroEConsumo(benchmark::State& state) {
    bd::Conexao& c = base().banco.conexao();
    TDMRestauranteV2 dm(c);
    const bool consumo = state.range(0) == 1;
    qint64 comandos = 0;
    int linhas = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        if (consumo) {
            dm.AbrirConsumo(7);
            linhas = dm.QItens.RecordCount();
        } else {
            dm.QMesas.Close();
            dm.AbrirMesas();
            linhas = dm.QMesas.RecordCount();
        }
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_QuadroEConsumo)->Arg(0)->Arg(1)->ArgNames({"itens"})->Unit(benchmark::kMillisecond);

void BM_RecarregarMesas(benchmark::State& state) {
    bd::Conexao& c = base().banco.conexao();
    TDMRestauranteV2 dm(c);
    dm.AbrirMesas();
    // Opening and positioning stay outside the loop, so only the reload is timed, with the cursor
    // starting on an open table (120 is within 1 to 150).
    dm.QMesas.Locate(QStringLiteral("codmesa"), 120);
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        dm.RecarregarMesas();
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_RecarregarMesas)->Unit(benchmark::kMillisecond);

} // namespace
