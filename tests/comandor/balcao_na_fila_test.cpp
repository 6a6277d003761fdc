// A counter order finished on the workstation: its lines are held while it
// is entered, ask for their papers when it is finished, and are printed once
// their papers went out. What the workstation could not print (a stopped
// queue) the print server prints, and the operator is told which printer did
// not print. A claim whose program died (kill -9) is taken over at once.
#include "fixture_comandor.h"

#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/itens_entrega.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/registro_papeis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

class BalcaoNaFila : public ComandorTeste {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        // the terminal on a connection of its own
        terminal = banco().novaConexao();
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        o.esperaTrabalhoMs = 3000;
        mesalto = std::make_unique<impressao::TImpressoresRestV3>([this]() -> bd::Conexao& { return *terminal; }, o);
        dm = std::make_unique<entrega::TDMEntrega>(*terminal);
        dm->Portas.AbrirPagamentoV2 = [](int) { return true; };
        dm->Portas.ImprimirPedidoFinalizado = [this](int e, bool alteracao) {
            impressao::ImprimirEntregaFinalizada(*mesalto, *terminal, e, alteracao);
        };
        impressao::IniciarImpressaoSegundoPlano([this] { return banco().parametros(); }, o);
        impressao::AvisoImpressaoEntrega = [this](const QString& t) { avisos << t; };
    }
    void TearDown() override {
        impressao::EncerrarImpressaoSegundoPlano();
        impressao::AvisoImpressaoEntrega = nullptr;
        dm.reset();
        mesalto.reset();
        terminal.reset();
        ComandorTeste::TearDown();
    }

    // A counter order with a pizza (kitchen) and a beer (bar).
    int pedidoNoBalcao() {
        const int e = dm->CriarEntrega(50, QStringLiteral("BALCAO"), false);
        pizza = entrega::LancarProdutoEntrega(*dm, 1, {}, Currency::deInteiro(30), Currency::deInteiro(30), 1, false);
        cerveja = entrega::LancarProdutoEntrega(*dm, 4, {}, Currency::deInteiro(9), Currency::deInteiro(9), 1, false);
        EXPECT_GT(pizza, 0);
        EXPECT_GT(cerveja, 0);
        return e;
    }
    bool papeisResolvidos() {
        const bool ok = impressao::ImpressaoSegundoPlano()->Esperar(30000);
        QCoreApplication::processEvents();
        return ok;
    }
    // The workstation's thread marks the lines once CUPS completed their
    // papers, with no print server passing.
    bool impressasPelaEstacao(const std::vector<int>& linhas, int ms = 15000) {
        return QTest::qWaitFor(
            [&] {
                for (int l : linhas)
                    if (estadoEntrega(l) != "1")
                        return false;
                return true;
            },
            ms);
    }

    std::unique_ptr<bd::Conexao> terminal;
    std::unique_ptr<impressao::TImpressoresRestV3> mesalto;
    std::unique_ptr<entrega::TDMEntrega> dm;
    QStringList avisos;
    int pizza = 0, cerveja = 0;
};

TEST_F(BalcaoNaFila, ComOBarParadoOComandorImprimeOQueFaltouEOOperadorSabe) {
    const int e = pedidoNoBalcao();
    EXPECT_EQ(estadoEntrega(pizza), "R") << "held while the order is entered";
    tick();
    QThread::msleep(300);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty() && redeGuia.trabalhos().isEmpty())
        << "the print server does not take an order still being entered";

    bar->desabilitar();
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
    EXPECT_EQ(estadoEntrega(pizza), "NULL") << "not printed until every paper went out";
    EXPECT_EQ(estadoEntrega(cerveja), "NULL");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0), QStringLiteral("Pedido %1: a impressora BAR não imprimiu. O Comandor imprime o que "
                                           "faltou assim que ela voltar.")
                                .arg(e));

    bar->habilitar();
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(pizza) == "1" && estadoEntrega(cerveja) == "1"; }));
    tick();
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1) << "the kitchen printed it once";
    EXPECT_EQ(redeGuia.trabalhos().size(), 1) << "the order guide once";
    ASSERT_EQ(redeBar.trabalhos().size(), 1);
    EXPECT_TRUE(textos(redeBar).at(0).contains("CERVEJA"));
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

TEST_F(BalcaoNaFila, ComAGuiaParadaOPedidoNaoFicaSemGuia) {
    pedidoNoBalcao();
    guia->desabilitar();
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).contains("a guia do pedido não imprimiu")) << avisos.at(0).toStdString();
    EXPECT_EQ(estadoEntrega(pizza), "NULL");
    guia->habilitar();
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(pizza) == "1"; }));
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
}

// The bar fails long enough for CUPS to give its jobs up (abort-job): the
// workstation's papers went to CUPS, the bar's came back aborted. The order
// is not counted printed because CUPS took its papers; the operator is told
// which printer lost what, and the print server prints it when the bar is
// back, once. (Marking the lines when CUPS took the papers left 42 orders of
// a night without their guide or their bar tickets.)
TEST_F(BalcaoNaFila, BarQueACupsAbortaNaoDeixaOPedidoImpressoEOOperadorSabe) {
    bar = std::make_unique<FilaCups>(nomeFilaUnico("BARA"), redeBar.porta(),
                                     FalhaDaFila{QStringLiteral("abort-job"), 1});
    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i", {{"f", bar->nome()}, {"i", idBar}});
    const int e = pedidoNoBalcao();
    redeBar.recusar();
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    const QString aviso = QStringLiteral("Pedido %1: a impressora BAR não imprimiu. O Comandor imprime o que faltou "
                                         "assim que ela voltar.")
                              .arg(e);
    ASSERT_TRUE(QTest::qWaitFor([&] { return avisos.contains(aviso); }, 30000)) << avisos.join('\n').toStdString();
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_EQ(estadoEntrega(pizza), "NULL") << "a paper CUPS gave up is not printed";
    EXPECT_EQ(estadoEntrega(cerveja), "NULL");
    EXPECT_EQ(impressao::ImpressaoSegundoPlano()->Acompanhados(), 0) << "the print server takes it from here";

    redeBar.aceitar();
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(pizza) == "1" && estadoEntrega(cerveja) == "1"; }, 20000));
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    ASSERT_EQ(redeBar.trabalhos().size(), 1);
    EXPECT_TRUE(textos(redeBar).at(0).contains("CERVEJA"));
    EXPECT_EQ(avisos.size(), 1) << avisos.join('\n').toStdString();
}

