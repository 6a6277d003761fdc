/*
 * Follows a marketplace order from the parsed TPedidoDelivery to a delivery with items, payments,
 * stock and customer, checked in a test database. The fixture seeds a store, products linked by
 * code, payment methods and the order's row; pedido() builds a consistent order that each test
 * bends in one respect. TImportacaoPedido writes the delivery in one transaction and, where asked,
 * then sends the accept through the adapter. The tests also cover refusals, failures before and
 * after the commit, competing terminals, customer matching, the unique index and the transaction
 * bracket of TController_EntregaIntegracao.
 */
#include "plataforma/erros/erro_operador.h"
#include "entrega/importacao_pedido.h"
#include "integracao/adapters.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <thread>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// Answers the accept as told and counts the calls.
class AdapterFalso : public IIntegracaoPedidosDelivery {
public:
    // The tests set this to choose the platform's answer. A refused accept comes back as a result
    // with a message, not as an exception.
    bool AceiteOk = true;
    int Aceites = 0;
    TIntegracaoDeliveryTipo Tipo() const override { return idtIfood; }
    TResultadoIntegracao TestarConexao() override { return TResultadoIntegracao::Ok({}); }
    TListaPollingDelivery ConsultarPedidos() override { return {}; }
    TResultadoIntegracao ConfirmarRecebimento(const TPedidoPollingDelivery*) override { return TResultadoIntegracao::Ok({}); }
    // Returns an empty order; the tests hand their own order to the importer, so nothing here is
    // read from text.
    std::unique_ptr<TPedidoDelivery> ParsePedido(const QString&) override { return std::make_unique<TPedidoDelivery>(); }
    TResultadoIntegracao AceitarPedido(const QString&) override {
        ++Aceites;
        return AceiteOk ? TResultadoIntegracao::Ok(QStringLiteral("ok")) : TResultadoIntegracao::Falha(QStringLiteral("fora do ar"));
    }
    TResultadoIntegracao ListarMotivosCancelamento(const QString&, QStringList&) override { return TResultadoIntegracao::Ok({}); }
    TResultadoIntegracao CancelarPedido(const QString&, const QString&, const QString&) override {
        return TResultadoIntegracao::Ok({});
    }
    TResultadoIntegracao MarcarPronto(const QString&) override { return TResultadoIntegracao::Ok({}); }
    TResultadoIntegracao DespacharPedido(const QString&) override { return TResultadoIntegracao::Ok({}); }
    TResultadoIntegracao FinalizarPedido(const QString&) override { return TResultadoIntegracao::Ok({}); }
    // Accepting is the one action reported as supported; the others answer Ok without being
    // offered.
    bool SuportaAcao(TIntegracaoPedidoAcao a) const override { return a == ipaAceitar; }
};

} // namespace

