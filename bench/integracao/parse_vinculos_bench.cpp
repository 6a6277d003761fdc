// Reading an iFood order of 40 items with 10 options each into the neutral
// order, then checking its links: time per order, and the statements the
// check sends (counter "comandos").

#include "integracao/ifood_pedidos.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/vinculos.h"
#include "orm/pool_query.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::integracao;

namespace {

// Times the parsing of a large iFood order alone and together with the check of its links.
// pedidoGrande writes the order as text, the adapter turns it into the neutral order, and
// ValidarVinculosPedido resolves that against products and link rows in the database. banco()
// holds the one database for the whole program; main creates it before any benchmark runs and
// releases the pooled queries of its connection before leaving.
teste::BancoTeste& banco() {
    static teste::BancoTeste b;
    return b;
}

// The amounts agree with each other: 2 x 10.25 = 20.5 per item, and 40 x 20.5 = 820 for the order
// and its payment. Option prices are given both as text with a decimal comma and as a number.
// Option codes 1000 to 1009 repeat in every item and exist among the 1,100 seeded products.
QString pedidoGrande() {
    Json itens = Json::array();
    for (int i = 0; i < 40; ++i) {
        Json opcoes = Json::array();
        for (int o = 0; o < 10; ++o)
            opcoes.push_back({{"id", "op" + std::to_string(i * 10 + o)},
                              {"externalCode", std::to_string(1000 + o)},
                              {"name", "Opcao " + std::to_string(o)},
                              {"quantity", 1},
                              {"unitPrice", "1,50"},
                              {"price", 1.5}});
        // every fourth item is known only through a link row
        const std::string cod = i % 4 == 0 ? "EXT-" + std::to_string(i) : std::to_string(1 + i);
        itens.push_back({{"id", "it" + std::to_string(i)},
                         {"externalCode", cod},
                         {"name", "Produto " + std::to_string(i)},
                         {"quantity", 2},
                         {"unitPrice", 10.25},
                         {"totalPrice", 20.5},
                         {"options", opcoes}});
    }
    Json p = {{"id", "pedido-grande"},
              {"displayId", "1234"},
              {"orderType", "DELIVERY"},
              {"customer", {{"name", "Cliente"}, {"phone", {{"number", "0800"}, {"localizer", "1"}}}}},
              {"total", {{"orderAmount", 820}, {"deliveryFee", 7}}},
              {"items", itens},
              {"payments", {{"methods", {{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 820}}}}}}};
    return json::EscreverTexto(p);
}

void BM_ParseEValidarPedidoGrande(benchmark::State& state) {
    bd::Conexao& c = banco().conexao();
    static bool preparado = false;
    static int codLoja = 0;
    // The library may call this function several times with growing iteration counts; the static
    // flag and store code keep the seed, with its fixed product codes, to a single run.
    if (!preparado) {
        c.executar("insert into produto (codproduto, descricao) select g, 'P' || g from generate_series(1, 1100) g");
        c.executar("insert into configuracao2 (codconfiguracao, integracao_online) values (1, 5)");
        TIntegracaoDeliveryLoja l;
        l.Plataforma = "IFOOD";
        TController_IntegracaoDeliveryLoja(c).Salvar(l);
        // Read after Salvar, because the loop below needs the code of the saved store.
        codLoja = l.CodIntegracaoDeliveryLoja;
        // The step of 4 must match the i % 4 test in pedidoGrande: it8 carries the code EXT-8 and
        // is found through its link to product 108. An item left without a link would make the
        // check fail and the benchmark be skipped.
        for (int i = 0; i < 40; i += 4)
            TController_IntegracaoDeliveryCardapio(c).SalvarVinculo(codLoja, "IFOOD", QStringLiteral("it%1").arg(i),
                                                                    "x", 100 + i, "", false, "");
        preparado = true;
    }
    auto loja = TController_IntegracaoDeliveryLoja(c).Get(codLoja);
    const QString texto = pedidoGrande();
    TIntegracaoV2IfoodPedidosAdapter adapter;
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        auto p = adapter.ParsePedido(texto);
        const auto r = ValidarVinculosPedido(c, loja.get(), p.get());
        if (!r.Sucesso)
            state.SkipWithError(r.Mensagem.toStdString().c_str());
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_ParseEValidarPedidoGrande)->Unit(benchmark::kMillisecond);

// Needs no database; the difference from the benchmark above is roughly the cost of checking the
// links.
void BM_SoParsePedidoGrande(benchmark::State& state) {
    const QString texto = pedidoGrande();
    TIntegracaoV2IfoodPedidosAdapter adapter;
    for (auto _ : state)
        benchmark::DoNotOptimize(adapter.ParsePedido(texto));
}
BENCHMARK(BM_SoParsePedidoGrande)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    banco();
    benchmark::RunSpecifiedBenchmarks();
    // Done while the static database is still alive, as it is destroyed only after main returns.
    orm::TqvPoolQuery::LiberarConexao(&banco().conexao());
    benchmark::Shutdown();
    return 0;
}
