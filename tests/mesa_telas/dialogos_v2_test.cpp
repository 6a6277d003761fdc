/*
 * Exercises the table program's small dialogs: confirmation and notice, the waiting overlay, the
 * date prompt and the two password prompts. Most are shown without blocking and driven with
 * simulated keys and clicks. Calls that block until the dialog closes get a timer queued
 * beforehand, which finds the dialog from inside its own event loop and closes it. The password
 * tests need a database with employees; the others do not. Today's date, the installed dialogs and
 * the waiting overlay are shared by the whole process, so a test that replaces one puts it back.
 */
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/carregando.h"
#include "controles/grid/data.h"
#include "controles/grid/icone_solto.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/glifo_botao.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/dialogos_reais.h"
#include "mesa/acoes_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/senha.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

class DialogosV2 : public ::testing::Test {
protected:
    void SetUp() override { teste::FonteDosRetratos(); }
};

TEST_F(DialogosV2, ConfirmacaoComDetalheCresceEConfirmaNoEnter) {
    TFConfirmarV2 curto;
    // The empty strings stand for no detail and no cancel label of its own, so the detail stays
    // hidden and the button falls back to "Cancelar".
    curto.Preparar(QStringLiteral("Fechar conta"), QStringLiteral("Pedir a conta da mesa 12?"),
                   QStringLiteral("Pedir conta"), {}, false, {});
    curto.show();
    QApplication::processEvents();
    EXPECT_FALSE(curto.Detalhe()->isVisible());
    EXPECT_EQ(curto.BotaoConfirmar()->Texto(), QStringLiteral("Pedir conta"));
    EXPECT_EQ(curto.BotaoCancelar()->Texto(), QStringLiteral("Cancelar"));
    EXPECT_EQ(curto.Acento(), QStringLiteral("#2E7D4F"));
    // A harmless question starts on the confirm button, so Enter accepts it; the destructive one
    // below starts on cancel.
    EXPECT_TRUE(curto.BotaoConfirmar()->hasFocus());
    EXPECT_EQ(curto.BotaoConfirmar()->Glifo()->Icone(), controles::icCheck);
    EXPECT_EQ(curto.Icone()->CorFundo(), controles::DeQColor(QColor(QStringLiteral("#1F3F52"))));
    teste::Retratar(&curto, QStringLiteral("confirmar_simples"));

    TFConfirmarV2 longo;
    longo.Preparar(QStringLiteral("Fechar conta"),
                   QStringLiteral("Pedir a conta da mesa 12 e bloquear novos lançamentos até o pagamento?"),
                   QStringLiteral("Pedir conta"),
                   QStringLiteral("A conta sai na impressora do caixa. Os itens não impressos seguem para a produção "
                                  "antes do fechamento."),
                   false, {});
    longo.show();
    QApplication::processEvents();
    EXPECT_TRUE(longo.Detalhe()->isVisible());
    EXPECT_GT(longo.height(), curto.height());
    EXPECT_GE(longo.Detalhe()->geometry().top(), longo.Mensagem()->geometry().bottom());
    // The footer stays at the bottom.
    EXPECT_GE(longo.BotaoConfirmar()->mapTo(&longo, QPoint(0, 0)).y(), longo.height() - 52);
    EXPECT_LT(longo.Detalhe()->mapTo(&longo, QPoint(0, longo.Detalhe()->height())).y(), longo.height() - 52);
    teste::Retratar(&longo, QStringLiteral("confirmar_com_detalhe"));

    // The longer dialog was shown last, so this one is made active and its button focused again
    // before Enter is sent.
    curto.activateWindow();
    QApplication::setActiveWindow(&curto);
    curto.BotaoConfirmar()->setFocus();
    QTest::keyClick(curto.BotaoConfirmar(), Qt::Key_Return);
    EXPECT_EQ(curto.result(), QDialog::Accepted);
}

