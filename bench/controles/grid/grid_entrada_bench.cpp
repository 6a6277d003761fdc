// The grid's second layer over 100,000 rows from a real query: thumb drag and
// Ctrl+End with a frame, a header sort through the screen, a value and an
// "os maiores" column filter, the column menu over 20,000 distinct values
// (collect, paint, a search key), footer totals, marking all and copying
// 10,000 marked rows. Counters: statements sent after the open (none
// expected), peak memory.
#include "controles/grid/grid.h"
#include "controles/grid/menu_coluna.h"
#include "plataforma/dados/consulta.h"

#include "suporte/banco_teste.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "medidas.h"

using namespace mesalto;
using namespace mesalto::controles;

namespace {
using bench::PicoMiB;

// A window with the grid over an open query, shared by all the benchmarks below. Whoever sorts,
// filters or marks must undo it after its loop, or the next benchmark measures a different grid.
struct Cenario {
    teste::BancoTeste banco;
    std::unique_ptr<dados::Consulta> q;
    QWidget janela;
    TDBGridCv2* grid;
    TColunaGridCv2 *cMarca, *cStatus, *cTotal, *cItem;
    QImage img{900, 600, QImage::Format_ARGB32_Premultiplied};
    qint64 comandos = 0;

    Cenario()
    {
        // Lives until the constructor ends, so it also covers opening the query.
        bd::LimiteDeComando longo(banco.conexao()); // a seed is long work: the long limit, as the upgrade has
        banco.conexao().executar(QStringLiteral(
            "INSERT INTO cidade (codigomunicipio, nomecidade) VALUES (1, 'São Paulo'), (2, 'Rio de Janeiro')"));
        banco.conexao().executar(QStringLiteral("INSERT INTO cliente (razaosocialnome, codcidade) "
                                                "SELECT 'Cliente ' || g, 1 + g % 2 FROM generate_series(1, 500) g"));
        // g % 20000 gives 20,000 distinct item texts, each on five rows; the column menu benchmark
        // depends on that number.
        banco.conexao().executar(QStringLiteral(
            "INSERT INTO entrega (codcliente, status, totalprodutos, datahorasolicitacao, observacoes) "
            "SELECT (SELECT min(codcliente) FROM cliente) + g % 500, "
            "(ARRAY['NOVO','PREPARO','SAIU','ENTREGUE','CANCELADO'])[1 + g % 5], 10 + (g * 37) % 5000, "
            "timestamp '2026-03-10 20:00' - g * interval '10 minutes', 'Item ' || (g % 20000) "
            "FROM generate_series(1, 100000) g"));
        q = std::make_unique<dados::Consulta>(banco.conexao());
        q->SetSQL(QStringLiteral("SELECT e.codentrega, c.razaosocialnome AS cliente, e.status, e.totalprodutos, "
                                 "e.datahorasolicitacao, e.observacoes AS item FROM entrega e "
                                 "JOIN cliente c ON c.codcliente = e.codcliente ORDER BY e.codentrega"));
        janela.resize(900, 600);
        grid = new TDBGridCv2(&janela);
        grid->setGeometry(0, 0, 900, 600);
        cMarca = grid->Acrescentar(QStringLiteral("codentrega"), tcMarcado, 36);
        grid->Acrescentar(QStringLiteral("cliente"), tcTexto, 160);
        cStatus = grid->Acrescentar(QStringLiteral("status"), tcChip, 100);
        cTotal = grid->Acrescentar(QStringLiteral("totalprodutos"), tcValor, 100);
        cTotal->SetResumo(rsSoma);
        grid->Acrescentar(QStringLiteral("datahorasolicitacao"), tcData, 120)->SetResumo(rsMaximo);
        cItem = grid->Acrescentar(QStringLiteral("item"), tcTexto, 120);
        cItem->SetResumo(rsContagem);
        grid->SetFiltroPorColuna(true);
        grid->SetMostrarRodape(true);
        grid->SetBarrasFinas(true);
        // The grid reports the column and direction, and the sort itself is done here by the
        // dataset: a descending click on the total gives "totalprodutos DESC".
        grid->OnOrdenar = [this](TDBGridCv2*, TColunaGridCv2* c, bool cresc) {
            q->SetIndexFieldNames(c->FieldName() + (cresc ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
        };
        grid->SetDataSource(q.get());
        q->Open();
        janela.show();
        // Lets the events queued by show() run now, so the starting total below is taken from a
        // settled window.
        QApplication::processEvents();
        comandos = banco.conexao().contadorComandos();
    }
    void Quadro()
    {
        QPainter p(&img);
        grid->render(&p);
    }
    // The starting total is never moved, so a statement sent in one benchmark also shows in the
    // counters of those that run after it.
    void Fim(benchmark::State& st)
    {
        st.counters["comandos"] = double(banco.conexao().contadorComandos() - comandos);
        st.counters["pico_MiB"] = PicoMiB();
    }
};

Cenario& Dados()
{
    static Cenario* c = new Cenario;  // one database for every case; the process ends with it
    return *c;
}

void PolegarECtrlEnd(benchmark::State& st)
{
    Cenario& c = Dados();
    int i = 0;
    for (auto _ : st) {
        // Odd steps jump to a row, even ones send a key, Home and End in turn: 1 goes to row 7919,
        // 2 is Ctrl+Home, 3 goes to row 23757, 4 is Ctrl+End.
        if (++i % 2)
            c.grid->IrParaTopo((i * 7919) % 100000);
        else {
            QKeyEvent k(QEvent::KeyPress, i % 4 == 0 ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
            // sendEvent delivers before it returns, so the event can live on the stack and its
            // effect is in the frame drawn next.
            QApplication::sendEvent(c.grid, &k);
        }
        c.Quadro();
    }
    c.Fim(st);
}
BENCHMARK(PolegarECtrlEnd)->Unit(benchmark::kMillisecond);

void OrdenarPeloCabecalho(benchmark::State& st)
{
    Cenario& c = Dados();
    for (auto _ : st) {
        // Takes the same path as a click on the header: the grid calls OnOrdenar, which sorts the
        // dataset, and the frame shows the result.
        c.grid->TitleClick(c.cTotal);
        c.Quadro();
    }
    c.Fim(st);
    // Drops the sort, so the next benchmark starts from the query's own order.
    c.q->SetIndexFieldNames({});
}
BENCHMARK(OrdenarPeloCabecalho)->Unit(benchmark::kMillisecond);

void FiltroDeValoresEOsMaiores(benchmark::State& st)
{
    Cenario& c = Dados();
    // Both filters are built once, ahead of the loop, so that the timing covers applying them and
    // drawing the frame.
    TFiltroColunaC valores(tfTexto, 0);
    valores.FiltrarPorValores({QStringLiteral("NOVO"), QStringLiteral("SAIU")}, true);
    TCondicaoFiltroC m = NovaCondicao(ofMaiores);
    // The limit of the condition, the 100 largest totals; TemNumero goes with it to say that a
    // number was given.
    m.Numero = 100;
    m.TemNumero = true;
    TFiltroColunaC maiores(tfDecimal, 2);
    maiores.FiltrarPorCondicoes({m}, true);
    bool alterna = false;
    for (auto _ : st) {
        alterna = !alterna;
        if (alterna)
            c.grid->FiltrarColuna(c.cStatus, &valores);
        else
            c.grid->FiltrarColuna(c.cTotal, &maiores);
        c.Quadro();
        // Overwritten each time, so the counter shows the rows left by the last filter applied.
        st.counters["linhas"] = c.q->RecordCount();
    }
    c.grid->LimparFiltros();
    c.Fim(st);
}
BENCHMARK(FiltroDeValoresEOsMaiores)->Unit(benchmark::kMillisecond);

void MenuCom20MilValores(benchmark::State& st)
{
    Cenario& c = Dados();
    // One menu is reused for all iterations, while the data is collected anew each time because
    // Abrir takes ownership of it.
    TMenuColunaGridC menu;
    QImage img(menu.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        auto d = std::make_unique<TDadosMenuColunaC>();
        d->Valores = c.grid->ColetarValores(c.cItem);
        st.counters["valores"] = double(d->Valores.size());
        menu.Abrir(std::move(d), QRect(100, 100, 120, 30));
        QPainter p(&img);
        menu.render(&p);
        // Searches the open list and paints it again on its own, so an iteration covers the
        // collection, the first paint and the answer to a key.
        menu.lsValores->Buscar(QStringLiteral("item 19"));
        menu.lsValores->render(&p);
        menu.Fechar();
    }
    c.Fim(st);
}
BENCHMARK(MenuCom20MilValores)->Unit(benchmark::kMillisecond);

void TotaisDoRodape(benchmark::State& st)
{
    Cenario& c = Dados();
    for (auto _ : st) {
        // Announces changed data before each read, so that the footer is asked for its totals
        // after a change and not twice over the same state.
        c.grid->DadosMudaram();
        benchmark::DoNotOptimize(c.grid->AssinaturaDoRodape());
    }
    c.Fim(st);
}
BENCHMARK(TotaisDoRodape)->Unit(benchmark::kMillisecond);

void MarcarTodos(benchmark::State& st)
{
    Cenario& c = Dados();
    for (auto _ : st) {
        c.grid->MarcarTodos();
        // Part of the measured time, and needed: each MarcarTodos must start with no row marked.
        c.grid->DesmarcarTodos();
    }
    c.Fim(st);
}
BENCHMARK(MarcarTodos)->Unit(benchmark::kMillisecond);

void Copiar10MilMarcadas(benchmark::State& st)
{
    Cenario& c = Dados();
    // Marks by key, ten apart: i = 0 marks "1" and i = 9999 marks "99991", so the marked rows are
    // spread over the whole set. Done before the loop, so only building the text is timed.
    for (int i = 0; i < 10000; ++i)
        c.grid->Marcar(QString::number(1 + i * 10), true);
    qsizetype tamanho = 0;
    for (auto _ : st)
        tamanho = c.grid->TextoParaCopiar(true).size();
    // The length of the text built last; an unexpected value shows that the marks did not match
    // the rows.
    st.counters["caracteres"] = double(tamanho);
    c.grid->DesmarcarTodos();
    c.Fim(st);
}
BENCHMARK(Copiar10MilMarcadas)->Unit(benchmark::kMillisecond);

} // namespace
