// Counter and delivery orders whose papers outlive them, through the real
// order routines, the workstation's print thread and the real print server:
// an order cancelled from the queue while one of its printers is stopped
// prints only its cancellation guide when that printer is back, once, and an order whose entry a killed program left
// open, finished later from the board's "Finalizar", prints its lines once.
#include "fixture_comandor.h"

#include "comandor/servidor_impressao.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/itens_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressao_segundo_plano.h"
#include "mesa/dialogos_falsos.h"

#include <QCoreApplication>
#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

class EntregaEncerrada : public ComandorTeste {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        terminal = banco().novaConexao();
        dm = novoTerminal(*terminal);
        impressao::IniciarImpressaoSegundoPlano([this] { return banco().parametros(); }, opcoesMesalto());
        impressao::AvisoImpressaoEntrega = [this](const QString& t) { avisos << t; };
    }
    void TearDown() override {
        impressao::EncerrarImpressaoSegundoPlano();
        impressao::AvisoImpressaoEntrega = nullptr;
        entrega::GanchoPerguntaEntrega = nullptr;
        dm.reset();
        mesalto.reset();
        terminal.reset();
        ComandorTeste::TearDown();
    }

    static impressao::OpcoesImpressao opcoesMesalto() {
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        o.esperaTrabalhoMs = 3000;
        return o;
    }
    // A workstation's order module on connection `c`, its prints wired as
    // the program wires them.
    std::unique_ptr<entrega::TDMEntrega> novoTerminal(bd::Conexao& c) {
        mesalto = std::make_unique<impressao::TImpressoresRestV3>([&c]() -> bd::Conexao& { return c; },
                                                                  opcoesMesalto());
        auto d = std::make_unique<entrega::TDMEntrega>(c);
        d->Portas.AbrirPagamentoV2 = [](int) { return true; };
        d->Portas.ImprimirPedidoFinalizado = [this, &c](int e, bool alteracao) {
            impressao::ImprimirEntregaFinalizada(*mesalto, c, e, alteracao);
        };
        d->Portas.ImprimirGuiaProducao = [this](int e, bool cancelamento, bool reimpressao, bool alteracao) {
            return impressao::ImprimirGuiaProducao(*mesalto, e, cancelamento, reimpressao, alteracao);
        };
        return d;
    }
    // A counter or delivery order with a pizza (kitchen) and a beer (bar).
    int pedido(const char* tipo) {
        const int e = dm->CriarEntrega(50, QString::fromLatin1(tipo), false);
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
    int jobs() { return int(redeCozinha.trabalhos().size() + redeBar.trabalhos().size() + redeGuia.trabalhos().size()); }

    std::unique_ptr<bd::Conexao> terminal;
    std::unique_ptr<impressao::TImpressoresRestV3> mesalto;
    std::unique_ptr<entrega::TDMEntrega> dm;
    QStringList avisos;
    int pizza = 0, cerveja = 0;
};

// Finished while one printer is stopped (the others print), then cancelled
// from the queue before it is back: the kitchen, which cooked, gets the
// cancellation at once; the printer that comes back prints the cancellation
// it missed, once, and nothing else of the order, neither its guide nor its
// ticket; the operator is told at the cancel which printer did not print it.
struct CasoParada {
    const char* nome;
    const char* tipo;
    bool barParado; // else the order guide's printer
};
void PrintTo(const CasoParada& c, std::ostream* os) { *os << c.nome; }

class CanceladaComImpressoraParada : public EntregaEncerrada, public ::testing::WithParamInterface<CasoParada> {};

