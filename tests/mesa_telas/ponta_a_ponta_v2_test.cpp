// From the login to the kitchen printer: the V2 board opens after the login,
// an operator opens a table and launches "3*120" from the search box through
// the real open-table and attendant dialogs, sends the pending production, and
// Comandor's pass prints it on a raw CUPS queue.
#include "comandor/opcoes_comandor.h"
#include "comandor/servidor_impressao.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "impressao/impressores.h"
#include "mesa/dialogos_falsos.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "mesa_telas/dlg_escolher_item.h"
#include "mesa_telas/dlg_instalar.h"
#include "mesa_telas/dlg_juntar.h"
#include "mesa_telas/dlg_lancamento_mesa.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "mesa_telas/dlg_vendedor.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/selecionar_atendente_v2.h"
#include "mesa_telas/tela_principal_v2.h"
#include "plataforma/seguranca/senha.h"
#include "retrato.h"
#include "shell/dm_conexao.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "shell/log.h"
#include "shell/login/login_form.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace mesalto::mesa_telas {
namespace {

// Answers the first modal dialog of type T that appears (polling, since the
// dialog opens from an event the test does not wait on).
template <class T>
void responder(std::function<void(T*)> AAcao, int& AResposta) {
    // On the heap and without a parent, because this function returns before the dialog opens. The
    // timer deletes itself once it has answered. AResposta is held by reference, so the caller's
    // counter must outlive the wait.
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, AAcao, &AResposta] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, since the action may process events and another tick
            // would then answer the same dialog again. A modal window of another type is left
            // alone and the polling goes on.
            t->stop();
            t->deleteLater();
            ++AResposta;
            AAcao(d);
        }
    });
    t->start();
}

// Waits by running the event loop, so timers and worker answers are delivered meanwhile. The
// condition is evaluated once more on return, even after it has held, so it must bear being
// repeated.
bool esperar(const std::function<bool()>& pronto, int ms = 10000) {
    QElapsedTimer r;
    r.start();
    while (!pronto() && r.elapsed() < ms)
        QTest::qWait(20);
    return pronto();
}

