// Classic delivery and counter orders: items with add-ons and stock, the
// entry finished through the payment, closing, cancelling, reopening and the
// legacy payment repair, with the real classic payment's till stamp and
// payment cancellation wired in.
#include "entrega/classica_entrada.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/itens_entrega.h"
#include "entrega/ligacao/ligacao_entrega.h"
#include "domain/venda/caixa.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/transacoes_abertas.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/rotinas_entrega.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

namespace {

// Dialogs answered by script: Motivo, Opcoes and Cliente are set by a test before the call, and
// the other methods give fixed answers. No window opens, so the order code runs to its end in one
// thread.
class DialogosFalsos : public mesa::IDialogosLegadoRest {
public:
    QString Motivo;
    QString Opcoes;
    int Cliente = 0;
    void ConsultarClienteRest() override {}
    // Reports confirmation whatever the text is. A blank reason therefore reaches the cancellation
    // as a confirmed answer, which the case with a required reason and three typed spaces depends
    // on.
    bool PedirMotivoCancelamento(QString& m) override {
        m = Motivo;
        return true;
    }
    QString EscolherOpcoesProduto(int) override { return Opcoes; }
    bool EscolherOpcoesDoItem(const domain::TProduto&, domain::TProdutoPedido&) override { return false; }
    int LocalizarClienteRest() override { return Cliente; }
    int CadastrarClienteRapido(int c) override { return c; }
    int CadastrarClienteRapidoComDados(const QString&, const QString&) override { return 0; }
    bool EscolherMotivoCancelamento(const QStringList&, QString&, QString&) override { return false; }
};

// Wizard whose outcome is set by the test. Configurar leaves its vector argument untouched, so
// even wrConfigurado comes back with no inserted line. Chamadas counts the Configurar calls, not
// the Exige ones.
class WizardFalso : public IWizardEntrega {
public:
    TWizardMontadoResultado Resultado = TWizardMontadoResultado::wrCancelado;
    int Chamadas = 0;
    // The first flag alone decides. Tests switch the wizard on for a product by setting eh_fachada
    // in its row.
    bool Exige(bool EhFachada, bool) override { return EhFachada; }
    TWizardMontadoResultado Configurar(int, int, double, const QString&, QVector<int>&) override {
        ++Chamadas;
        return Resultado;
    }
};

} // namespace

