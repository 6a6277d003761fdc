#pragma once
// What the integration tests share: a store row pointing at a fake, the test
// CA trusted, short time-outs, a sleeper that records instead of waiting, and
// the receiver of the outside importer.

#include "domain/entidades/integracao_delivery.h"
#include "integracao/adapters.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "plataforma/http/servidor_https_teste.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <QList>
#include <memory>
#include <mutex>

namespace mesalto::teste {

// What the outside importer does with a polling pass: stores each polled
// order once per store and platform id, then acknowledges it; an
// acknowledgement that fails is left for the next pass. Returns the new rows.
inline int receber(bd::Conexao& c, integracao::IIntegracaoPedidosDelivery& a,
                   const integracao::TIntegracaoDeliveryLoja& loja) {
    int novos = 0;
    for (const auto& p : a.ConsultarPedidos()) {
        const auto r = c.executar("select 1 from integracaodeliverypedido where codintegracaodeliveryloja = :l "
                                  "and id_externo = :id",
                                  {{"l", loja.CodIntegracaoDeliveryLoja}, {"id", p->IdExterno}});
        if (r.linhas() == 0) {
            domain::TIntegracaoDeliveryPedido row;
            row.CodIntegracaoDeliveryLoja = loja.CodIntegracaoDeliveryLoja;
            row.Plataforma = loja.Plataforma;
            row.IdExterno = p->IdExterno;
            row.NumeroPedido = p->NumeroPedido;
            row.StatusExterno = p->StatusExterno;
            row.JsonEvento = p->JsonEvento;
            row.JsonPedido = p->JsonPedido;
            orm::TqvDAO<domain::TIntegracaoDeliveryPedido>::New(c)->InsertOrUpdate(row);
            ++novos;
        }
        try {
            a.ConfirmarRecebimento(p.get());
        } catch (const integracao::ErroIntegracao&) {
        }
    }
    return novos;
}

// Distinctive secret values, to search for in every output.
inline const QString SegredoCliente = QStringLiteral("SEGREDO-cli-7f3a9c");
inline const QString TokenInicial = QStringLiteral("ACESSO-tok-5b21e0");
inline const QString RefreshInicial = QStringLiteral("RENOVA-ref-c0ffee");

class TesteIntegracao : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        integracao::DefinirCaBundleIntegracao(cadeiaTeste().ca);
        integracao::DefinirTempoLimiteIntegracaoMs(4000);
        m_esperas = std::make_shared<Esperas>();
        auto esperas = m_esperas;
        integracao::DefinirEsperaIntegracao([esperas](int ms) {
            std::lock_guard l(esperas->mutex);
            esperas->lista << ms;
        });
    }
    void TearDown() override {
        integracao::DefinirEsperaIntegracao({});
        integracao::DefinirTempoLimiteIntegracaoMs(15000);
        integracao::DefinirCaBundleIntegracao(QString());
        TesteComBanco::TearDown();
    }
    QList<int> esperas() const {
        std::lock_guard l(m_esperas->mutex);
        return m_esperas->lista;
    }

    // An iFood store saved in the database.
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> novaLojaIfood(const QString& urlBase) {
        auto l = std::make_unique<integracao::TIntegracaoDeliveryLoja>();
        l->Plataforma = QStringLiteral("IFOOD");
        l->Descricao = QStringLiteral("Loja Centro");
        l->CodigoExternoLoja = QStringLiteral("m1");
        l->UrlBase = urlBase;
        l->ClientId = QStringLiteral("cliente-1");
        l->ClientSecret = SegredoCliente;
        l->AccessToken = TokenInicial;
        l->RefreshToken = RefreshInicial;
        l->TokenExpiraEm = Relogio::agora().addSecs(3600);
        integracao::TController_IntegracaoDeliveryLoja(conn()).Salvar(*l);
        return l;
    }

private:
    struct Esperas {
        std::mutex mutex;
        QList<int> lista;
    };
    std::shared_ptr<Esperas> m_esperas;
};

} // namespace mesalto::teste
