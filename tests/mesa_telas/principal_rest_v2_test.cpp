#include "controles/cards/barra_status.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/cards_mesa_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "retrato.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

namespace mesalto::mesa_telas {
namespace {

using mesa::TFiltroMesasV2;

// The six tables of the dining-room fixture plus 34 more: free, open with a
// waiter and people, open asking the bill; 40 in all.
class PrincipalRestV2 : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
        conn().executar(QStringLiteral(
            "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, datahoraabertura, valortotalnf, "
            "valortotalproduto) select 1000 + i, i, 1 + i % 4, 1 + i % 5, now() - (i || ' minutes')::interval, "
            "10 * i, 10 * i from generate_series(8, 41) i where i % 3 <> 0"));
        conn().executar(QStringLiteral(
            "insert into mesa (codmesa, nome, status, fecharmesa, codpedido, nomecliente, dataultimoitem) "
            "select i, i::text, case when i % 3 = 0 then 'LIVRE' else 'ABERTA' end, i % 7 = 1, "
            "case when i % 3 = 0 then null else 1000 + i end, case when i % 4 = 1 then 'Cliente ' || i end, "
            "case when i % 3 <> 0 then now() - (i || ' minutes')::interval end from generate_series(8, 41) i"));
    }

    qint64 FAgora = 1'000'000;
    std::function<qint64()> relogio() {
        return [this] { return FAgora; };
    }

    // What the map's current-card notice runs when the operator picks a card.
    static void escolherMesa(mesa::TDMRestauranteV2& dm, TMapaMesasV2& m, int codmesa) {
        ASSERT_TRUE(dm.QMesas.Locate(QStringLiteral("codmesa"), codmesa));
        m.MostrarMesaSelecionada(true);
        QApplication::processEvents();
    }

    // The board shown on the fixture's database.
    struct Quadro {
        mesa::TDMRestauranteV2 dm;
        TFPrincipalRestV2 w;
        Quadro(bd::Conexao& c, std::function<qint64()> relogio) : dm(c), w(dm, std::move(relogio)) {
            w.resize(1280, 800);
            w.show();
            QApplication::processEvents();
        }
    };

