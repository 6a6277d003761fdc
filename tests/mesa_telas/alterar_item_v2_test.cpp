/*
 * Drives the dialog that changes one order line's quantity, price, discount or surcharge, with a
 * physical keyboard and with the keypad on screen. Each test posts a line to an open order,
 * prepares the dialog with that line's sequence and a mode, and compares the previewed total, the
 * confirm button and the notices as the value changes. Accepted changes are then read back from
 * the database, since the dialog's own state would not prove that they were saved. The last test
 * reads a delivery line by its sequence, without the dialog.
 */
#include "../mesa/fixture.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "entrega/dm_entrega.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "mesa_telas/alterar_item_v2.h"
#include "mesa_telas/item_entrega_v2.h"
#include "retrato.h"

#include "controles/cards/foto_card.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/grid/teclado_numerico.h"
#include "controles/grid/marcador.h"
#include "controles/grid/valor.h"
#include "controles/foundation/glifo_botao.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mesalto::mesa_telas {
namespace {

using mesa::teste_mesa::MesaTeste;
using M = mesa::TModoAlterarItemV2;

// Opens table 1 for each test and keeps its order number in `pedido`, to which the tests post
// their lines.
class AlterarItemTela : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        teste::FonteDosRetratos();
        // The configuration is one object shared by the whole process, so it is pointed at this
        // test's database and reloaded; otherwise it could still hold values from an earlier test.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        pedido = abrir(1);
    }
    void TearDown() override {
        // Released before the base class runs its teardown, so the shared object is not left with
        // this test's connection.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    int pedido = 0;
};

TEST_F(AlterarItemTela, QuantidadeComPreviaNoTecladoFisico) {
    // lancar gives back the sequences of the posted lines, and the first one identifies the line
    // from here on. It is worth 2 × 12,50 = 25,00.
    const int seq = lancar(1, pedido, {{mesa::teste_mesa::Burger, 2, 12.5}}, true)[0];
    // The last argument turns the on-screen keypad on or off. Without it the compact confirm
    // button is shown; with it, BotaoConfirmar takes that place.
    TFAlterarItemRestV2 f(ctrl.get(), nullptr, false);
    f.Preparar(seq, M::maQuantidade, QStringLiteral("UN"), false, mesa::TOrigemItemV2::oiMesa);
    f.show();
    // Focus is reported only in the active window, so the hasFocus check below depends on this.
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), QStringLiteral("Alterar quantidade"));
    EXPECT_FALSE(f.Teclado()->isVisible());
    EXPECT_TRUE(f.ConfirmarCompacto()->isVisible());
    EXPECT_FALSE(f.BotaoConfirmar()->isVisible());
    EXPECT_TRUE(f.Reimprimir()->isVisible());
    EXPECT_TRUE(f.MarcaReimprimir()->Marcado());
    // The mode's value control alone, the old quantity as its seal; the pencil
    // and the table's pill on the title bar.
    EXPECT_EQ(f.MolduraValor(), f.CampoDoModo(M::maQuantidade));
    for (auto m : {M::maPreco, M::maDesconto, M::maAcrescimo})
        EXPECT_FALSE(f.CampoDoModo(m)->isVisible());
    EXPECT_EQ(f.MolduraValor()->Rotulo(), QStringLiteral("Nova quantidade"));
    EXPECT_EQ(f.MolduraValor()->TextoSelo(), QStringLiteral("era 2"));
    EXPECT_EQ(f.Titulo()->IconeTitulo(), controles::icLapis);
    EXPECT_TRUE(f.Titulo()->MostrarPill());
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(f.TotalAgora()->text(), QStringLiteral("R$ 25,00"));
    // Until a new value is typed there is no total to preview, and a dash stands in its place.
    EXPECT_EQ(f.TotalDepois()->text(), QStringLiteral("—"));
    EXPECT_TRUE(f.Valor()->hasFocus());
    QTest::keyClicks(f.Valor(), QStringLiteral("3"));
    // 3 × 12,50 = 37,50. The kitchen detail below counts the difference from the old quantity, 3 −
    // 2 = 1.
    EXPECT_EQ(f.TotalDepois()->text(), QStringLiteral("R$ 37,50"));
    EXPECT_EQ(f.DetalheReimprimir()->text(), QStringLiteral("a cozinha recebe os 1 a mais"));
    EXPECT_EQ(f.ConfirmarCompacto()->Texto(), QStringLiteral("Mudar para 3 UN"));
    EXPECT_EQ(f.ConfirmarCompacto()->Glifo()->Icone(), controles::icCheck);
    teste::Retratar(&f, QStringLiteral("alterar_item_quantidade"));
    ::mesalto::teste::RetratarNasDuasTelas(&f, QStringLiteral("mesa_telas"), QStringLiteral("alterar_item_quantidade_telas"));
    // A click on the label toggles the check.
    QTest::mouseClick(f.RotuloReimprimir(), Qt::LeftButton);
    EXPECT_FALSE(f.MarcaReimprimir()->Marcado());
    QTest::mouseClick(f.RotuloReimprimir(), Qt::LeftButton);
    EXPECT_TRUE(f.MarcaReimprimir()->Marcado());
    // Above the control's limit: nothing to confirm, and no kitchen detail for it.
    f.Valor()->setText(QStringLiteral("99999"));
    EXPECT_TRUE(f.DetalheReimprimir()->text().isEmpty()) << f.DetalheReimprimir()->text().toStdString();
    EXPECT_FALSE(f.ConfirmarCompacto()->isEnabled());
    // Going back to a valid value brings the detail back: it follows the text in the field and
    // does not stay blank after an error.
    f.Valor()->setText(QStringLiteral("3"));
    EXPECT_EQ(f.DetalheReimprimir()->text(), QStringLiteral("a cozinha recebe os 1 a mais"));
    QTest::keyClick(f.Valor(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Alterou());
    // Read from the table itself: the saved total must match the preview, 3 × 12,50.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotal from produtopedido where sequencia = :s"),
                           {{QStringLiteral("s"), seq}})
                         .toDouble(),
                     37.5);
}

