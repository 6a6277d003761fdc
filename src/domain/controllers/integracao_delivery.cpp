/*
 * Writes marketplace log rows and looks up ticket validations through the internos helpers, while
 * each GetDao opens the same table to callers that build their own queries.
 */
#include "domain/controllers/integracao_delivery.h"

#include "domain/internos/acesso.h"

namespace mesalto::domain {

void TController_IntegracaoDeliveryLog::Registrar(int CodLoja, int CodPedido, const QString& Plataforma,
                                                  const QString& Evento, const QString& Resultado,
                                                  const QString& Mensagem, const QString& Detalhe) {
    // Fields not assigned below keep the entity's initial values. Registrar(3, 0, ...) sets the
    // shop link to 3 and leaves the order link as it started.
    TIntegracaoDeliveryLog log;
    if (CodLoja > 0)
        log.CodIntegracaoDeliveryLoja = CodLoja;
    if (CodPedido > 0)
        log.CodIntegracaoDeliveryPedido = CodPedido;
    log.Plataforma = Plataforma;
    log.Evento = Evento;
    log.Resultado = Resultado;
    log.Mensagem = Mensagem;
    log.Detalhe = Detalhe;
    internos::inserir(m_c, log);
}

std::unique_ptr<TTicketValidacao> TController_TicketValidacao::Buscar(int Digito, int SequenciaProdutoEntrega, int) {
    // Both values must match; the digit alone does not select a ticket.
    return internos::primeiro<TTicketValidacao>(
        m_c, QStringLiteral("where t.digito = :d and t.sequenciaprodutoentrega = :s"),
        {{QStringLiteral("d"), Digito}, {QStringLiteral("s"), SequenciaProdutoEntrega}});
}

std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryLog>> TController_IntegracaoDeliveryLog::GetDao() {
    return orm::TqvDAO<TIntegracaoDeliveryLog>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TTicketValidacao>> TController_TicketValidacao::GetDao() {
    return orm::TqvDAO<TTicketValidacao>::New(m_c, true);
}

} // namespace mesalto::domain
