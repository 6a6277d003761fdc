// The framed edit: frame geometry and colours, counter, clear button, mask,
// which changes fire OnChange, per-card text in replicas, the coloured caret,
// and the seal and suggestions over real PostgreSQL products.
#include "controles/cards/edit.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/consulta.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"
#include "suporte/retrato_verificado.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace mesalto::controles {
// Declared by hand so the test can ask for the width the painting code uses. The parameter list
// must match the definition, otherwise the test does not link.
int LarguraDoIconeDaPilula(bool comTexto);
}

namespace {

// A shown window with one edit and a margin of 10 pixels all round, plus counters for the two
// callbacks. Positions reported by the edit are relative to the edit, so a test that reads pixels
// from a picture of janela has to add edit->pos().
struct Tela {
    QWidget janela;
    // Owned by janela through Qt's parent link, so nothing deletes it by hand.
    TEditC* edit = new TEditC(&janela);
    int mudancas = 0;
    int teclas = 0;
    Tela(int w = 240, int h = 40)
    {
        janela.resize(w + 20, h + 20);
        edit->setGeometry(10, 10, w, h);
        // The callbacks capture this, so the counters are valid only while this Tela lives at the
        // same address.
        edit->OnChange = [this](TEditC*) { ++mudancas; };
        edit->OnKeyPress = [this](TEditC*, QChar&) { ++teclas; };
        janela.show();
        // Key and focus tests need an active window; processing the events right after lets the
        // activation and the first layout happen before the test begins.
        janela.activateWindow();
        QApplication::processEvents();
    }
    // Sends one key press and release per character to the inner edit, the widget that takes the
    // text. This is the user's path, as opposed to setText, which is the program's.
    void Digitar(const QString& s) { QTest::keyClicks(edit->EditNativo(), s); }
};

// Adds up the differences of the three channels and accepts a sum up to tol. Pure red against
// (240, 10, 10) gives 15 + 10 + 10 = 35: close at the default 40, not close at 10. The slack is
// for blended edges.
bool Perto(QRgb a, TColor b, int tol = 40)
{
    const QColor c(a), d = ParaQColor(b);
    return std::abs(c.red() - d.red()) + std::abs(c.green() - d.green()) + std::abs(c.blue() - d.blue()) <= tol;
}

// A stand-in card list: only the painting globals matter to the edit.
struct ListaFalsa : TListaDeCardsAncestralC {
    // Fixed answers throughout: the list needs neither records nor a layout to serve as a parent.
    int ContextoIndice() const override { return 0; }
    int ContextoIndiceFoco() const override { return 0; }
    QString ContextoChave(int) const override { return {}; }
    TColor ContextoCorInterior() const override { return clWhite; }
    TGradeDeItensC Geometria() const override { return {}; }
};

} // namespace

TEST(CampoMoldurado, GeometriaDoCabecalhoHaloEAjuda)
{
    struct Caso {
        const char* nome;
        std::function<void(TEditC*)> montar;
        // Expected box in the edit's own coordinates, for an edit of 200 x 60.
        QRect area;
    };
    const QVector<Caso> casos = {
        {"sem cabeçalho", [](TEditC*) {}, QRect(0, 0, 200, 60)},
        {"rótulo", [](TEditC* e) { e->setRotulo("Nome"); }, QRect(0, 16, 200, 44)},
        {"só contador", [](TEditC* e) { e->setMostrarContador(true); }, QRect(0, 16, 200, 44)},
        {"halo: 3 dos lados e em baixo, não em cima", [](TEditC* e) { e->setHaloFoco(true); }, QRect(3, 0, 194, 57)},
        {"ajuda", [](TEditC* e) { e->setAlturaAjuda(14); }, QRect(0, 0, 200, 46)},
        {"tudo", [](TEditC* e) { e->setRotulo("x"); e->setAlturaAjuda(14); e->setHaloFoco(true); }, QRect(3, 16, 194, 27)},
    };
    for (const auto& c : casos) {
        // A new edit for each case, so no setting carries over. It is never shown: the geometry
        // depends on size and properties alone.
        TEditC e;
        e.resize(200, 60);
        c.montar(&e);
        EXPECT_EQ(e.AreaCampo(), c.area) << c.nome;
    }
}

