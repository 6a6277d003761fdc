// Rules of the V2 order entry on the real database: typed quantities and
// values, suggestions, tickets, options and surcharges, the item list,
// the wizard, deleting, the customer and the fee, closing and cancelling.
#include "entrega/classica_entrada.h"
#include "entrega/cliente_v2_regras.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/dialogos_falsos.h"
#include "v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;

namespace {

// Adds the rules object under test to the fixture. It works on the fixture's m_dm and m_comum and
// reports through gravarAvisos, so its notices land in m_avisos.
class LancamentoV2 : public EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        m_regras = std::make_unique<TRegrasLancamentoEntregaV2>(*m_dm, *m_comum, gravarAvisos());
    }
    void TearDown() override {
        // The openers are globals, and tests fill them with lambdas that capture locals by
        // reference. Left set, they would be called in a later test with those locals gone.
        AbridorOpcoesItemEntregaV2 = nullptr;
        AbridorAcrescimoEntregaV2 = nullptr;
        AbridorSelecionarClienteEntregaV2 = nullptr;
        mesa::AbridorMotivoCancelamentoV2 = nullptr;
        // The rules were built on m_dm and m_comum, so they go before the base TearDown releases
        // those two.
        m_regras.reset();
        EntregaV2::TearDown();
    }
    // Creates the order through the data module and not through NovoPedidoEntregaV2, so an
    // "ENTREGA" starts with the default fee of 5 even though the customer's neighbourhood charges
    // 8.
    int abrir(const char* tipo, bool ficha = false) {
        const int e = m_dm->CriarEntrega(m_cliente, tipo, ficha);
        m_regras->Abrir(e);
        return e;
    }
    // Reads the row the item cursor stands on; call First or Next before it.
    QVariant coluna(const char* nome) { return m_regras->QItens.FieldByName(nome).Value(); }
    std::unique_ptr<TRegrasLancamentoEntregaV2> m_regras;
};

// One typed search text and what it must give. The product is named and not coded because codes
// exist only after SetUp has inserted the rows.
struct CasoDigitado {
    const char* formato;  // %1: the product code
    const char* produto;  // "lanche" 20,00 / "batata" 4,00 / "brinde" 0,00
    double quantidade;
    const char* aviso;
};

class QuantidadeDigitada : public LancamentoV2, public ::testing::WithParamInterface<CasoDigitado> {};

TEST_P(QuantidadeDigitada, DaAQuantidadeDoItem) {
    abrir("ENTREGA");
    const QString p = GetParam().produto;
    // Any name other than "lanche" and "batata" falls through to the product without a price.
    const int cod = p == "lanche" ? m_lanche : p == "batata" ? m_batata : m_semPreco;
    ASSERT_EQ(m_regras->ResolverBusca(QString(GetParam().formato).arg(cod)), TResultadoBuscaV2::rbSucesso);
    EXPECT_EQ(m_regras->CodProduto(), cod);
    EXPECT_DOUBLE_EQ(m_regras->Quantidade(), GetParam().quantidade);
    EXPECT_EQ(m_regras->Total(), m_regras->Unitario() * Currency::deDouble(GetParam().quantidade));
    // Joining the whole list also catches a surplus notice: an empty expectation means that none
    // was given.
    EXPECT_EQ(m_avisos.join(";"), QString::fromUtf8(GetParam().aviso));
}

// "3*code" is a quantity. "10/code" is an amount, divided by the price: 10 / 4,00 = 2,5. With a
// price of zero there is nothing to divide by, so the quantity stays 1 and the user is asked to
// type it. A bare code means one unit.
INSTANTIATE_TEST_SUITE_P(Casos, QuantidadeDigitada,
                         ::testing::Values(CasoDigitado{"3*%1", "lanche", 3, ""},
                                           CasoDigitado{"10/%1", "batata", 2.5, ""},
                                           CasoDigitado{"10,00/%1", "brinde", 1, "1|Produto sem preço: informe a quantidade."},
                                           CasoDigitado{"%1", "lanche", 1, ""}));

TEST_F(LancamentoV2, SugestoesUmaLetraNadaUmDigitoCodigoAlternativoEBarras) {
    abrir("BALCAO");
    // The alternative code 8 and the barcode 9 are single digits on purpose: a digit is searched
    // at once, while a single letter brings no suggestion.
    conn().executar("update produto set codalternativoa = '8' where codproduto = :p", {{"p", m_batata}});
    conn().executar("insert into codigobarra (codproduto, codigobarra) values (:p, '9')", {{"p", m_semPreco}});
    EXPECT_FALSE(m_regras->MudouBusca("X"));
    // Keeps the burger's own code to one digit and apart from the 8 and 9 given to the other two,
    // otherwise the loop could match the wrong product.
    ASSERT_LT(m_lanche, 8);
    for (auto [texto, cod] : {std::pair{QString::number(m_lanche), m_lanche}, {QString("8"), m_batata}, {QString("9"), m_semPreco}}) {
        EXPECT_TRUE(m_regras->MudouBusca(texto)) << texto.toStdString();
        EXPECT_EQ(m_comum->QProdutos.FieldByName("codproduto").AsInteger(), cod);
    }
    // Two letters are enough, and they match inside the description: "bu" finds "X-Burger".
    EXPECT_TRUE(m_regras->MudouBusca("bu"));
    EXPECT_EQ(m_comum->QProdutos.FieldByName("descricao").AsString(), "X-Burger");
}

