/*
 * Checks how a value field turns keys and numbers into formatted decimal text, first on the bare
 * engine and then on the real widget. The engine tests hand characters, text or values to
 * TMotorValorC, which writes the text and the error flag back through the host interface that
 * CampoFalso implements, so no window is needed. The widget tests put TValorC in a shown window,
 * because focus changes, geometry and painting are part of what they check. Expected texts use a
 * comma before the decimals and a dot between thousands.
 */
#include "controles/grid/motor_valor.h"
#include "controles/grid/valor.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// A field with no widget: the engine drives its text.
class CampoFalso : public IHospedeValorC {
public:
    QString texto;
    bool erro = false;
    bool somenteLeitura = false;
    // Counts the engine's requests for a new layout, so a test can tell an accepted setting from a
    // refused one.
    int reposicoes = 0;
    QString TextoHospede() const override { return texto; }
    void EscreverTextoHospede(const QString& t) override { texto = t; }
    void DefinirErroHospede(bool e) override { erro = e; }
    void CursorNoFimHospede() override {}
    bool SomenteLeituraHospede() const override { return somenteLeitura; }
    int RecuoHospede() const override { return 6; }
    QRect AreaCampoHospede() const override { return QRect(0, 0, 140, 32); }
    void ReposicionarHospede() override { ++reposicoes; }
};

// The order of the members matters: campo is built before motor takes its address and is destroyed
// after it, so the engine's host pointer stays valid for the engine's whole life.
struct Motor {
    CampoFalso campo;
    TMotorValorC motor{&campo};
    // Types each character; returns what each key left on screen.
    QStringList Digitar(const QString& teclas)
    {
        QStringList telas;
        for (QChar c : teclas) {
            // In the key strings '<' stands for backspace, so "123<" is three digits and one
            // deletion. The key needs a variable of its own because the engine takes it by
            // reference and may set it to zero.
            char16_t t = c == u'<' ? TeclaApagar : c.unicode();
            motor.TeclaPressionada(t);
            telas << campo.texto;
        }
        return telas;
    }
};

} // namespace

TEST(MotorValor, TypingByCentsShiftsDigitsInFromTheRight)
{
    // Before a comma, each digit pushes the number one place left: 1, 2, 3 show 0,01, 0,12 and
    // 1,23. A comma turns the digits so far into the whole part, so "12," shows 12,00 and later
    // digits fill the decimals from the left; with both places full, another digit changes
    // nothing. Backspace undoes this key by key: 12,50 goes to 12,00, then the comma is dropped
    // and the digits are cents again, 0,12.
    struct Caso {
        const char* teclas;
        int casas;
        // Decides what deleting the last digit leaves: an empty field when true, 0,00 when false.
        bool vazio;
        const char* telas;  // what the field shows after each key, '|' between
        double valor;
    } casos[] = {
        {"123<", 2, false, "0,01|0,12|1,23|0,12", 0.12},
        {"0", 2, false, "", 0},                       // no leading zero: nothing written
        {"12,55", 2, false, "0,01|0,12|12,00|12,50|12,55", 12.55},
        {"12,555", 2, false, "0,01|0,12|12,00|12,50|12,55|12,55", 12.55},
        {"12,5<<<", 2, false, "0,01|0,12|12,00|12,50|12,00|0,12|0,01", 0.01},
        {"12,3", 0, false, "1|12|12|123", 123},       // no comma without decimals
        {"1<", 2, true, "0,01|", 0},
        {"1<", 2, false, "0,01|0,00", 0},
    };
    for (const Caso& c : casos) {
        Motor m;
        m.motor.DefinirCasas(c.casas);
        m.motor.SetComecarVazio(c.vazio);
        m.motor.DefinirDigitacaoPorCentavos(true);
        const QStringList telas = m.Digitar(QString::fromLatin1(c.teclas));
        const QString esperado = QString::fromUtf8(c.telas);
        // An empty expectation is checked on the final text, which for the single key "0" is also
        // the only screen recorded.
        if (!esperado.isEmpty()) {
            EXPECT_EQ(telas.join(QLatin1Char('|')), esperado) << c.teclas;
        } else {
            EXPECT_EQ(m.campo.texto, QString()) << c.teclas;
        }
        EXPECT_DOUBLE_EQ(m.motor.Valor(), c.valor) << c.teclas;
    }
}

