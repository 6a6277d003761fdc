// The V2 board over 200 tables (150 open) and 5,000 open lines: the first
// load of the window, a refresh tick with nothing changed, a tick after
// another terminal launched an item on the table on screen (read here or on
// the board's worker), and one launch from the search box. Wall time and statements (the connection's counter);
// an unchanged tick must send the board's query only, read no consumption and
// rebuild or repaint no card (the benchmark stops with an error otherwise).
// The board carries the program's status bar (its till hooks installed as at
// start); the tick and the launch also run through a proxy adding 1 ms each
// way (atraso_ms:1).
#include "../suporte/atraso_rede.h"
#include "../suporte/etapas.h"
#include "../suporte/historico_vendas.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "controles/cards/lista_cards.h"
#include "mesa_telas/acoes_mesa_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/tela_principal_v2.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::mesa;
using namespace mesalto::mesa_telas;

namespace {

void semear(bd::Conexao& c) {
    const char* const sql[] = {
        "insert into configuracao (versaobanco) select null where not exists (select 1 from configuracao)",
        "insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)",
        "update configuracao2 set naoinformaratendentelancarproduto = true",
        "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false)",
        "insert into grupo (codgrupo, nomegrupo, exibirgrupotablet) select g, 'GRUPO ' || g, true "
        "from generate_series(1, 20) g",
        "insert into produto (codproduto, descricao, preco, codgrupo, exibirtablet, inativo, unidademedida) "
        "select p, 'Produto ' || p, 5 + p % 50, 1 + p % 20, true, false, 'UN' from generate_series(1, 500) p",
        "insert into funcionario (codfuncionario, nome, inativo) values (1, 'ANA', false)",
        "insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (1, 'ANA', 1, false)",
        "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, valortotalnf, valortotalproduto, "
        "datahoraabertura) select m, m, 1, 2, 0, 0, now() - interval '1 hour' from generate_series(1, 150) m",
        "insert into mesa (codmesa, nome, status, codpedido, dataultimoitem) select m, m::text, "
        "case when m <= 150 then 'ABERTA' else 'LIVRE' end, case when m <= 150 then m end, "
        "case when m <= 150 then now() - interval '10 minutes' end from generate_series(1, 200) m",
        "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, totalproduto, valortotal, "
        "situacao, impressao, codvendedor, seq_principal_adicional, sequenciaacrescimo, rodizio, datahorainsercao) "
        "select 1 + i % 150, 1 + i % 500, 1, 10, 10, 10, 'Válido', '1', 1, 0, 0, false, now() "
        "from generate_series(1, 5000) i",
        "update pedido p set valortotalproduto = s.t, valortotalnf = s.t from (select codpedido, sum(valortotal) t "
        "from produtopedido group by codpedido) s where s.codpedido = p.codpedido",
        "analyze",
    };
    for (const char* s : sql)
        c.executar(QString::fromUtf8(s));
}

// Counts the paint events a widget receives.
class ContaPinturas : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

struct Quadro {
    explicit Quadro(bd::Conexao& c)
        : comum(c), dm(c, &comum), ctrl(CriarControllerMesa(c)), d(log, *ctrl), f(*ctrl, d), w(dm) {
        w.LigarAcoes(*ctrl, f, d, comum);
        w.resize(1280, 800);
        w.show();
        QApplication::processEvents();
        dm.QMesas.Locate(QStringLiteral("codmesa"), 7);
        w.Mapa()->MostrarMesaSelecionada(true);
        QApplication::processEvents();
    }
    // The recording dialogs of the tests are not needed: only the launch asks
    // nothing with these settings.
    struct Dialogos : IDialogosMesaV2 {
        Dialogos(QStringList&, TController_Mesa&) {}
        std::unique_ptr<domain::TMesa> AbrirMesa(const QString&, bool) override { return nullptr; }
        bool SelecionarAtendente(const QString&, const QString&, int, int& c, QString&) override {
            c = 1;
            return true;
        }
        bool NomeCliente(const QString&, QString&, QString&, const QString&) override { return false; }
        bool MotivoCancelamento(const QString&, const QString&, const QString&, const QString&, bool, bool,
                                QString&, const QString&, bool, const QString&) override {
            return false;
        }
        bool PerguntarInteiro(const QString&, const QString&, int&, int, int) override { return false; }
        bool QuemPaga(const QString&, int, bool&, QString&) override { return false; }
        bool Pagamento(int, bool, const QString&) override { return false; }
        bool TransferirMesa(const domain::TMesa&, int&) override { return false; }
        bool JuntarMesas(const QString&, int&, bool&) override { return false; }
        bool ReceberMesasJuntas(int&) override { return false; }
        bool TransferirProduto(const domain::TMesa&, int, int&) override { return false; }
        int Cardapio(int, int, const QString&) override { return 0; }
        bool ClienteItem(const QString&, int, const QString&, double, bool, QString&) override { return false; }
        int GetAtendente(int, bool) override { return 0; }
    };
    QStringList log;
    TDMComumRestV2 comum;
    TDMRestauranteV2 dm;
    std::unique_ptr<TController_Mesa> ctrl;
    Dialogos d;
    TFuncoesMesaV2 f;
    TFPrincipalRestV2 w;
};

struct Base {
    explicit Base(int vendasDeHistorico = 0) {
        semear(banco.conexao());
        bench::SemearHistoricoVendas(banco.conexao(), vendasDeHistorico);
        usar(banco.conexao());
    }
    // The settings reader and the status bar's hooks on this connection.
    static void usar(bd::Conexao& c) {
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&c);
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        mesa_telas::RegistrarTelaPrincipalV2(c);
    }
    teste::BancoTeste banco;
};