// A weighed line shows and stores its total to cents: 0,452 kg x 59,90 is
// 27,0748 -> 27,07; 0,25 x 4,22 is the half cent 1,055 -> 1,06.
TEST_F(LancamentoV2, TotalDaLinhaEmCentavos) {
    // Each case launches one line on the same order. Unit price and total are held as decimal
    // text, since a double could not carry the half cents exactly; the third case is 0,5 x 2,25 =
    // 1,125, which goes up to 1,13.
    const int e = abrir("ENTREGA");
    struct Caso {
        double q;
        const char *unitario, *total;
    } casos[] = {{0.452, "59.90", "27.0700"}, {0.25, "4.22", "1.0600"}, {0.5, "2.25", "1.1300"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unitario);
        // The product is resolved first because that loads its own price; the unit price typed
        // next replaces the 4,00, and the quantity then recalculates the total.
        m_regras->ResolverBusca(QString::number(m_batata));
        m_regras->MudouUnitario(Currency::deTexto(c.unitario));
        m_regras->MudouQuantidade(c.q);
        EXPECT_EQ(m_regras->Total(), Currency::deTexto(c.total));
        m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
        // The newest row has the highest sequencia. It is compared as text with four decimals, so
        // a stored 27.0748 would fail even though the screen showed 27,07.
        EXPECT_EQ(conn().executar("select valortotal from produtoentrega where codentrega = :e "
                                  "order by sequencia desc limit 1", {{"e", e}}).texto(0, 0),
                  c.total);
    }
}

// LancarItem returns the field that should take the focus: the one to correct after a refusal, or
// the search after a success.
TEST_F(LancamentoV2, FichaRecusaFracaoEAceitaInteiro) {
    const int e = abrir("BALCAO", true);
    EXPECT_EQ(m_regras->Cabecalho().Tipo, "BALCÃO · FICHA");
    m_regras->ResolverBusca(QString::number(m_batata));
    m_regras->MudouQuantidade(1.5);
    // The refusal comes before any write, and the product stays chosen, so changing the quantity
    // to 2 below is enough to launch it.
    EXPECT_EQ(m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade), TCampoEntregaV2::ceQuantidade);
    EXPECT_EQ(m_avisos.last(), "1|Ficha não aceita quantidade fracionada.");
    EXPECT_EQ(itens(e), 0);
    m_regras->MudouQuantidade(2);
    EXPECT_EQ(m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade), TCampoEntregaV2::ceBusca);
    EXPECT_EQ(valor("select quantidade from produtoentrega where codentrega = :e", {{"e", e}}).toDouble(), 2);
    EXPECT_EQ(m_regras->CodProduto(), 0) << "fields cleared";
    // Typed and launched at once: the search is resolved first.
    m_regras->MudouBusca(QString("3*%1").arg(m_batata));
    // MudouBusca only records the typed text. Launching from the search field resolves "3*code"
    // first, which brings the sum to 2 + 3 = 5.
    m_regras->LancarItem({}, TCampoEntregaV2::ceBusca);
    EXPECT_EQ(valor("select sum(quantidade) from produtoentrega where codentrega = :e", {{"e", e}}).toDouble(), 5);
    // The previous launch cleared the search, so there is no text to resolve and no product to
    // launch.
    m_regras->LancarItem({}, TCampoEntregaV2::ceBusca);
    EXPECT_EQ(m_avisos.last(), "1|Informe o produto.");
    m_regras->ResolverBusca(QString::number(m_batata));
    // Zero is refused apart from the fraction rule, and the focus again goes to the quantity.
    m_regras->MudouQuantidade(0);
    EXPECT_EQ(m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade), TCampoEntregaV2::ceQuantidade);
    EXPECT_EQ(m_avisos.last(), "1|A quantidade tem de ser maior que zero.");
}

TEST_F(LancamentoV2, OpcoesPelaParteInteiraEAcrescimosNaObservacao) {
    const int e = abrir("ENTREGA");
    // The fixture creates products with surcharges off; without this the question answered below
    // would not be asked.
    conn().executar("update produto set ofereceracrescimo = true where codproduto = :p", {{"p", m_lanche}});
    QList<int> pedidas;
    // Records the quantity the option dialog is asked for, and returns the options in the reverse
    // of their registered positions to show that the chosen order is the one written.
    AbridorOpcoesItemEntregaV2 = [&](const QString& nome, int grupo, int qtd, QVector<mesa::TOpcaoItemRestV2>& o) {
        EXPECT_EQ(nome, "X-Burger");
        EXPECT_EQ(grupo, 3);
        pedidas << qtd;
        o = {{2, 3, "Ao ponto"}, {1, 3, "Mal passado"}};
        return true;
    };
    AbridorAcrescimoEntregaV2 = [&](const QString&, QVector<TAcrescimoEscolhidoRest>& a) {
        // Two units of bacon at 1,50, that is 3,00 on top of the burger.
        a = {{m_bacon, "Bacon", Currency::deDouble(1.5), 2}};
        return true;
    };
    // Answers are used in order: the first launch accepts surcharges, the second declines them.
    m_dialogos.respostas = {true, false};
    m_regras->ResolverBusca(QString::number(m_lanche));
    m_regras->MudouQuantidade(2.7);
    m_regras->LancarItem("  sem cebola ", TCampoEntregaV2::ceObservacao);
    // Surcharge rows carry the main row's sequencia in sequenciaacrescimo, so this filter leaves
    // the burger alone.
    const auto r = conn().executar("select observacoes, valortotal from produtoentrega where codentrega = :e "
                                   "and coalesce(sequenciaacrescimo, 0) = 0", {{"e", e}});
    ASSERT_EQ(r.linhas(), 1);
    // The note is built in layers: the typed text trimmed, then the options, then the surcharges
    // after the 'ACRESC:' label from configuracao2.
    EXPECT_EQ(r.valor(0, 0).toString(), "sem cebola\r\nAo ponto , Mal passado\r\nACRESC:  2 bacon\r\n");
    EXPECT_EQ(r.texto(0, 1), "57.0000") << "2,7 x 20,00 plus 2 x 1,50";
    EXPECT_TRUE(m_dialogos.log.first().startsWith("confirmar|Acréscimos|Acrescentar algo em X-Burger?|Escolher acréscimos|"));
    m_regras->ResolverBusca(QString::number(m_lanche));
    m_regras->MudouQuantidade(0.5);
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // The options dialog takes whole units: 2,7 asks for 2, and 0,5, whose whole part is zero,
    // still asks for 1.
    EXPECT_EQ(pedidas, (QList<int>{2, 1}));
    // 57,00 from the first line plus 0,5 x 20,00 from the second. The bacon is already inside the
    // 57,00, so counting its own row as well would give 70,00.
    EXPECT_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", e}}).toDouble(), 67);
}