TEST_F(DialogosV2, ConfirmacaoDestrutivaCancelaNoEnterENoEsc) {
    TFConfirmarV2 f;
    // `true` marks the question as destructive: red accent, alert icon and the focus on cancel.
    // The last argument replaces the "Cancelar" caption.
    f.Preparar(QStringLiteral("Cancelar item"), QStringLiteral("Cancelar 2 × Burger da mesa 12?"),
               QStringLiteral("Cancelar item"), QStringLiteral("O item volta ao estoque e sai uma guia de cancelamento."),
               true, QStringLiteral("Manter"));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Acento(), QStringLiteral("#A32D2D"));
    // The alert icon on a red circle; the confirm button carries the remove icon.
    EXPECT_EQ(f.Icone()->Icone(), controles::icAlerta);
    EXPECT_EQ(f.Icone()->Fundo(), controles::fiCirculo);
    EXPECT_EQ(f.Icone()->CorFundo(), controles::DeQColor(QColor(QStringLiteral("#A32D2D"))));
    EXPECT_EQ(f.BotaoConfirmar()->Glifo()->Icone(), controles::icRemover);
    EXPECT_TRUE(f.BotaoCancelar()->hasFocus());
    EXPECT_EQ(f.BotaoCancelar()->Texto(), QStringLiteral("Manter"));
    EXPECT_EQ(f.Titulo()->IconeTitulo(), controles::icAlerta) << "a destructive question shows no check mark";
    teste::Retratar(&f, QStringLiteral("confirmar_destrutivo"));
    ::mesalto::teste::RetratarNasDuasTelas(&f, QStringLiteral("mesa_telas"), QStringLiteral("confirmar_destrutivo_telas"));
    // Enter presses the focused button, so a hasty key keeps the item.
    QTest::keyClick(f.BotaoCancelar(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Rejected);

    TFConfirmarV2 g;
    // With no title given, the dialog calls itself "Confirmar".
    g.Preparar({}, QStringLiteral("Sair?"), {}, {}, false, {});
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.Titulo()->Titulo(), QStringLiteral("Confirmar"));
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(DialogosV2, AvisoTemUmBotaoSo) {
    bool viu = false;
    // Informar blocks until the notice is closed, so the checks are queued first and run inside
    // its event loop. The click at the end is what lets Informar return.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFConfirmarV2*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // An ASSERT inside the lambda leaves only the lambda. The flag, checked after the call,
        // shows that the dialog was really found.
        viu = true;
        EXPECT_FALSE(f->BotaoCancelar()->isVisible());
        EXPECT_EQ(f->BotaoConfirmar()->Texto(), QStringLiteral("Entendi"));
        EXPECT_EQ(f->Titulo()->Titulo(), QStringLiteral("Abrir gaveta"));
        teste::Retratar(f, QStringLiteral("informar"));
        QTest::mouseClick(f->BotaoFechar(), Qt::LeftButton);
    });
    TFConfirmarV2::Informar(QStringLiteral("Abrir gaveta"), QStringLiteral("A gaveta não abriu."),
                            QStringLiteral("Confira se a impressora está ligada."), QStringLiteral("Entendi"));
    EXPECT_TRUE(viu);
}