TEST_P(CanceladaComImpressoraParada, AImpressoraQueVoltaSoImprimeOCancelamentoUmaVez) {
    const CasoParada& caso = GetParam();
    FilaCups& parada = caso.barParado ? *bar : *guia;
    const ImpressoraDeRede& rede = caso.barParado ? redeBar : redeGuia;
    const int e = pedido(caso.tipo);
    parada.desabilitar();
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(redeCozinha.esperar(1)) << "the kitchen printed the pizza";
    ASSERT_EQ(avisos.size(), 1) << "the operator is told a printer did not print";
    ASSERT_EQ(estadoEntrega(pizza), "NULL") << "waiting for the stopped printer";

    ASSERT_TRUE(entrega::CancelarEntregaAbertaV2(*dm, QStringLiteral("cliente desistiu"), true));
    EXPECT_EQ(estadoEntrega(pizza), "R") << "no print server takes the cancelled order's lines";
    EXPECT_EQ(estadoEntrega(cerveja), "R");
    ASSERT_TRUE(redeCozinha.esperar(2));
    EXPECT_TRUE(textos(redeCozinha).at(1).contains("CANCELADO")) << textos(redeCozinha).at(1).toStdString();
    QCoreApplication::processEvents();
    if (caso.barParado) {
        ASSERT_EQ(avisos.size(), 2) << avisos.join("\n").toStdString();
        EXPECT_TRUE(avisos.at(1).startsWith(QStringLiteral("Pedido %1: a impressora BAR não imprimiu.").arg(e)))
            << avisos.at(1).toStdString();
    } else {
        EXPECT_EQ(avisos.size(), 1) << "the order guide's printer gets no cancellation";
    }
    const int antes = jobs();

    parada.habilitar();
    if (caso.barParado) {
        ASSERT_TRUE(tickAte([&] { return redeBar.trabalhos().size() >= 1; }));
    }
    for (int i = 0; i < 4; ++i) {
        tick();
        QThread::msleep(200);
    }
    QThread::msleep(500);
    const QStringList voltou = textos(rede);
    if (caso.barParado) {
        ASSERT_EQ(voltou.size(), 1) << voltou.join("\n---\n").toStdString();
        EXPECT_TRUE(voltou.at(0).contains("CANCELADO")) << voltou.at(0).toStdString();
        EXPECT_TRUE(voltou.at(0).contains("CERVEJA")) << voltou.at(0).toStdString();
        EXPECT_FALSE(voltou.at(0).contains("PIZZA")) << "the bar's own lines only";
    } else {
        EXPECT_TRUE(voltou.isEmpty()) << voltou.join("\n---\n").toStdString();
    }
    EXPECT_EQ(jobs(), antes + int(voltou.size())) << "nothing else printed anywhere";
    EXPECT_EQ(estadoEntrega(pizza), "R");
    EXPECT_EQ(estadoEntrega(cerveja), "R");
    EXPECT_EQ(inteiro("SELECT count(*) FROM cancelamentoentrega WHERE impressao <> 1"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva"), 0);
}

INSTANTIATE_TEST_SUITE_P(Entrega, CanceladaComImpressoraParada,
                         ::testing::Values(CasoParada{"BalcaoComBarParado", "BALCAO", true},
                                           CasoParada{"EntregaComBarParado", "ENTREGA", true},
                                           CasoParada{"EntregaComGuiaParada", "ENTREGA", false}),
                         [](const ::testing::TestParamInfo<CasoParada>& i) { return std::string(i.param.nome); });

// Cancelled after every line printed, while the bar is off behind a queue
// that gives up a job it cannot deliver: CUPS takes the bar's cancellation
// and aborts it. The operator or the print server's window says the bar lost
// it, and once the bar is back it prints the cancellation once.
TEST_F(EntregaEncerrada, CanceladaComOBarAbortandoImprimeOCancelamentoUmaVezQuandoEleVolta) {
    bar = std::make_unique<FilaCups>(nomeFilaUnico("BARA"), redeBar.porta(), FalhaDaFila{QStringLiteral("abort-job"), 1});
    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i", {{"f", bar->nome()}, {"i", idBar}});
    QStringList perdidos;
    QObject::connect(servidor.get(), &comandor::TServidorImpressao::papelPerdido,
                     [&](const QString& t) { perdidos << t; });
    const int e = pedido("ENTREGA");
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(papeisResolvidos());
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(pizza) == "1" && estadoEntrega(cerveja) == "1"; }));
    ASSERT_EQ(redeBar.trabalhos().size(), 1);

    redeBar.recusar();
    ASSERT_TRUE(entrega::CancelarEntregaAbertaV2(*dm, QStringLiteral("cliente desistiu"), true));
    ASSERT_TRUE(redeCozinha.esperar(2)) << "the kitchen gets its cancellation at once";
    const QString aoOperador = QStringLiteral("Pedido %1: a impressora BAR não imprimiu.").arg(e);
    const QString naJanela = QStringLiteral("A impressora BAR não imprimiu o cancelamento do pedido %1.").arg(e);
    ASSERT_TRUE(tickAte(
        [&] {
            QCoreApplication::processEvents();
            return !avisos.filter(aoOperador).isEmpty() || !perdidos.filter(naJanela).isEmpty();
        },
        20000))
        << avisos.join("\n").toStdString() << "\n" << perdidos.join("\n").toStdString();
    EXPECT_EQ(redeBar.trabalhos().size(), 1) << "nothing reached the bar meanwhile";

    redeBar.aceitar();
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT count(*) FROM cancelamentoentrega WHERE impressao = 0") == 0; },
                        30000));
    for (int i = 0; i < 4; ++i) {
        tick();
        QThread::msleep(200);
    }
    QThread::msleep(500);
    const QStringList barra = textos(redeBar), cozinha = textos(redeCozinha);
    ASSERT_EQ(barra.size(), 2) << barra.join("\n---\n").toStdString();
    EXPECT_EQ(barra.filter("CANCELADO").size(), 1) << barra.join("\n---\n").toStdString();
    EXPECT_TRUE(barra.at(1).contains("CERVEJA"));
    ASSERT_EQ(cozinha.size(), 2) << cozinha.join("\n---\n").toStdString();
    EXPECT_EQ(cozinha.filter("CANCELADO").size(), 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva"), 0);
}