    // A left click on a table's card and a key on the map, delivered at once
    // as the window system does; the events they post wait.
    static void clicarNaMesa(TMapaMesasV2& m, int codmesa) {
        auto* l = m.ListaMesas();
        const int i = l->IndiceDeChave(QString::number(codmesa));
        ASSERT_GE(i, 0) << codmesa;
        const QPointF p = QRectF(l->TelaDe(l->RetanguloDe(i))).center();
        for (const bool pressionar : {true, false}) {
            QMouseEvent e(pressionar ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, p, l->mapToGlobal(p),
                          Qt::LeftButton, pressionar ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(l, &e);
        }
    }
    static void teclarNoMapa(TMapaMesasV2& m, Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(m.ListaMesas(), &e);
    }

    // Another terminal changes a table and the board's tick reloads the map;
    // what the reload posted waits.
    int FMudancas = 0;
    void tiqueQueRecarrega(TFPrincipalRestV2& w) {
        conn().executar(QStringLiteral("update mesa set nomecliente = :n where codmesa = 40"),
                        {{QStringLiteral("n"), QStringLiteral("Outro terminal %1").arg(++FMudancas)}});
        const int recargas = w.Mapa()->ListaMesas()->Recargas();
        FAgora += 15000;
        w.Frame().Processar();
        ASSERT_GT(w.Mapa()->ListaMesas()->Recargas(), recargas);
    }
};

TEST_F(PrincipalRestV2, MapaDeQuarentaMesasComFiltrosBuscaEMesaNaTela) {
    mesa::TDMRestauranteV2 dm(conn());
    TFPrincipalRestV2 w(dm, relogio());
    w.resize(1280, 800);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    w.show();
    QApplication::processEvents();
    auto& m = *w.Mapa();
    ASSERT_EQ(m.ListaMesas()->Quantidade(), 40);
    EXPECT_TRUE(w.Frame().DadosLigados());
    EXPECT_TRUE(w.Relogio()->isActive());
    EXPECT_EQ(w.Barra()->Quantidade(), 7);

    dm.QMesas.First();
    const int ocupadas = int(dm.QMesas.FieldByName(QStringLiteral("qtdocupadas")).AsInteger());
    const int conta = int(dm.QMesas.FieldByName(QStringLiteral("qtdconta")).AsInteger());
    EXPECT_EQ(m.BotaoFiltro(TFiltroMesasV2::fmTodas)->text(), QStringLiteral("Todas  40"));
    EXPECT_EQ(m.BotaoFiltro(TFiltroMesasV2::fmOcupadas)->text(), QStringLiteral("Ocupadas  %1").arg(ocupadas));
    EXPECT_EQ(m.BotaoFiltro(TFiltroMesasV2::fmConta)->text(), QStringLiteral("Conta  %1").arg(conta));
    EXPECT_EQ(m.BotaoFiltro(TFiltroMesasV2::fmLivres)->text(), QStringLiteral("Livres  %1").arg(40 - ocupadas));
    EXPECT_TRUE(m.BotaoFiltro(TFiltroMesasV2::fmTodas)->isChecked());
    EXPECT_EQ(m.PainelMesas()->InfoValor(), FormatarMoeda(dm.QMesas.FieldByName(QStringLiteral("totalsalao")).AsFloat()));

    // Open table 3: header, colours of its state, consumption with pending production.
    escolherMesa(dm, m, 3);
    EXPECT_EQ(m.CodMesaNaTela(), 3);
    EXPECT_EQ(m.Pill(), QStringLiteral("mesa 3"));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelNumero"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(m.Rotulo(QStringLiteral("lblSelNumero"))->styleSheet().contains(QStringLiteral("#1565c0")));
    EXPECT_EQ(m.Rotulo(QStringLiteral("bdgSelEstado"))->text(), QStringLiteral("ABERTA"));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelTotal"))->text(), FormatarMoeda(50.0));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelPorPessoa"))->text(), FormatarMoeda(25.0) + QStringLiteral(" por pessoa"));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelGarcom"))->text(), QStringLiteral("ANA"));
    EXPECT_EQ(m.PainelConsumo()->InfoValor(), QStringLiteral("Imprimir produção pendente (F7)"));
    EXPECT_GT(dm.QItens.RecordCount(), 0);
    EXPECT_EQ(m.ListaItens()->Quantidade(), dm.QItens.RecordCount());
    teste::Retratar(&w, QStringLiteral("principal_rest_v2"));

    // A free table reads "pronta para abrir" and "mesa livre".
    escolherMesa(dm, m, 9);
    EXPECT_EQ(m.CodMesaNaTela(), 9);
    EXPECT_EQ(m.Rotulo(QStringLiteral("bdgSelEstado"))->text(), QStringLiteral("LIVRE"));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelAbertura"))->text(), QStringLiteral("pronta para abrir"));
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblTotItens"))->text(), QStringLiteral("mesa livre"));
    EXPECT_EQ(m.ListaItens()->Quantidade(), 0);
    EXPECT_EQ(m.ListaItens()->TextoVazio(), QStringLiteral("Mesa sem itens"));
    EXPECT_EQ(m.ListaItens()->SubtextoVazio(), QStringLiteral("Selecione uma mesa aberta no mapa"));

    // Filters and search: "Ocupadas" stays down while typing; the hidden table
    // on screen keeps its header.
    QTest::mouseClick(m.BotaoFiltro(TFiltroMesasV2::fmOcupadas), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m.ListaMesas()->Quantidade(), ocupadas);
    EXPECT_EQ(m.Pill(), QStringLiteral("%1 mesas").arg(ocupadas));
    QTest::keyClicks(m.BuscaMesa(), QStringLiteral("Maria"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(m.BotaoFiltro(TFiltroMesasV2::fmOcupadas)->isChecked());
    EXPECT_EQ(m.ListaMesas()->Quantidade(), 2); // 3 and 4, both open
    EXPECT_EQ(m.Pill(), QStringLiteral("2 de 40"));
    EXPECT_EQ(m.CodMesaNaTela(), 9);
    EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelAbertura"))->text(), QStringLiteral("pronta para abrir"));
    m.BuscaMesa()->setText(QStringLiteral("50%' or '1'='1"));
    QApplication::processEvents();
    EXPECT_EQ(m.ListaMesas()->Quantidade(), 0);
    m.BuscaMesa()->clear();
    QTest::mouseClick(m.BotaoFiltro(TFiltroMesasV2::fmTodas), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(m.ListaMesas()->Quantidade(), 40);
    EXPECT_EQ(m.CodMesaNaTela(), 9);
    EXPECT_EQ(dm.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger(), 9);
}

// A table's age on the map counts from the program clock it was opened on,
// also when the machine's day is another one.
TEST_F(PrincipalRestV2, AberturaDaMesaContaNoRelogioDoPrograma) {
    const struct {
        QDateTime agora;
        QString abertura;
    } casos[] = {
        {QDateTime(QDate(2026, 12, 18), QTime(20, 30)), QStringLiteral("aberta às 19:05 · há 1 h 25 min")},
        {QDateTime(QDate(2026, 12, 19), QTime(0, 20)), QStringLiteral("aberta em 18/12 · há 5 h 15 min")},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 20)), QStringLiteral("aberta em 18/12 · há 13 d")},
    };
    for (const auto& c : casos) {
        RelogioFixo fixo(c.agora);
        Quadro q(conn(), relogio());
        escolherMesa(q.dm, *q.w.Mapa(), 3);
        EXPECT_EQ(q.w.Mapa()->Rotulo(QStringLiteral("lblSelAbertura"))->text(), c.abertura) << c.agora.toString().toStdString();
    }
}