// Fixture for a data module working on a real test database. Ports and notice hooks are replaced
// by lambdas that write to string lists, so a test acts through the public functions and then
// compares rows, stock and those lists.
class EntregaClassica : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        // The configuration tables are emptied and given one row each, so the updates without a
        // where clause in the tests change exactly that row.
        c.executar("delete from configuracao");
        // The fee of 6 turns one 20.00 burger into an order of 26.00, the amount pedidoPago pays.
        // Tests that need other settings update this row after SetUp.
        c.executar("insert into configuracao (taxaentrega, utilizarbaixaestoquerestaurante, estoquenegativo) values (6, true, false)");
        c.executar("delete from configuracao2");
        c.executar("insert into configuracao2 (codconfiguracao) values (1)");
        c.executar("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)");
        c.executar("insert into emitente (codcidade) values (1)");
        c.executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')");
        // Till 1 is the one given to the ports below, and 70 is its open movement. New and closed
        // orders are expected to carry 70.
        c.executar("insert into caixa (codcaixa, numerocaixa, restaurante, codmovimentoacumulado) values (1, 1, true, 70)");
        m_cliente = inteiro("insert into cliente (razaosocialnome) values ('Ana') returning codcliente");
        m_lanche = produto("X-Burger", 20, 10);
        m_bacon = produto("Bacon", 1.5, 10, "Acréscimo");
        // The third decimal exercises rounding: one unit at 0.999 must be stored as 1.0000, not
        // 0.9990.
        m_queijo = produto("Queijo", 0.999, 10, "Acréscimo");
        m_dinheiro = inteiro("insert into formapagamento (descricao, restlivrocaixa, codplanodecontascaixa) "
                             "values ('Dinheiro', true, 5) returning codformapagamento");

        m_dm = std::make_unique<TDMEntrega>(c);
        ligacao::TOpcoesLigacaoEntrega opcoes;
        opcoes.Pagamento.Conta.CodCaixa = 1;
        // The ports keep a pointer to this fixture member, so the data module has to be gone
        // before the member is destroyed.
        opcoes.Pagamento.Dialogos = &m_dialogos;
        opcoes.Impressao = [] { return nullptr; };
        opcoes.Dashboard = false;
        // The real ports are connected first and some are then replaced below. Those not replaced,
        // such as the payment cancellation, stay real; connecting after the replacements could
        // overwrite them.
        ligacao::LigarPortasEntrega(*m_dm, opcoes);
        auto& p = m_dm->Portas;
        p.Wizard = &m_wizard;
        // Gives only the outcome of the payment screen and posts no payment. False means the
        // screen was closed without confirming.
        p.AbrirPagamentoLegado = [this](int) { return m_pagou; };
        p.ImprimirGuiaEntrega = [this](int e) { m_impressos << QStringLiteral("guia %1").arg(e); };
        // Records entries such as "producao 7" or "cancelamento 7", with " alteracao" added when
        // the last flag is set. The third argument is not recorded. Exact comparison of the list
        // therefore also proves that a ticket was not printed as an alteration.
        p.ImprimirGuiaProducao = [this](int e, bool cancelamento, bool, bool alteracao) {
            m_impressos << QStringLiteral("%1 %2%3").arg(cancelamento ? "cancelamento" : "producao").arg(e).arg(alteracao ? " alteracao" : "");
            return true;
        };
        p.ConfirmarImpressao = [](const QString&) { return true; };
        // A separate session on the same database. It reads what others can see during a change,
        // and it carries the second TDMEntrega in the tests with two terminals.
        m_outra = banco().novaConexao();
        // Each event is staged with its change, on the order's own connection:
        // it must see the new status.
        p.Dashboard = [this](int e, const QString& op) {
            // The status is read when the event fires, giving entries such as "FINALIZACAO 1532
            // Fechada". An event staged ahead of its update would show "Aberta" here and fail the
            // comparison.
            m_eventos << QStringLiteral("%1 %2 %3").arg(op).arg(e).arg(
                m_dm->Conexao().executar("select status from entrega where codentrega = :e", {{"e", e}}).unicoValor().toString());
            // What another workstation sees meanwhile: staged inside the
            // change's transaction, it still sees the status before it.
            m_vistoDeFora << m_outra->executar("select status from entrega where codentrega = :e", {{"e", e}})
                                 .unicoValor()
                                 .toString();
        };
        // These hooks are globals and the lambdas capture this, so TearDown must clear them before
        // the fixture goes away. Notices go to m_avisos, while the window messages set below go to
        // m_mensagens.
        GanchoAvisoEntrega = [this](const QString& t) { m_avisos << t; };
        GanchoPerguntaEntrega = [this](const QString& t) {
            m_perguntas << t;
            return m_resposta;
        };
        JanelaAvisoEntrega = [this](const QString& t) { m_mensagens << t; };
        // Both kinds of question share m_perguntas and m_resposta, so a test checks the text and
        // the order of questions but not which hook asked.
        JanelaPerguntaEntrega = [this](const QString& t) {
            m_perguntas << t;
            return m_resposta;
        };
        m_acrescimos = {};
        // The add-on screen confirms with whatever m_acrescimos holds at the time of the call, so
        // a test fills it before adding the item.
        p.Telas.Acrescimos = [this](QVector<TAcrescimoEscolhidoRest>& e) {
            e = m_acrescimos;
            return true;
        };
    }
    // Hooks are cleared first because they point into this object. The module and the second
    // connection are then released while the database set up by the base class still exists, and
    // the base teardown comes last.
    void TearDown() override {
        GanchoAvisoEntrega = nullptr;
        GanchoPerguntaEntrega = nullptr;
        JanelaAvisoEntrega = nullptr;
        JanelaPerguntaEntrega = nullptr;
        m_dm.reset();
        m_outra.reset();
        TesteComBanco::TearDown();
    }
    // Also used with "insert ... returning" to get the new code. A null value reads as 0 here, so
    // checks that must tell null from zero use valor and isNull.
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    // Creates the product in group 1 and returns its code. Tests that need another group, a resale
    // price or a flag update the row afterwards.
    int produto(const char* nome, double preco, double estoque, const char* tipo = "Produto") {
        return inteiro("insert into produto (descricao, codgrupo, preco, quantidade, tipo, ofereceracrescimo, exibirtablet) "
                       "values (:d, 1, :p, :q, :t, true, true) returning codproduto",
                       {{"d", nome}, {"p", preco}, {"q", estoque}, {"t", tipo}});
    }
    double estoque(int prod) { return valor("select quantidade from produto where codproduto = :p", {{"p", prod}}).toDouble(); }
    QString status(int e) { return valor("select status from entrega where codentrega = :e", {{"e", e}}).toString(); }
    // An open delivery order with one X-Burger (20.00) and a cash payment of
    // 26.00 posted to the cash book.
    int pedidoPago() {
        // Creating the order also makes it the module's current one. LancarProdutoEntrega takes no
        // order code, so the item goes to the order created last.
        const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
        LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
        // The payment is written straight to the table, 20.00 for the item plus 6.00 for the fee.
        // This opens no screen and leaves the lists of events and prints empty for the test that
        // follows.
        const int pg = inteiro("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, descformapgto, cancelado) "
                               "values (:e, :f, 26, 0, 'Dinheiro', false) returning codpagamentoparcial",
                               {{"e", e}, {"f", m_dinheiro}});
        // The insert above makes only the payment row. This call adds the cash book entry, which
        // cancelling must remove and reopening must put back once.
        domain::venda::TController_LivroCaixa(conn()).LancarPagamentoParcial(pg, "ENTREGA", {});
        return e;
    }
    int livroCaixa(int e) { return inteiro("select count(*) from livrocaixa where codentrega = :e", {{"e", e}}); }

    // Declared before the dialogs and the wizard, it would be destroyed after them, since members
    // go in reverse order. The explicit reset in TearDown releases it while both still exist.
    std::unique_ptr<TDMEntrega> m_dm;
    std::unique_ptr<bd::Conexao> m_outra;
    DialogosFalsos m_dialogos;
    WizardFalso m_wizard;
    QVector<TAcrescimoEscolhidoRest> m_acrescimos;
    // The defaults follow the path where the operator agrees: payment confirmed and questions
    // answered yes. A test changes them just before the call it wants refused.
    bool m_pagou = true;
    bool m_resposta = true;
    int m_cliente = 0, m_lanche = 0, m_bacon = 0, m_queijo = 0, m_dinheiro = 0;
    // Google Test builds a new fixture for each test, so these lists start empty. Within a test
    // they accumulate, and both order and count matter in the comparisons.
    QStringList m_avisos, m_mensagens, m_perguntas, m_impressos, m_eventos, m_vistoDeFora;
};

// ---------------------------------------------------------------- items

struct CasoAcrescimos {
    // Written to rest_quebrarlinhaobsitens, which chooses between add-ons on one line and one
    // add-on per line. Values and stock are expected to be the same in both modes.
    bool quebrarLinha;
    const char* texto;
};

class AcrescimosEntrega : public EntregaClassica, public ::testing::WithParamInterface<CasoAcrescimos> {};

TEST_P(AcrescimosEntrega, ValorDosAcrescimosEntraNoItemPrincipalEOTextoNaObservacao) {
    conn().executar("update configuracao2 set rest_quebrarlinhaobsitens = :q", {{"q", GetParam().quebrarLinha}});
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // Two bacons at 1.50 make 3.00 and one cheese at 0.999 rounds to 1.00, so the main item
    // becomes 20 + 3 + 1 = 24.00.
    m_acrescimos = {{m_bacon, "Bacon", Currency::deDouble(1.5), 2}, {m_queijo, "Queijo", Currency::deDouble(0.999), 1}};
    // The last argument asks for the add-on offer. The question gets m_resposta, which is true,
    // and the add-on screen then supplies m_acrescimos.
    const int seq = LancarProdutoEntrega(*m_dm, m_lanche, "sem cebola", Currency::deInteiro(20), Currency::deInteiro(20), 1, true);
    ASSERT_GT(seq, 0);
    EXPECT_EQ(m_perguntas, QStringList{"Oferecer acréscimo?"});
    const auto r = conn().executar("select valortotal, valorunitario, observacoes, impressao from produtoentrega where sequencia = :s",
                                   {{"s", seq}});
    EXPECT_EQ(r.texto(0, 0), "24.0000");
    EXPECT_EQ(r.texto(0, 1), "24.0000");
    EXPECT_EQ(r.valor(0, 2).toString(), QString("OBS: sem cebola\r\n") + GetParam().texto);
    EXPECT_EQ(r.valor(0, 3).toString(), "R") << "held until the entry is finished";
    // Each add-on is also a row of its own, linked to the main item by sequenciaacrescimo. It
    // keeps its own value there, although that value is already inside the main item's 24.00.
    const auto a = conn().executar("select valortotal from produtoentrega where sequenciaacrescimo = :s order by sequencia",
                                   {{"s", seq}});
    ASSERT_EQ(a.linhas(), 2);
    EXPECT_EQ(a.texto(0, 0), "3.0000");
    EXPECT_EQ(a.texto(1, 0), "1.0000");
    // Folded: 24.00, not 28.00, plus the fee of 6.00.
    EXPECT_EQ(conn().executar("select totalprodutos, taxatotalgeral from entrega where codentrega = :e", {{"e", e}}).texto(0, 0), "24.0000");
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 9);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), 8);
    EXPECT_DOUBLE_EQ(estoque(m_queijo), 9);

    // An item with add-ons is not altered; deleting it returns every stock.
    QString msg;
    EXPECT_FALSE(PodeAlterarProdutoEntrega(*m_dm, seq, msg)) << "also with one add-on per line";
    EXPECT_EQ(msg, "Produto com acréscimo. Não é possível alterar!");
    // Only the main item's sequence is passed. The count of zero below shows that the two add-on
    // rows go with it, and bacon goes from 8 back to 10 because its row held two units.
    ApagarProdutoEntrega(*m_dm, seq);
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where codentrega = :e", {{"e", e}}), 0);
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 10);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), 10);
    EXPECT_DOUBLE_EQ(estoque(m_queijo), 10);
    EXPECT_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", e}}).toDouble(), 0);
}

