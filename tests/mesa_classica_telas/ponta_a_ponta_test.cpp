// From the general menu to paper: "M", table 12, two items typed in, F3 on
// the launching screen sends them and the real Comandor program prints them
// in the kitchen; "C - CONTA" prints the bill on a raw CUPS queue, Delete with
// a reason cancels a line and the next bill leaves it out.

#include "domain/controllers/configuracao_rest_v2.h"
#include "impressao/impressores.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "controles/grid/db_grid.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "mesa_classica_telas/lancamento_produto.h"
#include "mesa_classica_telas/menu_geral.h"
#include "shell/arquivo_ini.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// The Comandor program in its own folder (another workstation), without a
// display, on the test database.
std::unique_ptr<QProcess> iniciarComandor(const teste::PastaTemporaria& estacao, const bd::ParametrosConexao& p) {
    // The program is copied beside an arquivo.ini of its own, so its settings stay apart from
    // those of the test process.
    const QString exe = estacao.arquivo(QStringLiteral("Comandor"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(COMANDOR_EXECUTAVEL), exe));
    QFile ini(estacao.arquivo(QStringLiteral("arquivo.ini")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    // The three-string arg fills %1 to %3 in one pass. The port then takes %4 and the password %5,
    // as each later arg replaces the lowest marker left.
    ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=%5\r\n"
                             "[comanda]\r\ntempo=300\r\n")
                  .arg(p.banco, p.host, p.usuario)
                  .arg(p.porta)
                  .arg(p.senha)
                  .toUtf8());
    // Closing flushes the text to disk, which must happen before the program starts and reads it.
    ini.close();
    const QString run = estacao.arquivo(QStringLiteral("run"));
    QDir().mkpath(run);
    // A runtime folder is expected to be open to its owner alone, so the rights are narrowed
    // before it is named in XDG_RUNTIME_DIR.
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto proc = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the display of whoever runs the tests, and also the
    // platform plugin chosen for the test process.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    proc->setProcessEnvironment(env);
    // Error output joins normal output, so the single readAll in the failure message below shows
    // both.
    proc->setProcessChannelMode(QProcess::MergedChannels);
    proc->start(exe, {});
    EXPECT_TRUE(proc->waitForStarted(10000));
    return proc;
}

// Checks about every 50 ms and keeps the event loop running meanwhile. The condition is asked once
// more at the end, so one that turns true just at the limit still counts. It is called many times
// and must be free to repeat.
bool esperar(const std::function<bool()>& pronto, int ms = 30000) {
    QElapsedTimer r;
    r.start();
    while (!pronto() && r.elapsed() < ms)
        QTest::qWait(50);
    return pronto();
}