TEST(MotorValor, CentsModeSwallowsTheSixteenthDigitAndForeignKeys)
{
    Motor m;
    m.motor.DefinirDigitacaoPorCentavos(true);
    // Fifteen digits fill the field. The next one must leave the text alone and come back as zero,
    // which is how the engine reports a swallowed key.
    m.Digitar(QStringLiteral("123456789012345"));
    const QString cheio = m.campo.texto;
    char16_t t = u'6';
    m.motor.TeclaPressionada(t);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(m.campo.texto, cheio);
    for (char16_t k : {char16_t(u'-'), char16_t(u'a'), char16_t(u' ')}) {
        char16_t kk = k;
        m.motor.TeclaPressionada(kk);
        EXPECT_EQ(kk, 0);
    }
    // Editing and control keys must come out unchanged, so that the caller can still act on them.
    for (char16_t k : {CtrlA, CtrlC, CtrlV, CtrlX, TeclaEnter, TeclaEsc}) {
        char16_t kk = k;
        m.motor.TeclaPressionada(kk);
        EXPECT_EQ(kk, k) << int(k);
    }
}

TEST(MotorValor, FreeTypingFormatsOnLeavingAndKeepsUnreadableText)
{
    struct Caso {
        const char* texto;
        bool negativo;
        const char* depois;
        bool erro;
        double valor;
    } casos[] = {
        {"1.234,5", false, "1.234,50", false, 1234.5},
        {"abc", false, "abc", true, 0},
        {"-3", false, "3,00", false, 3},
        {"-3", true, "-3,00", false, -3},
        {"", false, "", false, 0},
    };
    for (const Caso& c : casos) {
        Motor m;
        m.motor.SetPermitirNegativo(c.negativo);
        // The text goes straight into the host, past the key filter; that is how "abc" gets in
        // although the key 'a' is refused further down. Without permission for negatives, "-3"
        // loses its sign and reads as 3, with no error.
        m.campo.texto = QString::fromUtf8(c.texto);
        m.motor.AoSair();
        EXPECT_EQ(m.campo.texto, QString::fromUtf8(c.depois)) << c.texto;
        EXPECT_EQ(m.campo.erro, c.erro) << c.texto;
        EXPECT_DOUBLE_EQ(m.motor.Valor(), c.valor) << c.texto;
        EXPECT_EQ(m.motor.Valida(), !c.erro) << c.texto;
    }
    Motor m;
    for (char16_t k : {char16_t(u'a'), char16_t(u'-')}) {
        char16_t kk = k;
        m.motor.TeclaPressionada(kk);
        EXPECT_EQ(kk, 0);
    }
}

TEST(MotorValor, LimitsOfZeroMeanNoLimitAndValuesAreNotClamped)
{
    Motor m;
    m.motor.SetMinimo(10);
    m.motor.DefinirValor(5);
    EXPECT_TRUE(m.campo.erro);
    EXPECT_EQ(m.campo.texto, QStringLiteral("5,00"));
    EXPECT_FALSE(m.motor.Valida());
    // The maximum was left at zero, so even a million passes once it is above the minimum of 10.
    m.motor.DefinirValor(1000000);
    EXPECT_FALSE(m.campo.erro);
    EXPECT_EQ(m.campo.texto, QStringLiteral("1.000.000,00"));
    // A minimum of zero removes the lower limit altogether, which is why -5 is accepted below.
    m.motor.SetMinimo(0);
    m.motor.SetMaximo(100);
    EXPECT_FALSE(m.motor.ForaDosLimites(-5));
    EXPECT_TRUE(m.motor.ForaDosLimites(100.01));
}

