// A user report of 10,000 rows with a footer total and a calculated column:
// building it over the list query (filters bound, sort in memory), laying
// it out and writing the PDF. Counters: pages and statements.

#include "plataforma/bd/resultado.h"
#include "relatorio_usuario/impressao.h"
#include "suporte/banco_teste.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::relatorio_usuario;

namespace {

// Builds the list table and the report definition once. The report code comes from RelatorioNovo,
// and all later definition calls depend on it.
struct Ambiente {
    teste::BancoTeste banco;
    std::unique_ptr<TDMRelatorio> dm;
    int cod = 0;
    Ambiente() {
        bd::Conexao& c = banco.conexao();
        c.executar(QStringLiteral("create table t_lista (codigo integer primary key, nome varchar(60), valor numeric(12,2))"));
        c.executar(QStringLiteral("insert into t_lista select i, 'Item ' || i, i * 1.25 from generate_series(1, 10000) i"));
        dm = std::make_unique<TDMRelatorio>(c);
        cod = dm->RelatorioNovo(QStringLiteral("Bench"), {{"codigo", "Código", "TIntegerField", true, 60, false},
                                                          {"nome", "Nome", "TStringField", true, 250, false},
                                                          {"valor", "Valor", "TFloatField", true, 120, true}});
        DadosRelatorio d;
        d.codrelatorio = cod;
        d.nomerelatorio = QStringLiteral("Bench");
        d.modulo = QStringLiteral("Bench");
        dm->RelatorioGravar(d, true);
        // The loop works on copies of the columns, so the total only takes effect through
        // AlterarCampo.
        for (auto col : dm->Campos(cod))
            if (col.campo == u"valor") { col.totalizar = true; dm->AlterarCampo(col); }
        CampoRelatorio calc;
        calc.codrelatorio = cod;
        calc.caption = QStringLiteral("Dobro");
        calc.visivel = true;
        // The formula names the column by its caption, "Valor", not by its field, valor. Row 4
        // holds 5.00 and gives 10.00.
        calc.formula = QStringLiteral("\"Valor\" * 2");
        dm->CampoCalculadoGravar(calc);
        // Names are text, so their order differs from the order of insertion and the sort has real
        // work to do.
        dm->OrdenacaoRelatorioGravar({0, cod, "nome", {}, true, 0});
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// The selected names must match the fields given to RelatorioNovo.
const ConsultaLista Lista{QStringLiteral("select codigo, nome, valor from t_lista"), {}};

void BM_Preparar(benchmark::State& st) {
    Ambiente& a = ambiente();
    QImage medidor(10, 10, QImage::Format_RGB32);
    // 11811 dots per metre times 0.0254 is about 300 dots per inch, the resolution the layout is
    // measured with.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    size_t paginas = 0;
    const qint64 antes = a.banco.conexao().contadorComandos();
    for (auto _ : st) {
        auto m = MontarRelatorio(*a.dm, a.cod, Lista, {});
        paginas = m->relatorio.preparar(medidor).paginas.size();
    }
    st.counters["paginas"] = double(paginas);
    // The difference covers the whole loop, so it is divided by the iterations. The page count is
    // simply that of the last one.
    st.counters["comandos"] = double(a.banco.conexao().contadorComandos() - antes) / double(st.iterations());
}
BENCHMARK(BM_Preparar)->Unit(benchmark::kMillisecond);

// The report is built again inside the loop, so the time covers building and writing, not the PDF
// alone.
void BM_Pdf(benchmark::State& st) {
    Ambiente& a = ambiente();
    size_t bytes = 0;
    for (auto _ : st) {
        auto m = MontarRelatorio(*a.dm, a.cod, Lista, {});
        bytes = size_t(m->relatorio.gerarPdf().size());
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set without looking at the environment, and before the application object that reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