// Names entered as Bacon and Queijo come out in lower case after their quantity. The short form
// joins them with a comma, the other indents each by eight spaces, and both end in a line break.
// The comparison is exact, so spacing matters.
INSTANTIATE_TEST_SUITE_P(Modos, AcrescimosEntrega,
                         ::testing::Values(CasoAcrescimos{false, "ACRESC:  2 bacon, 1 queijo\r\n"},
                                           CasoAcrescimos{true, "ACRESC:\r\n        2 bacon\r\n        1 queijo\r\n"}));

TEST_F(EntregaClassica, ProdutoQuantidadeZeroEstoqueEAssistente) {
    const int e = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // Stamped with the workstation's till and its open movement.
    EXPECT_EQ(conn().executar("select codcaixa, codmovimentoacumulado from entrega where codentrega = :e", {{"e", e}}).valor(0, 1).toInt(), 70);
    // A quantity of 0 is accepted and stored as 1, as the check on the saved row shows.
    const int seq = LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 0, false);
    // Loads the row into TabProdutoEntrega, from which the next check reads.
    m_dm->CarregarProdutoEntrega(seq);
    EXPECT_EQ(m_dm->TabProdutoEntrega.FieldByName("impressao").AsString(), "R") << "held until the entry is finished";
    EXPECT_EQ(valor("select quantidade from produtoentrega where sequencia = :s", {{"s", seq}}).toDouble(), 1);
    EXPECT_EQ(m_dm->QListaProdutoEntrega.RecordCount(), 1);

    // More than the stock holds: refused, nothing written.
    EXPECT_EQ(LancarProdutoEntrega(*m_dm, m_lanche, {}, {}, {}, 50, false), 0);
    EXPECT_EQ(m_avisos.value(0), "Produto sem estoque disponível.");
    // An unknown product.
    EXPECT_EQ(LancarProdutoEntrega(*m_dm, 9999, {}, {}, {}, 1, false), 0);
    EXPECT_EQ(m_avisos.value(1), "Erro ao adicionar produto.");

    // A built-to-order product: cancelled wizard adds nothing; no structure adds it as usual.
    conn().executar("update produto set eh_fachada = true where codproduto = :p", {{"p", m_lanche}});
    // The wizard starts with wrCancelado, so nothing is added here. The same call after
    // wrSemEstrutura adds an ordinary line, giving two wizard calls but only two rows in total
    // with the first item.
    EXPECT_EQ(LancarProdutoEntrega(*m_dm, m_lanche, {}, {}, {}, 1, false), 0);
    m_wizard.Resultado = TWizardMontadoResultado::wrSemEstrutura;
    EXPECT_GT(LancarProdutoEntrega(*m_dm, m_lanche, {}, {}, {}, 1, false), 0);
    EXPECT_EQ(m_wizard.Chamadas, 2);
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where codentrega = :e", {{"e", e}}), 2);

    // Altering to the same values writes nothing; a new quantity recomputes the total.
    const QString obs = valor("select observacoes from produtoentrega where sequencia = :s", {{"s", seq}}).toString();
    // The stored text is passed back unchanged along with quantity 1. A difference in either value
    // would count as an alteration.
    EXPECT_FALSE(AlterarProdutoEntrega(*m_dm, seq, 1, obs));
    EXPECT_TRUE(AlterarProdutoEntrega(*m_dm, seq, 3, "bem passado"));
    EXPECT_EQ(conn().executar("select valortotal from produtoentrega where sequencia = :s", {{"s", seq}}).texto(0, 0), "60.0000");
    // Two lines of one unit took the stock from 10 to 8. Raising the first from 1 to 3 takes only
    // the difference of two units, leaving 6.
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 6) << "the stock follows the altered quantity";
}

// Two 59,90/kg lines changed to 0,452 kg: each is 27,0748, stored to cents
// (27,07) so the order and its receipt's items add up to the same 54,14.
TEST_F(EntregaClassica, QuantidadeAlteradaGuardaCentavos) {
    conn().executar("update configuracao set estoquenegativo = true");
    const int picanha = produto("Picanha kg", 59.90, 10);
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The price is built from text so that it does not pass through a double before the
    // multiplication.
    const Currency preco = Currency::deTexto("59.90");
    QList<int> seqs;
    for (int i = 0; i < 2; ++i)
        seqs << LancarProdutoEntrega(*m_dm, picanha, {}, preco, preco, 1, false);
    for (int seq : seqs) {
        ASSERT_GT(seq, 0);
        EXPECT_TRUE(AlterarProdutoEntrega(*m_dm, seq, 0.452, QString()));
        EXPECT_EQ(conn().executar("select valortotal from produtoentrega where sequencia = :s", {{"s", seq}}).texto(0, 0),
                  "27.0700");
    }
    // Adding the exact values would give 54.1496, which rounds to 54.15. The expected 54.14 shows
    // that the order adds the lines as stored, already rounded to cents.
    EXPECT_EQ(conn().executar("select totalprodutos from entrega where codentrega = :e", {{"e", e}}).texto(0, 0),
              "54.1400");
}

