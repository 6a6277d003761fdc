/*
 * Wires the dashboard sync to the running program by handing it a function that builds the
 * snapshot context on each call, and by filling the two dashboard callbacks of a table or delivery
 * context.
 */
#include "nuvem/dashboard_programa.h"

#include "nuvem/dashboard_ganchos.h"
#include "nuvem/dashboard_sync.h"
#include "shell/config_ini.h"
#include "shell/dm_conexao.h"

namespace mesalto::nuvem {

TContextoRetrato ContextoRetratoDoPrograma() {
    TContextoRetrato ctx;
    // Best effort: an exception ends the reading and is swallowed, so whatever was not read yet
    // keeps its default and the caller still gets a context.
    try {
        if (shell::TDMConexao* dm = shell::DMConexao()) {
            const auto& f = dm->QFuncionarioLogado();
            if (f.linhas() > 0)
                ctx.CodFuncionarioLogado = f.valor(0, QStringLiteral("codfuncionario")).toInt();
        }
        ctx.CaixaEstacao = shell::lerChaveIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    } catch (...) {
    }
    return ctx;
}

void LigarContextoRetratoDoPrograma() {
    TDashboardSync::DefinirContextoRetrato(&ContextoRetratoDoPrograma);
}

void LigarDashboard(mesa::TContextoMesa& ctx, bd::Conexao& conn) {
    ctx.Dashboard = NotificadorDashboardMesa(conn);
    ctx.DashboardConfirmado = [] { TDashboardSync::SinalizarEnfileiramento(); };
}

void LigarDashboard(entrega::TContextoEntrega& ctx, bd::Conexao& conn) {
    ctx.Dashboard = NotificadorDashboardEntrega(conn);
    ctx.DashboardConfirmado = [] { TDashboardSync::SinalizarEnfileiramento(); };
}

} // namespace mesalto::nuvem
