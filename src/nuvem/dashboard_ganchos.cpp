#include "nuvem/dashboard_ganchos.h"

#include "mesa/controller_mesa.h"
#include "nuvem/dashboard_sync.h"

namespace mesalto::nuvem {

void EnfileirarMesaNoDashboard(int CodMesa, int CodPedido, const QString& Operacao) {
    if (CodMesa <= 0 || CodPedido <= 0)
        return;
    try {
        TDashboardSync::EnfileirarMesa(CodMesa, CodPedido, Operacao);
    } catch (...) {
    }
}

void EnfileirarMesaNoDashboard(bd::Conexao& conn, int CodMesa, int CodPedido, const QString& Operacao) {
    if (CodMesa <= 0 || CodPedido <= 0)
        return;
    try {
        TDashboardSync::EnfileirarMesa(conn, CodMesa, CodPedido, Operacao);
    } catch (...) {
    }
}

void EnfileirarMesaNoDashboardPorMesa(bd::Conexao& conn, int CodMesa, const QString& Operacao) {
    if (CodMesa <= 0)
        return;
    mesa::TController_Mesa cm(conn);
    auto m = cm.CarregarMesa(CodMesa);
    if (m && m->Codmesa > 0)
        EnfileirarMesaNoDashboard(conn, m->Codmesa, m->Codpedido, Operacao);
    mesa::TController_Mesa::DestruirMesa(m);
}

void EnfileirarMesaNoDashboardPorPedido(bd::Conexao& conn, int CodPedido, const QString& Operacao) {
    if (CodPedido <= 0)
        return;
    mesa::TController_Mesa cm(conn);
    auto p = cm.CarregarPedido(CodPedido);
    if (p && p->CodPedido > 0)
        EnfileirarMesaNoDashboard(conn, p->Codmesa, CodPedido, Operacao);
    mesa::TController_Mesa::DestruirPedido(p);
}

void EnfileirarEntregaNoDashboard(int CodEntrega, const QString& Operacao) {
    if (CodEntrega <= 0)
        return;
    try {
        TDashboardSync::EnfileirarEntrega(CodEntrega, Operacao);
    } catch (...) {
    }
}

void EnfileirarEntregaNoDashboard(bd::Conexao& conn, int CodEntrega, const QString& Operacao) {
    if (CodEntrega <= 0)
        return;
    try {
        TDashboardSync::EnfileirarEntrega(conn, CodEntrega, Operacao);
    } catch (...) {
    }
}

std::function<void(int, int, const QString&)> NotificadorDashboardMesa(bd::Conexao& conn) {
    return [&conn](int CodMesa, int CodPedido, const QString& Operacao) {
        EnfileirarMesaNoDashboard(conn, CodMesa, CodPedido, Operacao);
    };
}

std::function<void(int, const QString&)> NotificadorDashboardEntrega(bd::Conexao& conn) {
    return [&conn](int CodEntrega, const QString& Operacao) { EnfileirarEntregaNoDashboard(conn, CodEntrega, Operacao); };
}

} // namespace mesalto::nuvem
