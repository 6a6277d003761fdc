/*
 * Keeps a count of consecutive failures and the time of the last one per user name, in memory
 * only, and derives the remaining wait from them on demand. No timer runs: callers ask Espera
 * first, then report the outcome with Falhou or Acertou.
 */
#include "shell/tentativas.h"

#include "plataforma/nucleo/relogio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mesalto::shell {

int TControleTentativas::Espera(const QString& usuario) const {
    const auto it = m_estado.constFind(usuario);
    if (it == m_estado.constEnd() || it->falhas < 3)
        return 0;
    // 3 failures give 1 s, 4 give 2 s, 7 give 16 s, and from 8 on 32 s is cut to 30. Capping the
    // exponent at 5 keeps the shift small however many failures pile up.
    const int passo = std::min(it->falhas - 3, 5);
    const qint64 espera = std::min<qint64>(qint64(1) << passo, 30) * 1000;
    const qint64 passou = it->ultima.msecsTo(Relogio::agora());
    if (passou >= espera)
        return 0;
    // Rounds up: 1 ms left answers 1 second, so 0 is returned only when the wait is over.
    return int((espera - passou + 999) / 1000);
}

void TControleTentativas::Falhou(const QString& usuario) {
    Estado& e = m_estado[usuario];
    ++e.falhas;
    e.ultima = Relogio::agora();
    std::fprintf(stderr, "login recusado para o usuário \"%s\" (%d falhas seguidas)\n", qPrintable(usuario), e.falhas);
    std::fflush(stderr);
}

void TControleTentativas::Acertou(const QString& usuario) {
    m_estado.remove(usuario);
}

TControleTentativas& TentativasSupervisor() {
    static TControleTentativas t;
    return t;
}

QString ChaveTentativasSupervisor(const QString& usuario) { return usuario.trimmed().toLower(); }

QString TControleTentativas::MensagemEspera(int segundos) {
    return QStringLiteral("Muitas tentativas com este usuário. Aguarde %1 segundo(s) e tente de novo.").arg(segundos);
}

} // namespace mesalto::shell