// Builds a small restaurant ready for the login: an operator, two attendants, one product routed
// to a kitchen printer, and 40 tables. The V2 board is registered as the main screen.
class PontaAPontaV2 : public mesalto::teste::TesteComBanco {
    using Base = mesalto::teste::TesteComBanco;
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(mesalto::teste::exigirCups());
        teste::FonteDosRetratos();
        // The tests keep arquivo.ini in this folder and look for the performance log under it, so
        // it is set before the login window is created.
        shell::definirPastaPrograma(pasta.caminho());
        dm1.Conectar(banco().parametros());
        // The queue gets a unique name and delivers to the port of the simulated network printer,
        // where the test can inspect the jobs.
        cozinha = std::make_unique<mesalto::teste::FilaCups>(mesalto::teste::nomeFilaUnico(QStringLiteral("COZV2")), rede.porta());
        auto& c = conn();
        // Multiples of 3 and table 5 are free; each other table i is open with order 1000 + i, so
        // table 2 holds order 1002. A remainder of 1 when divided by 7 marks a table as asking for
        // the bill, for example 1, 8 and 22. Orders and tables use the same conditions, which
        // keeps each open table paired with an existing order.
        const char* const sql[] = {
            "insert into configuracao (codconfiguracao) values (1) on conflict do nothing",
            "insert into configuracao2 (codconfiguracao) values (1) on conflict do nothing",
            "update configuracao set operadorrestaurante = false",
            "update configuracao2 set usar_tela_restaurante_v2 = true",
            "insert into emitente (nomefantasia, razaosocial, telefone) values ('CASA DO TESTE', 'CASA LTDA', "
            "'1130001000')",
            "insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (11, 'ANA', 1, false), "
            "(12, 'BRUNO', null, false)",
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false)",
            "insert into grupo (codgrupo, nomegrupo, exibirgrupotablet) values (1, 'PIZZAS', true)",
            "insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, exibirtablet, inativo, "
            "tipo) values (120, 'PIZZA CALABRESA', 'UN', 30, 1, true, false, 'Produto')",
            // 40 tables: free, open and asking the bill.
            "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, dataemisao, datahoraabertura, "
            "valortotalnf, valortotalproduto) select 1000 + i, i, 11, 2, current_date, localtimestamp, 10 * i, "
            "10 * i from generate_series(1, 40) i where i % 3 <> 0 and i <> 5",
            "insert into mesa (codmesa, nome, status, fecharmesa, codpedido) select i, i::text, "
            "case when i % 3 = 0 or i = 5 then 'LIVRE' else 'ABERTA' end, i % 7 = 1, "
            "case when i % 3 = 0 or i = 5 then null else 1000 + i end from generate_series(1, 40) i",
        };
        for (const char* s : sql)
            c.executar(QString::fromUtf8(s));
        // The operator who logs in. Code 1 is also the one that attendant 11 points to.
        c.executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, inativo) values "
                                  "(1, 'ANA', 'ana', :h, false)"),
                   {{QStringLiteral("h"), seguranca::gerarHashSenha("1234", 1000)}});
        // The printer row holds the name of the CUPS queue, and its generated id then links
        // product 120 to the kitchen.
        const int impressora = c.executar(QStringLiteral("insert into impressora (nome, impressora) values "
                                                         "('COZINHA', :f) returning id"),
                                          {{QStringLiteral("f"), cozinha->nome()}})
                                   .unicoValor()
                                   .toInt();
        c.executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto) values (:i, 120)"),
                   {{QStringLiteral("i"), impressora}});
        cfg().UsarConexao(&c);
        // Reloaded after the updates above, because the shared configuration object would
        // otherwise go on answering with values cached from an earlier test.
        cfg().Recarregar();
        // Emptied first, so that the V2 board is the one the login finds.
        shell::LimparTelasPrincipais();
        RegistrarTelaPrincipalV2(c);
    }
    // Runs from the user of the connection down to its owner: the board goes first, then the
    // shared configuration lets go of the connection, and the base fixture closes last.
    void TearDown() override {
        LiberarTelaPrincipalV2();
        shell::LimparTelasPrincipais();
        cfg().UsarConexao(nullptr);
        shell::definirPastaPrograma({});
        // the login's connection module would outlive this test's database
        shell::LiberarDMConexao();
        Base::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    QString texto(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }

    mesalto::teste::PastaTemporaria pasta;
    shell::TDM1 dm1;
    shell::TDialogosGravados mensagens;
    // Declared after the recorder it points to. Members are destroyed in reverse order, so the
    // scope ends while the recorder still exists.
    shell::EscopoDialogos escopo{&mensagens};
    mesa::teste_v2::DialogosFalsos v2;
    mesalto::teste::ImpressoraDeRede rede;
    // Declared after the simulated printer, so the queue is destroyed before the printer it
    // delivers to.
    std::unique_ptr<mesalto::teste::FilaCups> cozinha;
};

