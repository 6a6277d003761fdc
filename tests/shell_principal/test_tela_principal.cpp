#include "suporte/retrato_verificado.h"
#include "controles/retrato_teste.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/principal_servicos.h"
#include "shell_principal/principal.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

MESALTO_AMBIENTE_TELA;

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// 200 tables in every state and an order of 40 items on table 2.
class TelaPrincipal : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The template may hold the settings rows already.
        conn().executar("insert into configuracao (codconfiguracao) select 1 where not exists (select 1 from configuracao)");
        conn().executar("insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)");
        conn().executar("update configuracao set tipomesa = true, nomebotao1 = 'F2 - Nova', exibiralertamesaaberta = false");
        conn().executar("update configuracao2 set app_minutosdestacarmesaultimopedido = 30, tempoatualizacao = 15000");
        conn().executar("insert into vendedor (codvendedor, nome) values (1, 'ANA'), (2, 'BRUNO')");
        conn().executar("insert into produto (codproduto, descricao, tipo) values (10, 'PIZZA CALABRESA', 'Produto'), "
                        "(11, 'REFRIGERANTE LATA', 'Produto')");
        // Table i: free, open, bill requested, idle for an hour, in turns.
        conn().executar(
            "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, valortotalproduto, valortotalcomissao, "
            "valortotalnf, fechado) select 1000 + i, i, 1 + i % 2, 2, 100 + i, 10, 110 + i, false "
            "from generate_series(1, 200) i where i % 4 <> 1");
        conn().executar(
            "insert into mesa (codmesa, nome, status, codpedido, fecharmesa, nomecliente, dataultimoitem) "
            "select i, lpad(i::text, 3, '0'), case when i % 4 = 1 then 'LIVRE' else 'ABERTA' end, "
            "case when i % 4 = 1 then null else 1000 + i end, i % 4 = 3, "
            "case when i % 4 = 1 then null else 'CLIENTE ' || i end, "
            "case when i % 4 = 0 then timestamp '2026-12-18 19:00:00' when i % 4 = 2 then timestamp '2026-12-18 19:55:00' end "
            "from generate_series(1, 200) i");
        conn().executar(
            "insert into produtopedido (codpedido, codproduto, codvendedor, situacao, impressao, datahorainsercao, "
            "valorunitario, quantidade, valortotal) select 1002, 10 + i % 2, 1, "
            "case when i = 5 then 'Cancelado' else 'Válido' end, case when i = 7 then '' else 'S' end, "
            "timestamp '2026-12-18 19:00:00' + i * interval '1 minute', 30, 1, 30 from generate_series(1, 40) i");
        // The board reads the pinned clock; the trigger set dataultimoitem of table 2 to now: pin it back.
        conn().executar("update mesa set dataultimoitem = timestamp '2026-12-18 19:55:00' where codmesa = 2");
        dm1.Conectar(banco().parametros());
        dm1.UsuarioLogado = "ANA";
    }
    // Services that record what the window passed.
    void instalar(TServicosPrincipal& s) {
        s.FecharContaMesaLegado = [this](int m, int p) { chamadas << QString("conta %1 %2").arg(m).arg(p); };
        s.LancamentoProduto = [this](int m) { chamadas << QString("lancar %1").arg(m); return true; };
        s.AberturaMesa = [this](int m) { chamadas << QString("abertura %1").arg(m); return 0; };
        s.ItensValidos = [](int) { return 40; };
        s.CancelarItem = [this](int m, const QString&, const QString& i) {
            chamadas << QString("cancelar %1 %2").arg(m).arg(i);
            return false;
        };
        s.Relatorio = [this](TEntradaRelatorio e, int f) { chamadas << QString("rel %1 %2").arg(int(e)).arg(f); };
        s.ExecutarAtualizador = [this] { chamadas << "atualizador"; };
        s.LancarCodigoDigitado = [this](int m, const QString& t, const QString& k) {
            chamadas << QString("digitado %1 '%2' %3").arg(m).arg(t, k);
        };
    }
    TDM1 dm1;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
    QStringList chamadas;
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 18), QTime(20, 0, 0))};
};

} // namespace

