#pragma once
// Print queues of this workstation, reached through CUPS by name.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mesalto::impressao {

// Names of the queues CUPS offers here.
QStringList ImpressorasInstaladas();
// False for a blank name; otherwise whether a queue of exactly that name
// (ignoring letter case, not trimmed) exists.
bool ImpressoraInstalada(const QString& nome);
// The default queue, empty when none.
QString ImpressoraPadrao();

struct ResultadoEnvio {
    bool ok = false;
    QString erro; // Portuguese, for the log and the item history
};

// Sends a PDF to the queue and waits until the job completed (the paper went
// out) for at most `esperaMs`. A stopped queue, a queue that refuses jobs, a
// job that CUPS aborted or one still unfinished at the deadline is a failure;
// an unfinished job is cancelled so it cannot come out later and print twice.
ResultadoEnvio EnviarPdf(const QString& fila, const QByteArray& pdf, int copias, const QString& titulo,
                         int esperaMs);

} // namespace mesalto::impressao
