#pragma once
// Marketplace log writer and ticket validation look-up.

#include "domain/entidades/integracao_delivery.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_IntegracaoDeliveryLog {
public:
    explicit TController_IntegracaoDeliveryLog(bd::Conexao& c) : m_c(c) {}
    // One log row stamped now; link codes of 0 or less are written as NULL.
    void Registrar(int CodLoja, int CodPedido, const QString& Plataforma, const QString& Evento,
                   const QString& Resultado, const QString& Mensagem, const QString& Detalhe);

private:
    bd::Conexao& m_c;
};

class TController_TicketValidacao {
public:
    explicit TController_TicketValidacao(bd::Conexao& c) : m_c(c) {}
    // The first validation of that ticket, or a new empty one (code 0).
    std::unique_ptr<TTicketValidacao> Buscar(int Digito, int SequenciaProdutoEntrega, int EmpresaId = 0);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
