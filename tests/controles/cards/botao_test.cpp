// The graphic button and the focus button: margins, groups, data binding,
// replicas, keys, dialog keys and the modal result.
#include "controles/cards/botao.h"
#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
// Renders the widget anew on each call, so the pixel reflects the current properties; the point is
// in the widget's own coordinates.
QColor Pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }
QColor Q(TColor c) { return ParaQColor(c); }
} // namespace

TEST(Botao, NovoPintaSecundarioEMargemDeToqueRecebeCliques)
{
    QWidget pai;
    pai.resize(200, 80);
    TBotaoC b(&pai);
    EXPECT_EQ(b.size(), QSize(96, 30));
    EXPECT_EQ(b.Estilo(), ebSecundario);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    b.setTexto(QStringLiteral("Salvar"));
    // the secondary style: white fill inside the border
    EXPECT_EQ(Pixel(&b, QPoint(10, 15)), Q(Paleta.Superficie));
    Retratar(&b, QStringLiteral("botao_secundario"));

    b.setMargemToque(8);
    b.setMargemToque(-3); // ignored
    EXPECT_EQ(b.MargemToque(), 8);
    // The margin is taken from inside the widget, whose size stays the same: a margin of 8 leaves
    // 80 x 14 of the 96 x 30.
    EXPECT_EQ(b.AreaDesenhada(), QRect(8, 8, 96 - 16, 30 - 16));
    int cliques = 0;
    b.OnClick = [&] { ++cliques; };
    Clicar(&b, QPoint(3, 3)); // in the margin: still a click
    EXPECT_EQ(cliques, 1);
    // a press that leaves the button before the release is no click
    Pressionar(&b, QPoint(50, 15));
    // x = 150 is beyond the 96 px width, so the release lands outside the button.
    Soltar(&b, QPoint(150, 15));
    EXPECT_EQ(cliques, 1);
}

TEST(Botao, AutoLarguraSegueTextoEContadorMasNaoDuranteCarga)
{
    QWidget pai;
    TBotaoC b(&pai);
    b.setTexto(QStringLiteral("Ok"));
    b.setAutoLargura(true);
    // Widths are compared with each other rather than with fixed numbers, since text width depends
    // on the font in use.
    const int curto = b.width();
    b.setTexto(QStringLiteral("Fechar a conta da mesa"));
    EXPECT_GT(b.width(), curto);
    const int longo = b.width();
    b.setContador(QStringLiteral("12"));
    EXPECT_GT(b.width(), longo);
    // elevation and the touch margin count twice
    const int antes = b.width();
    b.setMargemToque(5);
    EXPECT_EQ(b.width(), antes + 10);

    // While loading, a new text leaves the width alone. Loaded then applies the fit once, so the
    // short "X" makes the button narrower than before.
    b.setCarregando(true);
    b.setTexto(QStringLiteral("X"));
    EXPECT_EQ(b.width(), antes + 10);
    b.Loaded();
    EXPECT_LT(b.width(), antes);
    // without a parent nothing fits
    TBotaoC solto;
    solto.setAutoLargura(true);
    solto.setTexto(QStringLiteral("Um texto longo de verdade"));
    EXPECT_EQ(solto.width(), 96);
}

