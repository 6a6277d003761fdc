// The base edit window, offscreen: states of the bottom bar, keys and navigation.

#include "cadastro_telas/cadastro_padrao.h"
#include "cadastro_telas/filtro_dialogo.h"
#include "cadastro_telas/historico_padrao.h"
#include "cadastro_telas/lista_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "cadastro_telas/telas_teste.h"
#include "plataforma/dados/campo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// Tests the base edit windows without a finance or other concrete form: small subclasses count
// confirms and cancels, and in-memory data sets stand in for the tables. The edited table's state
// decides which bottom buttons are shown or enabled, while the position in the calling list
// decides the navigation buttons. Scenes are shown and their pending events processed before
// anything is checked, because visibility and focus depend on it. This helper fills a data set
// with numbered rows, repeating its three names when more are asked for, and returns to the first
// row.
void preencher(ConjuntoDados& ds, int linhas)
{
    ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Inteiro32);
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 60);
    ds.Open();
    const QStringList nomes{QStringLiteral("Centro"), QStringLiteral("Jardim América"), QStringLiteral("Vila Nova")};
    for (int i = 0; i < linhas; ++i)
        ds.AppendRecord({i + 1, nomes[i % 3]});
    ds.First();
}

// A minimal concrete window. Its edit is the one input in the upper panel, so the initial focus
// has a single place to go, and the panel owns it as its Qt parent.
class CadastroTeste : public TFCadastroPadrao {
public:
    CadastroTeste()
    {
        setWindowTitle(QStringLiteral("Cadastro Bairro"));
        auto* rotulo = new QLabel(QStringLiteral("Nome"), PainelSuperior);
        rotulo->move(16, 16);
        edit = new QLineEdit(PainelSuperior);
        edit->setGeometry(16, 34, 300, 22);
    }
    int confirmados = 0, cancelados = 0;
    QLineEdit* edit;

protected:
    void BtnConfirmarClick() override
    {
        // The base handler runs first and the count follows, so the number tells how many times
        // the handler was reached and ran to its end.
        TFCadastroPadrao::BtnConfirmarClick();
        ++confirmados;
    }
    void BtnCancelarClick() override
    {
        TFCadastroPadrao::BtnCancelarClick();
        ++cancelados;
    }
};

// Five flags for seven buttons: `primeiro` covers both backward buttons and `proximo` both forward
// ones.
struct Botoes {
    bool cancelar, sair, confirmar, primeiro, proximo;
};

// isVisible is false for a child of a window that is not shown, so this is meaningful after
// show(). `caso` names the step in a failure.
void conferir(CadastroTeste& f, Botoes b, const char* caso)
{
    EXPECT_EQ(f.BtnCancelar->isVisible(), b.cancelar) << caso;
    EXPECT_EQ(f.BtnSair->isVisible(), b.sair) << caso;
    EXPECT_EQ(f.BtnConfirmar->isEnabled(), b.confirmar) << caso;
    EXPECT_EQ(f.BtnPrimeiro->isEnabled(), b.primeiro) << caso;
    EXPECT_EQ(f.BtnAnterior->isEnabled(), b.primeiro) << caso;
    EXPECT_EQ(f.BtnProximo->isEnabled(), b.proximo) << caso;
    EXPECT_EQ(f.BtnUltimo->isEnabled(), b.proximo) << caso;
}

// An edit window shown over a three-row list.
struct Cena {
    // Declared before the window, so they are destroyed after it and the pointers that it holds
    // remain valid throughout its life.
    ConjuntoDados lista, tabela;
    CadastroTeste f;
    Cena()
    {
        preencher(lista, 3);
        preencher(tabela, 1);
        f.ListaChamada = &lista;
        f.SetTabela(&tabela);
        f.show();
        // Lets the events queued by show() run, so that layout, focus and button states have
        // settled before the first check.
        QApplication::processEvents();
    }
};

} // namespace

TEST(TFCadastroPadrao, BottomBarFollowsTheEditStateInThreeStates)
{
    Cena c;
    auto& f = c.f;
    auto& lista = c.lista;
    auto& tabela = c.tabela;
    // First of three rows while browsing: exit is offered in place of cancel, confirm is disabled,
    // and movement is possible forwards but not backwards.
    conferir(f, {false, true, false, false, true}, "navegando na primeira");
    EXPECT_EQ(f.BtnSair->x(), 65);
    EXPECT_EQ(f.focusWidget(), f.edit) << "the upper panel's first control takes the focus";
    teste::RetratarCadastro(&f, QStringLiteral("cadastro_padrao_navegando"));

    tabela.Edit();
    // The window follows the data set's own change of state; nothing is called on the window. The
    // forward buttons stay enabled, which is why the click further down has to be shown to move
    // nothing.
    conferir(f, {true, false, true, false, true}, "editando");
    f.edit->setText(QStringLiteral("Jardim América"));
    teste::RetratarCadastro(&f, QStringLiteral("cadastro_padrao_editando"));

    // Editing: navigation changes nothing.
    QTest::mouseClick(f.BtnProximo, Qt::LeftButton);
    EXPECT_EQ(lista.RecNo(), 1);

    // Ends the edit before starting an insertion, so the third state is reached from browsing.
    tabela.Cancel();
    tabela.Append();
    // An insertion differs from an edit in that both directions are disabled, even with rows ahead
    // in the list.
    conferir(f, {true, false, true, false, false}, "inserindo");
    teste::RetratarCadastro(&f, QStringLiteral("cadastro_padrao_inserindo"));
    tabela.Cancel();
}

