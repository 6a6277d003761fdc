// The iFood live index over a catalogue of 2,000 items with two option groups
// each, read from the fake catalogue over local HTTPS: time per adapter (one
// read of the catalogue and the index built from it).
#include "integracao/falsos/catalogo_ifood_falso.h"
#include "integracao/ifood_cardapio.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::integracao;
using Json = nlohmann::ordered_json;

namespace {

// Times building the catalogue index, using a fake server that lives in the same function. The
// catalogue is put together as JSON and handed to the fake, and the store is pointed at the fake's
// address with the token it accepts; each pass then creates an adapter and asks for one item. The
// CA bundle has to be set before the first read and is put back after the last.
void BM_IndiceIfood2000Itens(benchmark::State& state) {
    teste::BancoTeste banco;
    DefinirCaBundleIntegracao(teste::cadeiaTeste().ca);
    teste::IfoodFalso falso;
    teste::CatalogoIfoodFalso catalogo{falso};
    falso.aceitarToken(QStringLiteral("tok-bench"));
    Json itens = Json::array();
    for (int i = 1; i <= 2000; ++i) {
        Json grupos = Json::array();
        for (int g = 1; g <= 2; ++g) {
            Json ops = Json::array();
            // Ids stay unique because g and o are single digits: i = 1, g = 2, o = 5 gives o125,
            // and i = 2 starts at o211. External codes and product ids repeat in every group.
            for (int o = 1; o <= 5; ++o)
                ops.push_back({{"id", "o" + std::to_string(i * 100 + g * 10 + o)}, {"externalCode", std::to_string(o)},
                               {"productId", "po" + std::to_string(o)}, {"status", "AVAILABLE"},
                               {"price", {{"value", 1.5}}}});
            grupos.push_back({{"id", "g" + std::to_string(i * 10 + g)},
                              {"externalCode", std::to_string(g) + "-" + std::to_string(i)}, {"options", ops}});
        }
        itens.push_back({{"id", "i" + std::to_string(i)}, {"externalCode", std::to_string(i)},
                         {"name", "Item " + std::to_string(i)}, {"status", "AVAILABLE"},
                         {"productId", "p" + std::to_string(i)}, {"price", {{"value", 10.0}}}, {"optionGroups", grupos}});
    }
    catalogo.definirCategorias(Json::array({{{"id", "c1"}, {"name", "Lanches"}, {"items", itens}}}));
    TIntegracaoDeliveryLoja loja;
    loja.Plataforma = QStringLiteral("IFOOD");
    loja.CodigoExternoLoja = QStringLiteral("m1");
    loja.UrlBase = falso.urlBase();
    loja.AccessToken = QStringLiteral("tok-bench");
    // An expiry one hour ahead keeps the token current during the run.
    loja.TokenExpiraEm = Relogio::agora().addSecs(3600);
    for (auto _ : state) {
        // A new adapter on each pass makes the index be built again. 1999 is the external code of
        // the last item but one.
        TIntegracaoV2IfoodCardapioAdapter a(&loja, &banco.conexao());
        benchmark::DoNotOptimize(a.ItemNoAr(QStringLiteral("1999")));
    }
    DefinirCaBundleIntegracao(QString());
}
BENCHMARK(BM_IndiceIfood2000Itens)->Unit(benchmark::kMillisecond);

} // namespace