TEST_F(TelaPrincipal, QuadroDe200MesasEPedidoDe40Itens) {
    TServicosPrincipal s;
    instalar(s);
    TFPrincipal w(conn(), s);
    w.LerCaixa = [] { return TCaixaLegenda{true, "3", true, "CARLA"}; };
    w.PortaoFechamento = [] { return true; };
    w.resize(1280, 760);
    w.show();
    QApplication::processEvents();

    EXPECT_TRUE(w.windowTitle().startsWith("Vianor Comanda Versão: "));
    EXPECT_TRUE(w.windowTitle().contains("  |  Usuário: ANA  |  Caixa: 3 (ABERTO)  |  Abertura: CARLA  |  Servidor: "));
    EXPECT_EQ(w.GbListaMesa()->title(), " Mesas ");
    EXPECT_EQ(w.LbNumeroMesa()->text(), "Nº. Mesa:");
    ASSERT_EQ(w.Quadro()->Paineis().size(), 200u);
    using E = TEstadoPainelMesa;
    EXPECT_EQ(w.Quadro()->Paineis()[0].Estado, E::Livre);
    EXPECT_EQ(w.Quadro()->Paineis()[1].Estado, E::Aberta);         // 5 minutes idle
    EXPECT_EQ(w.Quadro()->Paineis()[2].Estado, E::ContaPedida);
    EXPECT_EQ(w.Quadro()->Paineis()[3].Estado, E::AbertaSemPedir); // 60 minutes > 30
    EXPECT_EQ(w.Botao("btnAbrir")->text().toStdString(), "F2 - Nova");  // caption from the settings
    EXPECT_EQ(w.Botao("btnConta")->text(), "F8 - Conta");          // empty setting keeps the design
    EXPECT_FALSE(w.Botao("btnJuntar")->isVisible());               // nothing installed
    EXPECT_FALSE(w.Ferramenta("btnIfood")->isVisible());

    // Table 2: its 40 items, the last one current; the colours of the rows.
    w.SelecionaMesa(2, false);
    EXPECT_EQ(w.QuantidadeItensLista(), 40);
    EXPECT_EQ(w.ItemAtual().CodProdutoPedido, 40);
    EXPECT_EQ(w.TextoTotal(2), "112,00");
    // Item 5 was cancelled (red), item 7 never released to production (pink).
    const QImage grade = w.GradeItens()->viewport()->grab().toImage();
    auto fundo = [&](int linha) { return grade.pixelColor(4, w.GradeItens()->rowViewportPosition(linha) + 3); };
    EXPECT_EQ(fundo(4), QColor(255, 0, 0));
    EXPECT_EQ(fundo(6), QColor(255, 0, 128));
    EXPECT_NE(fundo(5), QColor(255, 0, 0));
    // The board of 200 tables is a panel grid that scrolls; the items grid
    // scrolls sideways once its columns outgrow it.
    mesalto::teste::RegrasDoRetrato rolam;
    rolam.rolam << w.Quadro()->parentWidget() << w.GradeItens();
    // Every shown column is at least as wide as its title and its cells.
    {
        QTableView* g = w.GradeItens();
        QFont negrito = g->horizontalHeader()->font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(titulo)) << titulo.toStdString();
            EXPECT_GE(g->columnWidth(c), static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(c)) << titulo.toStdString();
        }
    }
    mesalto::teste::RetratarVerificado(&w, QStringLiteral("shell"), QStringLiteral("principal_classica"), rolam);
    // A panel of each state paints its marker colour.
    for (int i : {0, 1, 2, 3}) {
        const QRect r = w.Quadro()->RetanguloPainel(i);
        const QImage painel = w.Quadro()->grab(r).toImage();
        const QColor marcador = painel.pixelColor(8, r.height() / 2);
        EXPECT_EQ(marcador, AparenciaPainel(w.Quadro()->Paineis()[size_t(i)].Estado)->Marcador) << i;
    }

    // Keys: F8 passes the current table and order, F9 the table, Delete in the grid cancels the item.
    QTest::keyClick(&w, Qt::Key_F8);
    QTest::keyClick(&w, Qt::Key_F9);
    w.GradeItens()->setFocus();
    QTest::keyClick(w.GradeItens(), Qt::Key_Delete);
    EXPECT_EQ(chamadas, (QStringList{"conta 2 1002", "lancar 2", "cancelar 2 40"}));
    chamadas.clear();

    // The product search box hands each change and Enter to table service.
    w.EdtLocalizaProduto()->setFocus();
    QTest::keyClicks(w.EdtLocalizaProduto(), "2*");
    QTest::keyClick(w.EdtLocalizaProduto(), Qt::Key_Return);
    EXPECT_EQ(chamadas, (QStringList{"digitado 2 '2' ", "digitado 2 '2*' ", "digitado 2 '2*' ENTER"}));
    // After a launch table service selects the text (nothing found) or clears
    // it; clearing runs no search of its own.
    chamadas.clear();
    w.SelecionarTextoBusca();
    EXPECT_EQ(w.EdtLocalizaProduto()->selectedText(), "2*");
    w.LimparTextoBusca();
    EXPECT_TRUE(w.EdtLocalizaProduto()->text().isEmpty());
    EXPECT_TRUE(chamadas.isEmpty());

    // The refresh tick does nothing while the search box has the focus.
    const int antes = w.ConsultasFeitas();
    w.tmAtualizaListaMesaTimer();
    EXPECT_EQ(w.ConsultasFeitas(), antes);

    // Esc asks; No keeps the window open.
    fake.Respostas = {false};
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(fake.Ultimo(), "Você deseja realmente sair do sistema ?");
    EXPECT_TRUE(w.isVisible());

    // "Atualizar" > "Download Atualizador" reaches the updater.
    chamadas.clear();
    ASSERT_NE(w.BarraMenu(), nullptr);
    EXPECT_TRUE(w.BarraMenu()->isVisible());
    QAction* baixar = w.Acao("Download Atualizador");
    ASSERT_NE(baixar, nullptr);
    baixar->trigger();
    EXPECT_EQ(chamadas, QStringList{"atualizador"});
}