TEST_F(LancamentoV2, ListaDeItensComMontadoAcrescimosCanceladoENaoImpresso) {
    const int e = abrir("ENTREGA");
    // 23,00 is the burger's 20,00 plus the two bacons at 1,50, the way a launch leaves the main
    // row.
    const int lanche = item(e, m_lanche, 1, 23);
    conn().executar("update produtoentrega set observacoes = 'OBS: sem cebola' where sequencia = :s", {{"s", lanche}});
    item(e, m_bacon, 2, 1.5, 0, lanche);
    const int pizza = item(e, m_pizza, 1, 1234.5);
    // Both halves point to the pizza through seq_principal_adicional. The second is cancelled and
    // priced, to check its chip colour and its share of the total.
    item(e, m_sabor, 0.5, 0, pizza);
    item(e, m_sabor, 0.5, 2, pizza, 0, true);
    item(e, m_batata, 1, 4, 0, 0, true);
    const int batata = item(e, m_batata, 2.5, 4);
    // A null impressao is what marks an item as not printed yet.
    conn().executar("update produtoentrega set impressao = null where sequencia = :s", {{"s", batata}});
    m_regras->RecarregarItens();
    auto& q = m_regras->QItens;
    // Seven rows make four lines: the surcharge and the two flavours are folded into their main
    // items as chips, while the cancelled fries keep a line of their own.
    ASSERT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(m_regras->TituloItens(), "Itens lançados   (4)");
    q.First();
    EXPECT_EQ(coluna("chipstexto").toString(), "2x Bacon");
    EXPECT_EQ(coluna("chipscor").toString(), "Sucesso");
    EXPECT_EQ(coluna("valortotalitem").toDouble(), 23) << "the surcharge is carried in the main row";
    // A normal item has no stripe colour, and its name colour is null and not zero, so the list
    // keeps its default.
    EXPECT_EQ(coluna("corfaixa").toInt(), SemCor);
    EXPECT_FALSE(coluna("cornome").isValid());
    EXPECT_EQ(coluna("linhaapoio").toString(), QString("1 x 23,00 - UN - cod %1 - OBS: sem cebola").arg(m_lanche));
    q.Next();
    // Chips travel as parallel lists separated by bars: the second text goes with the second
    // colour, here "Erro" for the cancelled flavour.
    EXPECT_EQ(coluna("chipstexto").toString(), "0,5x Calabresa|0,5x Calabresa");
    EXPECT_EQ(coluna("chipscor").toString(), "Acento|Erro");
    EXPECT_EQ(coluna("qtdsubitens").toInt(), 2);
    // 1.234,50 of its own, plus 0,5 x 0 and 0,5 x 2,00 = 1,00 from the flavours.
    EXPECT_EQ(coluna("valortexto").toString(), "1.235,50") << "own total plus components";
    q.Next();
    EXPECT_EQ(coluna("situacaotexto").toString(), "CANCELADO");
    // A cancelled line takes the same colour for status and stripe, and its name is muted as well.
    EXPECT_EQ(coluna("corsituacao").toInt(), CorCancelado);
    EXPECT_EQ(coluna("corfaixa").toInt(), CorCancelado);
    EXPECT_EQ(coluna("cornome").toInt(), CorMuda);
    q.Next();
    EXPECT_EQ(coluna("situacaotexto").toString(), "NÃO IMPRESSO");
    EXPECT_EQ(coluna("corsituacao").toInt(), CorNaoImpresso);
    EXPECT_EQ(coluna("corfaixa").toInt(), CorNaoImpresso);
    // With no note on the item, the support line ends at the code, without a trailing dash.
    EXPECT_EQ(coluna("linhaapoio").toString(), QString("2,5 x 4,00 - UN - cod %1").arg(m_batata));
}