// A label longer than the field: a one-line header elides it; a header tall
// enough for two lines breaks it between words and shows it whole.
TEST(CampoMoldurado, RotuloLongoQuebraQuandoOCabecalhoTemDuasLinhas)
{
    const QString rotulo = QStringLiteral("Título no app (vazio = nome do grupo)");
    for (const bool duasLinhas : {false, true}) {
        Tela t(160, 46);
        t.edit->setRotulo(rotulo);
        if (duasLinhas) {
            // Room for two lines of the label's font and 2 pixels more. The height is computed
            // from the font because a fixed number would fail with other font metrics.
            t.edit->setAlturaRotulo(2 * AlturaDaLinha(t.edit->FonteRotulo()) + 2);
            // The edit grows along with its header, so 30 pixels are left for the box.
            t.edit->resize(160, t.edit->AlturaRotulo() + 30);
        }
        QApplication::processEvents();
        const QStringList cortes = TextosCortados(&t.janela);
        // Only non-empty texts painted by the edit itself are kept; the inner edit or the window
        // would otherwise add entries and upset the count below.
        QStringList pintados;
        for (const TextoPintado& tp : TextosPintados(&t.janela))
            if (tp.autor == t.edit && !tp.texto.isEmpty())
                pintados << tp.texto;
        if (!duasLinhas) {
            // With a one-line header the label must be reported as elided. The checks for the
            // two-line layout do not apply, hence the continue.
            EXPECT_FALSE(cortes.filter(QStringLiteral("reticências")).isEmpty()) << pintados.join(u'|').toStdString();
            continue;
        }
        EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'|').toStdString();
        // One painted text for each line. Joined with a space they must give the label back, which
        // proves that the break fell between words and nothing was lost.
        ASSERT_EQ(pintados.size(), 2) << pintados.join(u'|').toStdString();
        EXPECT_EQ(pintados.join(u' '), rotulo);
        EXPECT_GT(t.edit->AreaCampo().top(), 2 * AlturaDaLinha(t.edit->FonteRotulo())) << "the box sits under both lines";
    }
}

TEST(CampoMoldurado, ValoresAbaixoDoMinimoSaoIgnorados)
{
    // Each setter gets a value one below its minimum. The getters must then show the earlier
    // value.
    TEditC e;
    e.setAlturaSelo(-1);
    e.setRecuoIcone(-2);
    e.setLarguraCursor(-1);
    e.setRaioCanto(-2);
    e.setAlturaRotulo(-1);
    // This tells ignoring from clamping: 3 is accepted further down, so a clamping setter would
    // give 3 here, while the expected 6 is the untouched default.
    e.setRecuo(2);
    EXPECT_EQ(e.AlturaSelo(), 0);
    EXPECT_EQ(e.RecuoIcone(), -1);
    EXPECT_EQ(e.LarguraCursor(), 0);
    EXPECT_EQ(e.RaioCanto(), -1);
    EXPECT_EQ(e.AlturaRotulo(), 16);
    EXPECT_EQ(e.Recuo(), 6);
    e.setRecuo(3);
    EXPECT_EQ(e.Recuo(), 3);
}

TEST(CampoMoldurado, ContadorViraErroAoAtingirOLimite)
{
    Tela t;
    t.edit->setMostrarContador(true);
    t.edit->setText("abc");
    // Without a maximum length the counter shows the bare count; with one it shows count and
    // limit.
    EXPECT_EQ(t.edit->TextoDoContador(), "3");
    EXPECT_EQ(t.edit->CorDoContador(), Paleta.TextoMuted);
    t.edit->setMaxLength(10);
    t.edit->setText("123456789");
    EXPECT_EQ(t.edit->TextoDoContador(), "9 / 10");
    EXPECT_EQ(t.edit->CorDoContador(), Paleta.TextoMuted);
    // The colour changes on reaching the limit, not on passing it: 9 of 10 is still muted, 10 of
    // 10 is already the error colour.
    t.edit->setText("1234567890");
    EXPECT_EQ(t.edit->TextoDoContador(), "10 / 10");
    EXPECT_EQ(t.edit->CorDoContador(), Paleta.Erro);
}

