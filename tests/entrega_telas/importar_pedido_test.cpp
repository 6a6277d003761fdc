// "Repetir pedido" over two earlier orders of the customer: the list, the
// items as they come today, Enter brings them, an empty order warns.
#include "controles/cards/botao.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/rotulo.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/importar_pedido_v2.h"
#include "cards_itens_teste.h"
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
    // This customer gets three orders: an empty one of three days ago, one with items from
    // yesterday and the current one that receives them. The current one must not offer itself,
    // which leaves two in the list.
    const int vazio = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    conn().executar("update entrega set datahorasolicitacao = now() - interval '3 days', taxatotalgeral = 0 where codentrega = :e",
                    {{"e", vazio}});
    const int antigo = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The total is written by hand and has nothing to do with the items; 1234.5 is there to show
    // the thousands point and the two decimals, "R$ 1.234,50".
    conn().executar("update entrega set datahorasolicitacao = now() - interval '1 day', taxatotalgeral = 1234.5 where codentrega = :e",
                    {{"e", antigo}});
    item(antigo, m_batata, 2, 3);
    const int pizza = item(antigo, m_pizza, 1, 50);
    // The fifth argument ties a flavour to its pizza. The order so has four rows but two items of
    // its own, and the title counts only those two.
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
    // Sixteen characters are what a date with a four-digit year, a space and hours with minutes
    // take: 10 + 1 + 5.
    EXPECT_EQ(f.Pedidos()->DadosDe(0).Subtexto.size(), 16) << "its date and time";
    EXPECT_EQ(f.Pedidos()->IndiceCorrente(), 0);
    entrega_telas::teste::Retratar(&f, "repetir_pedido");

    // Moving the card list moves the orders' record too, and the items follow it. The empty order
    // turns the confirm button off, yet Enter must still answer with a notice.
    f.Pedidos()->MoverRegistroPara(1);
    QApplication::processEvents();
    EXPECT_EQ(f.Pedidos()->IndiceCorrente(), 1);
    EXPECT_EQ(f.TituloItens()->text(), "Itens do pedido   (0)");
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.UltimoAvisoDado(), "Este pedido não tem itens para importar.");
    // Back to the order that has items, since Enter brings those of the current record.
    f.Regras().QPedidos.First();
    m_dialogos.respostas = {true};
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_TRUE(f.Importou());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // All four rows are copied, the two flavours along with the pizza and the potatoes.
    EXPECT_EQ(itens(atual), 4);
}

