// Comandor's production at a busy evening: the production list of one order
// of 500 pending lines (a fifth of them add-ons of the line before), and one
// pass over 100 open tables of 50 pending items each (5,000 items) on two
// printers. Each figure is taken on the local socket (atraso_ms:0) and
// through the proxy adding 1 ms each way (atraso_ms:1). Counters: statements
// sent, ms_bd (the server's time executing the pass's statements, from
// pg_stat_database.active_time, round trips apart), papers; comandos_acerto
// and passes_acerto: the later passes (untimed) that mark the rows once CUPS
// completed their papers.
#include "../suporte/atraso_rede.h"
#include "comandor/servidor_impressao.h"
#include "impressao/consultas.h"
#include "impressao/impressores.h"
#include "salao_bench.h"

#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

constexpr int PedidoGrande = 30000;

struct Noite : bench::SalaoComDuasImpressoras {
    Noite() : SalaoComDuasImpressoras("P", 200, 101) {
        bd::Conexao& c = banco.conexao();
        // 100 tables of 50 items, and the big order on table 101
        c.executar("INSERT INTO pedido (codpedido, codmesa, dataemisao) SELECT 20000 + g, g, current_date"
                   " FROM generate_series(1, 100) g");
        c.executar("INSERT INTO pedido (codpedido, codmesa, dataemisao) VALUES (:p, 101, current_date)",
                   {{"p", PedidoGrande}});
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, codvendedor, quantidade, impressao, situacao,"
                   " datahorainsercao, prioridade) SELECT :p, 1 + g % 200, 1, 1, '0', 'Válido', localtimestamp, '0'"
                   " FROM generate_series(0, 499) g",
                   {{"p", PedidoGrande}});
        c.executar("UPDATE produtopedido SET sequenciaacrescimo = sequencia - 1"
                   " WHERE codpedido = :p AND sequencia % 5 = 0",
                   {{"p", PedidoGrande}});
        for (const char* t : {"produtopedido", "pedido", "mesa", "produto", "impressora_produto"})
            c.executar(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
    }

    // The 5,000 items of the pass pending again, their papers forgotten.
    void reabrirPasso() {
        bd::Conexao& c = banco.conexao();
        c.executar("DELETE FROM produtopedido WHERE codpedido BETWEEN 20001 AND 20100");
        c.executar("DELETE FROM impressao_papel WHERE tabela = 'produtopedido'");
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, codvendedor, quantidade, impressao, situacao,"
                   " datahorainsercao, prioridade) SELECT 20001 + g / 50, 1 + g % 200, 1, 1, '0', 'Válido',"
                   " localtimestamp, '0' FROM generate_series(0, 4999) g");
        c.executar("ANALYZE produtopedido");
    }
};

// Milliseconds the server spent executing statements of this database.
double tempoAtivoMs(bd::Conexao& c) {
    c.executar("SELECT pg_stat_force_next_flush()");
    c.executar("SELECT 1");
    c.executar("SELECT pg_stat_clear_snapshot()");
    return c.executar("SELECT active_time FROM pg_stat_database WHERE datname = current_database()")
        .unicoValor()
        .toDouble();
}

Noite& noite() {
    static Noite n;
    return n;
}

void BM_ListaProducao500Linhas(benchmark::State& state) {
    Noite& n = noite();
    bench::ConexaoComAtraso lan(n.banco, int(state.range(0)));
    int linhas = 0;
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = lan->contadorComandos();
        const bd::Resultado r = lan->executar(impressao::sql::QListaItensProducaoV3,
                                              {{"codpedido", PedidoGrande}, {"sequencias", QVariant()}});
        comandos = lan->contadorComandos() - antes;
        linhas = r.linhas();
    }
    state.counters["linhas"] = linhas;
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_ListaProducao500Linhas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgName("atraso_ms")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5);

void BM_Passo5000Itens100Pedidos(benchmark::State& state) {
    Noite& n = noite();
    bench::ConexaoComAtraso lan(n.banco, int(state.range(0)));
    bd::Conexao* c = &*lan;
    // the big order is not part of the pass
    n.banco.conexao().executar("UPDATE produtopedido SET impressao = '1' WHERE codpedido = :p",
                               {{"p", PedidoGrande}});
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Comandor;
    impressao::TImpressoresRestV3 unidade([c]() -> bd::Conexao& { return *c; }, o);
    comandor::TServidorImpressao servidor([c]() -> bd::Conexao& { return *c; }, unidade);
    servidor.Timer1().stop();
    servidor.PrepararPasses();
    qint64 comandos = 0, comandosAcerto = 0;
    double msBd = 0;
    int papeis = 0, passesAcerto = 0;
    for (auto _ : state) {
        state.PauseTiming();
        n.reabrirPasso();
        const int antesPapeis = n.papeis();
        const double antesMs = tempoAtivoMs(*c);
        const qint64 antes = c->contadorComandos();
        state.ResumeTiming();
        servidor.ProducaoMesa();
        state.PauseTiming();
        comandos = c->contadorComandos() - antes;
        msBd = tempoAtivoMs(*c) - antesMs;
        // the pass waits on no printer: the next passes mark what CUPS completed
        const qint64 antesAcerto = c->contadorComandos();
        int pendentes = -1, passes = 0;
        QElapsedTimer espera;
        espera.start();
        while ((pendentes = n.banco.conexao()
                                .executar("SELECT count(*) FROM produtopedido WHERE impressao <> '1'")
                                .unicoValor()
                                .toInt()) != 0 &&
               espera.elapsed() < 120000) {
            QThread::msleep(200);
            servidor.ProducaoMesa();
            ++passes;
        }
        comandosAcerto = c->contadorComandos() - antesAcerto;
        passesAcerto = passes;
        papeis = n.papeis() - antesPapeis;
        if (pendentes != 0) {
            state.SkipWithError("itens ficaram pendentes");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["itens"] = 5000;
    state.counters["comandos"] = double(comandos);
    state.counters["comandos_acerto"] = double(comandosAcerto);
    state.counters["passes_acerto"] = passesAcerto;
    state.counters["comandos_por_pedido"] = double(comandos) / 100.0;
    state.counters["ms_bd"] = msBd;
    state.counters["papeis"] = papeis;
}
BENCHMARK(BM_Passo5000Itens100Pedidos)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgName("atraso_ms")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1);

} // namespace
