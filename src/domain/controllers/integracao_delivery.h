#pragma once
// Marketplace log writer and ticket validation look-up. GetDao gives a new
// data access object of the controller's table on its connection.

#include "domain/entidades/integracao_delivery.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_IntegracaoDeliveryLog {
public:
    explicit TController_IntegracaoDeliveryLog(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryLog>> GetDao();
    // One log row stamped now; link codes of 0 or less are written as NULL.
    void Registrar(int CodLoja, int CodPedido, const QString& Plataforma, const QString& Evento,
                   const QString& Resultado, const QString& Mensagem, const QString& Detalhe);

private:
    bd::Conexao& m_c;
};

class TController_TicketValidacao {
public:
    explicit TController_TicketValidacao(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TTicketValidacao>> GetDao();
    // The first validation of that ticket, or a new empty one (code 0).
    std::unique_ptr<TTicketValidacao> Buscar(int Digito, int SequenciaProdutoEntrega, int EmpresaId = 0);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
