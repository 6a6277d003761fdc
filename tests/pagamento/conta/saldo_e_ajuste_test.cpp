// What an account owes and its change (one rule for footers, validation and
// close) and the guard every adjustment goes through, checked with the figures
// worked by hand.
#include "fixture.h"

#include "domain/venda/saldo_conta.h"
#include "pagamento/conta/pagamento_legado.h"

namespace mesalto::pagamento::teste_conta {
namespace {

// Agrees to every confirmation, release and administrator check and fills in the texts asked for,
// so an adjustment cannot fail because the operator backed out. What stops it in these tests is
// the payment guard. Only Mensagem keeps a record, which lets a test compare the complete list of
// messages shown.
struct PerguntasSim : IPerguntasPagamentoLegado {
    QStringList mensagens;
    void Mensagem(const QString& t) override { mensagens << t; }
    bool Confirmar(const QString&) override { return true; }
    bool ObterCampo(const QString&, const QString&, QString& t) override {
        t = QStringLiteral("Ana");
        return true;
    }
    QString PedirMotivoDescontoAcrescimo(bool) override { return QStringLiteral("motivo"); }
    bool PedirLiberacaoZerarComissao(QString& n) override {
        n = QStringLiteral("GERENTE");
        return true;
    }
    bool ValidarAdministrador() override { return true; }
    int SelecionarCliente() override { return 0; }
    void ExibirSaldoCashback(int) override {}
    void InformarNumPessoas(int) override {}
    void AcrescimoPercentualItem(int) override {}
    void DescontoPercentualItem(int) override {}
    bool CancelarMesaLegado(int, int) override { return false; }
};

// The rule itself on a table of totals and payments.
TEST(SaldoConta, RestanteTrocoEQuitacao) {
    using domain::venda::TSaldoConta;
    // Inputs first, then the expected answers. The net amount paid is what was received less the
    // change given, so the second row owes 45 - (20 - 5) = 30.
    struct Caso {
        const char *total, *recebido, *trocoDado;
        const char *restante, *troco;
        bool quitada;
        const char *trocoDe50, *aPagar55;
    } casos[] = {
        {"45", "50", "5", "0", "5", true, "50", "0"},      // card 30 + cash 20 with 5 of change
        {"45", "20", "5", "30", "5", false, "20", "30"},   // the card deleted: 30 owed, not 25
        {"110", "73", "0", "37", "0", false, "13", "37"},  // 40 by amount + item of 33
        {"100", "100", "0", "0", "0", true, "50", "0"},
        {"100", "0", "0", "100", "0", false, "0", "55"},
        {"30", "35", "0", "0", "5", true, "50", "0"},      // over the total, no change stored yet
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.total) + " / " + c.recebido + " / " + c.trocoDado);
        TSaldoConta s;
        s.Total = R(c.total);
        s.Recebido = R(c.recebido);
        s.TrocoDado = R(c.trocoDado);
        // Derived from the amount, so the row with nothing received is the one without payments.
        s.TemPagamentos = s.Recebido > Currency();
        EXPECT_EQ(s.Restante(), R(c.restante));
        // With no change stored the excess counts as change: 35 received on 30 gives 5. In the
        // second row the stored 5 stays, although the bill is no longer covered.
        EXPECT_EQ(s.Troco(), R(c.troco));
        EXPECT_EQ(s.Quitada(), c.quitada);
        // Change for a note of 50 against what is still owed, never below zero: 30 owed gives 20,
        // 37 gives 13, and 100 gives 0 rather than -50.
        EXPECT_EQ(s.TrocoDe(R("50")), R(c.trocoDe50));
        // An offer of 55 is cut to the amount owed: 37 owed takes 37, 100 owed takes the whole 55,
        // and a settled bill takes 0.
        EXPECT_EQ(s.APagar(R("55")), R(c.aPagar55));
    }
}