// Cancelled while the bar, slow, still prints the beer (its paper out at
// CUPS): that paper comes out, once, and nothing is sent again.
TEST_F(EntregaEncerrada, CanceladaComPapelNaImpressoraLentaNaoMandaDeNovo) {
    pedido("BALCAO");
    redeBar.segurar(4000);
    ASSERT_TRUE(entrega::GravarEntrega(*dm, true));
    ASSERT_TRUE(redeBar.esperarConexao(1)) << "the beer reached the slow bar";
    ASSERT_TRUE(entrega::CancelarEntregaAbertaV2(*dm, QStringLiteral("cliente desistiu"), true));
    ASSERT_TRUE(papeisResolvidos());
    redeBar.segurar(0);
    for (int i = 0; i < 4; ++i) {
        tick();
        QThread::msleep(200);
    }
    ASSERT_TRUE(redeBar.esperar(2, 15000));
    QThread::msleep(500);
    const QStringList papeis = textos(redeBar);
    ASSERT_EQ(papeis.size(), 2) << papeis.join("\n---\n").toStdString();
    EXPECT_EQ(papeis.filter("CERVEJA").size(), 2) << "the ticket and the cancellation";
    EXPECT_EQ(papeis.filter("CANCELADO").size(), 1);
    // the kitchen's ticket went out before the cancel or never (the papers
    // stop at the cancel); its cancellation goes either way
    const QStringList cozinha = textos(redeCozinha);
    EXPECT_EQ(cozinha.filter("CANCELADO").size(), 1) << cozinha.join("\n---\n").toStdString();
    EXPECT_LE(cozinha.size(), 2) << cozinha.join("\n---\n").toStdString();
}

// The entry of a counter order is left open by a program that died (its
// lines held); another workstation finishes it from the board's "Finalizar":
// the lines go to the queue and the print server prints each once.
TEST_F(EntregaEncerrada, EntradaDeProgramaMortoFinalizadaNoQuadroImprimeUmaVez) {
    const int e = pedido("BALCAO");
    ASSERT_EQ(estadoEntrega(pizza), "R");
    // the program is killed: its session ends, nothing more of it runs
    const int pid = terminal->executar("SELECT pg_backend_pid()").unicoValor().toInt();
    dm.reset();
    conn().executar("SELECT pg_terminate_backend(:p)", {{"p", pid}});
    tick();
    QThread::msleep(300);
    ASSERT_EQ(jobs(), 0) << "held lines do not print";

    auto outro = banco().novaConexao();
    auto quadroDm = novoTerminal(*outro);
    entrega::DMEntregaDoQuadroV2 = [&quadroDm] { return quadroDm.get(); };
    struct Fim {
        ~Fim() { entrega::DMEntregaDoQuadroV2 = nullptr; }
    } fim;
    mesa::teste_v2::DialogosFalsos dialogos;
    entrega::GanchoPerguntaEntrega = [](const QString&) { return true; };
    entrega::TcDeliveryRestV2 quadro(*outro);
    entrega::TPedidoQuadroV2 card;
    card.CodEntrega = e;
    card.Numero = QString::number(e);
    card.Plataforma = QStringLiteral("VIANOR");
    card.Origem = QStringLiteral("BALCAO");
    card.Etapa = QStringLiteral("EM_PREPARO");
    ASSERT_TRUE(quadro.ExecutarAcao(entrega::apFinalizar, card, false)) << dialogos.log.join("\n").toStdString();
    EXPECT_EQ(outro->executar("SELECT status || '/' || etapa FROM entrega WHERE codentrega = :e", {{"e", e}})
                  .unicoValor()
                  .toString(),
              "Fechada/FINALIZADO");
    EXPECT_EQ(estadoEntrega(pizza), "NULL") << "given to the queue";
    EXPECT_EQ(estadoEntrega(cerveja), "NULL");

    ASSERT_TRUE(tickAte([&] { return estadoEntrega(pizza) == "1" && estadoEntrega(cerveja) == "1"; }));
    tick();
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1) << "the order guide once";
    EXPECT_TRUE(textos(redeCozinha).at(0).contains("PIZZA CALABRESA"));
    EXPECT_TRUE(textos(redeBar).at(0).contains("CERVEJA"));
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

} // namespace