// Holds the codes of the seeded rows. m_linha is the row of order P1, which pedido() describes, so
// a test that imports a second order creates another row with its own id.
class Importacao : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar(QStringLiteral("delete from configuracao"));
        // Stock control is on with negative stock allowed. The default fee of 6 must not leak into
        // an imported order: its totals come from the platform's figures.
        c.executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo, taxaentrega) "
                                  "values (true, true, 6)"));
        c.executar(QStringLiteral("delete from configuracao2"));
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
        c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
        c.executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)"));
        c.executar(QStringLiteral("insert into emitente (codcidade) values (1)"));
        m_loja = c.executar(QStringLiteral("insert into integracaodeliveryloja (plataforma, descricao) values ('IFOOD', 'Loja') "
                                           "returning codintegracaodeliveryloja")).unicoValor().toInt();
        m_prod = c.executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade) values ('X-Burger', 1, 21, 100) "
                                           "returning codproduto")).unicoValor().toInt();
        m_bacon = c.executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade) values ('Bacon', 1, 3, 100) "
                                            "returning codproduto")).unicoValor().toInt();
        m_dinheiro = c.executar(QStringLiteral("insert into formapagamento (descricao) values ('Dinheiro') returning codformapagamento"))
                         .unicoValor().toInt();
        // A second payment method, used as the target of a discount booked as a payment and as the
        // method of the online payment.
        m_descForma = c.executar(QStringLiteral("insert into formapagamento (descricao) values ('Cupom') returning codformapagamento"))
                          .unicoValor().toInt();
        m_linha = linha(QStringLiteral("P1"));
        m_adapter = std::make_shared<AdapterFalso>();
    }
    // The row the importer ties the delivery to. Store and external id form a unique pair, so a
    // repeated id throws unless the index was dropped first.
    int linha(const QString& id, const QString& status = QStringLiteral("NOVO")) {
        return conn()
            .executar(QStringLiteral("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, id_externo, status_v2) "
                                     "values (:l, 'IFOOD', :i, :s) returning codintegracaodeliverypedido"),
                      {{"l", m_loja}, {"i", id}, {"s", status}})
            .unicoValor()
            .toInt();
    }
    // Returns a new object on each call. Passing loja().get() straight into a call is valid
    // because the temporary lives until the end of that full expression.
    std::unique_ptr<TIntegracaoDeliveryLoja> loja() { return TController_IntegracaoDeliveryLoja(conn()).Get(m_loja); }
    // 2 x X-Burger 21.00 = 42.00, with one linked bacon and one unlinked
    // sauce of quantity 0; paid 42.00 in cash, change for 50.00.
    std::unique_ptr<TPedidoDelivery> pedido() {
        auto p = std::make_unique<TPedidoDelivery>();
        p->IdExterno = QStringLiteral("P1");
        p->NumeroPedido = QStringLiteral("1234");
        p->Origem = ipoDelivery;
        // Must equal items plus fee and charges less discounts, or the import is refused. Tests
        // that change a price therefore change this and the payment too.
        p->ValorTotal = 42;
        p->Cliente = std::make_unique<TPedidoDeliveryCliente>();
        p->Cliente->IdExterno = QStringLiteral("C1");
        p->Cliente->Nome = QStringLiteral("Maria");
        p->Cliente->Telefone = QStringLiteral("(11) 98888-7777");
        p->Endereco = std::make_unique<TPedidoDeliveryEndereco>();
        p->Endereco->Logradouro = QStringLiteral("Rua A");
        p->Endereco->Numero = QStringLiteral("10");
        p->Endereco->Bairro = QStringLiteral("Centro");
        auto i = std::make_unique<TPedidoDeliveryItem>();
        i->IdExterno = QStringLiteral("I1");
        // The external code carries our own product code as text, which is how the item finds its
        // product.
        i->CodigoExterno = QString::number(m_prod);
        i->Descricao = QStringLiteral("X-Burger");
        i->Quantidade = 2;
        i->ValorUnitario = 21;
        i->ValorTotal = 42;
        auto bacon = std::make_unique<TPedidoDeliveryItem>();
        bacon->CodigoExterno = QString::number(m_bacon);
        bacon->Descricao = QStringLiteral("Bacon");
        // The add-on has no total of its own, so the 42.00 of the main item is taken as the whole
        // price.
        bacon->Quantidade = 1;
        i->Itens.push_back(std::move(bacon));
        auto molho = std::make_unique<TPedidoDeliveryItem>();
        molho->IdExterno = QStringLiteral("S9");
        molho->Descricao = QStringLiteral("Molho da casa");
        // A complement with quantity 0 is not refused: it counts as one and reaches the item's
        // notes as "+ 1 Molho da casa".
        molho->Quantidade = 0;
        i->Itens.push_back(std::move(molho));
        p->Itens.push_back(std::move(i));
        auto pg = std::make_unique<TPedidoDeliveryPagamento>();
        pg->IdExterno = QStringLiteral("F1");
        pg->CodigoExterno = QString::number(m_dinheiro);
        pg->Descricao = QStringLiteral("Dinheiro");
        pg->Valor = 42;
        // The note the customer will pay with, not the change: 50 - 42 gives the 8 stored as
        // troco.
        pg->TrocoPara = 50;
        p->Pagamentos.push_back(std::move(pg));
        return p;
    }
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    int contar(const QString& tabela) { return valor(QStringLiteral("select count(*) from ") + tabela).toInt(); }
    double estoque(int prod) {
        return valor(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}).toDouble();
    }
    int m_loja = 0, m_prod = 0, m_bacon = 0, m_dinheiro = 0, m_descForma = 0, m_linha = 0;
    std::shared_ptr<AdapterFalso> m_adapter;
};