// A slow bar: its paper is at CUPS when the workstation's thread is done
// sending. The lines wait for it, and the thread marks them once CUPS
// completed it, with no print server passing.
TEST_F(BalcaoNaFila, LinhasEsperamACupsTerminarEAEstacaoAsMarca) {
    redeBar.segurar(2500);
    pedidoNoBalcao();
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(redeBar.esperarConexao(1));
    EXPECT_EQ(estadoEntrega(cerveja), "NULL") << "still printing: CUPS may yet give it up";
    EXPECT_EQ(impressao::ImpressaoSegundoPlano()->Acompanhados(), 1);
    EXPECT_TRUE(impressasPelaEstacao({pizza, cerveja}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return impressao::ImpressaoSegundoPlano()->Acompanhados() == 0; }, 5000));
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

// The terminal's link drops while the order is entered: its finish fails,
// the lines stay held (not "printed" with no paper), and the finish done
// again once the link is back prints them.
TEST_F(BalcaoNaFila, LinkQueCaiNoLancamentoNaoDeixaLinhaImpressaSemPapel) {
    pedidoNoBalcao();
    const int pid = terminal->executar("SELECT pg_backend_pid()").unicoValor().toInt();
    conn().executar("SELECT pg_terminate_backend(:p)", {{"p", pid}});
    bool fechou = false;
    try {
        fechou = entrega::GravarEntrega(*dm, true);
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(fechou);
    EXPECT_EQ(estadoEntrega(pizza), "R");
    EXPECT_EQ(estadoEntrega(cerveja), "R");
    tick();
    QThread::msleep(300);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());

    // the next statement after the pause connects again
    QElapsedTimer t;
    t.start();
    while (!fechou && t.elapsed() < 10000) {
        QThread::msleep(300);
        try {
            fechou = entrega::GravarEntrega(*dm, true);
        } catch (const std::exception&) {
        }
    }
    ASSERT_TRUE(fechou);
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    EXPECT_TRUE(impressasPelaEstacao({pizza, cerveja}));
    EXPECT_TRUE(avisos.isEmpty());
}

// A claim belongs to the session that took it: while it lives nobody else
// takes it before its deadline; once it is gone (the program killed, the
// server restarted) the next one takes it at once.
TEST_F(ComandorTeste, ReservaDeSessaoQueAcabouETomadaNaHora) {
    {
        auto outra = banco().novaConexao();
        ASSERT_TRUE(impressao::reservas::Tomar(*outra, QStringLiteral("produtoentrega"), 900, QStringLiteral("outro"),
                                               120000));
        EXPECT_FALSE(impressao::reservas::Tomar(conn(), QStringLiteral("produtoentrega"), 900, QStringLiteral("eu"),
                                                120000));
    }
    QElapsedTimer t;
    t.start();
    bool tomou = false;
    while (!tomou && t.elapsed() < 5000) {
        tomou = impressao::reservas::Tomar(conn(), QStringLiteral("produtoentrega"), 900, QStringLiteral("eu"), 120000);
        if (!tomou)
            QThread::msleep(50);
    }
    EXPECT_TRUE(tomou);
}

// The real Comandor killed with kill -9 in the middle of its claimed pass
// (it waits on the delivery's lines, which a terminal holds): a print server
// started after takes its claim over at once, prints everything once, and
// marks the delivery.
TEST_F(ComandorTeste, ComandorMortoComKill9TemSuaReservaAssumidaNaHora) {
    entrega(900, "ENTREGA");
    itemEntrega(1001, 900, 1, 1);
    auto terminal = banco().novaConexao();
    bd::Transacao segura(*terminal);
    terminal->executar("SELECT 1 FROM produtoentrega WHERE codentrega = 900 FOR UPDATE");
    PastaTemporaria estacao;
    auto programa = iniciarComandor(estacao, banco().parametros());
    QElapsedTimer t;
    t.start();
    while (inteiro("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                   " AND datname = current_database()") == 0 &&
           t.elapsed() < 30000)
        QThread::msleep(50);
    const auto r = conn().executar("SELECT dono, pid FROM impressao_reserva WHERE tabela = 'produtoentrega'");
    ASSERT_EQ(r.linhas(), 1) << "the program holds the delivery while it waits\n" << programa->readAll().toStdString();
    const QString dono = r.valor(0, 0).toString();
    const int pid = r.valor(0, 1).toInt();
    programa->kill();
    programa->waitForFinished(5000);
    // its session ends once it is let go of the lock and finds its program gone
    segura.desfazer();
    t.restart();
    while (inteiro("SELECT count(*) FROM pg_stat_activity WHERE pid = :p", {{"p", pid}}) > 0 && t.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty() && redeGuia.trabalhos().isEmpty()) << "nothing left before it died";

    tick();
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva WHERE dono = :d", {{"d", dono}}), 0)
        << "taken over at once, not at its deadline";
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1001) == "1"; }, 15000));
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
}

} // namespace