TEST_F(LancamentoV2, ProdutoDoAssistenteSemNadaParaEscolherEntraPeloPrecoDoProduto) {
    const int e = abrir("ENTREGA");
    // wrSemEstrutura means the wizard had nothing to offer, so the item must still enter as an
    // ordinary one.
    m_wizard.Resultado = TWizardMontadoResultado::wrSemEstrutura;
    ASSERT_EQ(m_regras->ResolverBusca(QString::number(m_pizza)), TResultadoBuscaV2::rbSucesso);
    EXPECT_TRUE(m_regras->ProdutoDoWizard());
    EXPECT_EQ(m_regras->RotuloProduto(), QString("cód %1  ·  monta no assistente").arg(m_pizza));
    // The predicate accepts all fields, yet the focus goes straight to the launch button: quantity
    // and price are not typed for an item the wizard builds.
    EXPECT_EQ(m_regras->CampoDepoisDeEscolher([](TCampoEntregaV2) { return true; }), TCampoEntregaV2::ceLancar);
    m_regras->LancarItem({}, TCampoEntregaV2::ceBusca);
    // The wizard is asked once. The plain launch that follows must not ask it again, or it would
    // get the same answer.
    EXPECT_EQ(m_wizard.Chamadas, 1);
    const auto r = conn().executar("select valorunitario, valortotal, quantidade from produtoentrega where codentrega = :e", {{"e", e}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.texto(0, 0), "45.0000");
    EXPECT_EQ(r.texto(0, 1), "45.0000");
    // The port must hold the same wizard after the plain launch, or later built items would go in
    // without being configured.
    EXPECT_EQ(m_dm->Portas.Wizard, &m_wizard) << "the wizard is back";

    // Launched by the wizard: three rows, one line.
    m_wizard.Resultado = TWizardMontadoResultado::wrConfigurado;
    m_regras->ResolverBusca(QString::number(m_pizza));
    m_regras->LancarItem({}, TCampoEntregaV2::ceBusca);
    // One plain row plus the three from the wizard gives 4 rows, but 2 lines on the list, since
    // the flavours belong to their pizza.
    EXPECT_EQ(itens(e), 4);
    EXPECT_EQ(m_regras->QItens.RecordCount(), 2);
    // Cancelled wizard: nothing, the fields stay.
    m_wizard.Resultado = TWizardMontadoResultado::wrCancelado;
    m_regras->ResolverBusca(QString::number(m_pizza));
    // A cancelled wizard returns to the search and keeps the product chosen, unlike a successful
    // launch, which clears it. The user can try again at once.
    EXPECT_EQ(m_regras->LancarItem({}, TCampoEntregaV2::ceBusca), TCampoEntregaV2::ceBusca);
    EXPECT_EQ(m_regras->CodProduto(), m_pizza);
    EXPECT_EQ(itens(e), 4);
}

// Deletes a built item with its components, then tries the same on an order that has been closed
// behind this screen's back.
TEST_F(LancamentoV2, ApagarLevaOsComplementosEDevolveOEstoqueMasNaoEmPedidoFechadoEmOutroTerminal) {
    const int e = abrir("ENTREGA");
    m_regras->ResolverBusca(QString::number(m_pizza));
    m_regras->LancarItem({}, TCampoEntregaV2::ceBusca);
    m_regras->ResolverBusca(QString("2*%1").arg(m_batata));
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // 10 in stock less the 2 just launched; this is the level the refused deletion must leave
    // alone at the end.
    ASSERT_EQ(estoque(m_batata), 8);
    // The pizza was launched first, so it is the first line. Its two flavours are the complements
    // counted in the question.
    m_regras->QItens.First();
    m_dialogos.respostas = {true};
    m_regras->Apagar();
    EXPECT_EQ(m_dialogos.log.last(), "confirmar|Apagar item|Pizza|Apagar|Os 2 complementos deste item saem junto.|destrutivo|Voltar");
    // Three of the four rows went, and the fries remain.
    EXPECT_EQ(itens(e), 1);
    EXPECT_EQ(m_avisos.last(), "0|Pizza apagado.");
    // The status is changed by SQL and the order is not reopened, as another terminal would do it.
    // The rules have to read the status again when deleting and not rely on what they loaded.
    conn().executar("update entrega set status = 'Fechada' where codentrega = :e", {{"e", e}});
    m_regras->QItens.First();
    m_dialogos.respostas = {true};
    m_regras->Apagar();
    // The confirmation was answered yes, so the refusal comes from the check made afterwards: the
    // row stays and no stock is returned.
    EXPECT_TRUE(m_dialogos.log.last().startsWith("informar|Apagar item|O item não foi apagado.|Este pedido foi fechado"));
    EXPECT_EQ(itens(e), 1);
    EXPECT_EQ(estoque(m_batata), 8);
}

// The header shows the name and the address at their size; a longer one ends in "…".
TEST_F(LancamentoV2, CabecalhoCortaNomeEEnderecoLongosComReticencias) {
    // Long enough to pass the limits: 95 letters against 70 for the name, and a street of 99 plus
    // a reference of 100, with number and neighbourhood, against 220 for the address.
    const QString nome = QString(QStringLiteral("Maria Aparecida ")).repeated(6).trimmed(); // 95 letters
    const QString rua = QString(QStringLiteral("Avenida Professor Doutor ")).repeated(4).trimmed();
    const QString ref = QString(QStringLiteral("Em frente ao posto ")).repeated(6).left(100);
    conn().executar("update cliente set razaosocialnome = :n, logradouro = :r, pontoreferencia = :p where codcliente = :c",
                    {{"n", nome}, {"r", rua}, {"p", ref}, {"c", m_cliente}});
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The order's own name takes precedence in the header; clearing it makes the customer's
    // registered name show.
    conn().executar("update entrega set nomecliente = null where codentrega = :e", {{"e", e}});
    m_regras->Abrir(e);
    const auto& h = m_regras->Cabecalho();
    // The limit includes the ellipsis: 69 letters of the name and the "…" make 70. That is why one
    // character is chopped before comparing the prefix.
    EXPECT_EQ(h.Cliente.size(), 70);
    EXPECT_TRUE(h.Cliente.endsWith(QStringLiteral("…"))) << h.Cliente.toStdString();
    EXPECT_TRUE(nome.startsWith(h.Cliente.chopped(1)));
    EXPECT_LE(h.Endereco.size(), 220);
    EXPECT_TRUE(h.Endereco.endsWith(QStringLiteral("…"))) << h.Endereco.toStdString();
    // one that fits is shown whole
    conn().executar("update cliente set razaosocialnome = 'Ana', pontoreferencia = null where codcliente = :c",
                    {{"c", m_cliente}});
    // Opening again reads the customer afresh. Without the reference, the same long street now
    // fits, so the address ends without an ellipsis.
    m_regras->Abrir(e);
    EXPECT_EQ(m_regras->Cabecalho().Cliente, QStringLiteral("Ana"));
    EXPECT_FALSE(m_regras->Cabecalho().Endereco.endsWith(QStringLiteral("…")));
}

TEST_F(LancamentoV2, TrocarClienteRefazATaxaSoDaEntrega) {
    // A counter order for the consumer final: repeating is not offered until a registered customer
    // is chosen.
    const int balcao = m_dm->CriarEntrega(m_dm->CodigoConsumidorFinal(), "BALCAO", false);
    m_regras->Abrir(balcao);
    EXPECT_FALSE(m_regras->Cabecalho().RepetirVisivel) << "consumer final";
    AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    m_regras->TrocarCliente();
    EXPECT_EQ(valor("select codcliente from entrega where codentrega = :e", {{"e", balcao}}).toInt(), m_cliente);
    // A counter order keeps a zero fee even though the new customer's neighbourhood has one, and
    // so there is no fee notice either.
    EXPECT_EQ(valor("select taxaentrega from entrega where codentrega = :e", {{"e", balcao}}).toDouble(), 0);
    EXPECT_TRUE(m_avisos.isEmpty());
    EXPECT_TRUE(m_regras->Cabecalho().RepetirVisivel);
    EXPECT_EQ(m_regras->Cabecalho().Fone, "11999990000");
    // The address shows the neighbourhood as it was typed in the customer's record, double space
    // included; only the fee lookup uses the registered name.
    EXPECT_EQ(m_regras->Cabecalho().Endereco, "Rua A, 10 - jardim  america");

    const int entrega = abrir("ENTREGA");
    EXPECT_EQ(valor("select taxaentrega from entrega where codentrega = :e", {{"e", entrega}}).toDouble(), 5);
    // The dialog returns the customer the order already has, and the fee is still worked out
    // again: the default 5 becomes the neighbourhood's 8. The notice uses the registered spelling.
    m_regras->TrocarCliente();
    EXPECT_EQ(m_avisos.last(), "3|Taxa do bairro Jardim América: R$ 8,00");
    EXPECT_EQ(m_regras->Totais().Taxa, Currency::deInteiro(8));
}

// A name typed on the order belonged to the previous customer: the header,
// the queue and the delivery guide read it before the customer's own.
TEST_F(LancamentoV2, TrocarClienteLevaONomeDoNovoCliente) {
    const int e = abrir("ENTREGA");
    conn().executar("update entrega set nomecliente = 'Carla Mota' where codentrega = :e", {{"e", e}});
    // The name was written by SQL, so the header has to be rebuilt before it can show it.
    m_regras->MostrarCabecalho();
    ASSERT_EQ(m_regras->Cabecalho().Cliente, "Carla Mota");
    const QString nome = valor("select razaosocialnome from cliente where codcliente = :c", {{"c", m_cliente}}).toString();
    // Picking the same customer is enough: the typed name is dropped whenever a customer is
    // chosen.
    AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    m_regras->TrocarCliente();
    EXPECT_EQ(m_regras->Cabecalho().Cliente, nome);
    // Reads the name with the order's own first and the customer's as fallback, so the test holds
    // whether the change blanks the typed name or overwrites it.
    EXPECT_EQ(valor("select coalesce(nullif(e.nomecliente, ''), c.razaosocialnome) from entrega e "
                    "left join cliente c on c.codcliente = e.codcliente where e.codentrega = :e",
                    {{"e", e}})
                  .toString(),
              nome);
}

TEST_F(LancamentoV2, TotaisMostramODescontoQueOTotalUsa) {
    const int e = abrir("ENTREGA");
    item(e, m_lanche, 1, 20);
    // Brings the item into the totals before the discounts are set; the call after the update
    // makes the total take them in.
    m_dm->AtualizarTotaisEntrega();
    // Two different amounts in two columns, so the result shows which is used: descontoentrega.
    // The total is 20 + 5 - 2 = 23, and the 9 plays no part.
    conn().executar("update entrega set desconto = 9, descontoentrega = 2 where codentrega = :e", {{"e", e}});
    m_dm->AtualizarTotaisEntrega();
    const auto t = m_regras->Totais();
    EXPECT_EQ(t.Desconto, Currency::deInteiro(2));
    EXPECT_EQ(t.Total, t.Produtos + t.Taxa - t.Desconto);
}

// Leaving an entry with no items cancels the order without a question or a supervisor, and stores
// a fixed reason.
TEST_F(LancamentoV2, CancelarSemItensNaoPerguntaNada) {
    const int e = abrir("BALCAO");
    EXPECT_TRUE(m_regras->Cancelar());
    EXPECT_TRUE(m_dialogos.log.isEmpty());
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "Lancamento sem itens");
}

