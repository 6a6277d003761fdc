/*
 * Checks how partial payments are validated, entered in the cash book and listed for a delivery.
 * Payments are inserted straight into the table through the fixture, then the controllers are
 * called and the resulting change, message, balance or rows are compared. In both controllers a
 * payment counts for its amount less its change. One test runs the cash book from two threads to
 * check that the running balance survives concurrent entries.
 */
#include "base_venda.h"

#include "domain/venda/caixa.h"

#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_LivroCaixa;
using domain::venda::TController_PagamentoParcial;

class PagamentosECaixa : public BaseVenda {};

TEST_F(PagamentosECaixa, ValidacaoDeNovoPagamento) {
    // The spaces around CARTAO check that the refusal message shows the name trimmed.
    const int din = forma(QStringLiteral("DINHEIRO"), true), cartao = forma(QStringLiteral(" CARTAO "), false);
    const int p = pedido(0, 0, 0, 100);
    TController_PagamentoParcial pp(conn());
    double troco = 0;
    QString msg;
    pagamento(p, 0, din, 50, 20); // counts 30
    pagamento(p, 0, din, 40);
    // (50 - 20) + 40 = 70, which leaves 30 of the order's 100 to pay in the checks that follow.
    EXPECT_DOUBLE_EQ(pp.TotalPago(false, p, 0), 70);
    // 0.004 over the open 30 is less than a cent, so it neither blocks the payment nor becomes
    // change.
    EXPECT_TRUE(pp.PodeIncluir(p, 0, 0, din, 30.004, troco, msg));
    EXPECT_DOUBLE_EQ(troco, 0);
    // Cash may exceed the open amount, and the excess comes back as change: 50 - 30 = 20. The same
    // amount by card is refused below, as that method gives no change.
    EXPECT_TRUE(pp.PodeIncluir(p, 0, 0, din, 50, troco, msg));
    EXPECT_DOUBLE_EQ(troco, 20);
    EXPECT_FALSE(pp.PodeIncluir(p, 0, 0, cartao, 50, troco, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Valor acima do que falta pagar nesta conta (restam R$ 30,00) e a forma CARTAO nao "
                                     "permite troco. Confira se este pagamento ja foi lancado."));
    // Brings the total to exactly 100; from here even 1 in cash is refused, although cash permits
    // change.
    pagamento(p, 0, din, 30);
    EXPECT_FALSE(pp.PodeIncluir(p, 0, 0, din, 1, troco, msg));
    EXPECT_EQ(msg, QStringLiteral("Esta conta ja esta totalmente paga. Confira os pagamentos lancados antes de incluir outro."));
    // An order and a delivery that differ are refused; no code at all is accepted.
    EXPECT_FALSE(pp.PodeIncluir(5, 7, 0, din, 1, troco, msg));
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_TRUE(pp.PodeIncluir(0, 0, 0, din, 1, troco, msg));
    // msg still held the refusal of the call before, so this shows that an accepted payment clears
    // it.
    EXPECT_TRUE(msg.isEmpty());
}