// The classic entry's line total is exact: 0,25 kg x 4,22 is 1,055, a half
// cent that goes up (a double product lies just below it).
TEST(EntradaEntregaClassica, TotalDoItemNoMeioCentavo) {
    struct Caso {
        double q;
        const char* unitario;
        // The other rows follow the same rule: 0.5 x 2.25 and 0.3 x 3.75 are both 1.125 and go up
        // to 1.13, while 0.452 x 59.90 is 27.0748 and goes down to 27.07.
        const char* total;
    } casos[] = {{0.25, "4.22", "1.06"}, {0.5, "2.25", "1.13"}, {0.452, "59.90", "27.07"}, {0.3, "3.75", "1.13"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unitario);
        EXPECT_EQ(TotalDoItem(c.q, Currency::deTexto(QString::fromLatin1(c.unitario))),
                  Currency::deTexto(QString::fromLatin1(c.total)));
    }
}

// ---------------------------------------------------------------- finishing and closing

TEST_F(EntregaClassica, GravarSemItensNadaMuda) {
    m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // The payment answer is true by default, so it is the missing item that makes this return
    // false. The refusal leaves no print and no event behind.
    EXPECT_FALSE(GravarEntrega(*m_dm, false));
    EXPECT_EQ(m_avisos, QStringList{"Lance ao menos um item antes de fechar."});
    EXPECT_TRUE(m_impressos.isEmpty());
    EXPECT_TRUE(m_eventos.isEmpty());
}

TEST_F(EntregaClassica, GravarPeloPagamentoEFechamentoAutomatico) {
    // Only the counter setting is switched on. The same finishing call must therefore leave the
    // delivery order open and close the counter order.
    conn().executar("update configuracao set fechamentoautomaticobalcao = true");
    // A payment screen closed without confirming: open, nothing printed.
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
    m_pagou = false;
    EXPECT_FALSE(GravarEntrega(*m_dm, false));
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_TRUE(m_impressos.isEmpty());
    // Paid: a delivery order stays open (its automatic close is off).
    m_pagou = true;
    // The same order is finished again after the refused attempt, which shows that an unconfirmed
    // payment leaves it ready for another try.
    EXPECT_TRUE(GravarEntrega(*m_dm, false));
    EXPECT_EQ(status(e), "Aberta");
    // A counter order closes itself.
    const int b = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // Creating the counter order made it current, so this item and the finishing call below act on
    // it and no longer on the delivery order.
    LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
    EXPECT_TRUE(GravarEntrega(*m_dm, false));
    const auto r = conn().executar("select status, etapa, datahorafechamento is not null, codmovimentoacumulado "
                                   "from entrega where codentrega = :e", {{"e", b}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Fechada");
    EXPECT_EQ(r.valor(0, 1).toString(), "FINALIZADO");
    EXPECT_TRUE(r.valor(0, 2).toBool());
    EXPECT_EQ(r.valor(0, 3).toInt(), 70);
    // The guide comes before the production ticket for each order. The first order appears once,
    // so its refused attempt printed nothing.
    EXPECT_EQ(m_impressos, (QStringList{QString("guia %1").arg(e), QString("producao %1").arg(e),
                                        QString("guia %1").arg(b), QString("producao %1").arg(b)}));
    // An order that stays open is reported as LANCAMENTO. One that closes in the same step is
    // reported only as FINALIZACAO, with no LANCAMENTO before it.
    EXPECT_EQ(m_eventos, (QStringList{QString("LANCAMENTO %1 Aberta").arg(e), QString("FINALIZACAO %1 Fechada").arg(b)}));
    // The counter close stages its snapshot before its commit: a program
    // killed right after the commit leaves it staged.
    EXPECT_EQ(m_vistoDeFora.value(1), "Aberta");
}

TEST_F(EntregaClassica, FecharPerguntaPeloCodigoDoPedido) {
    // PostgreSQL hands out the value after the one set here, so the next order gets code 1532.
    conn().executar("select setval('entrega_codentrega_seq', 1531)");
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    ASSERT_EQ(e, 1532);
    // The daily number is made different from the code. A question or event that used 12 instead
    // of 1532 would then fail the comparison.
    conn().executar("update entrega set sequenciadiariaentrega = 12 where codentrega = 1532");
    m_resposta = false;
    EXPECT_FALSE(FecharPedidoEntrega(*m_dm, e, true, false));
    EXPECT_EQ(m_perguntas, QStringList{"Fechar o pedido nº 1532?"});
    m_resposta = true;
    EXPECT_TRUE(FecharPedidoEntrega(*m_dm, e, true, false));
    EXPECT_EQ(status(e), "Fechada");
    EXPECT_EQ(m_avisos.last(), "Pedido fechado.");
    // A repeated close returns false with a notice, and the list below still holds a single event.
    EXPECT_FALSE(FecharPedidoEntrega(*m_dm, e, false, false));
    EXPECT_EQ(m_avisos.last(), "Este pedido já está fechado.");
    EXPECT_EQ(m_eventos, QStringList{"FINALIZACAO 1532 Fechada"});
}

TEST_F(EntregaClassica, FechamentoEmLote) {
    const int e = pedidoPago();
    QString msg;
    // A payment check that refuses. Its message must come back to the caller unchanged in msg, so
    // that a batch can report the reason for each order.
    m_dm->Portas.FecharContaEntregaV2 = [](int, QString& m) {
        m = "Falta pagar R$ 3,00";
        return false;
    };
    EXPECT_FALSE(FecharEntregaEmLote(*m_dm, e, msg));
    EXPECT_EQ(msg, "Falta pagar R$ 3,00");
    // This check accepts without writing anything, so the change of status comes from
    // FecharEntregaEmLote itself. The last call proves it by finding the order no longer open.
    m_dm->Portas.FecharContaEntregaV2 = [](int, QString&) { return true; };
    // A fixed request time makes the result predictable: the batch close is expected to store this
    // time as the stage time, not the current time.
    conn().executar("update entrega set datahorasolicitacao = '2026-12-18 10:00' where codentrega = :e", {{"e", e}});
    EXPECT_TRUE(FecharEntregaEmLote(*m_dm, e, msg));
    EXPECT_EQ(valor("select datahoraetapa from entrega where codentrega = :e", {{"e", e}}).toDateTime(),
              QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    EXPECT_FALSE(FecharEntregaEmLote(*m_dm, e, msg));
    EXPECT_EQ(msg, "não está mais aberto");
}

// ---------------------------------------------------------------- cancelling and reopening

TEST_F(EntregaClassica, CancelarDevolveEstoqueCaixaEPagamentosEReabrirRefaz) {
    const int e = pedidoPago();
    ASSERT_DOUBLE_EQ(estoque(m_lanche), 9);
    ASSERT_EQ(livroCaixa(e), 1);
    // One call undoes everything pedidoPago did: stock goes from 9 to 10, the cash book from one
    // entry to none, and no payment remains uncancelled. The order also gets the till and a
    // closing time.
    CancelarEntrega(*m_dm, e, false);
    const auto r = conn().executar("select status, motivocancelamento, codcaixa, datahorafechamento is not null "
                                   "from entrega where codentrega = :e", {{"e", e}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Cancelada");
    EXPECT_EQ(r.valor(0, 2).toInt(), 1);
    EXPECT_TRUE(r.valor(0, 3).toBool());
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 10);
    EXPECT_EQ(livroCaixa(e), 0);
    EXPECT_EQ(inteiro("select count(*) from pagamentoparcial where codentrega = :e and not cancelado", {{"e", e}}), 0);
    EXPECT_EQ(m_impressos.last(), QString("cancelamento %1").arg(e));
    EXPECT_EQ(m_eventos, QStringList{QString("CANCELAMENTO %1 Cancelada").arg(e)});

    // Cancelled or closed orders are not cancelled by code again.
    CancelarEntrega(*m_dm, e, true);
    EXPECT_EQ(m_mensagens.last(), "Pedido já está cancelada.");

    // Reopening: open again, its reason kept, its stock out again, no dashboard event.
    conn().executar("update entrega set motivocancelamento = 'cliente desistiu' where codentrega = :e", {{"e", e}});
    ReabrirEntrega(*m_dm, e);
    EXPECT_EQ(m_perguntas.last(), QString("Reabrir o pedido nº %1?").arg(e));
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "cliente desistiu");
    EXPECT_TRUE(valor("select datahorafechamento from entrega where codentrega = :e", {{"e", e}}).isNull());
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 9);
    // The single event is the one from the cancellation, so neither reopening nor its refused
    // repetition adds another.
    EXPECT_EQ(m_eventos.size(), 1);
    ReabrirEntrega(*m_dm, e);
    EXPECT_EQ(m_avisos.last(), "Este pedido já está aberto.");
}

TEST_F(EntregaClassica, ReabrirFechadoRelancaOLivroCaixaSemDobrar) {
    const int e = pedidoPago();
    FecharPedidoEntrega(*m_dm, e, false, false);
    // The payment already has its cash book entry when a closed order is reopened. The count must
    // still be 1, since posting it again without removing the old entry would make it 2.
    ReabrirEntrega(*m_dm, e);
    ReabrirEntrega(*m_dm, e); // refused: already open
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_EQ(livroCaixa(e), 1);
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 9);
    // Closed orders are refused by code; the entry screen's cancel does not look.
    FecharPedidoEntrega(*m_dm, e, false, false);
    CancelarEntrega(*m_dm, e, true);
    EXPECT_EQ(m_mensagens.last(), "Impossível cancelar este Pedido Pois ele esta como Fechado!");
    // Takes no order code and works on the module's current order. It cancels the closed order
    // that the previous call, made by code, refused.
    EXPECT_TRUE(PedirCancelamentoEntrega(*m_dm));
    EXPECT_EQ(status(e), "Cancelada");
}

TEST_F(EntregaClassica, FalhaNoCancelamentoNaoDeixaNadaPelaMetade) {
    const int e = pedidoPago();
    // The failure strikes in the middle of the cancellation. Status, stock and cash book must all
    // keep their earlier values, so these changes have to share one transaction that is rolled
    // back.
    m_dm->Portas.CancelarPagamentos = [](int) { throw std::runtime_error("queda da conexão"); };
    // The exception must reach the caller and not be turned into a notice.
    EXPECT_THROW(CancelarEntrega(*m_dm, e, false), std::runtime_error);
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 9);
    EXPECT_EQ(livroCaixa(e), 1);
    EXPECT_TRUE(m_impressos.isEmpty());
    EXPECT_TRUE(m_eventos.isEmpty());
}