TEST(CampoMoldurado, SeloSoIconeComRecuoZeroTemALarguraDoIcone)
{
    TEditC e;
    e.resize(200, 30);
    e.setIconeSelo(icX);
    e.setRecuoSelo(0);
    // With no text and no padding, nothing but the icon is left to give the seal its width.
    EXPECT_EQ(e.RetanguloSelo().width(), LarguraDoIconeDaPilula(false));
    e.setTextoSelo(QString());
    e.setIconeSelo(icNenhum);
    // Neither text nor icon means no seal at all, so the rectangle must be empty and not merely
    // narrow.
    EXPECT_TRUE(e.RetanguloSelo().isEmpty());
}

TEST(CampoMoldurado, BotaoLimparApareceSomeELimpaComoUsuario)
{
    Tela t;
    t.edit->setMostrarLimpar(true);
    EXPECT_FALSE(t.edit->LimparVisivel());
    // FimDoTexto is 0 as long as the clear button is hidden. The disabled case below shows the
    // same with "pizza" still in the edit.
    EXPECT_EQ(t.edit->FimDoTexto(), 0);
    t.edit->setText("pizza");
    ASSERT_TRUE(t.edit->LimparVisivel());
    const int fimComBotao = t.edit->FimDoTexto();
    EXPECT_GT(fimComBotao, 20);
    // the inner edit gives up the room of the button
    EXPECT_LE(t.edit->EditNativo()->geometry().right(), t.edit->RetanguloLimpar().left());
    // A disabled edit hides the button even though there is text to clear; enabling it again
    // brings the button back for the clicks below.
    t.edit->setEnabled(false);
    EXPECT_FALSE(t.edit->LimparVisivel());
    EXPECT_EQ(t.edit->FimDoTexto(), 0);
    t.edit->setEnabled(true);

    // a read-only edit keeps the button and the click, but clears nothing
    t.edit->setReadOnly(true);
    // The click lands on the button but must not change the text. It must not count as a change
    // either: the total of 1 expected further down includes this attempt.
    Clicar(t.edit, t.edit->RetanguloLimpar().center());
    EXPECT_EQ(t.edit->Text(), "pizza");
    t.edit->setReadOnly(false);

    int cliques = 0;
    t.edit->OnClick = [&](TEditC*) { ++cliques; };
    Clicar(t.edit, t.edit->RetanguloLimpar().center());
    EXPECT_EQ(t.edit->Text(), "");
    // Clearing with the button counts as the user's change, unlike Clear() from code. The setText
    // above added nothing.
    EXPECT_EQ(t.mudancas, 1);
    EXPECT_EQ(cliques, 0) << "the clear button takes the click";
    EXPECT_FALSE(t.edit->LimparVisivel());
}

TEST(Edit, SoMudancasDoUsuarioDisparamOnChange)
{
    Tela t;
    // Changes made by code stay silent, so a handler that sets the text itself does not call
    // itself again.
    t.edit->setText("de código");
    t.edit->Clear();
    EXPECT_EQ(t.mudancas, 0);
    t.Digitar("ab");
    EXPECT_EQ(t.edit->Text(), "ab");
    EXPECT_EQ(t.mudancas, 2);
    EXPECT_EQ(t.teclas, 2);
    // Deleting is a user change as well, so the count goes from 2 to 3.
    QTest::keyClick(t.edit->EditNativo(), Qt::Key_Backspace);
    EXPECT_EQ(t.edit->Text(), "a");
    EXPECT_EQ(t.mudancas, 3);
}