// An open table with nothing launched yet: its empty list says how to
// launch, not to choose an open table.
TEST_F(PrincipalRestV2, MesaAbertaSemItensDizComoLancar) {
    Quadro q(conn(), relogio());
    escolherMesa(q.dm, *q.w.Mapa(), 10);
    auto& m = *q.w.Mapa();
    EXPECT_EQ(m.Rotulo(QStringLiteral("bdgSelEstado"))->text(), QStringLiteral("ABERTA"));
    EXPECT_EQ(m.ListaItens()->Quantidade(), 0);
    EXPECT_EQ(m.ListaItens()->TextoVazio(), QStringLiteral("Mesa sem itens"));
    EXPECT_EQ(m.ListaItens()->SubtextoVazio(), QStringLiteral("Lance pelo código acima ou pelo Cardápio"));
    teste::Retratar(&q.w, QStringLiteral("principal_mesa_aberta_sem_itens"));
    escolherMesa(q.dm, *q.w.Mapa(), 12);
    EXPECT_EQ(m.Rotulo(QStringLiteral("bdgSelEstado"))->text(), QStringLiteral("LIVRE"));
    EXPECT_EQ(m.ListaItens()->SubtextoVazio(), QStringLiteral("Selecione uma mesa aberta no mapa"));
}

TEST_F(PrincipalRestV2, TiqueSemMudancaNaoReleConsumoEOutroTerminalRele) {
    mesa::TDMRestauranteV2 dm(conn());
    TFPrincipalRestV2 w(dm, relogio());
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    auto& m = *w.Mapa();
    EXPECT_EQ(w.Frame().Temporizadores().Intervalo(mesa::TTiqueV2::Quadro), 15000);
    escolherMesa(dm, m, 41);
    ASSERT_EQ(m.CodMesaNaTela(), 41);
    const int cargas = m.CargasDoConsumo();
    m.ListaMesas()->RolarPara(200);
    const int rolagem = m.ListaMesas()->TopoRolagem();
    ASSERT_GT(rolagem, 0);

    FAgora += 15000;
    w.Frame().Processar();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(m.CargasDoConsumo(), cargas);
    EXPECT_EQ(m.ListaMesas()->TopoRolagem(), rolagem);
    EXPECT_EQ(m.CodMesaNaTela(), 41);
    // Once the board's rows are known, an unchanged tick sends its query only
    // and rebuilds no card.
    const int recargas = m.ListaMesas()->Recargas();
    const qint64 comandos = conn().contadorComandos();
    FAgora += 15000;
    w.Frame().Processar();
    QApplication::processEvents();
    EXPECT_EQ(conn().contadorComandos() - comandos, 1);
    EXPECT_EQ(m.ListaMesas()->Recargas(), recargas);
    EXPECT_EQ(m.TiquesSemMudanca(), 1);
    EXPECT_EQ(m.CargasDoConsumo(), cargas);

    // Another terminal launches on table 41.
    conn().executar(QStringLiteral("update mesa set dataultimoitem = now() where codmesa = 41"));
    FAgora += 15000;
    w.Frame().Processar();
    QApplication::processEvents();
    EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
    EXPECT_EQ(m.ListaMesas()->TopoRolagem(), rolagem);
    EXPECT_EQ(m.CodMesaNaTela(), 41);
}

