// The till close of a day with 2,000 payments (700 table orders and 300
// deliveries, two payments each, all closed) on a restaurant with no history,
// 100,000 or 1,000,000 closed sales behind it (historico,
// bench/suporte/historico_vendas.h), its open tables and deliveries on the
// oldest codes (antigas:1) or the newest (antigas:0), freshly analysed: the
// count's report with the conference (a_conferencia), the close itself
// (b_fechar, which names the paid orders still open first) and the standard
// report (c_relatorio); 0_fechamento is the three together, as the operator
// closes. Time and statements of each, on the local socket (atraso_ms:0) or
// through the proxy adding 1 ms each way; the close must not grow with the
// years of sales.
#include "../../suporte/atraso_rede.h"
#include "../../suporte/etapas.h"
#include "../../suporte/historico_vendas.h"
#include "../../../tests/pagamento/conta/fixture.h"
#include "pagamento/caixa/fechamento_operador.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace mesalto;
using namespace mesalto::pagamento;
using namespace mesalto::pagamento::caixa;

namespace {

void semearDia(bd::Conexao& c) {
    c.executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, cancelado, valortotalnf, datahorafechamento) "
        "select 1, true, false, 40 + g % 30, localtimestamp - interval '1 hour' from generate_series(1, 700) g "
        "returning codpedido, valortotalnf) "
        "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codformapagamento, valorpago, troco, "
        "cancelado, descformapgto) select 10, codpedido, 1, valortotalnf / 2 + 2, 2, false, 'Dinheiro' from p "
        "union all select 10, codpedido, 2, valortotalnf / 2, 0, false, 'Cartão' from p"));
    c.executar(QStringLiteral(
        "with e as (insert into entrega (status, tipo, taxatotalgeral, datahorafechamento, codfuncionario) "
        "select 'Fechada', case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, 60, "
        "localtimestamp - interval '1 hour', 1 from generate_series(1, 300) g returning codentrega) "
        "insert into pagamentoparcial (codmovimentoacumulado, codentrega, codformapagamento, valorpago, troco, "
        "cancelado, descformapgto) select 10, codentrega, 1, 35, 5, false, 'Dinheiro' from e "
        "union all select 10, codentrega, 2, 30, 0, false, 'Cartão' from e"));
    c.executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                              "values (10, 1, 1000), (10, 2, 2000)"));
    c.executar(QStringLiteral("analyze"));
}

// One database per world, seeded once for every run that uses it.
teste::BancoTeste& mundo(int vendas, bool antigas) {
    static std::map<std::pair<int, bool>, std::unique_ptr<teste::BancoTeste>> bancos;
    auto& b = bancos[{vendas, antigas}];
    if (!b) {
        b = std::make_unique<teste::BancoTeste>();
        bd::Conexao& c = b->conexao();
        mesa::teste_mesa::semear(c);
        teste_conta::semearPagamento(c);
        c.executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina', '1')"));
        bench::SemearMundo(c, vendas, antigas, {2, 3, 4, 5}, mesa::teste_mesa::Burger);
        c.executar(QStringLiteral("update movimentoacumulado set datainicial = now() - interval '9 hours' "
                                  "where codmovimentoacumulado = 10"));
        semearDia(c);
    }
    return *b;
}

void BM_FechamentoCaixaComHistorico(benchmark::State& state) {
    teste::BancoTeste& banco = mundo(int(state.range(0)), state.range(1) != 0);
    bd::Conexao& c = banco.conexao();
    bench::ConexaoComAtraso rede(banco, int(state.range(2)));
    TCaixaRestaurante caixa(*rede);
    caixa.CodCaixa = teste_conta::Caixa;
    TFechamentoOperador fe(*rede, caixa);
    constexpr int M = teste_conta::Movimento;
    bench::EtapasMedidas medir(*rede);
    for (auto _ : state) {
        medir("0_fechamento", [&] {
            medir("a_conferencia", [&] { fe.Carregar(M, true); });
            medir("b_fechar", [&] {
                if (!caixa.FecharOperador(false))
                    state.SkipWithError("o caixa nao fechou");
            });
            medir("c_relatorio", [&] { fe.Carregar(M, false); });
        });
        state.PauseTiming();
        // the same day open again
        c.executar(QStringLiteral("delete from livrocaixa where codoperadordecaixa in (select codoperadordecaixa "
                                  "from operadordecaixa where fechamento and codmovimentoacumulado = 10)"));
        c.executar(QStringLiteral("delete from operadordecaixa where fechamento and codmovimentoacumulado = 10"));
        c.executar(QStringLiteral("update movimentoacumulado set datafinal = null where codmovimentoacumulado = 10"));
        c.executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = 10 "
                                  "where codcaixa = 1"));
        state.ResumeTiming();
    }
    medir.relatar(state, false);
}
BENCHMARK(BM_FechamentoCaixaComHistorico)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->ArgNames({"historico", "antigas", "atraso_ms"})
    ->ArgsProduct({{0, 100'000, 1'000'000}, {0, 1}, {0, 1}});

} // namespace
