#pragma once
// The outbox store: writes one snapshot into the outbox, replacing the row of
// the same movement unless the stored snapshot is newer, keeping the key and
// device id the movement was first stored under, and putting the row back in
// the send queue.

#include "nuvem/dashboard_movimento.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <memory>

namespace mesalto::nuvem {

class TController_DashboardMovimento {
public:
    // Stores `payload` on a new connection with the shared connection's
    // settings. Throws on failure; afterwards the header's Id is the row key.
    static void GravarPayload(TDashboardMovimentoPayload* payload, int empresaId);
    // The same on `conn`: inside the caller's transaction when one is open
    // (as a savepoint), else in a transaction of its own.
    static void GravarPayload(bd::Conexao& conn, TDashboardMovimentoPayload* payload, int empresaId);

    // The stored row of the movement (Id, Created_at, Updated_at,
    // Data_snapshot, Chave_integracao, Imei), or null.
    static std::unique_ptr<TDashboardMovimento> BuscarExistente(bd::Conexao& conn, int empresaId,
                                                                const TDashboardMovimento& m);
    // First of snapshot, cancel, close, open times, then updated_at,
    // created_at; invalid when none.
    static QDateTime DataReferencia(const TDashboardMovimento& m);
};

} // namespace mesalto::nuvem
