// The classic main window with a board of 200 tables and an order of 5,000
// items: a board refresh (re-read, re-select, items re-read), selecting
// another table, and painting the board and the item grid.
// Counters: statements per refresh and per selection.

#include "shell/principal_servicos.h"
#include "shell_principal/principal.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// Measures the main window on a seeded restaurant that the benchmarks share. The constructor seeds
// the database, builds the window on its connection and selects the table with the big order;
// ambiente() does this once, on the first call, and needs a QApplication by then. The benchmarks
// drive that same window, so the table one leaves selected is what the next one finds. main
// destroys the window before the application goes.
struct Ambiente {
    teste::BancoTeste banco;
    TServicosPrincipal servicos;
    // Declared last, so it is destroyed first, before the connection and services it was built on.
    std::unique_ptr<TFPrincipal> janela;
    Ambiente() {
        bd::Conexao& c = banco.conexao();
        // Inserts only when the table is empty, so the row exists either way; the update of
        // configuracao2 below relies on that.
        c.executar("insert into configuracao (codconfiguracao) select 1 where not exists (select 1 from configuracao)");
        c.executar("insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)");
        c.executar("update configuracao2 set app_minutosdestacarmesaultimopedido = 30");
        c.executar("insert into vendedor (codvendedor, nome) values (1, 'ANA')");
        c.executar("insert into produto (codproduto, descricao, tipo) values (10, 'PIZZA CALABRESA', 'Produto')");
        // Three tables in four get an order, 150 in all, numbered 1000 plus the table: table 2 has
        // order 1002. Tables 1, 5, 9 and so on stay free.
        c.executar("insert into pedido (codpedido, codmesa, codvendedor, numpessoas, valortotalnf, fechado) "
                   "select 1000 + i, i, 1, 2, 100, false from generate_series(1, 200) i where i % 4 <> 1");
        c.executar("insert into mesa (codmesa, nome, status, codpedido, fecharmesa, nomecliente) "
                   "select i, lpad(i::text, 3, '0'), case when i % 4 = 1 then 'LIVRE' else 'ABERTA' end, "
                   "case when i % 4 = 1 then null else 1000 + i end, i % 4 = 3, 'CLIENTE ' || i "
                   "from generate_series(1, 200) i");
        // All 5,000 items go to order 1002, which makes table 2 the heavy selection.
        c.executar("insert into produtopedido (codpedido, codproduto, codvendedor, situacao, impressao, "
                   "datahorainsercao, valorunitario, quantidade, valortotal) select 1002, 10, 1, 'Válido', 'S', "
                   "localtimestamp, 30, 1, 30 from generate_series(1, 5000)");
        janela = std::make_unique<TFPrincipal>(c, servicos);
        // Both hooks get fixed answers before Preparar runs.
        janela->LerCaixa = [] { return TCaixaLegenda{}; };
        janela->PortaoFechamento = [] { return true; };
        janela->resize(1280, 760);
        janela->Preparar();
        janela->SelecionaMesa(2, false);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_AtualizarQuadro(benchmark::State& st) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = c.contadorComandos();
        a.janela->atualizamesas();
        // Summed over the passes and divided below, giving a mean per refresh.
        comandos += c.contadorComandos() - antes;
    }
    st.counters["comandos_por_atualizacao"] = double(comandos) / double(st.iterations());
}
BENCHMARK(BM_AtualizarQuadro)->Unit(benchmark::kMillisecond);

void BM_SelecionarMesa(benchmark::State& st) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0;
    int i = 0;
    for (auto _ : st) {
        // Alternates between the big order and a small one, as a click on the board.
        a.janela->SelecionaMesa(2, false);
        // Gives 2, 1, 2, 1 and so on. The return to table 2 above is timed with the pass, but its
        // statements come before antes is read and are not counted.
        const int indice = (i++ % 2) ? 1 : 2;
        const qint64 antes = c.contadorComandos();
        a.janela->Quadro()->DefinirAtual(indice);
        // Emitted by hand; directly connected slots finish before emit returns, so their
        // statements are counted.
        emit a.janela->Quadro()->AtualMudou(indice);
        comandos += c.contadorComandos() - antes;
    }
    st.counters["comandos_por_selecao"] = double(comandos) / double(st.iterations());
}
BENCHMARK(BM_SelecionarMesa)->Unit(benchmark::kMillisecond);

void BM_PintarQuadroEItens(benchmark::State& st) {
    Ambiente& a = ambiente();
    // The selection benchmark leaves another table current, so the big order is chosen again.
    a.janela->SelecionaMesa(2, false);
    QImage destino(1280, 760, QImage::Format_RGB32);
    for (auto _ : st) {
        // Made anew in each pass; its destructor ends the painting on destino.
        QPainter p(&destino);
        a.janela->render(&p);
    }
}
BENCHMARK(BM_PintarQuadroEItens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The static in ambiente() outlives main, but widgets must go while app still exists.
    ambiente().janela.reset();
    return 0;
}
