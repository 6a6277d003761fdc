// Mesalto as main() assembles it (the same three start-up steps, in the same
// order, on a program folder of its own), logged in through its login window:
// every command, button and menu entry of the classic window, of the V2
// board and of its delivery page is installed and opens its screen or runs
// its routine.
#include "apps/demonstracao/dados_demonstracao.h"
#include "apps/mesalto/programa/programa.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/gancho.h"
#include "shell/gaveta/gaveta.h"
#include "shell/obter_campo.h"
#include "suporte/cups_teste.h"
#include "controles/cards/barra_status.h"
#include "controles/cards/botao.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/quadro_principal_v2.h"
#include "mesa_telas/barra_acoes_v2.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/tela_principal_v2.h"
#include "shell/bloqueio.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"
#include "shell/config_ini.h"
#include "shell/segredos.h"
#include "domain/controllers/nfce_controllers.h"
#include "shell_principal/principal.h"
#include "suporte/banco_teste.h"
#include "suporte/retrato_verificado.h"
#include "shell_principal/configuracao_form.h"
#include "mesa_telas/senha_adm_rest.h"
#include "relatorios_telas/fechamento_telas.h"
#include "suporte/disco_cheio.h"
#include "controles/foundation/texto_simples.h"

#include <QCheckBox>
#include <QLabel>

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace mesalto {
namespace {

// A stand-in serial device: a pseudo-terminal whose other end the test reads,
// as the drawer's printer would receive the pulse.
struct PortaSerialDeTeste {
    int mestre = -1;
    int escravo = -1;
    QString caminho;
    PortaSerialDeTeste() {
        mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || ::grantpt(mestre) != 0 || ::unlockpt(mestre) != 0)
            return;
        caminho = QString::fromLocal8Bit(::ptsname(mestre));
        // Kept open so the line never hangs up between two pulses.
        escravo = ::open(::ptsname(mestre), O_RDWR | O_NOCTTY);
    }
    ~PortaSerialDeTeste() {
        if (escravo >= 0)
            ::close(escravo);
        if (mestre >= 0)
            ::close(mestre);
    }
    // What arrived within `ms`, once bytes stop coming.
    QByteArray ler(int ms = 3000) {
        QByteArray recebido;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents();
            pollfd p{mestre, POLLIN, 0};
            if (::poll(&p, 1, recebido.isEmpty() ? 50 : 200) > 0 && (p.revents & POLLIN)) {
                char b[256];
                const ssize_t n = ::read(mestre, b, sizeof b);
                if (n > 0)
                    recebido.append(b, int(n));
            } else if (!recebido.isEmpty()) {
                break;
            }
        }
        return recebido;
    }
};

// Every question answered yes; messages kept.
struct RespostasSim : shell::TDialogosGravados {
    bool ExibirMensagem(const QString& m, shell::TTipoAlerta t, const QString& l1, const QString& l2) override {
        Mensagens.append({m, t, l1, l2});
        return t != shell::TTipoAlerta::TAPressioneESC;
    }
};

