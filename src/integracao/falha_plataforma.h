#pragma once
// The one translation of a marketplace platform's failure into the
// operator's Portuguese: the HTTP status and its cause and the wait the
// platform asked for. The platform's own words never reach the operator,
// however short or Portuguese (TextoFalhaHttp writes them to the error log,
// what the call sent masked). Transport failures (no connection, time-out,
// TLS) get their sentence here too, never libcurl's English.
//
//   TraduzirFalhaPlataforma(429, "", 30)
//     -> "A plataforma está limitando as chamadas (HTTP 429); nova tentativa em 30 s."

#include "integracao/tipos.h"
#include "plataforma/http/http.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <exception>
#include <functional>

namespace mesalto::integracao {

struct TRetorno;

// A call that never got an answer (no connection, time-out, TLS refused).
// The request may still have reached the platform when Conectou is set.
class ErroTransporteIntegracao : public ErroIntegracao {
public:
    ErroTransporteIntegracao(const QString& m, bool conectou) : ErroIntegracao(m), m_conectou(conectou) {}
    bool Conectou() const { return m_conectou; }

private:
    bool m_conectou;
};

// The sentence of a transport failure.
QString MensagemFalhaTransporte(http::Falha falha, int tempoMs);

// Seconds asked by a "Retry-After" header (seconds or an HTTP date), at most
// RetryAfterMaximoSeg (a platform that asks more waits that long and asks
// again); -1 when absent or unreadable.
inline constexpr int RetryAfterMaximoSeg = 3600;
int RetryAfterSegundos(const QList<QPair<QByteArray, QByteArray>>& cabecalhos);

// The platform's error text when it is short plain text, else empty.
QString TextoCurtoDaPlataforma(const QString& corpo);

// A refusal inside a 2xx answer (an envelope with "success": false): our
// sentence, whatever the platform wrote.
QString TextoRecusaPlataforma(const QString& texto);

// Status and cause in Portuguese and the wait when known (esperaSeg >= 0).
QString TraduzirFalhaPlataforma(int status, const QString& corpo, int esperaSeg = -1);
// The same for an answer of the request wrapper; its body goes to the error
// log with what the call sent masked.
QString TextoFalhaHttp(const TRetorno& r);

// The operator's sentence of an exception out of a platform operation: the
// integration's own sentence, the database layer's sentence for the
// operator, else a plain Portuguese line (never library text).
QString TextoFalhaOperador(const std::exception& e);

// Runs a platform operation; an integration failure thrown by it (transport,
// token, configuration) comes back as a failed result with its sentence.
TResultadoIntegracao ChamarPlataforma(const std::function<TResultadoIntegracao()>& f);

} // namespace mesalto::integracao
