/*
 * Tests check boxes and radio buttons, both free standing and bound to a dataset field. A bound
 * control reads its mark from the field and writes its value back to it, while an unbound check
 * asks its owner through a callback or falls back on its own state. Radios that share a group name
 * also share the chosen value. The later parts use simulated clicks and keys, and sample pixels
 * from a picture of the window.
 */
#include "controles/grid/marcador.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {

// One text field "flag" holding the given texts, one row each.
struct Dados {
    // Controls are bound to this dataset by pointer, so it is declared before them in each test
    // and outlives them.
    ConjuntoDados ds;
    explicit Dados(const QStringList& valores)
    {
        // The fields are defined before the dataset is opened and filled. Each row pairs its text
        // with false for the boolean field.
        ds.AdicionarCampo("flag", TipoCampo::Texto, 10);
        ds.AdicionarCampo("ativo", TipoCampo::Booleano);
        ds.Open();
        for (const QString& v : valores) ds.AppendRecord({v, false});
        // Appending moves through the rows, so the cursor is put back on the first one, which the
        // bound controls read.
        ds.First();
    }
};

} // namespace

TEST(Check, ReadsFieldTextsByItsMarkedValueOrByTheYesWords)
{
    // With a marked value set, the field text is compared after trimming and without regard to
    // case, so "  x " matches "X". With an empty marked value the yes words decide: "SIM", "sim",
    // "1" and "Y" mark the check, while "N", an unknown word and an empty text do not.
    struct Caso {
        const char* texto;
        const char* valorMarcado;
        bool esperado;
    } casos[] = {
        {"  x ", "X", true}, {"o", "X", false},  {"SIM", "", true}, {"sim", "", true},
        {"1", "", true},     {"Y", "", true},    {"N", "", false},  {"talvez", "", false},
        {"", "", false},
    };
    for (const Caso& c : casos) {
        Dados d({QString::fromUtf8(c.texto)});
        TCheckC check;
        check.SetValorMarcado(QString::fromUtf8(c.valorMarcado));
        check.setDataSource(&d.ds);
        check.SetDataField(QStringLiteral("flag"));
        EXPECT_EQ(check.Marcado(), c.esperado) << c.texto;
    }
}

TEST(Check, WritesItsValuesIntoTheBoundField)
{
    Dados d({QStringLiteral("x")});
    TCheckC check;
    check.SetValorMarcado(QStringLiteral("X"));
    check.SetValorDesmarcado(QStringLiteral("O"));
    check.setDataSource(&d.ds);
    check.SetDataField(QStringLiteral("flag"));
    std::vector<bool> eventos;
    check.OnMudou = [&](QObject*, int, const QString&, bool v) { eventos.push_back(v); };
    // Writes the unmarked value "O" to the field at once and reports false to OnMudou. Repeating
    // the call changes nothing and adds no event.
    check.SetMarcado(false);
    EXPECT_EQ(d.ds.FieldByName("flag").AsString(), QStringLiteral("O"));
    check.SetMarcado(false); // unchanged: no event
    EXPECT_EQ(eventos, std::vector<bool>{false});

    Dados sn({QStringLiteral("N")});
    TCheckC livre;
    livre.setDataSource(&sn.ds);
    livre.SetDataField(QStringLiteral("flag"));
    // With no values configured, "N" reads as unmarked, so toggling marks the check and writes
    // "S".
    livre.Alternar();
    EXPECT_EQ(sn.ds.FieldByName("flag").AsString(), QStringLiteral("S"));
    // The same check is moved to a boolean field, where it stores a boolean instead of a text.
    livre.SetDataField(QStringLiteral("ativo"));
    livre.SetMarcado(true);
    EXPECT_TRUE(sn.ds.FieldByName("ativo").AsBoolean());
}