class ProgramaMontado : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        QApplication::setFont(f);
        banco = new teste::BancoTeste;
        ASSERT_EQ(demonstracao::CarregarDemonstracao(banco->conexao()),
                  demonstracao::ResultadoDemonstracao::Carregada);
        // The restaurant's settings before the program starts: the counter and
        // ficha buttons shown, a table cancelled without a reason.
        banco->conexao().executar(QStringLiteral(
            "update configuracao2 set rest_btn_balcao_no_principal = true, naoinformarmotivocancelamentomesa = true, "
            "rest_botao_ficha_principal = true, bloqueaemissaofichabalcao = false"));
        pasta = new teste::PastaTemporaria;
        // It outlives the suite with the program's objects; gone when the process ends.
        std::atexit([] { QDir(pasta->caminho()).removeRecursively(); });
        // The program folder as scripts/run writes it: the database and the till.
        const bd::ParametrosConexao p = banco->parametros();
        QFile ini(pasta->arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\ntempolimitebloqueio=1\r\ntempolimiteocioso=20\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=\r\n"
                                 "criptografada=NAO\r\n[RESTAURANTE]\r\ncodcaixa=1\r\n")
                      .arg(p.banco, p.host, p.usuario)
                      .arg(p.porta)
                      .toUtf8());
        ini.close();
        shell::definirPastaPrograma(pasta->caminho());
        dialogos = new RespostasSim;
        escopo = new shell::EscopoDialogos{dialogos};

        // main(), step by step.
        programa::PrepararPrograma();
        dm1 = new shell::TDM1;
        ASSERT_TRUE(programa::ConectarPrograma());
        programa::InstalarPrograma(*dm1);
        login = new shell::TFLogin(dm1->GetConn(), shell::arquivoNaPastaPrograma(QStringLiteral("arquivo.ini")));
        login->AoEncerrar = [] {};
        programa::InstalarTelasDoLogin(*dm1, *login);
    }
    static void TearDownTestSuite() {
        // The program's objects live until the process ends, as in main().
        delete escopo;
        escopo = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(dm1 && login);
        dialogos->Mensagens.clear();
    }
    void TearDown() override {
        // Each test starts from the login again, no screen shown.
        if (auto* v2 = mesa_telas::TelaPrincipalV2())
            v2->hide();
        if (auto* j = shell::JanelaPrincipal())
            j->Widget()->hide();
        login->hide();
    }

    static bd::Conexao& c() { return dm1->GetConn(); }
    static QVariant valor(const QString& sql, const bd::Parametros& p = {}) {
        return c().executar(sql, p).unicoValor();
    }
    static void definir(const QString& coluna, bool ligado) {
        c().executar(QStringLiteral("update configuracao2 set %1 = :v").arg(coluna), {{QStringLiteral("v"), ligado}});
    }
    // The till open by the administrator, as the till's opening leaves it.
    static void caixaAbertoPeloAdministrador() {
        if (valor(QStringLiteral("select coalesce(operadoraberto, false) from caixa where codcaixa = 1")).toBool())
            return;
        const int admin = valor(QStringLiteral("select codfuncionario from funcionario where usuario = 'admin'")).toInt();
        const int mov = valor(QStringLiteral("insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, "
                                             "supervisor) values (1, :f, now(), true) returning codmovimentoacumulado"),
                              {{QStringLiteral("f"), admin}})
                            .toInt();
        c().executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = :m, "
                                    "codfuncionarioaberturadia = :f where codcaixa = 1"),
                     {{QStringLiteral("m"), mov}, {QStringLiteral("f"), admin}});
    }
    static QString nomeAdministrador() {
        return valor(QStringLiteral("select nome from funcionario where usuario = 'admin'")).toString();
    }
    // Logs in through the login window, as the operator does.
    static void entrar() {
        login->show();
        login->Edit1()->setText(QStringLiteral("admin"));
        login->Edit2()->setText(QStringLiteral("admin"));
        QTest::mouseClick(login->BtnConfirmar(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Runs `acao`; the class of every modal window it opens is returned, and
    // the window closed (the screen lock is opened with the password).
    // A wait sign ("Aguarde") over work still running: no question to
    // answer. On a busy machine the work outlasts it long enough to be seen,
    // and closing it cancels the work.
    static bool esperaNaTela(const QWidget* w) { return qobject_cast<const QProgressDialog*>(w) != nullptr; }
    static QStringList janelas(const std::function<void()>& acao) {
        QStringList vistas;
        QTimer t;
        t.setInterval(40);
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || esperaNaTela(w))
                return;
            vistas << QString::fromLatin1(w->metaObject()->className());
            if (auto* b = qobject_cast<shell::TFBloqueio*>(w)) {
                b->Edit1()->setText(QStringLiteral("admin"));
                b->Edit2()->setText(QStringLiteral("admin"));
                b->BtnDesbloquear()->click();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            } else {
                w->close();
            }
        });
        t.start();
        acao();
        t.stop();
        QApplication::processEvents();
        return vistas;
    }
    // A table opened by the administrator's seller, with one item.
    static int mesaAbertaComItem(int codmesa) {
        c().executar(QStringLiteral("update mesa set status = 'LIVRE', codpedido = null where codmesa = :m"),
                     {{QStringLiteral("m"), codmesa}});
        const int vendedor = valor(QStringLiteral(
            "select v.codvendedor from vendedor v join funcionario f on f.codfuncionario = v.codfuncionario "
            "where f.usuario = 'admin' limit 1")).toInt();
        auto ctrl = mesa::CriarControllerMesa(c());
        ctrl->AbrirMesa(codmesa, vendedor, 1, {}, {}, {});
        const int pedido = valor(QStringLiteral("select codpedido from mesa where codmesa = :m"),
                                 {{QStringLiteral("m"), codmesa}}).toInt();
        c().executar(QStringLiteral(
            "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, situacao, "
            "codvendedor, datahorainsercao, codprodutopedido) select :p, codproduto, 1, 30, 30, 'Válido', :v, "
            "now(), 1 from produto where coalesce(inativo, false) = false order by codproduto limit 1"),
            {{QStringLiteral("p"), pedido}, {QStringLiteral("v"), vendedor}});
        return pedido;
    }

    static inline teste::BancoTeste* banco = nullptr;
    static inline teste::PastaTemporaria* pasta = nullptr;
    static inline RespostasSim* dialogos = nullptr;
    static inline shell::EscopoDialogos* escopo = nullptr;
    static inline shell::TDM1* dm1 = nullptr;
    static inline shell::TFLogin* login = nullptr;
};

shell::TFPrincipal* classica() {
    auto* j = shell::JanelaPrincipal();
    return j ? dynamic_cast<shell::TFPrincipal*>(j->Widget()) : nullptr;
}

