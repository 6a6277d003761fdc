#pragma once
// Back-off of password checks, per user name: after 3 failures each next try
// waits 1, 2, 4… up to 30 seconds from the last failure; a success resets.
// The screen asks Espera() before checking and never sleeps.

#include <QDateTime>
#include <QHash>
#include <QString>

namespace mesalto::shell {

class TControleTentativas {
public:
    // Seconds still to wait before `usuario` may try again; 0 when free.
    int Espera(const QString& usuario) const;
    // Records a failure (logged without the password) or a success.
    void Falhou(const QString& usuario);
    void Acertou(const QString& usuario);

    // The operator's text for a wait of `segundos`.
    static QString MensagemEspera(int segundos);

private:
    struct Estado {
        int falhas = 0;
        QDateTime ultima;
    };
    QHash<QString, Estado> m_estado;
};

// The supervisor prompts' one counter: the classic and V2 prompts and the
// administrator list count a user's failures together, whichever of them the
// guesses go through. Keys: ChaveTentativasSupervisor.
TControleTentativas& TentativasSupervisor();
// A user name as the counter keys it: without surrounding blanks or case.
QString ChaveTentativasSupervisor(const QString& usuario);

} // namespace mesalto::shell
