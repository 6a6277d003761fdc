// The V2 entry screen on an order of 100 lines (a third with a surcharge
// and a photo each): what the operator waits for after a launch — totals,
// the item list reloaded and the screen painted again. Offscreen.
#include "entrega/dm_entrega.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "entrega_telas/retrato.h"
#include "suporte/banco_teste.h"
#include "../suporte/principal_gui.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace mesalto;

namespace {

// Drives the real entry window over a seeded order and times one refresh of it. Pedido builds the
// data in dependency order: configuration, products with photos, a customer, the order made by dm
// and then its lines. The benchmark opens the window on that dm and order code, lets the first
// paint finish, and then repeats totals, item reload, event processing and repaint. Pedido must
// outlive the window, which works on its dm.
struct Pedido {
    teste::BancoTeste banco;
    std::unique_ptr<entrega::TDMEntrega> dm;
    int codentrega = 0;
    Pedido() {
        auto& c = banco.conexao();
        c.executar(QStringLiteral("delete from configuracao"));
        c.executar(QStringLiteral("insert into configuracao (taxaentrega) values (5)"));
        c.executar(QStringLiteral("delete from configuracao2"));
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
        c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
        // Products 1 to 40 are ordinary and 41 to 45 are surcharges; the line inserts below depend
        // on this split.
        c.executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, preco, quantidade, unidademedida, tipo) "
                                  "select p, 'Produto ' || p, 1, 10 + p % 7, 1e6, 'UN', "
                                  "case when p > 40 then 'Acréscimo' else 'Produto' end from generate_series(1, 45) p"));
        // Each photo gets its own colour: p = 1 gives (45, 120, 197) and p = 40 gives (240, 120,
        // 80). Red would pass 255 from p = 44 on.
        for (int p = 1; p <= 40; ++p)
            c.executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = :p"),
                       {{QStringLiteral("f"), entrega_telas::teste::FotoPng(QColor(40 + p * 5, 120, 200 - p * 3))}, {QStringLiteral("p"), p}});
        const int cliente = c.executar(QStringLiteral("insert into cliente (razaosocialnome, logradouro, numero, bairro) "
                                                      "values ('Cliente', 'Rua A', '1', 'Centro') returning codcliente"))
                                .unicoValor()
                                .toInt();
        dm = std::make_unique<entrega::TDMEntrega>(c);
        codentrega = dm->CriarEntrega(cliente, QStringLiteral("ENTREGA"), false);
        // 1 + g % 40 stays within the products that have a photo; g = 40 wraps to product 1. Five
        // lines, g = 17, 34, 51, 68 and 85, are inserted as cancelled.
        c.executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                                  "impressao, seq_principal_adicional, sequenciaacrescimo, cancelado) "
                                  "select :e, 1 + g % 40, 1, 10, 10, '1', 0, 0, g % 17 = 0 from generate_series(1, 100) g"),
                   {{QStringLiteral("e"), codentrega}});
        c.executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                                  "impressao, seq_principal_adicional, sequenciaacrescimo, cancelado) "
                                  "select codentrega, 41 + sequencia % 5, 2, 1, 2, '1', 0, sequencia, false from produtoentrega "
                                  "where codentrega = :e and sequencia % 3 = 0"),
                   {{QStringLiteral("e"), codentrega}});
        c.executar(QStringLiteral("analyze"));
    }
};

void BM_LancamentoTelaRecarregar100Linhas(benchmark::State& st) {
    Pedido p;
    entrega_telas::TFLancamentoEntregaRestV2 f(*p.dm, p.codentrega);
    f.resize(1100, 720);
    f.show();
    // Handles the events raised by show() before timing starts, so the first layout and paint are
    // not charged to the first pass.
    QApplication::processEvents();
    auto& c = p.banco.conexao();
    const qint64 antes = c.contadorComandos();
    for (auto _ : st) {
        p.dm->AtualizarTotaisEntrega();
        f.Regras().RecarregarItens();
        f.Regras().QItens.Last();
        // Runs whatever the reload and the cursor move left in the event queue, so that work is
        // counted in this pass and not in the next.
        QApplication::processEvents();
        // repaint() paints at once, whereas update() would only queue a paint that could fall
        // outside the pass.
        f.repaint();
    }
    st.counters["linhas"] = f.Regras().QItens.RecordCount();
    st.counters["comandos"] = benchmark::Counter(double(c.contadorComandos() - antes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LancamentoTelaRecarregar100Linhas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::ExecutarBenchmarksGui(argc, argv); }
