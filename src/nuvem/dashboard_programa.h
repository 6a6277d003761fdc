#pragma once
// What the operator's program connects of the dashboard sync: who takes the
// snapshots, and the table and delivery controllers' dashboard callbacks.

#include "entrega/controller_entrega.h"
#include "mesa/controller_mesa.h"
#include "nuvem/dashboard_retratos.h"

namespace mesalto::nuvem {

// The logged-in employee of the connection data module and the
// workstation's till ([RESTAURANTE] codcaixa of "arquivo.ini"); zeros for
// what is not known.
TContextoRetrato ContextoRetratoDoPrograma();

// Installs ContextoRetratoDoPrograma as the snapshots' context.
void LigarContextoRetratoDoPrograma();

// A controller context whose Dashboard queues on `conn` (which must outlive
// the controller).
void LigarDashboard(mesa::TContextoMesa& ctx, bd::Conexao& conn);
void LigarDashboard(entrega::TContextoEntrega& ctx, bd::Conexao& conn);

} // namespace mesalto::nuvem
