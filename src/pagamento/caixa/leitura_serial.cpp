/*
 * Turns parallel query workers off for the session while the first holder lives, counting nested
 * holders in the connection's session memory, and puts the former value back when that first
 * holder is destroyed.
 */
#include "pagamento/caixa/leitura_serial.h"

#include "plataforma/bd/conexao.h"

#include <QString>

namespace mesalto::pagamento::caixa {

namespace {
struct EstadoLeituraSerial {
    int niveis = 0;
    QString anterior;
};
} // namespace

LeituraSerial::LeituraSerial(bd::Conexao& c) : m_c(c) {
    auto& e = m_c.memoriaDaSessao<EstadoLeituraSerial>();
    if (e.niveis++ > 0)
        return;
    m_primeira = true;
    try {
        // Column 0 brings the old value back for the destructor; the false in set_config makes the
        // change last beyond the current transaction.
        e.anterior = m_c.executar(QStringLiteral(
                                      "select current_setting('max_parallel_workers_per_gather'), "
                                      "set_config('max_parallel_workers_per_gather', '0', false)"))
                         .valor(0, 0)
                         .toString();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the count is reset here; otherwise
        // the next holder would take itself for a nested one.
        e.niveis = 0;
        m_primeira = false;
        throw;
    }
}

LeituraSerial::~LeituraSerial() {
    if (!m_primeira) {
        auto& e = m_c.memoriaDaSessao<EstadoLeituraSerial>();
        if (e.niveis > 0)
            --e.niveis;
        return;
    }
    auto& e = m_c.memoriaDaSessao<EstadoLeituraSerial>();
    // Copied before the reset clears it. Resetting first lets a later holder start afresh even if
    // the restore fails.
    const QString anterior = e.anterior;
    e = {};
    if (anterior.isEmpty())
        return;
    try {
        m_c.executar(QStringLiteral("select set_config('max_parallel_workers_per_gather', :v, false)"),
                     {{QStringLiteral("v"), anterior}});
    } catch (...) {
        // a session that is gone took the setting with it
    }
}

} // namespace mesalto::pagamento::caixa
