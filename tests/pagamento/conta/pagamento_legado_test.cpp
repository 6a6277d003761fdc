/*
 * Drives TPagamentoLegado through the classic payment flows and judges the outcome mostly by
 * reading the tables back with SQL. Two scripted fakes take the place of the dialogs and of the
 * window: one answers from its fields and keeps what it was asked, the other keeps a log of window
 * steps. The fixture plugs both into a context before it builds the object under test. Inside a
 * test the blocks share one account and one database, so a block starts from what the earlier ones
 * left and cannot be moved freely.
 */
#include "fixture.h"

#include "pagamento/conta/pagamento_legado.h"
#include "domain/venda/caixa.h"

namespace mesalto::pagamento::teste_conta {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using mesa::teste_mesa::Couvert;

// Answers are plain fields, so a test changes the operator's behaviour between two calls by
// assigning to them. Messages and questions go to separate lists, which lets a test prove that
// something was asked without any message being shown. The defaults are: confirmations accepted,
// no customer picked, administrator refusing.
struct PerguntasLegado : IPerguntasPagamentoLegado {
    QStringList mensagens, perguntas;
    bool sim = true;
    int cliente = 0;
    bool admin = false;
    QString motivo;
    void Mensagem(const QString& t) override { mensagens << t; }
    bool Confirmar(const QString& t) override {
        perguntas << t;
        return sim;
    }
    // The prompt is accepted with a fixed name, which DividirEReverter later finds in nomepagador.
    // The call is not added to perguntas, so exact comparisons of that list are not disturbed by a
    // name prompt.
    bool ObterCampo(const QString&, const QString&, QString& t) override {
        t = QStringLiteral("Joana");
        return true;
    }
    // The text is handed over raw, blanks and line breaks included, so any clean-up seen in a
    // result was done by the code under test.
    QString PedirMotivoDescontoAcrescimo(bool) override { return motivo; }
    bool PedirLiberacaoZerarComissao(QString& n) override {
        n = QStringLiteral("GERENTE");
        return true;
    }
    // The question is recorded before the answer is given, so a refusal still leaves "admin" in
    // the list.
    bool ValidarAdministrador() override {
        perguntas << QStringLiteral("admin");
        return admin;
    }
    // 0 plays a picker closed without a choice; a test that wants a customer sets the field to a
    // real code first.
    int SelecionarCliente() override {
        perguntas << QStringLiteral("cliente");
        return cliente;
    }
    void ExibirSaldoCashback(int) override {}
    void InformarNumPessoas(int) override {}
    void AcrescimoPercentualItem(int) override {}
    void DescontoPercentualItem(int) override {}
    bool CancelarMesaLegado(int, int) override { return false; }
};

// Logs just the window steps that the tests look for. The setters for amounts are left empty, so
// figures are checked through TotalGeral or the tables and not through this log.
struct VisaoLegado : IVisaoPagamentoLegado {
    QStringList passos;
    bool Exibir(int l, const QString& c) override {
        passos << QStringLiteral("exibir %1 %2").arg(l).arg(c);
        return true;
    }
    void DefinirCabecalho(const QString& t, const QString& r, bool h) override {
        passos << t + QStringLiteral("|") + r + (h ? QStringLiteral("|on") : QStringLiteral("|off"));
    }
    void MostrarValores(Currency, Currency, Currency, Currency) override {}
    void MostrarComissaoZerada(bool) override {}
    void FocarFormaPagamento() override {}
    void SelecionarFormaPagamento(int) override {}
    void DefinirValorAPagar(Currency) override {}
    int FormaPagamentoSelecionada() override { return 1; }
    // QString::arg renders the bool as a number, so a close with true is logged as "fechar 1"; the
    // tests compare against that text.
    void Fechar(bool r) override { passos << QStringLiteral("fechar %1").arg(r); }
    void ExibirPagamentoPorItem(int) override { passos << QStringLiteral("por item"); }
};

class LegadoTeste : public ContaTeste {
protected:
    // The base set-up has to come first, because the connection and ctxPg used here belong to the
    // base fixture. RegistrarErro is replaced in the local context, so ctxPg keeps its own
    // handler. Logged errors become "routine: message", which is why a test can check the routine
    // by prefix.
    void SetUp() override {
        ContaTeste::SetUp();
        TContextoPagamentoLegado ctx;
        ctx.Conta = ctxPg;
        ctx.Conta.RegistrarErro = [this](const QString& r, const QString& m) { erros << r + QStringLiteral(": ") + m; };
        ctx.Perguntas = &perguntas;
        ctx.Visao = &visao;
        leg = std::make_unique<TPagamentoLegado>(conn(), ctx);
    }
    // Reads the amounts from the table and not from the open dataset, so it shows what was really
    // written. Ordering by sequencia and then by code gives a stable position to each row, and the
    // expected lists rely on that.
    QList<double> linhas(int pedido) {
        QList<double> v;
        const auto r = conn().executar(QStringLiteral("select valortotal from pagamentoprodutopedido where codpedido = :p "
                                                      "order by sequencia, codpagamentoprodutopedido"),
                                       {{QStringLiteral("p"), pedido}});
        for (int i = 0; i < r.linhas(); ++i)
            v << r.valor(i, 0).toDouble();
        return v;
    }
    // Moves the cursor of the list that DividirItem and the division checks act on. The list must
    // already be open, and a false result means the row is not in it.
    bool irPara(int codigo) {
        return leg->DM().QListaPagamentoProduto.Locate(QStringLiteral("codpagamentoprodutopedido"), codigo);
    }
    PerguntasLegado perguntas;
    VisaoLegado visao;
    QStringList erros;
    // Declared last so that it is destroyed first: it holds pointers to perguntas and visao, and
    // its error handler writes to erros.
    std::unique_ptr<TPagamentoLegado> leg;
};

// With commission the rows are 10 + 1, 2 x 5 + 1 and a plain 3, so they start at 25. The cases
// then move the order's total away from 25 and check where the difference lands.
TEST_F(LegadoTeste, LinhasPorItemComComissaoEDiferenca) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 10}, {Coca, 2, 5}, {Couvert, 1, 3}});
    leg->AbrirPagamentoPorItem(pedido);
    // 10 % commission on each item but the couvert; the rows add up to the order's total.
    EXPECT_EQ(linhas(pedido), (QList<double>{11, 11, 3}));
    EXPECT_TRUE(visao.passos.contains(QStringLiteral("por item")));

    // For 25.06 the weights give 0.06 x 11 / 25 = 0.0264, rounded to 0.03 for each of the first
    // two rows, which leaves nothing for the third. For 30.00 they give 5 x 11 / 25 = 2.20 twice,
    // and the last row takes the remaining 0.60. A difference of 0.05, up or down, skips the
    // weighting.
    struct Caso {
        double total;
        QList<double> esperado;
    } casos[] = {
        {25.05, {11, 11, 3.05}},        // 0.05 whole to the last row
        {24.95, {11, 11, 2.95}},
        {25.06, {11.03, 11.03, 3}},     // 0.06 spread by weight, the remainder to the last
        {30.00, {13.2, 13.2, 3.6}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        // Puts the rows back to 11, 11 and 3, since the previous case has already changed them and
        // each expectation is worked out from a sum of 25.
        conn().executar(QStringLiteral("update pagamentoprodutopedido set valortotal = case when codproduto = 6 then 3 "
                                       "else 11 end where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}});
        conn().executar(QStringLiteral("update pedido set valortotalnf = :t where codpedido = :p"),
                        {{QStringLiteral("t"), c.total}, {QStringLiteral("p"), pedido}});
        // The rows and the total were changed by direct SQL, so the list is opened again before
        // the distribution works on it.
        leg->AbrirListaPagamentoProduto(pedido);
        leg->DistribuirDiferencaItens();
        EXPECT_EQ(linhas(pedido), c.esperado);
    }
    // Every row paid: nothing to act on, rows kept and the case logged.
    conn().executar(QStringLiteral("update pagamentoprodutopedido set pago = true where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    // The rows add up to 30, so a total of 50 leaves a gap of 20 and no unpaid row that could
    // carry it.
    conn().executar(QStringLiteral("update pedido set valortotalnf = 50 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    leg->AbrirListaPagamentoProduto(pedido);
    leg->DistribuirDiferencaItens();
    EXPECT_EQ(linhas(pedido), (QList<double>{13.2, 13.2, 3.6}));
    // Asserted and not just expected, because the next line indexes the list and an empty one has
    // no element 0.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("DistribuirDiferencaItens")));
    // A paid row is never rebuilt.
    leg->GerarItensPagamento(pedido);
    EXPECT_EQ(linhas(pedido), (QList<double>{13.2, 13.2, 3.6}));
}

// Follows one item through a split, a payment that also covers another item, and the reversal. The
// payment crosses the division on purpose: undoing the burger's split has to release the coke as
// well.
TEST_F(LegadoTeste, DividirEReverter) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 10}, {Coca, 1, 10}});
    // With the commission zeroed, the rows are generated at 10 each and not 11, which keeps the
    // split arithmetic below easy to follow.
    conn().executar(QStringLiteral("update pedido set zerarcomissao = true, valortotalnf = 20 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    conn().executar(QStringLiteral("update configuracao2 set rest_solicita_nome_pagante = true"));
    // The account is set first, then its rows are generated, then the list is opened over them.
    // InserirPagamento further down relies on the account set here, as this test never opens the
    // payment window.
    leg->DefinirConta(tTipoPagamento::tpPedido, pedido);
    leg->GerarItensPagamento(pedido);
    leg->AbrirListaPagamentoProduto(pedido);
    EXPECT_EQ(linhas(pedido), (QList<double>{10, 10}));
    auto& lista = leg->DM().QListaPagamentoProduto;
    const int burger = valor(QStringLiteral("select codpagamentoprodutopedido from pagamentoprodutopedido "
                                            "where codproduto = 2")).toInt();
    ASSERT_TRUE(irPara(burger));
    // Splitting into one part is accepted as a call but leaves the two rows as they were.
    leg->DividirItem(1);
    EXPECT_EQ(linhas(pedido).size(), 2);
    ASSERT_TRUE(irPara(burger));
    leg->DividirItem(3);
    // 10 / 3 is cut to 3.33 and the last part takes the remainder, 10 - 2 x 3.33 = 3.34, so no
    // cent is lost. The quantity follows the same pattern: 0.33, 0.33 and 0.34 add up to 1.
    EXPECT_EQ(linhas(pedido), (QList<double>{3.33, 3.33, 3.34, 10}));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(quantidade) from pagamentoprodutopedido where codproduto = 2")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select max(quantidade) from pagamentoprodutopedido where codproduto = 2")).toDouble(), 0.34);

    // One payment pays two parts and the coke; reverting cancels it once and frees the coke.
    const auto r = conn().executar(QStringLiteral("select codpagamentoprodutopedido from pagamentoprodutopedido "
                                                  "where codpedido = :p order by sequencia, codpagamentoprodutopedido"),
                                   {{QStringLiteral("p"), pedido}});
    // Positions 0 and 1 are two burger parts and 3 is the coke: 3.33 + 3.33 + 10 = 16.66, the
    // amount paid next. Position 2, the part of 3.34, stays unpaid.
    const QString itens = QStringLiteral("%1,%2,%3").arg(r.valor(0, 0).toInt()).arg(r.valor(1, 0).toInt()).arg(r.valor(3, 0).toInt());
    const int pg1 = leg->InserirPagamento(Dinheiro, R("16.66"), itens);
    ASSERT_GT(pg1, 0) << perguntas.mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select nomepagador from pagamentoprodutopedido where codpagamentoparcial = :c limit 1"),
                    {{QStringLiteral("c"), pg1}}).toString(), QStringLiteral("Joana"));
    leg->AbrirListaPagamentoProduto(pedido);
    // The cursor stands on the unpaid part, so temPago can come out true just by looking at the
    // other parts of the same item.
    ASSERT_TRUE(lista.Locate(QStringLiteral("codpagamentoprodutopedido"), r.valor(2, 0).toInt()));
    QString msg;
    bool temPago = false;
    EXPECT_TRUE(leg->PodeReverterDivisao(temPago, msg));
    EXPECT_TRUE(temPago);
    EXPECT_TRUE(leg->ItemTemPagamento(valor(QStringLiteral("select sequencia from pagamentoprodutopedido "
                                                           "where codproduto = 2 limit 1")).toInt()));
    leg->ReverterDivisao();
    // The three parts are merged back into one row of 10. The payment covered three rows but is a
    // single record, hence one cancelled payment and no row left paid.
    EXPECT_EQ(linhas(pedido), (QList<double>{10, 10}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where cancelado")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago")).toInt(), 0);
    // The coke was paid together with the burger parts but was not itself divided, so there is
    // nothing to revert and the reason comes back in msg.
    ASSERT_TRUE(lista.Locate(QStringLiteral("codproduto"), 1));
    EXPECT_FALSE(leg->PodeReverterDivisao(temPago, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Esse Item Não Teve Divisão Para Ser Revertida!"));

    // Marked rows: their sum and codes; a paid row is not split.
    lista.First();
    lista.Edit();
    lista.FieldByName(QStringLiteral("marcador")).SetValue(true);
    lista.Post();
    QString codigos;
    // The codes come back in the form InserirPagamento takes as its item list, so they are passed
    // straight on below. The next check reads the code at the cursor, which must therefore still
    // stand on the marked row after the sum.
    EXPECT_EQ(leg->TotalItensMarcados(codigos), R("10"));
    EXPECT_EQ(codigos, QString::number(lista.FieldByName(QStringLiteral("codpagamentoprodutopedido")).AsInteger()));
    ASSERT_GT(leg->InserirPagamento(Dinheiro, R("10"), codigos), 0);
    leg->AbrirListaPagamentoProduto(pedido);
    // The row just paid was the first one before the list was reopened and is now found at the
    // end, so the reopened list places paid rows after unpaid ones.
    lista.Last();
    EXPECT_FALSE(leg->PodeDividirItem(msg));
    EXPECT_EQ(msg, QString::fromUtf8("Produto já foi pago!"));
}

// Runs the adjustments one after another on an order with 100 of products, 10 of commission and a
// total of 110. Each expected total depends on the adjustment left by the step before it.
TEST_F(LegadoTeste, AjustesClassicos) {
    const int pedido = mesaCom(1, 100);
    figuras(pedido, 100, 10, 110);
    leg->AbrirPagamentoLegado(pedido, tTipoPagamento::tpPedido);
    EXPECT_TRUE(visao.passos.contains(QStringLiteral("exibir 1130 Voltar")));
    // The ceiling is the products' 100, not the total of 110: one cent above it is refused with a
    // message and the total does not move.
    leg->AplicarAcrescimo(R("100.01"), QStringLiteral("x"));
    EXPECT_EQ(perguntas.mensagens, QStringList{QString::fromUtf8("Valor Do Acréscimo superior ao total de produtos!")});
    EXPECT_EQ(leg->TotalGeral(), R("110"));
    // A discount equal to the products is still accepted; what remains of the 110 is the 10 of
    // commission.
    leg->AplicarDesconto(R("100"), QStringLiteral("tudo"));
    EXPECT_EQ(leg->TotalGeral(), R("10"));
    // Less than half a cent is stored as given, yet it does not count as a discount that needs a
    // reason, so the reason reads back empty.
    leg->AplicarDesconto(R("0.004"), QStringLiteral("quase nada"));
    EXPECT_EQ(valor(QStringLiteral("select motivodesconto from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QString());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select descontopedido from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}}).toDouble(), 0.004);
    // Asking for the total the order has without adjustments brings both surcharge and discount to
    // 0. The reason given is stored all the same, under the discount.
    leg->AplicarTotal(R("110"), QStringLiteral("igual"));
    const auto r = conn().executar(QStringLiteral("select acrescimopedido, descontopedido, motivodesconto, motivoacrescimo "
                                                  "from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 0);
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("igual"));
    // The reason of a changed discount is asked; the same value keeps the stored one.
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    QString motivo;
    // A reason made of blanks counts as none, so the call returns false and the discount should
    // not go ahead.
    perguntas.motivo = QStringLiteral(" ");
    EXPECT_FALSE(leg->ObterMotivoDescontoAcrescimo(false, R("5"), motivo));
    perguntas.motivo = QStringLiteral("cliente\r\nantigo ");
    EXPECT_TRUE(leg->ObterMotivoDescontoAcrescimo(false, R("5"), motivo));
    // The line break became a single space and the trailing blank was dropped, so the reason is
    // kept on one line.
    EXPECT_EQ(motivo, QStringLiteral("cliente antigo"));
    leg->AplicarDesconto(R("5"), motivo);
    // The stored discount is 5, and a difference of 0.0005 counts as the same value.
    EXPECT_TRUE(leg->ObterMotivoDescontoAcrescimo(false, R("5.0005"), motivo));
    EXPECT_EQ(motivo, QStringLiteral("cliente antigo"));
    // Zeroing the commission: supervisor and reason.
    conn().executar(QStringLiteral("update configuracao2 set rest_senhaadmzerarcomissao = true"));
    // A rate of zero takes the path that zeroes the commission. The stored text is the
    // supervisor's name in parentheses and a space, here with nothing after it.
    leg->AplicarTaxa(Currency());
    EXPECT_EQ(valor(QStringLiteral("select motivocomissaozerada from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QStringLiteral("(GERENTE) "));
    EXPECT_TRUE(valor(QStringLiteral("select zerarcomissao from pedido where codpedido = :p"),
                      {{QStringLiteral("p"), pedido}}).toBool());
}

// The classic payment window on a supervised till that another terminal
// closed while it was open: the cash is refused with the system's sentence
// and nothing is written.
TEST_F(LegadoTeste, CaixaSupervisionadoFechadoNaoRecebe) {
    const int pedido = mesaCom(1, 30);
    conn().executar(QStringLiteral("update configuracao set operadorrestaurante = true"));
    // The window is opened while the till is still open, and the till is closed by SQL afterwards.
    // The refusal therefore has to come from a check made at the moment of payment.
    leg->AbrirPagamentoLegado(pedido, tTipoPagamento::tpPedido);
    conn().executar(QStringLiteral("update movimentoacumulado set datafinal = now() where codmovimentoacumulado = 10"));
    conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
    // 40 in cash on a bill of 30 would normally be taken with change, so the closed till is what
    // stops it.
    EXPECT_EQ(leg->InserirPagamento(Dinheiro, R("40")), 0);
    ASSERT_FALSE(perguntas.mensagens.isEmpty());
    EXPECT_EQ(perguntas.mensagens.last(),
              QString::fromUtf8(domain::venda::TController_PagamentoParcial::MensagemCaixaFechado));
    // The count includes cancelled rows: this refusal comes before anything is inserted, unlike
    // the abandoned credit sale in the next test, which leaves a cancelled row.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial")).toInt(), 0);
}

TEST_F(LegadoTeste, PagamentoEFechamentoClassicos) {
    const int pedido = mesaCom(1, 30);
    // Makes the payment forms post to the cash book, so that the counts of 0 in livrocaixa below
    // really prove something.
    conn().executar(QStringLiteral("update formapagamento set restlivrocaixa = true, codplanodecontascaixa = 3"));
    leg->AbrirPagamentoLegado(pedido, tTipoPagamento::tpPedido);
    // A credit sale whose customer picker is abandoned: cancelled quietly, 0, no cash book.
    EXPECT_EQ(leg->InserirPagamento(Crediario, R("10")), 0);
    EXPECT_TRUE(perguntas.mensagens.isEmpty());
    EXPECT_EQ(perguntas.perguntas, QStringList{QStringLiteral("cliente")});
    // The payment is written before the customer is asked for, so giving up leaves a cancelled row
    // and not an empty table.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where cancelado")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa")).toInt(), 0);
    // Above the limit: the administrator is asked.
    perguntas.cliente = Cliente;
    conn().executar(QStringLiteral("update cliente set limite = 5"));
    // The limit is 5, so 5.01 is one cent over. The administrator is asked and refuses by default,
    // which ends in the message and in 0.
    EXPECT_EQ(leg->InserirPagamento(Crediario, R("5.01")), 0);
    EXPECT_EQ(perguntas.mensagens, QStringList{QStringLiteral("Cliente Sem Limite Disponível")});
    EXPECT_TRUE(perguntas.perguntas.contains(QStringLiteral("admin")));
    EXPECT_EQ(leg->InserirPagamento(99, R("1")), 0);
    EXPECT_EQ(perguntas.mensagens.last(), QStringLiteral("Forma de Pagamento Não Localizada"));
    // Unpaid table: leaves with the payments, the table stays open.
    const int pg1 = leg->InserirPagamento(Dinheiro, R("10"));
    ASSERT_GT(pg1, 0);
    // 10 of 30 is paid. For a table this is no error: the window closes with true, and the fechado
    // column is what tells leaving from closing.
    leg->GravarPagamento();
    EXPECT_EQ(visao.passos.last(), QStringLiteral("fechar 1"));
    EXPECT_FALSE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toBool());
    // Paid: asked, then closed through the table controller.
    ASSERT_GT(leg->InserirPagamento(Cartao, R("20")), 0);
    // 10 + 20 settles the 30, so a confirmation is now asked; answering no must leave the order
    // open although it is fully paid.
    perguntas.sim = false;
    leg->GravarPagamento();
    EXPECT_FALSE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toBool());
    perguntas.sim = true;
    leg->GravarPagamento();
    EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toBool());
    EXPECT_EQ(visao.passos.last(), QStringLiteral("fechar 1"));
    // Cancelling all payments of the account.
    leg->CancelarPagamentos(tTipoPagamento::tpPedido, pedido);
    // Cancelling works on the order that was just closed, and it takes the cash-book entries of
    // its payments away too.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where not cancelado")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa")).toInt(), 0);
}

// A delivery follows stricter rules than a table: with 10 of 40 paid, GravarPagamento refuses with
// a message where a table would simply be left open.
TEST_F(LegadoTeste, EntregaECaixa) {
    const int e = entrega(40);
    leg->AbrirPagamentoLegado(e, tTipoPagamento::tpEntrega);
    EXPECT_TRUE(visao.passos.contains(QStringLiteral("exibir 539 Cancelar")));
    ASSERT_GT(leg->InserirPagamento(Dinheiro, R("10")), 0);
    leg->GravarPagamento();
    EXPECT_EQ(perguntas.mensagens.last(), QStringLiteral("Total Recebido Inferior ao Total!"));
    ASSERT_GT(leg->InserirPagamento(Dinheiro, R("50")), 0);
    leg->GravarPagamento();
    // 10 + 50 received on 40 leaves 20 of change, written to the delivery when it is closed.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select troco from entrega where codentrega = :e"), {{QStringLiteral("e"), e}}).toDouble(), 20);
    // Stamping the till: no open movement changes nothing; the forced stamp overwrites.
    conn().executar(QStringLiteral("update pagamentoparcial set codmovimentoacumulado = null"));
    // Both the payments' stamps and the till's movement are cleared, so the first call has nothing
    // to stamp with. Once the till has movement 10, the same call marks both payments and the
    // delivery itself.
    conn().executar(QStringLiteral("update caixa set codmovimentoacumulado = null"));
    leg->AtribuirCaixaEntrega(e);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codmovimentoacumulado is not null")).toInt(), 0);
    conn().executar(QStringLiteral("update caixa set codmovimentoacumulado = 10"));
    leg->AtribuirCaixaEntrega(e);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codmovimentoacumulado = 10")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from entrega where codentrega = :e"), {{QStringLiteral("e"), e}}).toInt(), 10);
    leg->AtualizarCaixaEntrega(0);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