// A quiet board: the cards' minute texts move on by themselves when their
// minute turns, only the cards whose text changed are painted again, and
// nothing is read for it. Table 10 passes its 20-minute alert; 11 goes from
// 20 to 21 minutes; 8 and 9 stay under the alert and free 12 shows none.
TEST_F(PrincipalRestV2, MinutosDosCardsAndamSozinhosERepintamSoOsQueMudaram) {
    Quadro q(conn(), relogio());
    auto& m = *q.w.Mapa();
    auto* l = m.ListaMesas();
    ASSERT_TRUE(q.dm.QMesas.Locate(QStringLiteral("codmesa"), 10));
    const QDateTime ultimo = q.dm.QMesas.FieldByName(QStringLiteral("dataultimoitem")).Value().toDateTime();
    ASSERT_TRUE(ultimo.isValid());
    const auto pill = [&](int codmesa) {
        EXPECT_TRUE(q.dm.QMesas.Locate(QStringLiteral("codmesa"), codmesa));
        return TextosCardMesa(q.dm.QMesas, Relogio::agora(), m.LimitesSemPedir()).SemPedir;
    };
    QElapsedTimer corrido;
    corrido.start();
    const QDateTime base = ultimo.addMSecs(20 * 60000 - 400);
    Relogio::usar([&] { return base.addMSecs(corrido.elapsed()); });
    struct Volta {
        ~Volta() { Relogio::fixar(QDateTime()); }
    } volta;
    EXPECT_EQ(pill(10), QString());
    EXPECT_EQ(pill(11), QStringLiteral("há 20 min"));
    // The map is shown again on the new clock, as after a board reload.
    m.hide();
    m.show();
    QApplication::processEvents();
    EXPECT_TRUE(m.RelogioDosCards()->isActive());
    EXPECT_LE(m.RelogioDosCards()->remainingTime(), 1000);

    struct Pinturas : QObject {
        QRegion regiao;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                regiao += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } pinturas;
    l->installEventFilter(&pinturas);
    const qint64 comandos = conn().contadorComandos();
    const int recargas = l->Recargas();
    QElapsedTimer espera;
    espera.start();
    while (pinturas.regiao.isEmpty() && espera.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    l->removeEventFilter(&pinturas);

    const auto card = [&](int codmesa) { return l->TelaDe(l->RetanguloDe(l->IndiceDeChave(QString::number(codmesa)))); };
    EXPECT_TRUE(pinturas.regiao.contains(card(10)));
    EXPECT_TRUE(pinturas.regiao.contains(card(11)));
    for (const int parada : {8, 9, 12})
        EXPECT_FALSE(pinturas.regiao.intersects(card(parada).adjusted(2, 2, -2, -2))) << parada;
    EXPECT_EQ(conn().contadorComandos(), comandos);
    EXPECT_EQ(l->Recargas(), recargas);
    EXPECT_EQ(pill(10), QStringLiteral("há 20 min"));
    EXPECT_EQ(pill(11), QStringLiteral("há 21 min"));
    // A tick with no text changed paints no card.
    EXPECT_EQ(m.AtualizarTemposDosCards(), 0);
}

// The operator chooses a table just before or just after a tick reloads the
// map, by a click or by a key, while the list's notice is still on its way:
// the table comes on screen with its consumption read once, and choosing it
// again reads nothing more.
TEST_F(PrincipalRestV2, MesaEscolhidaJuntoComUmaRecargaVaiParaATela) {
    Quadro q(conn(), relogio());
    auto& m = *q.w.Mapa();
    auto* l = m.ListaMesas();
    const int aDireita = l->ChaveDe(l->IndiceDeChave(QStringLiteral("3")) + 1).toInt();
    struct Caso {
        const char* nome;
        bool antesDoTique, pelaTecla;
    };
    for (const Caso c : {Caso{"clique depois do tique", false, false}, Caso{"tecla depois do tique", false, true},
                         Caso{"clique antes do tique", true, false}, Caso{"tecla antes do tique", true, true}}) {
        SCOPED_TRACE(c.nome);
        clicarNaMesa(m, 3);
        QApplication::processEvents();
        ASSERT_EQ(m.CodMesaNaTela(), 3);
        const int alvo = c.pelaTecla ? aDireita : 5;
        const int cargas = m.CargasDoConsumo();
        const auto escolher = [&] {
            if (c.pelaTecla)
                teclarNoMapa(m, Qt::Key_Right);
            else
                clicarNaMesa(m, alvo);
        };
        if (c.antesDoTique) {
            escolher();
            tiqueQueRecarrega(q.w);
        } else {
            tiqueQueRecarrega(q.w);
            escolher();
        }
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(m.CodMesaNaTela(), alvo);
        EXPECT_EQ(q.dm.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger(), alvo);
        EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelNumero"))->text(), m.NomeMesaNaTela());
        EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);

        // The same card chosen again.
        if (c.pelaTecla)
            teclarNoMapa(m, Qt::Key_Return);
        else
            clicarNaMesa(m, alvo);
        QApplication::processEvents();
        EXPECT_EQ(m.CodMesaNaTela(), alvo);
        EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
    }
}