TEST_F(ProgramaMontado, JanelaClassicaMostraOCaixaEInstalaCadaComando) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), false);
    caixaAbertoPeloAdministrador();
    entrar();
    shell::TFPrincipal* w = classica();
    ASSERT_TRUE(w && w->isVisible());
    const QString numero = valor(QStringLiteral("select trim(numerocaixa) from caixa where codcaixa = 1")).toString();
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("  |  Caixa: %1 (ABERTO)  |  Abertura: %2  |  Servidor: localhost")
                                              .arg(numero, nomeAdministrador())))
        << w->windowTitle().toStdString();

    for (const char* b : {"btnAbrir", "btnSelecionar", "btnTransferirGeral", "btnJuntar", "btnTransferirProduto",
                          "btnConta", "btnAtendimento", "btnCancelar", "btnCaixa", "btnBalcao"})
        EXPECT_TRUE(w->Botao(QLatin1String(b))->isVisible()) << b;
    for (const char* f : {"btnBloqueio", "btnReabrirMesa", "btnMenuGeral", "btnGaveta", "btnAlertaMesaAberta",
                          "btnPesquisaPreco", "btnConfiguracao", "btnRelatorios"})
        EXPECT_TRUE(w->Ferramenta(QLatin1String(f))->isVisible()) << f;
    for (const char* a : {"Nome Cliente", "Alterar Garçom", "Liberar Mesa Para Lançamento", "Imprimir Cupom",
                          "Cadastro Vendedor", "Cancelar Mesa", "APP", "APP Auto Atendimento", "Item Selecionado",
                          "Todos os Itens", "Alterar Quantidade", "Incluir Nome No Produto Selecionado",
                          "Apagar Nome No Produto Selecionado", "Apagar Todos Os Nomes"})
        EXPECT_TRUE(w->Acao(QString::fromUtf8(a)) && w->Acao(QString::fromUtf8(a))->isVisible()) << a;

    // The screen lock opens and lets the logged employee back in.
    EXPECT_EQ(janelas([&] { w->Ferramenta(QStringLiteral("btnBloqueio"))->click(); }),
              QStringList{QStringLiteral("mesalto::shell::TFBloqueio")});
    // "Balcão": a counter order for the final consumer, in the classic entry.
    const int balcoes = valor(QStringLiteral("select count(*) from entrega where tipo = 'BALCAO'")).toInt();
    EXPECT_FALSE(janelas([&] { w->Botao(QStringLiteral("btnBalcao"))->click(); }).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from entrega where tipo = 'BALCAO'")).toInt(), balcoes + 1);
    // F10 with the till open: the service menu.
    EXPECT_FALSE(janelas([&] { QTest::keyClick(w, Qt::Key_F10); }).isEmpty()) << dialogos->Textos().join('|').toStdString();
    // The drawer: no drawer here, and the operator is told.
    dialogos->Mensagens.clear();
    const QStringList gaveta = janelas([&] { w->Ferramenta(QStringLiteral("btnGaveta"))->click(); });
    EXPECT_FALSE(gaveta.isEmpty() && dialogos->Mensagens.isEmpty());

    // Board popup on an open table whose bill was asked.
    const int pedido = mesaAbertaComItem(3);
    c().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 3"));
    w->SelecionaMesa(3, false);
    ASSERT_EQ(w->MesaAtual().CodMesa, 3);
    // The item's money with its cents.
    auto* modelo = w->GradeItens()->model();
    ASSERT_EQ(modelo->rowCount(), 1);
    QStringList precos;
    for (int col = 0; col < modelo->columnCount(); ++col) {
        const QString t = modelo->headerData(col, Qt::Horizontal).toString();
        if (t == QStringLiteral("Vlr Únt.") || t == QStringLiteral("Vlr Total"))
            precos << modelo->index(0, col).data().toString();
    }
    EXPECT_EQ(precos, (QStringList{QStringLiteral("30,00"), QStringLiteral("30,00")}));
    w->Acao(QStringLiteral("Liberar Mesa Para Lançamento"))->trigger();
    EXPECT_FALSE(valor(QStringLiteral("select coalesce(fecharmesa, false) from mesa where codmesa = 3")).toBool());
    // A paid item keeps its quantity and price.
    const int seq = valor(QStringLiteral("select sequencia from produtopedido where codpedido = :p"),
                          {{QStringLiteral("p"), pedido}}).toInt();
    EXPECT_FALSE(shell::ServicosPrincipal().ItemTemPagamento(seq));
    c().executar(QStringLiteral("insert into pagamentoprodutopedido (sequencia, pago) values (:s, true)"),
                 {{QStringLiteral("s"), seq}});
    EXPECT_TRUE(shell::ServicosPrincipal().ItemTemPagamento(seq));
    c().executar(QStringLiteral("delete from pagamentoprodutopedido where sequencia = :s"), {{QStringLiteral("s"), seq}});
    // "Cancelar Mesa": asked, then the table is free again.
    dialogos->Mensagens.clear();
    janelas([&] { w->Acao(QStringLiteral("Cancelar Mesa"))->trigger(); });
    EXPECT_TRUE(dialogos->Textos().contains(QStringLiteral("Deseja Cancelar Essa Mesa?")))
        << dialogos->Textos().join('|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 3")).toString(), QStringLiteral("LIVRE"));
}

TEST_F(ProgramaMontado, QuadroV2MostraUsuarioServidorEAbreCadaComando) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    caixaAbertoPeloAdministrador();
    // A board left by the last operator's login still names her.
    if (auto* antes = mesa_telas::TelaPrincipalV2())
        antes->Barra()->ItemDaChave(QStringLiteral("usuario"))->setValor(QStringLiteral("Operadora anterior"));
    entrar();
    auto* q = mesa_telas::TelaPrincipalV2();
    ASSERT_TRUE(q && q->isVisible());
    // Shown at once: the till's figures may still be on their way.
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("usuario"))->Valor(), nomeAdministrador());
    QApplication::processEvents();
    // The status bar: who is logged in and a server a person reads (the
    // till's figures come with the board's worker: the segments stand from
    // the start, so wait for what it fills in).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor().isEmpty() &&
                   q->Barra()->ItemDaChave(QStringLiteral("servidor"))->Texto() != QStringLiteral("Servidor");
        },
        5000));
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("usuario"))->Valor(), nomeAdministrador());
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("servidor"))->Texto(), QStringLiteral("Servidor localhost"));
    // "Abertura:" names who opened the till, as stored, not who is logged in.
    EXPECT_TRUE(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Visivel());
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor(), nomeAdministrador());
    const QVariant abriu = valor(QStringLiteral("select codfuncionarioaberturadia from caixa where codcaixa = 1"));
    c().executar(QStringLiteral("update caixa set codfuncionarioaberturadia = "
                                "(select codfuncionario from funcionario where usuario = 'ana') where codcaixa = 1"));
    static_cast<mesa::IPaginasPrincipalV2*>(q)->AtualizarBarraStatus();
    const QString ana = valor(QStringLiteral("select nome from funcionario where usuario = 'ana'")).toString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor() == ana; }, 5000));
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor(), ana);
    c().executar(QStringLiteral("update caixa set codfuncionarioaberturadia = :f where codcaixa = 1"),
                 {{QStringLiteral("f"), abriu}});

    // Every entry of both menus has its command.
    for (const auto m : {mesa_telas::TMenuV2::Relatorios, mesa_telas::TMenuV2::Configuracao})
        for (const auto& e : mesa_telas::EntradasMenuV2(m)) {
            if (!e.Separador()) {
                EXPECT_TRUE(mesa_telas::RegistroComandosV2().Registrado(e.Chave)) << e.Chave.toStdString();
            }
        }
    for (const char* k : {"atendimento", "caixa", "gaveta", "reabrir"})
        EXPECT_TRUE(mesa_telas::RegistroComandosV2().Registrado(QLatin1String(k))) << k;
    for (const char* b : {"btAbrir", "btJuntar", "btTransfGeral", "btTransfProduto", "btConta", "btReceber", "btCaixa",
                          "btBalcao", "btBalcaoFicha", "btAtendimento", "btCancelarItem"})
        EXPECT_TRUE(q->BarraAcoes()->Botao(QLatin1String(b)) && q->BarraAcoes()->Botao(QLatin1String(b))->isVisible())
            << b;

    // "Balcão" and "Ficha": a new counter order opened in its entry screen,
    // the ficha one marked as a ficha sale.
    const auto ultimoBalcao = [] {
        return c().executar(QStringLiteral("select codentrega, coalesce(ficha, false) from entrega "
                                           "where tipo = 'BALCAO' order by codentrega desc limit 1"));
    };
    const int antes = valor(QStringLiteral("select coalesce(max(codentrega), 0) from entrega")).toInt();
    EXPECT_FALSE(janelas([&] { QTest::mouseClick(q->BarraAcoes()->Botao(QStringLiteral("btBalcao")), Qt::LeftButton); })
                     .isEmpty());
    auto r = ultimoBalcao();
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_GT(r.valor(0, 0).toInt(), antes);
    EXPECT_FALSE(r.valor(0, 1).toBool());
    EXPECT_FALSE(
        janelas([&] { QTest::mouseClick(q->BarraAcoes()->Botao(QStringLiteral("btBalcaoFicha")), Qt::LeftButton); })
            .isEmpty());
    r = ultimoBalcao();
    EXPECT_TRUE(r.valor(0, 1).toBool());

    // F10 with the till open: the service-mode chooser.
    EXPECT_EQ(janelas([&] { q->ExecutarTecla(Qt::Key_F10); }), QStringList{QStringLiteral("mesalto::mesa_telas::TFAtendimentoRestV2")})
        << dialogos->Textos().join('|').toStdString();

    // The delivery page: its buttons and F2.
    q->MostrarAba(true);
    for (const char* b : {"btDelBalcao", "btDelEntrega", "btDespacharVarios", "btPedidosDia", "btDelCaixa", "btPlataformas"}) {
        auto* w = q->findChild<QWidget*>(QLatin1String(b));
        EXPECT_TRUE(w && w->isVisible()) << b;
    }
    const int antesF2 = valor(QStringLiteral("select coalesce(max(codentrega), 0) from entrega")).toInt();
    EXPECT_FALSE(janelas([&] { q->ExecutarTecla(Qt::Key_F2); }).isEmpty());
    EXPECT_GT(valor(QStringLiteral("select coalesce(max(codentrega), 0) from entrega")).toInt(), antesF2);
    q->MostrarAba(false);

    // Over to the classic screen by the board's own button, and back.
    auto* legada = q->findChild<QWidget*>(QStringLiteral("btAcaoLegada"));
    ASSERT_TRUE(legada && legada->isVisible());
    QTest::mouseClick(legada, Qt::LeftButton);
    ASSERT_TRUE(classica());
    EXPECT_TRUE(classica()->isVisible());
    EXPECT_FALSE(q->isVisible());
    // Esc there hands back to the board, without asking to leave the system.
    dialogos->Mensagens.clear();
    QTest::keyClick(classica(), Qt::Key_Escape);
    EXPECT_TRUE(q->isVisible());
    EXPECT_FALSE(classica()->isVisible());
    EXPECT_TRUE(dialogos->Mensagens.isEmpty()) << dialogos->Textos().join('|').toStdString();
    // So does closing its window; the board's own close still decides the program.
    q->IrParaTelaClassica();
    EXPECT_FALSE(classica()->close());
    EXPECT_TRUE(q->isVisible());
    EXPECT_FALSE(classica()->isVisible());
    // A board that handed over to nothing takes nothing back.
    EXPECT_FALSE(q->VoltarDaTelaClassica());
}

