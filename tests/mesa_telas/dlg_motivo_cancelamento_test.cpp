/*
 * Checks the dialog that confirms a cancellation or similar action and may ask for a reason, first
 * through its text splitter and its rules object, then as a window over the fixture database. Both
 * the rules and the dialog take their whole setup from Preparar, which these tests call before
 * anything is read or shown. Confirmar then either refuses with a notice and leaves the dialog
 * open, or accepts. The caller gets the cleaned reason from the rules' Motivo, not from the memo's
 * raw text.
 */
#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/memo.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/dlg_motivo_cancelamento.h"
#include "retrato.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

TEST(DlgMotivoCancelamento, ConsequenciaDivididaPelosMarcadores) {
    // Only a complete pair of ** splits the text, and blanks next to the markers are dropped:
    // "**R$ 1,00**   sai." ends in plain "sai.". With a lone marker nothing is split and the **
    // stays in the lead, so no part of the message is lost.
    struct Caso {
        const char* texto;
        const char* lead;
        const char* detalhe;
        const char* fim;
    } casos[] = {
        {"O consumo de **R$ 52,00** será cancelado.", "O consumo de", "R$ 52,00", "será cancelado."},
        {"O consumo de  **R$ 1,00**   sai.", "O consumo de", "R$ 1,00", "sai."},
        {"Só um ** marcador aqui", "Só um ** marcador aqui", "", ""},
        {"Sem marcador", "Sem marcador", "", ""},
        {"**tudo**", "", "tudo", ""},
        {"", "", "", ""},
    };
    for (const Caso& c : casos) {
        const TConsequenciaV2 r = DividirConsequenciaV2(QString::fromUtf8(c.texto));
        EXPECT_EQ(r.Lead, QString::fromUtf8(c.lead)) << c.texto;
        EXPECT_EQ(r.Detalhe, QString::fromUtf8(c.detalhe)) << c.texto;
        EXPECT_EQ(r.Fim, QString::fromUtf8(c.fim)) << c.texto;
    }
}

TEST(DlgMotivoCancelamento, RegrasDoMotivoEDoFoco) {
    using F = TRegrasMotivoCancelamentoV2::TFoco;
    // One object is prepared three times, so each Preparar must replace the earlier setup
    // completely; a target or table left over would change what the later checks see.
    TRegrasMotivoCancelamentoV2 r;
    // Blank confirm text falls back to the title; a destructive dialog
    // without a reason opens on "Voltar".
    r.Preparar(QStringLiteral("Mesa sem consumo"), {}, {}, {}, false, true, QStringLiteral("   "), true, {});
    EXPECT_EQ(r.TextoConfirmar(), QStringLiteral("Mesa sem consumo"));
    // The setup says "mandatory" but asks for no reason, and not asking wins: nothing is refused,
    // and Motivo drops even a text handed to it.
    EXPECT_FALSE(r.Obrigatorio());
    EXPECT_EQ(r.FocoInicial(false), F::Voltar);
    EXPECT_TRUE(r.Recusa({}).isEmpty());
    EXPECT_EQ(r.Motivo(true, QStringLiteral("x")), QString());
    EXPECT_FALSE(r.MostrarCartaoMesa());
    EXPECT_FALSE(r.TemConsequencia());

    // Reason asked but optional, action not destructive, table 3 given. The starting focus is then
    // the reason or the confirm button, depending on the argument, and never "Voltar".
    r.Preparar(QStringLiteral("Zerar serviço"), {}, {}, QStringLiteral("ok"), true, false, {}, false,
               QStringLiteral("3"));
    EXPECT_EQ(r.FocoInicial(true), F::Motivo);
    EXPECT_EQ(r.FocoInicial(false), F::Confirmar);
    EXPECT_TRUE(r.Recusa(QStringLiteral("  ")).isEmpty());
    // Motivo is empty in both lines for different reasons: here the text is only blanks, in the
    // next its first argument is false and the text "a" is ignored.
    EXPECT_EQ(r.Motivo(true, QStringLiteral("  ")), QString());
    EXPECT_EQ(r.Motivo(false, QStringLiteral("a")), QString());
    EXPECT_TRUE(r.MostrarCartaoMesa());
    // Asking for a reason is not enough for the on-screen keyboard; the argument must be true as
    // well.
    EXPECT_FALSE(r.MostrarTeclado(false));
    EXPECT_TRUE(r.MostrarTeclado(true));

    r.Preparar(QStringLiteral("Cancelar pedido"), QStringLiteral("PEDIDO"), QStringLiteral("Entrega 12"), {}, true,
               true, {}, true, QStringLiteral("3"));
    // Blanks and line breaks alone do not count as a reason when one is mandatory.
    EXPECT_EQ(r.Recusa(QStringLiteral(" \n ")), QStringLiteral("O preenchimento do motivo é obrigatório."));
    EXPECT_TRUE(r.MostrarAlvoTexto());
    EXPECT_FALSE(r.MostrarCartaoMesa());  // a target text replaces the card
}

class DlgMotivoTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
};

TEST_F(DlgMotivoTela, CancelarMesaPedeMotivoObrigatorioEDevolveAparado) {
    TFMotivoCancelamentoRestV2 f(&conn(), false);
    f.Preparar(QStringLiteral("Cancelar mesa"), {}, {}, QStringLiteral("O consumo de **R$ 50,00** será cancelado."),
               true, true, QStringLiteral("Cancelar a mesa 3"), true, QStringLiteral("3"));
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.CartaoMesa()->isVisible());
    EXPECT_EQ(f.CartaoMesa()->Nome()->text(), QStringLiteral("3"));
    // The status is not among the arguments of Preparar, which gets just the table's name "3"; the
    // card has to look it up.
    EXPECT_EQ(f.CartaoMesa()->Status()->text(), QStringLiteral("ABERTA"));
    EXPECT_EQ(f.CartaoMesa()->Valor()->text(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("Mesa 3"));
    // The ordinary space of the given text is replaced by a no-break space (0xA0), so "R$" and the
    // number stay on one line. A comparison with a normal space would fail here.
    EXPECT_TRUE(f.Lead()->text().contains(QStringLiteral("R$") + QChar(0xA0) + QStringLiteral("50,00")))
        << "a sum never wraps apart";
    EXPECT_EQ(f.Fim()->text(), QStringLiteral("será cancelado."));
    EXPECT_TRUE(f.Memo()->Obrigatorio());
    EXPECT_FALSE(f.Teclado()->isVisible());
    EXPECT_TRUE(f.Memo()->Campo()->hasFocus());
    // Only the end is compared, so the button may carry something in front of its caption.
    EXPECT_TRUE(f.BotaoConfirmar()->Texto().endsWith(QStringLiteral("Cancelar a mesa 3")));
    EXPECT_EQ(f.Acento(), QStringLiteral("#A32D2D"));
    teste::Retratar(&f, QStringLiteral("motivo_cancelar_mesa"));

    f.Confirmar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("O preenchimento do motivo é obrigatório."));
    // 0 is also the value of QDialog::Rejected, so the visibility check that follows is what shows
    // the dialog is still open after the refusal.
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(f.isVisible());

    // The memo stops at 200 characters: of the 250 typed, the last 50 are not taken.
    QTest::keyClicks(f.Memo()->Campo(), QString(250, QLatin1Char('a')));
    EXPECT_EQ(f.Memo()->Text().size(), 200);
    f.Memo()->SetText(QStringLiteral("  cliente desistiu  "));
    // Enter in the reason moves on instead of writing a line break.
    f.Memo()->Campo()->setFocus();
    QTest::keyClick(f.Memo()->Campo(), Qt::Key_Return);
    EXPECT_FALSE(f.Memo()->Campo()->hasFocus());
    EXPECT_EQ(f.Memo()->Text(), QStringLiteral("  cliente desistiu  "));
    EXPECT_TRUE(f.isVisible());
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The memo keeps the blanks as typed; trimming happens in Motivo, so a caller reading the memo
    // directly would get them too.
    EXPECT_EQ(f.Regras().Motivo(true, f.Memo()->Text()), QStringLiteral("cliente desistiu"));
}