// A search and a tick that hide the table on screen leave the cursor on
// another card without choosing it; a click on that very card chooses it.
TEST_F(PrincipalRestV2, RecargaNaoEscolheMesaEOCliqueNoCardDoCursorEscolhe) {
    Quadro q(conn(), relogio());
    auto& m = *q.w.Mapa();
    clicarNaMesa(m, 9);
    QApplication::processEvents();
    ASSERT_EQ(m.CodMesaNaTela(), 9);
    const int cargas = m.CargasDoConsumo();

    m.BuscaMesa()->setText(QStringLiteral("Maria"));
    QApplication::processEvents();
    ASSERT_EQ(m.ListaMesas()->Quantidade(), 2); // 3 and 4
    const int parada = int(q.dm.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger());
    tiqueQueRecarrega(q.w);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(q.dm.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger(), parada);
    EXPECT_EQ(m.CodMesaNaTela(), 9);
    EXPECT_EQ(m.CargasDoConsumo(), cargas);

    clicarNaMesa(m, parada);
    QApplication::processEvents();
    EXPECT_EQ(m.CodMesaNaTela(), parada);
    EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
    EXPECT_EQ(m.ListaMesas()->IndiceSelecionado(), m.ListaMesas()->IndiceDeChave(QString::number(parada)));
    teste::Retratar(&q.w, QStringLiteral("principal_rest_v2_card_do_cursor"));
    clicarNaMesa(m, parada);
    QApplication::processEvents();
    EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
}