// An entry opened for a new customer and left before its first item sold
// nothing: the customer's count leaves it out; an order with an item counts.
TEST_F(LancamentoV2, EntradaDeixadaSemItemNaoEPedidoDoCliente) {
    // a new delivery: the customer picked, the entry opened, "Cancelar"
    AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    bool cancelou = false;
    // NovoPedidoEntregaV2 calls this opener once the order exists, so the cancellation happens
    // while the new order is still being opened, as it would on screen.
    AbridorLancamentoEntregaV2 = [&](int e) {
        m_regras->Abrir(e);
        cancelou = m_regras->Cancelar();
        return cancelou;
    };
    // The code comes back even though the entry was cancelled, which lets the test look at the row
    // it left.
    const int vazia = NovoPedidoEntregaV2(*m_dm, QStringLiteral("ENTREGA"), false);
    AbridorLancamentoEntregaV2 = nullptr;
    ASSERT_TRUE(cancelou);
    EXPECT_EQ(status(vazia), "Cancelada");
    // This way of creating applies the neighbourhood's 8, so an empty order has a total above
    // zero. A count based on the total would take it for a sale; it has to look at the items.
    EXPECT_EQ(valor("select taxatotalgeral from entrega where codentrega = :e", {{"e", vazia}}).toDouble(), 8)
        << "the neighbourhood's fee alone is on it";
    auto achados = BuscarClientesV2(conn(), QStringLiteral("Ana"));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].Pedidos, 0);
    EXPECT_EQ(achados[0].Historico, "sem pedido");

    const int pedido = abrir("BALCAO");
    item(pedido, m_batata, 1, 4);
    // The empty order is dated four days after the real one. If it were counted, the history would
    // read 09/03 and two orders.
    conn().executar("update entrega set datahorasolicitacao = '2026-03-05 12:00' where codentrega = :e", {{"e", pedido}});
    conn().executar("update entrega set datahorasolicitacao = '2026-03-09 12:00' where codentrega = :e", {{"e", vazia}});
    achados = BuscarClientesV2(conn(), QStringLiteral("Ana"));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].Pedidos, 1);
    EXPECT_EQ(achados[0].Historico, "1 - 05/03") << "the empty entry's day is not the last order's";
}