TEST(Edit, MascaraRecusaTeclasEDevolveOTextoSemMascara)
{
    Tela t;
    t.edit->setMascara("99999-999");
    // The mask puts in the dash itself: eight digits go in, Text() gives "01310-100" and
    // TextoSemMascara() gives the digits back.
    t.edit->setText("01310100");
    EXPECT_EQ(t.edit->Text(), "01310-100");
    EXPECT_EQ(t.edit->TextoSemMascara(), "01310100");
    EXPECT_TRUE(t.edit->MascaraCompleta());
    EXPECT_EQ(t.mudancas, 0);

    // Clearing from code leaves mudancas at 0, so the counts below belong to the typed keys alone.
    t.edit->Clear();
    t.edit->SetFocus();
    t.Digitar("x");  // refused: nothing at all
    EXPECT_EQ(t.edit->Text(), "");
    EXPECT_EQ(t.mudancas, 0);
    EXPECT_EQ(t.teclas, 0);
    t.Digitar("123456");
    // Six keys give seven characters, because the dash arrives along with the 6. The changes are
    // counted by key, hence 6 and not 7.
    EXPECT_EQ(t.edit->Text(), "12345-6");
    EXPECT_FALSE(t.edit->MascaraCompleta());
    EXPECT_EQ(t.mudancas, 6) << "every accepted key is a change of the user's";
    EXPECT_EQ(t.teclas, 0) << "keys the mask consumes do not reach OnKeyPress";
    // One Backspace removes the 6 and the dash before it; a dash left at the end would have no
    // digit after it.
    QTest::keyClick(t.edit->EditNativo(), Qt::Key_Backspace);
    EXPECT_EQ(t.edit->Text(), "12345");
    // removing the mask leaves the bare characters
    t.edit->setMascara(QString());
    EXPECT_EQ(t.edit->Text(), "12345");

    // pasting passes the mask; TextoSemMascara still reads it right
    t.edit->setMascara("99999-999");
    t.edit->Clear();
    // Earlier keys have already raised the counter, so the paste is measured against this value.
    // The check asks only that it grew, not by how much.
    const int antes = t.mudancas;
    QApplication::clipboard()->setText("04538-133");
    QTest::keyClick(t.edit->EditNativo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.edit->Text(), "04538-133");
    EXPECT_EQ(t.edit->TextoSemMascara(), "04538133");
    EXPECT_GT(t.mudancas, antes);
}

TEST(Edit, TextoPorCardNasReplicas)
{
    ListaFalsa lista;
    TEditC* e = new TEditC(&lista);
    e->setText("do modelo");
    {
        // Everything that plays the part of a list being painted stays within this block, the
        // scope of guarda.
        TGuardaContextoPinturaC guarda;
        ListaEmPintura = &lista;
        // A new stamp stands for a new card being prepared. A per-card text counts only under the
        // stamp it was set with, so nothing has to be reset between cards.
        ++CarimboDeResolucao;
        EXPECT_EQ(e->Text(), "do modelo") << "no per-card text yet";
        // While the list is being painted, setText stores a text for the current card and leaves
        // the inner edit alone. One edit can thus show a different text in each replica.
        e->setText("card 5");
        EXPECT_EQ(e->Text(), "card 5");
        EXPECT_EQ(e->EditNativo()->text(), "do modelo") << "the inner edit is not touched";
        // "card 5" was stored under the previous stamp, so it no longer applies and Text() falls
        // back to the model's text. Without this rule a card that sets nothing would show its
        // neighbour's text.
        ++CarimboDeResolucao;  // next card, whose preparation sets nothing
        EXPECT_EQ(e->Text(), "do modelo");
    }
    EXPECT_EQ(e->Text(), "do modelo");
}