TEST(TFCadastroPadrao, KeysAndNavigation)
{
    Cena c;
    auto& f = c.f;
    auto& lista = c.lista;
    auto& tabela = c.tabela;

    // Browsing: F10 does nothing (cancel hidden), F9 still reaches confirm.
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.cancelados, 0);
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(f.confirmados, 1);
    tabela.Edit();
    // The same key that did nothing while browsing now reaches the handler, because editing has
    // made the cancel button visible.
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.cancelados, 1);
    // Puts the table back to browsing, since navigation is blocked while it is being edited.
    tabela.Cancel();

    // Alt+F4 and the close request never close the window.
    QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
    f.close();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());

    // Navigation by position on three rows.
    QTest::mouseClick(f.BtnUltimo, Qt::LeftButton);
    EXPECT_EQ(lista.RecNo(), 3);
    // On row 3 of 3 the forward buttons are off and the backward ones on; on row 2 both pairs are
    // on.
    conferir(f, {false, true, false, true, false}, "ultima");
    QTest::mouseClick(f.BtnAnterior, Qt::LeftButton);
    EXPECT_EQ(lista.RecNo(), 2);
    conferir(f, {false, true, false, true, true}, "meio");
    QTest::mouseClick(f.BtnPrimeiro, Qt::LeftButton);
    conferir(f, {false, true, false, false, true}, "primeira");

    // Without a list every navigation button is disabled.
    f.ListaChamada = nullptr;
    // Called by hand so that the buttons are worked out again now that the pointer is null.
    f.NavegacaoHabilitar();
    conferir(f, {false, true, false, false, false}, "sem lista");

    // Sair closes.
    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// The basic window handles F9 and F10 whether or not their buttons are visible, moves the focus on
// Enter and refuses Escape, Alt+F4 and close requests until Fechar is called.
TEST(TFCadastroBasicoPadrao, KeysIgnoreVisibilityAndEnterMovesOn)
{
    class CampoOrdenacao : public TFCadastroBasicoPadrao {
    public:
        CampoOrdenacao()
        {
            setWindowTitle(QStringLiteral("Campo da Ordenação"));
            auto* rotulo = new QLabel(QStringLiteral("Campo"), PainelSuperior);
            rotulo->move(16, 16);
            campo = new QLineEdit(QStringLiteral("Nome do cliente"), PainelSuperior);
            campo->setGeometry(16, 34, 300, 22);
            posicao = new QLineEdit(QStringLiteral("2"), PainelSuperior);
            posicao->setGeometry(16, 70, 60, 22);
        }
        QLineEdit *campo, *posicao;
        int confirmados = 0, cancelados = 0;

    protected:
        void BtnConfirmarClick() override
        {
            TFCadastroBasicoPadrao::BtnConfirmarClick();
            ++confirmados;
        }
        void BtnCancelarClick() override
        {
            TFCadastroBasicoPadrao::BtnCancelarClick();
            ++cancelados;
        }
    };
    CampoOrdenacao f;
    f.CodigoPai = 3;
    f.CampoPai = QStringLiteral("codordenacao");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), f.campo);
    teste::RetratarCadastro(&f, QStringLiteral("cadastro_basico_padrao"));

    // Sent to the field and not to the window, as Enter moves on from the control that has the
    // focus: from `campo` to `posicao`.
    QTest::keyClick(f.campo, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.posicao);
    // With both buttons hidden, each key must still count once. In TFCadastroPadrao a hidden
    // cancel button makes F10 do nothing.
    f.BtnConfirmar->hide();
    f.BtnCancelar->hide();
    QTest::keyClick(&f, Qt::Key_F9);
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.confirmados, 1);
    EXPECT_EQ(f.cancelados, 1);
    QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&f, Qt::Key_Escape);
    f.close();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    f.Fechar();
    EXPECT_FALSE(f.isVisible());
}

// Every button of the register windows carries a glyph, dimmed while disabled.
TEST(JanelasCadastro, EveryButtonHasAGlyph)
{
    TFCadastroPadrao cadastro;
    TFCadastroBasicoPadrao basico;
    TFListaPadrao lista;
    TFListaBasicoPadrao listaBasica;
    TFPesquisaPadrao pesquisa;
    TFHistoricoPadrao historico;
    TFFiltroPadrao filtro(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"));
    // One of each register window, held by their common base so that a single loop can examine
    // them all. They are never shown; the icons can be read without that.
    const QWidget* janelas[] = {&cadastro, &basico, &lista, &listaBasica, &pesquisa, &historico, &filtro};
    int botoes = 0;
    for (const QWidget* j : janelas)
        for (const QToolButton* b : j->findChildren<QToolButton*>()) {
            // Leaves out buttons without text, those inside a tab bar and those without an object
            // name, such as the ones that Qt creates for its own widgets.
            if (b->text().isEmpty() || b->parent()->inherits("QTabBar") || b->objectName().isEmpty())
                continue;
            ++botoes;
            EXPECT_FALSE(b->icon().isNull()) << j->objectName().toStdString() << " " << b->text().toStdString();
            // Draws the icon in both modes at the same size; if the images were equal, a disabled
            // button would look like an enabled one.
            const QImage normal = b->icon().pixmap(20, QIcon::Normal).toImage();
            const QImage apagado = b->icon().pixmap(20, QIcon::Disabled).toImage();
            EXPECT_NE(normal, apagado) << b->text().toStdString();
        }
    // A lower bound on the buttons examined, so the test cannot pass merely because the filter
    // above left nothing to check.
    EXPECT_GE(botoes, 38);
    // Disabled so that the picture shows a dimmed glyph beside normal ones.
    cadastro.BtnConfirmar->setEnabled(false);
    teste::RetratarCadastro(&cadastro, QStringLiteral("cadastro_padrao_glifos"));
}