// Every routine a library leaves for the program to install (a dialog of
// another screen library, the drawer, the coupon count, the logged employee)
// is installed by main()'s start-up once the operator is on the board.
// The program's session carries the limits of its arquivo.ini: a lock wait,
// and how long it may stay idle inside a transaction (a frozen terminal).
TEST_F(ProgramaMontado, SessaoDoProgramaTemOsLimitesDoArquivoIni) {
    const auto mostrar = [](const char* nome) {
        return dm1->GetConn().executar(QStringLiteral("show ") + QLatin1String(nome)).unicoValor().toString();
    };
    EXPECT_EQ(mostrar("lock_timeout"), QStringLiteral("1s"));
    EXPECT_EQ(mostrar("idle_in_transaction_session_timeout"), QStringLiteral("20s"));
}

TEST_F(ProgramaMontado, CadaRotinaQueAsBibliotecasPedemEstaInstalada) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    caixaAbertoPeloAdministrador();
    entrar();
    ASSERT_TRUE(mesa_telas::TelaPrincipalV2() && mesa_telas::TelaPrincipalV2()->isVisible());
    QStringList nomes;
    for (const auto& g : GanchosDoPrograma())
        nomes << g.Nome;
    // The registry sees the libraries' routines (a handful named here).
    for (const char* n : {"mesa::GanchoGavetaConfigurada", "mesa::GanchoAbrirGaveta", "impressao::DialogoObterCampo",
                          "pagamento::caixa_telas::AbridorReimpressaoFechamento", "mesa::GanchoPagamentoEntrega",
                          "cadastro::FuncionarioLogado", "erros::GravadorErroOperador"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n;
    EXPECT_TRUE(GanchosNaoInstalados().isEmpty()) << GanchosNaoInstalados().join(QStringLiteral(", ")).toStdString();
}

// The program shows what the database holds as written: a name with markup
// in a label of any screen is plain text (controles/foundation/texto_simples.h).
TEST_F(ProgramaMontado, NomesDoBancoAparecemComoEscritosEmQualquerTela) {
    ASSERT_TRUE(controles::TextoSimplesNosRotulosInstalado());
    QLabel l(QStringLiteral("<b>Coca</b> lata"));
    l.show();
    QApplication::processEvents();
    EXPECT_EQ(l.textFormat(), Qt::PlainText);
}

// A routine a library declares for the program to install is one of the
// registry's (TGancho): a plain global std::function would escape the check above.
TEST(FontesDoPrograma, NenhumaRotinaGlobalFicaForaDoRegistro) {
    static const QRegularExpression global(QStringLiteral("^\\s*(inline|extern)\\s+(static\\s+)?std::function<"),
                                           QRegularExpression::MultilineOption);
    QStringList achados;
    QDirIterator it(QStringLiteral(MESALTO_FONTES), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int lidos = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++lidos;
        if (global.match(QString::fromUtf8(f.readAll())).hasMatch())
            achados << f.fileName();
    }
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QStringLiteral(", ")).toStdString();
}

