// The table screens on a big menu and a busy table: the touch menu over a
// group of 2,000 products (opening, typing a search, repainting after a
// scroll) and the reopen screen of a table with 1,000 bills in the week
// (loading, moving to another bill). Counter: statements per step.
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "suporte/banco_teste.h"
#include "../suporte/principal_gui.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::mesa_telas;

namespace {

// The group card of LANCHES (2,000 products).
void escolherLanches(TFCardapioRestV2& f) {
    // Looks the card up by its key, the group code 1 as text, and not by a fixed position, so the
    // order of the cards doesn't matter. A negative index means there is no such card, and then
    // nothing is chosen.
    const int i = f.Grupos()->IndiceDeChave(QStringLiteral("1"));
    if (i >= 0)
        f.EscolherGrupo(i);
}

// Fills one database for both screens: the menu uses the groups and products, the reopen screen
// the bills with their lines and payments.
void semear(bd::Conexao& c) {
    // Adds the configuration row only when the table is empty, so a row that is already there
    // isn't doubled.
    c.executar(QStringLiteral("insert into configuracao (versaobanco) select null where not exists (select 1 from configuracao)"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo, exibirgrupotablet) values (1, 'LANCHES', true), "
                              "(2, 'BEBIDAS', true)"));
    // Products 1 to 2000 fall in group 1 and the last 100 in group 2. Prices run from 5 to 54 by p
    // % 50.
    c.executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, exibirtablet, inativo, unidademedida) "
        "select p, 'Produto ' || p, 5 + p % 50, case when p <= 2000 then 1 else 2 end, true, false, 'UN' "
        "from generate_series(1, 2100) p"));
    c.executar(QStringLiteral("insert into vendedor (codvendedor, nome) values (1, 'ANA')"));
    c.executar(QStringLiteral("insert into mesa (codmesa, nome, status) values (1, '1', 'LIVRE')"));
    // Bill p closed p minutes ago and opened an hour before that, so the oldest closed under 17
    // hours ago. Every tenth bill is cancelled, which makes 100 of the 1,000.
    c.executar(QStringLiteral(
        "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, datahoraabertura, datahorafechamento, "
        "fechado, cancelado, valortotalnf, valortotalproduto) "
        "select p, 1, 1, 2, now() - (p || ' minutes')::interval - interval '1 hour', now() - (p || ' minutes')::interval, "
        "true, p % 10 = 0, 30, 30 from generate_series(1, 1000) p"));
    // Three lines for each bill, as i % 1000 goes round three times: bill 1 gets i = 1000, 2000
    // and 3000.
    c.executar(QStringLiteral(
        "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, totalproduto, valortotal, situacao, "
        "impressao, codvendedor, seq_principal_adicional, sequenciaacrescimo, rodizio, datahorainsercao) "
        "select 1 + i % 1000, 1 + i % 2000, 1, 10, 10, 10, 'Válido', '1', 1, 0, 0, false, now() "
        "from generate_series(1, 3000) i"));
    c.executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'DINHEIRO')"));
    c.executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
                              "codentrega) select p, 1, 30, 0, false, 0 from generate_series(1, 1000) p"));
    c.executar(QStringLiteral("analyze"));
}

// Members are built before the constructor body runs, so banco is ready when semear asks for its
// connection, although it is declared below.
struct Base {
    Base() { semear(banco.conexao()); }
    teste::BancoTeste banco;
};

// Built on the first call and kept until the program ends. The benchmarks below share its data, so
// one that changed rows would alter the figures of those that run after it.
Base& base() {
    static Base b;
    return b;
}

