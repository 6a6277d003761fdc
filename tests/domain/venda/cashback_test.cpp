/*
 * Checks the life of cashback: how much may be spent, which accumulation is spent first, what a
 * movement accrues, and what cancelling gives back. An accumulation keeps its original value in
 * valor_original and what is left in valor, and spending lowers only the latter. Most checks
 * therefore read these two columns after a call to the controller or after a direct update of a
 * payment or order.
 */
#include "base_venda.h"

#include "domain/venda/cashback.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_Cashback;

class Cashback : public BaseVenda {
protected:
    // validade and data are pasted into the SQL as expressions, not bound, so pass text such as
    // "null" or "current_date + 1". Note that data fills %1 and validade %2, the reverse of the
    // parameter order. The default date lies two days back because an accumulation made today is
    // not yet spendable.
    int acumulado(int cli, int forma, double v, const QString& validade, const QString& data = QStringLiteral("now() - interval '2 day'")) {
        return conn()
            .executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                     "codformapagamento, valor_original, valor, data, data_validade) values (:c, 'MESA', 1000, "
                                     "1, :f, :v, :v, %1, %2) returning id")
                          .arg(data, validade),
                      {{"c", cli}, {"f", forma}, {"v", v}})
            .unicoValor()
            .toInt();
    }
    double resto(int id) { return real(QStringLiteral("select valor from cashback_acumulado where id = :i"), {{"i", id}}); }
};

TEST_F(Cashback, ValorMaximoUtilizavel) {
    const int cli = cliente(), f = forma(QStringLiteral("D"));
    TController_Cashback cb(conn());
    EXPECT_DOUBLE_EQ(cb.ValorMaximoUtilizavel(cli, 35.65), 0);
    acumulado(cli, f, 100, QStringLiteral("null"));
    acumulado(cli, f, 30, QStringLiteral("null"), QStringLiteral("now()")); // today's: not spendable yet
    // Half of 35.65 is 17.825, which comes out as 17.82 and not 17.83. The balance of 100 is
    // higher and does not limit it.
    EXPECT_DOUBLE_EQ(cb.ValorMaximoUtilizavel(cli, 35.65), 17.82);
    conn().executar(QStringLiteral("update configuracao2 set cashbackporcentagemmaxima = 100"));
    // A maximum of 100 percent yields 0 here, not the full 35.65.
    EXPECT_DOUBLE_EQ(cb.ValorMaximoUtilizavel(cli, 35.65), 0);
    conn().executar(QStringLiteral("update configuracao2 set cashbackporcentagemmaxima = 50"));
    // Now the balance is the lower bound: 10 against 17.82. Today's 30 still does not count.
    conn().executar(QStringLiteral("update cashback_acumulado set valor = 10, valor_original = 10 where valor_original = 100"));
    EXPECT_DOUBLE_EQ(cb.ValorMaximoUtilizavel(cli, 35.65), 10);
}