// A search or a filter hides the table on screen and leaves the cursor on
// another card; Enter in the search box takes the focus to the map there, and
// Enter or Space on that card chooses it as a click does: its consumption is
// read once, and the key again reads nothing more.
TEST_F(PrincipalRestV2, EnterOuEspacoNoCardDoCursorEscolheAMesa) {
    Quadro q(conn(), relogio());
    auto& m = *q.w.Mapa();
    auto* l = m.ListaMesas();
    q.w.activateWindow();
    struct Caso {
        const char* nome;
        const char* busca;
        TFiltroMesasV2 filtro;
        Qt::Key tecla;
    };
    for (const Caso c : {Caso{"busca e Enter", "Maria", TFiltroMesasV2::fmTodas, Qt::Key_Return},
                         Caso{"busca e Enter do teclado numérico", "Maria", TFiltroMesasV2::fmTodas, Qt::Key_Enter},
                         Caso{"filtro e espaço", "", TFiltroMesasV2::fmConta, Qt::Key_Space}}) {
        SCOPED_TRACE(c.nome);
        m.BuscaMesa()->clear();
        QTest::mouseClick(m.BotaoFiltro(TFiltroMesasV2::fmTodas), Qt::LeftButton);
        QApplication::processEvents();
        clicarNaMesa(m, 9);
        QApplication::processEvents();
        ASSERT_EQ(m.CodMesaNaTela(), 9);

        if (c.filtro != TFiltroMesasV2::fmTodas)
            QTest::mouseClick(m.BotaoFiltro(c.filtro), Qt::LeftButton);
        EXPECT_TRUE(q.w.ExecutarTecla(Qt::Key_F3));
        QTest::keyClicks(m.BuscaMesa(), QString::fromUtf8(c.busca));
        QApplication::processEvents();
        QApplication::processEvents();
        QTest::keyClick(m.BuscaMesa(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(l->hasFocus());
        const int parada = int(q.dm.QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger());
        ASSERT_NE(parada, 9);
        ASSERT_EQ(l->IndiceFoco(), l->IndiceDeChave(QString::number(parada)));
        EXPECT_EQ(m.CodMesaNaTela(), 9);
        const int cargas = m.CargasDoConsumo();

        QTest::keyClick(l, c.tecla);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(m.CodMesaNaTela(), parada);
        EXPECT_EQ(m.Rotulo(QStringLiteral("lblSelNumero"))->text(), m.NomeMesaNaTela());
        EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
        EXPECT_EQ(l->IndiceSelecionado(), l->IndiceDeChave(QString::number(parada)));

        QTest::keyClick(l, c.tecla);
        QApplication::processEvents();
        EXPECT_EQ(m.CodMesaNaTela(), parada);
        EXPECT_EQ(m.CargasDoConsumo(), cargas + 1);
    }
}

// At 1280 x 720 the totals bar shows every text whole beside a big bill,
// the commission of a waiter whose name takes all 41 characters included,
// also of the widest letters (broken onto a second line, as at 1024 px);
// a table without a waiter keeps the height of a bar on one line.
TEST_F(PrincipalRestV2, BarraDeTotaisMostraOsTextosInteirosComNomeLongoDoGarcom) {
    conn().executar(QStringLiteral("update pedido set valortotalproduto = 12345.67, valortotalcomissao = 1234.57, "
                                   "valortotalnf = 13580.24 where codpedido = 40"));
    for (const char* nome :
         {"MARIA APARECIDA GUIMARÃES WANDERLEY NUNES", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWW"}) {
        const QString garcom = QString::fromUtf8(nome);
        SCOPED_TRACE(nome);
        ASSERT_EQ(garcom.size(), 41);
        conn().executar(QStringLiteral("update vendedor set nome = :n where codvendedor = 4"),
                        {{QStringLiteral("n"), garcom}});
        Quadro q(conn(), relogio());
        q.w.resize(1280, 720);
        auto& m = *q.w.Mapa();
        // The bar's new size reaches the page's layout a round later.
        const auto escolher = [&](int codmesa) {
            clicarNaMesa(m, codmesa);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        };
        escolher(4);
        ASSERT_EQ(q.w.size(), QSize(1280, 720));
        ASSERT_EQ(m.CodMesaNaTela(), 4);
        EXPECT_EQ(m.Rotulo(QStringLiteral("lblTotComissao"))->text(), QStringLiteral("comissão de ") + garcom);
        EXPECT_EQ(m.Rotulo(QStringLiteral("lblTotServicoRotulo"))->text(), QStringLiteral("SERVIÇO 10%"));
        EXPECT_EQ(m.Rotulo(QStringLiteral("lblTotProdutos"))->text(), FormatarMoeda(12345.67));
        teste::Retratar(&q.w, garcom.startsWith(QLatin1Char('W'))
                                  ? QStringLiteral("principal_rest_v2_totais_letras_largas")
                                  : QStringLiteral("principal_rest_v2_totais_1280x720"));

        const auto naJanela = [&](QWidget* x) { return QRect(x->mapTo(&q.w, QPoint()), x->size()); };
        auto* pn = q.w.findChild<QWidget*>(QStringLiteral("pnTotais"));
        ASSERT_NE(pn, nullptr);
        const QRect barra = naJanela(pn);
        EXPECT_TRUE(q.w.rect().contains(barra));
        EXPECT_FALSE(barra.intersects(naJanela(m.PainelConsumo())));
        for (const char* rotulo : {"lblTotProdutosRotulo", "lblTotProdutos", "lblTotItens", "lblTotMais",
                                   "lblTotServicoRotulo", "lblTotServico", "lblTotComissao"}) {
            SCOPED_TRACE(rotulo);
            QLabel* r = m.Rotulo(QLatin1String(rotulo));
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->isVisible());
            EXPECT_TRUE(barra.contains(naJanela(r)));
            const QRect area = r->contentsRect();
            const QRect texto = r->fontMetrics().boundingRect(area, r->wordWrap() ? int(Qt::TextWordWrap) : 0, r->text());
            EXPECT_LE(texto.width(), area.width()) << r->text().toStdString();
            EXPECT_LE(texto.height(), area.height()) << r->text().toStdString();
        }

        QLabel* comissao = m.Rotulo(QStringLiteral("lblTotComissao"));
        const bool umaLinha =
            comissao->fontMetrics().horizontalAdvance(comissao->text()) <= comissao->contentsRect().width();
        EXPECT_TRUE(umaLinha || garcom.startsWith(QLatin1Char('W')));
        const int altura = pn->height();
        escolher(5);
        ASSERT_EQ(m.CodMesaNaTela(), 5);
        EXPECT_TRUE(comissao->text().isEmpty());
        if (umaLinha)
            EXPECT_EQ(pn->height(), altura);
        else
            EXPECT_LT(pn->height(), altura);
    }
}

// A waiter's name of 41 letters reads whole on its table's card: it wraps
// under the customer's line, and every card of the map is as tall as that
// card needs; with short names again the cards go back to their design.
TEST_F(PrincipalRestV2, NomeLongoDoGarcomQuebraNoCardEOMapaCresce) {
    int antes = 0;
    {
        Quadro q(conn(), relogio());
        antes = q.w.Mapa()->ListaMesas()->AlturaCard();
        // A bill asked of R$ 100 or more puts its total above the badge, under
        // a waiter's line: a few pixels more than the design.
        EXPECT_GE(antes, kAlturaCardMesa);
        EXPECT_LT(antes, kAlturaCardMesa + 20);
    }
    const QString garcom = QString::fromUtf8("MARIA APARECIDA GUIMARÃES WANDERLEY NUNES");
    conn().executar(QStringLiteral("update vendedor set nome = :n where codvendedor = 4"),
                    {{QStringLiteral("n"), garcom}});
    Quadro q(conn(), relogio());
    auto& m = *q.w.Mapa();
    auto* l = m.ListaMesas();
    EXPECT_GT(l->AlturaCard(), antes);
    const int i = l->IndiceDeChave(QStringLiteral("4"));
    ASSERT_GE(i, 0);
    l->GarantirVisivel(i);
    QApplication::processEvents();
    const QRect card(l->mapTo(&q.w, l->TelaDe(l->RetanguloDe(i)).topLeft()), l->RetanguloDe(i).size());
    ASSERT_GE(card.height(), l->AlturaCard());
    // The name's lines, top to bottom, inside the card and above its badge.
    QStringList linhas;
    double topo = -1;
    for (const auto& t : ::mesalto::teste::TextosPintados(&q.w)) {
        if (t.autor != l || !card.contains(t.caixa.toAlignedRect()) || !garcom.contains(t.texto.trimmed()) ||
            t.texto.trimmed().size() < 5)
            continue;
        EXPECT_GT(t.caixa.top(), topo);
        EXPECT_LT(t.caixa.bottom(), card.bottom() - 26);
        topo = t.caixa.top();
        linhas << t.texto.trimmed();
    }
    EXPECT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), garcom);
    EXPECT_TRUE(::mesalto::teste::TextosCortados(&q.w).isEmpty())
        << ::mesalto::teste::TextosCortados(&q.w).join(QLatin1Char('\n')).toStdString();

    conn().executar(QStringLiteral("update vendedor set nome = 'ANA' where codvendedor = 4"));
    tiqueQueRecarrega(q.w);
    EXPECT_EQ(l->AlturaCard(), antes);
}

TEST_F(PrincipalRestV2, ProducaoPendente) {
    mesa::TDMRestauranteV2 dm(conn());
    TFPrincipalRestV2 w(dm, relogio());
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    auto& m = *w.Mapa();
    QList<int> enviados;
    m.EnviarParaProducao = [&](int p) { enviados << p; };

    escolherMesa(dm, m, 3);
    m.ImprimirProducaoPendente();
    EXPECT_EQ(enviados, QList<int>{30});
    EXPECT_EQ(w.UltimoAviso(), QStringLiteral("Produção pendente enviada."));
    escolherMesa(dm, m, 9);
    m.ImprimirProducaoPendente();
    EXPECT_EQ(enviados, QList<int>{30});
    EXPECT_EQ(w.UltimoAviso(), QStringLiteral("Esta mesa não tem produção pendente."));
}

} // namespace
} // namespace mesalto::mesa_telas
