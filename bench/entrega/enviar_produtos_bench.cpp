// The send-products list of a store read from PostgreSQL: 5,000 saleable
// products, a third already on the store's menu, at a price level.
#include "entrega/dm_delivery_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;

namespace {

void BM_CarregarProdutosParaEnvio5000(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) select g, 'Grupo ' || g from generate_series(1, 40) g"));
    // Each fifth product has a resale price of 0, 1,000 in all, which the REVENDA level in the
    // call below meets; 294 are inactive, and the groups run from 1 to 40, as seeded.
    c.executar(QStringLiteral("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, inativo) "
                              "select g, 'Produto ' || g, 10 + g, case when g % 5 = 0 then 0 else 9 + g end, "
                              "'comercializavel', 1 + g % 40, g % 17 = 0 from generate_series(1, 5000) g"));
    const int loja = c.executar(QStringLiteral("insert into integracaodeliveryloja (plataforma, descricao, ativo) "
                                               "values ('ZAPETA', 'Centro', true) returning codintegracaodeliveryloja"))
                         .unicoValor()
                         .toInt();
    // Links products 3, 6, 9 and so on up to 4998, which is 1,666 rows. They need the store's
    // code, returned by the insert above.
    c.executar(QStringLiteral("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, "
                              "id_item_externo, codproduto, status) select :l, 'ZAPETA', 'z-' || g, g, 'VINCULADO' "
                              "from generate_series(3, 5000, 3) g"),
               {{QStringLiteral("l"), loja}});
    // Made once for all passes, so its construction is in neither the time nor the count.
    entrega::TDMDeliveryRestV2 dm(c);
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        benchmark::DoNotOptimize(dm.CarregarProdutosParaEnvio(loja, QStringLiteral("REVENDA"), true));
        // Replaced rather than summed, so the counter is the statements of one load, the last.
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_CarregarProdutosParaEnvio5000)->Unit(benchmark::kMillisecond);

} // namespace
