/*
 * Takes a finished sale through what may follow it: a contingency copy, the stock still pending
 * when it is cancelled, and the release of its payments and links. Each test makes the sale
 * through GerarVendaMesa, changes rows by SQL to reach the state it needs, calls the controller
 * and checks what the tables hold. The stock figures all start from 100 units and the 6 that the
 * sale takes.
 */
#include "base_venda.h"

#include "domain/venda/controller_venda.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_Venda;

class SeguimentoVenda : public BaseVenda {
protected:
    // Three lines of one product, 1 + 2 + 3 = 6 units at 10 each, are paid by two payments of 30.
    // Different quantities let a stock figure show which lines were moved. The product code goes
    // out through `prod`, the sale code is the result.
    int vendaComItens(int& prod) {
        prod = produto(10);
        const int p = pedido(0, 0, 0);
        itemPedido(p, prod, 1, 10);
        itemPedido(p, prod, 2, 10);
        itemPedido(p, prod, 3, 10);
        const int f = forma(QStringLiteral("DIN"));
        pagamento(p, 0, f, 30);
        pagamento(p, 0, f, 30);
        return TController_Venda(conn(), contexto()).GerarVendaMesa(m_caixa, p, false, false, {}, {});
    }
};

// The copy takes 101 from the series, not a number derived from the 55 of its source, and starts
// with cnfe 0. It carries all three items, the superseded one included, but not the cancelled
// payment. Stock goes from 94 to 91: the current lines of 1 and 2 units leave again, while the
// superseded 3 have no net effect.
TEST_F(SeguimentoVenda, CopiaDeContingencia) {
    int prod = 0;
    const int v = vendaComItens(prod); // stock 100 - 6
    conn().executar(QStringLiteral("update venda set numeronf = 55, cnfe = 9 where codvenda = :v"), {{"v", v}});
    conn().executar(QStringLiteral("update modeloserie set numeroinicionf = 101"));
    const int seqSubst = valor(QStringLiteral("select max(sequencia) from produtovenda where codvenda = :v"), {{"v", v}}).toInt();
    conn().executar(QStringLiteral("update produtovenda set statusatualizado = true where sequencia = :s"), {{"s", seqSubst}});
    // contar serves here to read a code, not a count: the lower of the two payment codes. The
    // second payment is then reached as pgs + 1, which relies on the two having consecutive codes.
    const int pgs = contar(QStringLiteral("select min(codpgtomovimentoecf) from pgtomovimentoecf where codvenda = :v"), {{"v", v}});
    conn().executar(QStringLiteral("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = :p"), {{"p", pgs}});
    conn().executar(QStringLiteral("insert into contasareceber (codvenda, codpgtomovimentoecf) values (:v, :p)"),
                    {{"v", v}, {"p", pgs + 1}});

    const int copia = TController_Venda(conn(), contexto()).DuplicarVendaContingencia(v);
    EXPECT_NE(copia, v);
    EXPECT_EQ(valor(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", copia}}).toInt(), 101);
    EXPECT_EQ(valor(QStringLiteral("select cnfe from venda where codvenda = :v"), {{"v", copia}}).toInt(), 0);
    EXPECT_TRUE(valor(QStringLiteral("select vendaemcontigencia from venda where codvenda = :v"), {{"v", copia}}).toBool());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda where codvenda = :v"), {{"v", copia}}), 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v"), {{"v", copia}}), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contasareceber where codvenda = :v"), {{"v", copia}}), 1);
    // Two current items out once more; the superseded one went out and came back.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}), 91);
    // The till must point at the copy from now on, no longer at the sale it was made from.
    EXPECT_EQ(valor(QStringLiteral("select codvenda from caixa where codcaixa = :c"), {{"c", m_caixa}}).toInt(), copia);
}

// The same call is made under two receipt statuses. 'Cancelada' must leave the stock at 100 and
// the items still pending, or the later call under 'Transmitida' could not bring it down to 100 -
// 6 = 94.
TEST_F(SeguimentoVenda, AoCancelarVendaBaixaPendentesSoComStatusValido) {
    int prod = 0;
    const int v = vendaComItens(prod);
    // The sale has already taken its stock, so the flags and the quantity are both set back to
    // make the items pending again.
    conn().executar(QStringLiteral("update produtovenda set baixouestoque = false where codvenda = :v"), {{"v", v}});
    conn().executar(QStringLiteral("update produto set quantidade = 100"));
    TController_Venda venda(conn(), contexto());
    // A sale code of 0 must be accepted quietly; an exception here would fail the test.
    venda.AoCancelarVenda(0);
    conn().executar(QStringLiteral("insert into nfce (codvenda, status) values (:v, 'Cancelada')"), {{"v", v}});
    venda.AoCancelarVenda(v);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}), 100);
    conn().executar(QStringLiteral("update nfce set status = 'Transmitida'"));
    venda.AoCancelarVenda(v);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}), 94);
    // The flag may be null, which counts as not synchronised.
    EXPECT_FALSE(valor(QStringLiteral("select coalesce(sincronizado, false) from venda where codvenda = :v"), {{"v", v}}).toBool());
}

TEST_F(SeguimentoVenda, CancelarPagamentosEDesvincularVenda) {
    int prod = 0;
    const int v = vendaComItens(prod);
    const int pg = contar(QStringLiteral("select min(codpgtomovimentoecf) from pgtomovimentoecf where codvenda = :v"), {{"v", v}});
    // This is the one difference set up between the two payments: the second also belongs to a
    // sales order. Of the two receivables, one is then deleted and the other stays with its sale
    // cleared, while both exchange vouchers become usable again.
    conn().executar(QStringLiteral("update pgtomovimentoecf set codpedidovenda = 3 where codpgtomovimentoecf = :p"), {{"p", pg + 1}});
    for (int p : {pg, pg + 1}) {
        conn().executar(QStringLiteral("insert into contasareceber (codvenda, codpgtomovimentoecf) values (:v, :p)"), {{"v", v}, {"p", p}});
        conn().executar(QStringLiteral("insert into cupomdetroca (codpgtomovimentoecf, status) values (:p, 'Utilizado')"), {{"p", p}});
    }
    conn().executar(QStringLiteral("insert into operadordecaixa (codvenda, tipo) values (:v, 'Troco Solidário'), (:v, 'Sangria')"), {{"v", v}});
    TController_Venda venda(conn(), contexto());
    venda.CancelarPagamentos(v);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contasareceber")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contasareceber where codvenda is null")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cupomdetroca where status = 'Não Utilizado'")), 2);
    // Unlinking comes after the payments are cancelled. One of the two till operations keeps its
    // sale, and no order points to the sale any more.
    venda.DesvincularVenda(v);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from operadordecaixa where codvenda = :v"), {{"v", v}}), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pedido where codvenda = :v"), {{"v", v}}), 0);
}