TEST_F(Cashback, UsoTiraPrimeiroDoQueVenceAntes) {
    const int cli = cliente(), f = forma(QStringLiteral("D"));
    // Created out of expiry order, so that order of insertion cannot pass for order of expiry: a
    // expires tomorrow, c in seven days and b never.
    const int a = acumulado(cli, f, 20, QStringLiteral("current_date + 1"));
    const int b = acumulado(cli, f, 25, QStringLiteral("null"));
    const int c = acumulado(cli, f, 15, QStringLiteral("current_date + 7"));
    TController_Cashback cb(conn());
    // The 30 takes all 20 of a and then 10 of c, leaving 5 there; b, without expiry, comes last
    // and stays at 25.
    EXPECT_TRUE(cb.Utilizar(cli, 9, 99, f, 0, 30));
    EXPECT_DOUBLE_EQ(resto(a), 0);
    EXPECT_DOUBLE_EQ(resto(c), 5);
    EXPECT_DOUBLE_EQ(resto(b), 25);
    // One detail row for each accumulation drawn on, here a and c.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cashback_utilizado_detalhe")), 2);

    try {
        // Only 5 + 25 = 30 is left, so 31 must fail as a whole: the checks after the catch show
        // that neither a use row nor a partial deduction remains.
        cb.Utilizar(cli, 9, 100, f, 0, 31);
        FAIL() << "sem exceção";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Saldo de cashback insuficiente.");
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cashback_utilizado")), 1);
    EXPECT_DOUBLE_EQ(resto(b), 25);
    EXPECT_DOUBLE_EQ(resto(c), 5);
}

TEST_F(Cashback, AcumuloDoMovimentoSoPagamentosElegiveisERefazerNaoDuplica) {
    // Only cashback_mesa is switched on, so Habilitado(0) turns true while Habilitado(7) stays
    // false.
    conn().executar(QStringLiteral("update configuracao2 set cashback_mesa = true"));
    const int cli = cliente();
    const int dez = forma(QStringLiteral("DEZ"), false, 10), zero = forma(QStringLiteral("ZERO")),
              usa = forma(QStringLiteral("CB"), false, 10, true);
    const int p = pedido(0, 0, 0);
    conn().executar(QStringLiteral("update pedido set codcliente = :c where codpedido = :p"), {{"c", cli}, {"p", p}});
    // The only payment that accrues: (60 - 10) x 10% = 5. The second method has a rate of 0, and
    // the third, although it has 10 percent, is itself the method for paying with cashback.
    const int pg = pagamento(p, 0, dez, 60, 10);
    pagamento(p, 0, zero, 50);
    pagamento(p, 0, usa, 20);
    TController_Cashback cb(conn());
    ASSERT_TRUE(cb.Habilitado(0));
    EXPECT_FALSE(cb.Habilitado(7));
    cb.AcumularMovimento(p, 0);
    // Called twice on purpose: the second run has to find the existing accumulation instead of
    // adding another.
    cb.AcumularMovimento(p, 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cashback_acumulado")), 1);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valor from cashback_acumulado")), 5);
    // The fixture sets cashbackvalidade to 0, which gives an accumulation without expiry.
    EXPECT_TRUE(valor(QStringLiteral("select data_validade from cashback_acumulado")).isNull());

    // Spend 3 of it, then accrue again with a larger payment: what was spent stays spent.
    cb.Utilizar(cli, 77, 1, usa, 0, 3);
    // Without change the payment accrues 60 x 10% = 6. With 3 already spent, 6 - 3 = 3 remains.
    conn().executar(QStringLiteral("update pagamentoparcial set troco = 0 where codpagamentoparcial = :p"), {{"p", pg}});
    cb.AcumularMovimento(p, 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cashback_acumulado")), 1);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valor_original from cashback_acumulado")), 6);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valor from cashback_acumulado")), 3);

    // Cancelling the paying payment: the spent accumulation keeps only what was spent.
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :p"), {{"p", pg}});
    cb.AcumularMovimento(p, 0);
    // The original value falls from 6 to the 3 already used, and nothing is left to spend.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valor_original from cashback_acumulado")), 3);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valor from cashback_acumulado")), 0);
}

TEST_F(Cashback, CancelarOPedidoDevolveOUsoEApagaAcumulosIntactos) {
    const int cli = cliente(), f = forma(QStringLiteral("D"), false, 10);
    const int a = acumulado(cli, f, 20, QStringLiteral("null"));
    const int p = pedido(0, 0, 0);
    const int pg = pagamento(p, 0, f, 10);
    TController_Cashback cb(conn());
    cb.Utilizar(cli, p, pg, f, 0, 8);
    EXPECT_DOUBLE_EQ(resto(a), 12);
    // No controller call stands between this update and the check, so the 8 has to return as an
    // effect of the update itself: 12 + 8 = 20.
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :p"), {{"p", pg}});
    EXPECT_DOUBLE_EQ(resto(a), 20);
    // pg + 1 is a code this test never inserts as a payment, so this use can be given back only
    // through the order's cancellation.
    cb.Utilizar(cli, p, pg + 1, f, 0, 8);
    // Inserted by hand because acumulado() writes a fixed codmovimento of 1000, while this row
    // must belong to order p. With valor equal to valor_original nothing of it is spent, so the
    // cancellation may delete it.
    conn().executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                   "codformapagamento, valor_original, valor) values (:c, 'MESA', :p, 1, :f, 4, 4)"),
                    {{"c", cli}, {"p", p}, {"f", f}});
    conn().executar(QStringLiteral("update pedido set cancelado = true where codpedido = :p"), {{"p", p}});
    EXPECT_DOUBLE_EQ(resto(a), 20);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cashback_acumulado where codmovimento = :p"), {{"p", p}}), 0);
}