TEST_F(AlterarItemTela, DescontoComTecladoNaTelaEItemCancelado) {
    // A line of 2 × 10, so 20,00 before the discount.
    const int seq = lancar(1, pedido, {{mesa::teste_mesa::Suco, 2, 10}})[0];
    TFAlterarItemRestV2 f(ctrl.get(), nullptr, true);
    f.Preparar(seq, M::maDesconto, QStringLiteral("UN"), false, mesa::TOrigemItemV2::oiMesa);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.Teclado()->isVisible());
    EXPECT_FALSE(f.ConfirmarCompacto()->isVisible());
    EXPECT_FALSE(f.Reimprimir()->isVisible());
    EXPECT_EQ(f.MolduraValor(), f.CampoDoModo(M::maDesconto));
    EXPECT_EQ(f.MolduraValor()->Rotulo(), QStringLiteral("Desconto (%)"));
    f.Valor()->setText(QStringLiteral("101"));
    teste::Retratar(&f, QStringLiteral("alterar_item_desconto"));
    // Above the control's limit: no negative total, nothing to confirm, the reason under the field.
    EXPECT_EQ(f.TotalDepois()->text(), QStringLiteral("—"));
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_TRUE(f.MolduraValor()->Erro());
    EXPECT_EQ(f.MolduraValor()->TextoErro(), QStringLiteral("O desconto vai até 100%."));
    // A disabled button swallows the click, so no notice is recorded. Enter in the field, just
    // below, does reach the dialog, which refuses the value and records the reason.
    QTest::mouseClick(f.BotaoConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.UltimoAviso().isEmpty());
    QTest::keyClick(f.Valor(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("O desconto vai até 100%."));
    EXPECT_EQ(f.Valor()->text(), QStringLiteral("101")); // kept for correcting
    // 100 is the last value accepted: 20,00 less 100% leaves 0,00, while 101 would have gone below
    // zero.
    f.Valor()->setText(QStringLiteral("100"));
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    EXPECT_FALSE(f.MolduraValor()->Erro());
    EXPECT_EQ(f.TotalDepois()->text(), QStringLiteral("R$ 0,00"));

    // Cancelled straight in the database, before a second dialog is prepared for the same
    // sequence.
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where sequencia = :s"),
                    {{QStringLiteral("s"), seq}});
    TFAlterarItemRestV2 c(ctrl.get(), nullptr, false);
    c.Preparar(seq, M::maQuantidade, QStringLiteral("UN"), false, mesa::TOrigemItemV2::oiMesa);
    c.show();
    QApplication::processEvents();
    EXPECT_FALSE(c.ConfirmarCompacto()->isEnabled());
    EXPECT_FALSE(c.BotaoConfirmar()->isEnabled());
    // The refusal is already there when the dialog opens, without an attempt to confirm; Escape
    // remains the way out.
    EXPECT_EQ(c.UltimoAviso(), QStringLiteral("Não dá para alterar um item cancelado."));
    QTest::keyClick(&c, Qt::Key_Escape);
    EXPECT_EQ(c.result(), QDialog::Rejected);
}

