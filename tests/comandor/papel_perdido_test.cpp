// A printer that fails long enough for CUPS to give its jobs up: the queue
// takes each paper, its backend cannot reach the printer, and CUPS aborts the
// job (error policy abort-job). Nothing it took is counted printed before it
// completed: every paper CUPS aborted prints again once the printer is back,
// once, and the print server's window says which printer lost what.
#include "fixture_comandor.h"

#include "comandor/fcomandor.h"
#include "shell/log.h"

#include <QFile>
#include <QLabel>
#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

struct CasoFalha {
    const char* nome;
    bool guia; // the order guides' printer fails, else the bar
};
void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class PapelAbortado : public ComandorTeste, public ::testing::WithParamInterface<CasoFalha> {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        // the failing printer's queue gives a job up 1 s after it cannot connect
        const bool guia = GetParam().guia;
        auto& fila = guia ? this->guia : bar;
        fila = std::make_unique<FilaCups>(nomeFilaUnico(guia ? "GUIAA" : "BARA"), (guia ? redeGuia : redeBar).porta(),
                                          FalhaDaFila{QStringLiteral("abort-job"), 1});
        conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i",
                        {{"f", fila->nome()}, {"i", guia ? idGuia : idBar}});
        QObject::connect(servidor.get(), &comandor::TServidorImpressao::papelPerdido,
                         [this](const QString& t) { avisos << t; });
    }
    ImpressoraDeRede& falha() { return GetParam().guia ? redeGuia : redeBar; }
    bool tudoMarcado() {
        return inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL") == 0 &&
               inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'") == 0 &&
               inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao <> 1") == 0;
    }
    QStringList avisos;
};

TEST_P(PapelAbortado, VoltaParaAFilaSaiUmaVezQuandoAImpressoraVoltaEOComandorDizQuemPerdeuOQue) {
    // a counter order (a pizza for the kitchen, a beer for the bar), a beer
    // launched on table 12 and a transfer of its order: the bar gets a paper
    // of each, the order guides' printer the counter order's guide
    conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    entrega(900, "BALCAO");
    itemEntrega(1001, 900, 1, 1);
    itemEntrega(1002, 900, 4, 1);
    itemMesa(101, 500, 4, 1, "0");
    conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                    " VALUES (70, '12', '20', 0, 500)");
    // the tray form as the program builds it, on the same print server
    comandor::TFComandor janela(*servidor);
    falha().recusar();

    // CUPS takes the papers and gives the failing printer's up; the print
    // server sends them again at every pass, and CUPS gives them up again
    QStringList perdidos;
    if (GetParam().guia) {
        perdidos << QStringLiteral("a guia do pedido 900");
    } else {
        perdidos << QStringLiteral("a produção do pedido 900") << QStringLiteral("a produção da mesa 12 (pedido 500)")
                 << QStringLiteral("a transferência da mesa 12 para a mesa 20");
    }
    const QString quem = GetParam().guia ? QStringLiteral("GUIAS") : QStringLiteral("BAR");
    auto contado = [&](const QString& o) {
        return avisos.contains(QStringLiteral("A impressora %1 não imprimiu %2. O papel volta para a fila e sai assim "
                                              "que ela voltar.")
                                   .arg(quem, o));
    };
    ASSERT_TRUE(tickAte(
        [&] {
            for (const QString& o : perdidos)
                if (!contado(o))
                    return false;
            return true;
        },
        40000))
        << avisos.join('\n').toStdString();
    EXPECT_TRUE(falha().trabalhos().isEmpty());
    EXPECT_EQ(estadoEntrega(1001), "NULL") << "the order is not printed while a paper of it is lost";
    EXPECT_EQ(estadoEntrega(1002), "NULL");
    if (GetParam().guia) {
        EXPECT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; })) << "the other papers are not held back";
    } else {
        EXPECT_EQ(estadoMesa(101), "0");
        EXPECT_EQ(inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70"), 0);
    }
    ASSERT_FALSE(servidor->Avisos().isEmpty());
    EXPECT_TRUE(servidor->Avisos().first().contains(avisos.last())) << "the newest first";
    const auto* naJanela = janela.findChild<QLabel*>(QStringLiteral("avisosComandor"));
    ASSERT_NE(naJanela, nullptr);
    EXPECT_TRUE(naJanela->text().contains(avisos.last())) << naJanela->text().toStdString();
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("terminou abortado na CUPS")));

    falha().aceitar();
    ASSERT_TRUE(tickAte([&] { return tudoMarcado(); }, 30000));
    tick();
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1) << "the kitchen's paper printed once, whatever the other printer did";
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    const QStringList barra = textos(redeBar);
    ASSERT_EQ(barra.size(), 3) << barra.join("\n---\n").toStdString();
    EXPECT_EQ(barra.filter("TRANSFERÊNCIA MESA").size(), 1);
    EXPECT_EQ(barra.filter("MESA: 12").size(), 1);
    EXPECT_EQ(barra.filter("DADOS DO CLIENTE").size(), 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

INSTANTIATE_TEST_SUITE_P(Impressora, PapelAbortado,
                         ::testing::Values(CasoFalha{"Bar", false}, CasoFalha{"GuiaDoPedido", true}),
                         [](const ::testing::TestParamInfo<CasoFalha>& i) { return std::string(i.param.nome); });

} // namespace