TEST(Botao, GruposComEstiloMarcado)
{
    QWidget pai;
    TBotaoC a(&pai), b(&pai), c(&pai), outro(&pai);
    // Three buttons share group 1; outro stays without a group to show that Down needs one.
    for (auto* x : {&a, &b, &c}) x->setGroupIndex(1);
    a.setGeometry(0, 0, 96, 30);
    b.setGeometry(100, 0, 96, 30);
    c.setGeometry(200, 0, 96, 30);
    int cliquesB = 0;
    b.OnClick = [&] { ++cliquesB; };

    Clicar(&a, QPoint(10, 10));
    EXPECT_TRUE(a.Down());
    Clicar(&b, QPoint(10, 10));
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(b.Down());
    Clicar(&b, QPoint(10, 10)); // the down one stays down, OnClick still fires
    EXPECT_TRUE(b.Down());
    EXPECT_EQ(cliquesB, 2);
    // With AllowAllUp, a click on the button that is down releases it, which leaves the whole
    // group up.
    b.setAllowAllUp(true);
    Clicar(&b, QPoint(10, 10));
    EXPECT_FALSE(b.Down());

    // no group: Down is refused
    outro.setDown(true);
    EXPECT_FALSE(outro.Down());
    // leaving the group puts it up
    c.setDown(true);
    c.setGroupIndex(0);
    EXPECT_FALSE(c.Down());

    // a marked style paints as that style, ignoring the fill and border overrides
    a.setCorFundo(0x000000FF);
    a.setCorBorda(0x0000FF00);
    a.setEstiloMarcado(ebPrimario);
    // The marked style applies only while the button is down; until then the normal style remains
    // in effect.
    EXPECT_EQ(a.EstiloEfetivo(), ebSecundario);
    a.setContador(QStringLiteral("3"));
    a.setCorContador(0x0000FF00);
    a.setDown(true);
    EXPECT_EQ(a.EstiloEfetivo(), ebPrimario);
    // The counter's own colour is dropped as well while the marked style is in use, so the style
    // picks it.
    EXPECT_EQ(a.Conteudo().CorContador, clDefault);
    EXPECT_EQ(Pixel(&a, QPoint(6, 15)), Q(Paleta.Acento));
    Retratar(&a, QStringLiteral("botao_marcado"));
    // without a marked style a down button reads as pressed
    b.setDown(true);
    EXPECT_EQ(b.EstadoVisual(), evPressionado);
}

TEST(Botao, TextoEContadorDoCampoComVoltaAoLiteral)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 20);
    ds.AdicionarCampo(QStringLiteral("qtd"), TipoCampo::Inteiro32);
    QWidget pai;
    TBotaoC b(&pai);
    b.setTexto(QStringLiteral("Sem dados"));
    b.setContador(QStringLiteral("0"));
    b.setCampoTexto(QStringLiteral("nome"));
    b.setCampoContador(QStringLiteral("qtd"));
    // The button is bound before the dataset opens, so the same binding is checked closed, open
    // but empty, and with records.
    b.setDataSource(&ds);
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("Sem dados")); // closed
    ds.Open();
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("Sem dados")); // empty
    ds.AppendRecord({QStringLiteral("Mesa 1"), 4});
    ds.AppendRecord({QStringLiteral("Mesa 2"), 7});
    ds.First();
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(b.ContadorEfetivo(), QStringLiteral("4"));
    b.setAutoLargura(true);
    const int w = b.width();
    ds.Next();
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("Mesa 2"));
    EXPECT_EQ(b.ContadorEfetivo(), QStringLiteral("7"));
    EXPECT_EQ(b.width(), w); // same width digits
    // a field that does not exist gives an empty text
    b.setCampoTexto(QStringLiteral("naoexiste"));
    // A wrong field name does not fall back to the literal, unlike a closed or empty dataset.
    EXPECT_EQ(b.TextoEfetivo(), QString());
    b.setDataSource(nullptr);
    // Without a source the literal returns, even though CampoTexto still holds the unknown name.
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("Sem dados"));
}

TEST(Botao, ReplicaNuncaMostraHoverOuPressao)
{
    TListaCardsC lista;
    TBotaoC b(&lista);
    // The press is never released, so the button stays pressed through the checks below.
    Pressionar(&b, QPoint(10, 10));
    EXPECT_EQ(b.EstadoVisual(), evPressionado);
    {
        // The guard puts the global painting context back at the end of the block. Without that,
        // the last check would still see the list as being painted.
        TGuardaContextoPinturaC guarda;
        ListaEmPintura = &lista;
        // Only the reported state changes during list painting; the press itself is kept and shows
        // again afterwards.
        EXPECT_EQ(b.EstadoVisual(), evNormal);
    }
    EXPECT_EQ(b.EstadoVisual(), evPressionado);
}

