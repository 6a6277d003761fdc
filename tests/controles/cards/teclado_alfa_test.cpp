// The on-screen keyboard: rows and widths, shift cycle, accents page, the
// target edit keeping the focus and its mask, press and release on keys.
#include "controles/cards/teclado_alfa.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// Tests the keyboard from the inside out: the list of keys with widths in units, the layout that
// turns units into pixels, then a shown keyboard typing into line edits, and last a modal dialog
// that hosts one. Clicks go from a key's name to its index, its rectangle and the rectangle's
// centre, so they exercise the layout and the hit test as well as the typing. The keyboard does
// not take the focus, which lets it find the edit to type into.
double LarguraDaLinha(const QVector<TTeclaAlfaC>& teclas, int linha)
{
    double soma = 0;
    for (const auto& t : teclas)
        if (t.Linha == linha) soma += t.Largura;
    return soma;
}

// Describes each key of the bottom row as name:width, in order, so a whole row can be compared at
// once. A width of 1.0 prints as 1 and 1.5 as 1.5. last() is read inside the loop, so an empty
// list gives an empty result.
QStringList UltimaLinha(const QVector<TTeclaAlfaC>& teclas)
{
    QStringList r;
    for (const auto& t : teclas)
        if (t.Linha == teclas.last().Linha) r << QStringLiteral("%1:%2").arg(t.Chave).arg(t.Largura);
    return r;
}

// The window must be declared first, because the children's initialisers take its address; it also
// deletes them. Qt's default Tab order follows creation, so Tab leads from edit to outro, which
// the Tab test relies on.
struct Tela {
    QWidget janela;
    QLineEdit* edit = new QLineEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    TTecladoAlfaC* teclado = new TTecladoAlfaC(&janela);
    Tela()
    {
        janela.resize(440, 300);
        edit->setGeometry(10, 10, 200, 30);
        outro->setGeometry(220, 10, 200, 30);
        teclado->setGeometry(10, 50, 420, 220);
        janela.show();
        // hasFocus() is true only in the active window, so the focus checks need the window
        // activated first.
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        edit->setFocus();
    }
    void Clicar(const QString& chave)
    {
        const QPoint c = teclado->RetanguloTecla(teclado->IndiceDaChave(chave)).center();
        QTest::mouseClick(teclado, Qt::LeftButton, {}, c);
    }
};
} // namespace

TEST(TecladoAlfa, CadaLinhaTemDezUnidades)
{
    struct Caso {
        TOpcoesTecladoC o;
        int linhas;
        QStringList ultima;
    };
    TOpcoesTecladoC semTabDestacado;
    semTabDestacado.MostrarTab = false;
    semTabDestacado.EnterDestacado = true;
    TOpcoesTecladoC semNumeros;
    semNumeros.MostrarNumeros = false;
    TOpcoesTecladoC simbolos;
    simbolos.Pagina = tpSimbolos;
    TOpcoesTecladoC acentos;
    acentos.Pagina = tpAcentos;
    // The space bar absorbs what the other keys leave. With Tab hidden and a wide Enter it gets 10
    // − 1.5 − 1 − 1 − 1 − 1.5 = 4; with Tab and a plain Enter, 3.5; on pages without the ACENTOS
    // key, 4.5.
    const Caso casos[] = {
        {semTabDestacado, 5, {"123:1.5", "ACENTOS:1", ",:1", "ESPACO:4", ".:1", "ENTER:1.5"}},
        {semNumeros, 4, {"123:1.5", "ACENTOS:1", ",:1", "ESPACO:3.5", ".:1", "TAB:1", "ENTER:1"}},
        {simbolos, 5, {"ABC:1.5", ",:1", "ESPACO:4.5", ".:1", "TAB:1", "ENTER:1"}},
        {acentos, 5, {"ABC:1.5", ",:1", "ESPACO:4.5", ".:1", "TAB:1", "ENTER:1"}},
    };
    for (const auto& c : casos) {
        const auto teclas = MontarTeclasAlfa(c.o);
        // Linha counts from 0, so the last key's row plus one is the number of rows.
        EXPECT_EQ(teclas.last().Linha + 1, c.linhas);
        EXPECT_EQ(UltimaLinha(teclas), c.ultima);
        for (int l = 0; l < c.linhas; ++l) EXPECT_DOUBLE_EQ(LarguraDaLinha(teclas, l), 10.0) << l;
    }
}