// The refresh timer reads the board and the chosen table's items on a thread
// of its own: with the server hung its ticks return at once and send nothing
// on the window's connection; what comes back is applied; a reading the hang
// ends leaves the board without data, as a failed refresh always did.
TEST_F(TelaPrincipal, AtualizacaoDoTimerLeForaDaTelaEComOServidorTravadoNaoAPara) {
    mesalto::teste::ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TServicosPrincipal s;
    instalar(s);
    TFPrincipal w(c, s);
    w.LerCaixa = [] { return TCaixaLegenda{true, "3", true, "CARLA"}; };
    w.PortaoFechamento = [] { return true; };
    w.resize(1280, 760);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SelecionaMesa(2, false);
    ASSERT_EQ(w.QuantidadeItensLista(), 40);
    const auto esperar = [&w](int ms) {
        QElapsedTimer t;
        t.start();
        while (w.AtualizandoQuadro() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    // another terminal opens table 1 and adds an item to table 2
    conn().executar("update mesa set status = 'ABERTA', nomecliente = 'NOVO CLIENTE' where codmesa = 1");
    conn().executar("insert into produtopedido (codpedido, codproduto, codvendedor, situacao, impressao, "
                    "datahorainsercao, valorunitario, quantidade, valortotal) "
                    "values (1002, 11, 1, 'Válido', 'S', timestamp '2026-12-18 19:59:00', 6, 1, 6)");
    const qint64 naTela = c.contadorComandos();
    proxy.travar();
    QElapsedTimer t;
    t.start();
    w.tmAtualizaListaMesaTimer();
    w.tmAtualizaListaMesaTimer();
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(w.AtualizandoQuadro());
    QTest::qWait(300);
    EXPECT_EQ(w.Quadro()->Paineis()[0].NomeCliente, "");
    proxy.soltar();
    esperar(5000);
    ASSERT_FALSE(w.AtualizandoQuadro());
    EXPECT_EQ(w.Quadro()->Paineis()[0].NomeCliente, "NOVO CLIENTE");
    EXPECT_EQ(w.MesaAtual().CodMesa, 2);
    EXPECT_EQ(w.QuantidadeItensLista(), 41);
    EXPECT_EQ(c.contadorComandos(), naTela);

    // the hang outlasts the reading: the board shows no stale rows as current
    proxy.travar();
    w.tmAtualizaListaMesaTimer();
    esperar(12000);
    EXPECT_FALSE(w.AtualizandoQuadro());
    EXPECT_TRUE(w.Quadro()->Paineis().empty());
    EXPECT_TRUE(w.MesaAtual().SemDados);
    proxy.soltar();
    w.tmAtualizaListaMesaTimer();
    esperar(5000);
    EXPECT_EQ(w.Quadro()->Paineis().size(), 200u);
    EXPECT_EQ(c.contadorComandos(), naTela);
}

TEST_F(TelaPrincipal, ModoComandaEOcultarGarcom) {
    conn().executar("update configuracao set tipomesa = false");
    conn().executar("update configuracao2 set ocultarnomegarcomtopo = true");
    TServicosPrincipal s;
    TFPrincipal w(conn(), s);
    w.LerCaixa = [] { return TCaixaLegenda{}; };
    w.PortaoFechamento = [] { return false; };
    w.resize(1000, 600);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.GbListaMesa()->title(), " Comandas ");
    EXPECT_EQ(w.LbNumeroMesa()->text(), "Nº. Comanda:");
    EXPECT_FALSE(w.PainelPessoas()->isVisible());
    EXPECT_FALSE(w.LbGarcom()->isVisible());
    EXPECT_TRUE(w.EdtNomeMesa()->isVisible());
    EXPECT_TRUE(w.windowTitle().contains("Caixa:  (FECHADO)  |  Servidor: "));
    EXPECT_FALSE(w.windowTitle().contains("Abertura"));
    // Nothing installed: no command button shows, no menu bar.
    EXPECT_FALSE(w.Botao("btnAbrir")->isVisible());
    EXPECT_FALSE(w.BarraMenu()->isVisible());
    // Typing a customer name finds the table.
    QTest::keyClicks(w.EdtNomeMesa(), "cliente 15");
    EXPECT_EQ(w.MesaAtual().CodMesa, 15);
    // The gate refusing keeps the window open.
    w.close();
    EXPECT_TRUE(w.isVisible());
    mesalto::teste::RetratarVerificado(w.Quadro(), QStringLiteral("shell"), QStringLiteral("principal_comanda_quadro"));
}

// The window's connection killed by the server and no new session admitted:
// the refresh fails, the board and the items of the former table go away,
// and the commands on the table say what to do instead of acting; once the
// server admits sessions again a refresh brings the board back.
TEST_F(TelaPrincipal, QuadroSemConexaoNaoMostraNemAgeSobreMesasAntigas) {
    TServicosPrincipal s;
    instalar(s);
    TFPrincipal w(conn(), s);
    w.LerCaixa = [] { return TCaixaLegenda{}; };
    w.PortaoFechamento = [] { return true; };
    w.resize(1280, 760);
    w.show();
    QApplication::processEvents();
    w.SelecionaMesa(2, false);
    ASSERT_EQ(w.QuantidadeItensLista(), 40);

    bd::ParametrosConexao p = banco().parametros();
    const QString base = p.banco;
    p.banco = QStringLiteral("postgres");
    bd::Conexao outra(p);
    const int pid = conn().executar("select pg_backend_pid()::int").unicoValor().toInt();
    outra.executar(QStringLiteral("alter database \"%1\" allow_connections false").arg(base));
    struct Reabrir {
        bd::Conexao& c;
        QString base;
        ~Reabrir() { c.executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base)); }
    } reabrir{outra, base};
    outra.executar(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));

    EXPECT_ANY_THROW(w.AtualizaMesas());
    EXPECT_TRUE(w.Quadro()->Paineis().empty());
    EXPECT_EQ(w.QuantidadeItensLista(), 0);
    EXPECT_EQ(w.TextoTotal(2), QString());
    EXPECT_TRUE(w.MesaAtual().SemDados);
    for (const char* b : {"btnConta", "btnCancelar", "btnAbrir"}) {
        chamadas.clear();
        w.Botao(b)->click();
        EXPECT_TRUE(chamadas.isEmpty()) << b << ": " << chamadas.join(' ').toStdString();
        EXPECT_EQ(fake.Ultimo(), TextoMesasSemDados()) << b;
    }

    outra.executar(QStringLiteral("alter database \"%1\" allow_connections true").arg(base));
    for (int i = 0; i < 3 && w.MesaAtual().SemDados; ++i) {
        try {
            w.AtualizaMesas();
        } catch (const std::exception&) {
        }
    }
    EXPECT_FALSE(w.MesaAtual().SemDados);
    EXPECT_EQ(w.Quadro()->Paineis().size(), 200u);
}