// One row of the cancellation table: three settings, the answer to the permission request, the
// typed reason and the expected result. The field gravado is compared only when cancela is true.
struct CasoMotivo {
    bool senha, motivo, obrigatorio;
    bool liberado;
    const char* digitado;
    bool cancela;
    const char* gravado;
};

class MotivoCancelamento : public EntregaClassica, public ::testing::WithParamInterface<CasoMotivo> {};

TEST_P(MotivoCancelamento, PermissaoEMotivo) {
    const auto& k = GetParam();
    conn().executar("update configuracao set cancelarcomsenha = :s", {{"s", k.senha}});
    conn().executar("update configuracao2 set rest_entrega_motivocancelamento = :m, "
                    "rest_entrega_motivocancelamentoobrigatorio = :o", {{"m", k.motivo}, {"o", k.obrigatorio}});
    // The spaces around the name are expected to be trimmed, since the stored reason begins with
    // "(Bia)".
    m_dm->Portas.LiberarCancelamento = [&] { return TLiberacaoEntrega{k.liberado, " Bia "}; };
    m_dialogos.Motivo = k.digitado;
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // Cancels by code, and the order has no items, so the result depends only on permission and
    // reason.
    CancelarEntrega(*m_dm, e, true);
    EXPECT_EQ(status(e), k.cancela ? "Cancelada" : "Aberta");
    if (k.cancela) {
        EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), k.gravado);
    }
}

// With permission and no reason asked, "(Bia) " is stored with its trailing space. A denied
// permission leaves the order open even with a reason typed. Three spaces count as empty when a
// reason is required, and without the permission step the typed text is stored alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, MotivoCancelamento,
    ::testing::Values(CasoMotivo{false, false, false, false, "", true, ""},
                      CasoMotivo{true, true, false, true, " sem troco ", true, "(Bia) sem troco"},
                      CasoMotivo{true, false, false, true, "", true, "(Bia) "},
                      CasoMotivo{true, true, false, false, "x", false, ""},
                      CasoMotivo{false, true, true, false, "   ", false, ""},
                      CasoMotivo{false, true, true, false, "errado", true, "errado"}));

TEST_F(EntregaClassica, PedidoSemItensAoFecharAEntradaLegada) {
    const int e = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // The order is still empty when this returns, so it is cancelled with a fixed reason. The
    // cancellation is reported to the dashboard like one made by an operator.
    m_dm->AbrirEntregaNova(false);
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "Lancamento sem itens");
    EXPECT_EQ(m_eventos, QStringList{QString("CANCELAMENTO %1 Cancelada").arg(e)});
    // An order being altered is left alone.
    const int a = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // This order is just as empty, but it was opened for alteration. EmAlteracao is what
    // distinguishes it from an abandoned new entry.
    m_dm->AlterarEntrega(a, false);
    EXPECT_EQ(m_perguntas.last(), "Deseja alterar este Pedido?");
    EXPECT_TRUE(m_dm->EmAlteracao);
    EXPECT_EQ(status(a), "Aberta");
    m_dm->AlterarEntrega(e, false);
    EXPECT_EQ(m_mensagens.last(), "Impossível alterar este Pedido.");
}

