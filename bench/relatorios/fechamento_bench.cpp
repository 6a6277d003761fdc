// The restaurant closing report with every section over a month and over a
// year of seeded restaurant movement: the statements each run sends (one
// commission update, one per section and the issuer; none per row) and the
// time to fill it and to lay it out on the roll.
#include "plataforma/nucleo/fuso_horario.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "suporte/banco_teste.h"
#include "suporte/movimento_restaurante.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace mesalto;

namespace {

// Times the closing report over seeded databases, one per length of period. BaseDe builds a
// database the first time a length is asked for and hands the same one back afterwards.
// BM_Fechamento opens the report module on that connection, fills and lays out the report in each
// pass and publishes counts and mean times as counters. Seeding comes before the timed loop, so no
// reported time includes it. main creates the application first, since Qt needs one to lay out
// text.
struct Base {
    std::unique_ptr<teste::BancoTeste> banco;
    int dias = 0;
    teste::TMesRestaurante semeado;
};

Base& BaseDe(int dias) {
    static std::map<int, Base> bases;
    // A new length gets an empty entry, whose null banco says it is still to be seeded. References
    // into a std::map stay valid when another length is added.
    Base& b = bases[dias];
    if (!b.banco) {
        b.banco = std::make_unique<teste::BancoTeste>();
        bd::Conexao& c = b.banco->conexao();
        // Frees codes 1 and 2 for the methods inserted next.
        c.executar(QStringLiteral("delete from formapagamento"));
        c.executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, "
                                  "taxaadm, exibirdetalhamentorestaurante) values (1, 'DINHEIRO', :v, false, 0, false), "
                                  "(2, 'CREDITO', 'Cartao', true, 5, true)"),
                   {{QStringLiteral("v"), QString::fromUtf8("À Vista")}});
        c.executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (1, 1, true)"));
        c.executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')"));
        teste::TParametrosSemeadura p;
        p.Dias = dias;
        b.semeado = teste::SemearMesRestaurante(c, p);
        // Refreshes the planner's statistics, so plans rest on the seeded row counts.
        c.executar(QStringLiteral("analyze"));
        b.dias = dias;
    }
    return b;
}

void BM_Fechamento(benchmark::State& state) {
    Base& b = BaseDe(int(state.range(0)));
    bd::Conexao& c = b.banco->conexao();
    relatorios::TDMRelatorioRest dm(c);
    const QDate inicio(2026, 3, 1);
    const QString d1 = QDateTime(inicio, QTime(0, 0)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The first day counts too, hence the minus one: 30 days end on 30/03/2026 at 23:59:59.
    const QString d2 = QDateTime(inicio.addDays(b.dias - 1), QTime(23, 59, 59)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QImage medidor(10, 10, QImage::Format_RGB32);
    // About 300 dots per inch (11811 x 0.0254); the image serves as the measure for the layout.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    qint64 comandos = 0;
    double msConsultas = 0, msLayout = 0;
    size_t elementos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        const auto t0 = std::chrono::steady_clock::now();
        auto r = dm.MontarFechamento(d1, d2, false);
        const auto t1 = std::chrono::steady_clock::now();
        const auto pronto = r.preparar(medidor);
        const auto t2 = std::chrono::steady_clock::now();
        // Read after the layout, so a statement sent by preparar would count too. Each pass
        // overwrites it, while the times add up.
        comandos = c.contadorComandos() - antes;
        msConsultas += std::chrono::duration<double, std::milli>(t1 - t0).count();
        msLayout += std::chrono::duration<double, std::milli>(t2 - t1).count();
        elementos = pronto.paginas.empty() ? 0 : pronto.paginas[0].elementos.size();
    }
    state.counters["comandos"] = double(comandos);
    state.counters["ms_consultas"] = msConsultas / double(state.iterations());
    state.counters["ms_layout"] = msLayout / double(state.iterations());
    // Sent after the loop, so these counts touch neither comandos nor the times; they cover the
    // whole table.
    state.counters["pedidos"] = c.executar(QStringLiteral("select count(*) from pedido")).valor(0, 0).toDouble();
    state.counters["entregas"] = c.executar(QStringLiteral("select count(*) from entrega")).valor(0, 0).toDouble();
    state.counters["itens"] = c.executar(QStringLiteral("select (select count(*) from produtopedido) + "
                                                        "(select count(*) from produtoentrega)")).valor(0, 0).toDouble();
    state.counters["elementos"] = double(elementos);
}
BENCHMARK(BM_Fechamento)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // as the programs start: the local zone read once
    FixarFusoHorarioDoSistema();
    // QApplication picks its platform plugin when constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
