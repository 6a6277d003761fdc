// Mesalto as main() assembles it (the same three start-up steps, in the same
// order, on a program folder of its own), logged in through its login window:
// every command, button and menu entry of the classic window, of the V2
// board and of its delivery page is installed and opens its screen or runs
// its routine.
#include "apps/demonstracao/dados_demonstracao.h"
#include "apps/mesalto/programa/programa.h"
#include "controles/cards/barra_status.h"
#include "controles/cards/botao.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/quadro_principal_v2.h"
#include "mesa_telas/barra_acoes_v2.h"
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
#include "shell_principal/principal.h"
#include "suporte/banco_teste.h"
#include "suporte/retrato_verificado.h"
#include "shell_principal/configuracao_form.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QToolButton>

namespace mesalto {
namespace {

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
        // The program folder as scripts/run writes it: the database and the till.
        const bd::ParametrosConexao p = banco->parametros();
        QFile ini(pasta->arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=\r\n"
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
    static QStringList janelas(const std::function<void()>& acao) {
        QStringList vistas;
        QTimer t;
        t.setInterval(40);
        QObject::connect(&t, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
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
    entrar();
    auto* q = mesa_telas::TelaPrincipalV2();
    ASSERT_TRUE(q && q->isVisible());
    QApplication::processEvents();
    // The status bar: who is logged in and a server a person reads.
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("usuario"))->Valor(), nomeAdministrador());
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("servidor"))->Texto(), QStringLiteral("Servidor localhost"));
    // "Abertura:" names who opened the till, as stored, not who is logged in.
    EXPECT_TRUE(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Visivel());
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor(), nomeAdministrador());
    const QVariant abriu = valor(QStringLiteral("select codfuncionarioaberturadia from caixa where codcaixa = 1"));
    c().executar(QStringLiteral("update caixa set codfuncionarioaberturadia = "
                                "(select codfuncionario from funcionario where usuario = 'ana') where codcaixa = 1"));
    static_cast<mesa::IPaginasPrincipalV2*>(q)->AtualizarBarraStatus();
    EXPECT_EQ(q->Barra()->ItemDaChave(QStringLiteral("abertura"))->Valor(),
              valor(QStringLiteral("select nome from funcionario where usuario = 'ana'")).toString());
    c().executar(QStringLiteral("update caixa set codfuncionarioaberturadia = :f where codcaixa = 1"),
                 {{QStringLiteral("f"), abriu}});

    // Every entry of both menus has its command.
    for (const auto m : {mesa_telas::TMenuV2::Relatorios, mesa_telas::TMenuV2::Configuracao})
        for (const auto& e : mesa_telas::EntradasMenuV2(m))
            if (!e.Separador())
                EXPECT_TRUE(mesa_telas::RegistroComandosV2().Registrado(e.Chave)) << e.Chave.toStdString();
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

    // Over to the classic screen and back.
    q->IrParaTelaClassica();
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

} // namespace
} // namespace mesalto