// The whole path on a good order: delivery, payment, items, order row, log and accept, followed by
// a second attempt on the same row.
TEST_F(Importacao, PedidoViraEntregaComTrocoItensComplementoEPagamento) {
    auto l = loja();
    auto p = pedido();
    TImportacaoPedido imp(conn(), m_adapter);
    const auto r = imp.ImportarEAceitarPedido(l.get(), p.get(), m_linha);
    // Printing the message on failure gives the importer's own reason, as it reports refusals in
    // the result.
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, QStringLiteral("Pedido importado. Entrega %1 gerada. Aceite enviado a plataforma.").arg(r.CodEntrega));
    const auto e = conn().executar(QStringLiteral("select tipo, status, etapa, troco, totalprodutos, taxatotalgeral, codintegracao, "
                                                  "observacoes from entrega where codentrega = :e"), {{"e", r.CodEntrega}});
    EXPECT_EQ(e.valor(0, 0).toString(), QStringLiteral("ENTREGA"));
    EXPECT_EQ(e.valor(0, 1).toString(), QStringLiteral("Aberta"));
    EXPECT_EQ(e.valor(0, 2).toString(), QStringLiteral("EM_PREPARO"));
    EXPECT_DOUBLE_EQ(e.valor(0, 3).toDouble(), 8);
    EXPECT_DOUBLE_EQ(e.valor(0, 4).toDouble(), 42);
    // The grand total equals the items: the order brings no fee, and the configured 6 is not
    // added.
    EXPECT_DOUBLE_EQ(e.valor(0, 5).toDouble(), 42);
    // codintegracao points back to the order row, while that row holds the delivery's code, so
    // either can be found from the other.
    EXPECT_EQ(e.valor(0, 6).toInt(), m_linha);
    EXPECT_EQ(e.valor(0, 7).toString(), QStringLiteral("COD SITE: 1234 - TEL (11) 98888-7777"));
    const auto pg = conn().executar(QStringLiteral("select valorpago, troco, codformapagamento from pagamentoparcial where codentrega = :e"),
                                    {{"e", r.CodEntrega}});
    ASSERT_EQ(pg.linhas(), 1);
    // The payment row stores the note handed over, 50, with 8 of change beside it; the amount kept
    // is the difference, 42.
    EXPECT_DOUBLE_EQ(pg.valor(0, 0).toDouble(), 50);
    EXPECT_DOUBLE_EQ(pg.valor(0, 1).toDouble(), 8);
    EXPECT_EQ(pg.valor(0, 2).toInt(), m_dinheiro);
    // The main item with the linked add-on, waiting for the kitchen print.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtoentrega where codentrega = :e and impressao is null"),
                    {{"e", r.CodEntrega}}).toInt(), 2);
    // The sauce has no linked product, so it gets no line of its own and the kitchen reads it in
    // the notes of the main item.
    EXPECT_TRUE(valor(QStringLiteral("select observacoes from produtoentrega where codentrega = :e and codproduto = :p"),
                      {{"e", r.CodEntrega}, {"p", m_prod}}).toString().contains(QStringLiteral("+ 1 Molho da casa")));
    const auto row = conn().executar(QStringLiteral("select codentrega, status_v2, aceite_pendente from integracaodeliverypedido "
                                                    "where codintegracaodeliverypedido = :k"), {{"k", m_linha}});
    EXPECT_EQ(row.valor(0, 0).toInt(), r.CodEntrega);
    EXPECT_EQ(row.valor(0, 1).toString(), QStringLiteral("EM_PREPARO"));
    // The platform took the accept, so nothing is left pending on the row.
    EXPECT_FALSE(row.valor(0, 2).toBool());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from integracaodeliverylog where evento = 'IMPORTACAO' and resultado = 'SUCESSO'")).toInt(), 1);

    // A second import of the same row is refused and changes nothing.
    const auto r2 = imp.ImportarEAceitarPedido(l.get(), p.get(), m_linha);
    EXPECT_FALSE(r2.Sucesso);
    EXPECT_EQ(r2.Mensagem, QStringLiteral("Pedido ja importado (entrega %1).").arg(r.CodEntrega));
    EXPECT_EQ(contar(QStringLiteral("entrega")), 1);
    // The refused import did not send a second accept to the platform.
    EXPECT_EQ(m_adapter->Aceites, 1);
}

// A total its parts do not make is the platform's mistake: refused before
// anything is written. Amounts of any length are kept to cents.
TEST_F(Importacao, TotalQueAsPartesNaoFazemNaoImportaEValoresFicamEmCentavos) {
    auto l = loja();
    auto p = pedido();
    // The parts now make 42 + 5 = 47 against a stated total of 0.01. The payment agrees with the
    // total, so the refusal can come only from the parts.
    p->TaxaEntrega = 5;
    p->ValorTotal = 0.01;
    p->Pagamentos.front()->Valor = 0.01;
    p->Pagamentos.front()->TrocoPara = 0;
    auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QString::fromUtf8("Pedido IFOOD não importado: itens 42,00 + taxa de entrega 5,00 + taxas 0,00 "
                                            "- descontos 0,00 dão 47,00, mas o total do pedido diz 0,01."));
    EXPECT_EQ(contar(QStringLiteral("entrega")), 0);
    EXPECT_EQ(contar(QStringLiteral("pagamentoparcial")), 0);
    // The order row stays free of a delivery code, which lets the same row be imported further
    // down.
    EXPECT_EQ(valor(QStringLiteral("select coalesce(codentrega, 0) from integracaodeliverypedido "
                                   "where codintegracaodeliverypedido = :k"), {{"k", m_linha}}).toInt(), 0);

    // a fee of 9,999 on 2 x 21,00: stored 10,00, the total 52,00
    p = pedido();
    p->TaxaEntrega = 9.999;
    p->ValorTotal = 51.999;
    // Total and payment carry the same third decimal, 42 + 9.999 = 51.999, and both end up as
    // 52.00, so delivery and payment still agree after rounding.
    p->Pagamentos.front()->Valor = 51.999;
    p->Pagamentos.front()->TrocoPara = 0;
    r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    // Cast to text and parsed as Currency, so the comparison is exact and no floating point value
    // comes between the column and the check.
    const auto e = conn().executar(QStringLiteral("select taxaentrega::text, taxatotalgeral::text, totalprodutos::text "
                                                  "from entrega where codentrega = :e"), {{"e", r.CodEntrega}});
    EXPECT_EQ(Currency::deTexto(e.texto(0, 0)), Currency::deInteiro(10));
    EXPECT_EQ(Currency::deTexto(e.texto(0, 1)), Currency::deInteiro(52));
    EXPECT_EQ(Currency::deTexto(e.texto(0, 2)), Currency::deInteiro(42));
    EXPECT_EQ(Currency::deTexto(valor(QStringLiteral("select valorpago::text from pagamentoparcial where codentrega = :e"),
                                      {{"e", r.CodEntrega}}).toString()),
              Currency::deInteiro(52));
}

