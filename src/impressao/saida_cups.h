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
    QString erro;       // Portuguese, for the log and the item history
    bool erroDeFora = false; // `erro` is CUPS's own text (for the log, never the operator)
    int trabalho = 0;   // CUPS job id, once CUPS took the job
    bool concluido = false; // the job completed within the wait
};

// Sends a PDF to the queue as a job named `titulo` and waits for its end at
// most `esperaMs`. A stopped queue, a queue that refuses jobs, or a job that
// CUPS cancelled or aborted is a failure. A job still printing at the
// deadline is left to CUPS and counts as sent (ok, not concluido): cancelling
// it would print nothing, or half a paper, and sending it again would print
// it twice.
// With `esperaMs` below 0 the job is left to CUPS as soon as CUPS takes it
// (ok, not concluido), its state not even asked: see EsperarTrabalhos.
ResultadoEnvio EnviarPdf(const QString& fila, const QByteArray& pdf, int copias, const QString& titulo,
                         int esperaMs);

// A job CUPS took: its queue and id.
struct TrabalhoCups {
    QString fila;
    int trabalho = 0;
};
// Waits, at most `esperaMs`, until none of `trabalhos` is pending, held or
// printing any more (one look per queue at a time, whatever the number of
// jobs). Their final states are for the caller to read.
void EsperarTrabalhos(const QList<TrabalhoCups>& trabalhos, int esperaMs);

enum class EstadoTrabalho {
    NaoEncontrado, // no job of that name on the queue (looked up by name)
    EmAndamento,   // pending, held, processing or stopped
    Concluido,
    Falhou // cancelled or aborted
};

// State of job `trabalho` on `fila`, waiting at most `esperaMs` for it to end.
// A job id CUPS no longer lists is concluded: CUPS keeps every unfinished job.
EstadoTrabalho EsperarTrabalho(const QString& fila, int trabalho, int esperaMs);
// The state of job `trabalho` now, asked of CUPS for that job alone (one
// request, however many jobs the queue keeps). For a failed job, `fim` gets
// how it ended ("abortado" or "cancelado") and `motivo` CUPS's own words
// (for the log). CUPS not answering reads as still printing.
EstadoTrabalho EstadoAtual(int trabalho, QString* fim = nullptr, QString* motivo = nullptr);
// The newest job named `titulo` on `fila` (0 when none) and its state:
// NaoEncontrado also when CUPS does not know the queue, EmAndamento when
// CUPS did not answer.
EstadoTrabalho TrabalhoPeloTitulo(const QString& fila, const QString& titulo, int& trabalho);
// Names the CUPS server this program prints through (host and server), so
// that a job id is only looked up where it was given.
QString EstacaoCups();

} // namespace mesalto::impressao