TEST(Edit, CursorColoridoNoLugarDoCursorDoSistema)
{
    Tela t;
    t.edit->setText("abc");
    t.edit->setCorCursor(clRed);
    QWidget* interno = t.edit->EditNativo();
    // Read before the coloured caret is switched on, to prove at the end that width 0 brings back
    // the system's own value.
    const int larguraSistema = interno->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, interno);
    t.edit->setLarguraCursor(3);
    // A system caret of width 0 is not drawn, so the two carets never appear together.
    EXPECT_EQ(interno->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, interno), 0);
    // LarguraDoCursor gives two pixels more than the width set, 5 for 3, while the painted
    // rectangle below is exactly 3 wide.
    EXPECT_EQ(t.edit->LarguraDoCursor(), 5);
    t.edit->SetFocus();
    QApplication::processEvents();
    const QRect c = t.edit->EditNativo()->RetanguloDoCursor();
    ASSERT_EQ(c.width(), 3);
    // The picture is of the inner edit alone, so the caret rectangle can be used in it without
    // conversion.
    const QImage img = interno->grab().toImage();
    EXPECT_TRUE(Perto(img.pixel(c.center()), clRed, 10));
    t.edit->setLarguraCursor(0);
    EXPECT_EQ(interno->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, interno), larguraSistema);
    EXPECT_TRUE(t.edit->EditNativo()->RetanguloDoCursor().isEmpty());
}

TEST(Edit, CursorColoridoPiscaSoComFoco)
{
    // The flash time belongs to the whole application, so it is saved here and put back on the
    // last line; other tests would otherwise blink at this pace.
    const int original = QApplication::cursorFlashTime();
    // A short cycle keeps the test quick: the caret changes state about every 30 ms, half of the
    // 60.
    QApplication::setCursorFlashTime(60);
    Tela t;
    // Something else that accepts the focus, so the edit under test can lose it in the normal way.
    auto* outro = new QLineEdit(&t.janela);
    outro->setGeometry(10, 55, 100, 20);
    outro->show();
    t.edit->setText("abc");
    t.edit->setCorCursor(clRed);
    t.edit->setLarguraCursor(3);
    TEditInterno* interno = t.edit->EditNativo();
    outro->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(interno->hasFocus());
    EXPECT_FALSE(interno->CursorPiscando());  // no timer without the focus

    t.edit->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(interno->hasFocus());
    EXPECT_TRUE(interno->CursorPiscando());
    EXPECT_TRUE(interno->CursorAceso());
    // half the flash time later the caret is off, and off it is not painted
    ASSERT_TRUE(QTest::qWaitFor([&] { return !interno->CursorAceso(); }, 2000));
    const QRect c = interno->RetanguloDoCursor();
    // The rectangle stays valid in the dark phase: blinking changes what is painted, not where the
    // caret is.
    ASSERT_FALSE(c.isEmpty());
    EXPECT_FALSE(Perto(interno->grab().toImage().pixel(c.center()), clRed, 10));
    // typing shows it at once
    t.Digitar("d");
    // A key starts the cycle again with the caret lit, so it does not vanish while someone types.
    // The rectangle is asked for again because the "d" moved it.
    EXPECT_TRUE(interno->CursorAceso());
    EXPECT_TRUE(Perto(interno->grab().toImage().pixel(interno->RetanguloDoCursor().center()), clRed, 10));

    // leaving stops the timer; the system caret (width 0) needs none either
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(interno->CursorPiscando());
    t.edit->setLarguraCursor(0);
    t.edit->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(interno->CursorPiscando());
    // a flash time of 0 means a steady caret
    t.edit->setLarguraCursor(3);
    QApplication::setCursorFlashTime(0);
    // Restarts the blinking explicitly so that the new flash time is taken into account. With 0 no
    // timer may run and the caret has to stay lit.
    interno->ReiniciarPisca();
    EXPECT_FALSE(interno->CursorPiscando());
    EXPECT_TRUE(interno->CursorAceso());
    QApplication::setCursorFlashTime(original);
}

