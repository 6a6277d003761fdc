// From the queue to the closed order and its receipt, on the real database
// with the real V2 account rules: a new delivery for a customer of a
// registered neighbourhood, "3*code" with options and a surcharge, paid in
// cash with change, guides printed, closed, then the receipt from the queue;
// and an order cancelled with a supervisor and a reason.
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "mesa/abridores_dialogos_v2.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;

namespace {

// Takes two orders through the real rules, one sold, paid, closed and given its receipt, the other
// part-paid and cancelled. Windows are replaced by callbacks: the queue's actions call the global
// openers, and closing the entry reaches payment through the port that SetUp fills. Queue, entry
// and account work on the fixture's database, so each test reads its outcome back from the tables
// and from the recorded prints and events. The openers outlive a test, so TearDown has to clear
// them.
class PontaAPonta : public EntregaV2 {
protected:
    void SetUp() override {
        // The base goes first: the connection, the product and payment keys and m_dm used below
        // come from it.
        EntregaV2::SetUp();
        auto& c = conn();
        // Change must be allowed on this payment method, as the first test hands over 100,00 for
        // an order of 72,50.
        c.executar("update formapagamento set tipotratamento = 'À Vista', permitetroco = true, nomepagamentonfce = 'Dinheiro', "
                   "exibirpdv = true where codformapagamento = :f", {{"f", m_dinheiro}});
        // Register 1 is open on movement 70, the same key as the movement row inserted below; the
        // two have to stay in step.
        c.executar("update caixa set operadoraberto = true, codmovimentoacumulado = 70 where codcaixa = 1");
        c.executar("insert into funcionario (nome, usuario) values ('CAIXA', 'caixa')");
        c.executar("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, datainicial) values (70, 1, now())");
        c.executar("update configuracao2 set fechamentoautomaticoentrega = true");
        // The first test picks a bacon surcharge on this product, so the product has to offer one.
        c.executar("update produto set ofereceracrescimo = true where codproduto = :p", {{"p", m_lanche}});
        pagamento::TContextoPagamentoRestV2 ctx;
        ctx.CodCaixa = 1;
        m_conta = std::make_unique<pagamento::TPagamentoRestV2>(c, ctx);
        // The V2 payment screen as the operator works it: 100,00 in cash, concluded.
        m_dm->Portas.AbrirPagamentoV2 = [this](int cod) {
            // The account is loaded for the order before anything is paid into it. A result of
            // zero or less from the insertion means refused, and the account is then left
            // unclosed.
            m_conta->CarregarContaV2(pagamento::TTipoPagamentoRestV2::tprEntrega, cod);
            QString msg;
            if (m_conta->InserirPagamentoV2(m_dinheiro, Currency::deInteiro(100), nullptr, msg) <= 0)
                return false;
            return m_conta->FecharContaV2(msg, false);
        };
        m_fila = std::make_unique<TRegrasFilaEntregaV2>(*m_dm, gravarAvisos());
    }
    void TearDown() override {
        // These are globals holding lambdas that capture the fixture or a test's locals by
        // reference. Left set, they would point at dead objects in the next test.
        AbridorLancamentoEntregaV2 = nullptr;
        AbridorSelecionarClienteEntregaV2 = nullptr;
        AbridorOpcoesItemEntregaV2 = nullptr;
        AbridorAcrescimoEntregaV2 = nullptr;
        AbridorCupomEntregaV2 = nullptr;
        mesa::AbridorMotivoCancelamentoV2 = nullptr;
        // Queue and account were built on m_dm and the connection, so they go before the base
        // takes those down.
        m_fila.reset();
        m_conta.reset();
        EntregaV2::TearDown();
    }
    std::unique_ptr<pagamento::TPagamentoRestV2> m_conta;
    std::unique_ptr<TRegrasFilaEntregaV2> m_fila;
};

TEST_F(PontaAPonta, NovaEntregaLancadaPagaComTrocoFechadaEComCupom) {
    AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    // Asked for 3, it gives both options and no third. For another number the list is cut or
    // padded to it: 1 would leave just Mal passado.
    AbridorOpcoesItemEntregaV2 = [](const QString&, int, int qtd, QVector<mesa::TOpcaoItemRestV2>& o) {
        o = {{1, 3, "Mal passado"}, {2, 3, "Ao ponto"}};
        o.resize(qtd == 3 ? 2 : qtd);
        return true;
    };
    // Three bacons at 1,50 add 4,50 to the 60,00 of burgers, and take three from the bacon stock.
    AbridorAcrescimoEntregaV2 = [this](const QString&, QVector<TAcrescimoEscolhidoRest>& a) {
        a = {{m_bacon, "Bacon", Currency::deDouble(1.5), 3}};
        return true;
    };
    bool fechou = false;
    // Runs inside Executar("novaentrega") below and does the whole entry there. Its return value
    // tells the queue how the entry ended, and fechou keeps the same answer for the test.
    AbridorLancamentoEntregaV2 = [&](int cod) {
        TRegrasLancamentoEntregaV2 tela(*m_dm, *m_comum, gravarAvisos());
        tela.Abrir(cod);
        EXPECT_EQ(tela.Totais().Taxa, Currency::deInteiro(8)) << "the neighbourhood's fee";
        EXPECT_EQ(tela.ResolverBusca(QString("3*%1").arg(m_lanche)), TResultadoBuscaV2::rbSucesso);
        // The scripted yes has to be waiting before the calls that follow it.
        m_dialogos.respostas = {true};
        tela.LancarItem("sem cebola", TCampoEntregaV2::ceObservacao);
        fechou = tela.Fechar("troco para 100");
        return fechou;
    };
    m_fila->Abrir("");
    ASSERT_TRUE(m_fila->Executar("novaentrega"));
    ASSERT_TRUE(fechou);
    // The queue is left standing on the order it has just created, which is how the test learns
    // its key.
    const int e = m_fila->CodAtual();
    ASSERT_GT(e, 0);
    // The sums: 64,50 of products plus the 8,00 fee is 72,50, and 100,00 less 72,50 is 27,50. The
    // values are compared as text, so the decimals count too: four in the amounts, two in the
    // change.
    const auto r = conn().executar("select status, taxaentrega, totalprodutos, taxatotalgeral, troco, etapa from entrega "
                                   "where codentrega = :e", {{"e", e}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Fechada");
    EXPECT_EQ(r.texto(0, 1), "8.0000");
    EXPECT_EQ(r.texto(0, 2), "64.5000") << "3 x 20,00 plus 3 x 1,50";
    EXPECT_EQ(r.texto(0, 3), "72.5000");
    EXPECT_EQ(r.texto(0, 4), "27.50") << "change of the 100,00";
    EXPECT_EQ(r.valor(0, 5).toString(), "FINALIZADO");
    // The typed note comes first, then the options joined by " , ", then the surcharges, each part
    // ending its line with CR LF.
    EXPECT_EQ(valor("select observacoes from produtoentrega where codentrega = :e and codproduto = :p", {{"e", e}, {"p", m_lanche}})
                  .toString(),
              "sem cebola\r\nMal passado , Ao ponto\r\nACRESC:  3 bacon\r\n");
    // Two rows, the burger and its bacon, both marked as printed.
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where codentrega = :e and impressao = '1'", {{"e", e}}), 2);
    // Both products start at 10 in stock and lose 3.
    EXPECT_EQ(estoque(m_lanche), 7);
    EXPECT_EQ(estoque(m_bacon), 7);
    // The whole list is compared, so an extra guide or another order of printing fails as well.
    EXPECT_EQ(m_impressos, (QStringList{QString("guia %1").arg(e), QString("producao %1").arg(e)}));
    EXPECT_TRUE(m_eventos.contains(QString("FINALIZACAO %1").arg(e)));

    // Its receipt from the queue.
    QString pedido;
    AbridorCupomEntregaV2 = [&](int cod, const QString& rotulo, double total) {
        pedido = QString("%1 %2 %3").arg(cod).arg(rotulo).arg(total);
        return true;
    };
    // The receipt is made for the current row, so the queue is placed on the order first.
    ASSERT_TRUE(m_fila->QFila.Locate("codentrega", e));
    EXPECT_EQ(m_fila->QFila.FieldByName("podecupom").AsString(), "1");
    EXPECT_TRUE(m_fila->Executar("cupom"));
    // One arg fills both %1, so order 12 reads "12 Entrega 12 72.5". The total comes as a plain
    // double, hence no trailing zero.
    EXPECT_EQ(pedido, QString("%1 Entrega %1 72.5").arg(e));
}

TEST_F(PontaAPonta, CancelarComSupervisorEMotivoDevolveEstoqueECancelaPagamentos) {
    conn().executar("update configuracao set cancelarcomsenha = true");
    conn().executar("update configuracao2 set rest_entrega_motivocancelamento = true, "
                    "rest_entrega_motivocancelamentoobrigatorio = true");
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TRegrasLancamentoEntregaV2 tela(*m_dm, *m_comum, gravarAvisos());
    tela.Abrir(e);
    tela.ResolverBusca(QString("2*%1").arg(m_batata));
    tela.LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // Paid in part and not concluded: the order stays open with a live payment of 5,00 for the
    // cancellation to undo.
    m_conta->CarregarContaV2(pagamento::TTipoPagamentoRestV2::tprEntrega, e);
    QString msg;
    ASSERT_GT(m_conta->InserirPagamentoV2(m_dinheiro, Currency::deInteiro(5), nullptr, msg), 0) << msg.toStdString();
    ASSERT_EQ(estoque(m_batata), 8);
    // The two flags arrive from the settings switched on above. The reason goes back through the
    // reference, and true confirms the dialog.
    mesa::AbridorMotivoCancelamentoV2 = [](const QString&, const QString&, const QString&, const QString&, bool pedir,
                                           bool obrigatorio, QString& motivo, const QString&, bool, const QString&) {
        EXPECT_TRUE(pedir && obrigatorio);
        motivo = "endereço errado";
        return true;
    };
    // Opened after the order exists, so that its row is in the list to be located.
    m_fila->Abrir("");
    ASSERT_TRUE(m_fila->QFila.Locate("codentrega", e));
    m_dialogos.respostas = {true};
    EXPECT_TRUE(m_fila->Executar("cancelar"));
    EXPECT_EQ(status(e), "Cancelada");
    // The supervisor's name is stored in brackets before the reason.
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "(CHEFE) endereço errado");
    EXPECT_EQ(estoque(m_batata), 10);
    // A null cancelado counts as a live payment, so a row left untouched would be caught here.
    EXPECT_EQ(inteiro("select count(*) from pagamentoparcial where codentrega = :e and not coalesce(cancelado, false)", {{"e", e}}), 0);
    EXPECT_TRUE(m_impressos.contains(QString("cancelamento %1").arg(e)));
    EXPECT_TRUE(m_eventos.contains(QString("CANCELAMENTO %1").arg(e)));
    EXPECT_EQ(m_fila->Contador("S_CANCELADA"), 1) << "reloaded";
}

} // namespace
