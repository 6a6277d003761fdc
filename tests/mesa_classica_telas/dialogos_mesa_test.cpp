// The classic table dialogs offscreen: select by number, open, move a whole
// table, join (with undo) and pick by customer name.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "controles/grid/db_grid.h"
#include "mesa_classica_telas/dialogos_mesa.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// Real dialog widgets are driven by keys and clicks over the base fixture's database, and the
// outcome is checked on the dialog, in its last message and in the stored rows. Setup writes its
// rows by SQL and then reloads the shared settings object, because the dialogs take their
// attendant and people rules from there. A test opens tables, launches items where it needs them,
// shows a dialog and confirms it. The settings object is reached through a static accessor, so its
// connection is lent before the test and withdrawn before the base teardown.
class DialogosMesaTela : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        // Code and name differ on purpose: table 5 is called '7', so a dialog that took the typed
        // number for the code would not end at table 5.
        conn().executar(QStringLiteral("update mesa set nome = '7' where codmesa = 5"));
        // This flag is negative: false means the attendant is asked, while the people flag below
        // asks when it is true.
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = false"));
        conn().executar(QStringLiteral("update configuracao set informaqtdpessoasmesa = true"));
        // Must come after the updates above, which go straight to the database and bypass the
        // settings object.
        cfg().Recarregar();
    }
    void TearDown() override {
        // The settings object is shared between tests, so it must let go of this connection before
        // the base fixture tears down.
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Focus assertions need an active window, and the events must run before them so that showing
    // and focusing have taken effect.
    void mostrar(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // Reads the stored status, so a check proves what the dialog wrote and not what its objects
    // hold.
    QString status(int mesa) {
        return valor(QStringLiteral("select status from mesa where codmesa = :m"), {{QStringLiteral("m"), mesa}})
            .toString();
    }
    PerguntasClassicasFalsas p;
};

TEST_F(DialogosMesaTela, SelecionarPorNumeroEAbrir) {
    abrir(5);
    TFMesaProduto s(*ctrl, p);
    mostrar(&s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Selecionar Mesa / Comanda"));
    EXPECT_TRUE(s.EdtMesa()->hasFocus());
    // Nothing is typed yet: confirming must give the message and leave the dialog open for another
    // try.
    s.BtnConfirmar()->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa / Comanda não informada!"));
    EXPECT_TRUE(s.isVisible());
    // Leading zeros do not count: "007" finds the table named '7', which is code 5, and it may be
    // entered because the test opened it first.
    QTest::keyClicks(s.EdtMesa(), QStringLiteral("007"));
    Retratar(&s, QStringLiteral("classica_mesa_produto"));
    s.BtnConfirmar()->click();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.AcaoMesa.Resultado, mesa::TSelecaoMesaClassica::PodeEntrar);
    EXPECT_EQ(s.AcaoMesa.CodMesa, 5);

    // Opening the free table 2: the name comes filled, attendant and people are asked.
    const auto livre = ctrl->CarregarMesa(2);
    TFAberturaMesa a(*ctrl, p, [] { return 1; });
    // The dialog gets a plain pointer; livre keeps the table and, being declared first, is
    // destroyed after the dialog.
    a.MesaSelecionada = livre.get();
    mostrar(&a);
    EXPECT_EQ(a.edtNomeMesa()->text(), QStringLiteral("2"));
    EXPECT_EQ(a.edtNumPessoas()->text(), QStringLiteral("1"));
    EXPECT_TRUE(a.DBLookupComboBox1()->isVisible());
    EXPECT_TRUE(a.edtNumPessoas()->isVisible());
    ASSERT_EQ(a.DBLookupComboBox1()->count(), 2);
    // No attendant is chosen yet, so the confirm is refused and the focus goes to the field to be
    // filled.
    a.BtnConfirmar()->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe um Atendente"));
    EXPECT_TRUE(a.DBLookupComboBox1()->hasFocus());
    // findText gives -1 when the text is missing, which would leave the box without a selection
    // and the next confirm without an attendant.
    a.DBLookupComboBox1()->setCurrentIndex(a.DBLookupComboBox1()->findText(QStringLiteral("BETO")));
    a.edtNumPessoas()->setText(QStringLiteral("3"));
    Retratar(&a, QStringLiteral("classica_abertura_mesa"));
    a.BtnConfirmar()->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    ASSERT_NE(a.MesaAberta, nullptr);
    EXPECT_EQ(a.MesaAberta->Codmesa, 2);
    // Going through the table's own codpedido also proves that the order was tied to table 2;
    // "2/3" is attendant 2 and three people.
    EXPECT_EQ(valor(QStringLiteral("select p.codvendedor || '/' || p.numpessoas from mesa m join pedido p on "
                                   "p.codpedido = m.codpedido where m.codmesa = 2"))
                  .toString(),
              QStringLiteral("2/3"));

    // Without the two settings the attendant and people are hidden.
    conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
    conn().executar(QStringLiteral("update configuracao set informaqtdpessoasmesa = false"));
    // The settings changed by SQL again, so they are reloaded before the next dialog is built.
    cfg().Recarregar();
    // No MesaSelecionada is given this time, which is why the name is expected to be empty.
    TFAberturaMesa b(*ctrl, p, [] { return 1; });
    mostrar(&b);
    EXPECT_FALSE(b.DBLookupComboBox1()->isVisible());
    EXPECT_FALSE(b.RotuloPessoas()->isVisible());
    EXPECT_TRUE(b.edtNomeMesa()->text().isEmpty());
    QTest::keyClick(&b, Qt::Key_Escape);
    EXPECT_EQ(b.result(), QDialog::Rejected);
}

TEST_F(DialogosMesaTela, TransferirMesaInteira) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{1, 1, 5}});
    const auto origem = ctrl->CarregarMesa(1);
    TFTransfMesa t(*ctrl, p);
    // With the origin given before the dialog is shown, its number is already filled in and the
    // focus starts on the destination.
    t.MesaOrigemInicio = origem.get();
    mostrar(&t);
    EXPECT_EQ(t.EdtMesaOrigem()->text(), QStringLiteral("1"));
    EXPECT_TRUE(t.EdtMesaDestino()->hasFocus());
    QTest::keyClicks(t.EdtMesaDestino(), QStringLiteral("99"));
    t.BtnConfirmar()->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa / Comanda Destino não localizada"));
    EXPECT_TRUE(t.isVisible());
    // setText replaces the refused 99; typing with keyClicks could add to what is still in the
    // field.
    t.EdtMesaDestino()->setText(QStringLiteral("4"));
    Retratar(&t, QStringLiteral("classica_transf_mesa"));
    t.BtnConfirmar()->click();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    ASSERT_NE(t.Mesa, nullptr);
    EXPECT_EQ(t.Mesa->Codmesa, 4);
    // Moving everything to table 4 frees the origin table.
    EXPECT_EQ(status(1), QStringLiteral("LIVRE"));
}

