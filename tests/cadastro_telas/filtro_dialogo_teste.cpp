// The typed filter dialogs, offscreen.

#include "cadastro_telas/filtro_dialogo.h"
#include "cadastro_telas/telas_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;

// The base class is built directly with each type, so the caption, the operator list and the
// choice between text box and check box follow from the type argument alone, not from a subclass.
TEST(TFFiltroPadrao, EachDialogShowsItsCaptionOperatorsAndValueControl)
{
    struct Caso {
        TipoDialogoFiltro tipo;
        const char* retrato;
        const char* titulo;
        int operadores;
    } casos[] = {
        {TipoDialogoFiltro::Texto, "filtro_texto", "Filtrar Texto", 3},
        {TipoDialogoFiltro::Inteiro, "filtro_inteiro", "Filtrar Valor", 6},
        {TipoDialogoFiltro::Decimal, "filtro_decimal", "Filtrar Valor", 6},
        {TipoDialogoFiltro::Data, "filtro_data", "Filtro Data", 5},
        {TipoDialogoFiltro::Booleano, "filtro_opcao", "Filtrar Opção", 0},
    };
    for (const Caso& c : casos) {
        TFFiltroPadrao d(c.tipo, QStringLiteral("nome"), QStringLiteral("Nome do Cliente"));
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d.cbOperador->count(), c.operadores) << c.retrato;
        // Index -1 means no operator is preselected; confirming without picking one yields no
        // condition, as the number test below checks.
        EXPECT_EQ(d.cbOperador->currentIndex(), -1) << c.retrato;
        EXPECT_EQ(d.BtnConfirmar->text(), QStringLiteral("Confirmar"));
        // A yes/no filter needs no comparison: its operator list is empty and hidden, and the
        // field's label becomes the text of the check box instead of going to lbCampo.
        if (c.tipo == TipoDialogoFiltro::Booleano) {
            EXPECT_FALSE(d.cbOperador->isVisible());
            EXPECT_EQ(d.chCampo->text(), QStringLiteral("Nome do Cliente"));
        } else {
            EXPECT_EQ(d.lbCampo->text(), QStringLiteral("Nome do Cliente"));
            EXPECT_TRUE(d.cbOperador->hasFocus()) << c.retrato;
        }
        teste::RetratarCadastro(&d, QString::fromUtf8(c.retrato));
    }
}

TEST(TFFiltroPadrao, NumberBoxesRefuseLettersAndConfirmGivesTheCondition)
{
    TFFiltroPadrao inteiro(TipoDialogoFiltro::Inteiro, QStringLiteral("grupo"), QStringLiteral("Grupo"));
    inteiro.show();
    // The integer box drops both the letter and the comma as they are typed, so "0a0,7" leaves
    // "007".
    QTest::keyClicks(inteiro.edtCampo, QStringLiteral("0a0,7"));
    EXPECT_EQ(inteiro.edtCampo->text(), QStringLiteral("007"));
    inteiro.cbOperador->setCurrentText(QStringLiteral("Maior"));
    QTest::keyClick(&inteiro, Qt::Key_F9);
    ASSERT_TRUE(inteiro.Retorno().Condicao.has_value());
    // The condition carries the number 7 as a 64-bit integer, while the description keeps the
    // digits as typed, "007".
    EXPECT_EQ(inteiro.Retorno().Condicao->valor, QVariant(qlonglong(7)));
    EXPECT_EQ(inteiro.Retorno().Descricao, QStringLiteral("Grupo Maior 007"));
    EXPECT_EQ(inteiro.result(), QDialog::Accepted);

    TFFiltroPadrao decimal(TipoDialogoFiltro::Decimal, QStringLiteral("taxa"), QStringLiteral("Taxa"));
    decimal.show();
    // Here the comma is accepted as the decimal separator and just the x is dropped: "3x,5"
    // becomes "3,5".
    QTest::keyClicks(decimal.edtCampo, QStringLiteral("3x,5"));
    EXPECT_EQ(decimal.edtCampo->text(), QStringLiteral("3,5"));
    // Confirmed without an operator: nothing at all.
    QTest::mouseClick(decimal.BtnConfirmar, Qt::LeftButton);
    EXPECT_FALSE(decimal.Retorno().Condicao.has_value());
    EXPECT_TRUE(decimal.Retorno().Descricao.isEmpty());

    TFFiltroPadrao texto(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"));
    texto.show();
    texto.cbOperador->setCurrentText(QStringLiteral("Contém"));
    texto.edtCampo->setText(QStringLiteral("ana"));
    // F10 cancels: operator and value are both filled in, yet no condition comes back.
    QTest::keyClick(&texto, Qt::Key_F10);
    EXPECT_FALSE(texto.Retorno().Condicao.has_value());
    EXPECT_EQ(texto.result(), QDialog::Rejected);
}

TEST(TFFiltroPadrao, EachKindOpensItsOwnDialogClass)
{
    // The returned dialog lives until the end of the statement that calls this, so the cast and
    // the comparison stay in one expression; a raw pointer kept from get() would dangle.
    const auto d = [](TipoDialogoFiltro t) { return CriarFiltroTipado(t, QStringLiteral("c"), QStringLiteral("C")); };
    EXPECT_NE(dynamic_cast<TFFiltroString*>(d(TipoDialogoFiltro::Texto).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFFiltroInteger*>(d(TipoDialogoFiltro::Inteiro).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFFiltroDouble*>(d(TipoDialogoFiltro::Decimal).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFFiltroDate*>(d(TipoDialogoFiltro::Data).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFFiltroBoolean*>(d(TipoDialogoFiltro::Booleano).get()), nullptr);
    // A kind without a dialog gives a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(d(TipoDialogoFiltro::Nenhum), nullptr);
    EXPECT_EQ(TFFiltroDate(QStringLiteral("d"), QStringLiteral("Data")).windowTitle(),
              TFFiltroPadrao(TipoDialogoFiltro::Data, QStringLiteral("d"), QStringLiteral("Data")).windowTitle());
}