TEST(Botao, NomeViraTextoEnquantoOTextoSegueONome)
{
    TBotaoC b;
    b.DefinirNome(QStringLiteral("btnSalvar"));
    EXPECT_EQ(b.Texto(), QStringLiteral("btnSalvar"));
    b.DefinirNome(QStringLiteral("btnGravar"));
    EXPECT_EQ(b.Texto(), QStringLiteral("btnGravar"));
    // From here the text differs from the name, which ends the link: later renames leave it alone.
    b.setTexto(QStringLiteral("Gravar"));
    b.DefinirNome(QStringLiteral("btnOutro"));
    EXPECT_EQ(b.Texto(), QStringLiteral("Gravar"));
}

TEST(BotaoFoco, NovoTomaFocoComTabEAnelPorEstilo)
{
    QWidget janela;
    janela.resize(300, 80);
    // Qt's default tab order follows creation order, so the edit is created before the button for
    // Tab to lead from one to the other.
    QLineEdit campo(&janela);
    TBotaoFocoC b(&janela);
    b.move(150, 20);
    b.setTexto(QStringLiteral("Confirmar"));
    EXPECT_EQ(b.size(), QSize(110, 30));
    EXPECT_EQ(b.Estilo(), ebPrimario);
    EXPECT_EQ(b.Elevacao(), 1);
    janela.show();
    janela.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if activation fails instead of
    // reporting misleading focus errors.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    campo.setFocus();
    QTest::keyClick(&campo, Qt::Key_Tab);
    EXPECT_TRUE(b.hasFocus());
    Retratar(&b, QStringLiteral("botao_foco_primario_focado"));

    EXPECT_EQ(CorDoAnelDeFoco(ebPrimario, clDefault), Paleta.SobreAcento);
    EXPECT_EQ(CorDoAnelDeFoco(ebSecundario, clDefault), Paleta.Acento);
    // A given ring colour replaces the style's choice, except for ebSobreAcento, which keeps its
    // own colour whatever is passed.
    EXPECT_EQ(CorDoAnelDeFoco(ebPerigo, 0x00112233), TColor(0x00112233));
    EXPECT_EQ(CorDoAnelDeFoco(ebSobreAcento, 0x00112233), Paleta.SobreAcento);
    b.setEstilo(ebSecundario);
    Retratar(&b, QStringLiteral("botao_foco_secundario_focado"));

    // padding larger than the control collapses the painted area
    b.setPadding(QMargins(80, 20, 80, 20));
    EXPECT_TRUE(b.AreaDesenhada().isEmpty());
    // A rectangle with negative width also counts as empty, so this separately checks that the
    // width stops at 0.
    EXPECT_GE(b.AreaDesenhada().width(), 0);
    b.setCorFundoHospedeiro(0x0000FF00);
    // With no painted area left, even the centre of the button shows the host colour.
    EXPECT_EQ(Pixel(&b, QPoint(55, 15)), Q(0x0000FF00));
}

TEST(BotaoFoco, EspacoSeguradoClicaUmaVezNaSoltura)
{
    QWidget janela;
    QLineEdit outro(&janela);
    TBotaoFocoC b(&janela);
    b.move(0, 40);
    int cliques = 0;
    b.OnClick = [&] { ++cliques; };
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    b.setFocus();
    // Press and release are sent separately so the state between them can be checked; the click
    // belongs to the release.
    QTest::keyPress(&b, Qt::Key_Space);
    EXPECT_EQ(b.EstadoVisual(), evPressionado);
    EXPECT_EQ(cliques, 0);
    QTest::keyRelease(&b, Qt::Key_Space);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(b.EstadoVisual(), evNormal);

    // tabbing away while holding releases the look without a click
    QTest::keyPress(&b, Qt::Key_Space);
    outro.setFocus();
    EXPECT_EQ(b.EstadoVisual(), evNormal);
    // This release reaches the button after it lost the focus, and must not complete the press
    // that was abandoned.
    QTest::keyRelease(&b, Qt::Key_Space);
    EXPECT_EQ(cliques, 1);
}

