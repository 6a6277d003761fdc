#pragma once
// Hooks of the table service and the delivery code: what Mesalto connects to
// the controllers' dashboard callbacks. Each swallows every error: a
// dashboard problem never reaches an operation.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <functional>

namespace mesalto::nuvem {

void EnfileirarMesaNoDashboard(int CodMesa, int CodPedido, const QString& Operacao);
void EnfileirarMesaNoDashboard(bd::Conexao& conn, int CodMesa, int CodPedido, const QString& Operacao);
// By the table's current order / by the order's table. Errors of the load
// reach the caller.
void EnfileirarMesaNoDashboardPorMesa(bd::Conexao& conn, int CodMesa, const QString& Operacao);
void EnfileirarMesaNoDashboardPorPedido(bd::Conexao& conn, int CodPedido, const QString& Operacao);
void EnfileirarEntregaNoDashboard(int CodEntrega, const QString& Operacao);
void EnfileirarEntregaNoDashboard(bd::Conexao& conn, int CodEntrega, const QString& Operacao);

// Callbacks for TContextoMesa::Dashboard and TContextoEntrega::Dashboard on
// the controller's connection (which must outlive the callback).
std::function<void(int CodMesa, int CodPedido, const QString& Operacao)> NotificadorDashboardMesa(bd::Conexao& conn);
std::function<void(int CodEntrega, const QString& Operacao)> NotificadorDashboardEntrega(bd::Conexao& conn);

} // namespace mesalto::nuvem
