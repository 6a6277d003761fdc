// Cost of a register's list of 100,000 rows: open, reload (F5), a saved
// ordering, one simple and one advanced search, and a save with its history.
// Counters: statements per reload and per save.

#include "cadastro/configuracao.h"
#include "cadastro/funcoes.h"
#include "cadastro/modulo.h"
#include "cadastro/pesquisa.h"
#include "plataforma/dados/campo.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace mesalto;
using namespace mesalto::cadastro;

namespace {

constexpr int Linhas = 100000;

// Holds the test database and fills it in the constructor. The member is built before the
// constructor's body runs, so the connection is ready for the first statement.
struct Ambiente {
    teste::BancoTeste banco;
    Ambiente()
    {
        bd::Conexao& c = banco.conexao();
        c.executar(QStringLiteral("create table t_lista (cod serial primary key, nome varchar(60), "
                                  "rua varchar(60), grupo integer)"));
        // The serial key follows g on the empty table, so row 1234 is 'CLIENTE 1234', 'RUA 234',
        // group 14. Names are unique, while each of the 500 streets repeats in 200 rows, which
        // gives the saved ordering ties to settle.
        c.executar(QStringLiteral("insert into t_lista (nome, rua, grupo) select 'CLIENTE ' || g, 'RUA ' || (g % 500), "
                                  "g % 20 from generate_series(1, :n) g"),
                   {{QStringLiteral("n"), Linhas}});
        c.executar(QStringLiteral("insert into ordenacao (codordenacao, modulo, nomeordenacao) values (1, 'Bench', 'Rua')"));
        // The street alone leaves 200 rows tied; cod as second field makes the order complete.
        c.executar(QStringLiteral("insert into ordenacaocampo (codordenacao, campo, decrescente, posicao) values "
                                  "(1, 'rua', true, 1), (1, 'cod', false, 2)"));
        c.executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'Bench')"));
        // The code returned here is that of the employee row inserted just above; keep the two
        // equal.
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{1, QStringLiteral("Bench")}; });
    }
};

Ambiente& ambiente()
{
    // Built on the first call and shared by the benchmarks of this program. They call it before
    // their loops, so creating the 100,000 rows is not timed. Saved changes remain, but they touch
    // just grupo in the rows of cod 1 to 1000, a column the searches do not look at.
    static Ambiente a;
    return a;
}

// The least a grid can be for AplicarOrdenacao: it hands over the dataset, and its setters do
// nothing. The measured time therefore holds no drawing or layout work.
class Grade : public IGradeConfiguravel {
public:
    // Not owned; the benchmark sets it to its own query, declared before the grid and so destroyed
    // after it.
    dados::ConjuntoDados* ds = nullptr;
    QString Nome() const override { return QStringLiteral("DGLista"); }
    QString LayoutAtual() const override { return {}; }
    bool AplicarLayout(const QString&) override { return true; }
    int TamanhoFonte() const override { return 8; }
    void SetTamanhoFonte(int) override {}
    bool Negrito() const override { return false; }
    void SetNegrito(bool) override {}
    dados::ConjuntoDados* Dados() const override { return ds; }
};

const QString SqlLista = QStringLiteral("select cod, nome, rua, grupo from t_lista");

