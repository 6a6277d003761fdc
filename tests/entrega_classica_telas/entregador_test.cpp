// The courier pickers on screen: the V2 card list with its keys, the empty
// choice, removing the courier after the confirmation, and the older dialog.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "entrega/v2_fixture.h"
#include "entrega_classica_telas/entregador.h"
#include "entrega_classica_telas/instalar.h"
#include "retrato.h"
#include "shell/dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_classica_telas;

namespace {

// Runs the two courier pickers against a seeded database and checks both what the windows show and
// what ends up in the order's row. SetUp leaves three couriers and m_alvo, a ready order held by
// João, on which the V2 tests open the picker. The V2 picker writes its choice to the order, so
// those tests read it back through courierDe; the older dialog is given no order and hands its
// choice back in CodFuncionario. Modal windows are answered by a zero-delay timer queued before
// the call that opens them, because that call does not return until the window closes.
class EntregadorTela : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        // The font goes on the application before a test builds its window, so the layout and the
        // pictures use it.
        entrega_classica_telas::teste::FonteDosRetratos();
        // Of the three names only "Ana Souza" contains "an", which is how the search test gets
        // down to one row. They are inserted as Ana, João, Benjo, so the alphabetical order the
        // older dialog shows cannot be mistaken for insertion order.
        m_ana = entregador("Ana Souza");
        m_joao = entregador("João Lima");
        entregador("Benjo Alves");
        // Ana ends up with two dispatched orders, João with one and Benjo with none. João is
        // therefore first neither by name nor by load, and finding him at the top shows that the
        // order's own courier leads the list.
        for (int i = 0; i < 2; ++i)
            pedido(m_ana, "DESPACHADO");
        pedido(m_joao, "DESPACHADO");
        m_alvo = pedido(m_joao, "PRONTO");
    }
    int entregador(const char* nome) {
        return inteiro("insert into funcionario (nome, entregador, inativo) values (:n, true, false) returning codfuncionario",
                       {{"n", nome}});
    }
    // A courier of 0 is stored as null by nullif, the same "no courier" that courierDe reads back
    // as 0.
    int pedido(int courier, const char* etapa) {
        return inteiro("insert into entrega (tipo, status, codcliente, etapa, codfuncionarioentrega) "
                       "values ('ENTREGA', 'Aberta', :c, :t, nullif(:f, 0)) returning codentrega",
                       {{"c", m_cliente}, {"t", etapa}, {"f", courier}});
    }
    // Null becomes 0, so an order without a courier can be compared with a plain number.
    int courierDe(int e) {
        return valor("select coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e", {{"e", e}}).toInt();
    }
    int m_ana = 0, m_joao = 0, m_alvo = 0;
};

TEST_F(EntregadorTela, ListaAtualPrimeiroBuscaEEnterEscolhe) {
    TFEntregadorRestV2 f(conn(), m_alvo);
    f.resize(480, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Entregador");
    EXPECT_EQ(f.Titulo()->Titulo(), "Entregador");
    EXPECT_EQ(f.BotaoVoltar()->Texto(), "Voltar");
    EXPECT_EQ(f.BotaoSemEntregador()->Texto(), "Sem entregador");
    EXPECT_EQ(f.BotaoEscolher()->Texto(), "Escolher");
    EXPECT_TRUE(f.BotaoSemEntregador()->isVisible());
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus()) << "the search takes the focus";
    ASSERT_EQ(f.Lista()->Quantidade(), 3);
    EXPECT_EQ(f.Lista()->ChaveDe(0).toInt(), m_joao) << "the current courier first";
    EXPECT_EQ(f.Lista()->IndiceFoco(), 0);
    entrega_classica_telas::teste::Retratar(&f, "entregador_v2");

    // Among three, Enter takes the keys to the list.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_TRUE(f.Lista()->hasFocus()) << "Enter in the search with several rows goes to the list";
    EXPECT_TRUE(f.isVisible());
    // The Enter above moved the focus to the list; it goes back to the search before typing goes
    // on.
    f.Busca()->EditNativo()->setFocus();
    QTest::keyClicks(f.Busca()->EditNativo(), "an");
    QApplication::processEvents();
    ASSERT_EQ(f.Lista()->Quantidade(), 1);
    EXPECT_EQ(f.Lista()->ChaveDe(0).toInt(), m_ana);
    // The only courier left: the first Enter chooses him, as "Escolher" advertises.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Regras().Alterou());
    EXPECT_EQ(courierDe(m_alvo), m_ana);
}

