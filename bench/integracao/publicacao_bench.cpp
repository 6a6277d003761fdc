// The publication loader: a facade with 5 sizes and 6 add-on groups of 20
// options each (time per product and statements sent, counter "comandos"),
// and the prices a store level sends for 2,000 products (one statement).

#include "integracao/produto_publicacao_precos.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::integracao;

namespace {

// Measures loading a product for publication and pricing a long list of codes. conexao() seeds one
// database on its first call and returns the same connection afterwards, so both benchmarks share
// the rows and neither changes them itself. The two sets of products are kept apart by code: the
// facade with its sizes and options lies below 1120, the plain price list from 5000 to 6999.
bd::Conexao& conexao() {
    static teste::BancoTeste b;
    static bool preparado = false;
    bd::Conexao& c = b.conexao();
    if (!preparado) {
        // 1: the facade; 2..6 its sizes; groups 11..16 with options 1000.., all
        // of them products of their own, with a photo each.
        c.executar("insert into tamanho (codtamanho, nome, max_sabores) select g, 'T' || g, 2 from generate_series(1, 5) g");
        c.executar("insert into grupo (codgrupo, nomegrupo) select g, 'Grupo ' || g from generate_series(10, 16) g");
        c.executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, eh_fachada, "
                   "inativo) values (1, 'Pizza', 0, 0, 'comercializavel', 10, true, false)");
        // Size products follow from g: g = 2 is size 1 at 22, or 20 for resale, and g = 6 is size
        // 5 at 26, or 24 for resale.
        c.executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, codproduto_fachada, "
                   "codtamanho, inativo) select g, 'Pizza ' || g, 20 + g, 18 + g, 'comercializavel', 1, g - 1, false "
                   "from generate_series(2, 6) g");
        // g / 20 is an integer division, so options 1000 to 1019 fall in group 11 and 1100 to 1119
        // in group 16, exactly 20 in each.
        c.executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, inativo, "
                   "exibirtablet, fotonobanco) select 1000 + g, 'Opcao ' || g, 2, 1.5, 'comercializavel', "
                   "11 + g / 20, false, true, decode(repeat('89504e470d0a1a0a', 64), 'hex') "
                   "from generate_series(0, 119) g");
        c.executar("insert into produtogrupoadicionais (codproduto, codgrupo, tipo, inativo, posicao, modo_selecao, "
                   "quantidademaxima) select 1, g, 'Pago', false, g, 'MULTIPLO', 3 from generate_series(11, 16) g");
        // Every third code has a resale price of 0, such as 5001, and the others 9. The price
        // benchmark expects an entry for all 2,000, so the codes at 0 must be present in the
        // result too.
        c.executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, inativo) "
                   "select g, 'Item ' || g, 10, case when g % 3 = 0 then 0 else 9 end, 'comercializavel', false "
                   "from generate_series(5000, 6999) g");
        preparado = true;
    }
    return c;
}

void BM_CarregarFachada5Tamanhos6Grupos20Opcoes(benchmark::State& state) {
    bd::Conexao& c = conexao();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        // The loader is created inside the loop, so no pass can reuse what an earlier one kept in
        // it.
        TIntegracaoV2ProdutoPublicacao loader(c);
        auto p = loader.Carregar(1);
        // Guards the measurement: a facade loaded without its sizes, groups or options would look
        // fast. The null test comes first because the others read through p.
        if (!p || p->Tamanhos.size() != 5 || p->GruposAdicionais.size() != 6 ||
            p->GruposAdicionais[0]->Opcoes.size() != 20)
            state.SkipWithError("produto carregado diferente do esperado");
        comandos = c.contadorComandos() - antes;
        benchmark::DoNotOptimize(p);
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_CarregarFachada5Tamanhos6Grupos20Opcoes)->Unit(benchmark::kMillisecond);

void BM_PrecosDeEnvio2000Codigos(benchmark::State& state) {
    bd::Conexao& c = conexao();
    // Filled before the loop, so building the list is not timed.
    QList<int> codigos;
    for (int i = 5000; i < 7000; ++i)
        codigos << i;
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        const auto precos = TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(c, codigos, "REVENDA", true);
        if (precos.size() != 2000)
            state.SkipWithError("precos faltando");
        comandos = c.contadorComandos() - antes;
    }
    // Holds the count of the last pass, not a sum or an average.
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_PrecosDeEnvio2000Codigos)->Unit(benchmark::kMillisecond);

} // namespace
