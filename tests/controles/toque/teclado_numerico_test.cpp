/*
 * Tests a numeric keypad in three layers: the pure layout function that turns a configuration and
 * a size into cells, the value built from key presses, and the widget that receives clicks and
 * physical keys. A key is known by its string, such as "7", "BS" or "ENTER", and Pressionar takes
 * that string whatever the input was. The press then edits the keypad's own value or, with
 * DigitarNoFoco on, types into the focused input. Small helpers turn layouts into short strings so
 * that a whole arrangement can be compared at once.
 */
#include "controles/grid/teclado_numerico.h"
#include "controles/grid/valor.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// Writes cells as "column,row" separated by spaces, in the order of the list, so a comparison also
// fixes that order.
QString Celulas(const QVector<QPoint>& cs)
{
    QStringList s;
    for (const QPoint& c : cs) s << QStringLiteral("%1,%2").arg(c.x()).arg(c.y());
    return s.join(QLatin1Char(' '));
}

// Gives "column,rowxspan" for the first key with that string, for example "0,4x3" for a key at the
// start of the fifth row across three columns. A missing key gives "-".
QString Onde(const TPosicoesTecladoC& L, const QString& chave)
{
    for (const TTeclaC& t : L.Teclas)
        if (t.Chave == chave) return QStringLiteral("%1,%2x%3").arg(t.Coluna).arg(t.Linha).arg(t.Vao);
    return QStringLiteral("-");
}

TTeclaExtraC Extra(const char* chave, TAcaoTeclaExtraC acao = aeEvento, int colunas = 1)
{
    TTeclaExtraC e;
    e.Chave = QString::fromLatin1(chave);
    e.Rotulo = e.Chave;
    e.Acao = acao;
    e.Colunas = colunas;
    return e;
}

} // namespace

// The base grid has 4 by 4 cells: eleven keys and five gaps. Extras in the column fill the gaps
// under BS from top to bottom. Extras below start in the free cells of the last row, skipping the
// 0, and open a new row when one does not fit.
TEST(TecladoLayout, AndroidCellsExtrasAndEmptyCells)
{
    TConfigTecladoC c;
    TPosicoesTecladoC L = MontarLayoutTeclado(c, 220, 300);
    EXPECT_EQ(L.Teclas.size(), 11);
    EXPECT_EQ(Onde(L, "1"), "0,0x1");
    EXPECT_EQ(Onde(L, "9"), "2,2x1");
    EXPECT_EQ(Onde(L, "BS"), "3,0x1");
    EXPECT_EQ(Onde(L, "0"), "1,3x1");
    EXPECT_EQ(Celulas(L.CelulasVazias), "3,1 3,2 0,3 2,3 3,3");
    EXPECT_EQ(L.Vazios.size(), 5);

    c.PosicaoExtras = peColuna;
    c.Extras = {Extra("proximo", aeEnter), Extra("limpar", aeLimpar)};
    L = MontarLayoutTeclado(c, 220, 300);
    EXPECT_EQ(Onde(L, "proximo"), "3,1x1");
    EXPECT_EQ(Onde(L, "limpar"), "3,2x1");
    EXPECT_EQ(Celulas(L.CelulasVazias), "0,3 2,3 3,3");

    c.PosicaoExtras = peAbaixo;
    c.Extras = {Extra("a"), Extra("b"), Extra("c", aeEvento, 9)};
    L = MontarLayoutTeclado(c, 220, 300);
    EXPECT_EQ(Onde(L, "a"), "0,3x1");
    EXPECT_EQ(Onde(L, "b"), "2,3x1");
    EXPECT_EQ(Onde(L, "c"), "0,4x4"); // span clamped to the columns
    EXPECT_EQ(L.LinhasExtras, 1);

    // The double zero takes the first cell of the last row, so the extra that stood there moves
    // past the 0 to column 2.
    c.MostrarDuploZero = true;
    c.Extras = {Extra("a")};
    L = MontarLayoutTeclado(c, 220, 300);
    EXPECT_EQ(Onde(L, "00"), "0,3x1");
    EXPECT_EQ(Onde(L, "a"), "2,3x1");
}