TEST_F(PontaAPontaV2, LoginAbreMesaLancaEnviaEComandorImprime) {
    shell::TFLogin login(conn(), pasta.arquivo(QStringLiteral("arquivo.ini")));
    login.show();
    login.Edit1()->setText(QStringLiteral("ana"));
    login.Edit2()->setText(QStringLiteral("1234"));
    ASSERT_TRUE(login.Confirmar()) << mensagens.Textos().join('\n').toStdString();
    // A successful login shows the registered board and hides its own window.
    TFPrincipalRestV2* w = TelaPrincipalV2();
    ASSERT_TRUE(w);
    w->resize(1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(login.isVisible());
    auto& mapa = *w->Mapa();
    ASSERT_EQ(mapa.ListaMesas()->Quantidade(), 40);

    // Table 5 is free: "Abrir mesa" opens the dialog on it; the attendant is chosen there.
    ASSERT_TRUE(mapa.ListaMesas()->FocarPorChave(QStringLiteral("5")));
    // Two rounds, since work posted while the first one runs may be left for the second, and the
    // selected table must be on screen before the check below.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(mapa.CodMesaNaTela(), 5);
    int respostas = 0;
    // Prepared before the key is sent: F2 runs the modal dialog inside the call, and nothing after
    // it executes until the dialog closes.
    responder<TFAbrirMesaRestV2>(
        [](TFAbrirMesaRestV2* f) {
            EXPECT_EQ(f->CampoMesa()->Text(), QStringLiteral("5"));
            // The attendant is found by name, so the test does not depend on the order of the
            // list.
            f->Atendente()->setIndice(int(f->Atendente()->Itens().indexOf(QStringLiteral("ANA"))));
            f->Confirmar();
        },
        respostas);
    w->ExecutarTecla(Qt::Key_F2);
    EXPECT_EQ(respostas, 1);
    // The table is checked in the database straight away, while the board may lag behind and is
    // waited for separately.
    ASSERT_EQ(texto(QStringLiteral("select status from mesa where codmesa = 5")), QStringLiteral("ABERTA"));
    // The board shows it when its worker answers.
    EXPECT_TRUE(esperar([&] { return mapa.MesaNaTelaAberta(); }));
    EXPECT_FALSE(v2.visivel);

    // "3*120" Enter in the search box; the attendant chooser asks who launched.
    responder<TFSelecionarAtendenteRestV2>(
        [](TFSelecionarAtendenteRestV2* f) {
            // Attendant 12, not the 11 who goes with the operator. The ":12" in the line read
            // later proves that the chooser decided who launched it.
            f->Escolher(12);
            f->BotaoConfirmar()->Click();
        },
        respostas);
    auto* campo = mapa.BuscaProduto()->Campo();
    campo->setFocus();
    // Quantity before the asterisk, product code after it: three units of product 120.
    QTest::keyClicks(campo, QStringLiteral("3*120"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(esperar([&] { return respostas == 2 && w->UltimoAviso() == QStringLiteral("Lançado."); }))
        << w->UltimoAviso().toStdString() << " " << v2.log.join('\n').toStdString();
    // Condenses the table's lines to product, quantity, print mark and attendant. The mark tells
    // the whole story of the item: "null" once launched, "0" when sent to production, "1" when
    // printed.
    const QString linhas = QStringLiteral("select string_agg(pp.codproduto || 'x' || pp.quantidade::int || ':' || "
                                          "coalesce(pp.impressao, 'null') || ':' || pp.codvendedor, ',') "
                                          "from produtopedido pp join mesa m on m.codpedido = pp.codpedido "
                                          "where m.codmesa = 5");
    EXPECT_EQ(texto(linhas), QStringLiteral("120x3:null:12"));
    EXPECT_TRUE(esperar([&] { return mapa.ListaItens()->Quantidade() == 1; }));
    EXPECT_EQ(mapa.PainelConsumo()->InfoValor(), QStringLiteral("Imprimir produção pendente (F7)"));
    QApplication::processEvents();
    teste::Retratar(w, QStringLiteral("ponta_a_ponta_v2"));

    // The header's "Imprimir produção pendente (F7)": the line goes to "0".
    ASSERT_TRUE(mapa.PainelConsumo()->OnClickInfo);
    // Calls the header's handler directly, with the panel as its sender.
    mapa.PainelConsumo()->OnClickInfo(mapa.PainelConsumo());
    EXPECT_EQ(texto(linhas), QStringLiteral("120x3:0:12"));
    EXPECT_EQ(w->UltimoAviso(), QStringLiteral("Produção pendente enviada."));

    // Comandor's pass prints it on the kitchen queue and marks it printed.
    impressao::OpcoesImpressao o = comandor::OpcoesImpressaoComandor([this]() -> bd::Conexao& { return conn(); });
    o.esperaTrabalhoMs = 15000;
    impressao::TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); }, o);
    comandor::TServidorImpressao servidor([this]() -> bd::Conexao& { return conn(); }, unidade);
    // With the timer stopped, a pass happens only when the test calls Tick. It is stopped again
    // after each Tick in the loop, in case the pass has started it.
    servidor.Timer1().stop();
    servidor.PrepararPasses();
    ASSERT_TRUE(esperar([&] {
        servidor.Tick();
        servidor.Timer1().stop();
        return texto(linhas) == QStringLiteral("120x3:1:12");
    }, 20000));
    ASSERT_TRUE(rede.esperar(1));
    // The mark in the database does not prove what came out, so the text of the job that reached
    // the printer is read as well.
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().first());
    EXPECT_TRUE(papel.contains(QStringLiteral("PIZZA CALABRESA"))) << papel.toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("3"))) << papel.toStdString();

    // Closing with tables open asks through the V2 gate; "Continuar aberto" keeps the board.
    v2.respostas = {false};
    // The false queued above answers the closing question with a refusal, so the board must still
    // be visible afterwards.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(v2.log.last().startsWith(QStringLiteral("confirmar|Encerrar o sistema|Há mesas abertas no salão.")))
        << v2.log.join('\n').toStdString();
}