TEST(MotorValor, ValueWrittenByCodeShowsPerMode)
{
    Motor m;
    m.motor.DefinirDigitacaoPorCentavos(true);
    // The sign is dropped when typing by cents, so -5 shows as 5,00; the free field below keeps
    // it.
    m.motor.DefinirValor(-5);
    EXPECT_EQ(m.campo.texto, QStringLiteral("5,00"));
    Motor livre;
    livre.motor.SetPermitirNegativo(true);
    livre.motor.DefinirValor(-5);
    EXPECT_EQ(livre.campo.texto, QStringLiteral("-5,00"));
    // Switching the currency on rewrites the shown text at once, with the sign ahead of the
    // symbol.
    livre.motor.DefinirMostrarMoeda(true);
    EXPECT_EQ(livre.campo.texto, QStringLiteral("-R$ 5,00"));
    Motor vazio;
    vazio.motor.SetComecarVazio(true);
    vazio.motor.DefinirValor(0);
    EXPECT_EQ(vazio.campo.texto, QString());
}

TEST(MotorValor, ChangingPlacesRedisplaysOnlyAFilledField)
{
    Motor m;
    m.motor.DefinirValor(12.5);
    m.motor.DefinirCasas(3);
    EXPECT_EQ(m.campo.texto, QStringLiteral("12,500"));
    Motor vazio;
    vazio.motor.DefinirCasas(3);
    EXPECT_EQ(vazio.campo.texto, QString());
    // Nine places are held to six, the most the engine takes.
    vazio.motor.DefinirCasas(9);
    EXPECT_EQ(vazio.motor.Casas(), 6);

    // A pending comma entry becomes plain digits on the next focus entry.
    Motor c;
    c.motor.DefinirDigitacaoPorCentavos(true);
    c.Digitar(QStringLiteral("12,5"));
    // Entering turns the shown 12,50 into the digits 1250, so the next 0 makes 12500 cents, or
    // 125,00. Had the comma still been pending, the 0 would have filled the second decimal and
    // left 12,50.
    c.motor.AoEntrar();
    c.Digitar(QStringLiteral("0"));
    EXPECT_EQ(c.campo.texto, QStringLiteral("125,00"));
}

TEST(MotorValor, UnitReservesItsWidthAndGapsAtTheRight)
{
    Motor m;
    m.motor.DefinirUnidade(QStringLiteral("kg"));
    m.motor.DefinirLarguraUnidade(16);
    const QRect u = m.motor.AreaUnidade();
    // QRect::right() is the last pixel inside: 139 for a width of 140, and the indent of 6 brings
    // it to 133.
    EXPECT_EQ(u.right(), 140 - 6 - 1);
    EXPECT_EQ(u.width(), 16);
    EXPECT_EQ(m.motor.LarguraReservada(), 16 + 6 + 6 - 6);
    m.motor.DefinirVaoUnidade(2);
    m.motor.DefinirRecuoUnidade(0);
    // The new gap of 2 and indent of 0 replace the first two sixes of the sum above, while the 6
    // taken off stays: 12 instead of 22.
    EXPECT_EQ(m.motor.LarguraReservada(), 16 + 2 + 0 - 6);
    const int antes = m.campo.reposicoes;
    m.motor.DefinirVaoUnidade(-4); // refused
    EXPECT_EQ(m.campo.reposicoes, antes);
}

