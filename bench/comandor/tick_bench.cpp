// Cost of Comandor's tick: an idle tick over a database with 100,000 printed
// rows in each queue table, and one production pass over 500 pending items.
// Counters: statements sent per tick and per pass (comandos_acerto: the later
// passes that mark the rows once CUPS completed their papers), sequential
// scans of a queue table in the plans of the list queries (expected 0).
#include "comandor/consultas_comandor.h"
#include "comandor/servidor_impressao.h"
#include "impressao/impressores.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Rows per queue table; bound as :n in the four bulk inserts below.
constexpr int Linhas = 100000;

// One environment serves both benchmarks. Member order matters: servidor refers to unidade, and
// both reach banco through lambdas that capture this, so they are declared last and destroyed
// first. The captured this also means the object must stay at one address.
struct Ambiente {
    PastaTemporaria pasta;
    BancoTeste banco;
    ImpressoraDeRede redeCozinha, redeBar;
    std::unique_ptr<FilaCups> cozinha, bar;
    std::unique_ptr<impressao::TImpressoresRestV3> unidade;
    std::unique_ptr<comandor::TServidorImpressao> servidor;

    Ambiente() {
        shell::definirPastaPrograma(pasta.caminho());
        cozinha = std::make_unique<FilaCups>(nomeFilaUnico("BCOZ"), redeCozinha.porta());
        bar = std::make_unique<FilaCups>(nomeFilaUnico("BBAR"), redeBar.porta());
        bd::Conexao& c = banco.conexao();
        // DO UPDATE, unlike the plain DO NOTHING below: if the row already exists, the flag must
        // still end up true.
        c.executar(
            "INSERT INTO configuracao (codconfiguracao, imprimeguiatransfmesa) VALUES (1, true)"
            " ON CONFLICT (codconfiguracao) DO UPDATE SET imprimeguiatransfmesa = true");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO impressora (id, nome, impressora) VALUES (1, 'COZINHA', :c), (2, "
                   "'BAR', :b)",
                   {{"c", cozinha->nome()}, {"b", bar->nome()}});
        c.executar(
            "INSERT INTO produto (codproduto, descricao, tipo) SELECT g, 'PRODUTO ' || g, 'Produto'"
            " FROM generate_series(1, 200) g");
        c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) SELECT 1 + g % 2, g"
                   " FROM generate_series(1, 200) g");
        // history: 10,000 closed tables' orders and deliveries, everything printed
        c.executar("INSERT INTO mesa (codmesa, nome, status) SELECT g, g::text, 'LIVRE' FROM "
                   "generate_series(1, 60) g");
        // Order g belongs to table 1 + g % 60 and is dated up to 299 days back: g = 10000 gives
        // table 41, 100 days ago.
        c.executar(
            "INSERT INTO pedido (codpedido, codmesa, dataemisao, fechado) SELECT g, 1 + g % 60,"
            " current_date - (g % 300), true FROM generate_series(1, 10000) g");
        // The modulo spreads the 100,000 rows evenly, ten per order. impressao '1' is the value
        // the benchmark below treats as finished, so these rows never count as pending there.
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, "
                   "situacao, datahorainsercao,"
                   " prioridade) SELECT 1 + g % 10000, 1 + g % 200, 1, '1', 'Válido', "
                   "localtimestamp - interval '2 days',"
                   " '0' FROM generate_series(1, :n) g",
                   {{"n", Linhas}});
        c.executar("INSERT INTO entrega (codentrega, tipo, datahorasolicitacao) SELECT g, "
                   "'ENTREGA', localtimestamp"
                   " FROM generate_series(1, 10000) g");
        c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, impressao)"
                   " SELECT 1 + g % 10000, 1 + g % 200, 1, '1' FROM generate_series(1, :n) g",
                   {{"n", Linhas}});
        c.executar("INSERT INTO transfmesaimpressao (mesaorigem, mesadestino, impressao, codpedido)"
                   " SELECT '1', '2', 1, 1 + g % 10000 FROM generate_series(1, :n) g",
                   {{"n", Linhas}});
        c.executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento)"
                   " SELECT 1, 1 + g % 10000, 1, 'D' FROM generate_series(1, :n) g",
                   {{"n", Linhas}});
        // the open tables of the evening: 10 orders of 50 items each, held for now
        c.executar("UPDATE mesa SET status = 'ABERTA' WHERE codmesa <= 10");
        // Codes 20001 to 20010 sit above the 10,000 history orders, so codpedido > 20000 selects
        // just these.
        c.executar(
            "INSERT INTO pedido (codpedido, codmesa, dataemisao) SELECT 20000 + g, g, current_date"
            " FROM generate_series(1, 10) g");
        // g / 50 is integer division: g = 0 to 49 falls on order 20001 and g = 499 on 20010.
        // impressao stays NULL until BM_Producao500Itens sets it to '0'; BM_TickOcioso is
        // registered first, so by default it runs while these rows are still held.
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, "
                   "situacao, datahorainsercao,"
                   " prioridade) SELECT 20001 + g / 50, 1 + g % 200, 1, NULL, 'Válido', "
                   "localtimestamp, '0'"
                   " FROM generate_series(0, 499) g");
        // Gives the planner statistics on the rows just inserted. Without them the plans read by
        // varredurasDeFila could rest on wrong row estimates and show scans that a settled
        // database would not have.
        for (const char* t : {"produtopedido", "produtoentrega", "transfmesaimpressao",
                              "solicitacaoconta", "pedido", "entrega", "mesa"})
            c.executar(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));

        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Comandor;
        unidade = std::make_unique<impressao::TImpressoresRestV3>(
            [this]() -> bd::Conexao& { return banco.conexao(); }, o);
        servidor = std::make_unique<comandor::TServidorImpressao>(
            [this]() -> bd::Conexao& { return banco.conexao(); }, *unidade);
        // With the timer stopped, passes run when a benchmark calls them and not in the middle of
        // a measurement.
        servidor->Timer1().stop();
        servidor->PrepararPasses();
    }
    ~Ambiente() { shell::definirPastaPrograma(QString()); }
};