void BM_AbrirLista(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    for (auto _ : st) {
        dados::Consulta q(c);
        q.SetSQL(SqlLista);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

void BM_RecarregarF5(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    q.Open();
    q.SetIndexFieldNames(QStringLiteral("nome"));
    // Read after the first Open, so the counter holds the reloads' statements and not the initial
    // load.
    const qint64 antes = c.contadorComandos();
    for (auto _ : st)
        q.Refresh();
    st.counters["comandos_por_F5"] = double(c.contadorComandos() - antes) / double(st.iterations());
}
BENCHMARK(BM_RecarregarF5)->Unit(benchmark::kMillisecond);

void BM_OrdenacaoSalva(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    q.Open();
    Grade g;
    g.ds = &q;
    int ultima = 0;
    for (auto _ : st) {
        // Drops the order left by the round before, so that each round applies the saved one to a
        // list without an order.
        q.SetIndexFieldNames(QString());
        AplicarOrdenacao(c, 1, true, g, ultima);
    }
}
BENCHMARK(BM_OrdenacaoSalva)->Unit(benchmark::kMillisecond);

void BM_Pesquisa(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    dados::Consulta q(c);
    q.SetSQL(SqlLista);
    q.Open();
    q.SetIndexFieldNames(QStringLiteral("nome"));
    const QStringList colunas{QStringLiteral("cod"), QStringLiteral("nome"), QStringLiteral("rua")};
    const bool avancada = st.range(0) == 1;
    for (auto _ : st) {
        // The text is in lower case while the data is in capitals, so the search has to ignore
        // case to find rows. The advanced text has one piece that fits nome and one that fits rua.
        PesquisaFiltrarLista(q, colunas, avancada ? QStringLiteral("cliente 12*rua 4") : QStringLiteral("cliente 99"),
                             avancada ? ModoPesquisa::Avancada : ModoPesquisa::Simples);
        benchmark::DoNotOptimize(q.RecordCount());
        // An empty text takes the filter off, so the next round searches the full list again. This
        // is inside the loop: the time shown is for a search and its clearing.
        PesquisaFiltrarLista(q, colunas, QString(), ModoPesquisa::Simples);
    }
    st.SetLabel(avancada ? "avancada" : "simples");
}
BENCHMARK(BM_Pesquisa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Gravar(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    ConsultaCadastro tab(c);
    tab.SetSQL(QStringLiteral("select cod, nome, rua, grupo from t_lista where cod = :cod"));
    const DeclaracaoCadastro d{QStringLiteral("Bench"), QStringLiteral("t_lista"), QStringLiteral("cod"), {}};
    qint64 comandos = 0;
    int n = 0;
    for (auto _ : st) {
        tab.Close();
        // The key goes in between Close and Open, so Open reads the new row. Keys run from 1 to
        // 1000 and start over: round 1 writes 1 to row 1, and round 1001 writes 1001 to the same
        // row.
        tab.ParamByName(QStringLiteral("cod"), 1 + (n++ % 1000));
        tab.Open();
        tab.Edit();
        tab.FieldByName(QStringLiteral("grupo")).SetValue(n);
        // Counted from here, the statements are those of the save alone. The time is wider: it
        // also includes reading the row and editing it.
        const qint64 antes = c.contadorComandos();
        Gravar(nullptr, d, tab, false);
        comandos += c.contadorComandos() - antes;
    }
    st.counters["comandos_por_gravacao"] = double(comandos) / double(st.iterations());
}
BENCHMARK(BM_Gravar)->Unit(benchmark::kMillisecond);

// A register save through the module: mandatory and duplicate checks, then
// the row and its history.
class JanelasBench : public IJanelasCadastro {
public:
    void MostrarCadastro(ModuloCadastro&, dados::ConjuntoDados*) override {}
    int MostrarPesquisa(ModuloCadastro&) override { return 0; }
    void MostrarHistorico(ModuloCadastro&, int) override {}
    void FecharCadastro(ModuloCadastro&) override {}
    std::vector<ControleCadastro> ControlesCadastro(ModuloCadastro& m) override
    {
        ControleCadastro c;
        // Points at the field inside the module's own table, so the row must be open when the
        // module asks for its controls. The text is a copy of the value at that moment.
        c.Campo = &m.Tabela().FieldByName(QStringLiteral("nome"));
        c.Texto = c.Campo->AsString();
        c.Obrigatorio = true;
        // The loop changes just grupo, so nome keeps its unique 'CLIENTE n' and the check has no
        // other row to find.
        c.VerificaDuplicado = true;
        return {c};
    }
};

void BM_GravarModulo(benchmark::State& st)
{
    bd::Conexao& c = ambiente().banco.conexao();
    DeclaracaoModulo d;
    d.Modulo = QStringLiteral("Bench");
    d.Tabela = QStringLiteral("t_lista");
    d.Chave = QStringLiteral("cod");
    d.SqlTabela = QStringLiteral("select cod, nome, rua, grupo from t_lista where cod = :cod");
    d.SqlLista = SqlLista;
    // Declared before the module that receives it, so it is destroyed after the module.
    JanelasBench janelas;
    ModuloCadastro m(c, d, janelas);
    qint64 comandos = 0;
    int n = 0;
    for (auto _ : st) {
        // The module's own table, not a second query: the edit must be made here for m.Gravar to
        // find it.
        ConsultaCadastro& t = m.Tabela();
        t.Close();
        t.ParamByName(QStringLiteral("cod"), 1 + (n++ % 1000));
        t.Open();
        t.Edit();
        t.FieldByName(QStringLiteral("grupo")).SetValue(n);
        const qint64 antes = c.contadorComandos();
        m.Gravar(false, nullptr);
        comandos += c.contadorComandos() - antes;
    }
    st.counters["comandos_por_gravacao"] = double(comandos) / double(st.iterations());
}
BENCHMARK(BM_GravarModulo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run, and so before the first ambiente() opens the database.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
