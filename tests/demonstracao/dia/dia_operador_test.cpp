// One day of the demonstration restaurant, the way an operator works it:
// every step goes through the real login, board and dialogs with key and
// mouse events, Comandor runs as its own program and prints on private CUPS
// queues in front of stand-in network printers. Each screen passed through
// is saved, numbered, under snapshots/operator-day/.
#include "suporte/retrato_verificado.h"
#include "apps/demonstracao/dados_demonstracao.h"
#include "apps/mesalto/atendimento/atendimento.h"
#include "controles/cards/barra_status.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/kanban.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/grid/valor.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "entrega_classica_telas/entregador.h"
#include "entrega_telas/cliente_v2_telas.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "entrega_telas/quadro_delivery_v2.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "mesa_telas/abrir_mesa_v2.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/dlg_escolher_item.h"
#include "mesa_telas/dlg_instalar.h"
#include "mesa_telas/dlg_transferir.h"
#include "mesa_telas/mapa_mesas_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/selecionar_atendente_v2.h"
#include "mesa_telas/tela_principal_v2.h"
#include "montado_telas/wizard_montado_mesa.h"
#include "montado_telas/wizard_montado_venda_v2.h"
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "pagamento_caixa_telas/supervisor.h"
#include "pagamento/nfce/autoridade_falsa.h"
#include "pagamento_telas/cupom_fiscal_rest_v2.h"
#include "pagamento_telas/emissao_cupom_rest_v2.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/dm_conexao.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace mesalto::demonstracao {
namespace {

using teste::ImpressoraDeRede;

bool esperar(const std::function<bool()>& pronto, int ms = 15000) {
    QElapsedTimer r;
    r.start();
    // Waits in the event loop, not in a plain sleep, so timers, board updates and paints go on
    // between two tries. The condition is called many times and must bear being repeated.
    while (!pronto() && r.elapsed() < ms)
        QTest::qWait(20);
    // Asked once more after the time is up, so a condition that came true during the last wait
    // still counts.
    return pronto();
}

// Questions answered yes, every message kept.
struct RespostasSim : shell::TDialogosGravados {
    // Stands in for the message boxes, so a question does not hold up the run. A TAPressioneESC
    // message gets false and the others get true.
    bool ExibirMensagem(const QString& m, shell::TTipoAlerta t, const QString& l1,
                        const QString& l2) override {
        // Stored before answering; most wait failures below print these texts, which tell what the
        // program complained about.
        Mensagens.append({m, t, l1, l2});
        return t != shell::TTipoAlerta::TAPressioneESC;
    }
};

// Owns everything one day needs and takes it down again. Its step methods mostly use ASSERT, which
// ends only the method it stands in, so a failed step shows up again in the steps that build on
// it.
class DiaDoOperador : public teste::TesteComBanco {
    using Base = teste::TesteComBanco;

protected:
    // The order matters: the database and its data come first, then the printers and the files
    // that name them, then the program folder, and last the login and board, which read all of
    // these.
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(teste::exigirCups());
        // A fixed family and pixel size keep the text in the pictures independent of the desktop's
        // own font setting.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        QApplication::setFont(f);
        QDir pastaRetratos(QCoreApplication::applicationDirPath());
        pastaRetratos.cdUp();
        retratos = pastaRetratos.absoluteFilePath(QStringLiteral("snapshots/operator-day"));
        // Numbering starts at 1 in each run, so pictures left by a longer earlier run would
        // otherwise mix with the new ones.
        QDir(retratos).removeRecursively();
        QDir().mkpath(retratos);

        auto& c = conn();
        // The issuer's certificate is the test chain's; the authority is the stand-in.
        OpcoesDemonstracao od;
        // Certificate and password come from the same test chain whose authority file is written
        // to the ini below, so both ends of the connection belong together.
        od.CertificadoPfx = teste::cadeiaTeste().pfxCliente;
        od.SenhaCertificado = QString::fromLatin1(teste::cadeiaTeste().senhaCliente);
        ASSERT_EQ(CarregarDemonstracao(c, od), ResultadoDemonstracao::Carregada);
        sefaz = std::make_unique<teste::AutoridadeFalsa>();
        QFile tabela(pasta.arquivo(QStringLiteral("enderecos-nfce.tsv")));
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
        tabela.write(sefaz->tabelaEnderecos(QStringLiteral("SP")));
        tabela.close();
        // The demonstration's two printers, on queues of this run.
        cozinha = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(QStringLiteral("cozinha")),
                                                    rCozinha.porta());
        bar = std::make_unique<teste::FilaCups>(teste::nomeFilaUnico(QStringLiteral("bar")),
                                                rBar.porta());
        // Points printer 1 at this run's kitchen queue and the other one at its bar queue. The
        // names are unique to the run, so papers from another run on the same print server do not
        // land here.
        c.executar(
            QStringLiteral("update impressora set impressora = case id when 1 then :c else :b end"),
            {{QStringLiteral("c"), cozinha->nome()}, {QStringLiteral("b"), bar->nome()}});

        QFile ini(pasta.arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[RESTAURANTE]\r\ncodcaixa=1\r\n[nfce]\r\ncabundle=" +
                  QFile::encodeName(teste::cadeiaTeste().ca) + "\r\n");
        ini.close();
        // The workstation's bill printer: the bar, as scripts/run makes it the default.
        QFile conf(pasta.arquivo(QStringLiteral("confrest.ini")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        // The bill and the receipt follow this entry, which is why the test later looks for both
        // among the bar's papers.
        conf.write(QStringLiteral("[impressora]\r\nconta=%1\r\n").arg(bar->nome()).toUtf8());
        conf.close();
        // Set only after the files are written and closed, and before the login and the board are
        // created, which work from this folder.
        shell::definirPastaPrograma(pasta.caminho());
        dm1.Conectar(banco().parametros());
        // cfg() is one object for the whole process, so it may still hold an earlier test's
        // settings. Giving it this connection and reloading replaces them.
        cfg().UsarConexao(&c);
        cfg().Recarregar();

        // What the program installs at start, on its connection.
        programa::TOpcoesAtendimento oa;
        oa.Dashboard = false;
        programa::InstalarAtendimento(c, oa);
        // The login window must exist before the next call, which ties the till to it.
        login = std::make_unique<shell::TFLogin>(c, pasta.arquivo(QStringLiteral("arquivo.ini")));
        programa::InstalarCaixaDoLogin(c, *login);
        // Empties the list of main screens before the board is registered, so the login has just
        // this one to open.
        shell::LimparTelasPrincipais();
        mesa_telas::RegistrarTelaPrincipalV2(c);
    }
    // Goes roughly backwards through SetUp, so windows and global hooks let go of the connection
    // before the base class takes the database away.
    void TearDown() override {
        // Emptied first: a timer that is still polling finds no queue entry and returns at once,
        // so no late answer acts on a window during the take-down.
        respostas.clear();
        if (comandor) {
            // Asks politely first and kills only after ten seconds. The second wait collects the
            // ended process before its QProcess object is destroyed. The pointer is null when the
            // test stopped before starting the program.
            comandor->terminate();
            if (!comandor->waitForFinished(10000))
                comandor->kill();
            comandor->waitForFinished(5000);
        }
        mesa_telas::LiberarTelaPrincipalV2();
        shell::LimparTelasPrincipais();
        login.reset();
        // These tables belong to the process, and what SetUp installed in them refers to this
        // test's connection and login. Assigning empty values removes all of it at once.
        shell::ServicosPrincipal() = {};
        shell::GanchosTelasCaixa() = {};
        // The settings object outlives the test, so it must drop the connection while that
        // connection still exists.
        cfg().UsarConexao(nullptr);
        shell::definirPastaPrograma({});
        // the login's connection module would outlive this test's database
        shell::LiberarDMConexao();
        Base::TearDown();
    }
    // Short access to the settings object shared by the whole process, so changes made through it
    // are seen by the screens too.
    static domain::TcConfiguracaoRestV2& cfg() {
        return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    }
    // Reads the database beside the screens, so a step can compare what a window shows with what
    // was really stored.
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) {
        return conn().executar(sql, p).unicoValor();
    }

