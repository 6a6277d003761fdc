// Chart of accounts rules and bank balances on PostgreSQL.

#include "cadastro_financeiro/plano_contas.h"
#include "plataforma/bd/resultado.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro_financeiro;

// Exercises the chart of accounts in two steps: first the plain conversions between combo text,
// stored letter and index, then the lists and the balance recomputation against a database. The
// database tests insert their own rows through conn(), call the function under test on the same
// connection and compare what comes back. AtualizaSaldoBanco_Conta leaves its result in
// contabanco, so it has to run before the balances are selected.
TEST(PlanoContas, TipoENatureza) {
    struct Caso { const char* item; const char* tipo; int indice; };
    // The empty text maps to the empty letter and back to -1, the index Qt gives a combo with
    // nothing selected.
    for (const Caso& c : {Caso{"Entrada", "E", 0}, Caso{"Saída", "S", 1}, Caso{"Ambos", "A", 2}, Caso{"", "", -1}}) {
        EXPECT_EQ(TipoDoItem(QString::fromUtf8(c.item)), QString::fromUtf8(c.tipo)) << c.item;
        EXPECT_EQ(ItemDoTipo(QString::fromUtf8(c.tipo)), c.indice) << c.item;
    }
    EXPECT_EQ(CodigoNatureza(QStringLiteral("Contas de ativo")), 1);
    EXPECT_EQ(CodigoNatureza(QStringLiteral("Outras")), 6);
    EXPECT_EQ(CodigoNatureza(QString()), std::nullopt);
    EXPECT_EQ(NaturezaDoCodigo(3), QStringLiteral("Patrimônio líquido"));
    EXPECT_TRUE(NaturezaDoCodigo(7).isEmpty());
}

class PlanoContasBanco : public teste::TesteComBanco {};

TEST_F(PlanoContasBanco, LinhaEmBrancoSoComContas) {
    EXPECT_TRUE(ListaPlanoContas(conn(), ListaContas::Entrada).empty());
    conn().executar("insert into planoconta (codplanoconta, descicao, tipo) values "
                    "(1, 'Vendas', 'E'), (2, 'Aluguel', 'S'), (3, 'Ajustes', 'A'), (4, 'Aportes', 'E')");
    // The blank row has key 0 and comes first. Account 3 is of kind 'A' and appears in neither the
    // incoming nor the outgoing list; the rest follow by description, so 4 comes before 1.
    EXPECT_EQ(ListaPlanoContas(conn(), ListaContas::Entrada),
              (std::vector<ItemLista>{{0, ""}, {4, "Aportes"}, {1, "Vendas"}}));
    EXPECT_EQ(ListaPlanoContas(conn(), ListaContas::Saida), (std::vector<ItemLista>{{0, ""}, {2, "Aluguel"}}));
    EXPECT_EQ(ListaPlanoContas(conn(), ListaContas::Todas).size(), 4u);
}

TEST_F(PlanoContasBanco, SaldosDasContasBancariasPeloLivroCaixa) {
    conn().executar("insert into banco (codbanco, nomebanco) values (1, 'Banco A'), (2, 'Banco B')");
    conn().executar("insert into contabanco (codconta, codbanco, numeroconta, saldinicial, saldatual) values "
                    "(10, 1, '111', 500, 99), (11, 1, '222', 0, 0), (12, 2, '333', 0, 77)");
    conn().executar("insert into planoconta (codplanoconta, descicao, tipo, codbanco, codcontabanco) values "
                    "(1, 'Entradas', 'E', 1, 10), (2, 'Saidas', 'S', 1, 10), (3, 'Ambos', 'A', 1, 10), "
                    "(4, 'Sem banco', 'E', null, 11), (5, 'Outra', 'E', 1, 11)");
    conn().executar("insert into livrocaixa (codplanoconta, valor, tipoambos) values "
                    "(1, 100, null), (1, 50, null), (2, 30, null), (3, 20, 'S'), (3, 5, 'E'), (3, 7, null), "
                    "(4, 1000, null), (5, 8, null)");
    AtualizaSaldoBanco_Conta(conn());
    const auto r = conn().executar("select codconta, saldatual from contabanco order by codconta");
    // This is 112. The opening 500 and the old 99 play no part. On the 'A' account a movement
    // marked 'S' subtracts, while 'E' and null add.
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 100 + 50 - 30 - 20 + 5 + 7);
    EXPECT_DOUBLE_EQ(r.valor(1, 1).toDouble(), 8); // the row without a bank does not count
    EXPECT_DOUBLE_EQ(r.valor(2, 1).toDouble(), 0); // no movements
    EXPECT_EQ(ListaBancoConta(conn(), 1).size(), 2u);
    EXPECT_EQ(ListaBancoConta(conn(), 2), (std::vector<ItemLista>{{12, "333"}}));
    EXPECT_EQ(ListaBancoConta(conn()).size(), 3u);
}