// A notice of something done ("Pedido fechado.") shows the check on green,
// in the body and on the title; a refusal keeps the alert. Through the
// dialogs the program installs.
TEST_F(DialogosV2, AvisoDeFeitoTemOCheckERecusaOAlerta) {
    TDialogosV2Qt reais(nullptr);
    // The installed pointer refers to a local object, so it is set back to null at the end of the
    // test, before that object goes away.
    mesa::DefinirDialogosV2(&reais);
    // Both cases go through the same checks; a null `retrato` means that no picture is taken.
    const struct {
        bool feito;
        const char* mensagem;
        controles::TIconeC icone;
        const char* fundo;
        const char* retrato;
    } casos[] = {{true, "Pedido fechado.", controles::icCheck, "#2E7D4F", "informar_feito"},
                 {false, "O pagamento não foi lançado.", controles::icAlerta, "#1F3F52", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        bool viu = false;
        // Queued again for each case, before the blocking call that will run it.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFConfirmarV2*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            viu = true;
            EXPECT_EQ(f->Mensagem()->text(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(f->Icone()->Icone(), c.icone);
            EXPECT_EQ(f->Titulo()->IconeTitulo(), c.icone);
            // The circle's colour follows the kind of notice: green for something done, dark blue
            // for a refusal, not the red of a destructive question.
            EXPECT_EQ(f->Icone()->CorFundo(), controles::DeQColor(QColor(QString::fromLatin1(c.fundo))));
            if (c.retrato)
                teste::Retratar(f, QString::fromLatin1(c.retrato));
            QTest::mouseClick(f->BotaoFechar(), Qt::LeftButton);
        });
        if (c.feito)
            mesa::InformarFeitoV2(QStringLiteral("Pedido"), QString::fromUtf8(c.mensagem));
        else
            mesa::InformarV2(QStringLiteral("Pagamento"), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(viu);
    }
    mesa::DefinirDialogosV2(nullptr);
}

TEST_F(DialogosV2, AguardeNaoEmpilhaEDescartaTeclasDaEspera) {
    // Hiding with nothing shown must do no harm, as callers may do it without knowing whether the
    // overlay is up.
    TFAguardeV2::Esconder(); // nothing shown: only the cursor
    EXPECT_FALSE(TFAguardeV2::EstaVisivel());
    QLineEdit campo;
    campo.show();
    TFAguardeV2::Mostrar(QStringLiteral("Fechando a mesa…"), QStringLiteral("gerando a venda"));
    // A second call changes the texts of the overlay already shown. Calls are not counted, so the
    // single Esconder below takes it away.
    TFAguardeV2::Mostrar(QStringLiteral("Emitindo a NFC-e…"), QStringLiteral("aguardando a SEFAZ"));
    EXPECT_TRUE(TFAguardeV2::EstaVisivel());
    EXPECT_EQ(TFAguardeV2::TextoAtual(), QStringLiteral("Emitindo a NFC-e…"));
    EXPECT_EQ(TFAguardeV2::AjudaAtual(), QStringLiteral("aguardando a SEFAZ"));
    // Its spinner turns and is handed to the on-duty thread for a blocked GUI.
    controles::TCarregandoC* giro = TFAguardeV2::Instancia()->Carregando();
    EXPECT_TRUE(giro->Girando());
    EXPECT_TRUE(giro->Plantao());
    // The wait's wording ends in its own ellipsis: no elision.
    ::mesalto::teste::RegrasDoRetrato regras;
    // The snapshot check would otherwise take the final "…" for a text that was cut short.
    regras.reticenciasProprias << QStringLiteral("Emitindo a NFC-e…");
    ::mesalto::teste::RetratarNasDuasTelas(TFAguardeV2::Instancia(), QStringLiteral("mesa_telas"), QStringLiteral("aguarde"),
                                           regras);
    // Typed while waiting: still queued when the overlay goes.
    QCoreApplication::postEvent(&campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    // The key was posted, not sent, so it is still in the queue at this point. It has to be
    // dropped before the queue reaches the field, or what was typed during the wait would land
    // there.
    TFAguardeV2::Esconder();
    QApplication::processEvents();
    EXPECT_FALSE(TFAguardeV2::EstaVisivel());
    // The spinner is read after hiding, so Esconder must stop it without destroying the overlay.
    EXPECT_FALSE(giro->Girando());
    EXPECT_FALSE(giro->Plantao());
    EXPECT_TRUE(TFAguardeV2::TextoAtual().isEmpty());
    EXPECT_TRUE(campo.text().isEmpty());
    // Afterwards keys reach the field again.
    QCoreApplication::postEvent(&campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    QApplication::processEvents();
    EXPECT_EQ(campo.text(), QStringLiteral("b"));
}

TEST_F(DialogosV2, DataDaFichaPropoeHojeERecusaDataInvalida) {
    // Pins "today" for every date prompt until it is reset near the end, so that the proposed text
    // does not depend on the day of the run.
    TFInformarDataRestV2::DefinirHoje([] { return QDate(2026, 12, 18); });
    TFInformarDataRestV2 f;
    // An invalid date asks for today as the proposal, and the empty texts bring the default
    // question.
    f.Preparar({}, {}, QDate());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Campo()->text(), QStringLiteral("18/12/2026"));
    // The whole date is selected, so the first key typed replaces it.
    EXPECT_EQ(f.Campo()->selectedText(), QStringLiteral("18/12/2026"));
    EXPECT_TRUE(f.Campo()->hasFocus());
    EXPECT_EQ(f.Pergunta()->text(), QStringLiteral("Em que dia esta ficha vai ser usada?"));
    teste::Retratar(&f, QStringLiteral("data_ficha"));
    ::mesalto::teste::RetratarNasDuasTelas(&f, QStringLiteral("mesa_telas"), QStringLiteral("data_ficha_telas"));
    // Well formed but not in the calendar: February has no day 31.
    f.Campo()->setText(QStringLiteral("31/02/2026"));
    QTest::keyClick(f.Campo(), Qt::Key_Return);
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Informe uma data válida (dia/mês/ano)."));
    EXPECT_TRUE(f.isVisible());
    // Data() changes when a valid date is confirmed, not while one is being typed or refused.
    EXPECT_FALSE(f.Data().isValid()); // unchanged
    EXPECT_EQ(f.Titulo()->IconeTitulo(), controles::icRelogio);
    // The library's date field with its calendar button.
    ASSERT_NE(f.CampoData(), nullptr);
    EXPECT_EQ(f.Campo(), f.CampoData()->Campo());
    EXPECT_TRUE(f.CampoData()->MostrarBotao());
    EXPECT_EQ(f.BotaoConfirmar()->Glifo()->Icone(), controles::icCheck);
    {
        // The framed field's label row sits on the body's colour, no band.
        auto* moldura = f.findChild<controles::TEditC*>();
        ASSERT_NE(moldura, nullptr);
        // Compares a pixel 3 inside the frame's right edge with one 4 beyond it, both 2 below its
        // top. Equal colours mean that the label row has no background of its own.
        const QImage img = f.grab().toImage();
        const QPoint rotulo = moldura->mapTo(&f, QPoint(moldura->width() - 3, 2));
        const QPoint corpo = moldura->mapTo(&f, QPoint(moldura->width() + 4, 2));
        EXPECT_EQ(img.pixelColor(rotulo), img.pixelColor(corpo));
    }
    // Digits alone, as the touch keypad types them.
    for (const auto& [digitado, esperada] : {std::pair{"24122026", QDate(2026, 12, 24)}, {"251226", QDate(2026, 12, 25)}}) {
        // A new prompt for each case, since confirming closes it. Eight digits are day, month and
        // four-digit year; six have a two-digit year, so 251226 is 25/12/2026.
        TFInformarDataRestV2 g;
        g.Preparar({}, {}, QDate());
        g.show();
        QApplication::processEvents();
        g.Campo()->setText(QString::fromLatin1(digitado));
        QTest::keyClick(g.Campo(), Qt::Key_Return);
        EXPECT_EQ(g.result(), QDialog::Accepted) << digitado;
        EXPECT_EQ(g.Data(), esperada) << digitado;
    }
    // The first prompt is still open after its refusal. Seven digits fit neither the six nor the
    // eight digit form, so nothing is guessed from them.
    f.Campo()->setText(QStringLiteral("3102202"));
    QTest::keyClick(f.Campo(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible()) << "seven digits are no date";
    f.Campo()->setText(QStringLiteral("24/12/2026"));
    QTest::keyClick(f.Campo(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Data(), QDate(2026, 12, 24));

    // Executar blocks, so the prompt is checked and dismissed from a queued call, as with the
    // notices above.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFInformarDataRestV2*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Campo()->text(), QStringLiteral("05/01/2027")); // the date part only
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Goes in as the proposal and would come out as the answer; after Escape the call returns
    // false and the variable keeps 05/01/2027.
    QDate data(2027, 1, 5);
    EXPECT_FALSE(TFInformarDataRestV2::Executar(QStringLiteral("Data da ficha"), {}, data));
    EXPECT_EQ(data, QDate(2027, 1, 5));
    // Removes the pinned day, so the next prompt has to ask the program clock. Left in place, it
    // would also reach later tests.
    TFInformarDataRestV2::DefinirHoje({});

    // Left alone, "today" is the program clock's.
    RelogioFixo relogio(QDateTime(QDate(2028, 2, 29), QTime(23, 50)));
    TFInformarDataRestV2 g;
    g.Preparar({}, {}, QDate());
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.Campo()->text(), QStringLiteral("29/02/2028"));
}

// Adds one employee who is no administrator but may cancel items, so a release in these tests
// comes from that permission alone. The password is stored as a hash, while the tests type the
// plain text.
class SenhaV2 : public ::mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::FonteDosRetratos();
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, "
                                       "rest_cancelamentoproduto) values (1, 'CHEFE', 'chefe', :h, false, true)"),
                        {{QStringLiteral("h"), seguranca::gerarHashSenha(QStringLiteral("1234"), 1000)}});
    }
};