// Opening the board after the login puts up "Abrindo a comanda…" while it is
// prepared and drawn, and times the stretch in the performance log.
TEST_F(PontaAPontaV2, AberturaDaComandaMostraAguardeEMedeOsPassos) {
    {
        // The inner block closes the file, and so writes it out, before the log is restarted and
        // the login reads it.
        QFile ini(pasta.arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[parametros]\nlogdesempenho=1\n");
    }
    shell::reiniciarLogDesempenho();
    // Restarts the log when the test ends, even through a failed ASSERT, so the setting of this
    // test does not stay on for the next.
    struct Religar {
        ~Religar() { shell::reiniciarLogDesempenho(); }
    } religar;
    shell::TFLogin login(conn(), pasta.arquivo(QStringLiteral("arquivo.ini")));
    login.show();
    login.Edit1()->setText(QStringLiteral("ana"));
    login.Edit2()->setText(QStringLiteral("1234"));
    ASSERT_TRUE(login.Confirmar()) << mensagens.Textos().join('\n').toStdString();
    ASSERT_TRUE(TelaPrincipalV2());
    const QStringList esperado{QStringLiteral("aguarde|Abrindo a comanda…|preparando o mapa das mesas"),
                               QStringLiteral("aguarde|Abrindo a comanda…|desenhando o mapa das mesas"),
                               QStringLiteral("esconder")};
    // Keeps just the entries that show or hide the waiting panel. Only the first three are
    // compared, because the board may put up the panel again for its own readings.
    QStringList aguarde;
    for (const QString& l : v2.log)
        if (l.startsWith(QStringLiteral("aguarde|")) || l == QStringLiteral("esconder"))
            aguarde << l;
    EXPECT_EQ(aguarde.mid(0, 3), esperado) << v2.log.join('\n').toStdString();
    EXPECT_FALSE(v2.visivel);

    QFile log(pasta.arquivo(QStringLiteral("LOG/desempenho.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // Position of the block's heading. When it is missing the search ends at the size of the list,
    // which the next ASSERT catches.
    const int inicio = int(std::find_if(linhas.begin(), linhas.end(),
                                        [](const QString& l) {
                                            return l.contains(QStringLiteral("  Login -> comanda V2  ---- TOTAL "));
                                        }) -
                           linhas.begin());
    ASSERT_LT(inicio, linhas.size()) << linhas.join('\n').toStdString();
    QStringList passos;
    // The block ends at the first blank line. Each step is reduced to what follows the time: "12
    // ms  abc" leaves "abc".
    for (int i = inicio + 1; i < linhas.size() && !linhas[i].isEmpty(); ++i)
        passos << linhas[i].section(QStringLiteral(" ms  "), 1);
    // In this order (the board's own readings may mark steps between them).
    const QStringList marcas{QStringLiteral("DataModule da comanda"),
                             QStringLiteral("criou a tela da comanda (streaming do DFM)"),
                             QStringLiteral("criou as janelas dos controles (tela invisivel)"),
                             QStringLiteral("mostrou e pintou a comanda")};
    // Steps that are not expected are dropped and the rest keep their order, so the comparison
    // fails if a mark is missing, repeated or out of place.
    QStringList achadas;
    for (const QString& p : passos)
        if (marcas.contains(p))
            achadas << p;
    EXPECT_EQ(achadas, marcas) << linhas.join('\n').toStdString();
}

// After the login the board's keys and both menus reach the dialogs the
// program installs: the item choice, the join, the launching screen, the
// reopen screen and the waiter list.
TEST_F(PontaAPontaV2, TeclasEMenusChegamAosDialogosInstalados) {
    // The installed function captures this fixture, so the dialogs must be removed before the test
    // ends.
    InstalarDialogosMesaV2Telas([this] { return &conn(); });
    auto& r = RegistroComandosV2();
    // Answers yes for the administrator, so the menu commands are not held up by an authorisation.
    // The registry is shared, and the function is cleared at the end.
    r.AutorizarAdministrador = [] { return true; };
    // Gives order 1002, of table 2, one line already marked as printed. The dialogs that work on
    // consumption need it, and the last check expects it to be still valid.
    conn().executar(QStringLiteral(
        "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
        "valortotal, situacao, impressao, codvendedor, datahorainsercao, desconto, acrescimo, codprodutopedido) "
        "values (501, 1002, 120, 1, 30, 30, 30, 'Válido', '1', 11, localtimestamp, 0, 0, 1)"));
    shell::TFLogin login(conn(), pasta.arquivo(QStringLiteral("arquivo.ini")));
    login.show();
    login.Edit1()->setText(QStringLiteral("ana"));
    login.Edit2()->setText(QStringLiteral("1234"));
    ASSERT_TRUE(login.Confirmar()) << mensagens.Textos().join('\n').toStdString();
    TFPrincipalRestV2* w = TelaPrincipalV2();
    ASSERT_TRUE(w);
    w->resize(1280, 800);
    QApplication::processEvents();
    auto& mapa = *w->Mapa();
    ASSERT_TRUE(mapa.ListaMesas()->FocarPorChave(QStringLiteral("2")));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(mapa.CodMesaNaTela(), 2);
    ASSERT_TRUE(mapa.MesaNaTelaAberta());
    // Its lines come from the board's worker.
    ASSERT_TRUE(esperar([&] { return w->TemConsumo(); }));

    QStringList vistos;
    int respostas = 0;
    // Builds the answer used for all five dialogs: note which one appeared and close it with Esc.
    // It takes the common base class, so one function fits each type; the name is copied because
    // the answer runs later.
    const auto fechar = [&vistos](const QString& nome) {
        return [&vistos, nome](TJanelaDialogoV2* d) {
            vistos << nome;
            QTest::keyClick(d, Qt::Key_Escape);
        };
    };
    // Each responder is armed before its key, as the key does not return until its dialog has been
    // closed.
    responder<TFEscolherItemRestV2>(fechar(QStringLiteral("item")), respostas);
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F11));
    EXPECT_EQ(vistos.size(), 1) << w->UltimoAviso().toStdString() << " " << v2.log.join('\n').toStdString();
    responder<TFJuntarMesasRestV2>(fechar(QStringLiteral("juntar")), respostas);
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F5));
    responder<TFLancamentoMesaRestV2>(fechar(QStringLiteral("lancamento")), respostas);
    EXPECT_TRUE(w->ExecutarTecla(Qt::Key_F9));

    QVector<QStringList> menus;
    QString escolha;
    // Takes the place of the popup: it records the keys offered, skipping separators, and returns
    // the entry to run. The choice is captured by reference, so changing the variable is enough to
    // pick another entry the next time.
    w->EscolherNoMenu = [&](const QVector<TEntradaMenuV2>& e, const QPoint&) {
        QStringList k;
        for (const auto& x : e)
            if (!x.Separador())
                k << x.Chave;
        menus << k;
        return escolha;
    };
    escolha = QStringLiteral("reabrir");
    responder<TFReabrirMesaRestV2>(fechar(QStringLiteral("reabrir")), respostas);
    w->AbrirMenu(TMenuV2::Configuracao);
    escolha = QStringLiteral("vendedores");
    responder<TFListaVendedorRestV2>(fechar(QStringLiteral("vendedores")), respostas);
    w->AbrirMenu(TMenuV2::Configuracao);
    ASSERT_EQ(menus.size(), 2);
    EXPECT_TRUE(menus[0].contains(QStringLiteral("reabrir")));
    EXPECT_TRUE(menus[0].contains(QStringLiteral("vendedores")));
    // The order shows that each key or entry opened its own dialog; the counter then confirms that
    // each was answered once.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("item"), QStringLiteral("juntar"), QStringLiteral("lancamento"),
                                   QStringLiteral("reabrir"), QStringLiteral("vendedores")}));
    EXPECT_EQ(respostas, 5);
    // Esc must leave the data alone, so the line keeps the status it was inserted with.
    EXPECT_EQ(texto(QStringLiteral("select situacao from produtopedido where sequencia = 501")), QStringLiteral("Válido"));
    RemoverDialogosMesaV2Telas();
    r.AutorizarAdministrador = {};
}

} // namespace
} // namespace mesalto::mesa_telas
