#include "nuvem/dashboard_movimento.h"
#include "plataforma/nucleo/frase_operador.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mesalto::nuvem {

using Json = nlohmann::ordered_json;

void TDashboardMovimentoPayload::Parse(const QString& texto) {
    Json j;
    try {
        j = Json::parse(texto.toStdString());
    } catch (const nlohmann::json::exception&) {
        throw erros::ErroOperador("JSON do dashboard invalido");
    }
    if (!j.is_object())
        throw erros::ErroOperador("Payload do dashboard deve ser um objeto JSON");
    if (j.contains("movimento")) {
        DeJson(j);
        return;
    }
    Json aninhado = Json::object();
    Json cabecalho = j;
    cabecalho.erase("itens");
    cabecalho.erase("pagamentos");
    aninhado["movimento"] = std::move(cabecalho);
    aninhado["itens"] = j.contains("itens") ? j["itens"] : Json::array();
    aninhado["pagamentos"] = j.contains("pagamentos") ? j["pagamentos"] : Json::array();
    DeJson(aninhado);
}

QString TDashboardMovimentoPayload::ToEnvioJSON() const {
    Json j;
    try {
        j = Json::parse(ToJSON().toStdString());
    } catch (const nlohmann::json::exception&) {
        throw erros::ErroOperador("Falha ao serializar payload do dashboard");
    }
    if (!j.is_object())
        throw erros::ErroOperador("Payload do dashboard deve ser um objeto JSON");
    static const char* const internosCabecalho[] = {
        "id", "empresa_id", "status_fila", "tentativas", "ultima_tentativa_em", "proxima_tentativa_em",
        "enviado_em", "ultimo_erro", "payload_json", "created_at", "updated_at"};
    static const char* const internosLinha[] = {"id", "empresa_id", "dashboard_movimento_id", "created_at",
                                                "updated_at"};
    if (j.contains("movimento") && j["movimento"].is_object())
        for (const char* m : internosCabecalho)
            j["movimento"].erase(m);
    for (const char* lista : {"itens", "pagamentos"}) {
        if (!j.contains(lista) || !j[lista].is_array())
            continue;
        for (auto& linha : j[lista])
            if (linha.is_object())
                for (const char* m : internosLinha)
                    linha.erase(m);
    }
    // ensure_ascii: every character outside printable ASCII as \u
    return QString::fromStdString(j.dump(-1, ' ', true));
}

} // namespace mesalto::nuvem