// A platform that prices the complements apart from their item: their totals
// make the total, and the delivery's products count them.
TEST_F(Importacao, ComplementosCobradosAParteEntramNosProdutos) {
    auto p = pedido();
    // The first complement is the bacon. Priced at 3 beside an item of 42, it makes the 45 that
    // the order states.
    p->Itens.front()->Itens.front()->ValorTotal = 3;
    p->ValorTotal = 45;
    p->Pagamentos.front()->Valor = 45;
    p->Pagamentos.front()->TrocoPara = 0;
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), p.get(), m_linha, false, 0);
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    const auto e = conn().executar(QStringLiteral("select totalprodutos, taxatotalgeral from entrega where codentrega = :e"),
                                   {{"e", r.CodEntrega}});
    // totalprodutos includes the complement; with 42 here the delivery would not add up to its own
    // total.
    EXPECT_DOUBLE_EQ(e.valor(0, 0).toDouble(), 45);
    EXPECT_DOUBLE_EQ(e.valor(0, 1).toDouble(), 45);
}

TEST_F(Importacao, DescontoComoPagamentoOuNaEntrega) {
    // The same order is imported under both settings, true first. It differs just in the external
    // id, since a store may hold an id once.
    for (const bool comoPagamento : {true, false}) {
        conn().executar(QStringLiteral("update configuracao2 set integracao_desconto_como_pagamento = :b, integracao_codforma_desconto = :f"),
                        {{"b", comoPagamento}, {"f", m_descForma}});
        auto p = pedido();
        p->IdExterno = comoPagamento ? QStringLiteral("D1") : QStringLiteral("D2");
        // 50,00 of items less the 5,00 discount make the platform's 45,00
        p->Itens.front()->ValorUnitario = 25;
        p->Itens.front()->ValorTotal = 50;
        p->ValorTotal = 45;
        p->Desconto = 5;
        p->Pagamentos.front()->Valor = 45;
        p->Pagamentos.front()->TrocoPara = 0;
        const int k = linha(p->IdExterno);
        const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), p.get(), k, false, 0);
        ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
        const auto e = conn().executar(QStringLiteral("select taxatotalgeral, descontoentrega from entrega where codentrega = :e"),
                                       {{"e", r.CodEntrega}});
        // As a payment, the delivery keeps its full 50 and the discount pays 5 of it beside the 45
        // in cash. Otherwise the discount is taken off the delivery itself: 50 - 5 = 45, with no
        // extra payment row.
        EXPECT_DOUBLE_EQ(e.valor(0, 0).toDouble(), comoPagamento ? 50 : 45);
        EXPECT_DOUBLE_EQ(e.valor(0, 1).toDouble(), comoPagamento ? 0 : 5);
        const auto d = conn().executar(QStringLiteral("select valorpago, descformapgto from pagamentoparcial "
                                                      "where codentrega = :e and codformapagamento = :f"),
                                       {{"e", r.CodEntrega}, {"f", m_descForma}});
        ASSERT_EQ(d.linhas(), comoPagamento ? 1 : 0);
        if (comoPagamento) {
            EXPECT_DOUBLE_EQ(d.valor(0, 0).toDouble(), 5);
            // The description names the platform instead of using the name of the payment method,
            // 'Cupom'.
            EXPECT_EQ(d.valor(0, 1).toString(), QStringLiteral("Desconto IFOOD"));
        }
    }
}

TEST_F(Importacao, TextoDaObservacao) {
    // Each case gives the order's fields and the note they should produce. They show that the
    // table number is trimmed, that a scheduled time takes the place of the preferred one, and
    // that the customer's remark comes last.
    struct Caso {
        int origem;
        QString mesa;
        QDateTime agendado;
        QString preferido, observacao, esperado;
    } casos[] = {
        {ipoMesa, QStringLiteral(" 12 "), {}, {}, {}, QStringLiteral("COD SITE: 1234 - PEDIDO DE MESA 12")},
        {ipoDelivery, {}, QDateTime(QDate(2026, 3, 7), QTime(19, 5)), QStringLiteral("20h"), QStringLiteral("sem cebola"),
         QStringLiteral("COD SITE: 1234 - AGENDADO 07/03 19:05 - sem cebola")},
        {ipoDelivery, {}, {}, QStringLiteral(" 20h "), {}, QStringLiteral("COD SITE: 1234 - ENTREGAR 20h")},
    };
    // Numbers the external ids T1, T2 and T3, so that the orders can share one store.
    int n = 0;
    for (const auto& k : casos) {
        auto p = pedido();
        p->IdExterno = QStringLiteral("T%1").arg(++n);
        p->Origem = k.origem;
        p->Mesa = k.mesa;
        p->AgendadoPara = k.agendado;
        p->HorarioPreferido = k.preferido;
        p->Observacao = k.observacao;
        // Without a phone the note has no TEL part, which keeps the expected texts to the field
        // under test.
        p->Cliente->Telefone.clear();
        const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), p.get(), linha(p->IdExterno), false, 0);
        ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
        const auto e = conn().executar(QStringLiteral("select observacoes, tipo from entrega where codentrega = :e"), {{"e", r.CodEntrega}});
        EXPECT_EQ(e.valor(0, 0).toString(), k.esperado);
        // A table order is stored as a counter order; in these cases the delivery type is kept for
        // ipoDelivery.
        EXPECT_EQ(e.valor(0, 1).toString(), k.origem == ipoDelivery ? QStringLiteral("ENTREGA") : QStringLiteral("BALCAO"));
    }
    auto p = pedido();
    p->IdExterno = QStringLiteral("LONGO");
    p->Observacao = QString(600, QLatin1Char('x'));
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), p.get(), linha(p->IdExterno), false, 0);
    ASSERT_TRUE(r.Sucesso);
    // A note of more than 600 characters is cut to 500 instead of failing the import.
    EXPECT_EQ(valor(QStringLiteral("select length(observacoes) from entrega where codentrega = :e"), {{"e", r.CodEntrega}}).toInt(), 500);
}

