// Importing a customer's earlier order into the loaded classic order: today's
// prices, add-ons as ordinary items, stock out, and a refusal that writes nothing.
#include "entrega/classica_importacao.h"
#include "entrega/v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Copies the items of an earlier order into the order being edited. The calls go in a fixed order:
// Abrir lists the customer's other orders, AbrirItens loads the items of one of them, and Importar
// writes these into the current order or refuses with a reason. The tests compare item rows and
// stock before and after, to show that an import is complete or leaves no trace.
class ImportacaoClassica : public teste_v2::EntregaV2 {
protected:
    // Fixed times make the newest-first order of the list predictable.
    int pedido(const char* tipo, const char* quando, const char* status = "Aberta") {
        return inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) values (:t, :s, :c, :q::timestamp) "
                       "returning codentrega",
                       {{"t", tipo}, {"s", status}, {"c", m_cliente}, {"q", quando}});
    }
};

TEST_F(ImportacaoClassica, PrecoDeHojeAcrescimosComoItensEEstoque) {
    const int antigo = pedido("ENTREGA", "2026-12-01 19:00");
    const int principal = item(antigo, m_lanche, 2, 18);
    // Two separate add-on rows tied to the burger, which must arrive as two items of their own.
    item(antigo, m_bacon, 1, 1.5, 0, principal);
    item(antigo, m_bacon, 1, 1.5, 0, principal);
    item(antigo, m_batata, 1, 4, 0, 0, true); // cancelled: stays behind
    const int balcao = pedido("BALCAO", "2026-12-05 12:00");
    // Belongs to another customer, so the list below must still hold 2 orders.
    const int outro = inteiro("insert into entrega (tipo, status, codcliente) values ('ENTREGA', 'Aberta', 0) returning codentrega");
    (void)outro;
    // The old order sold it at 18 and the fixture's price was 20; 22 can only come from reading
    // the product at import time.
    conn().executar("update produto set preco = 22 where codproduto = :p", {{"p", m_lanche}});
    const int atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);

    TImportacaoEntregaClassica imp(conn(), atual);
    imp.Abrir();
    EXPECT_EQ(imp.NomeCliente(), "Ana Lúcia");
    ASSERT_EQ(imp.QListaEntregas.RecordCount(), 2) << "both types of the same customer, not the loaded one";
    EXPECT_EQ(imp.QListaEntregas.FieldByName("codentrega").AsInteger(), balcao) << "newest first";
    EXPECT_FALSE(imp.TemItens());
    QString recusa;
    // No order's items were opened yet, so the refusal comes before any write.
    EXPECT_FALSE(imp.Importar(recusa));
    EXPECT_EQ(recusa, "Impossível Importar Entrega/Balcão Sem Itens");

    imp.AbrirItens(antigo);
    ASSERT_EQ(imp.qListaItens.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(imp.qListaItens.FieldByName("preco_atual").AsFloat(), 22);
    const double lancheAntes = estoque(m_lanche), baconAntes = estoque(m_bacon);
    ASSERT_TRUE(imp.Importar(recusa)) << recusa.toStdString();
    // Four old rows, less the cancelled one.
    EXPECT_EQ(itens(atual), 3);
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where codentrega = :e and coalesce(sequenciaacrescimo, 0) = 0 "
                      "and coalesce(seq_principal_adicional, 0) = 0",
                      {{"e", atual}}),
              3)
        << "add-ons become ordinary items";
    // 2 x 22 = 44, where the old price would give 36.
    EXPECT_DOUBLE_EQ(valor("select valortotal from produtoentrega where codentrega = :e and codproduto = :p",
                           {{"e", atual}, {"p", m_lanche}})
                         .toDouble(),
                     44)
        << "today's price";
    EXPECT_DOUBLE_EQ(estoque(m_lanche), lancheAntes - 2);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), baconAntes - 2);
    // The order is loaded again so that the totals take in the imported rows: 2 x 22 + 2 x 1.5 =
    // 47.
    m_dm->CarregarEntrega(atual);
    m_dm->AtualizarTotaisEntrega();
    EXPECT_DOUBLE_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", atual}}).toDouble(), 47);
}

TEST_F(ImportacaoClassica, RecusaSemEstoqueOuPedidoEncerradoNadaGrava) {
    const int antigo = pedido("ENTREGA", "2026-12-01 19:00");
    item(antigo, m_lanche, 1, 20);
    // Each row of 6 fits the stock by itself. Only adding up the rows of one product shows the
    // shortage.
    item(antigo, m_batata, 6, 4);
    item(antigo, m_batata, 6, 4); // 12 together, 10 in stock
    const int atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TImportacaoEntregaClassica imp(conn(), atual);
    imp.Abrir();
    imp.AbrirItens(antigo);
    QString recusa;
    EXPECT_FALSE(imp.Importar(recusa));
    EXPECT_EQ(recusa, "Sem estoque: Batata. Nada foi importado.");
    EXPECT_EQ(itens(atual), 0);
    // The burger is in stock and comes first in the old order. Its untouched stock shows that a
    // shortage in a later item holds back the earlier ones too.
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 10);

    // With 1 of each item the stock is enough, so the next refusal can only come from the order's
    // status.
    conn().executar("update produtoentrega set quantidade = 1 where codentrega = :e", {{"e", antigo}});
    conn().executar("update entrega set status = 'Fechada' where codentrega = :e", {{"e", atual}});
    // The items are opened again so that the import works on the lowered quantities.
    imp.AbrirItens(antigo);
    EXPECT_FALSE(imp.Importar(recusa));
    EXPECT_TRUE(recusa.contains("fechado ou cancelado"));
    EXPECT_EQ(itens(atual), 0);
}

} // namespace