    // Saves what the operator sees now, numbered in the order of the day.
    void retratar(QWidget* w, const QString& nome) {
        // Lets pending layouts and paints finish, so the picture shows the state after the last
        // key and not the one before it.
        QApplication::processEvents();
        // The counter goes up before use and is padded to two digits, so the first picture of the
        // day is 01_login and a listing by name follows the day.
        teste::RetratarVerificado(
            w, QStringLiteral("operator-day"),
            QStringLiteral("%1_%2").arg(++passo, 2, 10, QLatin1Char('0')).arg(nome));
    }
    // Null until the login has opened the board, so entrar() tests it before use.
    mesa_telas::TFPrincipalRestV2* quadro() { return mesa_telas::TelaPrincipalV2(); }
    // The till's segment of the board's status bar, with its state.
    QString caixaNaBarra() {
        // Each key is "caixa" plus the state, so mid(5) leaves the state: a visible "caixafechado"
        // item with the text "Caixa 1" gives "Caixa 1 fechado". The first visible item wins.
        for (const char* chave : {"caixaaberto", "caixafechado", "caixasemestado"}) {
            auto* i = quadro()->Barra()->ItemDaChave(QLatin1String(chave));
            if (i && i->Visivel())
                return i->Texto() + QLatin1Char(' ') + QString::fromLatin1(chave).mid(5);
        }
        // Empty while no till item is visible, which makes the waiting callers try again.
        return {};
    }
    // Goes straight through the board's pointer, so it is usable only after entrar() has
    // succeeded.
    mesa_telas::TMapaMesasV2& mapa() { return *quadro()->Mapa(); }
    // A modal dialog of type T, answered by `acao` when it shows, in the order
    // the answers were queued. One timer per answer: an answer that opens
    // another modal dialog runs inside it, and a timer never fires again
    // while its own slot runs.
    template <class T> void quandoAparecer(std::function<void(T*)> acao) {
        // Every answer gets its own number. lancar() and lancarPizza() remember it to withdraw an
        // answer whose window may not come.
        const int id = ++ultimaResposta;
        respostas.push_back(id);
        // Owned by robo, so a timer whose window never appeared is deleted with the fixture.
        auto* t = new QTimer(&robo);
        QObject::connect(t, &QTimer::timeout, t, [this, t, id, acao] {
            // Only the answer at the head of the queue may act. That is how two answers for the
            // same window type, such as the two supervisor ones in abrirCaixa(), keep their order.
            if (respostas.empty() || respostas.front() != id)
                return;
            // The cast gives null for a window of another type, and the timer simply tries again
            // at its next tick.
            auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            t->stop();
            // Taken out of the queue before it runs. The action may open the next dialog and wait
            // inside it, and that dialog's answer can act only once it is at the head.
            respostas.erase(respostas.begin());
            acao(d);
            // Deleted later because this code still runs inside the timer's own signal.
            t->deleteLater();
        });
        t->start(30);
    }
    void clicar(QWidget* w) {
        // Catches a findChild() that found nothing, and the next check catches a disabled button,
        // which would swallow the click and leave the test waiting for a window that never opens.
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // A key pressed on the board, as the window in front (its F-keys are
    // window shortcuts).
    void tecla(Qt::Key k) {
        quadro()->activateWindow();
        QApplication::setActiveWindow(quadro());
        (void)QTest::qWaitForWindowActive(quadro(), 2000);
        // The key goes to the focused widget, as from a real keyboard, but only when that widget
        // is in the board. With the focus elsewhere, or nowhere, the board itself gets it.
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo && alvo->window() == quadro() ? alvo : quadro(), k);
    }
    // Types into the board's product search and presses Enter.
    void digitarNaBusca(const QString& texto) {
        // Sends the text as single key events, so the field's own handling of "2*23" is tested and
        // not just a value set from outside.
        auto* campo = mapa().BuscaProduto()->Campo();
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    // ---- the day, step by step

    void entrar(const QString& usuario, const QString& senha) {
        login->show();
        QTest::keyClicks(login->Edit1(), usuario);
        QTest::keyClicks(login->Edit2(), senha);
        retratar(login.get(), QStringLiteral("login"));
        clicar(login->BtnConfirmar());
        // The board appearing is the proof of a good login; on failure the recorded messages tell
        // why it was refused.
        ASSERT_TRUE(esperar([this] { return quadro() && quadro()->isVisible(); }))
            << mensagens.Textos().join('\n').toStdString();
        quadro()->resize(1280, 800);
        // The 20 tables of the demonstration data; fewer means the board came up before or without
        // its cards.
        ASSERT_EQ(mapa().ListaMesas()->Quantidade(), 20);
        retratar(quadro(), QStringLiteral("quadro"));
    }

    // Queues five answers and then clicks the Caixa button once. The windows come nested in each
    // other, so nothing could be queued between them after the click.
    void abrirCaixa(const QString& fundo) {
        bool abriu = false;
        // First showing of the supervisor: its opening button leads to the operator choice, so the
        // next answer runs while this click is still in progress.
        quandoAparecer<pagamento::caixa_telas::TFSupervisor>(
            [this](pagamento::caixa_telas::TFSupervisor* s) {
                retratar(s, QStringLiteral("supervisor"));
                QTest::mouseClick(s->Botao(pagamento::caixa_telas::TBotaoSupervisor::Abertura),
                                  Qt::LeftButton);
            });
        quandoAparecer<pagamento::caixa_telas::TFSelecionaOperador>(
            [this](pagamento::caixa_telas::TFSelecionaOperador* o) {
                // Chosen by the name shown in the list, so a changed name in the demonstration
                // data breaks the step here.
                o->Lista()->setCurrentIndex(o->Lista()->findText(QStringLiteral("Administrador")));
                retratar(o, QStringLiteral("caixa_operador"));
                QTest::mouseClick(o->BotaoConfirmar(), Qt::LeftButton);
            });
        quandoAparecer<pagamento::caixa_telas::TFSuprimentoSangria>(
            [this, fundo](pagamento::caixa_telas::TFSuprimentoSangria* s) {
                // Selecting everything first makes the typed amount replace what the field already
                // holds; otherwise the digits would be added to it.
                s->Valor()->selectAll();
                QTest::keyClicks(s->Valor(), fundo);
                retratar(s, QStringLiteral("caixa_fundo"));
                QTest::mouseClick(s->BotaoConfirmar(), Qt::LeftButton);
            });
        // The flag is set only here, so a true value at the end means the opening receipt's
        // preview really came up. reject() closes it without printing.
        quandoAparecer<QPrintPreviewDialog>([this, &abriu](QPrintPreviewDialog* p) {
            retratar(p, QStringLiteral("caixa_comprovante"));
            abriu = true;
            p->reject();
        });
        // Once the till is open the supervisor is in front again, and this second answer for the
        // same type closes it.
        quandoAparecer<pagamento::caixa_telas::TFSupervisor>(
            [this](pagamento::caixa_telas::TFSupervisor* s) {
                retratar(s, QStringLiteral("caixa_aberto"));
                s->reject();
            });
        // The till's figures come with the board's worker.
        esperar([this] { return caixaNaBarra() == QStringLiteral("Caixa 1 fechado"); });
        // The wait's own result is not used; comparing the text afterwards prints what the bar
        // really showed when the time ran out.
        EXPECT_EQ(caixaNaBarra(), QStringLiteral("Caixa 1 fechado"));
        clicar(quadro()->findChild<QWidget*>(QStringLiteral("btCaixa")));
        // An empty queue means that each of the five windows appeared and was answered in turn.
        // The message prints how many were left.
        ASSERT_TRUE(esperar([this] { return respostas.empty(); })) << respostas.size();
        EXPECT_TRUE(abriu);
        // The board's status bar follows the till just opened.
        esperar([this] { return caixaNaBarra() == QStringLiteral("Caixa 1 aberto"); });
        EXPECT_EQ(caixaNaBarra(), QStringLiteral("Caixa 1 aberto"));
        EXPECT_TRUE(
            valor(QStringLiteral("select operadoraberto from caixa where codcaixa = 1")).toBool());
    }

    // Opens a free table for the named attendant and answers its order code, which the later steps
    // use to find the order in the database.
    int abrirMesa(int mesa, const QString& atendente) {
        // The card chosen once, as the operator does, whether or not the
        // board's timer is reloading it meanwhile.
        mapa().ListaMesas()->FocarPorChave(QString::number(mesa));
        // F2 acts on the table shown on the board, so the key must wait until the chosen card's
        // table is the one on screen.
        EXPECT_TRUE(esperar([&] { return mapa().CodMesaNaTela() == mesa; }))
            << "cards " << mapa().ListaMesas()->Quantidade() << ", on screen " << mapa().CodMesaNaTela()
            << ", messages: " << mensagens.Textos().join('|').toStdString();
        // Queued before F2, because the key does not return while the opening dialog is up.
        quandoAparecer<mesa_telas::TFAbrirMesaRestV2>(
            [this, atendente](mesa_telas::TFAbrirMesaRestV2* f) {
                // The attendant is found by the text in the combo, so the name must match the list
                // exactly.
                f->Atendente()->setIndice(int(f->Atendente()->Itens().indexOf(atendente)));
                retratar(f, QStringLiteral("abrir_mesa"));
                f->Confirmar();
            });
        tecla(Qt::Key_F2);
        EXPECT_TRUE(esperar([this] { return respostas.empty(); }));
        EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = :m"),
                        {{QStringLiteral("m"), mesa}})
                      .toString(),
                  QStringLiteral("ABERTA"));
        // As the operator waits for the board to show it open.
        EXPECT_TRUE(esperar([&] { return mapa().CodMesaNaTela() == mesa && mapa().PodeLancarAgora(); }));
        // Read from the table's row, which holds the current order. A null there becomes 0, and
        // the test stops on it.
        return valor(QStringLiteral("select codpedido from mesa where codmesa = :m"),
                     {{QStringLiteral("m"), mesa}})
            .toInt();
    }

    // One line from the search box ("2*23", "0,452*31"); the attendant
    // chooser answers when the settings ask who launched.
    void lancar(const QString& texto, int codVendedor) {
        // The count before typing is the reference: a longer list shows that the line was
        // launched, whatever the table held already.
        const int antes = mapa().ListaItens()->Quantidade();
        quandoAparecer<mesa_telas::TFSelecionarAtendenteRestV2>(
            [codVendedor](mesa_telas::TFSelecionarAtendenteRestV2* f) {
                f->Escolher(codVendedor);
                f->BotaoConfirmar()->Click();
            });
        // Remembers the chooser's answer just queued, to withdraw it below when the settings did
        // not ask.
        const int id = ultimaResposta;
        digitarNaBusca(texto);
        ASSERT_TRUE(esperar([&] { return mapa().ListaItens()->Quantidade() > antes; }))
            << quadro()->UltimoAviso().toStdString() << "|"
            << mensagens.Textos().join('|').toStdString();
        // An unused answer left at the head of the queue would block every later one. Once its
        // number is gone, its timer can no longer act.
        std::erase(respostas, id);
    }

    // The built-to-order pizza from the search box, by keys: the size, M for
    // half-and-half, two flavours, an edge, and Enter on the note launches.
    void lancarPizza(int tamanho, int sabor, int outroSabor, int borda) {
        // Drives the wizard by digits that pick an entry in the current step, not by product keys.
        // The test's call with 2, 1, 4 and 1 takes the large size, mussarela, quatro queijos and
        // the catupiry edge.
        const int antes = mapa().ListaItens()->Quantidade();
        quandoAparecer<montado::TFWizardMontadoVendaV2>(
            [=, this](montado::TFWizardMontadoVendaV2* f) {
                // Hides the board's tecla() inside this answer. Keys go to the focused widget when
                // it belongs to the wizard, and otherwise to the wizard itself.
                auto tecla = [f](int k) {
                    QTest::keyClick(QApplication::focusWidget() &&
                                            f->isAncestorOf(QApplication::focusWidget())
                                        ? QApplication::focusWidget()
                                        : static_cast<QWidget*>(f),
                                    Qt::Key(k));
                };
                auto botao = [f](const QString& texto) {
                    for (auto* b : f->findChildren<QPushButton*>())
                        if (b->text() == texto && b->isVisible())
                            return b;
                    return static_cast<QPushButton*>(nullptr);
                };
                retratar(f, QStringLiteral("pizza_tamanho"));
                // Qt's digit key codes follow one another, so Key_0 + 2 is Key_2. Entries above 9
                // cannot be chosen this way.
                tecla(Qt::Key_0 + tamanho);
                tecla(Qt::Key_Return);
                tecla(Qt::Key_M);
                QPushButton* meio = botao(QStringLiteral("Meio a meio"));
                // The button's style is what shows the operator that half-and-half is on, so the
                // check looks at the colours. It also fails when no visible button has that text.
                EXPECT_TRUE(meio && meio->styleSheet().contains(QStringLiteral("#1F3552;color:white")))
                    << "M turns half-and-half on";
                // Two flavours in a row work only because M came first; the medium size, with its
                // one flavour, would not take the second.
                tecla(Qt::Key_0 + sabor);
                tecla(Qt::Key_0 + outroSabor);
                retratar(f, QStringLiteral("pizza_sabores"));
                tecla(Qt::Key_Return);
                tecla(Qt::Key_0 + borda);
                retratar(f, QStringLiteral("pizza_borda"));
                tecla(Qt::Key_Return);
                // The kitchen note, the last step: nothing typed; Enter launches.
                retratar(f, QStringLiteral("pizza_observacao"));
                tecla(Qt::Key_Return);
                (void)botao;
                // A wizard that refused the last Enter would stay modal, and the key that opened
                // it would not return. It is closed by force with its warning recorded, so the run
                // fails instead of hanging.
                if (f->isVisible()) {
                    ADD_FAILURE() << "wizard still open: " << f->TextoAviso().toStdString() << " | "
                                  << mensagens.Textos().join('|').toStdString();
                    f->done(QDialog::Rejected);
                }
            });
        quandoAparecer<mesa_telas::TFSelecionarAtendenteRestV2>(
            [](mesa_telas::TFSelecionarAtendenteRestV2* f) {
                f->Escolher(2);
                f->BotaoConfirmar()->Click();
            });
        const int atendente = ultimaResposta;
        // 10 is the built-to-order pizza's product code, so Enter opens the wizard and does not
        // launch a line.
        digitarNaBusca(QStringLiteral("10"));
        ASSERT_TRUE(esperar([&] { return mapa().ListaItens()->Quantidade() > antes; }))
            << quadro()->UltimoAviso().toStdString() << "|"
            << mensagens.Textos().join('|').toStdString();
        // Only the attendant's answer is withdrawn. It was queued behind the wizard's, so it could
        // act only after the wizard's had been taken.
        std::erase(respostas, atendente);
    }

    // F6 on the board: the item picker takes the item's number, the transfer
    // dialog the destination table found by its number.
    void transferirItem(int pedido, int produto, int destino) {
        // The picker asks for the line's own number and not the product's, so it is looked up
        // first. A missing line gives 0 and stops the step.
        const int item =
            valor(QStringLiteral(
                      "select codprodutopedido from produtopedido where codpedido = :p and "
                      "codproduto = :c"),
                  {{QStringLiteral("p"), pedido}, {QStringLiteral("c"), produto}})
                .toInt();
        ASSERT_GT(item, 0);
        quandoAparecer<mesa_telas::TFEscolherItemRestV2>(
            [=, this](mesa_telas::TFEscolherItemRestV2* f) {
                QTest::keyClicks(f->Numero()->Campo(), QString::number(item));
                retratar(f, QStringLiteral("transferir_qual_item"));
                QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
            });
        quandoAparecer<mesa_telas::TFTransferirProdutoRestV2>(
            [=, this](mesa_telas::TFTransferirProdutoRestV2* f) {
                // Types the number into the destination search; the event round that follows lets
                // the list be filtered before its first entry is used.
                QTest::keyClicks(f->Busca()->Campo(), QString::number(destino));
                QApplication::processEvents();
                ASSERT_GE(f->Grade()->count(), 1);
                QListWidget* g = f->Grade();
                // A list widget takes mouse events on its viewport, so the click goes there, at
                // the centre of the first entry.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                  g->visualItemRect(g->item(0)).center());
                // The search may leave more than one table in the list, so this makes sure that
                // the first entry is the wanted one before confirming.
                EXPECT_EQ(f->CodDestino(), destino);
                retratar(f, QStringLiteral("transferir_destino"));
                QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
            });
        // The destination is free: it is opened for the item, with its attendant.
        quandoAparecer<mesa_telas::TFAbrirMesaRestV2>([this](mesa_telas::TFAbrirMesaRestV2* f) {
            f->Atendente()->setIndice(int(f->Atendente()->Itens().indexOf(QStringLiteral("ANA"))));
            retratar(f, QStringLiteral("transferir_abre_mesa"));
            QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
        });
        // Pressed after three answers are queued: the item picker, the destination and the opening
        // of the free table.
        tecla(Qt::Key_F6);
        ASSERT_TRUE(esperar([this] { return respostas.empty(); }))
            << mensagens.Textos().join('|').toStdString();
        // Valid on the destination's order only (the source keeps it cancelled).
        const QString validos =
            QStringLiteral("select count(*) from produtopedido pp join mesa m on m.codpedido = "
                           "pp.codpedido where m.codmesa = :m and pp.codproduto = :c and "
                           "pp.situacao = 'Válido'");
        EXPECT_EQ(valor(validos, {{QStringLiteral("m"), destino}, {QStringLiteral("c"), produto}})
                      .toInt(),
                  1);
        // The source is written here as table 5, so this helper fits only transfers from that
        // table.
        EXPECT_EQ(
            valor(validos, {{QStringLiteral("m"), 5}, {QStringLiteral("c"), produto}}).toInt(), 0);
        retratar(quadro(), QStringLiteral("item_transferido"));
    }

    // F8 on the board with the table on screen opens its payment; F3 there
    // sends the bill for checking (the bill paper), Esc goes back.
    void pedirConta(int mesa) {
        // Chooses the card again on every try, so a reload that puts the focus elsewhere does not
        // leave the wrong table on screen. F8 would then open another table's bill.
        EXPECT_TRUE(esperar([&] {
            mapa().ListaMesas()->FocarPorChave(QString::number(mesa));
            QApplication::processEvents();
            return mapa().CodMesaNaTela() == mesa;
        }));
        quandoAparecer<pagamento_telas::TFPagamentoRestV2>(
            [this](pagamento_telas::TFPagamentoRestV2* f) {
                f->resize(1130, 680);
                retratar(f, QStringLiteral("pagamento"));
                QTest::keyClick(f, Qt::Key_F3);
                retratar(f, QStringLiteral("conta_conferida"));
                QTest::keyClick(f, Qt::Key_Escape);
                // Esc should have closed the payment window. If not, it is recorded as a failure
                // and closed by force, because the F8 that opened it is still waiting.
                if (f->isVisible()) {
                    ADD_FAILURE() << "payment still open";
                    f->done(QDialog::Rejected);
                }
            });
        tecla(Qt::Key_F8);
        ASSERT_TRUE(esperar([this] { return respostas.empty(); }))
            << mensagens.Textos().join('|').toStdString();
        retratar(quadro(), QStringLiteral("conta_pedida"));
    }

    // F8 again: the card takes all but 40,00, cash 50,00 (10,00 of change);
    // Enter records the close, the consumer screen takes a CPF, the emission
    // window shows the authority's answer. Answers the receipt's title.
    QString pagar(int mesa, double total) {
        // The same repeated choice of card as for the bill; this time the wrong table would not
        // just be shown but paid.
        EXPECT_TRUE(esperar([&] {
            mapa().ListaMesas()->FocarPorChave(QString::number(mesa));
            QApplication::processEvents();
            return mapa().CodMesaNaTela() == mesa;
        }));
        // Written the Brazilian way because it is typed into the field: a total of 136.52 gives
        // "96,52". From a thousand on, the text also has the group point.
        const QString cartao =
            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total - 40, 'f', 2);
        QString titulo;
        quandoAparecer<pagamento_telas::TFPagamentoRestV2>(
            [=, this](pagamento_telas::TFPagamentoRestV2* f) {
                f->resize(1130, 680);
                // One payment as the keyboard enters it: the digit picks the method, the value is
                // typed into the amount field, and Enter takes it.
                auto forma = [f](int tecla, const QString& v) {
                    QTest::keyClick(f, Qt::Key(Qt::Key_0 + tecla));
                    QTest::keyClicks(f->CampoValor()->Edit(), v);
                    QTest::keyClick(f->CampoValor()->Edit(), Qt::Key_Return);
                };
                forma(2, cartao);
                // The card left exactly 40,00 open, so 50,00 in cash makes 10,00 of change. Cash
                // comes last because the change arises from what is still due.
                forma(1, QStringLiteral("50,00"));
                retratar(f, QStringLiteral("pagamento_com_troco"));
                EXPECT_TRUE(f->BotaoGravar()->isEnabled());
                // This Enter records the close and leads on to the confirmation, the consumer
                // screen and the emission window, answered by the three entries queued below.
                QTest::keyClick(f, Qt::Key_Return);
            });
        quandoAparecer<mesa_telas::TFConfirmarV2>([this](mesa_telas::TFConfirmarV2* f) {
            retratar(f, QStringLiteral("fechar_mesa"));
            QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
        });
        quandoAparecer<pagamento_telas::TFCupomFiscalRestV2>(
            [this](pagamento_telas::TFCupomFiscalRestV2* f) {
                QTest::keyClicks(f->Documento()->Campo(), QStringLiteral("52998224725"));
                retratar(f, QStringLiteral("consumidor"));
                QTest::keyClick(f, Qt::Key_Return);
                // When Enter leaves the screen open, for instance because it only left the
                // document field, the emission is started directly.
                if (f->isVisible())
                    f->Emitir();
            });
        quandoAparecer<pagamento_telas::TFEmissaoCupomRestV2>(
            [this, &titulo](pagamento_telas::TFEmissaoCupomRestV2* f) {
                // The worker, the stored result and the title do not have to change in the same
                // moment. All three must have left the emitting state before the title is read, or
                // the test could pick up the passing one.
                EXPECT_TRUE(esperar(
                    [f] {
                        return !f->Emitindo() &&
                               f->Regras()->Retorno().Estado !=
                                   pagamento_telas::TEstadoCupomV2::ecEmitindo &&
                               !f->TituloCabecalho()->text().startsWith(QStringLiteral("Emitindo"));
                    },
                    60000));
                titulo = f->TituloCabecalho()->text();
                retratar(f, QStringLiteral("nfce"));
                QTest::keyClick(f, Qt::Key_Return);
            });
        tecla(Qt::Key_F8);
        // Longer than the 60 seconds the emission answer may take, since that wait runs inside
        // this one.
        EXPECT_TRUE(esperar([this] { return respostas.empty(); }, 90000))
            << mensagens.Textos().join('|').toStdString();
        retratar(quadro(), QStringLiteral("mesa_paga"));
        // Stays empty when the emission window never came, which then fails the caller's
        // comparison.
        return titulo;
    }

    // The till's supervision screen from the board's Caixa button, driven as
    // the operator goes: a withdrawal of `sangria`, then the close (the count
    // typed when asked), every receipt's preview looked at and closed.
    void sangriaEFechamento(const QString& sangria, const QString& contado) {
        // The windows here do not come in a fixed number or order, as the count may or may not be
        // asked. A single robot therefore answers by window type, and this counter tells which
        // supervisor button is next.
        int etapa = 0; // 0: withdraw, 1: close, 2: leave
        QStringList vistos;
        // The window already scheduled for an answer, so that a second tick does not schedule it
        // again. A QPointer turns null by itself when the window is destroyed.
        QPointer<QWidget> tratando;
        QTimer operador;
        auto agir = [&](QWidget* m) {
            if (auto* s = qobject_cast<pagamento::caixa_telas::TFSupervisor*>(m)) {
                if (etapa == 0) {
                    retratar(s, QStringLiteral("supervisor_sangria"));
                    // Counted before the click, because the click returns only after the windows
                    // it opens are done, and the supervisor may be met again in between.
                    ++etapa;
                    QTest::mouseClick(s->Botao(pagamento::caixa_telas::TBotaoSupervisor::Sangria),
                                      Qt::LeftButton);
                } else if (etapa == 1) {
                    ++etapa;
                    QTest::mouseClick(
                        s->Botao(pagamento::caixa_telas::TBotaoSupervisor::Fechamento),
                        Qt::LeftButton);
                } else {
                    retratar(s, QStringLiteral("caixa_fechado"));
                    s->reject();
                }
            } else if (auto* d = qobject_cast<pagamento::caixa_telas::TFSuprimentoSangria*>(m)) {
                vistos << d->windowTitle();
                // Replaces the proposed amount with the one passed in.
                d->Valor()->selectAll();
                QTest::keyClicks(d->Valor(), sangria);
                retratar(d, QStringLiteral("sangria"));
                QTest::mouseClick(d->BotaoConfirmar(), Qt::LeftButton);
            } else if (auto* c =
                           qobject_cast<pagamento::caixa_telas::TFConferenciaFechamento*>(m)) {
                vistos << QStringLiteral("contagem");
                for (auto* e : c->Edits()) {
                    e->selectAll();
                    QTest::keyClicks(e, contado);
                    // Only the first field gets the counted amount; the others keep what they
                    // show.
                    break;
                }
                retratar(c, QStringLiteral("contagem"));
                QTest::mouseClick(c->BotaoGravar(), Qt::LeftButton);
            } else if (auto* p = qobject_cast<QPrintPreviewDialog*>(m)) {
                vistos << p->windowTitle();
                retratar(p, QStringLiteral("previa"));
                p->reject();
            } else {
                // An unexpected window is noted by its class name, so the failure text tells which
                // one held up the close.
                vistos << QStringLiteral("?") + m->metaObject()->className();
            }
        };
        // Each answer runs on its own zero timer, so the robot keeps polling
        // while an answer's nested window is open.
        QObject::connect(&operador, &QTimer::timeout, &operador, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible() || tratando == m)
                return;
            tratando = m;
            // The window is the context object of the call, so Qt drops the answer if the window
            // is destroyed before it runs.
            QTimer::singleShot(0, m, [&, m] {
                // Cleared just before acting, so the supervisor can be answered again each time it
                // comes back to the front.
                tratando = nullptr;
                agir(m);
            });
        });
        operador.start(60);
        clicar(quadro()->findChild<QWidget*>(QStringLiteral("btCaixa")));
        // The click comes back only when the supervisor has been closed, so the robot has nothing
        // left to answer here.
        operador.stop();
        esperar([this] { return caixaNaBarra() == QStringLiteral("Caixa 1 fechado"); });
        EXPECT_EQ(caixaNaBarra(), QStringLiteral("Caixa 1 fechado"));
        // 2 means that both the withdrawal and the close were asked for; the list of windows seen
        // shows where a shorter run stopped.
        EXPECT_EQ(etapa, 2) << vistos.join('|').toStdString() << " | "
                            << mensagens.Textos().join('|').toStdString();
        EXPECT_TRUE(vistos.contains(QStringLiteral("Sangria"))) << vistos.join('|').toStdString();
        EXPECT_FALSE(
            valor(QStringLiteral("select operadoraberto from caixa where codcaixa = 1")).toBool())
            << vistos.join('|').toStdString() << " | "
            << mensagens.Textos().join('|').toStdString();
    }

    // The Delivery tab: F3 takes a delivery order for the registered
    // customer (the neighbourhood's fee applied) on the entry screen, paid
    // in cash on recording; the board dispatches it with the courier and
    // finishes it. Answers the order's code.
    int entregar(const QString& cliente, const QString& produto, const QString& dinheiro) {
        clicar(quadro()->findChild<QWidget*>(QStringLiteral("btAbaDelivery")));
        auto* pagina = quadro()->findChild<entrega_telas::TFQuadroDeliveryRestV2*>();
        EXPECT_TRUE(pagina);
        // Without the page nothing below can work. The 0 is not a valid order code and stops the
        // test at the caller.
        if (!pagina)
            return 0;
        EXPECT_TRUE(esperar([pagina] { return pagina->isVisible(); }));
        retratar(quadro(), QStringLiteral("quadro_delivery"));
        QStringList vistos;
        // Each showing of a window answered once (a window may come back).
        QList<QPointer<QWidget>> feitos;
        QTimer operador;
        // Answers whichever window is in front, by its type, for the whole life of the order:
        // taking it, paying, dispatching and finishing. Each window seen goes into the list
        // printed on failure.
        auto agir = [&](QWidget* m) {
            // Keeps only what follows the last "::", so the log reads "TFPagamentoRestV2" without
            // its namespace.
            vistos << QString::fromLatin1(m->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (auto* f = qobject_cast<entrega_telas::TFSelecionarClienteRestV2*>(m)) {
                QTest::keyClicks(f->Busca()->EditNativo(), cliente);
                f->Pesquisar();
                retratar(f, QStringLiteral("entrega_cliente"));
                f->Escolher();
            } else if (auto* f = qobject_cast<entrega_telas::TFLancamentoEntregaRestV2*>(m)) {
                QTest::keyClicks(f->Busca()->EditNativo(), produto);
                QTest::keyClick(f->Busca()->EditNativo(), Qt::Key_Return);
                // Enter alone accepts the quantity as offered, and the next one leaves the note
                // empty. F3 then records the order.
                QTest::keyClick(f->Quantidade()->EditNativo(), Qt::Key_Return);
                QTest::keyClick(f->Observacao()->EditNativo(), Qt::Key_Return);
                retratar(f, QStringLiteral("entrega_lancamento"));
                QTest::keyClick(f, Qt::Key_F3);
            } else if (auto* f = qobject_cast<pagamento_telas::TFPagamentoRestV2*>(m)) {
                // Paid on recording; at the finish the payment is already there.
                f->resize(1130, 680);
                // A disabled save button means that the amount is still open, so cash is entered.
                // When the window comes back for a paid order the button is already enabled, and
                // typing again would add a second payment.
                if (!f->BotaoGravar()->isEnabled()) {
                    QTest::keyClick(f, Qt::Key_1);
                    QTest::keyClicks(f->CampoValor()->Edit(), dinheiro);
                    QTest::keyClick(f->CampoValor()->Edit(), Qt::Key_Return);
                }
                retratar(f, QStringLiteral("entrega_pagamento"));
                QTest::keyClick(f, Qt::Key_Return);
            } else if (auto* f = qobject_cast<pagamento_telas::TFCupomFiscalRestV2*>(m)) {
                retratar(f, QStringLiteral("entrega_consumidor"));
                QTest::keyClick(f, Qt::Key_Return);
                if (f->isVisible())
                    f->Emitir();
            } else if (auto* f = qobject_cast<pagamento_telas::TFEmissaoCupomRestV2*>(m)) {
                esperar(
                    [f] {
                        return !f->Emitindo() &&
                               f->Regras()->Retorno().Estado != pagamento_telas::TEstadoCupomV2::ecEmitindo &&
                               !f->TituloCabecalho()->text().startsWith(QStringLiteral("Emitindo"));
                    },
                    60000);
                vistos << f->TituloCabecalho()->text();
                retratar(f, QStringLiteral("entrega_nfce"));
                QTest::keyClick(f, Qt::Key_Return);
            } else if (auto* f = qobject_cast<entrega_classica_telas::TFEntregadorRestV2*>(m)) {
                retratar(f, QStringLiteral("entrega_entregador"));
                f->Escolher();
            } else if (auto* f = qobject_cast<mesa_telas::TFConfirmarV2*>(m)) {
                retratar(f, QStringLiteral("entrega_confirmar"));
                QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
            } else if (auto* p = qobject_cast<QPrintPreviewDialog*>(m)) {
                retratar(p, QStringLiteral("entrega_previa"));
                p->reject();
            } else if (auto* d = qobject_cast<QDialog*>(m)) {
                // The general case has to stay last: a print preview is a QDialog too, and placed
                // earlier this branch would reject it and other known windows unanswered.
                retratar(d, QStringLiteral("entrega_outra"));
                d->reject();
            }
            if (m->isVisible())
                vistos << QStringLiteral("(ainda aberta)");
        };
        QObject::connect(&operador, &QTimer::timeout, &operador, [&] {
            QWidget* m = QApplication::activeModalWidget();
            // Forgets windows that are hidden or destroyed, so the same window object can be
            // answered again when it is next shown.
            feitos.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
            if (!m || !m->isVisible() || feitos.contains(m))
                return;
            // Marked before the answer is scheduled, so the ticks that come while it works do not
            // start it twice.
            feitos << m;
            // Run from its own zero timer so that this slot returns at once. A window opened by
            // the answer can then be seen by the next tick.
            QTimer::singleShot(0, m, [&, m] { agir(m); });
        });
        operador.start(60);
        pagina->setFocus();
        QTest::keyClick(pagina, Qt::Key_F3);
        // Read after the entry, customer and payment windows are through, so the highest code is
        // the order just recorded. On an empty table it is 0.
        const int cod = valor(QStringLiteral("select coalesce(max(codentrega), 0) from entrega")).toInt();
        const QString chave = QStringLiteral("E%1").arg(cod);
        auto botao = [&](const char* nome) { return pagina->Botao(QLatin1String(nome)); };
        // The order's card, then its panel's next step until it is on its way and finished.
        for (int passo = 0; passo < 4; ++passo) {
            pagina->AtualizarAbaDelivery(true, false);
            QApplication::processEvents();
            // The card changes column as the order advances, so all five are searched in each
            // pass. Clicking it points the panel's buttons at this order.
            for (int c = 0; c < 5; ++c) {
                auto* l = pagina->Lista(entrega::TColunaQuadroV2(c));
                const int i = l->IndiceDeChave(chave);
                if (i >= 0) {
                    pagina->Quadro()->CardClicado(l, i);
                    QApplication::processEvents();
                }
            }
            // Both parts are guarded against null, because joining a null in SQL would make the
            // whole text null and lose the status too.
            const QString etapa = valor(QStringLiteral("select coalesce(status, '') || '/' || coalesce(etapa, '') "
                                                       "from entrega where codentrega = :e"),
                                        {{QStringLiteral("e"), cod}})
                                      .toString();
            vistos << etapa;
            if (etapa.startsWith(QStringLiteral("Fechada")))
                break;
            retratar(quadro(), QStringLiteral("entrega_painel"));
            // The order's card shows its number in the number's own box, not
            // squeezed into the corner of a card laid out while still empty.
            for (int c = 0; c < 5; ++c) {
                auto* l = pagina->Lista(entrega::TColunaQuadroV2(c));
                if (l->IndiceDeChave(chave) < 0)
                    continue;
                for (auto* n : l->Modelo()->findChildren<QWidget*>())
                    if (n->objectName().endsWith(QLatin1String("Numero"))) {
                        // A number box squeezed while the card was empty would be lower or sit
                        // nearer the top than these limits allow.
                        EXPECT_GE(n->height(), 18) << etapa.toStdString();
                        EXPECT_GE(n->y(), 40) << etapa.toStdString();
                    }
            }
            // Takes the advance button when it is offered and the dispatch button otherwise. With
            // neither usable the loop ends, and the status check below reports it.
            auto* b = botao("btPedAvancar");
            if (!b || !b->isVisible() || !b->isEnabled())
                b = botao("btPedDespachar");
            if (!b || !b->isVisible() || !b->isEnabled())
                break;
            vistos << b->Texto();
            // The click may open the courier, payment or confirmation window. The robot is still
            // running and answers them, which is why it is stopped only after the loop.
            b->Click();
            QApplication::processEvents();
        }
        operador.stop();
        EXPECT_EQ(valor(QStringLiteral("select status from entrega where codentrega = :e"), {{QStringLiteral("e"), cod}})
                      .toString(),
                  QStringLiteral("Fechada"))
            << vistos.join('|').toStdString() << " | " << mensagens.Textos().join('|').toStdString() << " | "
            << pagina->UltimoAviso().toStdString();
        retratar(quadro(), QStringLiteral("entrega_finalizada"));
        return cod;
    }

    void enviarProducao() {
        retratar(quadro(), QStringLiteral("mesa_lancada"));
        // Checks first that the board itself announces pending lines, so the notice after F7
        // cannot be one that would appear with nothing to send.
        ASSERT_EQ(mapa().PainelConsumo()->InfoValor(),
                  QStringLiteral("Imprimir produção pendente (F7)"));
        tecla(Qt::Key_F7);
        // The board's notice is compared as a whole, so a partial or failed dispatch, which would
        // be worded differently, does not pass.
        ASSERT_TRUE(esperar([this] {
            return quadro()->UltimoAviso() == QStringLiteral("Produção pendente enviada.");
        })) << quadro()->UltimoAviso().toStdString();
        retratar(quadro(), QStringLiteral("producao_enviada"));
    }

    void iniciarComandor() {
        // Its own folder (its own arquivo.ini): a hard link, or a copy.
        const QString exe = estacao.arquivo(QStringLiteral("Comandor"));
        // link() answers non-zero when it cannot make the link, for example across two file
        // systems; then the program is copied.
        if (::link(COMANDOR_EXECUTAVEL, QFile::encodeName(exe).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(COMANDOR_EXECUTAVEL), exe));
        }
        const auto p = banco().parametros();
        QFile ini(estacao.arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The first arg() fills the three texts in one pass, and the password goes in last, so a
        // percent sign in it is not taken for a place to fill.
        ini.write(
            QStringLiteral(
                "[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=%5\r\n"
                "[comanda]\r\ntempo=500\r\n")
                .arg(p.banco, p.host, p.usuario)
                .arg(p.porta)
                .arg(p.senha)
                .toUtf8());
        ini.close();
        QDir().mkpath(estacao.arquivo(QStringLiteral("run")));
        // The folder serves as XDG_RUNTIME_DIR, which by its specification must be open to its
        // owner only.
        QFile::setPermissions(estacao.arquivo(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        comandor = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        // Without the display variables and the test's own Qt platform setting, the program must
        // run with no screen, as a background service would.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), estacao.arquivo(QStringLiteral("run")));
        comandor->setProcessEnvironment(env);
        // Merged so that readAll() in the paper checks prints its error output together with its
        // normal output.
        comandor->setProcessChannelMode(QProcess::MergedChannels);
        comandor->start(exe, {});
        ASSERT_TRUE(comandor->waitForStarted(10000));
    }

    // Two folders, because the operator's program and Comandor each read their own arquivo.ini
    // with different contents.
    teste::PastaTemporaria pasta, estacao;
    QString retratos;
    int passo = 0;
    shell::TDM1 dm1;
    RespostasSim mensagens;
    // Declared after the recorder it installs, so it is destroyed first.
    shell::EscopoDialogos escopo{&mensagens};
    // Declared before the queues that print to their ports, so the queues are removed while the
    // printers are still listening.
    ImpressoraDeRede rCozinha, rBar;
    std::unique_ptr<teste::FilaCups> cozinha, bar;
    std::unique_ptr<shell::TFLogin> login;
    std::unique_ptr<QProcess> comandor;
    std::unique_ptr<teste::AutoridadeFalsa> sefaz;
    // Parent of all the answer timers, which ties their life to the fixture's.
    QObject robo;
    // Numbers of the answers still open, oldest first. Empty means that all the expected windows
    // have come and been answered.
    std::vector<int> respostas;
    int ultimaResposta = 0;
};

TEST_F(DiaDoOperador, DoLoginAoFechamentoDoCaixa) {
    // Started before the first order, so it is already watching when production is released and
    // its papers come without a further push.
    iniciarComandor();
    entrar(QStringLiteral("admin"), QStringLiteral("admin"));
    abrirCaixa(QStringLiteral("100,00"));
    const int pedido = abrirMesa(5, QStringLiteral("ANA"));
    ASSERT_GT(pedido, 0);
    lancar(QStringLiteral("23"), 2);
    lancar(QStringLiteral("24"), 2);
    // The comma is the decimal mark: 0,452 of product 31 at 79,90 comes to 36,11, which the bill's
    // total relies on later.
    lancar(QStringLiteral("0,452*31"), 2);
    lancarPizza(2, 1, 4, 1); // large, half mussarela and half quatro queijos, catupiry edge
    // The three groups cover the pizza's size, flavours and edge, so the sum is 72.00 + 9.00
    // wherever the wizard puts the price.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select sum(valortotal)::numeric(10,2)::text from produtopedido where codpedido "
                  "= :p "
                  "and codproduto in (select codproduto from produto where codgrupo in (3, 4, 5))"),
              {{QStringLiteral("p"), pedido}})
            .toString(),
        QStringLiteral("81.00"));
    enviarProducao();

    // Comandor prints one kitchen and one bar paper with their lines.
    ASSERT_TRUE(rCozinha.esperar(1, 30000)) << comandor->readAll().toStdString();
    ASSERT_TRUE(rBar.esperar(1, 30000)) << comandor->readAll().toStdString();
    // On a failure, the order's lines as the print query sees them.
    SCOPED_TRACE(
        valor(QStringLiteral(
                  "select string_agg(codproduto || ':' || coalesce(impressao, '-') || ':' || "
                  "coalesce(seq_principal_adicional, 0) || ':' || "
                  "coalesce(datahorainsercao::text, 'sem hora'), ' ' order by sequencia) "
                  "from produtopedido where codpedido = :p"),
              {{QStringLiteral("p"), pedido}})
            .toString()
            .toStdString());
    // (pdftotext keeps the "ff" ligature: compatibility form)
    const QString papelCozinha =
        teste::textoDoPdf(rCozinha.trabalhos().at(0)).normalized(QString::NormalizationForm_KC);
    // The same compatibility form as for the kitchen's paper, so that one search text fits both.
    const QString papelBar =
        teste::textoDoPdf(rBar.trabalhos().at(0)).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(papelCozinha.contains(QStringLiteral("Buffet por quilo"), Qt::CaseInsensitive))
        << papelCozinha.toStdString();
    EXPECT_TRUE(papelCozinha.contains(QStringLiteral("Quatro queijos"), Qt::CaseInsensitive))
        << papelCozinha.toStdString();
    EXPECT_TRUE(papelCozinha.contains(QStringLiteral("catupiry"), Qt::CaseInsensitive))
        << papelCozinha.toStdString();
    // The weighed quantity stays whole in its column.
    EXPECT_TRUE(papelCozinha.contains(QStringLiteral("0,452"))) << papelCozinha.toStdString();
    // The two papers are checked against each other: the drink must be missing here and present at
    // the bar.
    EXPECT_FALSE(papelCozinha.contains(QStringLiteral("Refrigerante"), Qt::CaseInsensitive))
        << papelCozinha.toStdString();
    EXPECT_TRUE(papelBar.contains(QStringLiteral("Refrigerante lata"), Qt::CaseInsensitive))
        << papelBar.toStdString();
    EXPECT_TRUE(papelBar.contains(QStringLiteral("Suco natural"), Qt::CaseInsensitive))
        << papelBar.toStdString();
    // Gives a wrongly repeated paper time to arrive; without the pause the counts of one would
    // pass before it was printed.
    QTest::qWait(2000);
    EXPECT_EQ(rCozinha.trabalhos().size(), 1);
    EXPECT_EQ(rBar.trabalhos().size(), 1);

    // Moves the juice to table 6, which is why the bill that follows adds up without it.
    transferirItem(pedido, 24, 6);
    pedirConta(5);

    // The bill paper at the bar, among the transfer's papers: table 5's lines
    // and totals (products, 10 % service, total), the juice no longer on it.
    const auto totais = conn().executar(
        QStringLiteral("select valortotalproduto, acrescimo, valortotalnf from pedido "
                       "where codpedido = :p"),
        {{QStringLiteral("p"), pedido}});
    const auto moeda = [](const QVariant& v) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    };
    EXPECT_EQ(moeda(totais.valor(0, 0)), QStringLiteral("124,11")); // 7 + 36,11 + 81
    QString conta;
    QStringList papeis;
    // The bar receives several kinds of paper, so the bill is recognised by the order's total. The
    // list is rebuilt on each try, as more papers may have come in.
    ASSERT_TRUE(esperar(
        [&] {
            papeis.clear();
            for (const auto& t : rBar.trabalhos()) {
                papeis << teste::textoDoPdf(t).normalized(QString::NormalizationForm_KC);
                if (papeis.back().contains(moeda(totais.valor(0, 2))))
                    conta = papeis.back();
            }
            return !conta.isEmpty();
        },
        30000))
        << papeis.join(QStringLiteral("\n----\n")).toStdString();
    // Column by column the paper must show the products, the service and the total as stored, in
    // Brazilian notation.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(conta.contains(moeda(totais.valor(0, i))))
            << moeda(totais.valor(0, i)).toStdString() << "\n"
            << conta.toStdString();
    EXPECT_TRUE(conta.contains(QStringLiteral("Buffet por quilo"))) << conta.toStdString();
    EXPECT_FALSE(conta.contains(QStringLiteral("Suco natural"))) << conta.toStdString();

    const double total = totais.valor(0, 2).toDouble();
    EXPECT_EQ(pagar(5, total), QStringLiteral("Cupom autorizado"))
        << mensagens.Textos().join('|').toStdString();
    const int venda = valor(QStringLiteral("select codvenda from pedido where codpedido = :p"),
                            {{QStringLiteral("p"), pedido}})
                          .toInt();
    ASSERT_GT(venda, 0);
    // Paying must free the table as well as store the sale.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 5")).toString(),
              QStringLiteral("LIVRE"));
    // Cash of 50 against the 40 the card left open gives 10. Cancelled payments are left out of
    // the sum.
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("select sum(troco) from pagamentoparcial where codpedido = :p and not "
                             "coalesce(cancelado, false)"),
              {{QStringLiteral("p"), pedido}})
            .toDouble(),
        10);
    const QString chave = valor(QStringLiteral("select chnfe from nfce where codvenda = :v"),
                                {{QStringLiteral("v"), venda}})
                              .toString();
    EXPECT_EQ(sefaz->situacao(chave), 100) << chave.toStdString();
    // What was sent and what was stored pass the official schemas.
    const QByteArray enviado = sefaz->ultimaMensagem("NFeAutorizacao4");
    EXPECT_NO_THROW(fiscal::validarEsquema(enviado, QStringLiteral("enviNFe_v4.00.xsd")));
    EXPECT_TRUE(enviado.contains("<CPF>52998224725</CPF>"));
    // One detPag element for the card and one for the cash; the change is sent apart, in vTroco.
    EXPECT_EQ(enviado.count("<detPag>"), 2);
    EXPECT_TRUE(enviado.contains("<vTroco>10.00</vTroco>"));
    // The newest stored file of the sale. It has to pass the schema of the processed document,
    // which joins the signed note with the authority's protocol.
    const QByteArray proc =
        valor(QStringLiteral(
                  "select arquivoxml from xmlvenda where codvenda = :v order by codxmlvenda "
                  "desc limit 1"),
              {{QStringLiteral("v"), venda}})
            .toString()
            .toUtf8();
    EXPECT_NO_THROW(fiscal::validarEsquema(proc, QStringLiteral("procNFe_v4.00.xsd")));
    // The receipt at the bar (the bill printer), with its access key.
    QString cupom;
    EXPECT_TRUE(esperar(
        [&] {
            for (const auto& t : rBar.trabalhos()) {
                const QString x = teste::textoDoPdf(t);
                // The printed key may be broken into groups or lines, so all white space is
                // removed before looking for it. The text is kept as printed.
                if (QString(x).remove(QRegularExpression(QStringLiteral("\\s"))).contains(chave))
                    cupom = x;
            }
            return !cupom.isEmpty();
        },
        30000))
        << chave.toStdString();

    // A delivery for Maria in Vila Mariana (fee 10,00): a soda, paid 50,00 in cash.
    const int cozinhaAntes = rCozinha.trabalhos().size(), barAntes = rBar.trabalhos().size();
    // The day's earlier papers stay in the printers' lists, so the delivery's are counted from
    // here.
    const int papeisAntes = cozinhaAntes + barAntes;
    const int entrega = entregar(QStringLiteral("Maria"), QStringLiteral("23"), QStringLiteral("50,00"));
    ASSERT_GT(entrega, 0);
    // The registered neighbourhood's fee of 10.00 plus one can at 7.00 makes 17.00.
    EXPECT_EQ(valor(QStringLiteral("select taxaentrega::numeric(10,2)::text || '/' || "
                                   "taxatotalgeral::numeric(10,2)::text from entrega where codentrega = :e"),
                    {{QStringLiteral("e"), entrega}})
                  .toString(),
              QStringLiteral("10.00/17.00"));
    // Its papers: the delivery guide and the bar's production guide, once each.
    QStringList papeisEntrega;
    // Waits for the two papers, and the pause after it leaves room for a third. The exact count
    // below then fails on missing as well as on repeated papers.
    esperar([&] { return rCozinha.trabalhos().size() + rBar.trabalhos().size() >= papeisAntes + 2; }, 30000);
    QTest::qWait(2000);
    for (const auto& t : rCozinha.trabalhos().mid(cozinhaAntes) + rBar.trabalhos().mid(barAntes))
        papeisEntrega << teste::textoDoPdf(t).normalized(QString::NormalizationForm_KC);
    const auto guias = [&](const QString& marca) {
        int n = 0;
        // Each paper adds 1 when it holds both the mark and the customer's full name, so another
        // order's paper with the same product is not counted.
        for (const auto& p : papeisEntrega)
            n += p.contains(marca) && p.contains(QStringLiteral("Maria da Silva Santos"));
        return n;
    };
    EXPECT_EQ(rCozinha.trabalhos().size() + rBar.trabalhos().size(), papeisAntes + 2)
        << papeisEntrega.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(guias(QStringLiteral("Refrigerante lata")), 2) << papeisEntrega.join(QStringLiteral("\n----\n")).toStdString();
    // Both guides name the can, but only the delivery guide carries the amount to pay, so the
    // total is found once.
    EXPECT_EQ(guias(QStringLiteral("17,00")), 1) << papeisEntrega.join(QStringLiteral("\n----\n")).toStdString();

    // Withdraw 30,00 and close: the closing withdrawal takes what the day left
    // in the drawer, computed here from the day's rows.
    sangriaEFechamento(QStringLiteral("30,00"), QStringLiteral("110,00"));
    // The highest code is the movement opened this morning, as the test opens the till only once.
    const int mov =
        valor(QStringLiteral("select max(codmovimentoacumulado) from movimentoacumulado")).toInt();
    const bd::Parametros pm{{QStringLiteral("m"), mov}};
    const double fundo =
        valor(QStringLiteral("select coalesce(sum(valoroperacao), 0) from operadordecaixa where "
                             "codmovimentoacumulado = :m and tipo = 'Suprimento'"),
              pm)
            .toDouble();
    // What stayed in the drawer: the cash paid less the change given. No movement filter is
    // needed, since the database holds this one day only.
    const double dinheiro =
        valor(QStringLiteral("select coalesce(sum(pp.valorpago - coalesce(pp.troco, 0)), 0) from "
                             "pagamentoparcial pp join formapagamento f on f.codformapagamento = "
                             "pp.codformapagamento where f.descricao = 'Dinheiro' and not "
                             "coalesce(pp.cancelado, false)"))
            .toDouble();
    EXPECT_DOUBLE_EQ(fundo, 100);
    EXPECT_DOUBLE_EQ(dinheiro, 57); // table 5: 50 − 10 of change; the delivery: 50 − 33
    // The closing withdrawal must be 100 + 57 - 30 = 127.00 and carry the closing mark. It follows
    // the day's rows and not the 110,00 typed as the count.
    EXPECT_EQ(valor(QStringLiteral("select string_agg(tipo || ':' || valoroperacao::numeric(10,2) "
                                   "|| ':' || fechamento, "
                                   "',' order by codoperadordecaixa) from operadordecaixa where "
                                   "codmovimentoacumulado = :m"),
                    pm)
                  .toString()
                  .toStdString(),
              QStringLiteral("Suprimento:100.00:false,Sangria:30.00:false,Sangria:%1:true")
                  .arg(QString::number(fundo + dinheiro - 30, 'f', 2))
                  .toStdString());

    // The closing report, as the close prints it, read back: each method's
    // net and the day's total equal the day's payments summed here.
    pagamento::caixa::TCaixaRestaurante caixa(conn());
    // The report is built on a till object of its own, so it must be told which till it stands
    // for.
    caixa.CodCaixa = 1;
    pagamento::caixa::TFechamentoOperador fechamento(conn(), caixa);
    QString relatorio;
    // Takes the place of the printer: the report is turned into a PDF and its text collected. It
    // must be set before the call below.
    fechamento.Imprimir = [&](relatorio::Relatorio& r) {
        relatorio += teste::textoDoPdf(r.gerarPdf()).normalized(QString::NormalizationForm_KC);
    };
    fechamento.ImprimirFechamentoOperador(mov, false);
    // Summed from the payments themselves, so the report is compared with figures worked out apart
    // from it.
    const auto porForma = conn().executar(QStringLiteral(
        "select f.descricao, sum(pp.valorpago - coalesce(pp.troco, 0)) from pagamentoparcial pp "
        "join formapagamento f on f.codformapagamento = pp.codformapagamento "
        "where pp.codmovimentoacumulado = :m and not coalesce(pp.cancelado, false) group by f.descricao"),
        pm);
    // Two methods were used in the whole day, the card and cash; a third row would mean a payment
    // booked under the wrong method.
    ASSERT_EQ(porForma.linhas(), 2);
    double totalDia = 0;
    for (int l = 0; l < porForma.linhas(); ++l) {
        // Adds up the net amounts while checking each one, so the day's total below is the sum of
        // the same figures.
        totalDia += porForma.valor(l, 1).toDouble();
        EXPECT_TRUE(relatorio.contains(moeda(porForma.valor(l, 1))))
            << porForma.valor(l, 0).toString().toStdString() << " " << moeda(porForma.valor(l, 1)).toStdString()
            << "\n" << relatorio.toStdString();
    }
    EXPECT_TRUE(relatorio.contains(moeda(totalDia))) << moeda(totalDia).toStdString() << "\n" << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(moeda(fundo))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("30,00"))) << relatorio.toStdString();
}

} // namespace
} // namespace mesalto::demonstracao
