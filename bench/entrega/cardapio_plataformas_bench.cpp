// Marketplace menus: filling the menu maintenance list from a 2,000-item menu
// on the local database (time and statements, counter "comandos"), the send
// list of 5,000 products (load, filter, mark all), and the bodies of a
// 500-product Zapeta batch.
#include "entrega/enviar_produtos_regras.h"
#include "entrega/manutencao_cardapio_dados.h"
#include "integracao/loja.h"
#include "integracao/produto_publicacao.h"
#include "integracao/zapeta_cardapio.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;

namespace {

void BM_ManutencaoCardapio2000Itens(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
    // Product g costs 10 + g and resells at 9 + g, and each fiftieth is inactive: product 50 costs
    // 60, resells at 59 and is one of 40 inactive ones.
    c.executar(QStringLiteral("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, inativo) "
                              "select g, 'Produto ' || g, 10 + g, 9 + g, 'comercializavel', 1, g % 50 = 0 "
                              "from generate_series(1, 2000) g"));
    TIntegracaoDeliveryLoja loja;
    loja.Plataforma = QStringLiteral("IFOOD");
    loja.PrecoEnvio = QStringLiteral("REVENDA");
    TController_IntegracaoDeliveryLoja(c).Salvar(loja);
    c.executar(QStringLiteral("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, "
                              "id_item_externo, codproduto, status) select :l, 'IFOOD', 'x-' || g, g, 'VINCULADO' "
                              "from generate_series(1, 500) g"),
               {{QStringLiteral("l"), loja.CodIntegracaoDeliveryLoja}});
    TCardapioDelivery menu;
    auto cat = std::make_unique<TCategoriaCardapioDelivery>();
    for (int i = 1; i <= 2000; ++i) {
        auto it = std::make_unique<TItemCardapioDelivery>();
        // Every fourth item carries an id linked above and no product code, so its link is the way
        // to the product: item 8 is x-2, linked to product 2, and item 2000 is x-500, the last
        // link. The others have an unlinked id and name product i themselves.
        it->IdExterno = i % 4 == 0 ? QStringLiteral("x-%1").arg(i / 4) : QStringLiteral("i-%1").arg(i);
        it->CodProduto = i % 4 == 0 ? 0 : i;
        it->Descricao = QStringLiteral("Item %1").arg(i);
        // Equal to the resale price of product i, so an item naming its product agrees with it,
        // while a linked one differs: item 8 asks 17 and product 2 resells at 11.
        it->Preco = 9 + i;
        cat->Itens.push_back(std::move(it));
    }
    menu.Categorias.push_back(std::move(cat));
    qint64 comandos = 0;
    for (auto _ : state) {
        // Built anew on each pass so that no fill starts from the rows of the one before. This and
        // DefinirLoja are inside the time but before the statement count starts.
        TDadosManutencaoCardapioSql dados(c);
        TManutencaoCardapioRegras regras(dados);
        regras.DefinirLoja(loja.CodIntegracaoDeliveryLoja, loja.Plataforma, loja.PrecoEnvio, false, true, false);
        const qint64 antes = c.contadorComandos();
        regras.PreencherDoCardapio(menu);
        benchmark::DoNotOptimize(regras.Contador());
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_ManutencaoCardapio2000Itens)->Unit(benchmark::kMillisecond);

void BM_ListaEnvio5000Produtos(benchmark::State& state) {
    QList<TProdutoEnvioV2> linhas;
    for (int i = 1; i <= 5000; ++i) {
        TProdutoEnvioV2 p;
        p.codproduto = i;
        // One arg call fills both %1 marks: product 7 reads "7  ·  Produto 7".
        p.rotulo = QStringLiteral("%1  ·  Produto %1").arg(i);
        p.grupo = QStringLiteral("Grupo %1").arg(i % 40);
        p.inativo = i % 17 == 0;
        p.no_cardapio = i % 3 == 0;
        linhas << p;
    }
    for (auto _ : state) {
        TEnviarProdutosRegras regras;
        regras.Carregar(linhas);
        // Case aside, "produto 1" is in 1,111 of the 5,000 labels (1, 10 to 19, 100 to 199, 1000
        // to 1999). The filter is set before MarcarTodos, so marking runs with it in force.
        regras.DefinirFiltro(QStringLiteral("produto 1"), 0, 1);
        regras.MarcarTodos(true);
        benchmark::DoNotOptimize(regras.Contador());
    }
}
BENCHMARK(BM_ListaEnvio5000Produtos)->Unit(benchmark::kMillisecond);

void BM_CorposLoteZapeta500(benchmark::State& state) {
    std::vector<std::unique_ptr<TProdutoPublicacaoDelivery>> ps;
    for (int i = 1; i <= 500; ++i) {
        auto p = std::make_unique<TProdutoPublicacaoDelivery>();
        p->CodProduto = i;
        p->Nome = QStringLiteral("Produto %1 com ação").arg(i);
        p->Preco = 10.5 + i;
        p->Categoria().Nome = QStringLiteral("Lanches");
        p->ConsultouAdicionais = true;
        auto g = std::make_unique<TGrupoAdicionalPublicacaoDelivery>();
        g->CodigoExterno = QStringLiteral("1-%1").arg(i);
        g->Nome = QStringLiteral("Extras");
        for (int o = 0; o < 8; ++o) {
            auto op = std::make_unique<TOpcaoAdicionalPublicacaoDelivery>();
            op->CodigoExterno = 10000 + o;
            op->Nome = QStringLiteral("Opção %1").arg(o);
            op->Preco = 1.5 * o;
            // Ownership climbs from option to group to product to list, and each move leaves the
            // local pointer null, so the fields are filled first.
            g->Opcoes.push_back(std::move(op));
        }
        p->GruposAdicionais.push_back(std::move(g));
        ps.push_back(std::move(p));
    }
    for (auto _ : state) {
        // The sum depends on the size of each body, which keeps the compiler from dropping the
        // work.
        qsizetype bytes = 0;
        for (const auto& p : ps)
            bytes += TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(*p, true).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_CorposLoteZapeta500)->Unit(benchmark::kMillisecond);

} // namespace