class MenuGeralPontaAPonta : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // A failure here leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. That is why it checks comandor before using it.
        ASSERT_TRUE(teste::exigirCups());
        // The program folder is set before the path of confrest.ini is asked for, so the file
        // lands in this test's temporary folder.
        shell::definirPastaPrograma(pasta.caminho());
        // Each queue gets a unique name and sends to the port of its own fake network printer, so
        // kitchen and bill jobs are told apart by where they arrive.
        cozinha = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(QStringLiteral("COZPP")), redeCozinha.porta());
        conta = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(QStringLiteral("CONTAPP")), redeConta.porta());
        // This workstation's bill printer.
        shell::ArquivoIni ini(shell::arquivoNaPastaPrograma(QStringLiteral("confrest.ini")));
        ini.escrever(QStringLiteral("impressora"), QStringLiteral("conta"), conta->nome());
        ini.gravar();

        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true"));
        conn().executar(QStringLiteral("update configuracao set motivocancelamentoobrigatorio = true"));
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        conn().executar(QStringLiteral("update mesa set nome = '12' where codmesa = 2"));
        conn().executar(QStringLiteral("insert into emitente (nomefantasia, razaosocial) values ('CANTINA', 'CANTINA LTDA')"));
        // The new printer's id is read back from the insert because the product links below need
        // it.
        const int idCozinha = conn()
                                  .executar(QStringLiteral("insert into impressora (nome, impressora) values "
                                                           "('COZINHA', :f) returning id"),
                                            {{QStringLiteral("f"), cozinha->nome()}})
                                  .unicoValor()
                                  .toInt();
        // Products 1 and 4, the two launched in the test, are both routed to the kitchen queue.
        // The :i marker is bound once and used twice.
        conn().executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto) values (:i, 1), (:i, 4)"),
                        {{QStringLiteral("i"), idCozinha}});
        cfg().Recarregar();
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        o.esperaTrabalhoMs = 15000;
        // The printing service keeps a callback that captures this fixture, so it has to be ended
        // in TearDown while the connection still exists.
        impressao::IniciarImpressoesRestV3([this]() -> bd::Conexao& { return conn(); }, o);
    }
    void TearDown() override {
        // The other program is stopped first, as it is still working on the test database. It gets
        // ten seconds to end by itself before it is killed.
        if (comandor) {
            comandor->terminate();
            if (!comandor->waitForFinished(10000)) {
                comandor->kill();
                comandor->waitForFinished(5000);
            }
        }
        impressao::EncerrarImpressoesRestV3();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Gives the print state of each line in launching order, such as "4:null 1:0". Without the
    // coalesce, a null would make the whole text of that line null, and string_agg would silently
    // leave the line out.
    QString impressoes(int pedido) {
        return valor(QStringLiteral("select string_agg(codproduto || ':' || coalesce(impressao, 'null'), ' ' order by "
                                    "sequencia) from produtopedido where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}})
            .toString();
    }

    teste::PastaTemporaria pasta;
    // Members are destroyed in reverse order, so the queues declared below go before the printers
    // they send to.
    teste::ImpressoraDeRede redeCozinha, redeConta;
    std::unique_ptr<teste::FilaCups> cozinha, conta;
    std::unique_ptr<QProcess> comandor;
    PerguntasClassicasFalsas p;
};

TEST_F(MenuGeralPontaAPonta, MenuMesaItensF3ComandorContaECancelamento) {
    TServicosMenuGeral s;
    s.VendedorLogado = [] { return 1; };
    // The real bill function is used here, so the bill goes through the printing service to the
    // queue named in confrest.ini.
    s.ImprimirConta = ImprimirContaMesa;
    TFMenuGeral f(*ctrl, p, s);
    f.resize(1000, 640);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();

    // "M" opens the table dialog; the operator types 12 and Enter there.
    bool dialogo = false;
    // M blocks inside the dialog's own event loop, so the keys have to be queued beforehand; the
    // timer fires once that loop runs. A failed assert leaves only this lambda, which is why the
    // flag dialogo is checked afterwards.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFOpcoesMesa*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        dialogo = true;
        QTest::keyClicks(d->EdtMesa(), QStringLiteral("12"));
        QTest::keyClick(d->EdtMesa(), Qt::Key_Return);
    });
    QTest::keyClick(&f, Qt::Key_M);
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    ASSERT_TRUE(dialogo);
    ASSERT_TRUE(f.LancamentoVisivel()) << p.mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(f.Mesa(), nullptr);
    // The order number is kept because the checks below ask the database about it directly.
    const int pedido = f.Mesa()->Codpedido;
    ASSERT_GT(pedido, 0);

    // Two items typed in: code, quantity, attendant (kept for the next item),
    // observation, Enter.
    const auto item = [&](const QString& cod, int qtd, const QString& obs) {
        f.EdtCodProduto()->setFocus();
        QTest::keyClicks(f.EdtCodProduto(), cod);
        f.CEQuantidade()->setValue(qtd);
        // The attendant is typed for the first item only. The field keeps it, and typing again
        // would turn "1" into "11".
        if (f.EdtCodFuncionario()->text().isEmpty()) {
            f.EdtCodFuncionario()->setFocus();
            QTest::keyClicks(f.EdtCodFuncionario(), QStringLiteral("1"));
        }
        f.EditObservacoes()->setFocus();
        QTest::keyClicks(f.EditObservacoes(), obs);
        QTest::keyClick(f.EditObservacoes(), Qt::Key_Return);
    };
    item(QStringLiteral("4"), 3, QStringLiteral("sem gelo"));
    item(QStringLiteral("1"), 2, QString());
    ASSERT_EQ(f.DBGridProdutoPedido()->model()->rowCount(), 2) << p.mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(impressoes(pedido), QStringLiteral("4:null 1:null")) << "held until sent";

    // The launching screen's F3 sends them; the Comandor program prints them.
    {
        // The launching screen and its rules live in this block, so they are gone before the menu
        // is used again.
        mesa::TFuncoesMesaClassica funcoes(*ctrl, p);
        TFLancamentoProdutoMesa l(*ctrl, p, funcoes);
        // This screen loads table 2 for itself, so it finds the two lines through the database and
        // not through the menu's objects.
        l.Mesa = ctrl->CarregarMesa(2, {}, true);
        l.show();
        QApplication::setActiveWindow(&l);
        QApplication::processEvents();
        // F3 raises a question, and its yes has to be waiting before the key is sent.
        p.sim = {true};
        QTest::keyClick(l.BtnInserir(), Qt::Key_F3);
        EXPECT_FALSE(l.isVisible());
    }
    // The print state goes from null (held) to 0 (sent) to 1 (printed). Comandor is started only
    // after this check; if it ran earlier, it could already have turned the 0 into 1.
    EXPECT_EQ(impressoes(pedido), QStringLiteral("4:0 1:0"));
    teste::PastaTemporaria estacao;
    comandor = iniciarComandor(estacao, banco().parametros());
    // Comandor works in another process, so its progress can only be followed through the
    // database. On failure the message shows the last state and the program's output.
    ASSERT_TRUE(esperar([&] { return impressoes(pedido) == QStringLiteral("4:1 1:1"); }))
        << impressoes(pedido).toStdString() << comandor->readAll().toStdString();
    // The mark in the database is not proof of paper, so the job is also awaited at the kitchen
    // printer.
    ASSERT_TRUE(redeCozinha.esperar(1));
    QString cozinhaTexto;
    // The texts of all jobs are joined, so the contents are checked first and the number of jobs
    // separately below.
    for (const QByteArray& t : redeCozinha.trabalhos())
        cozinhaTexto += teste::textoDoPdf(t);
    // Quantity, name and observation must follow one another, with only white space between them.
    // This ties "sem gelo" to the juice and not to the other line.
    for (const char* e : {"MESA: 12", R"(3\s+Suco\s+OBS: sem gelo)", R"(2\s+Coca)"})
        EXPECT_TRUE(cozinhaTexto.contains(QRegularExpression(QString::fromUtf8(e)))) << e << "\n"
                                                                                  << cozinhaTexto.toStdString();
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1) << "printed once";

    // "C - CONTA": 3 x 7,00 + 2 x 5,00 = 31,00 and 10 % service, 34,10.
    QApplication::setActiveWindow(&f);
    f.EdtCodProduto()->setFocus();
    QTest::keyClick(f.EdtCodProduto(), Qt::Key_C);
    // No message has been recorded since the test began, so an unexpected refusal in an earlier
    // step would show up here too.
    EXPECT_TRUE(p.mensagens.isEmpty()) << p.mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(redeConta.esperar(1));
    const QString conta1 = teste::textoDoPdf(redeConta.trabalhos().at(0));
    // The labels may be followed by dots or spaces up to the colon, which [\s.]* accepts. The
    // amounts themselves must match exactly.
    for (const char* e : {"CANTINA", "Nº: 12", R"(Suco\s+3\s+7,00\s+21,00)", R"(Coca\s+2\s+5,00\s+10,00)",
                          R"(Total Produtos[\s.]*:\s+31,00)", R"(% Sobre Tot\. Prod[\s.]*:\s+3,10)",
                          R"(Total GERAL[\s.]*:\s+34,10)"})
        EXPECT_TRUE(conta1.contains(QRegularExpression(QString::fromUtf8(e)))) << e << "\n" << conta1.toStdString();

    // Delete with a reason cancels the juice; the next bill is 10,00 + 1,00.
    f.DBGridProdutoPedido()->setFocus();
    f.DBGridProdutoPedido()->selectRow(0);
    p.sim = {true};
    p.respostas = {QStringLiteral("cliente desistiu")};
    QTest::keyClick(f.DBGridProdutoPedido(), Qt::Key_Delete);
    // The state is read from the database, because the next bill must follow what was saved and
    // not what the grid shows.
    EXPECT_EQ(valor(QStringLiteral("select situacao from produtopedido where codpedido = :p and codproduto = 4"),
                    {{QStringLiteral("p"), pedido}})
                  .toString(),
              QStringLiteral("Cancelado"))
        << p.mensagens.join(QLatin1Char('|')).toStdString();
    f.EdtCodProduto()->setFocus();
    QTest::keyClick(f.EdtCodProduto(), Qt::Key_C);
    // The first bill still counts, so two jobs are awaited and the new one is at index 1.
    ASSERT_TRUE(redeConta.esperar(2));
    const QString conta2 = teste::textoDoPdf(redeConta.trabalhos().at(1));
    // The name is searched for in any case, so a cancelled line printed in capitals would be found
    // as well.
    EXPECT_FALSE(conta2.contains(QStringLiteral("Suco"), Qt::CaseInsensitive)) << conta2.toStdString();
    for (const char* e : {R"(Coca\s+2\s+5,00\s+10,00)", R"(Total Produtos[\s.]*:\s+10,00)",
                          R"(% Sobre Tot\. Prod[\s.]*:\s+1,00)", R"(Total GERAL[\s.]*:\s+11,00)"})
        EXPECT_TRUE(conta2.contains(QRegularExpression(QString::fromUtf8(e)))) << e << "\n" << conta2.toStdString();
}

} // namespace
} // namespace mesalto::mesa_classica_telas