// On a touch workstation the keypad's "Limpar" empties the value and
// "Próximo" confirms like Enter; the line shows its product's photo, asked
// of the dialog's cache by product code.
TEST_F(AlterarItemTela, TecladoDaTelaLimpaEAvancaComAFotoDoProduto) {
    const int seq = lancar(1, pedido, {{mesa::teste_mesa::Burger, 2, 12.5}}, true)[0];
    TFAlterarItemRestV2 f(ctrl.get(), nullptr, true);
    QStringList pedidas;
    // Set before Preparar, so the loader is in place when the line's photo is asked for. It
    // records the keys and answers each of them with the same small PNG, built in memory.
    f.CacheFotos()->OnCarregarLote = [&](controles::TCacheImagensC*, const QStringList& chaves,
                                         controles::TDestinoImagensC& destino) {
        pedidas += chaves;
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(QColor(QStringLiteral("#C0392B")));
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        for (const QString& k : chaves)
            destino.Definir(k, png);
    };
    f.Preparar(seq, M::maQuantidade, QStringLiteral("UN"), false, mesa::TOrigemItemV2::oiMesa);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    // The photo's key is the product code written as text, not the line's sequence.
    const QString chave = QString::number(mesa::teste_mesa::Burger);
    EXPECT_EQ(f.Foto()->Chave(), chave);
    // The grab paints the dialog and the wait lets the event loop run, by which time the photo
    // must have been requested.
    f.grab();
    QTest::qWait(50);
    EXPECT_TRUE(pedidas.contains(chave)) << pedidas.join(',').toStdString();
    EXPECT_FALSE(f.Foto()->TextoDoSelo().isEmpty());

    QStringList chaves;
    // The keys are looked up by their internal names, the same ones that Pressionar takes, and not
    // by their captions.
    for (int i = 0; i < f.TecladoNumerico()->ContagemTeclas(); ++i)
        chaves << f.TecladoNumerico()->ChaveDaTecla(i);
    EXPECT_TRUE(chaves.contains(QStringLiteral("Proximo")));
    EXPECT_TRUE(chaves.contains(QStringLiteral("Limpar")));
    QTest::keyClicks(f.Valor(), QStringLiteral("7"));
    f.TecladoNumerico()->Pressionar(QStringLiteral("Limpar"));
    EXPECT_TRUE(f.Valor()->text().isEmpty());
    EXPECT_EQ(f.TotalDepois()->text(), QStringLiteral("—"));
    // After "Limpar" the 3 starts a new value; had the 7 stayed, the field would read 73.
    f.TecladoNumerico()->Pressionar(QStringLiteral("3"));
    EXPECT_EQ(f.Valor()->text(), QStringLiteral("3"));
    teste::Retratar(&f, QStringLiteral("alterar_item_teclado"));
    // Closes the dialog as accepted, so the quantity is then read from the database.
    f.TecladoNumerico()->Pressionar(QStringLiteral("Proximo"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produtopedido where sequencia = :s"),
                           {{QStringLiteral("s"), seq}})
                         .toDouble(),
                     3);
}

TEST_F(AlterarItemTela, LinhaDeEntregaLidaPorSequencia) {
    // The row carries no description, only product code 2, so the "Burger" expected below has to
    // come from the product. Its total is 2 × 20 = 40.
    conn().executar(QStringLiteral("insert into produtoentrega (sequencia, codproduto, quantidade, valorunitario, "
                                   "valortotal, observacoes) values (900, 2, 2, 20, 40, 'bem passado')"));
    entrega::TDMEntrega dm(conn());
    TItemEntregaV2 e(dm, conn());
    const auto l = e.Carregar(900);
    // Stops the test here when nothing was loaded, because the next lines dereference the result.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Descricao, QStringLiteral("Burger"));
    EXPECT_DOUBLE_EQ(l->ValorTotal, 40);
    EXPECT_EQ(l->Observacoes, QStringLiteral("bem passado"));
    // A sequence with no row gives an empty result, which the caller must test before use.
    EXPECT_FALSE(e.Carregar(901));
}

} // namespace
} // namespace mesalto::mesa_telas
