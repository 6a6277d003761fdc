// The list and search windows over a register of 100,000 rows, offscreen:
// showing the list, F5, choosing a saved ordering (each with the whole list
// in memory, argument 0, or paged on the database, argument 1), a page
// change, a simple and an advanced search typed in the search window.
// Counters: statements per F5 and per page change.

#include "cadastro_telas/lista_padrao.h"
#include "controles/grid/db_controles.h"
#include "orm/paginacao.h"
#include "cadastro_telas/pesquisa_padrao.h"

#include "cadastro/historico.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace mesalto;
using namespace mesalto::cadastro;

namespace {

constexpr int Linhas = 100000;
const QString SqlLista = QStringLiteral("select cod, nome, rua, grupo from t_lista");

struct Ambiente {
    teste::BancoTeste banco;
    Ambiente()
    {
        bd::Conexao& c = banco.conexao();
        c.executar(QStringLiteral("create table t_lista (cod serial primary key, nome varchar(60), "
                                  "rua varchar(60), grupo integer)"));
        c.executar(QStringLiteral("insert into t_lista (nome, rua, grupo) select 'CLIENTE ' || g, 'RUA ' || (g % 500), "
                                  "g % 20 from generate_series(1, :n) g"),
                   {{QStringLiteral("n"), Linhas}});
        // Two orderings under the module name that the windows are given, so that a benchmark can
        // switch from one to the other.
        c.executar(QStringLiteral("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) "
                                  "values (1, 'Bench', 'Rua', true), (2, 'Bench', 'Grupo', false)"));
        c.executar(QStringLiteral("insert into ordenacaocampo (codordenacao, campo, decrescente, posicao) values "
                                  "(1, 'rua', true, 1), (1, 'cod', false, 2), (2, 'grupo', false, 1)"));
        c.executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'Bench')"));
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{1, QStringLiteral("Bench")}; });
    }
};

Ambiente& ambiente()
{
    // The first benchmark to run builds the database, before its loop starts; the others reuse it.
    static Ambiente a;
    return a;
}

// The window gets a pointer to the caller's query and does not own it. Callers declare the query
// first, so the window is destroyed before it. Modulo is set before SetLista and must match the
// module of the saved orderings.
std::unique_ptr<TFListaPadrao> novaLista(dados::Consulta& q, bool paginar)
{
    auto f = std::make_unique<TFListaPadrao>();
    f->Modulo = QStringLiteral("Bench");
    f->SetLista(&q, paginar);
    return f;
}

const char* modo(const benchmark::State& st) { return st.range(0) == 1 ? "paginada" : "inteira"; }

void BM_MostrarLista(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    for (auto _ : st) {
        // Query and window are new in each round, so the time covers building, opening, showing
        // and destroying them. The other list benchmarks keep one window for the whole loop.
        dados::Consulta q(c);
        q.SetSQL(SqlLista);
        auto f = novaLista(q, st.range(0) == 1);
        f->show();
        benchmark::DoNotOptimize(q.RecordCount());
        f->hide();
    }
    st.SetLabel(modo(st));
}
BENCHMARK(BM_MostrarLista)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_F5(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    auto f = novaLista(q, st.range(0) == 1);
    f->show();
    // Emitted by hand because activated is Qt's signal for a choice made by the user; setting a
    // combo box's index from code does not emit it. It comes before the counter is read, so its
    // statements stay out of the result.
    emit f->dblOrdenacao->activated(0);
    const qint64 antes = c.contadorComandos();
    for (auto _ : st)
        f->IniciaLista();
    st.counters["comandos_por_F5"] = double(c.contadorComandos() - antes) / double(st.iterations());
    st.SetLabel(modo(st));
    f->hide();
}
BENCHMARK(BM_F5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MudarPagina(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    auto f = novaLista(q, true);
    f->show();
    const qint64 antes = c.contadorComandos();
    int i = 0;
    // Goes through pages 1 to 4000 and then back to 1, so each round asks for another page. With
    // 100,000 rows, page 4000 exists when a page holds 25 rows or fewer.
    for (auto _ : st)
        f->Paginacao()->IrPara(1 + (i++ % 4000));
    st.counters["comandos_por_pagina"] = double(c.contadorComandos() - antes) / double(st.iterations());
    f->hide();
}
BENCHMARK(BM_MudarPagina)->Unit(benchmark::kMillisecond);

void BM_EscolherOrdenacao(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    auto f = novaLista(q, st.range(0) == 1);
    f->show();
    int i = 0;
    // Alternates entries 0 and 1, so that no round asks for the ordering chosen just before it.
    for (auto _ : st)
        emit f->dblOrdenacao->activated(i++ % 2);
    st.SetLabel(modo(st));
    f->hide();
}
BENCHMARK(BM_EscolherOrdenacao)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PesquisaNaJanela(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    TFPesquisaPadrao f;
    f.Modulo = QStringLiteral("Bench");
    f.CampoCodigo = QStringLiteral("cod");
    f.SetPesquisa(&q);
    f.show();
    q.SetIndexFieldNames(QStringLiteral("nome"));
    const bool avancada = st.range(0) == 1;
    // Done before the loop, so changing the tab is not timed.
    if (avancada)
        f.PcTipoPesquisa->setCurrentWidget(f.TabPesquisaAvancada);
    for (auto _ : st) {
        if (avancada) {
            f.edtPesquisaAvancada->setText(QStringLiteral("cliente 12*rua 4"));
            f.BtnPesquisarClick();
            benchmark::DoNotOptimize(q.RecordCount());
            // Emptying the box is followed by a second click to run the empty search, so a round
            // costs two searches and the next one starts from the full list.
            f.edtPesquisaAvancada->clear();
            f.BtnPesquisarClick();
        } else {
            // No button here: the search hangs on the text's change signal. Qt's line edit emits
            // that signal when the text really differs, so the clear below also lets the next
            // round's equal text count as a change.
            f.edtPesquisaSimples->setText(QStringLiteral("cliente 99"));
            benchmark::DoNotOptimize(q.RecordCount());
            f.edtPesquisaSimples->clear();
        }
    }
    st.SetLabel(avancada ? "avancada" : "simples");
    f.reject();
}
BENCHMARK(BM_PesquisaNaJanela)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin. It replaces a
    // value set by the caller, so the windows need no display. The widgets in turn need the
    // QApplication to exist first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