TEST(Edit, ArrastoVerticalRolaAAreaSemSelecionarNemClicar)
{
    // The area is 200 pixels high and gets 2000 of content below, so there is room to scroll and
    // the swipe is not stopped by a limit.
    struct Area : TAreaRolavelC {
        Area() { resize(300, 200); }
    } area;
    area.AtualizarAlturaConteudo(2000);
    auto* e = new TEditC(&area);
    e->setGeometry(20, 60, 240, 40);
    e->setText("Mesa 12 sem gelo");
    int cliques = 0;
    e->OnClick = [&](TEditC*) { ++cliques; };
    area.show();
    QApplication::processEvents();
    // The pointer events go to the inner edit, where a finger would land. The gesture must reach
    // the area from there.
    QWidget* in = e->EditNativo();
    const int y = in->height() / 2;

    // a mainly vertical swipe scrolls the area: no selection, no click
    teste::Pressionar(in, {10, y});
    teste::Arrastar(in, {12, y - 10});
    teste::Arrastar(in, {12, y - 40});
    teste::Soltar(in, {12, y - 40});
    // The pointer rises 40 pixels but the area moves 30: the first step of 10 is spent on
    // recognising the gesture, and scrolling counts from there.
    EXPECT_EQ(area.TopoRolagem(), 30);
    EXPECT_FALSE(e->EditNativo()->hasSelectedText());
    EXPECT_EQ(cliques, 0);

    // a sideways drag selects text as usual, and the release is a click
    area.PararRolagem();
    area.RolarPara(0);
    teste::Pressionar(in, {2, y});
    // 58 pixels sideways against 1 down: the larger direction decides, so this drag belongs to the
    // text.
    teste::Arrastar(in, {60, y + 1});
    teste::Soltar(in, {60, y + 1});
    EXPECT_EQ(area.TopoRolagem(), 0);
    EXPECT_TRUE(e->EditNativo()->hasSelectedText());
    // One click in total, which also confirms that the swipe above added none.
    EXPECT_EQ(cliques, 1);
}

TEST(Edit, BordaSegueFocoErroEDesabilitado)
{
    Tela t;
    // The pointer may rest where an earlier test left it, over the new edit
    // (which then starts hovered): it leaves first.
    QEvent saiu(QEvent::Leave);
    QApplication::sendEvent(t.edit, &saiu);
    // Showing and activating the window may have given the edit the focus, and the plain border
    // can only be seen without it.
    t.edit->EditNativo()->clearFocus();
    EXPECT_EQ(t.edit->CorDaBorda(), Paleta.BordaForte);
    EXPECT_EQ(t.edit->LarguraDaBorda(), 1);
    t.edit->SetFocus();
    EXPECT_EQ(t.edit->CorDaBorda(), Paleta.Acento);
    EXPECT_EQ(t.edit->LarguraDaBorda(), 2);
    // The states are added one on top of another without removing any, so the order shows which
    // wins: error over focus, then disabled over error.
    t.edit->setErro(true);
    EXPECT_EQ(t.edit->CorDaBorda(), Paleta.Erro);
    t.edit->setEnabled(false);
    EXPECT_EQ(t.edit->CorDaBorda(), Paleta.DesabilitadoBorda);
}

