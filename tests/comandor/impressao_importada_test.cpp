// An imported marketplace order printed by the program that imported it: the
// switch, a production printer that is missing, and Comandor passing while
// the local print runs.
#include "fixture_comandor.h"
#include "entrega/impressao_importada.h"
#include "impressao/impressores.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;
using entrega::ImprimirEntregaImportada;
using entrega::TOrigemImpressaoDelivery;

namespace {

// Adds to the Comandor fixture a second printing unit, acting as Mesalto on the same database and
// printers, and a pending delivery 910 whose two items both go to the kitchen. A test can then let
// either program print first and check what the other does.
class ImpressaoLocal : public ComandorTeste {
protected:
    // The base goes first: the inserts below need its connection.
    void SetUp() override {
        ComandorTeste::SetUp();
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        o.esperaTrabalhoMs = 15000;
        local = std::make_unique<impressao::TImpressoresRestV3>([this]() -> bd::Conexao& { return conn(); }, o);
        entrega(910, "ENTREGA");
        itemEntrega(1101, 910, 1, 1);
        itemEntrega(1102, 910, 5, 2);
    }
    // The hook is cleared first because it may refer to locals of the finished test. The local
    // unit goes before the base, since it reaches the database through the fixture's connection.
    void TearDown() override {
        impressao::DialogoConfirmarImpressao = nullptr;
        local.reset();
        ComandorTeste::TearDown();
    }
    void imprimir(int cod = 910) { ImprimirEntregaImportada(*local, nullptr, 77, cod, TOrigemImpressaoDelivery::oidPainel); }
    // Returns one "RESULT message" string for each print event, or an empty list when nothing was
    // logged.
    QStringList log() {
        const auto r = conn().executar("SELECT resultado || ' ' || mensagem FROM integracaodeliverylog "
                                       "WHERE evento = 'IMPRESSAO' ORDER BY 1");
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i)
            l << r.valor(i, 0).toString();
        return l;
    }
    std::unique_ptr<impressao::TImpressoresRestV3> local;
};

} // namespace

// With the switch off the call leaves no trace: no paper, no mark and no log row. Order number 0
// is ignored just as quietly. The delivery is then still free for Comandor's next pass.
TEST_F(ImpressaoLocal, ChaveDesligadaDeixaParaOComandor) {
    imprimir();
    imprimir(0);
    QThread::msleep(300);
    EXPECT_TRUE(redeGuia.trabalhos().isEmpty());
    EXPECT_EQ(estadoEntrega(1101), "NULL");
    EXPECT_TRUE(log().isEmpty());
    tick();
    EXPECT_TRUE(redeCozinha.esperar(1));
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1102) == "1"; }));
}

TEST_F(ImpressaoLocal, ComandorPassandoDuranteAImpressaoNaoImprimeDeNovo) {
    // The second setting makes the program ask before the order guide, which gives the test its
    // way into the middle of the print.
    conn().executar("UPDATE configuracao2 SET integracao_impressao_local_painel = true, rest_confirmaimpressaoentrega = true");
    int passes = 0;
    // The question before the order guide is the moment the local print holds the delivery.
    impressao::DialogoConfirmarImpressao = [&](const QString&) {
        ++passes;
        // This pass runs nested inside imprimir(), while the delivery is half printed, and must
        // leave it alone.
        tick();
        return true;
    };
    imprimir();
    // Proves that the nested pass took place; without it the counts below would show nothing about
    // the two programs meeting.
    ASSERT_EQ(passes, 1);
    ASSERT_TRUE(redeGuia.esperar(1));
    ASSERT_TRUE(redeCozinha.esperar(1));
    // Read without another tick: the local print itself marks the items before it returns.
    EXPECT_EQ(estadoEntrega(1101), "1");
    EXPECT_EQ(estadoEntrega(1102), "1");
    EXPECT_EQ(log(), QStringList{"SUCESSO Impressao local (painel): entrega 910 impressa por este programa."});
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
}