// ---------------------------------------------------------------- start-up repair, list, courier, customer

TEST_F(EntregaClassica, AjustePagamentoLegadoUmaVezSo) {
    const int e1 = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int e2 = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int e3 = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The old payment is only a text in upper case, yet it must match the registered "Dinheiro".
    // The amount comes from the total of 30, the change is kept, and the payment time is taken
    // from the request time.
    conn().executar("update entrega set taxatotalgeral = 30, troco = 5, pgto = 'DINHEIRO', "
                    "datahorasolicitacao = '2026-12-01 19:30:00' where codentrega = :e", {{"e", e1}});
    // Here the form is given by its code and a cash amount is present. The repair must use the 50
    // handed over and not the total of 30.
    conn().executar("update entrega set taxatotalgeral = 30, pagamentoemdinheiro = 50, formapagamento = :f "
                    "where codentrega = :e", {{"e", e2}, {"f", m_dinheiro}});
    // No payment row is expected for this order, which is why the result has two rows for three
    // orders.
    conn().executar("update entrega set pgto = 'Vale' where codentrega = :e", {{"e", e3}});
    AjustarPagamentoEntregas(*m_dm);
    // The second run must find nothing left to do. If it converted the orders again there would be
    // four rows.
    AjustarPagamentoEntregas(*m_dm);
    const auto r = conn().executar("select codentrega, valorpago, troco, descformapgto, horapagamento from pagamentoparcial "
                                   "order by codentrega");
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 0).toInt(), e1);
    EXPECT_EQ(r.texto(0, 1), "30.0000");
    EXPECT_EQ(r.valor(0, 2).toDouble(), 5);
    EXPECT_EQ(r.valor(0, 3).toString(), "Dinheiro");
    EXPECT_EQ(r.valor(0, 4).toTime(), QTime(19, 30));
    EXPECT_EQ(r.texto(1, 1), "50.0000");
}

TEST_F(EntregaClassica, ListaDoDiaComLimitesDeSegundos) {
    // The fixed clock supplies today's date for blank filters and the current time for the time
    // spent, so both are predictable.
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 18), QTime(20, 0)));
    const int a = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int b = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    const int c = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    // The three times sit on the edges of the filters: exactly midnight, one second later, and the
    // last second of the minute 19:30.
    conn().executar("update entrega set datahorasolicitacao = '2026-12-18 00:00:00' where codentrega = :e", {{"e", a}});
    conn().executar("update entrega set datahorasolicitacao = '2026-12-18 00:00:01' where codentrega = :e", {{"e", b}});
    conn().executar("update entrega set datahorasolicitacao = '2026-12-18 19:30:59', codfuncionarioentrega = "
                    "(select min(codfuncionario) from funcionario) where codentrega = :e", {{"e", c}});
    auto lista = [&](const QString& tipo, const QString& d1, const QString& h1, const QString& h2) {
        m_dm->ListarEntregas(tipo, "TODOS", d1, d1, h1, h2);
        QList<int> r;
        for (m_dm->QListaEntrega.First(); !m_dm->QListaEntrega.Eof(); m_dm->QListaEntrega.Next())
            r << int(m_dm->QListaEntrega.FieldByName("codentrega").AsInteger());
        return r;
    };
    // Blank dates mean the current day and blank times the whole of it. The day starts one second
    // after midnight, so the order at 00:00:00 is left out.
    EXPECT_EQ(lista("TODOS", "", "", ""), (QList<int>{b, c}));
    // The upper limit covers its whole minute: 19:30 to 19:30 still includes the order at
    // 19:30:59.
    EXPECT_EQ(lista("TODOS", "18/12/2026", "19:30", "19:30"), QList<int>{c});
    EXPECT_EQ(lista("ENTREGA", "18/12/2026", "", ""), QList<int>{});
    EXPECT_EQ(lista("BALCAO", "17/12/2026", "", ""), QList<int>{});
    conn().executar("update configuracao set sequenciadiaria = true");
    // An edit mask with nothing typed must count as a blank filter, not as an invalid date or
    // time.
    lista("BALCAO", "  /  /    ", "  :  ", "");
    ASSERT_TRUE(m_dm->QListaEntrega.Locate("codentrega", c));
    EXPECT_EQ(m_dm->QListaEntrega.FieldByName("codigo").AsInteger(), 2);
    // From 19:30:59 to the fixed 20:00:00 there are 29 minutes and one second.
    EXPECT_EQ(m_dm->QListaEntrega.FieldByName("tempo_permanecido").AsString(), "00:29:01");
}

TEST_F(EntregaClassica, EntregadorEClienteDoPedido) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int f = inteiro("insert into funcionario (nome) values ('Caio') returning codfuncionario");
    int escolhido = f;
    bool confirmou = true;
    // The screen is driven by the two local variables, captured by reference, so changing them
    // between calls changes its answer without replacing the port.
    m_dm->Portas.Telas.EntregadorLegado = [&](int& cod) {
        cod = escolhido;
        return confirmou;
    };
    EXPECT_FALSE(m_dm->InformarEntregador(0, false));
    EXPECT_TRUE(m_dm->InformarEntregador(e, false));
    EXPECT_EQ(inteiro("select codfuncionarioentrega from entrega where codentrega = :e", {{"e", e}}), f);
    // Confirming with code 0 removes the courier. The column must become null, which valor can
    // tell apart from a stored 0.
    escolhido = 0;
    EXPECT_TRUE(m_dm->InformarEntregador(e, false));
    EXPECT_TRUE(valor("select codfuncionarioentrega from entrega where codentrega = :e", {{"e", e}}).isNull());
    confirmou = false;
    EXPECT_FALSE(m_dm->InformarEntregador(e, false));

    const int outro = inteiro("insert into cliente (razaosocialnome) values ('Bruno') returning codcliente");
    m_dialogos.Cliente = outro;
    m_dm->TrocarClienteEntrega();
    EXPECT_EQ(m_dm->QClienteEntrega.FieldByName("razaosocialnome").AsString(), "Bruno");
    // A search that returns 0 chose nobody, so the order must keep the customer set just before.
    m_dialogos.Cliente = 0;
    m_dm->TrocarClienteEntrega();
    EXPECT_EQ(inteiro("select codcliente from entrega where codentrega = :e", {{"e", e}}), outro);
    // The lists, the guide and the receipt read the order's own name first.
    EXPECT_EQ(valor("select nomecliente from entrega where codentrega = :e", {{"e", e}}).toString(), "Bruno");
}