// Built on the first call, hence after main has created the QApplication and checked CUPS_SERVER.
// Both benchmarks call it ahead of their loops, which keeps the seeding out of the measured time.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// Sequential scans of a queue table in the plan of each list query.
int varredurasDeFila(bd::Conexao& c) {
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    const std::pair<QString, bd::Parametros> consultas[] = {
        {comandor::sql::QListaEntrega, {}},
        {comandor::sql::QListaConta, {{"hoje", hoje}}},
        {comandor::sql::QListaTransferenciaMesa, {}},
        {comandor::sql::QListaImpressaoV3, {}},
    };
    // Not anchored, so "Parallel Seq Scan on produtopedido" matches too, while a scan of pedido or
    // mesa does not.
    static const QRegularExpression seq(QStringLiteral(
        "Seq Scan on (produtopedido|produtoentrega|transfmesaimpressao|solicitacaoconta)"));
    int n = 0;
    for (const auto& [sql, p] : consultas) {
        // Plain EXPLAIN plans the query without running it, yet the parameters must still be
        // bound.
        const bd::Resultado r = c.executar(QStringLiteral("EXPLAIN ") + sql, p);
        QString plano;
        // EXPLAIN returns one row per plan line; they are joined so that a single match covers the
        // whole plan.
        for (int l = 0; l < r.linhas(); ++l)
            plano += r.texto(l, 0) + u'\n';
        if (seq.match(plano).hasMatch()) {
            ++n;
            std::cerr << plano.toStdString() << '\n';
        }
    }
    return n;
}

void BM_TickOcioso(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        a.servidor->Tick();
        // Overwritten on each iteration, so the counter reports the last tick and not a sum.
        comandos = c.contadorComandos() - antes;
    }
    a.servidor->Timer1().stop();
    state.counters["comandos_por_tick"] = double(comandos);
    // Comes after the loop because the EXPLAIN statements go through the same connection and must
    // not mix with the tick's count.
    state.counters["varreduras_de_fila"] = varredurasDeFila(c);
}
BENCHMARK(BM_TickOcioso)->Unit(benchmark::kMillisecond);

void BM_Producao500Itens(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0, comandosAcerto = 0;
    int papeis = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the 500 items back in the queue. The previous iteration left them at '1', so
        // without this a second pass would find nothing to print.
        c.executar("UPDATE produtopedido SET impressao = '0' WHERE codpedido > 20000");
        const int antesPapeis = a.redeCozinha.trabalhos().size() + a.redeBar.trabalhos().size();
        state.ResumeTiming();
        const qint64 antes = c.contadorComandos();
        a.servidor->ProducaoMesa();
        comandos = c.contadorComandos() - antes;
        state.PauseTiming();
        // the pass waits on no printer: the next passes mark what CUPS completed
        const qint64 antesAcerto = c.contadorComandos();
        // Repeats the pass every 200 ms until no row differs from '1', for at most 60 seconds. The
        // count stands first in the condition, so pendentes is fresh when the time limit ends the
        // loop and the check below can rely on it.
        int pendentes = -1;
        QElapsedTimer espera;
        espera.start();
        while ((pendentes = c.executar("SELECT count(*) FROM produtopedido WHERE impressao <> '1'")
                                .unicoValor()
                                .toInt()) != 0 &&
               espera.elapsed() < 60000) {
            QThread::msleep(200);
            a.servidor->ProducaoMesa();
        }
        comandosAcerto = c.contadorComandos() - antesAcerto;
        // Subtracts the reading taken before the pass, since the listeners are shared by all
        // iterations.
        papeis = a.redeCozinha.trabalhos().size() + a.redeBar.trabalhos().size() - antesPapeis;
        if (pendentes != 0) {
            // SkipWithError does not leave the loop by itself; the break does.
            state.SkipWithError("itens ficaram pendentes");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["itens"] = 500;
    state.counters["comandos_no_passo"] = double(comandos);
    state.counters["comandos_acerto"] = double(comandosAcerto);
    state.counters["papeis"] = papeis;
}
// A fixed count, because the library sizes a run by its timed part alone and would not see the
// paused wait for CUPS, which can be far longer.
BENCHMARK(BM_Producao500Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::cerr << "CUPS_SERVER não definido: eval \"$(scripts/services/cups start)\"\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