TEST(Edit, Retratos)
{
    struct Caso {
        const char* nome;
        std::function<void(TEditC*)> montar;
    };
    // Each name serves both as the picture's name and as the message of a failed check. The last
    // case puts label, counter, prefix, seal and clear button together, with a label too long for
    // its header.
    const QVector<Caso> casos = {
        {"edit_dica", [](TEditC* e) { e->setRotulo("Cliente"); e->setTextHint("nome ou telefone"); e->setIcone(icPessoa); }},
        {"edit_foco_halo",
         [](TEditC* e) {
             e->setRotulo("Observação");
             e->setHaloFoco(true);
             e->setLarguraCursor(2);
             e->setText("sem cebola");
             e->SetFocus();
         }},
        {"edit_erro",
         [](TEditC* e) {
             e->setRotulo("CEP");
             e->setMascara("99999-999");
             e->setText("0131");
             e->setAlturaAjuda(16);
             e->setTextoAjuda("só números");
             e->setTextoErro("CEP incompleto");
             e->setErro(true);
         }},
        {"edit_desabilitado", [](TEditC* e) { e->setRotulo("Mesa"); e->setText("12"); e->setEnabled(false); }},
        {"edit_completo",
         [](TEditC* e) {
             e->setRotulo("Descrição do item com um rótulo bem comprido para cortar");
             e->setObrigatorio(true);
             e->setMostrarContador(true);
             e->setMaxLength(40);
             e->setPrefixo("R$");
             e->setTextoSelo("PROMO");
             e->setMostrarLimpar(true);
             e->setText("Pizza grande");
         }},
    };
    for (const auto& c : casos) {
        Tela t(260, 62);
        c.montar(t.edit);
        QApplication::processEvents();
        const QImage img = Retratar(&t.janela, c.nome);
        // AreaCampo is relative to the edit and the picture is of the window. With the halo the
        // box starts at x = 3 in the edit, which is x = 13 in the picture.
        const QRect a = t.edit->AreaCampo().translated(t.edit->pos());
        // the frame's left edge, half way down, is painted in the live border colour
        const QRgb borda = img.pixel(a.left(), a.center().y());
        // Compared with the border colour the edit reports at this moment, so one check serves
        // focus, error and disabled cases. The wider tolerance allows for the edge being blended.
        EXPECT_TRUE(Perto(borda, t.edit->CorDaBorda(), 60)) << c.nome;
    }
}

// ---- seal and suggestions over real products --------------------------------

class EditSobreProdutos : public TesteComBanco {
protected:
    // The base goes first because conn() is used right after it. The rows are chosen for their
    // content: accents, a real tab in the third (the E'' string turns \t into one) and a quote in
    // the fourth, both in its description and in its code.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral(
            "INSERT INTO produto (codproduto, descricao, codalternativoa, tipo) VALUES "
            "(1, 'Café', 'CAF', 'Produto'), (2, 'Pão de queijo', 'PDQ', 'Produto'),"
            "(3, E'Suco\\tlaranja', 'SUC', 'Produto'), (4, 'Copo d''água', 'AGU''A', 'Produto')"));
        busca = std::make_unique<dados::Consulta>(conn());
        // The fixed order matters to tests that expect a given product in a given position.
        busca->SetSQL(QStringLiteral("SELECT codproduto, descricao, codalternativoa FROM produto ORDER BY codproduto"));
        busca->Open();
        sugestoes = std::make_unique<dados::Consulta>(conn());
    }
    // The order follows who uses whom: the open list first, then the window with the edit that
    // points to the queries, then the queries, and the connection's fixture last. Freeing the
    // queries earlier would leave the edit with dangling pointers.
    void TearDown() override
    {
        FecharListaSuspensa();
        t.reset();
        busca.reset();
        sugestoes.reset();
        TesteComBanco::TearDown();
    }
    // Changes the SQL of the same Consulta instead of creating another, so the pointer the edit
    // received stays valid.
    void Sugerir(const QString& sql)
    {
        sugestoes->Close();
        sugestoes->SetSQL(sql);
        sugestoes->Open();
    }
    // Held by pointer so that TearDown can destroy the window before the queries it uses.
    std::unique_ptr<Tela> t = std::make_unique<Tela>();
    std::unique_ptr<dados::Consulta> busca;
    std::unique_ptr<dados::Consulta> sugestoes;
};