// Each attempt is refused with its own reason. The counts at the end show that no refusal left a
// delivery or even a new customer behind.
TEST_F(Importacao, RecusasAntesDeQualquerEscrita) {
    auto l = loja();
    auto p = pedido();
    // Counted beforehand because the comparison must hold whatever customers the database already
    // has.
    const int clientes = contar(QStringLiteral("cliente"));
    TImportacaoPedido imp(conn(), m_adapter);
    // True asks for something that needs a register, and the last argument gives none (0). This is
    // checked even though the order itself is good.
    auto r = imp.ImportarPedidoDelivery(l.get(), p.get(), m_linha, true, 0);
    EXPECT_EQ(r.Motivo, riCaixaNaoConfig);
    r = imp.ImportarPedidoDelivery(nullptr, p.get(), m_linha, false, 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Loja de integracao nao informada."));
    r = imp.ImportarPedidoDelivery(l.get(), nullptr, m_linha, false, 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Pedido nao informado."));
    // A main item with quantity 0 is refused, unlike the sauce among its complements, which is
    // allowed to have it.
    p->Itens.front()->Quantidade = 0;
    r = imp.ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    EXPECT_FALSE(r.Sucesso);
    p = pedido();
    // A code that matches no product gives a reason of its own, riVinculoPendente, so a caller can
    // tell an unlinked product from other refusals.
    p->Itens.front()->CodigoExterno = QStringLiteral("999999");
    r = imp.ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    EXPECT_EQ(r.Motivo, riVinculoPendente);
    // The status is written in lower case on purpose: the check for a cancelled order must not
    // depend on case.
    const int cancelada = linha(QStringLiteral("CX"), QStringLiteral("cancelado"));
    r = imp.ImportarPedidoDelivery(l.get(), pedido().get(), cancelada, false, 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Pedido cancelado nao pode ser importado."));
    EXPECT_EQ(contar(QStringLiteral("entrega")), 0);
    EXPECT_EQ(contar(QStringLiteral("cliente")), clientes);
}

// The delivery is already stored when the accept is sent, so a refused accept becomes a warning:
// the import still succeeds, the row is flagged as pending and the log gets an alert.
TEST_F(Importacao, AceiteRecusadoMantemAImportacao) {
    m_adapter->AceiteOk = false;
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarEAceitarPedido(loja().get(), pedido().get(), m_linha);
    ASSERT_TRUE(r.Sucesso);
    // Only the ending is compared, as the text before it carries the number of the new delivery.
    EXPECT_TRUE(r.Mensagem.endsWith(QStringLiteral(" (aviso: aceite na plataforma falhou: fora do ar)")));
    EXPECT_TRUE(valor(QStringLiteral("select aceite_pendente from integracaodeliverypedido where codintegracaodeliverypedido = :k"),
                      {{"k", m_linha}}).toBool());
    EXPECT_EQ(valor(QStringLiteral("select mensagem from integracaodeliverylog where evento = 'ACEITE' and resultado = 'ALERTA'")).toString(),
              QStringLiteral("Aceite na plataforma falhou: fora do ar"));
}

TEST_F(Importacao, FalhaDepoisDosItensNaoDeixaNada) {
    TImportacaoPedido imp(conn(), m_adapter);
    // Passo is called with the name of each step. Throwing at "itens" stops the import when rows
    // have been written but nothing is committed, which is the case the rollback has to cover.
    imp.Passo = [](const QString& passo) {
        if (passo == QLatin1String("itens"))
            throw std::runtime_error("queda simulada");
    };
    const auto r = imp.ImportarPedidoDelivery(loja().get(), pedido().get(), m_linha, false, 0);
    EXPECT_FALSE(r.Sucesso);
    // a library's text is not the operator's: the operation's sentence stands for it
    EXPECT_EQ(r.Mensagem, QStringLiteral("Erro ao importar o pedido: ") + erros::TextoGenericoOperador().texto());
    EXPECT_EQ(contar(QStringLiteral("entrega")), 0);
    EXPECT_EQ(contar(QStringLiteral("produtoentrega")), 0);
    EXPECT_EQ(contar(QStringLiteral("pagamentoparcial")), 0);
    // Stock is part of the same transaction, so what the items took comes back with it.
    EXPECT_DOUBLE_EQ(estoque(m_prod), 100);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), 100);
    EXPECT_EQ(valor(QStringLiteral("select coalesce(codentrega, 0) from integracaodeliverypedido where codintegracaodeliverypedido = :k"),
                    {{"k", m_linha}}).toInt(), 0);
    // The stock did go out in a successful import.
    ASSERT_TRUE(TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), pedido().get(), m_linha, false, 0).Sucesso);
    // The same order row imports normally after the failure, and the two burgers take the stock
    // from 100 to 98.
    EXPECT_DOUBLE_EQ(estoque(m_prod), 98);
}