// The drawer of "confrest.ini" on a serial device: the classic "Gaveta", the
// V2 board's drawer button and a cash payment each send the model's pulse.
TEST_F(ProgramaMontado, GavetaAbrePelosBotoesEAposPagamentoEmDinheiro) {
    PortaSerialDeTeste porta;
    ASSERT_FALSE(porta.caminho.isEmpty());
    const shell::TConfRest antes = shell::LerConfRest();
    shell::TConfRest conf = antes;
    conf.Porta = porta.caminho;
    conf.Modelo = QStringLiteral("Texto");
    shell::GravarConfRest(conf);
    const QByteArray pulso = shell::ComandoGaveta(QStringLiteral("Texto"));
    ASSERT_FALSE(pulso.isEmpty());
    caixaAbertoPeloAdministrador();

    definir(QStringLiteral("usar_tela_restaurante_v2"), false);
    entrar();
    ASSERT_TRUE(classica() && classica()->isVisible());
    dialogos->Mensagens.clear();
    janelas([&] { classica()->Ferramenta(QStringLiteral("btnGaveta"))->click(); });
    EXPECT_EQ(porta.ler(), pulso) << dialogos->Textos().join('|').toStdString();
    classica()->hide();

    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    definir(QStringLiteral("desabilitarabrirgavetabotaoprincipal"), false);
    entrar();
    auto* q = mesa_telas::TelaPrincipalV2();
    ASSERT_TRUE(q && q->isVisible());
    auto* botao = q->findChild<QWidget*>(QStringLiteral("btGaveta"));
    ASSERT_TRUE(botao);
    janelas([&] { QTest::mouseClick(botao, Qt::LeftButton); });
    EXPECT_EQ(porta.ler(), pulso);

    // A cash payment ("Dinheiro" opens the drawer) through the program's payment.
    const int pedido = mesaAbertaComItem(5);
    auto conta = pagamento_telas::FabricaPagamentoRestV2();
    ASSERT_TRUE(conta);
    conta->CarregarContaV2(pagamento::TTipoPagamentoRestV2::tprMesa, pedido);
    struct SemPerguntas : pagamento::IPerguntasPagamentoRest {
        QString PerguntarNomePagante() override { return {}; }
        int EscolherCliente() override { return 0; }
        bool AutorizarAcimaDoLimite(Currency) override { return false; }
    } perguntas;
    QString msg;
    int pago = 0;
    janelas([&] { pago = conta->InserirPagamentoV2(1, Currency::deTexto(QStringLiteral("30")), &perguntas, msg); });
    EXPECT_GT(pago, 0) << msg.toStdString();
    EXPECT_EQ(porta.ler(), pulso);
    shell::GravarConfRest(antes);
}

