/*
 * Checks the window in which an operator picks one item of a table by its number, either to cancel
 * it or to transfer it. The rules are tried alone first: reading the number, refusing a choice and
 * wording the empty state. The window cases then use order 30 of table 3, once with a required
 * reason and once with no reason field. A typed number leads to the item's card and the state of
 * the button, and on confirmation to the item's sequence and the reason.
 */
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/memo.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_escolher_item.h"
#include "retrato.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

TEST(DlgEscolherItem, NumeroERecusas) {
    // Zero stands for a text that gives no usable number. Blanks around the digits are dropped,
    // six digits pass and seven do not. A sign, a letter or a decimal point spoils the whole text,
    // and so does a digit from another script, although Unicode classes it as a digit.
    struct Caso {
        QString texto;
        int numero;
    } casos[] = {{QStringLiteral("12"), 12},      {QStringLiteral(" 7 "), 7},       {QStringLiteral("999999"), 999999},
                 {QStringLiteral("1234567"), 0},  {QStringLiteral("12a"), 0},       {QStringLiteral("-3"), 0},
                 {QStringLiteral(""), 0},         {QString::fromUtf8("٣"), 0},      {QStringLiteral("1.5"), 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(TRegrasEscolherItemV2::LerNumero(c.texto), c.numero) << c.texto.toStdString();

    using R = TRegrasEscolherItemV2::TRecusa;
    TRegrasEscolherItemV2 r;
    r.Preparar(true, true);
    QString aviso;
    // After the number come whether the item exists, whether it is cancelled, and the reason. The
    // number is judged before the reason: this call lacks both, and the answer points to the
    // number.
    EXPECT_EQ(r.Recusa(0, false, false, {}, aviso), R::Numero);
    EXPECT_EQ(aviso, QStringLiteral("Informe o número do item."));
    EXPECT_EQ(r.Recusa(9, false, false, {}, aviso), R::Numero);
    EXPECT_EQ(aviso, QStringLiteral("Não existe o item nº 9 nesta mesa."));
    EXPECT_EQ(r.Recusa(5, true, true, QStringLiteral("x"), aviso), R::Numero);
    EXPECT_EQ(aviso, QStringLiteral("O item nº 5 está cancelado."));
    // A reason made of blanks counts as missing, so it cannot get past the requirement.
    EXPECT_EQ(r.Recusa(1, true, false, QStringLiteral("  "), aviso), R::Motivo);
    EXPECT_EQ(aviso, QStringLiteral("O motivo do cancelamento é obrigatório."));
    EXPECT_EQ(r.Recusa(1, true, false, QStringLiteral("errado"), aviso), R::Nenhuma);
    // Moving: the setting does not ask a reason.
    r.Preparar(false, true);
    // The second flag is still true, so the first one alone lifts the demand for a reason.
    EXPECT_EQ(r.Recusa(1, true, false, {}, aviso), R::Nenhuma);
    // A cancelled item puts the number field in error, but an empty field does not, so the window
    // does not open with an error showing.
    EXPECT_TRUE(TRegrasEscolherItemV2::NumeroEmErro(5, true, true));
    EXPECT_FALSE(TRegrasEscolherItemV2::NumeroEmErro(0, false, false));
    EXPECT_EQ(TRegrasEscolherItemV2::TextoVazio(0), QStringLiteral("Digite o número do selo do item"));
    EXPECT_EQ(TRegrasEscolherItemV2::TextoVazio(4), QStringLiteral("Este item não existe nesta mesa"));
}

class DlgEscolherItemTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
};

TEST_F(DlgEscolherItemTela, CancelarComNumeroInicialFocaOMotivoObrigatorio) {
    definir(QStringLiteral("configuracao"), QStringLiteral("motivocancelamentoobrigatorio"), true);
    TFEscolherItemRestV2 f(conn(), false);
    // The number 1 is filled in from the start, which leaves the reason as the one thing to enter;
    // that is why the focus goes there and not to the number.
    f.Preparar(QStringLiteral("Cancelar item"), QStringLiteral("3"), 30, 1, true);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("Mesa 3"));
    EXPECT_TRUE(f.CartaoItem()->isVisible());
    EXPECT_EQ(f.Descricao()->text(), QStringLiteral("Burger"));
    EXPECT_TRUE(f.Linha()->text().startsWith(QStringLiteral("2 × R$")));
    // A missing reason does not disable the button. Confirming is what brings up the message and
    // marks the field, so the operator learns what is lacking.
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Cancelar o item 1"));
    EXPECT_TRUE(f.Motivo()->Campo()->hasFocus());
    EXPECT_TRUE(f.Motivo()->Obrigatorio());
    EXPECT_FALSE(f.Teclado()->isVisible());
    // The help beside the number reads as a sentence.
    bool ajuda = false;
    for (auto* l : f.findChildren<QLabel*>())
        ajuda = ajuda || l->text() == QStringLiteral("O número do selo no card do consumo");
    EXPECT_TRUE(ajuda);
    teste::Retratar(&f, QStringLiteral("escolher_item_cancelar"));
    f.Confirmar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("O motivo do cancelamento é obrigatório."));
    EXPECT_TRUE(f.Motivo()->Erro());
    EXPECT_EQ(f.result(), 0);

    // A cancelled line: its card shows, the button stays off, the number is in error.
    f.Numero()->setText(QStringLiteral("5"));
    EXPECT_TRUE(f.CartaoItem()->isVisible());
    EXPECT_EQ(f.Situacao()->text(), QStringLiteral("CANCELADO"));
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_TRUE(f.Numero()->Erro());
    teste::Retratar(&f, QStringLiteral("escolher_item_cancelado"));
    f.Numero()->setText(QStringLiteral("99"));
    EXPECT_FALSE(f.CartaoItem()->isVisible());
    EXPECT_EQ(f.Vazio()->text(), QStringLiteral("Este item não existe nesta mesa"));
    f.Numero()->setText(QString());
    EXPECT_EQ(f.Vazio()->text(), QStringLiteral("Digite o número do selo do item"));
    EXPECT_FALSE(f.Numero()->Erro());

    f.Numero()->Campo()->setFocus();
    // Real key presses go through the field's input limits. The seventh digit and the letter are
    // dropped, leaving 123456, which fits the six digits that LerNumero accepts.
    QTest::keyClicks(f.Numero()->Campo(), QStringLiteral("1234567x"));
    EXPECT_EQ(f.Numero()->Campo()->text(), QStringLiteral("123456"));
    f.Numero()->setText(QStringLiteral("6"));
    f.Motivo()->SetText(QStringLiteral("  pediu errado "));
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.NumeroEscolhido(), 6);
    // The number on the badge and the sequence are different things: item 6 is sequence 106. The
    // sequence is what identifies the line to the caller.
    EXPECT_EQ(f.SequenciaEscolhida(), 106);
    // The blanks typed around the reason are trimmed before it is handed back.
    EXPECT_EQ(f.MotivoEscolhido(), QStringLiteral("pediu errado"));
}

TEST_F(DlgEscolherItemTela, TransferirAceitaSemMotivoComTecladoNaTela) {
    // The second argument turns on the on-screen keypad, which the cancelling case leaves off. The
    // starting number 0 given to Preparar means none, so the focus goes to the number and the
    // button waits for an item.
    TFEscolherItemRestV2 f(conn(), true);
    f.Preparar(QStringLiteral("Qual item transferir?"), QStringLiteral("3"), 30, 0, false);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.Motivo()->isVisible());
    EXPECT_TRUE(f.Teclado()->isVisible());
    EXPECT_TRUE(f.Numero()->Campo()->hasFocus());
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.Titulo()->Titulo(), QStringLiteral("Qual item transferir?"));
    QTest::keyClicks(f.Numero()->Campo(), QStringLiteral("1"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Transferir o item 1"));
    teste::Retratar(&f, QStringLiteral("escolher_item_transferir"));
    // Return in the number field is enough to accept, since this mode asks for no reason.
    QTest::keyClick(f.Numero()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.SequenciaEscolhida(), 101);
    EXPECT_EQ(f.MotivoEscolhido(), QString());
}

} // namespace
} // namespace mesalto::mesa_telas