TEST_F(EntregadorTela, BuscaVaziaAvisaEscNaoGrava) {
    TFEntregadorRestV2 f(conn(), m_alvo);
    f.resize(480, 520);
    f.show();
    QApplication::processEvents();
    QTest::keyClicks(f.Busca()->EditNativo(), "xyz");
    QApplication::processEvents();
    EXPECT_EQ(f.Lista()->Quantidade(), 0);
    EXPECT_EQ(f.Lista()->TextoVazio(), "Nenhum entregador com esse nome");
    EXPECT_EQ(f.Lista()->SubtextoVazio(), "cadastre o funcionário como entregador");
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible()) << "Escolher on an empty list keeps the window open";
    EXPECT_EQ(f.UltimoAviso(), "Escolha um entregador na lista.");
    entrega_classica_telas::teste::Retratar(&f, "entregador_v2_vazio");
    // One Escape closes the window even with "xyz" still in the search; it is not spent on
    // clearing the text.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.Regras().Alterou());
    EXPECT_EQ(courierDe(m_alvo), m_joao);
}

TEST_F(EntregadorTela, F4PedeConfirmacaoERetira) {
    // The refusal runs first because it must leave João on the order: the second round then has a
    // courier to remove.
    for (bool confirma : {false, true}) {
        TFEntregadorRestV2 f(conn(), m_alvo);
        f.show();
        QApplication::processEvents();
        bool viu = false;
        // Queued before F4 is pressed: the key click stays inside the confirmation's event loop,
        // and that loop is what fires this timer.
        QTimer::singleShot(0, [&] {
            auto* c = qobject_cast<mesa_telas::TFConfirmarV2*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda, not the test. viu is set after it, so the
            // check on viu below also fails if the wrong window came up.
            ASSERT_NE(c, nullptr);
            viu = true;
            EXPECT_EQ(c->Titulo()->Titulo(), "Sem entregador");
            EXPECT_EQ(c->Mensagem()->text(), "Retirar o entregador desta entrega?");
            EXPECT_EQ(c->BotaoConfirmar()->Texto(), "Retirar");
            EXPECT_EQ(c->BotaoCancelar()->Texto(), "Cancelar");
            if (confirma) {
                entrega_classica_telas::teste::Retratar(c, "entregador_v2_retirar");
                c->BotaoConfirmar()->Click();
            } else
                c->BotaoCancelar()->Click();
        });
        QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_F4);
        EXPECT_TRUE(viu);
        // Cancelling keeps the picker open with João on the order; confirming closes it, reports a
        // change and leaves courier 0.
        EXPECT_EQ(f.isVisible(), !confirma);
        EXPECT_EQ(f.Regras().Alterou(), confirma);
        EXPECT_EQ(courierDe(m_alvo), confirma ? 0 : m_joao);
    }
}

TEST_F(EntregadorTela, DuploCliqueEscolheEInstalacao) {
    InstalarTelasEntregaClassica(*m_dm);
    ASSERT_TRUE(m_dm->Portas.Telas.EntregadorV2 && m_dm->Portas.Telas.EntregadorLegado);
    // No timer is waiting to answer a window here, so order 0 has to be turned down without
    // opening the picker.
    EXPECT_FALSE(m_dm->InformarEntregador(0, true));
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFEntregadorRestV2*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        viu = true;
        QApplication::processEvents();
        ASSERT_EQ(f->Lista()->Quantidade(), 3);
        // The double click is delivered by calling the card handler with index 2, the last of
        // three rows. João sits at row 0, so this picks a different courier.
        f->Lista()->OnCardDuploClique(f->Lista(), 2);
    });
    // The V2 board and queue reach the picker through the core's hook.
    EXPECT_TRUE(m_dm->InformarEntregador(m_alvo, true));
    EXPECT_TRUE(viu);
    m_dm->Portas.Telas.EntregadorV2 = nullptr;
    m_dm->Portas.Telas.EntregadorLegado = nullptr;
}

TEST_F(EntregadorTela, DialogoLegadoGerar) {
    // Declared before the scope that points at it, so it is destroyed after that scope ends.
    shell::TDialogosGravados dlg;
    shell::EscopoDialogos escopo(&dlg);
    TFInformarEntregador f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Selecionar Entregador ");
    ASSERT_EQ(f.Lookup()->count(), 4) << "a blank row and three couriers";
    EXPECT_EQ(f.Lookup()->itemText(1), "Ana Souza");
    EXPECT_TRUE(f.Lookup()->hasFocus());
    entrega_classica_telas::teste::Retratar(&f, "entregador_legado");

    // The blank row is still current, so Gerar asks before accepting. Each click below gets its
    // own single answer.
    dlg.Respostas = {false};
    f.BotaoGerar()->click();
    EXPECT_TRUE(f.isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(dlg.Ultimo(), "Nenhum entregador selecionado.\nDeseja RETIRAR o entregador desta entrega?");
    dlg.Respostas = {true};
    f.BotaoGerar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Accepted with code 0 is how the dialog tells its caller to remove the courier.
    EXPECT_EQ(f.CodFuncionario, 0);

    TFInformarEntregador g(conn());
    g.show();
    QApplication::processEvents();
    g.Lookup()->setCurrentIndex(3);
    g.BotaoGerar()->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(g.CodFuncionario, m_joao) << "ordered by name: Ana, Benjo, João";
}

} // namespace