// "Imprimir Cupom" of the classic board popup asks how many and prints them
// on the ficha printer.
TEST_F(ProgramaMontado, ImprimirCupomPerguntaQuantosEImprime) {
    ASSERT_TRUE(teste::exigirCups());
    teste::ImpressoraDeRede impressora;
    teste::FilaCups fila(teste::nomeFilaUnico(QStringLiteral("ficha")), impressora.porta());
    const shell::TConfRest antes = shell::LerConfRest();
    shell::TConfRest conf = antes;
    conf.ImpressoraFichaIndividual = fila.nome();
    shell::GravarConfRest(conf);
    definir(QStringLiteral("usar_tela_restaurante_v2"), false);
    caixaAbertoPeloAdministrador();
    entrar();
    shell::TFPrincipal* w = classica();
    ASSERT_TRUE(w && w->isVisible());
    mesaAbertaComItem(6);
    w->SelecionaMesa(6, false);
    QStringList perguntas;
    QTimer t;
    t.setInterval(40);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<shell::TFObterCampo*>(QApplication::activeModalWidget())) {
            perguntas << d->windowTitle();
            d->Edit1()->setText(QStringLiteral("2"));
            d->BtnConfirmar()->click();
        }
    });
    t.start();
    dialogos->Mensagens.clear();
    w->Acao(QStringLiteral("Imprimir Cupom"))->trigger();
    t.stop();
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_FALSE(dialogos->Textos().contains(QStringLiteral("Operação Cancelada !")));
    EXPECT_TRUE(impressora.esperar(2, 20000)) << dialogos->Textos().join('|').toStdString();
    shell::GravarConfRest(antes);
}

// A table another terminal holds (a row lock from a second connection): the
// classic commands say so in the operator's words, never the server's.
TEST_F(ProgramaMontado, RegistroPresoPorOutroTerminalDizOQueFazer) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), false);
    caixaAbertoPeloAdministrador();
    entrar();
    shell::TFPrincipal* w = classica();
    ASSERT_TRUE(w && w->isVisible());
    mesaAbertaComItem(7);
    c().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 7"));
    w->SelecionaMesa(7, false);
    auto outro = banco->novaConexao();
    outro->executar(QStringLiteral("begin"));
    outro->executar(QStringLiteral("select * from mesa where codmesa = 7 for update"));
    outro->executar(QStringLiteral("select * from pedido where codpedido = (select codpedido from mesa where codmesa = 7) "
                                   "for update"));
    dialogos->Mensagens.clear();
    janelas([&] { w->Acao(QStringLiteral("Liberar Mesa Para Lançamento"))->trigger(); });
    outro->executar(QStringLiteral("rollback"));
    const QStringList vistas = dialogos->Textos();
    ASSERT_FALSE(vistas.isEmpty());
    for (const QString& t : vistas) {
        EXPECT_FALSE(erros::TemTextoTecnico(t)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("lock"), Qt::CaseInsensitive)) << t.toStdString();
    }
    EXPECT_TRUE(vistas.join('|').contains(QString::fromUtf8(bd::MensagemRegistroOcupado))) << vistas.join('|').toStdString();
    EXPECT_TRUE(valor(QStringLiteral("select coalesce(fecharmesa, false) from mesa where codmesa = 7")).toBool());
}

// "Configuração" of the board: the board's administrator authorisation, then
// the settings form, without the classic screen's own prompt after it.
TEST_F(ProgramaMontado, ConfiguracaoDoQuadroPedeOAdministradorUmaVez) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    caixaAbertoPeloAdministrador();
    entrar();
    ASSERT_TRUE(mesa_telas::TelaPrincipalV2() && mesa_telas::TelaPrincipalV2()->isVisible());
    dialogos->PedidosAdm.clear();
    QStringList vistas;
    QTimer t;
    t.setInterval(40);
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || esperaNaTela(w))
            return;
        vistas << QString::fromLatin1(w->metaObject()->className());
        if (auto* a = qobject_cast<mesa_telas::TFSenhaAdmRestV2*>(w)) {
            a->Usuario()->setText(QStringLiteral("admin"));
            a->Senha()->setText(QStringLiteral("admin"));
            QTest::keyClick(a->Senha(), Qt::Key_Return);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    t.start();
    mesa_telas::RegistroComandosV2().Executar(QStringLiteral("config"));
    t.stop();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("mesalto::mesa_telas::TFSenhaAdmRestV2"),
                                   QStringLiteral("mesalto::shell::TFConfiguracao")}));
    EXPECT_TRUE(dialogos->PedidosAdm.isEmpty());
}

// The login window exists before the main screens register (as in main()):
// on a V2 touch workstation it still opens the on-screen keyboard.
TEST_F(ProgramaMontado, LoginDeToqueNoQuadroV2) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    // The settings form's save, as a workstation is set up for touch.
    shell::TConfRest conf = shell::LerConfRest();
    conf.NaTela = QStringLiteral("SIM");
    shell::GravarConfRest(conf);
    mesa_telas::RestV2().RecarregarDispositivo();
    login->show();
    EXPECT_TRUE(login->TecladoNoLogin());
    login->hide();
    conf.NaTela = QStringLiteral("NAO");
    shell::GravarConfRest(conf);
    mesa_telas::RestV2().RecarregarDispositivo();
}