TEST_F(Importacao, DoisTerminaisImportandoOMesmoPedidoFazemUmaEntrega) {
    // Sized before the threads start, so each can write to its own element without a lock and
    // without the vector moving.
    std::vector<TResultadoImportacao> resultados(2);
    std::vector<std::thread> ts;
    for (int n = 0; n < 2; ++n)
        ts.emplace_back([&, n] {
            // Connection, store and adapter are created inside the thread, so the two imports
            // share nothing but the database and the order row.
            auto c = banco().novaConexao();
            auto l = TController_IntegracaoDeliveryLoja(*c).Get(m_loja);
            resultados[n] = TImportacaoPedido(*c, std::make_shared<AdapterFalso>()).ImportarEAceitarPedido(l.get(), pedido().get(), m_linha);
        });
    for (auto& t : ts)
        t.join();
    // Which terminal wins is not fixed; the sum shows that exactly one did, and the loop below
    // checks that the other was told the order is already imported.
    EXPECT_EQ(int(resultados[0].Sucesso) + int(resultados[1].Sucesso), 1);
    EXPECT_EQ(contar(QStringLiteral("entrega")), 1);
    EXPECT_EQ(contar(QStringLiteral("pagamentoparcial")), 1);
    for (const auto& r : resultados) {
        if (!r.Sucesso) {
            EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("Pedido ja importado (entrega "))) << r.Mensagem.toStdString();
        }
    }
}

TEST_F(Importacao, IndiceRecusaOMesmoPedidoDuasVezesNaLoja) {
    // SetUp already inserted P1 for this store, so the unique index on store and external id
    // rejects a second one.
    EXPECT_THROW(linha(QStringLiteral("P1")), bd::ErroBD);
}

TEST(TelefoneDocumentoCliente, Normalizacao) {
    // Punctuation and spaces go, and the two-digit area code stays in front of the nine digits of
    // the mobile number.
    EXPECT_EQ(NormalizarTelefoneCliente(QStringLiteral("(11) 9 8888-7777")), QStringLiteral("11988887777"));
    // Without an area code the number is ambiguous between regions, so it yields an empty text,
    // which stands for "no usable phone".
    EXPECT_EQ(NormalizarTelefoneCliente(QStringLiteral("98888-7777")), QString());
    // This number has eleven digits, as many as a mobile with its area code, so length alone would
    // let it through; the prefix has to be looked at.
    EXPECT_EQ(NormalizarTelefoneCliente(QStringLiteral("0800 123 4567")), QString());
    EXPECT_EQ(NormalizarTelefoneCliente(QStringLiteral("4004-1234 5")), QString());
    // A document of three digits is neither a CPF nor a CNPJ, so it yields an empty text instead
    // of a partial number.
    EXPECT_EQ(FormatarDocumentoCliente(QStringLiteral("123")), QString());
}

// A customer is first looked for by the platform's id within the store, then by phone and name.
// The steps run in sequence and reuse the customer created by the first call.
TEST_F(Importacao, ClienteDeDuasLojasPorTelefoneENome) {
    const int outra = conn().executar(QStringLiteral("insert into integracaodeliveryloja (plataforma, descricao) values ('ANOTAAI', 'B') "
                                                     "returning codintegracaodeliveryloja")).unicoValor().toInt();
    auto p = pedido();
    p->Cliente->Documento = QStringLiteral("123");
    const int c1 = ResolverClienteDoPedido(conn(), *loja(), *p);
    ASSERT_GT(c1, 0);
    // The malformed document does not stop the customer from being created; the column is simply
    // left blank.
    EXPECT_EQ(valor(QStringLiteral("select coalesce(cnpjcpf, '') from cliente where codcliente = :c"), {{"c", c1}}).toString(), QString());
    auto l2 = TController_IntegracaoDeliveryLoja(conn()).Get(outra);
    p->Cliente->IdExterno = QStringLiteral("OUTRO-ID");
    // Another store, another id and another way of writing the phone: the name and the normalised
    // number are what find the same customer.
    p->Cliente->Telefone = QStringLiteral("11 98888 7777");
    EXPECT_EQ(ResolverClienteDoPedido(conn(), *l2, *p), c1);
    // A toll-free or short number never matches.
    p->Cliente->IdExterno = QStringLiteral("TERCEIRO");
    // Its last nine digits equal those of the customer's phone, so a match on the ending alone
    // would wrongly join the two.
    p->Cliente->Telefone = QStringLiteral("0800 988887777");
    EXPECT_NE(ResolverClienteDoPedido(conn(), *l2, *p), c1);
    // One link for each store where the customer was recognised; the third id belongs to the other
    // customer.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from integracaodeliverycliente where codcliente = :c"), {{"c", c1}}).toInt(), 2);
    // Seen before by id: same customer although the name changed.
    p = pedido();
    p->Cliente->Nome = QStringLiteral("Maria S.");
    EXPECT_EQ(ResolverClienteDoPedido(conn(), *loja(), *p), c1);
    // The link keeps the latest name the platform sent, while the customer stays the same.
    EXPECT_EQ(valor(QStringLiteral("select nome from integracaodeliverycliente where codintegracaodeliveryloja = :l and id_externo = 'C1'"),
                    {{"l", m_loja}}).toString(), QStringLiteral("Maria S."));
}