TEST_F(SenhaV2, ErroFicaSobOCampoEODialogoAberto) {
    TFSenhaAdmRestV2 f(conn(), nullptr);
    f.Preparar(mesa::TCTipoUsuario::TCCancelamentoProduto);
    f.show();
    // Without an active window the focus checks below would fail.
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    EXPECT_EQ(f.Liberar()->text(), QStringLiteral("Liberar cancelamento de item"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("✓  Autorizar"));
    EXPECT_TRUE(f.Usuario()->hasFocus());
    QTest::keyClicks(f.Usuario(), QStringLiteral("chefe"));
    // Enter in the user field moves on to the password and does not try to confirm yet.
    QTest::keyClick(f.Usuario(), Qt::Key_Return);
    EXPECT_TRUE(f.Senha()->hasFocus());
    QTest::keyClicks(f.Senha(), QStringLiteral("errada"));
    // A wrong password leaves the prompt open for another try and marks only the password's frame,
    // which tells the user which field to correct.
    QTest::keyClick(f.Senha(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Erro()->text(), QStringLiteral("⚠ Senha incorreta."));
    EXPECT_TRUE(f.MolduraSenha()->Erro());
    EXPECT_FALSE(f.MolduraUsuario()->Erro());
    teste::Retratar(&f, QStringLiteral("senha_adm_erro"));
    f.Senha()->clear(); // typing clears the error
    EXPECT_TRUE(f.Erro()->text().isEmpty());
    QTest::keyClicks(f.Senha(), QStringLiteral("1234"));
    // The second try succeeds in the same prompt, so the failed one left nothing behind that
    // blocks it.
    QTest::mouseClick(f.BotaoConfirmar(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // After acceptance the rules object tells who gave the authorisation.
    EXPECT_EQ(f.Regras().NomeFuncionario(), QStringLiteral("CHEFE"));
}

// A user who exists but lacks the permission reads the whole refusal, on
// the lines it takes, in the prompt's fixed width.
TEST_F(SenhaV2, RecusaPorPermissaoSeLeInteira) {
    // The password typed below is right and both permissions are false, so the refusal can come
    // only from the missing permission.
    conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, "
                                   "rest_cancelamentoproduto) values (2, 'BIA', 'bia', :h, false, false)"),
                    {{QStringLiteral("h"), seguranca::gerarHashSenha(QStringLiteral("4321"), 1000)}});
    TFSenhaAdmRestV2 f(conn(), nullptr);
    f.Preparar(mesa::TCTipoUsuario::TCCancelamentoProduto);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    // Taken before the error shows, to prove later that the window did not shrink around it.
    const int altura = f.height();
    QTest::keyClicks(f.Usuario(), QStringLiteral("bia"));
    QTest::keyClick(f.Usuario(), Qt::Key_Return);
    QTest::keyClicks(f.Senha(), QStringLiteral("4321"));
    QTest::keyClick(f.Senha(), Qt::Key_Return);
    // Lets the layout settle with the new text before anything is measured.
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Erro()->text(), QStringLiteral("⚠ Este usuário não tem permissão para cancelamento de item."));
    // Both lines of it inside the label, the label inside the window.
    EXPECT_GE(f.Erro()->height(), f.Erro()->heightForWidth(f.Erro()->width()));
    // More than one line's height at the label's width means that the text wrapped, so the check
    // above it covers all the lines.
    EXPECT_GT(f.Erro()->heightForWidth(f.Erro()->width()), f.Erro()->fontMetrics().height()) << "on two lines";
    // The label's corner is mapped to the window first, as its own geometry is relative to its
    // parent.
    EXPECT_TRUE(f.rect().contains(QRect(f.Erro()->mapTo(&f, QPoint(0, 0)), f.Erro()->size())));
    EXPECT_GE(f.height(), altura);
    // The snapshot's check fails on a text cut by its label.
    teste::Retratar(&f, QStringLiteral("senha_adm_sem_permissao"));
}

} // namespace
} // namespace mesalto::mesa_telas