TEST_F(EntregaClassica, CancelamentoNoOutroTerminalDuranteOPagamentoImpedeOFechamento) {
    const int e = pedidoPago();
    // The second terminal is a module of its own on the other connection. Its ports are not
    // connected by SetUp, so the payment cancellation it needs is given here as an empty function.
    TDMEntrega outro(*m_outra);
    outro.Portas.CancelarPagamentos = [](int) {};
    // The order is cancelled while the payment screen is up, and the screen still reports success.
    // The close must therefore look at the status again after payment instead of relying on what
    // it read before.
    m_dm->Portas.AbrirPagamentoLegado = [&](int cod) {
        CancelarEntrega(outro, cod, false);
        return true;
    };
    EXPECT_FALSE(FecharPedidoEntrega(*m_dm, e, false, false));
    EXPECT_EQ(m_avisos.last(), "Pedido cancelado não se fecha.");
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_TRUE(m_eventos.isEmpty()) << "the other terminal has no dashboard";
}

// A screen opened before another terminal cancelled or closed the order: its
// item changes are refused under the order's lock, with stock and rows untouched.
TEST_F(EntregaClassica, ItensDeTelaVelhaNaoEntramEmPedidoEncerradoNoOutroTerminal) {
    for (const bool cancelar : {true, false}) {
        SCOPED_TRACE(cancelar ? "cancelled" : "closed");
        const int e = pedidoPago();
        // The order has a single item, so the highest sequence is that item.
        const int seq = inteiro("select max(sequencia) from produtoentrega where codentrega = :e", {{"e", e}});
        TDMEntrega outro(*m_outra);
        outro.Portas.CancelarPagamentos = [](int) {};
        if (cancelar)
            CancelarEntrega(outro, e, false);
        else
            MarcarEntregaFechada(outro, e);
        // Measured after the other terminal acts, because cancelling returns a unit: the reference
        // is 10 in the first pass and 9 in the second.
        const double antes = estoque(m_lanche);
        const int linhas = inteiro("select count(*) from produtoentrega where codentrega = :e", {{"e", e}});
        const double quantidade = valor("select quantidade from produtoentrega where sequencia = :s", {{"s", seq}}).toDouble();
        m_avisos.clear();
        // While the operator reads the notice nothing holds the delivery: no
        // transaction of this screen, and another terminal locks its row at once.
        QList<int> transacoes;
        QList<bool> livre;
        GanchoAvisoEntrega = [&](const QString& t) {
            m_avisos << t;
            // Counted before the probe below opens its own transaction, which would otherwise be
            // included.
            transacoes << bd::TransacoesAbertasNaThread();
            bd::Transacao tr(*m_outra);
            try {
                // With nowait PostgreSQL raises an error at once if the row is locked. A plain
                // lock request would wait for this same thread and hang the test.
                m_outra->executar("select 1 from entrega where codentrega = :e for update nowait", {{"e", e}});
                livre << true;
            } catch (const bd::ErroBD&) {
                livre << false;
            }
        };

        EXPECT_EQ(LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false), 0);
        EXPECT_FALSE(AlterarProdutoEntrega(*m_dm, seq, 3, QString()));
        ApagarProdutoEntrega(*m_dm, seq);
        // A list with one default add-on is passed so that the call has something to add. The
        // empty result must come from the closed order and not from an empty request.
        EXPECT_TRUE(LancarAcrescimosEntrega(*m_dm, seq, {TAcrescimoEscolhidoRest{}}).isEmpty());

        // One entry for each of the four calls above, so each gave exactly one notice and gave it
        // after its transaction had ended.
        EXPECT_EQ(transacoes, (QList<int>{0, 0, 0, 0}));
        EXPECT_EQ(livre, (QList<bool>{true, true, true, true}));
        // The last notice belongs to the add-on call and was already counted above. The three left
        // are those for adding, altering and deleting the item.
        m_avisos.removeLast();
        EXPECT_EQ(m_avisos.size(), 3);
        EXPECT_EQ(m_avisos.value(0), "Este pedido foi fechado ou cancelado em outro terminal. Confira o pedido.");
        EXPECT_DOUBLE_EQ(estoque(m_lanche), antes);
        EXPECT_EQ(inteiro("select count(*) from produtoentrega where codentrega = :e", {{"e", e}}), linhas);
        EXPECT_DOUBLE_EQ(valor("select quantidade from produtoentrega where sequencia = :s", {{"s", seq}}).toDouble(), quantidade);
    }
}

TEST_F(EntregaClassica, FechamentoEmLoteComAContaV2DeVerdade) {
    const int e = pedidoPago();
    // This order has an item but no payment, and it becomes the current one. The batch must still
    // close the other order by the code it receives, not by what is current.
    const int falta = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
    QString msg;
    EXPECT_FALSE(FecharEntregaEmLote(*m_dm, falta, msg));
    EXPECT_EQ(msg, "sem pagamento lançado");
    EXPECT_TRUE(FecharEntregaEmLote(*m_dm, e, msg)) << msg.toStdString();
    EXPECT_EQ(status(e), "Fechada");
    EXPECT_EQ(status(falta), "Aberta");
    EXPECT_EQ(m_eventos, QStringList{QString("FINALIZACAO %1 Fechada").arg(e)});
}

TEST_F(EntregaClassica, BotaoDeBalcaoDaJanelaPrincipal) {
    // Fills a global table of routines that use this test's data module. The table is emptied on
    // the last line so that no later caller reaches a module that has been destroyed.
    ligacao::InstalarRotinasEntregaNoShell(*m_dm);
    auto& r = shell::RotinasEntregaPrincipal();
    QString tipoDaTela;
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& tipo) {
        tipoDaTela = tipo;
        // Adds an item while the entry screen is up, so the order is not empty when the screen
        // returns.
        LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
    };
    r.NovoPedidoBalcao();
    EXPECT_EQ(tipoDaTela, "BALCAO");
    const auto e = conn().executar("select e.status, c.razaosocialnome from entrega e join cliente c on c.codcliente = e.codcliente "
                                   "where e.codentrega = :e", {{"e", m_dm->CodEntrega()}});
    EXPECT_EQ(e.valor(0, 0).toString(), "Aberta");
    EXPECT_EQ(e.valor(0, 1).toString(), "Consumidor Final");
    r.ZerarSequenciaDiaria();
    // Both sequences, the general one and the counter one, must be marked for reset by the single
    // routine.
    EXPECT_TRUE(valor("select zerarsequenciadiaria and zerarsequenciadiariabalcao from configuracao").toBool());
    r = {};
}