// Here 7 is in the top row and the grid is three columns wide. Three rows of digits, the row with
// 0, 00 and BS, and the Enter row make five, with no cell left over.
TEST(TecladoLayout, PdvFlowsThreeColumnsWithEnterSpanningTheLastRow)
{
    TConfigTecladoC c;
    c.Disposicao = dtPdv;
    c.MostrarDuploZero = true;
    c.MostrarEnter = true;
    c.MostrarVirgula = true; // no comma key in this arrangement
    TPosicoesTecladoC L = MontarLayoutTeclado(c, 240, 360);
    EXPECT_EQ(L.LinhasPrincipais, 5);
    EXPECT_EQ(Onde(L, "7"), "0,0x1");
    EXPECT_EQ(Onde(L, "0"), "0,3x1");
    EXPECT_EQ(Onde(L, "00"), "1,3x1");
    EXPECT_EQ(Onde(L, "BS"), "2,3x1");
    EXPECT_EQ(Onde(L, "ENTER"), "0,4x3");
    EXPECT_EQ(Onde(L, ","), "-");
    EXPECT_TRUE(L.Vazios.isEmpty());
    // Rows and columns tile the control inside its margins.
    const QRect enter = L.Teclas.last().Area;
    EXPECT_EQ(enter.left(), 2);
    EXPECT_LE(enter.bottom(), 360 - 2 - 1);
    EXPECT_GE(enter.bottom(), 360 - 2 - 1 - 5); // the remainder of five rows

    // Without the double zero, 0 widens to two columns, which keeps BS in its place and the row
    // full.
    c.MostrarDuploZero = false;
    c.MostrarEnter = false;
    L = MontarLayoutTeclado(c, 240, 360);
    EXPECT_EQ(Onde(L, "0"), "0,3x2");
    EXPECT_EQ(Onde(L, "BS"), "2,3x1");

    c.PosicaoExtras = peColuna;
    // The side column is a single cell wide, so an extra that asks for two columns gets one.
    c.Extras = {Extra("desc"), Extra("acr"), Extra("x", aeEvento, 2)};
    L = MontarLayoutTeclado(c, 240, 360);
    EXPECT_EQ(L.Colunas, 4);
    EXPECT_EQ(Onde(L, "desc"), "3,0x1");
    EXPECT_EQ(Onde(L, "acr"), "3,1x1");
    EXPECT_EQ(Onde(L, "x"), "3,2x1");
}

// In money mode digits enter as cents, so "123" is 1.23. A comma turns the digits so far into
// whole units: "12" is 0.12, then "12,5" is 12.5, and deleting the comma goes back to 0.12. Digits
// beyond the total limit or the decimal places are dropped, leading zeros add nothing, and integer
// mode ignores the comma.
TEST(TecladoValor, OwnValueByMode)
{
    struct Caso {
        TModoTecladoC modo;
        int decimais, maximo;
        const char* teclas; // ',' comma, '<' backspace, 'z' "00"
        double valor;
        const char* visor;
    } casos[] = {
        {tnMoeda, 2, 12, "123", 1.23, "R$ 1,23"},
        {tnMoeda, 2, 12, "z", 0, "R$ 0,00"},
        {tnMoeda, 2, 3, "1234", 1.23, "R$ 1,23"},
        {tnDecimal, 3, 12, "1,5", 1.5, "1,5"},
        {tnDecimal, 3, 12, "1,5678", 1.567, "1,567"},
        {tnMoeda, 2, 12, "12,5", 12.5, "R$ 12,5"},
        {tnMoeda, 2, 12, "12,<", 0.12, "R$ 0,12"},
        {tnInteiro, 0, 12, "1234,", 1234, "1.234"},
    };
    for (const Caso& c : casos) {
        // A new keypad for each case keeps digits and limits from carrying over.
        TTecladoNumericoC t;
        t.SetModo(c.modo);
        t.SetDecimais(c.decimais);
        t.SetMaximoDigitos(c.maximo);
        t.SetMostrarVirgula(true);
        for (QChar k : QString::fromLatin1(c.teclas))
            t.Pressionar(k == u'<' ? QStringLiteral("BS") : k == u'z' ? QStringLiteral("00") : QString(k));
        EXPECT_DOUBLE_EQ(t.Valor(), c.valor) << c.teclas;
        EXPECT_EQ(t.TextoDoVisor(), QString::fromUtf8(c.visor)) << c.teclas;
    }
}