// On a 1024 x 768 terminal every main window keeps to the screen through its
// pages: the board's delivery page and back, the classic window, the
// settings form opened from the board.
TEST_F(ProgramaMontado, NumaTelaDe1024x768CadaJanelaCabeEmCadaPagina) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    caixaAbertoPeloAdministrador();
    entrar();
    auto* q = mesa_telas::TelaPrincipalV2();
    ASSERT_TRUE(q && q->isVisible());
    q->setGeometry(0, 0, 1024, 768);
    {
        teste::VigiaDaTela vigia(q);
        vigia.Conferir(QStringLiteral("mesas"));
        q->MostrarAba(true);
        vigia.Conferir(QStringLiteral("entregas"));
        q->MostrarAba(false);
        vigia.Conferir(QStringLiteral("mesas de novo"));
        EXPECT_TRUE(vigia.Defeitos().isEmpty()) << vigia.Defeitos().join('|').toStdString();
        EXPECT_EQ(q->size(), QSize(1024, 768));
    }

    q->IrParaTelaClassica();
    ASSERT_TRUE(classica() && classica()->isVisible());
    {
        teste::VigiaDaTela vigia(classica());
        vigia.Conferir(QStringLiteral("janela clássica"));
        EXPECT_TRUE(vigia.Defeitos().isEmpty()) << vigia.Defeitos().join('|').toStdString();
    }
    QTest::keyClick(classica(), Qt::Key_Escape);
    ASSERT_TRUE(q->isVisible());

    shell::TFConfiguracao f(c(), shell::ServicosPrincipal(), q);
    f.show();
    {
        teste::VigiaDaTela vigia(&f);
        vigia.Conferir(QStringLiteral("configuração"));
        EXPECT_TRUE(vigia.Defeitos().isEmpty()) << vigia.Defeitos().join('|').toStdString();
    }
    f.hide();
}