// The chosen order's items as cards: a pizza with its flavours at the old
// price, a burger with its surcharge and a plain item at today's price, each
// with its photo, its support line and its sub-rows as coloured chips; no
// stripe and no current card to act on.
TEST_F(ImportarTela, ItensComoCardsComFotoEChips) {
    // Six rows make three items: the flavours hang on the pizza by the fifth argument and the
    // bacon on the burger by the sixth.
    const int antigo = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int pizza = item(antigo, m_pizza, 1, 50);
    item(antigo, m_sabor, 0.5, 2, pizza);
    item(antigo, m_sabor, 0.5, 2, pizza);
    const int lanche = item(antigo, m_lanche, 1, 21.5);
    item(antigo, m_bacon, 1, 1.5, 0, lanche);
    item(antigo, m_batata, 3, 3.5);
    // The price changes after the item was entered at 3.50, so the card tells which one it uses: 3
    // x 4.50 gives 13.50, where the old price would give 10.50.
    conn().executar("update produto set preco = 4.5 where codproduto = :p", {{"p", m_batata}});
    const QColor cores[] = {QColor(200, 40, 40), QColor(196, 120, 40), QColor(230, 190, 60)};
    int c = 0;
    for (int p : {m_pizza, m_lanche, m_batata})
        conn().executar("update produto set fotonobanco = :f where codproduto = :p",
                        {{"f", entrega_telas::teste::FotoPng(cores[c++])}, {"p", p}});
    const int atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFImportarPedidoRestV2 f(conn(), atual, m_cliente);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.TituloItens()->text(), "Itens do pedido   (3)");
    auto& q = f.Regras().QItens;
    // The list has one set of card controls, which show the current record. Hence the loop below
    // reads the same labels for each item, after moving to it.
    const auto& card = f.CardsItens();
    ASSERT_EQ(f.Itens()->Quantidade(), 3);
    EXPECT_EQ(f.Itens()->DataSource(), &q);
    EXPECT_FALSE(f.Itens()->MostrarBarraCor());
    EXPECT_FALSE(f.Itens()->RealcarCorrente());
    EXPECT_EQ(card.Situacao, nullptr);
    // What one card must show. The support line keeps a %1 where the product's code goes, as it is
    // only known at run time.
    struct Linha {
        int produto;
        const char *nome, *valor, *apoio;
        QStringList chips;
    };
    // The pizza's value adds its flavours, 50 + 0.5 x 2 + 0.5 x 2 = 52, while its support line
    // keeps the plain 50. The burger stays at 21.50: its surcharge shows as a chip and is not
    // added again.
    const Linha esperadas[] = {
        {m_pizza, "Pizza", "R$ 52,00", "1 x 50,00 - UN - cod %1 - preço do pedido",
         {"+ 0,5x Calabresa/Acento", "+ 0,5x Calabresa/Acento"}},
        {m_lanche, "X-Burger", "R$ 21,50", "1 x 21,50 - UN - cod %1 - preço do pedido", {"+ Bacon/Sucesso"}},
        {m_batata, "Batata", "R$ 13,50", "3 x 4,50 - UN - cod %1 - preço de hoje", {}},
    };
    for (int i = 0; i < 3; ++i) {
        const Linha& l = esperadas[i];
        // Focusing the card also moves the dataset, as RecNo confirms; without this step the
        // labels would still hold the previous item.
        ASSERT_TRUE(f.Itens()->FocarPorIndice(i));
        EXPECT_EQ(q.RecNo(), i + 1);
        EXPECT_EQ(card.Foto->ChaveDaFoto(), QString::number(l.produto)) << i;
        EXPECT_EQ(card.Nome->TextoEfetivo(), l.nome) << i;
        EXPECT_FALSE(card.Nome->FontePrincipal().strikeOut()) << i;
        EXPECT_EQ(card.Valor->TextoEfetivo(), l.valor) << i;
        EXPECT_EQ(card.Apoio->TextoEfetivo(), QString::fromUtf8(l.apoio).arg(l.produto)) << i;
        EXPECT_EQ(entrega_telas::teste::ChipsDoCard(f.Itens(), card, i), l.chips) << i;
        // An empty rectangle means that there is no "add" chip: these items can be looked at but
        // not changed here.
        EXPECT_TRUE(card.Chips->RetanguloAdicionar().isEmpty()) << i;
    }
    // The cache is asked by product and by size, so the side of the card's own photo is needed to
    // find the entries.
    const int lado = card.Foto->LadoDaFoto();
    // Photos arrive in batches after the form is shown, so the test waits for all three before it
    // looks in the cache and takes the picture.
    entrega_telas::teste::EsperarFotos(f.CacheFotos(), 3);
    for (int p : {m_pizza, m_lanche, m_batata})
        EXPECT_TRUE(f.CacheFotos()->EmCache(QString::number(p), lado)) << p;
    entrega_telas::teste::Retratar(&f, "repetir_pedido_itens");

    // Enter brings the items from either list, where the operator's focus is.
    const QString pergunta = QString("confirmar|Repetir pedido|Trazer os 3 itens do pedido nº %1?").arg(antigo);
    // The log is emptied on each pass, so one entry means one question from this list. The answer
    // is no, which leaves the order as it was for the second list; the question counts the 3 items
    // and not their 6 rows.
    for (controles::TListaCardsC* lista : {f.Pedidos(), f.Itens()}) {
        m_dialogos.log.clear();
        m_dialogos.respostas = {false};
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Return);
        ASSERT_EQ(m_dialogos.log.size(), 1) << lista->objectName().toStdString();
        EXPECT_TRUE(m_dialogos.log[0].startsWith(pergunta)) << m_dialogos.log[0].toStdString();
    }
    EXPECT_FALSE(f.Importou());
    EXPECT_EQ(itens(atual), 0);
}

// A customer code of 0 stands for no customer: Executar returns false and there is nothing to
// repeat.
TEST_F(ImportarTela, SemClienteNemAbre) { EXPECT_FALSE(TFImportarPedidoRestV2::Executar(conn(), 5, 0)); }

} // namespace