// Whole units first, as a keyboard types into a value field: the digits are
// reais until the comma; a value set from outside (the amount due, the
// keyboard's own typing) goes on from where it stands.
TEST(TecladoValor, WholeUnitsFirstTypeLikeTheKeyboard)
{
    struct Caso {
        double inicial; // < 0: none
        const char* teclas;
        double valor;
        const char* visor;
    } casos[] = {
        {-1, "50", 50, "R$ 50,00"},
        {-1, "100", 100, "R$ 100,00"},
        {-1, "12,5", 12.5, "R$ 12,5"},
        {-1, "12,505", 12.5, "R$ 12,50"},  // no third decimal
        {-1, ",5", 0.5, "R$ 0,5"},
        {-1, "100<", 10, "R$ 10,00"},
        {84.6, "", 84.6, "R$ 84,6"},
        {84.6, "0", 84.6, "R$ 84,60"},
        {84.6, "<<<", 8, "R$ 8,00"},
        {0.5, "", 0.5, "R$ 0,5"},
        {5, "0", 50, "R$ 50,00"},        // the keyboard typed 5, the keypad 0
    };
    for (const Caso& c : casos) {
        TTecladoNumericoC t;
        t.SetModo(tnMoeda);
        t.SetMostrarVirgula(true);
        t.SetInteirosPrimeiro(true);
        // A negative start skips SetValor, so those cases begin from an empty keypad.
        if (c.inicial >= 0) t.SetValor(c.inicial);
        for (QChar k : QString::fromLatin1(c.teclas))
            t.Pressionar(k == u'<' ? QStringLiteral("BS") : QString(k));
        EXPECT_DOUBLE_EQ(t.Valor(), c.valor) << c.inicial << " " << c.teclas;
        EXPECT_EQ(t.TextoDoVisor(), QString::fromUtf8(c.visor)) << c.inicial << " " << c.teclas;
    }
    // Turned on over a typed value, the value stays.
    TTecladoNumericoC t;
    t.SetModo(tnMoeda);
    t.Pressionar(QStringLiteral("5"));
    t.Pressionar(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(t.Valor(), 0.5);
    // The digits 5 and 0 were entered as cents, and the switch must not read them again as 50
    // units.
    t.SetInteirosPrimeiro(true);
    EXPECT_DOUBLE_EQ(t.Valor(), 0.5);
}

// Cutting a value that is too long would leave a believable wrong number, so it is refused, with
// no notice. The sign is not counted and not kept: -9876 fits in four digits and becomes 9876.
TEST(TecladoValor, AValueLongerThanTheDigitLimitIsRefusedWhole)
{
    TTecladoNumericoC t;
    t.SetModo(tnInteiro);
    t.SetMaximoDigitos(4);
    int avisos = 0;
    t.OnValorMudou = [&](TTecladoNumericoC*) { ++avisos; };
    t.SetValor(12);
    EXPECT_EQ(avisos, 1);
    t.SetValor(1234567);
    EXPECT_DOUBLE_EQ(t.Valor(), 12); // never 4567
    EXPECT_EQ(avisos, 1);
    t.SetValor(12);
    EXPECT_EQ(avisos, 1); // unchanged
    t.SetValor(-9876);
    EXPECT_DOUBLE_EQ(t.Valor(), 9876);
}

// The keypad's own mode does not restrict what goes to the focused input: integer mode still sends
// the comma. With the typing going elsewhere, OnValorMudou stays silent and the own value stays at
// 0.
TEST(Teclado, TypingIntoAFocusedValueInputLeavesTheOwnValueAlone)
{
    QWidget tela;
    tela.resize(420, 320);
    auto* valor = new TValorC(&tela);
    valor->setGeometry(230, 10, 160, 36);
    auto* outro = new QLineEdit(&tela);
    outro->setGeometry(230, 60, 160, 30);
    auto* t = new TTecladoNumericoC(&tela);
    t->setGeometry(0, 0, 220, 300);
    t->SetModo(tnInteiro);
    t->SetMostrarVirgula(true);
    t->SetMostrarEnter(true);
    t->DigitarNoFoco = true;
    int avisos = 0;
    t->OnValorMudou = [&](TTecladoNumericoC*) { ++avisos; };
    tela.show();
    QApplication::setActiveWindow(&tela);
    valor->setFocus();
    for (const char* k : {"1", "2", ",", "5", "BS", "7"}) t->Pressionar(QString::fromLatin1(k));
    EXPECT_EQ(valor->Text(), QStringLiteral("12,7"));
    EXPECT_EQ(avisos, 0);
    EXPECT_DOUBLE_EQ(t->Valor(), 0);
    // The comma key is disabled for the own value in tnInteiro, yet typed into the target.
    int virgula = -1;
    for (int i = 0; i < t->ContagemTeclas(); ++i)
        if (t->ChaveDaTecla(i) == QLatin1String(",")) virgula = i;
    ASSERT_GE(virgula, 0);
    EXPECT_FALSE(t->TeclaHabilitada(virgula));
    // Enter moves the focus on to the next input, and the value field ends up with its text
    // completed to two decimals, 12,7 becoming 12,70.
    t->Pressionar(QStringLiteral("ENTER"));
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(valor->Text(), QStringLiteral("12,70"));
}

TEST(Teclado, ClicksPressKeysOnlyWhenReleasedInsideAndExtrasRunTheirAction)
{
    TTecladoNumericoC t;
    t.resize(220, 300);
    // Acrescentar returns a reference to the new key, and the action and enabled state are set
    // through it afterwards. The finished list is then handed back through DefinirExtras.
    t.Acrescentar(QStringLiteral("limpar"), QStringLiteral("Limpar"), icNenhum).Acao = aeLimpar;
    TTeclaExtraC& desligada = t.Acrescentar(QStringLiteral("off"), QStringLiteral("Off"));
    desligada.Habilitado = false;
    t.DefinirExtras(t.TeclasExtras());
    QStringList extras;
    t.OnTeclaExtra = [&](TTecladoNumericoC*, const QString& k) { extras << k; };
    t.show();
    auto indice = [&](const QString& k) {
        for (int i = 0; i < t.ContagemTeclas(); ++i)
            if (t.ChaveDaTecla(i) == k) return i;
        return -1;
    };
    const QRect r7 = t.RetanguloTecla(indice("7"));
    const QRect r8 = t.RetanguloTecla(indice("8"));
    // The keypad starts in money mode with two decimals, so one 7 is worth 0.07. The slide from 7
    // to 8 that follows types neither digit.
    QTest::mouseClick(&t, Qt::LeftButton, {}, r7.center());
    EXPECT_DOUBLE_EQ(t.Valor(), 0.07);
    QTest::mousePress(&t, Qt::LeftButton, {}, r7.center());
    QTest::mouseMove(&t, r8.center());
    QTest::mouseRelease(&t, Qt::LeftButton, {}, r8.center());
    EXPECT_DOUBLE_EQ(t.Valor(), 0.07);
    // A disabled extra neither reports nor acts, while "limpar" does both: it reaches OnTeclaExtra
    // and clears the value. Disabling the whole keypad also blocks presses made from code.
    t.Pressionar(QStringLiteral("off"));
    t.Pressionar(QStringLiteral("limpar"));
    EXPECT_EQ(extras, QStringList{QStringLiteral("limpar")});
    EXPECT_DOUBLE_EQ(t.Valor(), 0);
    t.setEnabled(false);
    t.Pressionar(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(t.Valor(), 0);
}

// Physical keys are ignored until they are accepted, so the first "42" leaves 0. Afterwards
// Backspace takes 0.42 to 0.04, Return fires the Enter event and Escape clears.
TEST(Teclado, PhysicalKeysDriveTheKeypadOnlyWhenAccepted)
{
    TTecladoNumericoC t;
    t.SetMostrarEnter(true);
    int enter = 0;
    t.OnTeclaEnter = [&](TTecladoNumericoC*) { ++enter; };
    QTest::keyClicks(&t, QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(t.Valor(), 0);
    t.SetAceitaTecladoFisico(true);
    QTest::keyClicks(&t, QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(t.Valor(), 0.42);
    QTest::keyClick(&t, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(t.Valor(), 0.04);
    QTest::keyClick(&t, Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(t.Valor(), 0);
}

TEST(Teclado, PaintsBothArrangementsWithDisplayAndExtras)
{
    QWidget tela;
    tela.resize(500, 340);
    auto* a = new TTecladoNumericoC(&tela);
    a->setGeometry(10, 10, 220, 300);
    a->SetMostrarVirgula(true);
    a->SetModo(tnMoeda);
    for (const char* k : {"1", "2", "3", "4"}) a->Pressionar(QString::fromLatin1(k));
    auto* p = new TTecladoNumericoC(&tela);
    p->setGeometry(250, 10, 240, 320);
    p->SetDisposicao(dtPdv);
    p->SetMostrarDuploZero(true);
    p->SetMostrarEnter(true);
    p->SetElevacao(1);
    p->SetAlturaBase(3);
    p->SetPosicaoExtras(peColuna);
    p->Acrescentar(QStringLiteral("desc"), QStringLiteral("Desc."), icNenhum, Paleta.Erro).Chapada = true;
    p->Acrescentar(QStringLiteral("acr"), QStringLiteral("Acr."));
    p->DefinirExtras(p->TeclasExtras());
    tela.show();
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("teclado_numerico"));
    EXPECT_EQ(a->TextoDoVisor(), QStringLiteral("R$ 12,34"));
    // The Enter key is filled with the accent; an empty cell is not.
    int enter = -1;
    for (int i = 0; i < p->ContagemTeclas(); ++i)
        if (p->ChaveDaTecla(i) == QLatin1String("ENTER")) enter = i;
    // Key rectangles are relative to the keypad while the image shows the whole window, so the
    // keypad's position is added before reading a pixel.
    const QRect re = p->RetanguloTecla(enter).translated(p->pos());
    EXPECT_EQ(img.pixelColor(re.center().x(), re.top() + 6), ParaQColor(Paleta.Acento));
    const QRect vazio = a->RetanguloVazio(0).translated(a->pos());
    EXPECT_NE(img.pixelColor(vazio.center()), ParaQColor(Paleta.Superficie));
}
