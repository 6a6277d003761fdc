#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/principal_listas.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class ListasPrincipal : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar("insert into configuracao (tipomesa, utilizarlocalizacaorestaurante) values (true, false)");
        conn().executar("insert into vendedor (codvendedor, nome) values (1, 'ANA'), (2, 'BETO')");
        conn().executar("insert into produto (codproduto, descricao, tipo, codalternativoa) values "
                        "(10, 'PIZZA', 'Produto', 'A10'), (11, 'TAXA', 'Acréscimo', ''), (12, 'RODIZIO', 'Produto', '')");
        conn().executar("insert into pedido (codpedido, codmesa, codvendedor, numpessoas, valortotalproduto, "
                        "valortotalcomissao, valortotalnf, fechado) values "
                        "(100, 1, 2, 4, 90, 9, 99, false), (101, 3, 1, 1, 10, 0, 10, true)");
        conn().executar("insert into mesa (codmesa, nome, status, nomecliente, codpedido, fecharmesa) values "
                        "(2, '2', 'LIVRE', null, null, false), (1, '1', 'ABERTA', 'JOAO', 100, true), "
                        "(3, '3', 'ABERTA', 'MARIA', 101, false)");
        conn().executar(
            "insert into produtopedido (codpedido, codproduto, codvendedor, situacao, impressao, datahorainsercao, "
            "valorunitario, quantidade, valortotal, rodizio, codmesaorigem, referencia) values "
            "(100, 10, 1, 'Válido', 'S', '2026-12-18 19:05:07', 30, 1, 30, false, null, 'Pai'), "
            "(100, 11, 1, 'Válido', 'S', '2026-12-18 19:06:00', 9, 1, 9, false, null, null), "
            "(100, 12, 1, 'Válido', 'S', '2026-12-18 19:07:00', 0, 1, 0, true, null, null), "
            "(100, 10, 2, 'Cancelado', '', '2026-12-18 20:15:59', 30, 2, 60, false, 3, null), "
            "(101, 10, 1, 'Válido', 'S', '2026-12-18 19:00:00', 10, 1, 10, false, null, null)");
    }
    QVariant valor(dados::Consulta& q, const char* campo) { return q.FieldByName(campo).Value(); }
};

} // namespace

TEST_F(ListasPrincipal, QuadroComPrefixoDeLocalizacaoLigadoEDesligado) {
    for (bool localizacao : {false, true}) {
        SCOPED_TRACE(localizacao);
        conn().executar("update configuracao set utilizarlocalizacaorestaurante = :l", {{"l", localizacao}});
        dados::Consulta q(conn());
        PrepararListaMesa(q);
        q.Open();
        q.SetIndexFieldNames(OrdemListaMesa(false));
        ASSERT_EQ(q.RecordCount(), 3);
        q.First();
        EXPECT_EQ(valor(q, "codmesa").toInt(), 1);
        EXPECT_EQ(valor(q, "nomecliente").toString(), localizacao ? "Mesa: JOAO" : "JOAO");
        EXPECT_EQ(valor(q, "garcom").toString(), "BETO");
        EXPECT_EQ(valor(q, "numpessoas").toInt(), 4);
        EXPECT_TRUE(valor(q, "fecharmesa").toBool());
        EXPECT_DOUBLE_EQ(valor(q, "valortotalnf").toDouble(), 99);
        EXPECT_DOUBLE_EQ(valor(q, "valortotalcomissao").toDouble(), 9);
        q.Next();
        EXPECT_EQ(valor(q, "status").toString(), "LIVRE");
        EXPECT_TRUE(valor(q, "garcom").isNull());
    }
    // Open tables first.
    dados::Consulta q(conn());
    PrepararListaMesa(q);
    q.Open();
    q.SetIndexFieldNames(OrdemListaMesa(true));
    q.First();
    EXPECT_EQ(valor(q, "codmesa").toInt(), 1);
    q.Last();
    EXPECT_EQ(valor(q, "codmesa").toInt(), 2);
    // No settings row leaves the board whole.
    conn().executar("delete from configuracao");
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(ListasPrincipal, ItensDoPedidoAberto) {
    for (bool tipoMesa : {true, false}) {
        SCOPED_TRACE(tipoMesa);
        conn().executar("update configuracao set tipomesa = :t", {{"t", tipoMesa}});
        dados::Consulta q(conn());
        PrepararListaItemPedido(q);
        q.ParamByName("p1", 100);
        q.Open();
        RotularListaItemPedido(q);
        // The surcharge product and the rodízio item are left out.
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(valor(q, "descricao").toString(), "PIZZA");
        EXPECT_EQ(valor(q, "codprodutopedido").toInt(), 1);
        EXPECT_EQ(valor(q, "codalternativoa").toString(), "A10");
        EXPECT_EQ(valor(q, "nome").toString(), "ANA");
        EXPECT_EQ(valor(q, "hora").toTime(), QTime(19, 5, 7));
        EXPECT_EQ(valor(q, "referencia").toString(), "Pai");
        q.Next();
        EXPECT_EQ(valor(q, "descricao").toString(),
                  tipoMesa ? "PIZZA (Transf. da Mesa 3)" : "PIZZA (Transf. da Comanda 3)");
        EXPECT_EQ(valor(q, "situacao").toString(), "Cancelado");
        EXPECT_EQ(valor(q, "hora").toTime(), QTime(20, 15, 59));
        EXPECT_EQ(valor(q, "codprodutopedido").toInt(), 4);
        EXPECT_EQ(q.FieldByName("codprodutopedido").DisplayLabel(), "Nº");
        EXPECT_EQ(q.FieldByName("nome").DisplayLabel(), "Lançado Por");
        EXPECT_EQ(q.FieldByName("datahorainsercao").DisplayLabel(), "Data / Hora");
    }
    // A closed order shows nothing.
    dados::Consulta q(conn());
    PrepararListaItemPedido(q);
    q.ParamByName("p1", 101);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
}
