// Every paper once on every printer: a printer stopped, a slow printer, a row
// cancelled while its paper prints, a Comandor killed mid-pass, a database
// that goes away.
#include "fixture_comandor.h"
#include "suporte/proxy_banco.h"

#include "nuvem/atualizacao_banco.h"
#include "nuvem/passos.h"

#include <QDir>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

int quantos(const QStringList& textos, const QString& trecho) { return int(textos.filter(trecho).size()); }

} // namespace

TEST_F(ComandorTeste, ItemEmDuasImpressorasComUmaParadaSaiUmaVezEmCada) {
    ligar(1, idBar); // the pizza goes to the kitchen and the bar
    itemMesa(101, 500, 1, 1, "0");
    entrega(900, "ENTREGA");
    itemEntrega(1001, 900, 1, 1);
    bar->desabilitar();
    for (int i = 0; i < 3; ++i)
        tick();
    ASSERT_TRUE(redeCozinha.esperar(2));
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 2) << "one table ticket and one delivery ticket, once";
    EXPECT_EQ(redeGuia.trabalhos().size(), 1) << "the order guide waits for no printer";
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
    EXPECT_EQ(estadoMesa(101), "0") << "the bar has not printed it";
    EXPECT_EQ(estadoEntrega(1001), "NULL");

    bar->habilitar();
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1" && estadoEntrega(1001) == "1"; }));
    tick();
    tick();
    QThread::msleep(500);
    const QStringList coz = textos(redeCozinha), barra = textos(redeBar);
    EXPECT_EQ(coz.size(), 2);
    EXPECT_EQ(barra.size(), 2);
    EXPECT_EQ(quantos(coz, "MESA: 12"), 1);
    EXPECT_EQ(quantos(barra, "MESA: 12"), 1);
    EXPECT_EQ(quantos(coz, "DADOS DO CLIENTE"), 1);
    EXPECT_EQ(quantos(barra, "DADOS DO CLIENTE"), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
}

TEST_F(ComandorTeste, GuiaDeTransferenciaEmDuasImpressorasComUmaParadaSaiUmaVezEmCada) {
    conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    itemMesa(101, 500, 1, 1, "1"); // kitchen
    itemMesa(102, 500, 3, 1, "1"); // bar
    conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                    " VALUES (70, '12', '20', 0, 500)");
    bar->desabilitar();
    for (int i = 0; i < 3; ++i)
        tick();
    ASSERT_TRUE(redeCozinha.esperar(1));
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1) << "the live printer prints it once";
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
    EXPECT_EQ(inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70"), 0)
        << "the bar has not printed it";

    bar->habilitar();
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70") == 1; }));
    tick();
    tick();
    QThread::msleep(500);
    const QStringList coz = textos(redeCozinha), barra = textos(redeBar);
    ASSERT_EQ(coz.size(), 1);
    ASSERT_EQ(barra.size(), 1);
    EXPECT_TRUE(coz.at(0).contains(QStringLiteral("TRANSFERÊNCIA MESA")));
    EXPECT_TRUE(barra.at(0).contains("MESA 20")) << barra.at(0).toStdString();
}

// A database upgraded from a program that marked a transfer printed when one
// printer printed it: those guides stay printed on every printer, also on the
// one that missed them; the pending one prints once on each, a stopped
// printer getting it when it is back.
TEST_F(ComandorTeste, BancoAntigoNaoReimprimeGuiasDeTransferenciaJaImpressas) {
    auto& c = conn();
    c.executar("DROP TRIGGER tg_transfmesaimpressao_impressao_papel ON transfmesaimpressao");
    c.executar("DROP TRIGGER tg_transfmesaimpressao_impressao_papel_apaga ON transfmesaimpressao");
    c.executar("DROP FUNCTION fn_impressao_papel_transferencia()");
    c.executar("DELETE FROM passoaplicado WHERE numero = 1372");
    itemMesa(101, 500, 1, 1, "1");
    itemMesa(102, 500, 3, 1, "1");
    // 71 went out on the kitchen only (the bar was down), 72 on both; 73 still waits
    c.executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
               " VALUES (71, '12', '31', 1, 500), (72, '31', '32', 1, 500), (73, '32', '33', 0, 500)");

    const nuvem::ResultadoAtualizacao r =
        nuvem::atualizarBanco(c, nuvem::esquemaBaseEmbutido(), nuvem::passosEmbutidos());
    ASSERT_EQ(r.aplicados, std::vector<int>{1372}) << r.erro.toStdString();
    c.executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    bar->desabilitar();
    tick();
    tick();
    ASSERT_TRUE(redeCozinha.esperar(1));
    bar->habilitar();
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 73") == 1; }));
    tick();
    tick();
    QThread::msleep(500);
    for (const QStringList& papeis : {textos(redeCozinha), textos(redeBar)}) {
        ASSERT_EQ(papeis.size(), 1);
        EXPECT_TRUE(papeis.at(0).contains("MESA 33")) << papeis.at(0).toStdString();
    }
    EXPECT_EQ(inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao <> 1"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "printed guides leave nothing behind";
}