TEST_F(LancamentoV2, CancelarComItensPedeSupervisorEMotivoEDevolveOEstoque) {
    const int e = abrir("ENTREGA");
    // cancelarcomsenha calls for the supervisor and rest_entrega_motivocancelamento for the
    // reason; both are switched on so that both steps run.
    conn().executar("update configuracao set cancelarcomsenha = true");
    conn().executar("update configuracao2 set rest_entrega_motivocancelamento = true");
    m_regras->ResolverBusca(QString("2*%1").arg(m_batata));
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // the cash informed for the door: nobody collected it
    conn().executar("update formapagamento set permitetroco = true where codformapagamento = :f", {{"f", m_dinheiro}});
    // 2 x 4,00, informed in a form that allows change. On a delivery not yet closed, that is money
    // expected at the door and not money in the till.
    pagar(e, 8);
    QString consequencia;
    // Stands in for the reason dialog: it keeps the target and the consequence shown to the user,
    // and returns a reason with spaces around it to be trimmed.
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString& alvo, const QString& c, bool pedir,
                                             bool, QString& motivo, const QString&, bool, const QString&) {
        consequencia = alvo + " / " + c + (pedir ? " / motivo" : "");
        motivo = "  cliente desistiu ";
        return true;
    };
    // The supervisor comes first. A refusal ends the cancellation with the order still "Aberta",
    // so the second attempt starts from the same state.
    m_dialogos.respostas = {false};
    EXPECT_FALSE(m_regras->Cancelar()) << "supervisor refused";
    EXPECT_EQ(status(e), "Aberta");
    m_dialogos.respostas = {true};
    EXPECT_TRUE(m_regras->Cancelar());
    EXPECT_EQ(consequencia, QString::fromUtf8("Entrega %1 / O item lançado sai do pedido. Não há o que devolver: o "
                                              "dinheiro informado (R$ 8,00) não foi recebido. / motivo")
                                .arg(e));
    EXPECT_FALSE(m_dialogos.log.last().startsWith(QString::fromUtf8("informar|Cancelar pedido|Pedido nº")))
        << "nothing to give back";
    EXPECT_EQ(status(e), "Cancelada");
    // The stored reason is trimmed and comes after the name given with the authorization.
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "(CHEFE) cliente desistiu");
    // The two units launched are back: 10 - 2 + 2.
    EXPECT_EQ(estoque(m_batata), 10);
    // The informed payment is cancelled with the order, so it cannot count as received later.
    EXPECT_EQ(inteiro("select count(*) from pagamentoparcial where codentrega = :e and not cancelado", {{"e", e}}), 0);
    EXPECT_FALSE(m_impressos.contains(QString("cancelamento %1").arg(e))) << "a new order's kitchen never saw it";
}

// A counter order paid at the counter, being changed, cancelled from the
// entry: the queue's rule holds (a supervisor and a reason, though the house
// asks neither) and the money to give back is said before the entry closes.
TEST_F(LancamentoV2, CancelarPedidoPagoNaAlteracaoPedeSupervisorEDizODevolver) {
    const int e = abrir("BALCAO");
    m_regras->ResolverBusca(QString("2*%1").arg(m_batata));
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    conn().executar("update formapagamento set permitetroco = true where codformapagamento = :f", {{"f", m_dinheiro}});
    // Written here and not through pagar, which stores no change: 10 paid with 2 of change leaves
    // 8,00 received, the amount both messages must give.
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, descformapgto, "
                    "cancelado) values (:e, :f, 10, 2, 'Dinheiro', false)",
                    {{"e", e}, {"f", m_dinheiro}});
    QString consequencia;
    // Starts as a lone space. The fake dialog accepts it, so the refusal below has to come from
    // the rules, which treat a blank reason as none.
    QString resposta = QStringLiteral(" ");
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString& c, bool pedir,
                                             bool obrigatorio, QString& motivo, const QString&, bool, const QString&) {
        consequencia = c + (pedir && obrigatorio ? " / motivo obrigatório" : "");
        motivo = resposta;
        return true;
    };
    m_dialogos.respostas = {true};
    EXPECT_FALSE(m_regras->Cancelar());
    // The configuration does not ask for a password here, so this entry in the log shows that the
    // payment alone brought the supervisor in.
    EXPECT_TRUE(m_dialogos.log.contains(QString("autorizar|%1").arg(int(mesa::TCTipoUsuario::TCCancelamentoEntrega))));
    // Compare the delivery case, where cash was only informed. Here the consequence counts the
    // money as received, lists it by payment form and says that it is reversed.
    EXPECT_EQ(consequencia, QString::fromUtf8("O item lançado sai do pedido. Já foram recebidos R$ 8,00 (Dinheiro R$ "
                                              "8,00): o pagamento é estornado e o valor volta ao cliente. / motivo "
                                              "obrigatório"));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cancelar pedido|Informe o motivo do cancelamento.||Entendi|aguarde=0");
    // The supervisor had already agreed, but without a reason nothing is written.
    EXPECT_EQ(status(e), "Aberta");
    // The lambda reads resposta by reference, so the next call returns this text without the
    // opener being set again.
    resposta = QStringLiteral("errou o pedido");
    // The first attempt used up the earlier answer, and the supervisor is asked again.
    m_dialogos.respostas = {true};
    EXPECT_TRUE(m_regras->Cancelar());
    EXPECT_EQ(status(e), "Cancelada");
    // The amount to return is the net 8,00, not the 10,00 handed over, and this is the last dialog
    // before the entry ends.
    EXPECT_EQ(m_dialogos.log.last(),
              QString::fromUtf8("informar|Cancelar pedido|Pedido nº %1 cancelado.|Devolva R$ 8,00 ao cliente.|Entendi|"
                                "aguarde=0")
                  .arg(e));
}

TEST_F(LancamentoV2, FecharGravaAObservacaoPagaEImprimeAsGuias) {
    const int e = abrir("ENTREGA");
    // An order without items is refused with a notice before the payment screen is called.
    EXPECT_FALSE(m_regras->Fechar("x"));
    EXPECT_EQ(m_avisos.last(), "1|Lance ao menos um item antes de fechar.");
    m_regras->ResolverBusca(QString::number(m_batata));
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // Leaving the payment unpaid makes Fechar return false with the order open, ready for another
    // attempt.
    m_pagou = false;
    EXPECT_FALSE(m_regras->Fechar("troco para 50"));
    EXPECT_EQ(status(e), "Aberta");
    m_pagou = true;
    // The payment screen closes the account under its overlay and leaves it up.
    mesa::teste_v2::DialogosFalsos dialogos;
    // Replaces the fixture's answer with one that behaves like the real screen: it raises the
    // waiting overlay and returns without lowering it, which leaves that to Fechar.
    m_dm->Portas.AbrirPagamentoV2 = [](int) {
        mesa::MostrarAguarde(QString::fromUtf8("Fechando a conta…"), QStringLiteral("gravando o pagamento"));
        return true;
    };
    EXPECT_TRUE(m_regras->Fechar("troco para 50"));
    EXPECT_EQ(valor("select observacoes from entrega where codentrega = :e", {{"e", e}}).toString(), "troco para 50");
    // The whole list is compared, in order: the delivery guide, then the kitchen ticket. It also
    // proves that the two failed attempts printed nothing.
    EXPECT_EQ(m_impressos, (QStringList{QString("guia %1").arg(e), QString("producao %1").arg(e)}));
    EXPECT_FALSE(dialogos.AguardeVisivel()) << "the overlay stayed over the delivery board";
}

