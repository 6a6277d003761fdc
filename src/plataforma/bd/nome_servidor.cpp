/*
 * Turns the trimmed host into a display name; in libpq a leading '@' means an abstract Unix
 * socket.
 */
#include "plataforma/bd/nome_servidor.h"

namespace mesalto::bd {

QString NomeServidor(const ParametrosConexao& p) {
    const QString h = p.host.trimmed();
    if (h.isEmpty() || h.startsWith(QLatin1Char('/')) || h.startsWith(QLatin1Char('@')))
        return QStringLiteral("localhost");
    return h;
}

} // namespace mesalto::bd