TEST_F(ComandorTeste, LinhaCanceladaEnquantoSeuPapelImprimeGuardaAGuiaDeCancelamento) {
    itemMesa(101, 500, 1, 1, "0");
    redeCozinha.segurar(1500);
    std::atomic<bool> cancelou{false};
    std::string erro;
    // the waiter cancels the item while its ticket prints; the launch screen
    // must not wait on the printer
    std::thread garcom([&] {
        if (!redeCozinha.esperarConexao(1))
            return;
        try {
            auto c = banco().novaConexao();
            c->executar("SET lock_timeout = '500ms'");
            c->executar("UPDATE produtopedido SET impressao = '2' WHERE sequencia = 101");
            cancelou = true;
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    tick();
    garcom.join();
    ASSERT_TRUE(cancelou) << "the cancellation waited on the printer: " << erro;
    ASSERT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(estadoMesa(101), "2") << "the marking must not swallow the cancellation";

    redeCozinha.segurar(0);
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; }));
    ASSERT_TRUE(redeCozinha.esperar(2));
    EXPECT_TRUE(textos(redeCozinha).at(1).contains("CANCELAR")) << textos(redeCozinha).at(1).toStdString();
}

TEST_F(ComandorTeste, SenhaDeRetiradaNaoEsperaAImpressoraMaisLenta) {
    conn().executar("UPDATE configuracao2 SET rest_senha_retirada_mesa = true");
    itemMesa(101, 500, 1, 1, "0");
    redeCozinha.segurar(1500);
    std::atomic<int> numero{0};
    std::string erro;
    // the counter takes another number while the kitchen prints
    std::thread balcao([&] {
        if (!redeCozinha.esperarConexao(1))
            return;
        try {
            auto c = banco().novaConexao();
            c->executar("SET lock_timeout = '500ms'");
            numero = c->executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt();
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    tick();
    balcao.join();
    EXPECT_GE(numero, 10) << "the number waited on the printer: " << erro;
    ASSERT_TRUE(redeCozinha.esperar(1));
    const int senha = inteiro("SELECT sequenciaproducao FROM produtopedido WHERE sequencia = 101");
    EXPECT_NE(senha, numero);
    EXPECT_TRUE(textos(redeCozinha).at(0).contains(QStringLiteral("SENHA %1").arg(senha)));
}

// The program is killed while CUPS prints on a slow printer: the kitchen (a
// production paper) or the order guide's printer.
class ComandorMorto : public ComandorTeste, public ::testing::WithParamInterface<std::string> {};

TEST_P(ComandorMorto, NoMeioDoPasseNaoImprimeDeNovoAoVoltar) {
    ImpressoraDeRede& lenta = GetParam() == "Cozinha" ? redeCozinha : redeGuia;
    ligar(1, idBar);
    itemMesa(101, 500, 1, 1, "0");
    itemMesa(102, 500, 3, 1, "0");
    entrega(900, "ENTREGA");
    itemEntrega(1001, 900, 5, 1);
    lenta.segurar(3000);
    PastaTemporaria estacao;
    auto programa = iniciarComandor(estacao, banco().parametros(), 200);
    ASSERT_TRUE(lenta.esperarConexao(1, 30000)) << programa->readAll().toStdString();
    QThread::msleep(300); // the printer still holds the paper
    programa->kill();
    ASSERT_TRUE(programa->waitForFinished(5000));
    // a killed program leaves no paper on disk, whatever it was sending
    EXPECT_EQ(QDir(estacao.arquivo(QStringLiteral("tmp"))).entryList(QDir::Files), QStringList{});
    lenta.segurar(0);
    // its claims have run out by the time it is started again
    conn().executar("UPDATE impressao_reserva SET ate = localtimestamp - interval '1 second'");
    auto denovo = iniciarComandor(estacao, banco().parametros(), 200);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 &&
           inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'") +
                   inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL") >
               0)
        QThread::msleep(100);
    ASSERT_TRUE(lenta.esperar(1));
    QThread::msleep(1500); // a few more ticks with nothing to print
    encerrar(*denovo);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL"), 0);
    const QStringList coz = textos(redeCozinha), barra = textos(redeBar);
    EXPECT_EQ(quantos(coz, "MESA: 12"), 1);
    EXPECT_EQ(quantos(coz, "HAMBURGUER"), 1);
    EXPECT_EQ(coz.size(), 2);
    EXPECT_EQ(quantos(barra, "MESA: 12"), 1);
    EXPECT_EQ(barra.size(), 1);
    EXPECT_EQ(quantos(textos(redeGuia), "PEDIDO Nº : 900"), 1);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    // nothing stuck: a program killed between its marking and the release of
    // its claim leaves the claim behind, naming its dead session, which the
    // next program takes at once
    const bd::Resultado reservas = conn().executar("SELECT tabela, documento, dono FROM impressao_reserva");
    for (int l = 0; l < reservas.linhas(); ++l)
        EXPECT_TRUE(impressao::reservas::Tomar(conn(), reservas.valor(l, 0).toString(), reservas.valor(l, 1).toInt(),
                                               QStringLiteral("outro"), 120000))
            << reservas.valor(l, 0).toString().toStdString() << " " << reservas.valor(l, 1).toInt() << " "
            << reservas.valor(l, 2).toString().toStdString();
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "marked rows leave no record behind";
}

INSTANTIATE_TEST_SUITE_P(ImpressoraLenta, ComandorMorto, ::testing::Values("Cozinha", "GuiaDoPedido"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

namespace {

enum class Papel { ProducaoDaMesa, Transferencia, GuiaDoPedido, Conta };

struct CasoPapel {
    const char* nome;
    Papel papel;
    const char* texto; // on the paper
};

void PrintTo(const CasoPapel& c, std::ostream* os) { *os << c.nome; }

} // namespace

// One paper in the queue: a table's kitchen ticket, a transfer guide, a
// delivery's order guide or a bill.
class UmPapel : public ComandorTeste, public ::testing::WithParamInterface<CasoPapel> {
protected:
    void enfileirar() {
        switch (GetParam().papel) {
        case Papel::ProducaoDaMesa:
            itemMesa(101, 500, 1, 1, "0");
            return;
        case Papel::Transferencia:
            conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
            itemMesa(101, 500, 1, 1, "1");
            conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                            " VALUES (70, '12', '20', 0, 500)");
            return;
        case Papel::GuiaDoPedido:
            entrega(900, "ENTREGA");
            itemEntrega(1001, 900, 5, 1);
            return;
        case Papel::Conta:
            itemMesa(101, 500, 1, 1, "1");
            conn().executar(
                "INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento) VALUES (12, 500, 0, 'D')");
            return;
        }
    }
    bool marcado() {
        switch (GetParam().papel) {
        case Papel::ProducaoDaMesa: return estadoMesa(101) == "1";
        case Papel::Transferencia: return inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70") == 1;
        case Papel::GuiaDoPedido: return estadoEntrega(1001) == "1";
        case Papel::Conta: return inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500") == 1;
        }
        return false;
    }
    ImpressoraDeRede& impressora() {
        switch (GetParam().papel) {
        case Papel::GuiaDoPedido: return redeGuia;
        case Papel::Conta: return redeConta;
        default: return redeCozinha;
        }
    }
};

class PapelNumaImpressoraLenta : public UmPapel {};

TEST_P(PapelNumaImpressoraLenta, SaiUmaVezEEhMarcadoAoTerminar) {
    // a printer that takes the data at once and closes long after (25 s in
    // the field; here 2.5 s): no pass waits for it
    ImpressoraDeRede& lenta = impressora();
    lenta.segurar(2500);
    enfileirar();
    tick();
    ASSERT_TRUE(lenta.esperarConexao(1));
    EXPECT_FALSE(marcado()) << "still printing: CUPS may yet cancel it";
    tick();
    tick();
    ASSERT_TRUE(tickAte([&] { return marcado(); }, 15000));
    tick();
    QThread::msleep(500);
    EXPECT_EQ(lenta.conexoes(), 1) << "the job CUPS took is not sent again";
    ASSERT_EQ(lenta.trabalhos().size(), 1);
    EXPECT_TRUE(textos(lenta).at(0).contains(QString::fromUtf8(GetParam().texto))) << textos(lenta).at(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papeis, PapelNumaImpressoraLenta,
                         ::testing::Values(CasoPapel{"ProducaoDaMesa", Papel::ProducaoDaMesa, "PIZZA CALABRESA"},
                                           CasoPapel{"GuiaDeTransferencia", Papel::Transferencia, "TRANSFERÊNCIA MESA"},
                                           CasoPapel{"Conta", Papel::Conta, "Total GERAL"}),
                         [](const ::testing::TestParamInfo<CasoPapel>& i) { return std::string(i.param.nome); });

// A pass stopped (as by a program killed) right after a paper left for
// CUPS, before anything else of its pass was written: the next pass finds
// the paper by its job and does not print it again.
class PasseInterrompido : public UmPapel {};

TEST_P(PasseInterrompido, DepoisDoEnvioOPapelNaoSaiDeNovo) {
    enfileirar();
    const ImpressoraDeRede& rede = impressora();
    bool interromper = true;
    auto fonte = [&]() -> bd::Conexao& {
        if (interromper && rede.conexoes() > 0)
            throw std::runtime_error("passe interrompido");
        return conn();
    };
    impressao::TImpressoresRestV3 u(fonte, unidade->opcoes());
    {
        comandor::TServidorImpressao primeiro(fonte, u);
        primeiro.Timer1().stop();
        primeiro.PrepararPasses();
        primeiro.Tick();
        primeiro.Timer1().stop();
    }
    ASSERT_TRUE(rede.esperar(1));
    interromper = false;
    ASSERT_TRUE(tickAte([&] { return marcado(); }));
    tick();
    QThread::msleep(500);
    ASSERT_EQ(rede.trabalhos().size(), 1);
    EXPECT_TRUE(textos(rede).at(0).contains(QString::fromUtf8(GetParam().texto)));
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

INSTANTIATE_TEST_SUITE_P(Papeis, PasseInterrompido,
                         ::testing::Values(CasoPapel{"GuiaDoPedido", Papel::GuiaDoPedido, "PEDIDO Nº : 900"},
                                           CasoPapel{"Conta", Papel::Conta, "Total GERAL"}),
                         [](const ::testing::TestParamInfo<CasoPapel>& i) { return std::string(i.param.nome); });

TEST_F(ComandorTeste, ContaImpressaENaoMarcadaNaoSaiDeNovoComQuemAssumeAReserva) {
    itemMesa(101, 500, 1, 1, "1");
    conn().executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento) VALUES (12, 500, 0, 'D')");
    {
        // the first program dies before its marking of the request lands
        // (its passes go on until CUPS completed the bill: only then is a
        // request marked, however long a loaded CUPS takes)
        MarcacaoFalha falha(conn(), "solicitacaoconta");
        ASSERT_TRUE(tickAte([&] {
            return inteiro("SELECT count(*) FROM impressao_papel WHERE situacao <> 'IMPRESSO'") == 0 &&
                   inteiro("SELECT count(*) FROM impressao_papel") > 0;
        }));
    }
    ASSERT_TRUE(redeConta.esperar(1));
    ASSERT_EQ(inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500"), 0);
    conn().executar("INSERT INTO impressao_reserva (tabela, documento, dono, ate)"
                    " VALUES ('solicitacaoconta', 500, 'primeiro', localtimestamp - interval '1 second')");
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500") == 1; }));
    tick();
    QThread::msleep(500);
    EXPECT_EQ(redeConta.trabalhos().size(), 1);
    EXPECT_EQ(inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500"), 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "marked requests leave no record behind";
}

TEST_F(ComandorTeste, ContaComVisualizacaoSemTelaImprimeEmVezDeEsperarUmaJanela) {
    // the tests run offscreen, as Comandor on a machine without a display
    conn().executar("UPDATE configuracao2 SET visualizarimpressaorestaurante = true");
    itemMesa(101, 500, 1, 1, "1");
    conn().executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento) VALUES (12, 500, 0, 'D')");
    bool janela = false;
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            janela = true;
            w->close();
        }
    });
    guarda.start(5000);
    tick();
    EXPECT_FALSE(janela) << "a preview waited for nobody";
    ASSERT_TRUE(redeConta.esperar(1));
    EXPECT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500") == 1; }));
}

TEST_F(ComandorTeste, ComandorVoltaAImprimirQuandoOBancoVolta) {
    // Comandor started before the database is up
    ProxyBanco proxy(banco().parametros(), false);
    PastaTemporaria estacao;
    auto programa = iniciarComandor(estacao, proxy.parametros(), 200);
    itemMesa(101, 500, 1, 1, "0");
    QThread::msleep(1500);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());
    proxy.ligar();
    ASSERT_TRUE(redeCozinha.esperar(1, 20000)) << programa->readAll().toStdString();

    // the database restarts under the running program; what queued meanwhile prints
    proxy.desligar();
    itemMesa(102, 500, 5, 1, "0");
    QThread::msleep(1500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    proxy.ligar();
    ASSERT_TRUE(redeCozinha.esperar(2, 30000)) << programa->readAll().toStdString();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'") > 0)
        QThread::msleep(100);
    EXPECT_EQ(programa->state(), QProcess::Running);
    encerrar(*programa);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"), 0);
    const QStringList coz = textos(redeCozinha);
    ASSERT_EQ(coz.size(), 2);
    EXPECT_TRUE(coz.at(0).contains("PIZZA"));
    EXPECT_TRUE(coz.at(1).contains("HAMBURGUER"));
    QFile log(estacao.arquivo(QStringLiteral("Comandor.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains("Conexão com o banco de dados perdida")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Conexão com o banco de dados restabelecida"));
}

TEST_F(ComandorTeste, BancoPerdidoApareceNoStatusEOTickNaoEspera) {
    bool perdido = false;
    impressao::TImpressoresRestV3 u([this]() -> bd::Conexao& { return conn(); });
    comandor::TServidorImpressao s(
        [&]() -> bd::Conexao& {
            if (perdido)
                throw bd::ErroBD(bd::TipoErroBD::Conexao, QStringLiteral("server closed the connection"));
            return conn();
        },
        u);
    s.Timer1().stop();
    s.PrepararPasses();
    QString dica;
    QObject::connect(&s, &comandor::TServidorImpressao::statusMudou, [&](const QString& t) { dica = t; });
    s.Tick();
    EXPECT_TRUE(s.Conectado());
    perdido = true;
    s.Tick();
    EXPECT_FALSE(s.Conectado());
    EXPECT_TRUE(dica.contains("Sem conexão com o banco de dados")) << dica.toStdString();
    s.Tick(); // a reconnection attempt fails and sets a pause
    EXPECT_TRUE(s.Status().contains("Nova tentativa em 1 s")) << s.Status().toStdString();
    perdido = false;
    QThread::msleep(1100);
    s.Tick();
    EXPECT_TRUE(s.Conectado()) << s.Status().toStdString();
    s.Timer1().stop();
}

// Older programs left a ficha's record in the "to print" state under a main
// item already printed; sent back to print, that ficha was skipped. The
// upgrade removes every record whose state is not its row's state.
TEST_F(ComandorTeste, AtualizacaoApagaRegistrosDeImpressaoVencidos) {
    auto& c = conn();
    c.executar("DELETE FROM passoaplicado WHERE numero = 1374");
    entrega(900, "ENTREGA", false, true);
    itemEntrega(9001, 900, 1, 1, "", 0, "1");
    itemEntrega(9002, 900, 2, 1, "", 0, nullptr);
    itemMesa(101, 500, 1, 1, "2");
    c.executar("INSERT INTO impressao_papel (tabela, documento, sequencia, estado, papel, impressora_id, situacao) VALUES"
               " ('produtoentrega', 900, 9001, 'N', 'FICHA', 1, 'IMPRESSO'),"   // stale: the item is printed
               " ('produtoentrega', 900, 9001, '1', 'GUIA', 0, 'IMPRESSO'),"
               " ('produtoentrega', 900, 9002, 'N', 'FICHA', 1, 'ENTREGUE'),"
               " ('produtopedido', 500, 101, '0', 'PRODUCAO', 1, 'IMPRESSO'),"   // stale: the item is at 2
               " ('produtopedido', 500, 101, '2', 'PRODUCAO', 1, 'ENVIANDO')");
    const nuvem::ResultadoAtualizacao r =
        nuvem::atualizarBanco(c, nuvem::esquemaBaseEmbutido(), nuvem::passosEmbutidos());
    ASSERT_EQ(r.aplicados, std::vector<int>{1374}) << r.erro.toStdString();
    const bd::Resultado ficou = c.executar("SELECT tabela || ':' || sequencia || ':' || estado FROM impressao_papel"
                                           " ORDER BY 1");
    QStringList linhas;
    for (int i = 0; i < ficou.linhas(); ++i)
        linhas << ficou.valor(i, 0).toString();
    EXPECT_EQ(linhas, (QStringList{"produtoentrega:9001:1", "produtoentrega:9002:N", "produtopedido:101:2"}));
}
