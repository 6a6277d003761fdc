/*
 * Exercises the dashboard payload as text, with no database or network. `Parse` must accept a flat
 * movement as well as one nested under "movimento" and refuse other input with fixed messages. On
 * the way out, `ToEnvioJSON` gives the reduced ASCII form for the cloud, while `ToJSON` keeps the
 * members the outbox works with.
 */
#include "nuvem/dashboard_movimento.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::nuvem;
using Json = nlohmann::ordered_json;

TEST(DashboardPayload, LeFormaAninhadaEPlana) {
    struct Caso {
        const char* texto;
        const char* chave;
        size_t itens, pagamentos;
    };
    // In the flat form the movement's members sit beside the lists, and a missing list counts as
    // empty: K1 gives 0 and 0, K2 gives 2 items and 1 payment.
    const Caso casos[] = {
        {R"({"chave_integracao":"K1","origem":"MESA"})", "K1", 0, 0},
        {R"({"chave_integracao":"K2","itens":[{"descricao":"a"},{"descricao":"b"}],"pagamentos":[{"valor_pago":3.5}]})",
         "K2", 2, 1},
        // nested: read as it is, a top-level "itens" beside "movimento" included
        {R"({"movimento":{"chave_integracao":"K3"},"itens":[{"descricao":"x"}]})", "K3", 1, 0},
    };
    for (const auto& c : casos) {
        TDashboardMovimentoPayload p;
        p.Parse(QString::fromUtf8(c.texto));
        EXPECT_EQ(p.Movimento->Chave_integracao, QString::fromUtf8(c.chave)) << c.texto;
        EXPECT_EQ(p.Itens.size(), c.itens) << c.texto;
        EXPECT_EQ(p.Pagamentos.size(), c.pagamentos) << c.texto;
    }
    TDashboardMovimentoPayload p;
    p.Parse(QStringLiteral(R"({"chave_integracao":"K","pagamentos":[{"valor_pago":33.34}]})"));
    EXPECT_DOUBLE_EQ(p.Pagamentos.front()->Valor_pago.Value(), 33.34);
}

TEST(DashboardPayload, TextoInvalidoTemMensagemPropria) {
    // Two kinds of refusal: text that does not parse, the empty text included, and valid JSON that
    // is not an object, such as an array or a lone string.
    const std::pair<const char*, const char*> casos[] = {
        {"{nao e json", "JSON do dashboard invalido"},
        {"", "JSON do dashboard invalido"},
        {"[1,2]", "Payload do dashboard deve ser um objeto JSON"},
        {"\"texto\"", "Payload do dashboard deve ser um objeto JSON"},
    };
    for (const auto& [texto, mensagem] : casos) {
        TDashboardMovimentoPayload p;
        try {
            p.Parse(QString::fromUtf8(texto));
            // Reached only when Parse accepts the text; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << texto;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), mensagem) << texto;
        }
    }
}

TEST(DashboardPayload, EnvioTiraMembrosInternosEEscapaAcentos) {
    TDashboardMovimentoPayload p;
    p.Movimento->Chave_integracao = QStringLiteral("K");
    p.Movimento->Cliente = QStringLiteral("Conceição");
    p.Movimento->Payload_json = QStringLiteral("{}");
    auto item = std::make_unique<TDashboardMovimentoItem>();
    item->Descricao = QStringLiteral("Açaí");
    // Filled on purpose, like Payload_json above: the member must be left out even when it has a
    // value.
    item->Dashboard_movimento_id = 7;
    p.Itens.push_back(std::move(item));

    const QString envio = p.ToEnvioJSON();
    EXPECT_TRUE(envio.contains(QStringLiteral("Concei\\u00e7\\u00e3o"))) << envio.toStdString();
    EXPECT_TRUE(envio.contains(QStringLiteral("A\\u00e7a\\u00ed"))) << envio.toStdString();
    for (QChar ch : envio)
        EXPECT_LT(ch.unicode(), 128);
    const Json j = Json::parse(envio.toStdString());
    for (const char* m : {"id", "empresa_id", "status_fila", "tentativas", "ultima_tentativa_em", "proxima_tentativa_em",
                          "enviado_em", "ultimo_erro", "payload_json", "created_at", "updated_at"})
        EXPECT_FALSE(j["movimento"].contains(m)) << m;
    // Parsing turns the escapes back into letters, so nothing is lost for the receiver.
    EXPECT_EQ(j["movimento"]["cliente"], "Conceição");
    for (const char* m : {"id", "empresa_id", "dashboard_movimento_id", "created_at", "updated_at"})
        EXPECT_FALSE(j["itens"][0].contains(m)) << m;
    // A payload without payments still sends the list, empty, rather than null or no member at
    // all.
    EXPECT_TRUE(j["pagamentos"].is_array());
    EXPECT_TRUE(j["pagamentos"].empty());

    // the full form keeps the members the outbox fills, with their empty values
    const Json cheio = Json::parse(p.ToJSON().toStdString());
    EXPECT_TRUE(cheio["movimento"].contains("status_fila"));
    EXPECT_TRUE(cheio["itens"][0].contains("dashboard_movimento_id"));
}
