#pragma once
// iFood access tokens: a valid token for every call, renewed through the
// refresh-token grant when missing or expiring within 5 minutes, kept in the
// store object and in its row.
//
// Terminals share the store row, and a refresh token may be single-use, so a
// renewal is claimed on the row first (token_renovacao_ate, a short lease
// taken under a row lock that is released before any traffic); a terminal
// that finds the lease taken waits for the other's tokens and re-reads them.
// No lock is held during the exchange.

#include "integracao/request.h"
#include "integracao/tipos.h"

#include <QString>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoDeliveryLoja;

// Renewal margin.
inline constexpr int MargemRenovacaoIfoodMs = 300000;

bool RespostaSucesso(const TRetorno* r);
// The store's client id / secret, else the installation's default (the
// `config` rows "integracao" "ifood_client_id" / "ifood_client_secret").
QString ClientIdIfood(bd::Conexao& c, const TIntegracaoDeliveryLoja& loja);
QString ClientSecretIfood(bd::Conexao& c, const TIntegracaoDeliveryLoja& loja);
// Blank token, no expiry, or expiring within the margin.
bool TokenIfoodPrecisaRenovar(const TIntegracaoDeliveryLoja& loja);
// Expiry = now + lifetime; in the object, then in the row.
void GravarTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, const QString& accessToken,
                      const QString& refreshToken, int vidaSeg);
// One refresh-token exchange (no coordination between terminals). An answer
// without "refreshToken" keeps the stored one.
TResultadoIntegracao RenovarTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja);
// A valid access token; throws ErroIntegracao with the renewal's message.
QString AccessTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja);
// Renews although the expiry says otherwise (the platform refused `recusado`);
// when another terminal already replaced that token, takes the new one.
QString ForcarRenovacaoTokenIfood(bd::Conexao& c, TIntegracaoDeliveryLoja& loja, const QString& recusado = QString());

// The default client secret, for masking (empty when none is configured).
QString ClientSecretPadraoIfood(bd::Conexao& c);

} // namespace mesalto::integracao