// The order guide has its own working printer and comes out, but the production fails. The items
// must then stay unmarked, so that Comandor can still find them.
TEST_F(ImpressaoLocal, ImpressoraDeProducaoAusenteDevolveParaOComandor) {
    conn().executar("UPDATE configuracao2 SET integracao_impressao_local_painel = true");
    // Points the kitchen at a queue CUPS does not have; the real name is put back further down.
    conn().executar("UPDATE impressora SET impressora = 'FILA_QUE_NAO_EXISTE' WHERE id = :i", {{"i", idCozinha}});
    imprimir();
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_EQ(estadoEntrega(1101), "NULL");
    EXPECT_EQ(estadoEntrega(1102), "NULL");
    const QStringList l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith("ERRO Impressao local (painel) falhou na entrega 910: ")) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith("Entrega devolvida para a fila do Comandor.")) << l[0].toStdString();
    // The printer is back: Comandor prints the production once, not the order guide again.
    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i", {{"f", cozinha->nome()}, {"i", idCozinha}});
    // Both items share one kitchen paper, so the final counts are one guide, from the local print,
    // and one production paper, from Comandor.
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1101) == "1"; }));
    EXPECT_TRUE(redeCozinha.esperar(1));
    QThread::msleep(300);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
}

TEST_F(ImpressaoLocal, ChamadaDeUmWorkerImprimeNaThreadDaTela) {
    conn().executar("UPDATE configuracao2 SET integracao_impressao_local_integrador = true, rest_confirmaimpressaoentrega = true");
    QThread* threadDaPergunta = nullptr;
    impressao::DialogoConfirmarImpressao = [&](const QString&) {
        threadDaPergunta = QThread::currentThread();
        return true;
    };
    // Written by the worker and read by the main thread, hence atomic.
    std::atomic<bool> fim{false};
    std::thread worker([&] {
        ImprimirEntregaImportada(*local, nullptr, 77, 910, TOrigemImpressaoDelivery::oidIntegrador);
        fim = true;
    });
    // The main thread has to keep processing events, because the worker's print is carried out
    // there. A plain join at this point would block the very thread the worker depends on.
    while (!fim)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    worker.join();
    // The question was asked on the application's thread although the call came from the worker.
    EXPECT_EQ(threadDaPergunta, QCoreApplication::instance()->thread());
    EXPECT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(estadoEntrega(1101), "1");
    EXPECT_EQ(log(), QStringList{"SUCESSO Impressao local (integrador): entrega 910 impressa por este programa."});
}

// Comandor printed the order guide and the kitchen's paper, and left the
// delivery pending while the bar was stopped; the local print that follows
// prints only what the bar has not printed.
TEST_F(ImpressaoLocal, ComandorJaImprimiuParteDaEntregaENadaSaiDuasVezes) {
    conn().executar("UPDATE configuracao2 SET integracao_impressao_local_painel = true");
    itemEntrega(1103, 910, 3, 1); // a juice, for the bar
    // With the bar's queue stopped its paper cannot finish, while the kitchen and the order guide
    // go through.
    bar->desabilitar();
    tick();
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeGuia.esperar(1));
    // The kitchen paper is out, yet its item stays unmarked: the delivery is settled as a whole,
    // not printer by printer.
    ASSERT_EQ(estadoEntrega(1101), "NULL") << "the bar has not printed it";

    bar->habilitar();
    imprimir();
    ASSERT_TRUE(redeBar.esperar(1));
    QThread::msleep(500);
    // One paper on each printer: the local print added the bar's and took the other two as done.
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
    EXPECT_EQ(estadoEntrega(1101), "1");
    EXPECT_EQ(estadoEntrega(1103), "1");
    EXPECT_EQ(log(), QStringList{"SUCESSO Impressao local (painel): entrega 910 impressa por este programa."});
    // Once the delivery is settled, its paper records are gone.
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}