TEST_F(PagamentosECaixa, LancamentoNoLivroCaixaEReLancamentoNaoContaDuasVezes) {
    const int din = forma(QStringLiteral("DINHEIRO"));
    // Has neither restlivrocaixa nor an account plan, so its payment of 5 must stay out of the
    // cash book.
    const int semLivro = conn().executar(QStringLiteral("insert into formapagamento (descricao) values ('X') "
                                                        "returning codformapagamento")).unicoValor().toInt();
    const int p = pedido(0, 0, 0, 100);
    const int a = pagamento(p, 0, din, 60, 10), b = pagamento(p, 0, din, 40), c = pagamento(p, 0, semLivro, 5);
    TController_LivroCaixa lc(conn());
    lc.LancarPagamentosPedido(p, QStringLiteral("10"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from livrocaixa")), 2);
    // (60 - 10) + 40 = 90, without the 5.
    EXPECT_DOUBLE_EQ(lc.UltimoSaldo(), 90);
    EXPECT_EQ(valor(QStringLiteral("select descricao from livrocaixa where codpagamentoparcial = :p"), {{"p", a}}).toString(),
              QStringLiteral("Mov. Mesa / Pedido: 10 / %1 | DINHEIRO").arg(p));
    // Entering the same unchanged payment again must leave the balance at 90, not raise it to 140.
    lc.LancarPagamentoParcial(a, QStringLiteral("MESA"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(lc.UltimoSaldo(), 90);
    // With the change removed the payment is worth 60 instead of 50. Entering it again has to
    // replace the old amount, giving 60 + 40 = 100.
    conn().executar(QStringLiteral("update pagamentoparcial set troco = 0 where codpagamentoparcial = :p"), {{"p", a}});
    lc.LancarPagamentoParcial(a, QStringLiteral("MESA"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(lc.UltimoSaldo(), 100);
    lc.ExcluirPorPagamentoParcial(a);
    // The entry made after the removed one must have its running balance corrected too: 100 - 60 =
    // 40.
    EXPECT_DOUBLE_EQ(lc.UltimoSaldo(), 40);
    (void)b;
    (void)c;
}

TEST_F(PagamentosECaixa, DoisTerminaisLancandoAoMesmoTempoFechamComSaldoCerto) {
    const int din = forma(QStringLiteral("DINHEIRO"));
    const int p = pedido(0, 0, 0);
    std::vector<int> pagamentos;
    for (int i = 0; i < 200; ++i)
        pagamentos.push_back(pagamento(p, 0, din, 1.25));
    // Each thread opens its own connection, like a separate terminal. One takes the even indexes
    // and the other the odd ones, so no payment is entered twice. The vector is complete before
    // the threads start and is only read by them.
    auto lancar = [&](int inicio) {
        auto c = banco().novaConexao();
        TController_LivroCaixa lc(*c);
        for (int i = inicio; i < 200; i += 2)
            lc.LancarPagamentoParcial(pagamentos[i], QStringLiteral("MESA"), QStringLiteral("10"));
    };
    std::thread t1(lancar, 0), t2(lancar, 1);
    t1.join();
    t2.join();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from livrocaixa")), 200);
    // 200 x 1.25 = 250. Since 1.25 is exact in binary, the sum gathers no rounding error.
    EXPECT_DOUBLE_EQ(TController_LivroCaixa(conn()).UltimoSaldo(), 250);
    // Every entry raises the balance by 1.25, so two entries with the same balance would mean that
    // both threads had started from the same previous one.
    EXPECT_EQ(contar(QStringLiteral("select count(distinct saldoacumulado) from livrocaixa")), 200);
}

TEST_F(PagamentosECaixa, ResumoDaEntregaTrazFormaValorETrocoDosPagamentosNaoCancelados) {
    const int din = forma(QStringLiteral("DINHEIRO"), true), pix = forma(QStringLiteral("PIX"));
    const int e = conn()
                      .executar(QStringLiteral("insert into entrega (tipo, status, datahorasolicitacao) values "
                                               "('ENTREGA', 'Aberta', now()) returning codentrega"))
                      .unicoValor()
                      .toInt();
    const int p1 = pagamento(0, e, din, 50, 7.5);
    // Cancelled below, and placed between the two valid payments, so the list has to skip it and
    // still return p1 before p2.
    const int cancelado = pagamento(0, e, pix, 10);
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true, nomepagador = 'Ana' "
                                   "where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), cancelado}});
    const int p2 = pagamento(0, e, pix, 12.25);
    // Gives every payment of the delivery a payer name, without which the empty name checked at
    // the end would prove nothing.
    conn().executar(QStringLiteral("update pagamentoparcial set nomepagador = 'Ana' where codentrega = :e"),
                    {{QStringLiteral("e"), e}});
    pagamento(pedido(0, 0, 0, 10), 0, din, 10); // another account
    const auto l = TController_PagamentoParcial(conn()).ListarResumoEntrega(e);
    // Has to be an ASSERT: with fewer rows the indexing below would run past the end of the list.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Codpagamentoparcial, p1);
    EXPECT_EQ(l[0]->Codformapagamento, din);
    EXPECT_EQ(l[0]->Descformapgto, QStringLiteral("DINHEIRO"));
    EXPECT_DOUBLE_EQ(l[0]->Valorpago, 50);
    EXPECT_DOUBLE_EQ(l[0]->Troco, 7.5);
    EXPECT_EQ(l[1]->Codpagamentoparcial, p2);
    EXPECT_EQ(l[1]->Descformapgto, QStringLiteral("PIX"));
    EXPECT_DOUBLE_EQ(l[1]->Valorpago, 12.25);
    // only the summary's columns are read
    EXPECT_TRUE(l[1]->Nomepagador.isEmpty());
    // The row does hold the delivery's code; 0 is the value of a field that the summary leaves
    // unread.
    EXPECT_EQ(l[1]->Codentrega, 0);
}
