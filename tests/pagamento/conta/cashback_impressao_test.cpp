/*
 * Checks that a failing printer does not undo a close, how an account reads with its head count or
 * total missing, and when cashback may be redeemed. The printer test swaps in a fake through the
 * shared context and builds its own payment object on it. The other two change rows by SQL and,
 * where the account itself changed, load it again before asking. The cashback test removes one
 * obstacle at a time, so each refusal shows the next check in line.
 */
#include "fixture.h"

namespace mesalto::pagamento::teste_conta {
namespace {

// Records the calls it gets, in order, and fails at just one of them. The failing method adds
// nothing to the list, so its call shows up only through the error that is logged.
struct ImpressaoQuebrada : IImpressaoPagamento {
    QStringList feitas;
    bool TemPromissoria(const QString& o, int c) override {
        feitas << QStringLiteral("tem %1 %2").arg(o).arg(c);
        // Saying yes is what leads the close on to ImprimirPromissoria, and so to the exception.
        return true;
    }
    void ImprimirPromissoria(const QString&, int) override { throw std::runtime_error("impressora desligada"); }
    void GuiaContaMesa(int c) override { feitas << QStringLiteral("conta %1").arg(c); }
    void GuiaPagamentosMesa(int c) override { feitas << QStringLiteral("pagamentos %1").arg(c); }
    void ImprimirCashback(int m, int o) override { feitas << QStringLiteral("cashback %1 %2").arg(m).arg(o); }
};

TEST_F(ContaTeste, ImpressoraMortaNaPromissoriaNaoDesfazOFechamento) {
    auto impressao = std::make_shared<ImpressaoQuebrada>();
    QStringList erros;
    // The printer and the error log go into the context before r is built on it; pg was already
    // built by the fixture.
    ctxPg.Impressao = impressao;
    ctxPg.RegistrarErro = [&](const QString& r, const QString& m) { erros << r + QStringLiteral(": ") + m; };
    TPagamentoRestV2 r(conn(), ctxPg);
    const int pedido = mesaCom(1, 12);
    r.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    r.ImprimirContaConferencia();
    QString msg;
    ASSERT_GT(r.InserirPagamentoV2(Cartao, R("12"), nullptr, msg), 0);
    // The close must still report success: the printer's exception becomes a log entry and does
    // not reach the caller.
    EXPECT_TRUE(r.FecharContaV2(msg, false)) << msg.toStdString();
    EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toBool());
    EXPECT_EQ(erros, QStringList{QStringLiteral("ImpressaoV3.ImprimirPromissoria: impressora desligada")});
    // The whole list is compared, so an extra print call or a different order fails too.
    EXPECT_EQ(impressao->feitas, (QStringList{QStringLiteral("conta %1").arg(pedido), QStringLiteral("tem PEDIDO %1").arg(pedido)}));
}

// A missing head count reads as 1, while a stored 0 stays 0. The share must not divide by that 0:
// it gives the full 30, and 4 people give 7.5 each.
TEST_F(ContaTeste, PessoasSemContagem) {
    const int pedido = mesaCom(1, 30);
    struct Caso {
        QVariant pessoas;
        int lidas;
        const char* porPessoa;
    } casos[] = {{QVariant(), 1, "30"}, {0, 0, "30"}, {4, 4, "7.5"}};
    for (const auto& c : casos) {
        conn().executar(QStringLiteral("update pedido set numpessoas = :n where codpedido = :p"),
                        {{QStringLiteral("n"), c.pessoas}, {QStringLiteral("p"), pedido}});
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        EXPECT_EQ(pg->NumeroPessoas(), c.lidas);
        EXPECT_EQ(pg->ValorPorPessoa(), R(c.porPessoa));
    }
    // A total never written reads 0 and still needs one payment of 0.
    conn().executar(QStringLiteral("update pedido set valortotalnf = null where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_EQ(pg->TotalConta(), Currency());
    // Nothing is owed, yet the account is not settled until a payment exists, even one of 0.
    EXPECT_FALSE(pg->ContaQuitada());
    QString msg;
    EXPECT_GT(pg->InserirPagamentoV2(Dinheiro, Currency(), nullptr, msg), 0) << msg.toStdString();
    EXPECT_TRUE(pg->ContaQuitada());
}

TEST_F(ContaTeste, CashbackComoPrimeiroPagamento) {
    const int pedido = mesaCom(1, 40);
    conn().executar(QStringLiteral("update pedido set codcliente = 20 where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    Currency valor;
    QString msg;
    EXPECT_FALSE(pg->UsarCashbackV2(nullptr, valor, msg));
    EXPECT_EQ(msg, QString::fromUtf8("O cashback não está ligado para esta conta."));
    // With a ceiling of 50 percent, a bill of 40 can take at most 20 of cashback.
    conn().executar(QStringLiteral("update configuracao2 set cashback_mesa = true, cashbackporcentagemmaxima = 50"));
    // Without an issuer the final consumer cannot be told: refused with the reason, nothing written.
    EXPECT_FALSE(pg->UsarCashbackV2(nullptr, valor, msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro ao Obter Consumidor Final"))) << msg.toStdString();
    conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (21, 'Consumidor Final')"));
    EXPECT_FALSE(pg->UsarCashbackV2(nullptr, valor, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Sem saldo de cashback disponível."));
    conn().executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                   "codformapagamento, valor_original, valor, data) values (20, 'MESA', 1000, 1, 1, "
                                   "100, 100, now() - interval '2 day')"));
    EXPECT_TRUE(pg->UsarCashbackV2(nullptr, valor, msg)) << msg.toStdString();
    // The client has 100 saved, but the ceiling cuts the redemption to 20, and 80 must remain on
    // the accumulated row.
    EXPECT_EQ(valor, R("20"));
    EXPECT_EQ(pg->TotalRecebido(), R("20"));
    // The local Currency named valor hides the fixture's query method, hence this->.
    EXPECT_EQ(this->valor(QStringLiteral("select valor from cashback_acumulado where codmovimento = 1000")).toDouble(), 80);
    EXPECT_FALSE(pg->UsarCashbackV2(nullptr, valor, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Não é possível solicitar cashback após já ter inserido o pagamento."));
    // The final consumer never redeems.
    const int outro = mesaCom(2, 40);
    // Client 21 is the row inserted above as the final consumer.
    conn().executar(QStringLiteral("update pedido set codcliente = 21 where codpedido = :p"), {{QStringLiteral("p"), outro}});
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, outro);
    EXPECT_FALSE(pg->UsarCashbackV2(nullptr, valor, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Operação não permitida para consumidor final."));
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
