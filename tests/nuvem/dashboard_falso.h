/*
 * Plays the cloud side of the dashboard sync for a test. A request goes from the HTTPS server's
 * handler to `atender`, which decodes the body, records it, asks the test's rule for a reply and
 * keeps the rows when that reply is a 2xx. The rule and the records share one mutex, since the
 * handler and the test may reach them from different threads. A test hands `configuracao()` to the
 * sync, lets it post, then reads copies of the records.
 */
#pragma once
// A fake cloud dashboard for the sync tests.

#include "nuvem/dashboard_sync.h"
#include "orm/funcoes_sql.h"
#include "plataforma/http/servidor_https_teste.h"

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mesalto::teste {

using Json = nlohmann::ordered_json;

// The cloud dashboard on 127.0.0.1: decompresses bodies, keeps the latest
// accepted snapshot of every key and answers by a rule of the test.
class DashboardFalso {
public:
    using Regra = std::function<RespostaHttp(const std::vector<Json>& payloads)>;

    explicit DashboardFalso(Regra r = {})
        : m_regra(std::move(r)),
          m_servidor([this](const PedidoHttp& p) { return atender(p); },
                     ServidorHttpsTeste::Opcoes{true, false, 120000}) {}

    nuvem::ConfiguracaoDashboard configuracao() const {
        nuvem::ConfiguracaoDashboard c;
        c.endereco = m_servidor.url(QStringLiteral("/"));
        c.caBundle = cadeiaTeste().ca;
        c.tempoConexaoMs = 3000;
        c.tempoLeituraMs = 3000;
        return c;
    }
    // Keys of each request, in order.
    std::vector<std::vector<std::string>> requisicoes() const {
        std::lock_guard g(m_m);
        return m_requisicoes;
    }
    std::map<std::string, Json> aceitos() const {
        std::lock_guard g(m_m);
        return m_aceitos;
    }
    std::map<std::string, int> vezesAceito() const {
        std::lock_guard g(m_m);
        return m_vezes;
    }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }
    std::vector<QString> corposBrutos() const {
        std::lock_guard g(m_m);
        return m_brutos;
    }
    // "key@data_snapshot" of every row posted, accepted or not.
    std::vector<std::string> postados() const {
        std::lock_guard g(m_m);
        return m_postados;
    }
    void definirRegra(Regra r) {
        std::lock_guard g(m_m);
        m_regra = std::move(r);
    }

private:
    RespostaHttp atender(const PedidoHttp& p) {
        QString texto = QString::fromUtf8(p.corpo);
        const bool json = texto.startsWith(QLatin1Char('{')) || texto.startsWith(QLatin1Char('['));
        // Plain JSON starts with { or [ and is taken as it is; other bodies are unpacked first, so
        // a rule gets parsed payloads either way.
        if (!json)
            texto = orm::DescompactarTexto(texto);
        Json j = Json::parse(texto.toStdString(), nullptr, false);
        std::vector<Json> payloads;
        if (j.is_array())
            for (auto& e : j)
                payloads.push_back(e);
        else
            payloads.push_back(j);
        std::vector<std::string> chaves;
        for (auto& e : payloads)
            chaves.push_back(e["movimento"]["chave_integracao"].get<std::string>());
        // The rule is copied under the lock and called after it is released: std::mutex is not
        // recursive, so a rule that calls `requisicoes()` would deadlock otherwise. The request is
        // recorded first, so such a rule already finds it there.
        Regra regra;
        {
            std::lock_guard g(m_m);
            m_requisicoes.push_back(chaves);
            m_brutos.push_back(QString::fromUtf8(p.corpo));
            regra = m_regra;
        }
        RespostaHttp r = regra ? regra(payloads) : RespostaHttp{};
        {
            std::lock_guard g(m_m);
            // dump() keeps the JSON quotes: key K with the snapshot text t1 is recorded as K@"t1".
            for (size_t i = 0; i < payloads.size(); ++i)
                m_postados.push_back(chaves[i] + "@" + payloads[i]["movimento"]["data_snapshot"].dump());
        }
        if (r.status >= 200 && r.status < 300) {
            std::lock_guard g(m_m);
            // A key repeated within one batch keeps its last payload, while its count rises once
            // per row.
            for (size_t i = 0; i < payloads.size(); ++i) {
                m_aceitos[chaves[i]] = payloads[i];
                ++m_vezes[chaves[i]];
            }
        }
        return r;
    }

    mutable std::mutex m_m;
    Regra m_regra;
    std::vector<std::vector<std::string>> m_requisicoes;
    std::vector<QString> m_brutos;
    std::map<std::string, Json> m_aceitos;
    std::map<std::string, int> m_vezes;
    std::vector<std::string> m_postados;
    // Declared last: built after, and destroyed before, the members its handler uses.
    ServidorHttpsTeste m_servidor;
};

} // namespace mesalto::teste