TEST(Valor, ValueChangedFiresOncePerDepartureAndNotForAValueSetByCode)
{
    QWidget tela;
    auto* l = new QVBoxLayout(&tela);
    auto* valor = new TValorC(&tela);
    auto* outro = new QLineEdit(&tela);
    l->addWidget(valor);
    l->addWidget(outro);
    tela.show();
    // Focus moves between the widgets only inside an active window, and the departures counted
    // here depend on it.
    QApplication::setActiveWindow(&tela);
    int mudou = 0, mudancas = 0;
    valor->OnValorMudou = [&](TValorC*) { ++mudou; };
    valor->OnChange = [&](TValorC*) { ++mudancas; };
    valor->SetDigitacaoPorCentavos(true);
    // Visiting the field without typing must not count the 7 set by code as a change.
    valor->SetValor(7);
    valor->setFocus();
    outro->setFocus();
    EXPECT_EQ(mudou, 0);

    valor->SetValor(0);
    EXPECT_EQ(mudou, 0);
    valor->setFocus();
    QTest::keyClicks(valor->Edit(), QStringLiteral("01250"));
    EXPECT_EQ(valor->Text(), QStringLiteral("12,50"));
    // The count was never reset, so it also shows that the two SetValor calls above did not fire
    // OnChange.
    EXPECT_EQ(mudancas, 4); // the zero on the empty digits changes nothing
    EXPECT_EQ(mudou, 0);
    outro->setFocus();
    EXPECT_EQ(mudou, 1);
    EXPECT_DOUBLE_EQ(valor->Valor(), 12.5);
    valor->setFocus();
    outro->setFocus();
    EXPECT_EQ(mudou, 1);

    valor->setFocus();
    QTest::keyClick(valor->Edit(), Qt::Key_Backspace);
    EXPECT_EQ(valor->Text(), QStringLiteral("1,25"));
    outro->setFocus();
    EXPECT_EQ(mudou, 2);
}

TEST(Valor, UnitTextNeverRunsUnderTheTypedText)
{
    QWidget tela;
    tela.resize(220, 60);
    auto* peso = new TValorC(&tela);
    peso->setGeometry(10, 10, 160, 36);
    peso->SetCasas(3);
    peso->SetUnidade(QStringLiteral("kg"));
    peso->SetValor(1.25);
    auto* erro = new TValorC(&tela);
    erro->setGeometry(10, 50, 160, 36);
    tela.resize(220, 100);
    erro->Motor().SetMaximo(100);
    erro->SetValor(250);
    tela.show();
    EXPECT_EQ(peso->Text(), QStringLiteral("1,250"));
    EXPECT_LE(peso->Edit()->geometry().right(), peso->AreaUnidade().left());
    EXPECT_TRUE(erro->Erro());
    EXPECT_FALSE(peso->Erro());
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("valor_unidade_erro"));
    // The error frame is drawn in the palette's error colour; the valid field's is not.
    auto moldura = [&](int y) {
        // Both fields start at x = 10, and one exact colour match in their first four columns is
        // enough. The rows tested lie 18 pixels down, half the height of 36, away from the
        // corners.
        for (int x = 10; x < 10 + 4; ++x)
            if (img.pixelColor(x, y) == ParaQColor(Paleta.Erro)) return true;
        return false;
    };
    EXPECT_TRUE(moldura(50 + 18));
    EXPECT_FALSE(moldura(10 + 18));
}

TEST(Valor, FramedEditLabelAndSealLeaveTheUnitAtTheRight)
{
    QWidget tela;
    tela.resize(240, 80);
    auto* v = new TValorC(&tela);
    v->setGeometry(10, 10, 200, 56);
    v->setRotulo(QStringLiteral("Desconto (%)"));
    v->setTextoSelo(QStringLiteral("era"));
    v->setPosicaoSelo(psEsquerda);
    v->SetUnidade(QStringLiteral("%"));
    v->SetMaximo(100);
    v->SetValor(12.5);
    tela.show();
    EXPECT_EQ(v->Text(), QStringLiteral("12,50"));
    // The mask strips the vertical flags, so just the horizontal side is compared.
    EXPECT_EQ(v->Edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QRect ed = v->Edit()->geometry();
    EXPECT_GE(ed.top(), v->AreaCampo().top());           // below the label row
    EXPECT_GT(ed.left(), v->RetanguloSelo().right());     // after the left seal
    EXPECT_LE(ed.right(), v->AreaUnidade().left());       // before the unit
    EXPECT_FALSE(v->Erro());
    v->SetValor(150);  // above the maximum: the framed field's error, the value kept
    EXPECT_TRUE(v->Erro());
    EXPECT_EQ(v->Text(), QStringLiteral("150,00"));
    mesalto::teste::Retratar(&tela, QStringLiteral("valor_rotulo_selo"));
}