TEST_F(DialogosMesaTela, JuntarComListaEDesfazer) {
    const int p1 = abrir(1), p2 = abrir(2), p3 = abrir(3);
    // The three tables get different amounts (5, 10 and 20), so the value shown in the undo menu
    // tells which table it came from.
    lancar(1, p1, {{1, 1, 5}});
    lancar(2, p2, {{4, 1, 10}});
    lancar(3, p3, {{2, 1, 20}});
    TFJuntarMesa j(*ctrl, p);
    mostrar(&j);
    EXPECT_TRUE(j.edtMesaPrincipal()->hasFocus());
    // Until a main table is accepted, nothing can be joined, confirmed or undone.
    for (QWidget* w : std::initializer_list<QWidget*>{j.edtMesaJuntar(), j.btnAdd(), j.BtnConfirmar(),
                                                      j.BtnDesfazer()})
        EXPECT_FALSE(w->isEnabled());
    QTest::keyClicks(j.edtMesaPrincipal(), QStringLiteral("1"));
    QTest::keyClick(j.edtMesaPrincipal(), Qt::Key_Return);  // Enter moves on: leaving checks it
    QApplication::processEvents();
    EXPECT_FALSE(j.edtMesaPrincipal()->isEnabled());
    EXPECT_TRUE(j.edtMesaJuntar()->isEnabled());
    EXPECT_TRUE(j.edtMesaJuntar()->hasFocus());
    EXPECT_FALSE(j.BtnDesfazer()->isEnabled());
    // Enter moves to the add button, Enter there adds and comes back.
    for (const char* n : {"2", "2", "3"}) {
        // Table 2 is typed twice to try the duplicate. The focus checks are ASSERTs because the
        // next round types into the same field.
        QTest::keyClicks(j.edtMesaJuntar(), QString::fromLatin1(n));
        QTest::keyClick(j.edtMesaJuntar(), Qt::Key_Return);
        ASSERT_TRUE(j.btnAdd()->hasFocus());
        QTest::keyClick(j.btnAdd(), Qt::Key_Return);
        ASSERT_TRUE(j.edtMesaJuntar()->hasFocus());
        EXPECT_TRUE(j.edtMesaJuntar()->text().isEmpty());
    }
    const QAbstractItemModel* lista = j.Lista()->model();
    ASSERT_EQ(lista->rowCount(), 2) << "a table added twice is listed once";
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("Mesa 2"));
    EXPECT_TRUE(j.BtnConfirmar()->isEnabled());
    // The delete mark takes table 3 out again.
    const QRect marca = j.Lista()->visualRect(lista->index(1, 1));
    // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(j.Lista()->viewport(), Qt::LeftButton, {}, marca.center());
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("Mesa 2"));
    Retratar(&j, QStringLiteral("classica_juntar_mesa"));
    j.BtnConfirmar()->click();
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(status(2), QStringLiteral("LIVRE"));
    // Table 3 was taken off the list before the confirm, so it must still be open with its own
    // order.
    EXPECT_EQ(status(3), QStringLiteral("ABERTA"));

    // Later, the undo menu lists the join of table 2 and gives its consumption back.
    TFJuntarMesa d(*ctrl, p);
    mostrar(&d);
    QTest::keyClicks(d.edtMesaPrincipal(), QStringLiteral("1"));
    QTest::keyClick(d.edtMesaPrincipal(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(d.BtnDesfazer()->isEnabled());
    // Called directly so that the menu's actions can be read and triggered without opening it on
    // screen.
    d.PrepararDesfazer();
    ASSERT_EQ(d.MenuDesfazer()->actions().size(), 1);
    EXPECT_EQ(d.MenuDesfazer()->actions()[0]->text(), QStringLiteral("Mesa 2 - volta R$ 10,00"));
    d.MenuDesfazer()->actions()[0]->trigger();
    EXPECT_TRUE(d.Desfez());
    EXPECT_EQ(status(2), QStringLiteral("ABERTA"));
    // The one join of table 1 has been undone, so there is nothing left to undo.
    EXPECT_FALSE(d.BtnDesfazer()->isEnabled());
}

TEST_F(DialogosMesaTela, SelecionarPorNomeDoCliente) {
    TFSelecionaMesaPorNome vazio(*ctrl, p);
    mostrar(&vazio);
    vazio.BtnConfirmar()->click();
    // No table was opened in this test yet; zero means that nothing was chosen.
    EXPECT_EQ(vazio.CodMesa, 0);

    abrir(1);
    abrir(3);
    // Names run against the codes, so finding table 3 first proves that the list is ordered by
    // customer name and not by table.
    conn().executar(QStringLiteral("update mesa set nomecliente = case codmesa when 1 then 'Zeca' else 'Ana Paula' end "
                                   "where codmesa in (1, 3)"));
    TFSelecionaMesaPorNome s(*ctrl, p);
    mostrar(&s);
    ASSERT_EQ(s.dlbMesa()->count(), 2);
    EXPECT_EQ(s.dlbMesa()->currentText(), QStringLiteral("Ana Paula - 3"));
    EXPECT_TRUE(s.dlbMesa()->hasFocus());
    Retratar(&s, QStringLiteral("classica_seleciona_mesa_nome"));
    s.BtnConfirmar()->click();
    EXPECT_EQ(s.CodMesa, 3);
}

} // namespace
} // namespace mesalto::mesa_classica_telas
