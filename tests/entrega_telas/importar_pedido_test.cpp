// "Repetir pedido" over two earlier orders of the customer: the list, the
// items as they come today, Enter brings them, an empty order warns.
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/grid/grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/importar_pedido_v2.h"
#include "retrato.h"

#include <QLabel>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

class ImportarTela : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
    }
};

TEST_F(ImportarTela, PedidosItensETrazerComEnter) {
    const int vazio = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    conn().executar("update entrega set datahorasolicitacao = now() - interval '3 days', taxatotalgeral = 0 where codentrega = :e",
                    {{"e", vazio}});
    const int antigo = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    conn().executar("update entrega set datahorasolicitacao = now() - interval '1 day', taxatotalgeral = 1234.5 where codentrega = :e",
                    {{"e", antigo}});
    item(antigo, m_batata, 2, 3);
    const int pizza = item(antigo, m_pizza, 1, 50);
    item(antigo, m_sabor, 0.5, 2, pizza);
    item(antigo, m_sabor, 0.5, 2, pizza);
    const int atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFImportarPedidoRestV2 f(conn(), atual, m_cliente);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Repetir pedido");
    EXPECT_EQ(f.TituloPedidos()->text(), "Pedidos anteriores   (2)");
    EXPECT_EQ(f.TituloItens()->text(), "Itens do pedido   (2)");
    EXPECT_EQ(f.Regras().QPedidos.FieldByName("totaltexto").AsString(), "R$ 1.234,50");
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    // The earlier orders as cards, newest first, the current one highlighted.
    ASSERT_EQ(f.Pedidos()->Quantidade(), 2);
    EXPECT_EQ(f.Pedidos()->DadosDe(0).Texto, QString("nº %1").arg(antigo));
    EXPECT_EQ(f.Pedidos()->DadosDe(1).Chave, QString::number(vazio));
    EXPECT_EQ(f.Pedidos()->DadosDe(0).Subtexto.size(), 16) << "its date and time";
    EXPECT_EQ(f.Pedidos()->IndiceCorrente(), 0);
    entrega_telas::teste::Retratar(&f, "repetir_pedido");

    f.Pedidos()->MoverRegistroPara(1);
    QApplication::processEvents();
    EXPECT_EQ(f.Pedidos()->IndiceCorrente(), 1);
    EXPECT_EQ(f.TituloItens()->text(), "Itens do pedido   (0)");
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.UltimoAvisoDado(), "Este pedido não tem itens para importar.");
    f.Regras().QPedidos.First();
    m_dialogos.respostas = {true};
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_TRUE(f.Importou());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(itens(atual), 4);
}

TEST_F(ImportarTela, SemClienteNemAbre) { EXPECT_FALSE(TFImportarPedidoRestV2::Executar(conn(), 5, 0)); }

} // namespace
