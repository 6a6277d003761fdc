// The AnotaAI answer shapes: paging, the lenient envelope, the customer made
// from an order and the payment description.

#include "domain/entidades/cliente.h"
#include "integracao/anotaai_modelo.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;

TEST(AnotaAiModelo, proximaPagina) {
    // esperado is the page to ask for next, or -1 when there is none.
    struct Caso { int count, limit, atual, esperado; };
    // With 25 orders and 10 per page, page 2 leads to 3 and page 3 is the last; 20 orders end at
    // page 2, with no empty page after them. A limit of 0 must not break the calculation: 9 orders
    // then count as a single page.
    const Caso casos[] = {{25, 10, 3, -1}, {25, 10, 2, 3}, {25, 10, 0, 1}, {0, 10, 0, -1}, {0, 10, 1, -1},
                          {0, 10, 5, -1},  {9, 0, 1, -1},  {9, 0, 0, 1},   {20, 10, 2, -1}};
    for (const Caso& c : casos) {
        TAnotaAI_ConsultaPedido p;
        p.Count = c.count;
        p.Limit = c.limit;
        p.CurrentPage = c.atual;
        EXPECT_EQ(p.GetNextPage(), c.esperado) << c.count << "/" << c.limit << "/" << c.atual;
    }
}

TEST(AnotaAiModelo, envelopeLenienteETextoRecebidoIntacto) {
    // A body that is not JSON raises no error: the envelope reads as unsuccessful, and its page is
    // still an object with no orders that callers can use.
    const TAnotaAI_Resposta html(QStringLiteral("<html><body>502 Bad Gateway</body></html>"));
    EXPECT_FALSE(html.Success);
    EXPECT_TRUE(html.Message.isEmpty());
    EXPECT_TRUE(html.Info.isEmpty());
    EXPECT_EQ(html.GetRetConsultaPedido()->Docs.size(), 0u);
    EXPECT_EQ(html.GetRetConsultaPedido()->Count, 0);

    // The types are deliberately loose: success is the text "1" and reads as true, and check is
    // the number 2 and reads as the text "2". The escaped quotes, backslash and accent must be
    // decoded once only.
    const TAnotaAI_Resposta r(QString::fromUtf8(
        R"({"success":"1","message":"ok","info":{"docs":[{"_id":"d'Avila \"1\"","check":2,)"
        R"("from":"Jo\u00e7o\\x"}],"count":3,"limit":10,"currentpage":1}})"));
    EXPECT_TRUE(r.Success);
    EXPECT_EQ(r.Message, "ok");
    const auto pagina = r.GetRetConsultaPedido();
    ASSERT_EQ(pagina->Docs.size(), 1u);
    EXPECT_EQ(pagina->Docs[0]->_id, QString::fromUtf8("d'Avila \"1\""));
    EXPECT_EQ(pagina->Docs[0]->Check, "2");
    EXPECT_EQ(pagina->Docs[0]->From, QString::fromUtf8("Joço\\x"));
    EXPECT_EQ(pagina->Count, 3);
    // Three orders fit in one page of 10, so page 1 is the last.
    EXPECT_EQ(pagina->GetNextPage(), -1);
}

TEST(AnotaAiModelo, descricaoDePagamentoEDesconto) {
    TAnotaAI_Order o;
    // Each known payment adds one line ending in a line break. The code is matched without regard
    // to case, changeFor 0 means no change is needed, 50 is printed as "R$ 50,00", and voucher
    // adds nothing.
    o.LerJson(QString::fromUtf8(R"({"payments":[{"code":"CARD","cardSelected":"Visa"},)"
                                R"({"code":"money","changeFor":0},{"code":"Money","changeFor":50},)"
                                R"({"code":"pix"},{"code":"voucher"}]})"));
    EXPECT_EQ(o.getDescricaoPagamento(),
              QString::fromUtf8("Cartão: Visa\nDinheiro - Troco: Não Precisa\nDinheiro - Troco: R$ 50,00\nPIX\n"));
    EXPECT_DOUBLE_EQ(o.TotalDesconto(), 0);
    TAnotaAI_Order vazio;
    EXPECT_TRUE(vazio.getDescricaoPagamento().isEmpty());
    // The total is the sum of the discounts, 2.5 + 1.25 = 3.75; an order without them gives 0.
    vazio.LerJson(QStringLiteral(R"({"discounts":[{"amount":2.5},{"amount":1.25}]})"));
    EXPECT_DOUBLE_EQ(vazio.TotalDesconto(), 3.75);
}

TEST(AnotaAiModelo, clienteParaLocalizar) {
    TAnotaAI_Order o;
    o.LerJson(QString::fromUtf8(
        R"({"customer":{"id":"c-9","name":"Ana","phone":"11987654321","taxPayerIdentificationNumber":"12345678909"},)"
        R"("deliveryAddress":{"state":"SP","city":"Santos","neighborhood":"Gonzaga","streetName":"Rua A",)"
        R"("streetNumber":"10","postalCode":"11060000","reference":"praça","complement":"ap 2"}})"));
    // The phone is kept twice, as received in AnotaAi_Phone and formatted in Celular. The document
    // and the postal code are formatted as well, so 11060000 becomes 11060-000, while the other
    // fields are copied as they came.
    const auto c = o.GetClienteLocalizar();
    EXPECT_EQ(c->AnotaAi_Id, "c-9");
    EXPECT_EQ(c->Razaosocialnome, "Ana");
    EXPECT_EQ(c->AnotaAi_Phone, "11987654321");
    EXPECT_EQ(c->Celular, "(11)98765-4321");
    EXPECT_EQ(c->Cnpjcpf, "123.456.789-09");
    EXPECT_EQ(c->Cep, "11060-000");
    EXPECT_EQ(c->Uf, "SP");
    EXPECT_EQ(c->Nomecidade, "Santos");
    EXPECT_EQ(c->Bairro, "Gonzaga");
    EXPECT_EQ(c->Logradouro, "Rua A");
    EXPECT_EQ(c->Numero, "10");
    EXPECT_EQ(c->PontoReferencia, QString::fromUtf8("praça"));
    EXPECT_EQ(c->Complemento, "ap 2");
}