TEST(Check, OwnerAnswersAndKeepsTheStateWhenNoFieldIsBound)
{
    TCheckC check;
    bool resposta = true;
    int perguntas = 0;
    // The owner gives its answer through the reference argument, and this answer wins over any
    // state of the check.
    check.OnObterMarca = [&](QObject*, int, const QString&, bool& m) {
        ++perguntas;
        m = resposta;
    };
    std::vector<bool> eventos;
    check.OnMudou = [&](QObject*, int, const QString&, bool v) { eventos.push_back(v); };
    EXPECT_TRUE(check.Marcado());
    // The owner says true, so toggling announces false. It is up to the owner to keep that value,
    // and here it does not.
    check.Alternar();
    EXPECT_EQ(eventos, std::vector<bool>{false});
    EXPECT_TRUE(check.Marcado()); // nothing stored: the owner still says true
    resposta = false;
    EXPECT_FALSE(check.Marcado());
    EXPECT_GT(perguntas, 0);
    // Without the callback the check keeps the mark itself.
    check.OnObterMarca = nullptr;
    check.SetMarcado(true);
    EXPECT_TRUE(check.Marcado());
}

TEST(Check, PressOnTheMarkAndReleaseOutsideDoesNothing)
{
    QWidget tela;
    tela.resize(300, 60);
    TCheckC check(&tela);
    check.SetTexto(QStringLiteral("Taxa de serviço"));
    check.setGeometry(10, 10, 240, 26);
    tela.show();
    const QPoint marca = check.AreaMarca().center();
    QTest::mousePress(&check, Qt::LeftButton, {}, marca);
    // The release lands 40 pixels past the right edge. A press on the mark must not toggle by
    // itself, so the check stays unmarked.
    QTest::mouseRelease(&check, Qt::LeftButton, {}, QPoint(check.width() + 40, marca.y()));
    EXPECT_FALSE(check.Marcado());
    QTest::mouseClick(&check, Qt::LeftButton, {}, marca);
    EXPECT_TRUE(check.Marcado());
    QTest::mouseClick(&check, Qt::LeftButton, {}, check.AreaTexto().center());
    EXPECT_FALSE(check.Marcado());
    check.SetSomenteLeitura(true);
    QTest::mouseClick(&check, Qt::LeftButton, {}, marca);
    EXPECT_FALSE(check.Marcado());
    // Neither 9 nor 65 is accepted as a side, so Lado still reads 18.
    check.SetLado(9);
    check.SetLado(65);
    EXPECT_EQ(check.Lado(), 18);
    check.SetVaoTexto(0);
    // QRect::right() is the last pixel inside the rectangle, so one more is where the text starts
    // when the gap is 0.
    EXPECT_EQ(check.AreaTexto().left(), check.AreaMarca().right() + 1);
}

TEST(Radio, ChoosingOneOfThreeTellsTheGroupAndAgainFiresNothing)
{
    QWidget tela;
    TRadioC a(&tela), b(&tela), c(&tela), outro(&tela);
    const char* valores[] = {"dinheiro", "cartao", "pix"};
    TRadioC* radios[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        radios[i]->SetGrupo(QStringLiteral("pagamento"));
        radios[i]->SetValor(QString::fromLatin1(valores[i]));
    }
    outro.SetGrupo(QStringLiteral("outro"));
    outro.SetValor(QStringLiteral("x"));
    int escolhas = 0;
    b.OnEscolher = [&](QObject*, int, const QString&, bool) { ++escolhas; };
    // The choice reaches the three radios of the group. The fourth has the same parent but another
    // group name, so its chosen value stays empty.
    b.Escolher();
    for (TRadioC* r : radios) EXPECT_EQ(r->Escolhido(), QStringLiteral("cartao"));
    EXPECT_FALSE(a.EstaEscolhido());
    EXPECT_TRUE(b.EstaEscolhido());
    EXPECT_FALSE(c.EstaEscolhido());
    EXPECT_EQ(outro.Escolhido(), QString());
    b.Escolher();
    EXPECT_EQ(escolhas, 1);
    // The chosen text is passed on as given, so the first radio reads "PIX", and it still matches
    // the value "pix".
    c.SetEscolhido(QStringLiteral("PIX"));
    EXPECT_TRUE(c.EstaEscolhido()); // case is ignored
    EXPECT_EQ(a.Escolhido(), QStringLiteral("PIX"));

    tela.resize(200, 110);
    tela.setStyleSheet(QStringLiteral("background: white"));
    for (int i = 0; i < 3; ++i) {
        radios[i]->setGeometry(10, 8 + i * 26, 180, 22);
        radios[i]->SetTexto(QString::fromLatin1(valores[i]));
    }
    outro.hide();
    b.SetSomenteLeitura(true);
    tela.show();
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("radio_grupo"));
    // The chosen button's inner dot is in the accent; the read-only one is greyed.
    EXPECT_EQ(img.pixelColor(c.geometry().topLeft() + c.AreaMarca().center()), ParaQColor(Paleta.Acento));
    // AreaMarca is relative to its own button, so the button's position is added to find the pixel
    // in the window picture.
    EXPECT_NE(img.pixelColor(a.geometry().topLeft() + a.AreaMarca().center()), ParaQColor(Paleta.Acento));
}