TEST(TecladoAlfa, LayoutEmUnidadesComAlturaLimitada)
{
    TOpcoesTecladoC o;
    auto teclas = MontarTeclasAlfa(o);
    // 420 wide: unit (420 − 4 − 36) / 10 = 38; 220 high: (220 − 4 − 16) / 5 = 40
    CalcularLayoutAlfa(teclas, QSize(420, 220), 0, 0);
    // The margin is 2 and the gap 4, so the second key starts at 2 + 38 + 4 = 44. A full row ends
    // at 2 + 380 + 36 = 418, whose last pixel is 417.
    EXPECT_EQ(teclas[0].Area, QRect(2, 2, 38, 40));
    EXPECT_EQ(teclas[1].Area, QRect(44, 2, 38, 40));
    EXPECT_EQ(teclas.last().Area.right(), 417);  // the row ends at the right margin
    // The last argument caps the key height and 0 means no cap: 30 cuts the computed 40.
    CalcularLayoutAlfa(teclas, QSize(420, 220), 0, 30);
    EXPECT_EQ(teclas[0].Area.height(), 30);
    CalcularLayoutAlfa(teclas, QSize(420, 220), 0, 90);  // larger than computed: no effect
    EXPECT_EQ(teclas[0].Area.height(), 40);
    CalcularLayoutAlfa(teclas, QSize(420, 60), 0, 0);    // never below 28
    // (60 − 4 − 16) / 5 would give 8 px, so the minimum takes over and the rows run past the
    // widget's height.
    EXPECT_EQ(teclas[0].Area.height(), 28);
}

TEST(TecladoAlfa, ShiftUmaVezTravaEDesliga)
{
    Tela t;
    // One click on SHIFT capitalises a single letter, two in a row lock capitals, and a third
    // click releases them.
    t.Clicar(QStringLiteral("SHIFT"));
    t.Clicar(QStringLiteral("a"));
    t.Clicar(QStringLiteral("b"));
    EXPECT_EQ(t.edit->text(), QStringLiteral("Ab"));  // one-shot
    t.Clicar(QStringLiteral("SHIFT"));
    t.Clicar(QStringLiteral("SHIFT"));
    EXPECT_TRUE(t.teclado->Fixas());
    EXPECT_EQ(t.teclado->RotuloDaTecla(t.teclado->IndiceDaChave(QStringLiteral("q"))), QStringLiteral("Q"));
    Retratar(t.teclado, QStringLiteral("teclado_alfa_fixas"));
    t.Clicar(QStringLiteral("c"));
    t.Clicar(QStringLiteral("d"));
    t.Clicar(QStringLiteral("SHIFT"));
    EXPECT_FALSE(t.teclado->Fixas());
    EXPECT_FALSE(t.teclado->Maiusculas());
    t.Clicar(QStringLiteral("e"));
    t.Clicar(QStringLiteral("ESPACO"));
    // Removes the space just typed, so the text ends at e.
    t.Clicar(QStringLiteral("BS"));
    EXPECT_EQ(t.edit->text(), QStringLiteral("AbCDe"));
    // the edit kept the focus all along
    EXPECT_TRUE(t.edit->hasFocus());
    EXPECT_EQ(t.teclado->focusPolicy(), Qt::NoFocus);
}

TEST(TecladoAlfa, PaginaDeAcentosSegueOShift)
{
    Tela t;
    t.Clicar(QStringLiteral("ACENTOS"));
    EXPECT_EQ(t.teclado->Pagina(), tpAcentos);
    // The label follows the shift state, not the case of the name used to look the key up; the
    // typed character follows it too.
    EXPECT_EQ(t.teclado->RotuloDaTecla(t.teclado->IndiceDaChave(QStringLiteral("Á"))), QStringLiteral("á"));
    t.Clicar(QStringLiteral("Ç"));
    t.Clicar(QStringLiteral("SHIFT"));  // no shift key on this page: through the method
    t.teclado->Pressionar(QStringLiteral("SHIFT"));
    EXPECT_EQ(t.teclado->RotuloDaTecla(t.teclado->IndiceDaChave(QStringLiteral("é"))), QStringLiteral("É"));
    t.Clicar(QStringLiteral("é"));
    Retratar(t.teclado, QStringLiteral("teclado_alfa_acentos"));
    t.Clicar(QStringLiteral("ABC"));
    EXPECT_EQ(t.teclado->Pagina(), tpLetras);
    EXPECT_EQ(t.edit->text(), QStringLiteral("çÉ"));
}

TEST(TecladoAlfa, SolturaEmOutraTeclaNaoEnvia)
{
    Tela t;
    const QPoint a = t.teclado->RetanguloTecla(t.teclado->IndiceDaChave(QStringLiteral("a"))).center();
    const QPoint s = t.teclado->RetanguloTecla(t.teclado->IndiceDaChave(QStringLiteral("s"))).center();
    // A key is sent only when press and release fall on the same key, so sliding from a to s types
    // neither letter.
    QTest::mousePress(t.teclado, Qt::LeftButton, {}, a);
    QTest::mouseRelease(t.teclado, Qt::LeftButton, {}, s);
    EXPECT_EQ(t.edit->text(), QString());
    Retratar(t.teclado, QStringLiteral("teclado_alfa_letras"));
}