TEST_F(EditSobreProdutos, SeloDaBuscaIncluindoAspas)
{
    TEditC* e = t->edit;
    e->setDataSourceBusca(busca.get());
    e->setCampoBusca("codalternativoa");
    e->setCampoTextoSelo("descricao");
    e->setTextoSeloAusente("não encontrado");
    EXPECT_TRUE(e->RetanguloSelo().isEmpty()) << "no seal while the text is empty";
    t->Digitar("CAF");
    // The search narrows busca itself to the matching product, so the field read below is that of
    // the record found.
    EXPECT_EQ(busca->RecordCount(), 1);
    EXPECT_FALSE(e->RetanguloSelo().isEmpty());
    EXPECT_EQ(busca->FieldByName("descricao").AsString(), "Café");
    // a quote typed is a plain character of the value, not SQL nor filter syntax
    e->setText("AGU'A");
    EXPECT_EQ(busca->RecordCount(), 1);
    EXPECT_EQ(busca->FieldByName("descricao").AsString(), "Copo d'água");
    // The whole string is compared as one code. Were it read as a condition, its always-true half
    // would bring back all four products instead of none.
    e->setText("x' or '1'='1");
    EXPECT_EQ(busca->RecordCount(), 0);
    EXPECT_FALSE(e->RetanguloSelo().isEmpty()) << "the absent seal shows";
    QApplication::processEvents();
    const QImage img = Retratar(&t->janela, "edit_selo_ausente");
    const QRect s = e->RetanguloSelo().translated(e->pos());
    // Half the seal's height in from the left is past its rounded end, and 2 pixels down is still
    // near the top edge, away from the letters.
    EXPECT_TRUE(Perto(img.pixel(s.left() + s.height() / 2, s.top() + 2), Paleta.Erro, 60));
    // Emptying the text removes the absent seal too: nothing searched is not the same as nothing
    // found.
    e->setText(QString());
    EXPECT_TRUE(e->RetanguloSelo().isEmpty());
}

TEST_F(EditSobreProdutos, SugestoesAbremEscolhemEFecham)
{
    TEditC* e = t->edit;
    QStringList escolhidos;
    e->OnEscolherSugestao = [&](TEditC*, const QString& chave) { escolhidos << chave; };
    e->setDataSourceSugestoes(sugestoes.get());
    // The semicolon separates the fields and the space after it does not count: both columns
    // appear in the rows below.
    e->setCamposSugestoes("descricao; codalternativoa");
    e->setCampoChaveSugestoes("codproduto");
    Sugerir("SELECT codproduto, descricao, codalternativoa FROM produto ORDER BY codproduto");
    e->MostrarSugestoes();
    ASSERT_TRUE(ListaSuspensaAberta());
    const QStringList linhas = ListaSuspensa()->Visiveis();
    ASSERT_EQ(linhas.size(), 4);
    // The columns of a row are joined by a tab. That is why a tab inside a value has to become a
    // space, or it would read as one more column.
    EXPECT_EQ(linhas[0], "Café\tCAF");
    EXPECT_EQ(linhas[2], "Suco laranja\tSUC") << "a tab inside a value becomes a space";
    // typing keeps editing the text while the list is open
    t->Digitar("P");
    EXPECT_EQ(e->Text(), "P");
    // The list says with true that it took the key. The first Down highlights row 1 and the second
    // row 2, so Enter picks the key "2".
    EXPECT_TRUE(ListaSuspensa()->EntregarTecla(Qt::Key_Down));  // no row highlighted yet: the first
    EXPECT_TRUE(ListaSuspensa()->EntregarTecla(Qt::Key_Down));
    EXPECT_TRUE(ListaSuspensa()->EntregarTecla(Qt::Key_Return));
    // The handler receives the value of codproduto and not the row's text or position.
    EXPECT_EQ(escolhidos, QStringList{"2"});
    EXPECT_EQ(e->Text(), "P") << "the handler decides the text";

    e->EscolherSugestao("99");  // unknown key
    // A key not among the suggestions must not reach the handler, so the list still holds just the
    // earlier choice.
    EXPECT_EQ(escolhidos.size(), 1);

    e->MostrarSugestoes();
    ASSERT_TRUE(ListaSuspensaAberta());
    Sugerir("SELECT codproduto, descricao, codalternativoa FROM produto WHERE false");
    // Asking again with no rows has to close the list already open, since it would otherwise go on
    // offering the old products.
    e->MostrarSugestoes();
    EXPECT_FALSE(ListaSuspensaAberta()) << "an empty suggestion set closes the list";
}