// Builds a new menu in each iteration, so the figure covers construction, preparation, showing and
// choosing the big group. Hiding is kept out of the timer; destruction at the end of the body is
// in it.
void BM_CardapioAbrir(benchmark::State& st) {
    bd::Conexao& c = base().banco.conexao();
    qint64 comandos = 0;
    int produtos = 0;
    for (auto _ : st) {
        const qint64 antes = c.contadorComandos();
        TFCardapioRestV2 f(c);
        f.Preparar(1, 0, QStringLiteral("1"));
        f.show();
        escolherLanches(f);
        // Runs the pending events, so layout and painting queued by show and by the choice of
        // group count in this iteration.
        QApplication::processEvents();
        // Assigned and not summed: the counter reports the last iteration alone.
        comandos = c.contadorComandos() - antes;
        produtos = f.Produtos()->Quantidade();
        st.PauseTiming();
        f.hide();
        st.ResumeTiming();
    }
    st.counters["comandos"] = double(comandos);
    st.counters["produtos"] = produtos;
}
BENCHMARK(BM_CardapioAbrir)->Unit(benchmark::kMillisecond);

void BM_CardapioBuscar(benchmark::State& st) {
    bd::Conexao& c = base().banco.conexao();
    TFCardapioRestV2 f(c);
    f.Preparar(1, 0, QStringLiteral("1"));
    f.show();
    QApplication::processEvents();
    int n = 0;
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = c.contadorComandos();
        // Two texts take turns, starting with produto 19, because setting the same text again
        // would leave nothing to search.
        f.Busca()->Campo()->setText(n++ % 2 ? QStringLiteral("produto 1") : QStringLiteral("produto 19"));
        QApplication::processEvents();
        comandos = c.contadorComandos() - antes;
    }
    st.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_CardapioBuscar)->Unit(benchmark::kMillisecond);

void BM_CardapioRolar(benchmark::State& st) {
    bd::Conexao& c = base().banco.conexao();
    TFCardapioRestV2 f(c);
    f.Preparar(1, 0, QStringLiteral("1"));
    f.show();
    escolherLanches(f);
    QApplication::processEvents();
    auto* lista = f.Produtos();
    int passo = 0;
    for (auto _ : st) {
        // Moves on 400 at a time and wraps at the scroll range: with a range of 1000 the positions
        // are 0, 400, 800, 200. The max keeps the remainder from dividing by zero when there is
        // nothing to scroll.
        lista->RolarPara((passo++ * 400) % std::max(1, lista->AlcanceRolagem()));
        // repaint draws before it returns, so the drawing is timed; update would just queue it.
        lista->repaint();
    }
}
BENCHMARK(BM_CardapioRolar)->Unit(benchmark::kMillisecond);

void BM_ReabrirCarregar(benchmark::State& st) {
    bd::Conexao& c = base().banco.conexao();
    qint64 comandos = 0;
    int contas = 0;
    for (auto _ : st) {
        const qint64 antes = c.contadorComandos();
        TFReabrirMesaRestV2 f(c, 1);
        f.show();
        QApplication::processEvents();
        comandos = c.contadorComandos() - antes;
        contas = int(f.Contas().size());
        st.PauseTiming();
        f.hide();
        st.ResumeTiming();
    }
    st.counters["comandos"] = double(comandos);
    st.counters["contas"] = contas;
}
BENCHMARK(BM_ReabrirCarregar)->Unit(benchmark::kMillisecond);

// Loads the screen once before the loop, so each iteration measures only the change to another
// bill.
void BM_ReabrirTrocarConta(benchmark::State& st) {
    bd::Conexao& c = base().banco.conexao();
    TFReabrirMesaRestV2 f(c, 1);
    f.show();
    QApplication::processEvents();
    int linha = 0;
    qint64 comandos = 0;
    for (auto _ : st) {
        const qint64 antes = c.contadorComandos();
        // Steps of 37 share no factor with 1000, so over 1,000 rows the selection visits each one
        // before repeating and never stays on the same row. The max covers an empty grid.
        f.GradeContas()->setCurrentCell((linha += 37) % std::max(1, f.GradeContas()->rowCount()), 0);
        QApplication::processEvents();
        comandos = c.contadorComandos() - antes;
    }
    st.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_ReabrirTrocarConta)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::ExecutarBenchmarksGui(argc, argv); }