#include "mesa_telas/senha_adm_rest.h"
#include "shell/dialogos.h"

namespace mesalto::mesa_telas {
namespace {

TEST_F(SenhaV2, ToqueNoCampoAbreOTecladoDaTela) {
    QStringList pedidos;
    TFSenhaAdmRestV2 f(conn(), nullptr);
    // Stands in for the on-screen keyboard: it gets title, field label, current value and whether
    // to mask. The value is logged before it is replaced, so the third part of each entry is what
    // the field held when tapped, here nothing. Returning true accepts the new text.
    f.UsarToque(true, [&](const QString& t, const QString& r, QString& v, bool senha) {
        pedidos << QStringLiteral("%1|%2|%3|%4").arg(t, r, v, senha ? "mascarado" : "");
        v = senha ? QStringLiteral("1234") : QStringLiteral("chefe");
        return true;
    });
    f.Preparar(mesa::TCTipoUsuario::TcGeral);
    f.show();
    QApplication::processEvents();
    QTest::mouseClick(f.Usuario(), Qt::LeftButton);
    QApplication::processEvents();
    // The password's keyboard waits for the tap on its field (opened at
    // once, it took the tap meant for the field as a letter).
    EXPECT_EQ(pedidos, (QStringList{"Autorização|Usuário de quem autoriza||"}));
    // The accepted user name moves the focus to the password, but the focus alone must not open
    // the second keyboard.
    EXPECT_EQ(f.focusWidget(), f.Senha());
    QTest::mouseClick(f.Senha(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pedidos, (QStringList{"Autorização|Usuário de quem autoriza||", "Autorização|Senha||mascarado"}));
    EXPECT_EQ(f.Usuario()->text(), QStringLiteral("chefe"));
    EXPECT_EQ(f.Senha()->text(), QStringLiteral("1234"));

    TFSenhaAdmRestV2 g(conn(), nullptr);
    // With touch off the handler is given all the same, and must not be called.
    g.UsarToque(false, [&](const QString&, const QString&, QString&, bool) {
        pedidos << QStringLiteral("nao devia");
        return true;
    });
    g.show();
    QTest::mouseClick(g.Usuario(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pedidos.size(), 2); // keyboard off: clicks do nothing special
}

// The classic prompt allows one attempt: right or wrong, it closes and leaves the outcome in
// `Resultado`, unlike the newer prompt, which stays open for a correction.
TEST_F(SenhaV2, PromptClassicoFechaDepoisDeUmaTentativa) {
    shell::TDialogosGravados mensagens;
    // While this is in scope the messages go to the recorder, where the test reads them.
    shell::EscopoDialogos escopo(&mensagens);
    struct Caso {
        const char* usuario;
        const char* senha;
        bool liberado;
        const char* mensagem;
    };
    // The same user with a wrong and then the right password; an empty text means that no message
    // is expected.
    const Caso casos[] = {
        {"chefe", "errada", false, "Senha Incorreta!"},
        {"chefe", "1234", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senha);
        TFSenhaADMRest f(conn());
        f.TipoUsuario = mesa::TCTipoUsuario::TCCancelamentoProduto;
        f.show();
        QApplication::processEvents();
        f.Usuario()->setText(QString::fromLatin1(c.usuario));
        f.Senha()->setText(QString::fromLatin1(c.senha));
        if (!c.liberado)
            teste::Retratar(&f, QStringLiteral("senha_adm_classica"));
        QTest::mouseClick(f.Gravar(), Qt::LeftButton);
        // Holds in both cases, so callers must look at `Resultado` and not at whether the window
        // closed.
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Resultado.Liberado, c.liberado);
        // The employee's code is filled only on release; a refusal leaves 0.
        EXPECT_EQ(f.Resultado.CodFuncionario, c.liberado ? 1 : 0);
        EXPECT_EQ(mensagens.Ultimo(), QString::fromUtf8(c.mensagem));
        // Otherwise the second case, which expects no message, would still find "Senha Incorreta!"
        // from the first.
        mensagens.Mensagens.clear();
    }
}

} // namespace
} // namespace mesalto::mesa_telas