// 45,00 paid by a card of 30 and 20 in cash (5,00 change); the card deleted:
// 30,00 owed on every footer, a card of 25 does not settle it, one of 30 does
// and the close keeps the 5,00 given.
TEST_F(ContaTeste, TrocoDadoContinuaDadoDepoisDeExcluirOutroPagamento) {
    const int pedido = mesaCom(1, 45);
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // The card goes in first so that the cash of 20 meets a debt of 15 and produces the 5 of
    // change the rest of the test depends on.
    const int cartao = pg->InserirPagamentoV2(Cartao, R("30"), nullptr, msg);
    ASSERT_GT(cartao, 0) << msg.toStdString();
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("20"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_EQ(pg->ValorTroco(), R("5"));
    // Takes 30 out of the receipts but not the 5 already handed back, which leaves 45 - (20 - 5) =
    // 30. Ignoring that change would give 25.
    pg->ExcluirPagamentoV2(cartao);
    pg->CarregarPagamentosV2();
    EXPECT_EQ(pg->ValorRestante(), R("30"));
    EXPECT_FALSE(pg->ContaQuitada());
    // the classic screen's footer and the validation say the same
    TPagamentoLegado leg(conn());
    // The classic window is pointed at the same order and loads its own footer from the database,
    // so its figures are worked out apart from those held by pg.
    leg.DefinirConta(tTipoPagamento::tpPedido, pedido);
    leg.AtualizarPagamentos();
    EXPECT_EQ(leg.DM().QRodapePagamento.FieldByName(QStringLiteral("restante")).AsCurrency(), R("30"));
    EXPECT_EQ(leg.DM().QRodapePagamento.FieldByName(QStringLiteral("troco")).AsCurrency(), R("5"));
    EXPECT_EQ(domain::venda::LerSaldoConta(conn(), false, pedido).Restante(), R("30"));
    // Equals the debt one would get by forgetting the change. The right sum is 45 - (20 + 25 - 5)
    // = 5 still owed.
    ASSERT_GT(pg->InserirPagamentoV2(Cartao, R("25"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_EQ(pg->ValorRestante(), R("5"));
    EXPECT_FALSE(pg->ContaQuitada());
    // Tried while 5 is owed, and it must leave the bill open, because another payment is inserted
    // right after it.
    EXPECT_FALSE(pg->FecharContaV2(msg, false));
    // Together with the 25 this makes up the 30 owed: 45 - (20 + 25 + 5 - 5) = 0.
    ASSERT_GT(pg->InserirPagamentoV2(Cartao, R("5"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_TRUE(pg->ContaQuitada());
    EXPECT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    // The stored change is still the 5 from the cash, untouched by the deletion and by the two
    // later cards.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select troco from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}}).toDouble(), 5);
}

// Terminal 2 leaves its adjustment field after terminal 1 took 100,00 in cash:
// every adjustment of the classic window is refused under the lock, the bill
// stays 100,00 and the close stores no change.
TEST_F(ContaTeste, AjusteClassicoDepoisDoPagamentoDeOutroTerminal) {
    // One row per adjustment. The message is matched in full because each adjustment has its own
    // wording, and the wrong one would mean that another branch had answered.
    struct Caso {
        const char* alvo;
        const char* mensagem;
    } casos[] = {
        {"desconto", "Já foram informados pagamentos, para alterar o valor do desconto exclua os pagamentos"},
        {"acrescimo", "Já foram informados pagamentos, para alterar o valor do acéscimo exclua os pagamentos"},
        {"total", "Já foram informados pagamentos, para alterar o valor total exclua os pagamentos"},
        {"comissao", "Já foram informados pagamentos, para alterar o valor da taxa exclua os pagamentos"},
    };
    int mesa = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alvo);
        // Each case gets its own table and a new order of 100, so a payment from an earlier case
        // cannot cause the refusal.
        const int pedido = mesaCom(mesa, 100);
        PerguntasSim perguntas;
        TContextoPagamentoLegado ctx;
        ctx.Conta = ctxPg;
        // The context keeps only the address, so perguntas is declared before the window and
        // outlives it.
        ctx.Perguntas = &perguntas;
        TPagamentoLegado terminal2(conn(), ctx);
        terminal2.DefinirConta(tTipoPagamento::tpPedido, pedido);
        // Terminal 2 loads the bill while it is still unpaid. From here on its own picture is out
        // of date, which is the situation under test.
        terminal2.PrepararPagamento();
        terminal2.AtualizarPagamentos();
        // Confirms the starting point: if the footer already held a payment, the refusal would
        // prove nothing about a late one.
        ASSERT_TRUE(terminal2.DM().QRodapePagamento.IsEmpty());
        {
            // A connection of its own plays the other terminal. Nothing tells terminal2 about this
            // payment, so it can learn of it only from the database.
            auto outra = banco().novaConexao();
            TPagamentoRestV2 terminal1(*outra, ctxPg);
            terminal1.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            QString msg;
            ASSERT_GT(terminal1.InserirPagamentoV2(Dinheiro, R("100"), nullptr, msg), 0) << msg.toStdString();
        }
        const QString alvo = QLatin1String(c.alvo);
        // The amounts would all change the bill if accepted: 10 off, 10 on, a total of 90, or a
        // fee of zero, which is what the zerarcomissao column would show.
        if (alvo == QLatin1String("desconto"))
            terminal2.AplicarDesconto(R("10"), QStringLiteral("cliente antigo"));
        else if (alvo == QLatin1String("acrescimo"))
            terminal2.AplicarAcrescimo(R("10"), QString());
        else if (alvo == QLatin1String("total"))
            terminal2.AplicarTotal(R("90"), QString());
        else
            terminal2.AplicarTaxa(Currency());
        // Compares the whole list, so a second message, or none, fails as well.
        EXPECT_EQ(perguntas.mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        // The optional columns are read through coalesce, so a column never written counts as zero
        // or false.
        const auto r = conn().executar(QStringLiteral("select valortotalnf, coalesce(descontopedido, 0), "
                                                      "coalesce(acrescimopedido, 0), coalesce(zerarcomissao, false) "
                                                      "from pedido where codpedido = :p"),
                                       {{QStringLiteral("p"), pedido}});
        EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 100);
        EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 0);
        EXPECT_DOUBLE_EQ(r.valor(0, 2).toDouble(), 0);
        EXPECT_FALSE(r.valor(0, 3).toBool());
        // After the refusal the window itself has caught up: it sees the bill as paid, although
        // its footer was empty before. Had the total dropped to 90, the 100 received would show 10
        // of change here.
        EXPECT_EQ(terminal2.TotalGeral(), R("100"));
        EXPECT_TRUE(terminal2.ContaPaga());
        EXPECT_EQ(terminal2.SaldoConta().Troco(), Currency());
        // Moves on to a table with no order from this loop.
        ++mesa;
    }
}

// The delivery fee and the V2 rules go through the same guard.
TEST_F(ContaTeste, TaxaDeEntregaEAjusteV2DepoisDoPagamentoDeOutroTerminal) {
    const int e = entrega(50);
    PerguntasSim perguntas;
    TContextoPagamentoLegado ctx;
    ctx.Conta = ctxPg;
    ctx.Perguntas = &perguntas;
    // The classic window and pg both load the delivery before it is paid, so each of them holds an
    // outdated view when it tries to adjust.
    TPagamentoLegado classico(conn(), ctx);
    classico.DefinirConta(tTipoPagamento::tpEntrega, e);
    classico.PrepararPagamento();
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, e);
    {
        auto outra = banco().novaConexao();
        TPagamentoRestV2 terminal1(*outra, ctxPg);
        terminal1.CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, e);
        QString msg;
        // Pays the delivery in full, so there is no change and the total must stay at 50.
        ASSERT_GT(terminal1.InserirPagamentoV2(Dinheiro, R("50"), nullptr, msg), 0) << msg.toStdString();
    }
    classico.AplicarTaxa(R("7"));
    EXPECT_EQ(perguntas.mensagens,
              QStringList{QString::fromUtf8("Já foram informados pagamentos, para alterar o valor da taxa exclua os pagamentos")});
    QString msg;
    // The V2 call reports through its return value and msg instead of the questions interface,
    // with one general text where the classic window names the adjustment.
    EXPECT_FALSE(pg->AplicarAjusteV2(TAlvoAjusteRestV2::alTaxa, R("7"), {}, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Já foram informados pagamentos. Para alterar a conta, exclua os pagamentos."));
    EXPECT_FALSE(pg->AplicarAjusteV2(TAlvoAjusteRestV2::alDesconto, R("10"), {}, msg));
    // Read from the table after all three attempts, to show that neither the fee nor the discount
    // reached the stored total.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select taxatotalgeral from entrega where codentrega = :e"),
                           {{QStringLiteral("e"), e}}).toDouble(), 50);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