// "Relatório com Senha ADM" is read when a report is asked for, not when the
// classic window was first shown: the V2 board runs the report handlers on
// that window hidden (never shown, so it never read its settings) and another
// terminal may switch the setting on while the program runs. A waiter
// without report rights then meets the supervisor's prompt; with the setting
// off she opens the closing report with her own rights, and the dialog says
// why every box is grey and "Gerar" refuses, by keys and by touch, instead
// of printing the header alone.
TEST_F(ProgramaMontado, RelatorioComSenhaAdmValeQuandoPedidoEAGarconeteSabePorQue) {
    definir(QStringLiteral("usar_tela_restaurante_v2"), true);
    // The administrator worked here first: the hidden classic window was
    // made under his login and outlives it.
    caixaAbertoPeloAdministrador();
    entrar();
    ASSERT_TRUE(shell::GarantirJanelaPrincipal());
    mesa_telas::TelaPrincipalV2()->hide();
    // The till opened by the waiter herself (the login refuses another's).
    const int ana = valor(QStringLiteral("select codfuncionario from funcionario where usuario = 'ana'")).toInt();
    const int mov = valor(QStringLiteral("insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, "
                                         "supervisor) values (1, :f, now(), false) returning codmovimentoacumulado"),
                          {{QStringLiteral("f"), ana}})
                        .toInt();
    c().executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = :m, "
                                "codfuncionarioaberturadia = :f where codcaixa = 1"),
                 {{QStringLiteral("m"), mov}, {QStringLiteral("f"), ana}});
    c().executar(QStringLiteral("update configuracao set restsolicitasenaemitirrelatorio = false"));
    login->show();
    login->Edit1()->setText(QStringLiteral("ana"));
    login->Edit2()->setText(QStringLiteral("1234"));
    QTest::mouseClick(login->BtnConfirmar(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(mesa_telas::TelaPrincipalV2() && mesa_telas::TelaPrincipalV2()->isVisible())
        << dialogos->Textos().join(QLatin1Char('|')).toStdString() << [] {
               QStringList v;
               for (QWidget* w : QApplication::topLevelWidgets())
                   if (w->isVisible())
                       v << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->windowTitle();
               return v.join(QLatin1Char(',')).toStdString();
           }();
    ASSERT_FALSE(classica() && classica()->isVisible());

    struct Visto {
        QStringList janelas;
        int caixasHabilitadas = -1, caixasMarcadas = -1;
        bool avisoSemSecoes = false;
    };
    // Runs the board's "Fechamento"; the supervisor's prompt is answered with
    // `supervisor` (empty: cancelled); the report dialog is looked at, then
    // "Gerar" pressed by keys and by a tap, then closed.
    const auto fechamento = [&](const QString& supervisor) {
        Visto v;
        dialogos->Mensagens.clear();
        QTimer t;
        t.setInterval(40);
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || esperaNaTela(w) ||
                (!v.janelas.isEmpty() && v.janelas.last() == w->metaObject()->className()))
                return;
            v.janelas << QString::fromLatin1(w->metaObject()->className());
            if (auto* a = qobject_cast<mesa_telas::TFSenhaADMRest*>(w)) {
                if (supervisor.isEmpty()) {
                    a->reject();
                    return;
                }
                QTest::keyClicks(a->Usuario(), supervisor);
                QTest::keyClick(a->Usuario(), Qt::Key_Return);
                QTest::keyClicks(a->Senha(), supervisor);
                QTest::keyClick(a->Senha(), Qt::Key_Return);
            } else if (auto* r = qobject_cast<relatorios::TFRelFechamento*>(w)) {
                v.caixasHabilitadas = v.caixasMarcadas = 0;
                for (int i = 0; i < relatorios::QtdSecoesFechamento; ++i) {
                    v.caixasHabilitadas += r->Caixa(relatorios::TSecaoFechamento(i))->isEnabled();
                    v.caixasMarcadas += r->Caixa(relatorios::TSecaoFechamento(i))->isChecked();
                }
                v.avisoSemSecoes = r->AvisoSemSecoes()->isVisible();
                if (v.caixasHabilitadas == 0) {
                    r->BotaoGerar()->setFocus();
                    QTest::keyClick(r->BotaoGerar(), Qt::Key_Space);
                    QTest::mouseClick(r->BotaoGerar(), Qt::LeftButton);
                }
                r->reject();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        t.start();
        mesa_telas::RegistroComandosV2().Executar(QStringLiteral("fechamento"));
        t.stop();
        QApplication::processEvents();
        return v;
    };
    const QString relatorio = QStringLiteral("mesalto::relatorios::TFRelFechamento");
    const QString prompt = QStringLiteral("mesalto::mesa_telas::TFSenhaADMRest");

    // Off: no prompt; the waiter's own rights, none; the dialog says so and
    // "Gerar" says it again, once for the key and once for the tap.
    Visto v = fechamento({});
    EXPECT_EQ(v.janelas, QStringList{relatorio});
    EXPECT_EQ(v.caixasHabilitadas, 0);
    EXPECT_EQ(v.caixasMarcadas, 0);
    EXPECT_TRUE(v.avisoSemSecoes);
    EXPECT_EQ(dialogos->Textos(), (QStringList{relatorios::TextoSemSecoesFechamento(),
                                               relatorios::TextoSemSecoesFechamento()}));

    // Switched on (as from another terminal) while the program runs: the
    // prompt comes first; cancelled, no report.
    c().executar(QStringLiteral("update configuracao set restsolicitasenaemitirrelatorio = true"));
    v = fechamento({});
    EXPECT_EQ(v.janelas, QStringList{prompt});
    // Granted by the administrator: the report with his rights.
    v = fechamento(QStringLiteral("admin"));
    EXPECT_EQ(v.janelas, (QStringList{prompt, relatorio}));
    EXPECT_EQ(v.caixasHabilitadas, relatorios::QtdSecoesFechamento);
    EXPECT_FALSE(v.avisoSemSecoes);
    // The profitability report asks too.
    QStringList vistas = janelas([] { mesa_telas::RegistroComandosV2().Executar(QStringLiteral("lucro")); });
    EXPECT_EQ(vistas.value(0), prompt);
    c().executar(QStringLiteral("update configuracao set restsolicitasenaemitirrelatorio = false"));
    // The next test opens the till for the administrator again.
    c().executar(QStringLiteral("update caixa set operadoraberto = false where codcaixa = 1"));
}

// Saving the settings on a full disk: the workstation's confrest.ini stays as
// it was and the operator reads why, never "Operação Realizada com Suscesso";
// with room again the same save goes through.
TEST_F(ProgramaMontado, ConfiguracaoGravadaComODiscoCheioMantemOConfrestEDizPorque) {
    teste::DiscoCheio disco;
    if (!disco.montado())
        GTEST_SKIP() << "sem permissão para montar um tmpfs aqui";
    // The program folder on that disk, with this workstation's files.
    for (const char* nome : {"arquivo.ini", "confrest.ini"})
        QFile::copy(pasta->arquivo(QString::fromLatin1(nome)), disco.arquivo(QString::fromLatin1(nome)));
    shell::definirPastaPrograma(disco.caminho());
    shell::TConfRest conf = shell::LerConfRest();
    conf.Conta = QStringLiteral("Caixa 1");
    conf.Porta = QStringLiteral("/dev/ttyS0");
    conf.NaTela = QStringLiteral("SIM");
    shell::GravarConfRest(conf);
    QFile f(shell::caminhoConfRest());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    ASSERT_TRUE(disco.encher());

    const auto gravar = [&] {
        dialogos->Mensagens.clear();
        shell::TFConfiguracao form(c(), shell::ServicosPrincipal(), nullptr);
        form.show();
        QApplication::processEvents();
        QTest::mouseClick(form.BtnGravar(), Qt::LeftButton);
        QApplication::processEvents();
        return dialogos->Textos().join(QLatin1Char('|'));
    };
    const QString cheio = gravar();
    EXPECT_TRUE(cheio.contains(QStringLiteral("não foi possível gravar o confrest.ini"))) << qPrintable(cheio);
    EXPECT_TRUE(cheio.contains(QStringLiteral("o disco está cheio. O arquivo anterior foi mantido."))) << qPrintable(cheio);
    EXPECT_FALSE(cheio.contains(QStringLiteral("Sucesso"), Qt::CaseInsensitive)) << qPrintable(cheio);
    EXPECT_FALSE(cheio.contains(QStringLiteral("Suscesso"), Qt::CaseInsensitive)) << qPrintable(cheio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();
    EXPECT_EQ(shell::LerConfRest().Porta, QStringLiteral("/dev/ttyS0"));

    disco.esvaziar();
    EXPECT_TRUE(gravar().contains(QStringLiteral("Operação Realizada com Suscesso")));
    EXPECT_EQ(shell::LerConfRest().Conta, QStringLiteral("Caixa 1"));
    EXPECT_EQ(shell::LerConfRest().NaTela, QStringLiteral("SIM"));
    conf.NaTela = QStringLiteral("NAO");
    shell::GravarConfRest(conf);
    shell::definirPastaPrograma(pasta->caminho());
}

// The program's start, after the upgrade, makes the installation's key into
// this workstation's arquivo.ini and seals what was left in the clear (the
// demonstration's CSC); the NFC-e reads it back.
TEST_F(ProgramaMontado, OInicioGuardaAChaveNoArquivoIniESelaOQueEstavaEmClaro) {
    EXPECT_EQ(shell::SituacaoSegredos(), shell::TSituacaoSegredos::Pronto);
    EXPECT_FALSE(shell::LerArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave")).isEmpty());
    const QString csc = valor(QStringLiteral("select geraltoken from configuracaonfce")).toString();
    EXPECT_TRUE(csc.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(csc.contains(QLatin1String("CSC-DE-HOMOLOGACAO")));
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(c()).Buscar().geraltoken, QStringLiteral("CSC-DE-HOMOLOGACAO"));
}

} // namespace
} // namespace mesalto