TEST_F(EntregaClassica, DialogosDeObservacaoAlteracaoEExclusaoDoItem) {
    conn().executar("insert into observacoes (codproduto, observacao) values (:p, 'sem sal'), (:p, 'bem passado'), (:p, 'aparte')",
                    {{"p", m_lanche}});
    QStringList marcadas;
    bool confirma = true;
    QStringList oferecidas;
    // The marked texts are handed over even when the screen is not confirmed, so the last check
    // below proves that they are ignored on a false answer.
    m_dm->Portas.Telas.Observacoes = [&](const QStringList& lista, QStringList& m) {
        oferecidas = lista;
        m = marcadas;
        return confirma;
    };
    EXPECT_EQ(EscolherObservacoesProduto(*m_dm, 0, "antes"), "antes");
    EXPECT_EQ(m_mensagens.last(), "Selecione um produto para continuar!");
    marcadas = {"sem sal", "aparte"};
    // The chosen texts replace "antes" and follow the order of the offered list, not the order of
    // marking. Confirming with nothing marked clears the text, while not confirming keeps it.
    EXPECT_EQ(EscolherObservacoesProduto(*m_dm, m_lanche, "antes"), "aparte , sem sal");
    EXPECT_EQ(oferecidas, (QStringList{"aparte", "bem passado", "sem sal"}));
    marcadas.clear();
    EXPECT_EQ(EscolherObservacoesProduto(*m_dm, m_lanche, "antes"), "");
    confirma = false;
    EXPECT_EQ(EscolherObservacoesProduto(*m_dm, m_lanche, "antes"), "antes");

    // A built item the wizard configured but could not insert.
    conn().executar("update produto set eh_fachada = true where codproduto = :p", {{"p", m_queijo}});
    m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The wizard reports a configured item but leaves the list of inserted lines empty. The result
    // must be 0 with a notice, not an item counted as added.
    m_wizard.Resultado = TWizardMontadoResultado::wrConfigurado;
    EXPECT_EQ(LancarProdutoEntrega(*m_dm, m_queijo, {}, {}, {}, 1, false), 0);
    EXPECT_EQ(m_avisos.last(), "Não foi possível lançar o item montado.");

    // The alteration dialog: "Voltar" writes nothing, "Gravar" writes the new values.
    const int seq = LancarProdutoEntrega(*m_dm, m_lanche, {}, Currency::deInteiro(20), Currency::deInteiro(20), 1, false);
    bool gravar = false;
    // New values are written before the answer is given. The first call, answered false, proves
    // that they are discarded and the quantity stays 1.
    m_dm->Portas.Telas.AlterarItem = [&](double& q, QString& o) {
        q = 2;
        o = "sem sal";
        return gravar;
    };
    EditarProdutoEntrega(*m_dm, seq);
    EXPECT_EQ(valor("select quantidade from produtoentrega where sequencia = :s", {{"s", seq}}).toDouble(), 1);
    gravar = true;
    EditarProdutoEntrega(*m_dm, seq);
    EXPECT_EQ(valor("select quantidade from produtoentrega where sequencia = :s", {{"s", seq}}).toDouble(), 2);
    // The altered quantity of 2 takes the stock from 10 to 8 and makes the total 2 x 20.00 =
    // 40.00. Deleting the item later must return both units.
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 8);
    EXPECT_EQ(conn().executar("select totalprodutos from entrega where codentrega = :e", {{"e", m_dm->CodEntrega()}}).texto(0, 0),
              "40.0000");

    ApagarProdutoEntregaConfirmando(*m_dm, 0);
    EXPECT_EQ(m_mensagens.last(), "Nenhum item selecionado");
    m_resposta = false;
    ApagarProdutoEntregaConfirmando(*m_dm, seq);
    EXPECT_EQ(m_perguntas.last(), "Apagar este produto ?");
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where sequencia = :s", {{"s", seq}}), 1);
    m_resposta = true;
    ApagarProdutoEntregaConfirmando(*m_dm, seq);
    EXPECT_EQ(m_mensagens.last(), "Produto Apagado com sucesso!");
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where sequencia = :s", {{"s", seq}}), 0);
    EXPECT_DOUBLE_EQ(estoque(m_lanche), 10);
}

TEST_F(EntregaClassica, CatalogoDoLancamentoPorTipoComAcrescimoFixo) {
    // The group is hidden from delivery, while its counter flag is null. Null must count as not
    // hidden, so the juice appears for counter orders only.
    conn().executar("insert into grupo (codgrupo, nomegrupo, naoexibirentrega, naoexibirbalcao) values (2, 'Bebidas', true, null)");
    const int suco = produto("Suco", 7, 10);
    conn().executar("update produto set codgrupo = 2, precorevenda = 9 where codproduto = :p", {{"p", suco}});
    const int inativo = produto("Antigo", 5, 10);
    conn().executar("update produto set inativo = true where codproduto = :p", {{"p", inativo}});
    conn().executar("update configuracao set acrescimoprodutoentrega = true, valoracrescimoprodutoentrega = 2");
    // Turns each row into its name, price and resale price, so one comparison checks which
    // products are listed, their order and both values.
    auto catalogo = [&] {
        QStringList r;
        auto& q = m_dm->QListaProduto;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("descricao").AsString() + " " + FormatarMoeda(q.FieldByName("preco").AsCurrency()) + " " +
                     FormatarMoeda(q.FieldByName("precorevenda").AsCurrency());
        return r;
    };
    m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    m_dm->CarregarProdutosLancamento();
    // The fixed addition of 2 raises only the price, from 20 to 22. The juice is out by its group,
    // the inactive product by its flag, and the add-on products are not listed either.
    EXPECT_EQ(catalogo(), QStringList{"X-Burger R$ 22,00 R$ 20,00"});
    m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    conn().executar("update configuracao set acrescimoprodutoentrega = false");
    // The catalogue is loaded again because the order type and the addition have both changed
    // since the first load.
    m_dm->CarregarProdutosLancamento();
    // The juice shows its own resale price of 9. The burger was created without one and shows its
    // normal price of 20.
    EXPECT_EQ(catalogo(), (QStringList{"Suco R$ 7,00 R$ 9,00", "X-Burger R$ 20,00 R$ 20,00"}));
}