Base& base() {
    static Base b;
    return b;
}

// The benchmark's connection for its run, at the latency of state.range(0).
struct Rede {
    explicit Rede(benchmark::State& state) : lan(base().banco, int(state.range(0))) { Base::usar(*lan); }
    ~Rede() { Base::usar(base().banco.conexao()); }
    bench::ConexaoComAtraso lan;
};

void BM_QuadroPrimeiraCarga(benchmark::State& state) {
    bd::Conexao& c = base().banco.conexao();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        Quadro q(c);
        comandos = c.contadorComandos() - antes;
        benchmark::DoNotOptimize(q.w.Mapa()->ListaMesas()->Quantidade());
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_QuadroPrimeiraCarga)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuadroTiqueSemMudanca(benchmark::State& state) {
    Rede rede(state);
    bd::Conexao& c = *rede.lan;
    Quadro q(c);
    q.w.Frame().TiqueDoQuadro(); // takes the board's first signature
    QApplication::processEvents();
    auto* mapa = q.w.Mapa();
    ContaPinturas pinturas;
    mapa->ListaMesas()->installEventFilter(&pinturas);
    const int recargas = mapa->ListaMesas()->Recargas();
    const int consumo = mapa->CargasDoConsumo();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        q.w.Frame().TiqueDoQuadro();
        QApplication::processEvents();
        comandos = c.contadorComandos() - antes;
    }
    if (comandos > 1 || mapa->CargasDoConsumo() != consumo || mapa->ListaMesas()->Recargas() != recargas ||
        pinturas.n != 0)
        state.SkipWithError("an unchanged tick reloaded or repainted the board");
    state.counters["comandos"] = double(comandos);
    state.counters["pinturas"] = pinturas.n;
}
BENCHMARK(BM_QuadroTiqueSemMudanca)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("atraso_ms")->Arg(0)->Arg(1);

// no_trabalhador:1 reads on the board's worker (as the program does): the
// statements counted are those of the screen's own connection.
void BM_QuadroTiqueOutroTerminal(benchmark::State& state) {
    bd::Conexao& c = base().banco.conexao();
    Quadro q(c);
    auto* mapa = q.w.Mapa();
    const bool trabalhador = state.range(0) == 1;
    if (trabalhador)
        mapa->LerQuadroEmSegundoPlano();
    auto ctrl = CriarControllerMesa(c);
    qint64 comandos = 0;
    int seq = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another terminal launches on the table on screen.
        c.executar(QStringLiteral("update mesa set dataultimoitem = now() + (:s || ' seconds')::interval "
                                  "where codmesa = 7"),
                   {{QStringLiteral("s"), ++seq}});
        state.ResumeTiming();
        const int consumo = mapa->CargasDoConsumo();
        const qint64 antes = c.contadorComandos();
        q.w.Frame().TiqueDoQuadro();
        QApplication::processEvents();
        while (trabalhador && mapa->Leitor()->Lendo())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        comandos = c.contadorComandos() - antes;
        if (mapa->CargasDoConsumo() != consumo + 1)
            state.SkipWithError("the table's consumption was not read again");
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_QuadroTiqueOutroTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("no_trabalhador")->Arg(0)->Arg(1);

void BM_QuadroLancarPelaBusca(benchmark::State& state) {
    Rede rede(state);
    bd::Conexao& c = *rede.lan;
    Quadro q(c);
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        const int n = q.w.Acoes()->LancarDigitado(QStringLiteral("2*17"));
        comandos = c.contadorComandos() - antes;
        if (n != 1)
            state.SkipWithError("the launch did not insert its line");
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_QuadroLancarPelaBusca)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->ArgName("atraso_ms")->Arg(0)->Arg(1);

// The board after years of sales: its first load, an unchanged tick and a
// tick after another terminal launched on the table on screen, on the same
// 200 tables with no history (historico:0) and with 1,000,000 closed sales
// behind them (historico:1). Statements and time of each.
void BM_QuadroComHistorico(benchmark::State& state) {
    static Base comHistorico(1'000'000);
    Base& b = state.range(0) != 0 ? comHistorico : base();
    bd::Conexao& c = b.banco.conexao();
    Base::usar(c);
    bench::EtapasMedidas medir(c);
    int seq = 0;
    for (auto _ : state) {
        std::unique_ptr<Quadro> q;
        medir("1_primeira_carga", [&] { q = std::make_unique<Quadro>(c); });
        q->w.Frame().TiqueDoQuadro();
        QApplication::processEvents();
        medir("2_tique_sem_mudanca", [&] {
            q->w.Frame().TiqueDoQuadro();
            QApplication::processEvents();
        });
        state.PauseTiming();
        c.executar(QStringLiteral("update mesa set dataultimoitem = now() + (:s || ' seconds')::interval "
                                  "where codmesa = 7"),
                   {{QStringLiteral("s"), ++seq}});
        state.ResumeTiming();
        medir("3_tique_outro_terminal", [&] {
            q->w.Frame().TiqueDoQuadro();
            QApplication::processEvents();
        });
    }
    Base::usar(base().banco.conexao());
    medir.relatar(state, false);
}
BENCHMARK(BM_QuadroComHistorico)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("historico")->Arg(0)->Arg(1);

} // namespace
