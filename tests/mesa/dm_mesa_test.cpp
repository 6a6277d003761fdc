/*
 * Checks TDMMesa against a live database: creating numbered tables, reading a table's status,
 * counting the valid rows of an order and searching products. The tests prepare rows by SQL, or
 * through the controller the fixture gives, then call the module and compare what it answers with
 * what the tables hold. Creation is tried both alone and from two connections at once, where the
 * second one runs against rows not yet committed. SetUp moves the code sequence first, so tables
 * created here take codes of their own.
 */
#include "fixture.h"
#include "mesa/dm_mesa.h"

#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

class DMMesaTeste : public MesaTeste {
protected:
    // The sequence is left at 100, so the next code it hands out is 101 and cannot collide with a
    // code the fixture wrote by hand.
    void SetUp() override {
        MesaTeste::SetUp();
        // the fixture gave the codes itself
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('mesa', 'codmesa'), 100)"));
    }
    QStringList nomes() {
        QStringList r;
        const auto res = conn().executar(QStringLiteral("select nome from mesa order by codmesa"));
        for (int i = 0; i < res.linhas(); ++i)
            r << res.valor(i, 0).toString();
        return r;
    }
};

// The names are read in code order, so 5 standing between 4 and 6 shows that the deleted table
// came back with a code between theirs.
TEST_F(DMMesaTeste, CriarMesasCompletaAsQueFaltamSemRepetir) {
    conn().executar(QStringLiteral("delete from mesa where codmesa = 5"));
    TDMMesa dm(conn());
    dm.CriarMesas(10);
    EXPECT_EQ(nomes(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const auto nova = conn().executar(QStringLiteral(
        "select status, nomecliente, fecharmesa, telefonecliente, nomecliente2 from mesa where nome = '7'"));
    EXPECT_EQ(nova.valor(0, 0).toString(), QStringLiteral("LIVRE"));
    // In Qt an empty text equals a null one, so this passes for NULL as well as for ''.
    EXPECT_EQ(nova.valor(0, 1).toString(), QString());
    EXPECT_FALSE(nova.valor(0, 2).toBool());
    // Asking for the same number, fewer, zero or a negative one must neither add nor remove a
    // table: the count stays at 10.
    dm.CriarMesas(10);
    dm.CriarMesas(3);
    dm.CriarMesas(0);
    dm.CriarMesas(-2);
    EXPECT_EQ(dm.QuantidadeMesas(), 10);
}

TEST_F(DMMesaTeste, DoisTerminaisCriandoAoMesmoTempoNaoDuplicam) {
    conn().executar(QStringLiteral("delete from mesa"));
    auto c1 = banco().novaConexao();
    auto c2 = banco().novaConexao();
    // the first terminal holds its transaction open while the second tries
    bd::Transacao t(*c1);
    TDMMesa(*c1).CriarMesas(30);
    std::thread outro([&] { TDMMesa(*c2).CriarMesas(30); });
    // Gives the second terminal time to reach the database while the first one's 30 rows are still
    // uncommitted, and so invisible to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The commit has to come before the join: if the second terminal waits on the first
    // transaction, joining first would never return.
    t.confirmar();
    outro.join();
    // Column 1 is the count of distinct names, which duplicates would not change; the total
    // checked next is what would show them.
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*), count(distinct nome) from mesa")).valor(0, 1).toInt(),
              30);
    EXPECT_EQ(TDMMesa(conn()).QuantidadeMesas(), 30);
}

TEST_F(DMMesaTeste, StatusEItensValidos) {
    TDMMesa dm(conn());
    EXPECT_EQ(dm.StatusMesa(1), QStringLiteral("LIVRE"));
    EXPECT_EQ(dm.StatusMesa(999), QString());
    auto aberta = ctrl->AbrirMesa(1, 1, 2, {}, {}, {});
    const int pedido = aberta->Mesa->Codpedido;
    EXPECT_EQ(dm.StatusMesa(1), QStringLiteral("ABERTA"));
    EXPECT_EQ(dm.QtdItensValidos(pedido), 0);
    ListaItens itens;
    itens.push_back(item(Coca, 1, 5));
    itens.push_back(item(Suco, 1, 7));
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, itens, false, false, 0, {}, false));
    // Product 4 is the Suco just launched, so 2 rows less 1 cancelled leave 1.
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where codproduto = 4"));
    EXPECT_EQ(dm.QtdItensValidos(pedido), 1);
}

TEST_F(DMMesaTeste, LocalizarProdutoTrataAspasEPorcentoComoTexto) {
    // Makes the fixture's products visible and active, so that in the searches below only product
    // 9 is hidden by its flag.
    conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
    conn().executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, tipo, exibirtablet, inativo, codalternativoa) "
        "values (7, 'Suco 100% laranja', 8.5, 1, '', true, false, 'X7'), "
        "(8, 'Pão d''água', 1, 1, '', true, false, ''), (9, 'Suco oculto', 1, 1, '', false, false, '')"));
    conn().executar(QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (7, '789')"));
    TDMMesa dm(conn());
    struct Caso {
        int codigo;
        QString texto;
        bool alternativo;
        QList<int> esperados;
    };
    // The lists are compared in order, so {4, 7} also fixes the order of the answer. The pair of
    // "x7" cases differs only in the flag: the same text finds product 7 by its alternative code
    // or finds nothing.
    const Caso casos[] = {
        {0, "suco", false, {4, 7}},           // by description, hidden product left out
        {0, "100%", false, {7}},              // % is a literal character
        {0, "%", false, {7}},
        {0, "d'água", false, {8}},            // a quote is plain text
        {0, "x7", true, {7}},                 // alternative code when asked
        {0, "x7", false, {}},
        {7, "", false, {7}},                  // by code
        {3, "", false, {}},                   // surcharges are never launched
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + "/" + std::to_string(c.codigo));
        QList<int> achados;
        for (const auto& p : dm.LocalizarProduto(c.codigo, c.texto, c.alternativo))
            achados << p.CodProduto;
        EXPECT_EQ(achados, c.esperados);
    }
    // value(0) answers a default product when the list is empty, so a failed search shows up as
    // failed expectations instead of an access out of range.
    const auto suco = dm.LocalizarProduto(7, {}, false).value(0);
    EXPECT_EQ(suco.CodigoBarra, QStringLiteral("789"));
    // The code is padded to ten columns before the dash: "7" and nine spaces.
    EXPECT_TRUE(suco.DescPreco.startsWith(QStringLiteral("7         - Suco 100% laranja")));
    // The price in pt_BR whatever the server's numeric locale.
    EXPECT_TRUE(suco.DescPreco.endsWith(QStringLiteral("  -  R$ 8,50"))) << suco.DescPreco.toStdString();
    EXPECT_EQ(dm.LocalizarProduto(4, {}, false).value(0).CodigoBarra, QStringLiteral("4"));
    EXPECT_FALSE(dm.ListaProduto().isEmpty());
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