TEST_F(Importacao, FalhaDepoisDoCommitNaoNegaAEntregaQueExiste) {
    // Makes every insert into the log fail inside the database. The log is written after the
    // delivery is committed, so this is a failure that arrives when the delivery already exists.
    conn().executar(QStringLiteral(
        "create function falha_log() returns trigger language plpgsql as $$ begin raise exception 'log fora'; end $$"));
    conn().executar(QStringLiteral(
        "create trigger falha_log before insert on integracaodeliverylog for each row execute function falha_log()"));
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(loja().get(), pedido().get(), m_linha, false, 0);
    // Reporting a failure here would invite a second import of an order that is already in; the
    // result must be a success with the delivery's code.
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select codentrega from integracaodeliverypedido where codintegracaodeliverypedido = :k"),
                    {{"k", m_linha}}).toInt(), r.CodEntrega);
}

TEST_F(Importacao, PassoDoIndiceNomeiaAsLinhasRepetidas) {
    linha(QStringLiteral("P2"));
    // A database that already held repeated rows before the index: the step
    // stops with every repeated pair named, and creates the index once they are gone.
    QFile f(pastaDb() + QStringLiteral("/passos/0981_integracao_pedido_unico.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString passo = QString::fromUtf8(f.readAll());
    // With the index gone, the repeated rows can be inserted as an older database would have held
    // them.
    conn().executar(QStringLiteral("drop index integracaodeliverypedido_loja_id_externo_uidx"));
    const int repetida = linha(QStringLiteral("P1"));
    linha(QStringLiteral("P2"));
    try {
        conn().executar(passo);
        FAIL() << "o passo aceitou pedidos repetidos";
    } catch (const bd::ErroBD& e) {
        // The first arg() call replaces both places marked %1, so the store's code is given once.
        // The two row codes follow in ascending order.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Pedidos de marketplace repetidos na mesma loja: loja %1, pedido P1 (linhas %2, %3); "
                                                         "loja %1, pedido P2")
                                              .arg(m_loja).arg(m_linha).arg(repetida)))
            << e.mensagem().toStdString();
    }
    // Codes grow with each insert, so this removes the second P1 and the second P2 and keeps the
    // first of each pair.
    conn().executar(QStringLiteral("delete from integracaodeliverypedido where codintegracaodeliverypedido >= :r"), {{"r", repetida}});
    conn().executar(passo);
    // Shows that the second run did create the index: the same insert that worked a moment ago is
    // refused again.
    EXPECT_THROW(linha(QStringLiteral("P1")), bd::ErroBD);
}

// The import's bracket: started here it commits once; inside a transaction
// the caller opened it neither commits nor rolls back the caller's work;
// without a bracket confirming or undoing does nothing.
TEST_F(Importacao, ColchetesDaTransacaoDaImportacao) {
    const int e = valor(QStringLiteral("insert into entrega (status, etapa) values ('Aberta', 'EM_PREPARO') "
                                       "returning codentrega")).toInt();
    // A second connection sees committed data alone, so etapa() tells whether a change has left
    // the first connection's transaction.
    auto outra = banco().novaConexao();
    const auto etapa = [&] {
        return outra->executar(QStringLiteral("select etapa from entrega where codentrega = :e"), {{"e", e}})
            .unicoValor()
            .toString();
    };
    TController_EntregaIntegracao a(conn());
    EXPECT_NO_THROW(a.ConfirmarTransacao());
    EXPECT_NO_THROW(a.DesfazerTransacao());
    // A bracket counts as started here only between the opening and the confirmation, and only if
    // no transaction was open before.
    EXPECT_FALSE(a.TransacaoIniciadaAqui());

    a.IniciarTransacao();
    EXPECT_TRUE(a.TransacaoIniciadaAqui());
    a.AtualizarEtapa(e, QStringLiteral("PRONTO"));
    // The new stage is written but not yet visible from outside, which shows that the bracket
    // holds a real transaction open.
    EXPECT_EQ(etapa(), QStringLiteral("EM_PREPARO"));
    a.ConfirmarTransacao();
    EXPECT_EQ(etapa(), QStringLiteral("PRONTO"));
    EXPECT_FALSE(a.TransacaoIniciadaAqui());
    EXPECT_NO_THROW(a.ConfirmarTransacao());  // twice commits once

    {
        // Undone inside the caller's transaction: the caller's work stays, and so does its transaction.
        bd::Transacao fora(conn());
        // The caller's own change, made before the bracket opens, so that undoing the bracket can
        // be shown to leave it alone.
        conn().executar(QStringLiteral("update entrega set observacoes = 'do chamador' where codentrega = :e"), {{"e", e}});
        TController_EntregaIntegracao b(conn());
        b.IniciarTransacao();
        EXPECT_FALSE(b.TransacaoIniciadaAqui());
        b.AtualizarEtapa(e, QStringLiteral("CANCELADO"));
        b.DesfazerTransacao();
        // Read through the caller's own connection, still inside its transaction: the note
        // survives and the stage is back to PRONTO, so the undo went no further than the point
        // where the bracket was opened.
        EXPECT_EQ(valor(QStringLiteral("select observacoes || ' ' || etapa from entrega where codentrega = :e"), {{"e", e}})
                      .toString(),
                  QStringLiteral("do chamador PRONTO"));
        // Confirmed inside it: nothing reaches the others before the caller commits.
        b.IniciarTransacao();
        b.AtualizarEtapa(e, QStringLiteral("DESPACHADO"));
        b.ConfirmarTransacao();
        EXPECT_EQ(etapa(), QStringLiteral("PRONTO"));
        // The caller's commit is what publishes the stage; the bracket's own confirmation did not.
        fora.confirmar();
    }
    EXPECT_EQ(etapa(), QStringLiteral("DESPACHADO"));

    // A bracket left open when the controller goes is undone.
    {
        // The bracket is neither confirmed nor undone, so leaving the block tests the controller's
        // destructor. PERDIDO must not reach the table.
        TController_EntregaIntegracao c(conn());
        c.IniciarTransacao();
        c.AtualizarEtapa(e, QStringLiteral("PERDIDO"));
    }
    EXPECT_EQ(etapa(), QStringLiteral("DESPACHADO"));
}