TEST_F(DlgMotivoTela, DestrutivoSemMotivoNemMesaAbreEmVoltarEEscCancela) {
    // The on-screen keyboard is requested through the second argument, yet it must stay hidden
    // because this setup asks for no reason.
    TFMotivoCancelamentoRestV2 f(&conn(), true);
    f.Preparar(QStringLiteral("Mesa sem consumo"), {}, {},
               QStringLiteral("Não há item para cobrar. Deseja cancelar esta mesa?"), false, false, {}, true, {});
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.CartaoMesa()->isVisible());
    EXPECT_FALSE(f.Titulo()->MostrarPill());
    EXPECT_FALSE(f.Memo()->isVisible());
    EXPECT_FALSE(f.Teclado()->isVisible());  // no reason, no keyboard
    EXPECT_TRUE(f.PainelConsequencia()->isVisible());
    // The text has no ** pair, so all of it goes to the lead and the closing label has nothing to
    // show.
    EXPECT_FALSE(f.Fim()->isVisible());
    // A destructive action without a reason starts on the way back, so a stray Enter does not land
    // on the confirm button.
    EXPECT_TRUE(f.BotaoCancelar()->hasFocus());
    EXPECT_EQ(f.BotaoCancelar()->Texto(), QStringLiteral("Voltar"));
    teste::Retratar(&f, QStringLiteral("motivo_mesa_sem_consumo"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(DlgMotivoTela, ConfirmacaoSimplesComAlvoETecladoNaTela) {
    TFMotivoCancelamentoRestV2 f(&conn(), true);
    f.Preparar(QStringLiteral("Zerar serviço"), QStringLiteral("PEDIDO"), QStringLiteral("Mesa 3 · pedido 30"),
               QStringLiteral("O serviço de **R$ 5,00** sai da conta."), true, false, QStringLiteral("Zerar"), false,
               QStringLiteral("3"));
    f.show();
    QApplication::processEvents();
    // Both a target text and a table are given; the target text takes the place and the table card
    // stays hidden.
    EXPECT_TRUE(f.PainelAlvoTexto()->isVisible());
    EXPECT_FALSE(f.CartaoMesa()->isVisible());
    EXPECT_TRUE(f.Teclado()->isVisible());
    EXPECT_FALSE(f.Memo()->Obrigatorio());
    // The accent follows the destructive flag: false gives this green, true gave "#A32D2D" when
    // cancelling the table.
    EXPECT_EQ(f.Acento(), QStringLiteral("#2E7D4F"));
    teste::Retratar(&f, QStringLiteral("motivo_confirmacao_teclado"));
    // The reason is asked but optional, so an empty memo is accepted at once and yields an empty
    // reason.
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Regras().Motivo(true, f.Memo()->Text()), QString());
}

// A consequence of several lines (the money of a delivery cancelled on the
// road, with a reason asked and without) stands whole: every wrapped line of
// it fits the panel, and the panel fits above the buttons.
TEST_F(DlgMotivoTela, ConsequenciaLongaApareceInteira) {
    // Without markers the whole text falls into the lead label, which is therefore the one
    // measured below.
    const QString texto = QString::fromUtf8(
        "O pedido sai da fila e o que foi baixado volta para o estoque. Já foram recebidos R$ 10,00 (Pix R$ 10,00): "
        "o pagamento é estornado e o valor volta ao cliente; o dinheiro informado (R$ 50,00) não foi recebido. O "
        "pedido está em rota com Carlos Entregador.");
    // The same value is passed as "ask" and "mandatory". Asking adds the memo to the window and
    // leaves less height for the text, so both layouts are measured, each in a new dialog.
    for (const bool motivo : {false, true}) {
        TFMotivoCancelamentoRestV2 f(&conn(), false);
        f.Preparar(QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido"), QStringLiteral("Entrega 2"), texto,
                   motivo, motivo, QStringLiteral("Cancelar pedido"), true, {});
        f.show();
        // Lets the layout settle; sizes read before this would not be the final ones.
        QApplication::processEvents();
        QLabel* lead = f.Lead();
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // lower label would cut off its last lines.
        EXPECT_GE(lead->height(), lead->heightForWidth(lead->width())) << "reason asked: " << motivo;
        // Makes sure the text really wraps to at least four lines; with a single line the check
        // above would prove little.
        EXPECT_GE(lead->heightForWidth(lead->width()), 4 * lead->fontMetrics().lineSpacing()) << "several lines";
        // Both rectangles are converted to the dialog's coordinates, since positions relative to
        // different parents could not be compared.
        const QRect painel(f.PainelConsequencia()->mapTo(&f, QPoint()), f.PainelConsequencia()->size());
        const QRect botao(f.BotaoConfirmar()->mapTo(&f, QPoint()), f.BotaoConfirmar()->size());
        EXPECT_LE(painel.bottom(), botao.top()) << "reason asked: " << motivo;
        if (!motivo)
            teste::Retratar(&f, QStringLiteral("motivo_consequencia_longa"));
    }
}

} // namespace
} // namespace mesalto::mesa_telas