// The order's note, left in the classic forms' field or closed with the V2
// entry, is stored whole up to its column or refused with the sentence:
// nothing cut, nothing written, the order not closed.
TEST_F(LancamentoV2, ObservacaoDaEntregaInteiraOuRecusadaComFrase) {
    const int e = abrir("ENTREGA");
    m_regras->ResolverBusca(QString::number(m_batata));
    m_regras->LancarItem({}, TCampoEntregaV2::ceQuantidade);
    // The texts below are built around 500; if the column grows, this stops the test here and not
    // at a confusing later line.
    ASSERT_EQ(TamanhoObservacaoEntrega(), 500);
    const QString recusa = "A observação da entrega tem 501 letras e cabem 500: abrevie para gravar.";
    // Turns a null note into an empty text, so "nothing stored" compares the same either way.
    const auto gravada = [&] {
        return valor("select coalesce(observacoes, '') from entrega where codentrega = :e", {{"e", e}}).toString();
    };
    QString m;
    EXPECT_FALSE(GravarObservacoesEntrega(*m_dm, QString(501, 'o'), m));
    EXPECT_EQ(m, recusa);
    EXPECT_EQ(gravada(), "");
    // Exactly at the limit is accepted. This text then serves as the known content that the
    // refused closing must not disturb.
    EXPECT_TRUE(GravarObservacoesEntrega(*m_dm, QString(500, 'o'), m));
    EXPECT_EQ(gravada(), QString(500, 'o'));

    // One letter too many stops the closing before the payment and the guides, with the same
    // sentence as the classic path. The letter differs from the stored one so that a partial write
    // would show.
    EXPECT_FALSE(m_regras->Fechar(QString(501, 'p')));
    EXPECT_EQ(m_avisos.last(), "1|" + recusa);
    EXPECT_EQ(gravada(), QString(500, 'o')) << "nothing written";
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_TRUE(m_impressos.isEmpty());
    EXPECT_TRUE(m_regras->Fechar(QString(500, 'p')));
    EXPECT_EQ(gravada(), QString(500, 'p'));
}

// A delivery for a customer whose neighbourhood has no fee registered says
// so when the order is created, instead of taking the default fee silently;
// a registered one says nothing; a counter order has no fee to say.
TEST_F(LancamentoV2, BairroSemCadastroAvisaAoCriarAEntrega) {
    const int semCadastro = inteiro("insert into cliente (razaosocialnome, celular, bairro) values "
                                    "('Rui', '11988887777', 'Vila Esquecida') returning codcliente");
    // The same unregistered neighbourhood appears on a delivery and on a counter order, so the
    // third case shows that the order type alone silences the notice.
    const struct {
        int cliente;
        const char* tipo;
        bool avisa;
    } casos[] = {{semCadastro, "ENTREGA", true}, {m_cliente, "ENTREGA", false}, {semCadastro, "BALCAO", false}};
    for (const auto& k : casos) {
        // Clears what the previous case left, otherwise its notice would be taken for this one's.
        m_dialogos.log.clear();
        AbridorSelecionarClienteEntregaV2 = [&k](const QString&) { return k.cliente; };
        int aberto = 0;
        AbridorLancamentoEntregaV2 = [&aberto](int cod) {
            aberto = cod;
            return true;
        };
        const int e = NovoPedidoEntregaV2(*m_dm, QString::fromLatin1(k.tipo), false);
        ASSERT_GT(e, 0) << k.tipo;
        // The entry is opened with the code that the function returns, also after the notice was
        // shown.
        EXPECT_EQ(aberto, e);
        // The log is checked for being empty first because last() needs an entry; the silent cases
        // may leave none.
        const bool avisou = !m_dialogos.log.isEmpty() && m_dialogos.log.last().startsWith(
                                                            "informar|Taxa do bairro|Bairro Vila Esquecida sem cadastro: "
                                                            "taxa padrão de R$ 5,00.|");
        EXPECT_EQ(avisou, k.avisa) << k.tipo << " " << m_dialogos.log.join(';').toStdString();
    }
    AbridorSelecionarClienteEntregaV2 = nullptr;
    AbridorLancamentoEntregaV2 = nullptr;
}

TEST_F(LancamentoV2, NumeroDoDiaSoNaEntregaETextoInvalidoRestaura) {
    // Both settings are on before the orders are opened, since the header is filled in at opening.
    conn().executar("update configuracao set sequenciadiaria = true");
    conn().executar("update configuracao2 set permitiralterarsequenciadiariaentrega = true");
    abrir("BALCAO");
    // A counter order shows the day's number but does not let it be changed, although the setting
    // permits it for deliveries.
    EXPECT_FALSE(m_regras->Cabecalho().NumeroEditavel);
    EXPECT_EQ(m_regras->Cabecalho().RotuloNumero, "Nº DO DIA");
    const int e = abrir("ENTREGA");
    EXPECT_TRUE(m_regras->Cabecalho().NumeroEditavel);
    // Zero is not a number for a delivery: the call fails with a notice and the order keeps what
    // it had.
    EXPECT_FALSE(m_regras->DefinirNumero("0"));
    EXPECT_EQ(m_avisos.last(), "1|Informe o número da entrega.");
    // Surrounding spaces are ignored. The new number goes to the database and to the header's
    // title without opening the order again.
    EXPECT_TRUE(m_regras->DefinirNumero(" 42 "));
    EXPECT_EQ(m_avisos.last(), "3|Entrega nº 42.");
    EXPECT_EQ(valor("select sequenciadiariaentrega from entrega where codentrega = :e", {{"e", e}}).toInt(), 42);
    EXPECT_EQ(m_regras->Cabecalho().Titulo, "Entrega nº 42");
}