// Paid part online, the rest in cash for a note: the change is the cash
// payment's own, on the delivery as on its payment row, and the guide reads
// it; one payment keeps the change for the order's total.
TEST_F(Importacao, PagoEmParteOnlineGuardaOTrocoDoDinheiro) {
    auto l = loja();
    auto p = pedido();
    // 42 of items plus the fee of 8 make 50, paid as 30 in cash and 20 online.
    p->ValorTotal = 50;
    p->TaxaEntrega = 8;
    p->Pagamentos.front()->Valor = 30;
    // The change is taken against the cash part: 50 - 30 = 20. Against the order's total it would
    // be 50 - 50 = 0, and the courier would leave without change.
    p->Pagamentos.front()->TrocoPara = 50;
    auto online = std::make_unique<TPedidoDeliveryPagamento>();
    online->IdExterno = QStringLiteral("F2");
    online->CodigoExterno = QString::number(m_descForma);
    online->Descricao = QStringLiteral("Pago online");
    online->Valor = 20;
    // Already paid on the platform, with no TrocoPara, so its row stores the 20 as paid and no
    // change.
    online->PrePago = true;
    p->Pagamentos.push_back(std::move(online));
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select troco::numeric(10,2)::text from entrega where codentrega = :e"),
                    {{"e", r.CodEntrega}}).toString(), QStringLiteral("20.00"));
    // Joins the payments into one text in the order they were inserted, so amounts, change and
    // sequence are checked at once. "Pago online" is the order's description, not the 'Cupom'
    // registered for that method.
    EXPECT_EQ(valor(QStringLiteral("select string_agg(descformapgto || ' ' || valorpago::numeric(10,2) || ' ' || "
                                   "troco::numeric(10,2), ', ' order by codpagamentoparcial) from pagamentoparcial "
                                   "where codentrega = :e"), {{"e", r.CodEntrega}}).toString(),
              QStringLiteral("Dinheiro 50.00 20.00, Pago online 20.00 0.00"));
    // what the guide prints as "Troco:"
    EXPECT_EQ(valor(QStringLiteral("select troco::numeric(10,2)::text from entrega where codentrega = :e"),
                    {{"e", r.CodEntrega}}).toString(),
              valor(QStringLiteral("select sum(troco)::numeric(10,2)::text from pagamentoparcial where codentrega = :e"),
                    {{"e", r.CodEntrega}}).toString());
}

// Complements priced apart and the order one cent off: the refusal sums
// them, so the operator reads the cent that is missing.
TEST_F(Importacao, RecusaSomaOsComplementosCobradosAParte) {
    auto l = loja();
    auto p = pedido();
    // The parts make 42 + 3.79 = 45.79 while the order says 45.80, so a difference of one cent is
    // already enough to refuse. A sum without the complement would report 42.00 and hide the real
    // gap.
    p->Itens.front()->Itens.front()->ValorTotal = 3.79;
    p->ValorTotal = 45.80;
    p->Pagamentos.front()->Valor = 45.80;
    p->Pagamentos.front()->TrocoPara = 0;
    const auto r = TImportacaoPedido(conn(), m_adapter).ImportarPedidoDelivery(l.get(), p.get(), m_linha, false, 0);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QString::fromUtf8("Pedido IFOOD não importado: itens 45,79 + taxa de entrega 0,00 + taxas 0,00 "
                                            "- descontos 0,00 dão 45,79, mas o total do pedido diz 45,80."));
    // As with the larger mismatch, the refusal comes before a delivery is written.
    EXPECT_EQ(contar(QStringLiteral("entrega")), 0);
}