TEST(BotaoFoco, EnterEEscComoTeclasDeDialogoEResultadoModal)
{
    QDialog dlg;
    dlg.resize(320, 120);
    QLineEdit campo(&dlg);
    TBotaoFocoC ok(&dlg), cancelar(&dlg);
    ok.setTexto(QStringLiteral("Confirmar"));
    ok.setDefault(true);
    ok.setModalResult(mrOk);
    ok.move(200, 80);
    cancelar.setTexto(QStringLiteral("Cancelar"));
    cancelar.setEstilo(ebSecundario);
    cancelar.setCancel(true);
    cancelar.move(80, 80);
    int cOk = 0, cCancelar = 0;
    // A starting value that is no dialog result in use here; the handler replaces it with what the
    // dialog holds at the moment of the click.
    int resultadoNoClique = -5;
    ok.OnClick = [&] {
        ++cOk;
        resultadoNoClique = dlg.result();
    };
    cancelar.OnClick = [&] { ++cCancelar; };
    dlg.show();
    campo.setFocus();
    // Pending events are handled first so that the focus change has taken effect before the active
    // button is checked.
    QApplication::processEvents();
    // With the focus on an edit, the default button is the active one; a focused button takes that
    // role over.
    EXPECT_TRUE(ok.Ativo());
    EXPECT_FALSE(cancelar.Ativo());

    // The key goes to the edit, not to the button, so it has to travel through the dialog to find
    // the cancel button.
    QTest::keyClick(&campo, Qt::Key_Escape);
    EXPECT_EQ(cCancelar, 1);
    EXPECT_TRUE(dlg.isVisible()); // the cancel button has no modal result
    // modifiers keep Enter from being a dialog key
    QTest::keyClick(&campo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(cOk, 0);

    // focus on the cancel button: Enter clicks that one
    cancelar.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(cancelar.Ativo());
    EXPECT_FALSE(ok.Ativo());
    QTest::keyClick(&cancelar, Qt::Key_Return);
    // One click came from Escape and one from Enter.
    EXPECT_EQ(cCancelar, 2);
    EXPECT_EQ(cOk, 0);

    // back on the edit, Enter clicks the default one, which closes with mrOk after OnClick
    campo.setFocus();
    QApplication::processEvents();
    Retratar(&dlg, QStringLiteral("botao_foco_dialogo"));
    QTest::keyClick(&campo, Qt::Key_Return);
    EXPECT_EQ(cOk, 1);
    // The handler saw a result other than mrOk, so OnClick runs before the modal result is set and
    // can still act on the open dialog.
    EXPECT_NE(resultadoNoClique, int(mrOk));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(mrOk));
}

TEST(BotaoFoco, ExecTerminaComOResultadoDoBotao)
{
    QDialog dlg;
    TBotaoFocoC nao(&dlg);
    nao.setModalResult(mrNo);
    // Queued before exec, the click runs once the dialog's own event loop has started. exec blocks
    // until a result closes the dialog, so the click could not simply follow it.
    QTimer::singleShot(0, &dlg, [&] { Clicar(&nao, QPoint(20, 15)); });
    EXPECT_EQ(dlg.exec(), int(mrNo));
}

TEST(BotaoFoco, SombraPropriaSubstituiAElevacaoSoHabilitado)
{
    QWidget pai;
    pai.resize(200, 80);
    TBotaoFocoC b(&pai);
    b.setGeometry(20, 10, 140, 50);
    b.setTexto(QStringLiteral("Sombra"));
    // A known host colour makes any shadow visible as a difference from it.
    b.setCorFundoHospedeiro(Paleta.Superficie);
    b.Sombra().setDesfoque(8);
    b.Sombra().setDeslocY(4);
    b.Sombra().setOpacidade(60);
    // The bottom padding leaves 10 px under the painted area for the shadow, so the point sampled
    // 3 px below it still lies inside the widget.
    b.setPadding(QMargins(8, 4, 8, 10));
    EXPECT_EQ(b.Conteudo().Texto, QStringLiteral("Sombra"));
    // just below the painted area the custom shadow darkens the host colour
    const QPoint sob(70, b.AreaDesenhada().bottom() + 3);
    EXPECT_NE(Pixel(&b, sob), Q(Paleta.Superficie));
    Retratar(&b, QStringLiteral("botao_foco_sombra"));
    b.setEnabled(false);
    // When disabled, the same point shows the plain host colour: neither the custom shadow nor the
    // elevation is drawn there.
    EXPECT_EQ(Pixel(&b, sob), Q(Paleta.Superficie));
    Retratar(&b, QStringLiteral("botao_foco_desabilitado"));
}
