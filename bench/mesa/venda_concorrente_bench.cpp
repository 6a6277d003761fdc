// Friday's close: `terminais` terminals, each on its own table and its own
// connection (through the proxy adding `atraso_ms` each way; 0: the local
// socket), close bills over and over for a few seconds: a table of three
// dishes of its own paid in cash is opened and launched (not timed), then the table
// controller makes its sale (timed), as the payment screen does before the
// receipt is issued. mesma_serie:1 every till takes its receipt numbers from
// one series; 0 each its own. Reports the sales a second of the whole
// restaurant, each close's wall time (p50, p90, max, in ms) and the closes
// refused, and checks every series' numbers are distinct with no gap.
#include "../suporte/atraso_rede.h"
#include "../suporte/terminais.h"
#include "../../tests/mesa/fixture.h"
#include "mesa/venda_mesa.h"
#include "plataforma/bd/erro.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <optional>
#include <vector>

using namespace mesalto;
using namespace mesalto::mesa;

namespace {

// The suite's brief run of every benchmark (MESALTO_BENCH_BREVE) closes for
// half a second: the same paths.
const auto Duracao = qEnvironmentVariableIsSet("MESALTO_BENCH_BREVE") ? std::chrono::milliseconds(500)
                                                                      : std::chrono::milliseconds(4000);

// The receipt is issued after the sale, on its own: not this measure.
class SemNFCe : public INFCeMesa {
public:
    void DefinirProgresso(TProgressoNFCe) override {}
    void DefinirNaoAtualizarDataHora(bool) override {}
    bool Transmitir(int&, bool) override { return true; }
    void Imprimir80C(int) override {}
};

// A terminal: its connection and a table controller wired to the sale.
struct Terminal {
    explicit Terminal(std::unique_ptr<bd::Conexao> conexao) : c(std::move(conexao)), origem(*c) {
        TContextoMesa ctx;
        ctx.Venda = std::make_shared<domain::venda::TVendaMesa<TController_Mesa>>(
            origem, domain::venda::TContextoVenda{}, [](bool) { return std::make_unique<SemNFCe>(); });
        ctrl = std::make_unique<TController_Mesa>(*c, ctx);
    }
    std::unique_ptr<bd::Conexao> c;
    TController_Mesa origem;
    std::unique_ptr<TController_Mesa> ctrl;
};

void BM_VendaConcorrente(benchmark::State& state) {
    const int terminais = int(state.range(0));
    const bool mesmaSerie = state.range(1) != 0;
    const int atraso = int(state.range(2));
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    teste_mesa::semear(c);
    // each terminal its own three dishes: the stock rows a sale holds are
    // not this measure (the launch benchmark has the kitchen of a Friday)
    bench::semearSalao(c);
    c.executar(QStringLiteral("insert into cfop (codigo) values (5102)"));
    // one till per terminal; its series the restaurant's only one or its own
    c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                              "select s, '65', s::text, 1 from generate_series(1, :n) s"),
               {{QStringLiteral("n"), terminais}});
    c.executar(QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, emcontigencia) "
                              "select t, case when :mesma then 1 else t end, lpad(t::text, 3, '0'), false "
                              "from generate_series(1, :n) t"),
               {{QStringLiteral("n"), terminais}, {QStringLiteral("mesma"), mesmaSerie}});
    teste::ProxyBanco proxy(banco.parametros(), true, std::chrono::milliseconds(atraso));
    std::vector<std::unique_ptr<Terminal>> t;
    for (int i = 0; i < terminais; ++i)
        t.push_back(std::make_unique<Terminal>(atraso > 0 ? std::make_unique<bd::Conexao>(proxy.parametros())
                                                          : banco.novaConexao()));
    double vendas = 0, recusadas = 0, segundos = 0;
    std::vector<double> tempos;
    QString erro;
    for (auto _ : state) {
        const bench::Rodada r = bench::rodarTerminais(terminais, Duracao, [&](int i) {
            Terminal& term = *t[size_t(i)];
            const int mesa = 6 + i;
            // a table of three dishes paid in cash, ready to close
            const auto conta = [&term, mesa, i] {
                const int pedido = term.ctrl->AbrirMesa(mesa, 1, 2, {}, {}, {})->Mesa->Codpedido;
                ListaItens l;
                for (int p : {100 + 3 * i, 101 + 3 * i, 102 + 3 * i})
                    l.push_back(teste_mesa::item(p, 1, 10));
                term.ctrl->LancarItensMesa(mesa, pedido, l, true, false, 0, {}, false);
                term.c->executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, "
                                                "valorpago, troco, cancelado) values (:p, 1, 33, 0, false)"),
                                 {{QStringLiteral("p"), pedido}});
                return pedido;
            };
            return [&term, conta, i, pedido = conta()]() mutable -> std::optional<double> {
                try {
                    const double ms = bench::medirMs(
                        [&] { term.ctrl->GerarVendaMesa(1 + i, pedido, false, false, false, false, {}, {}); });
                    pedido = conta();
                    return ms;
                } catch (const erros::ErroOperador& e) {
                    // refused (a lock or the statement past its limit): the bill stays, tried again
                    const QString texto = QString::fromUtf8(e.what());
                    if (!texto.contains(QString::fromUtf8(bd::MensagemRegistroOcupado)) &&
                        !texto.contains(QString::fromUtf8(bd::MensagemTempoEsgotado)))
                        throw;
                    return std::nullopt;
                }
            };
        });
        segundos += r.segundos;
        vendas += double(r.tempos.size());
        recusadas += r.recusas;
        tempos.insert(tempos.end(), r.tempos.begin(), r.tempos.end());
        if (!r.erro.isEmpty())
            erro = r.erro;
    }
    if (!erro.isEmpty()) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    // every series: its numbers distinct, from its first on, with no gap
    const auto r = c.executar(QStringLiteral(
        "select count(*), count(distinct (codmodeloserie, numeronf)), "
        "coalesce(sum(case when n.maximo - n.minimo + 1 = n.quantos and n.minimo = 1 then 0 else 1 end), 0) "
        "from venda v, lateral (select min(numeronf) as minimo, max(numeronf) as maximo, count(*) as quantos "
        "from venda w where w.codmodeloserie = v.codmodeloserie) n"));
    if (r.valor(0, 0).toLongLong() != qint64(vendas) || r.valor(0, 1).toLongLong() != qint64(vendas))
        state.SkipWithError("a receipt number was given twice, or a sale counted is not there");
    else if (r.valor(0, 2).toLongLong() != 0)
        state.SkipWithError("a series' numbers have a gap");
    std::sort(tempos.begin(), tempos.end());
    const auto quantil = [&](double q) { return tempos.empty() ? 0.0 : tempos[size_t(q * double(tempos.size() - 1))]; };
    state.counters["vendas_s"] = vendas / segundos;
    state.counters["p50_ms"] = quantil(0.5);
    state.counters["p90_ms"] = quantil(0.9);
    state.counters["max_ms"] = tempos.empty() ? 0.0 : tempos.back();
    state.counters["vendas"] = vendas;
    state.counters["recusadas"] = recusadas;
}
BENCHMARK(BM_VendaConcorrente)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->ArgNames({"terminais", "mesma_serie", "atraso_ms"})
    ->ArgsProduct({{4, 32}, {1, 0}, {0, 1}});

} // namespace