TEST(TecladoAlfa, MascaraDoEditValeParaAsTeclas)
{
    Tela t;
    t.edit->setInputMask(QStringLiteral("999"));
    // Typing must begin at the mask's first slot. The edit itself refuses x, because 9 in a Qt
    // mask accepts digits only, and text() leaves out the slot still blank.
    t.edit->setCursorPosition(0);
    t.Clicar(QStringLiteral("x"));  // refused by the mask
    t.Clicar(QStringLiteral("4"));
    t.Clicar(QStringLiteral("2"));
    EXPECT_EQ(t.edit->text(), QStringLiteral("42"));
}

TEST(TecladoAlfa, TabEnterEAlvoFixo)
{
    Tela t;
    QList<TComandoTecladoC> comandos;
    QStringList textos;
    t.teclado->OnComando = [&](TTecladoAlfaC*, TComandoTecladoC c) { comandos << c; };
    t.teclado->OnTecla = [&](TTecladoAlfaC*, const QString& s) { textos << s; };
    int enter = 0;
    QObject::connect(t.edit, &QLineEdit::returnPressed, [&] { ++enter; });
    t.Clicar(QStringLiteral("ENTER"));
    EXPECT_EQ(enter, 1);
    t.Clicar(QStringLiteral("TAB"));
    EXPECT_TRUE(t.outro->hasFocus());
    // No target has been set yet, so the text goes to whichever edit has the focus, now outro.
    t.Clicar(QStringLiteral("z"));
    EXPECT_EQ(t.outro->text(), QStringLiteral("z"));
    // a fixed target wins over the focus
    t.teclado->setAlvo(t.edit);
    t.Clicar(QStringLiteral("k"));
    EXPECT_EQ(t.edit->text(), QStringLiteral("k"));
    // a target that is its own window: Tab goes nowhere, the event still fires
    QLineEdit solto;
    t.teclado->setAlvo(&solto);
    t.teclado->Pressionar(QStringLiteral("TAB"));
    // Commands and typed text arrive through separate callbacks: ENTER and TAB are not reported to
    // OnTecla, nor z and k to OnComando.
    EXPECT_EQ(comandos, (QList<TComandoTecladoC>{tcEnter, tcTab, tcTab}));
    EXPECT_EQ(textos, (QStringList{"z", "k"}));
    // disabled: nothing at all
    t.teclado->setEnabled(false);
    t.teclado->Pressionar(QStringLiteral("a"));
    EXPECT_EQ(textos.size(), 2);
    Retratar(t.teclado, QStringLiteral("teclado_alfa_desabilitado"));
    // out of range queries
    EXPECT_EQ(t.teclado->ChaveDaTecla(999), QString());
    EXPECT_TRUE(t.teclado->RetanguloTecla(-1).isNull());
    EXPECT_EQ(t.teclado->TeclaEm(-5, -5), -1);
}

TEST(TecladoAlfa, DialogoDeToqueDigitadoPeloTeclado)
{
    // Must come before the dialog is created, since the dialog's tecAlfa is expected to be this
    // keyboard.
    RegistrarTecladoAlfa();
    QString valor = QStringLiteral("Sem");
    // Executar blocks in its own event loop until the dialog closes, so the typing is queued
    // beforehand and runs inside that loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFDigitarTextoTouch*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        auto* teclado = qobject_cast<TTecladoAlfaC*>(d->tecAlfa);
        ASSERT_NE(teclado, nullptr);
        EXPECT_TRUE(d->edTexto->hasFocus());
        auto clicar = [teclado](const QString& chave) {
            const QRect r = teclado->RetanguloTecla(teclado->IndiceDaChave(chave));
            ASSERT_FALSE(r.isEmpty()) << chave.toStdString();
            QTest::mouseClick(teclado, Qt::LeftButton, {}, r.center());
        };
        // Starting from Sem, the keys add a space, G, e, l and o, then BS removes the o: Sem Gel,
        // 7 characters of the 20 allowed.
        clicar(QStringLiteral("ESPACO"));
        clicar(QStringLiteral("SHIFT"));
        clicar(QStringLiteral("g"));
        clicar(QStringLiteral("e"));
        clicar(QStringLiteral("l"));
        clicar(QStringLiteral("o"));
        clicar(QStringLiteral("BS"));
        EXPECT_EQ(d->edTexto->text(), QStringLiteral("Sem Gel"));
        EXPECT_EQ(d->lbContador->text(), QStringLiteral("7/20"));
        EXPECT_TRUE(d->edTexto->hasFocus());
        Retratar(d, QStringLiteral("digitar_texto_touch_teclado"));
        // Closes the dialog with acceptance, which lets Executar return true with the new text in
        // valor.
        clicar(QStringLiteral("ENTER"));  // confirms
    });
    EXPECT_TRUE(TFDigitarTextoTouch::Executar(QStringLiteral("Observação"), QStringLiteral("Texto"), valor, 20, false,
                                              QString()));
    EXPECT_EQ(valor, QStringLiteral("Sem Gel"));
    // The registration outlives the dialog, so it is cleared here to keep it from reaching later
    // tests.
    RegistrarTecladoDeToque(nullptr);
}