TEST_F(LancamentoV2, RepetirSemClienteOuConsumidorFinalExplica) {
    const int e = m_dm->CriarEntrega(m_dm->CodigoConsumidorFinal(), "BALCAO", false);
    m_regras->Abrir(e);
    // The consumer final has a customer code like the others, but orders under it belong to
    // different people, so it gets a dialog of its own.
    m_regras->Repetir();
    EXPECT_EQ(m_dialogos.log.last(), "informar|Repetir pedido|Consumidor final não tem pedido anterior para repetir.|"
                                     "Troque o cliente (F4) antes.|Entendi|aguarde=0");
    // The customer is removed behind the open entry; Repetir notices it without a new Abrir and
    // answers with a notice instead of the dialog.
    conn().executar("update entrega set codcliente = null where codentrega = :e", {{"e", e}});
    m_regras->Repetir();
    EXPECT_EQ(m_avisos.last(), "1|Este pedido não tem cliente — escolha um antes de repetir.");
}

TEST_F(LancamentoV2, NavegacaoDoEnter) {
    // The predicates tell which fields can take the focus at the moment; ProximoCampo walks
    // forward from the current field and asks them.
    auto todos = [](TCampoEntregaV2) { return true; };
    auto soObs = [](TCampoEntregaV2 c) { return c == TCampoEntregaV2::ceObservacao; };
    auto nenhum = [](TCampoEntregaV2) { return false; };
    using C = TCampoEntregaV2;
    // The step from the number to the search does not depend on the predicate, which here refuses
    // all fields.
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceNumero, nenhum), C::ceBusca);
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceQuantidade, todos), C::ceUnitario);
    // Unit price and total are refused, so the walk skips them and stops at the note.
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceQuantidade, soObs), C::ceObservacao);
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceUnitario, todos), C::ceTotal);
    // When no later field accepts the focus, the walk ends at the launch button.
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceTotal, nenhum), C::ceLancar);
    EXPECT_EQ(TRegrasLancamentoEntregaV2::ProximoCampo(C::ceObservacao, todos), C::ceLancar);
}

TEST_F(LancamentoV2, EtiquetaDeBalancaCodigoDesconhecidoEPreco2) {
    const int e = abrir("ENTREGA");
    // Builds a scale label: a 2, the product code padded to six digits, then the weight. From
    // "012345" the first five digits give 1,234 and the last is left out of the quantity.
    const auto etiqueta = [](int cod) { return "2" + QString("%1").arg(cod, 6, 10, QChar('0')) + "012345"; };
    ASSERT_EQ(m_regras->ResolverBusca(etiqueta(m_batata)), TResultadoBuscaV2::rbSucesso);
    // A label already carries product and weight, so it can be launched without stopping at the
    // quantity.
    EXPECT_TRUE(m_regras->LancarDireto());
    EXPECT_DOUBLE_EQ(m_regras->Quantidade(), 1.234);
    // A well-formed label with an unknown code fails with the same notice as a text that matches
    // nothing.
    EXPECT_EQ(m_regras->ResolverBusca(etiqueta(999999)), TResultadoBuscaV2::rbFalhou);
    EXPECT_EQ(m_avisos.last(), "1|Produto não encontrado.");
    EXPECT_EQ(m_regras->ResolverBusca("zzzz"), TResultadoBuscaV2::rbFalhou);
    EXPECT_EQ(m_avisos.last(), "1|Produto não encontrado.");

    conn().executar("update configuracao2 set lancarentregabalcaocompreco2 = true");
    conn().executar("update produto set precorevenda = 3.5 where codproduto = :p", {{"p", m_batata}});
    // Opened again because the price 2 option is taken from the configuration when the header is
    // built.
    m_regras->Abrir(e);
    EXPECT_TRUE(m_regras->Cabecalho().Preco2Visivel);
    m_regras->ResolverBusca(QString("2*%1").arg(m_batata));
    // Switching the option on saves it in the order and reprices the product already chosen: 3,50
    // in place of 4,00, times 2, is 7,00. The quantity typed before is kept.
    m_regras->DefinirPreco2(true);
    EXPECT_TRUE(valor("select preco2 from entrega where codentrega = :e", {{"e", e}}).toBool());
    EXPECT_EQ(m_regras->Unitario(), Currency::deDouble(3.5));
    EXPECT_EQ(m_regras->Total(), Currency::deInteiro(7));
    // The burger has no precorevenda. The choice stays on price 2, so the unit price becomes zero
    // with a notice, and the normal 20,00 is not used silently.
    m_regras->ResolverBusca(QString::number(m_lanche));
    EXPECT_EQ(m_avisos.last(), "1|Produto sem preço 2 cadastrado.");
    EXPECT_EQ(m_regras->Unitario(), Currency());
}

TEST_F(LancamentoV2, ClienteComColunasNulasNaoQuebraOCabecalho) {
    // All other columns are left out, so name, phone and address parts come back null.
    const int vazio = inteiro("insert into cliente (razaosocialnome) values (null) returning codcliente");
    const int e = m_dm->CriarEntrega(vazio, "ENTREGA", false);
    m_regras->Abrir(e);
    EXPECT_EQ(m_regras->Cabecalho().Cliente, "");
    EXPECT_EQ(m_regras->Cabecalho().Fone, "");
    // With no parts at all, the address is empty, without the comma and dash that normally join
    // them.
    EXPECT_EQ(m_regras->Cabecalho().Endereco, "");
    // This is a registered customer, even if a blank one, so repeating is offered; only the
    // consumer final loses it.
    EXPECT_TRUE(m_regras->Cabecalho().RepetirVisivel);
    // No neighbourhood to look up, so the default fee applies.
    EXPECT_EQ(m_regras->Totais().Taxa, Currency::deInteiro(5));
}

} // namespace