TEST(Radio, BoundRadioWritesItsValue)
{
    Dados d({QStringLiteral("mesa")});
    TRadioC balcao;
    balcao.SetValor(QStringLiteral("balcao"));
    balcao.setDataSource(&d.ds);
    balcao.SetDataField(QStringLiteral("flag"));
    // The field holds "mesa", which is not this radio's value. Choosing it overwrites the field,
    // and the radio then counts as chosen.
    EXPECT_FALSE(balcao.EstaEscolhido());
    balcao.Escolher();
    EXPECT_EQ(d.ds.FieldByName("flag").AsString(), QStringLiteral("balcao"));
    EXPECT_TRUE(balcao.EstaEscolhido());
}

TEST(CheckFoco, SpaceTogglesAndTheDottedRingShowsOnlyWhileFocused)
{
    QWidget tela;
    tela.resize(260, 80);
    tela.setStyleSheet(QStringLiteral("background: white"));
    auto* foco = new TCheckFocoC(&tela);
    foco->SetTexto(QStringLiteral("Imprimir conta"));
    foco->setGeometry(10, 10, 220, 26);
    auto* outro = new TCheckFocoC(&tela);
    outro->SetTexto(QStringLiteral("Cobrar couvert"));
    outro->SetMarcado(true);
    outro->setGeometry(10, 44, 220, 26);
    int mudancas = 0;
    foco->OnMudou = [&](QObject* s, int, const QString&, bool) {
        // The sender reported is the focusable control itself, not the check it contains.
        EXPECT_EQ(s, foco);
        ++mudancas;
    };
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Focus starts on the other control, so the ring area of the first is seen empty before it
    // gains focus.
    outro->setFocus();
    EXPECT_TRUE(foco->AreaDoAnel().isEmpty());
    foco->setFocus();
    QTest::keyClick(foco, Qt::Key_Space);
    EXPECT_TRUE(foco->Marcado());
    EXPECT_EQ(mudancas, 1);
    const QRect anel = foco->AreaDoAnel();
    EXPECT_EQ(anel.width(), foco->LarguraIdeal()); // around mark and text only
    EXPECT_GE(foco->AlturaIdeal(), 20);
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("check_foco"));
    // The ring's top edge is drawn in the accent (dotted: some pixels of it).
    int acento = 0;
    for (int x = anel.left(); x <= anel.right(); ++x) {
        // The ring area is relative to the control, which sits at (10, 10) in the window, hence
        // the two offsets.
        const QColor c = img.pixelColor(10 + x, 10 + anel.top());
        if (c.blue() > c.red() + 20) ++acento;
    }
    EXPECT_GT(acento, 3);
    // The click goes to the inner check, yet focus lands on the control around it, and the mark
    // set earlier is cleared.
    QTest::mouseClick(outro->Check(), Qt::LeftButton, {}, outro->Check()->AreaMarca().center());
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_FALSE(outro->Marcado());
    EXPECT_TRUE(foco->AreaDoAnel().isEmpty());
}
