/*
 * Talks to CUPS for the other printing code: lists the queues, sends a PDF as one print job and
 * follows jobs until they end. EnviarPdf checks the queue in a fresh destination list, hands the
 * paper to imprimirTrabalho and, unless told not to wait, polls through EsperarTrabalho. Single
 * jobs are asked about by id in perguntarTrabalho, while the title lookup and the group wait read
 * whole job lists. The code here keeps no state between calls, so a job id has to be carried by
 * the caller.
 */
#include "impressao/saida_cups.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <cups/cups.h>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <unistd.h>

namespace mesalto::impressao {

namespace {

// Owns the destination array for its lifetime. What achar returns points into that array, so it
// must not be used once the Destinos is gone.
struct Destinos {
    cups_dest_t* d = nullptr;
    int n = 0;
    Destinos() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &d); }
    ~Destinos() { cupsFreeDests(n, d); }
    cups_dest_t* achar(const QString& nome) const {
        // An entry with an instance is the same queue with another set of saved options, so only
        // the plain entry counts as the queue.
        for (int i = 0; i < n; ++i)
            if (!d[i].instance && QString::fromUtf8(d[i].name).compare(nome, Qt::CaseInsensitive) == 0) return &d[i];
        return nullptr;
    }
};

// An option the destination does not have comes back as a null pointer and so as an empty text,
// which equals none of the values EnviarPdf compares with.
QString opcao(const cups_dest_t* d, const char* nome) {
    return QString::fromUtf8(cupsGetOption(nome, d->num_options, d->options));
}

// Jobs of a queue, all states; `f` sees each until it returns true. False
// when CUPS did not answer; a queue CUPS does not know has no jobs.
template <typename F> bool percorrerTrabalhos(const QByteArray& fila, F&& f) {
    // The job array is freed before returning, so `f` must copy what it wants to keep, as
    // TrabalhoPeloTitulo does with the id and state.
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.constData(), 0, CUPS_WHICHJOBS_ALL);
    // Only the not-found status turns a negative count into an answer: the queue then has zero
    // jobs. Other errors return false, so the caller can tell "no such job" from "no idea".
    if (n < 0)
        return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    for (int i = 0; i < n; ++i)
        if (f(jobs[i])) break;
    cupsFreeJobs(n, jobs);
    return true;
}

EstadoTrabalho estadoDe(ipp_jstate_t e) {
    switch (e) {
    case IPP_JSTATE_COMPLETED: return EstadoTrabalho::Concluido;
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED: return EstadoTrabalho::Falhou;
    // Pending, held, processing and stopped jobs can still go on to print, so none of them may be
    // reported as ended.
    default: return EstadoTrabalho::EmAndamento;
    }
}

// One Get-Job-Attributes of the job: its state, and how it ended.
EstadoTrabalho perguntarTrabalho(int id, QString* fim, QString* motivo) {
    // cupsDoRequest frees the request it is given, so only the answer is deleted below.
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // The count passed to ippAddStrings must match the number of names in this array.
    static const char* const atributos[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, atributos);
    ipp_t* resposta = cupsDoRequest(CUPS_HTTP_DEFAULT, pedido, "/jobs/");
    EstadoTrabalho r = EstadoTrabalho::NaoEncontrado;
    if (resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (ipp_attribute_t* a = ippFindAttribute(resposta, "job-state", IPP_TAG_ENUM)) {
            const auto e = ipp_jstate_t(ippGetInteger(a, 0));
            r = estadoDe(e);
            // `motivo` is filled only when `fim` is asked for too, and both stay as the caller
            // left them unless the job failed.
            if (fim && r == EstadoTrabalho::Falhou) {
                *fim = e == IPP_JSTATE_CANCELED ? QStringLiteral("cancelado") : QStringLiteral("abortado");
                if (motivo)
                    if (ipp_attribute_t* m = ippFindAttribute(resposta, "job-printer-state-message", IPP_TAG_TEXT))
                        if (const char* t = ippGetString(m, 0, nullptr))
                            *motivo = QString::fromUtf8(t).trimmed();
            }
        }
    } else if (!resposta || ippGetStatusCode(resposta) != IPP_STATUS_ERROR_NOT_FOUND) {
        // CUPS did not answer: nothing is known yet, the job is taken as still out
        r = EstadoTrabalho::EmAndamento;
    }
    ippDelete(resposta);
    return r;
}

// The queue is not needed for the question: the job URI carries the id alone, and CUPS numbers
// jobs across all its queues.
EstadoTrabalho estadoTrabalho(const QByteArray&, int id) { return perguntarTrabalho(id, nullptr, nullptr); }

// One Print-Job with the paper in it, read from memory: CUPS makes the job
// only once it has the whole paper, so a program killed in the middle of the
// send leaves neither a job without its paper at CUPS (that would hold the
// paper out until CUPS gave the job up) nor a file on disk. The job id; 0
// when CUPS refused it (cupsLastErrorString says why), -1 when the paper
// could not be put in memory.
int imprimirTrabalho(const QByteArray& fila, const QByteArray& pdf, int copias, const QString& titulo) {
    const int fd = memfd_create("mesalto-papel", MFD_CLOEXEC);
    // Writing leaves the file position at the end, so it goes back to 0; otherwise CUPS would be
    // sent an empty paper. A write shorter than the PDF counts as a failure, so half a paper is
    // never sent.
    if (fd < 0 || ::write(fd, pdf.constData(), size_t(pdf.size())) != pdf.size() || ::lseek(fd, 0, SEEK_SET) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    char uri[HTTP_MAX_URI];
    // The URI is built with coding on, so a queue name with a space or another reserved character
    // still makes a valid printer-uri.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0, "/printers/%s",
                     fila.constData());
    ipp_t* pedido = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titulo.toUtf8().constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_AUTO);
    // Zero or negative copies become 1.
    ippAddInteger(pedido, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", std::max(1, copias));
    // The request is freed by this call but the descriptor is not, so it is closed here whether or
    // not CUPS took the job.
    ipp_t* resposta = cupsDoIORequest(CUPS_HTTP_DEFAULT, pedido, "/printers/" + fila, fd, -1);
    ::close(fd);
    // Stays 0 unless CUPS answers with success and a job-id, which is what EnviarPdf reads as a
    // refusal.
    int id = 0;
    if (resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (ipp_attribute_t* a = ippFindAttribute(resposta, "job-id", IPP_TAG_INTEGER))
            id = ippGetInteger(a, 0);
    ippDelete(resposta);
    return id;
}

} // namespace

QStringList ImpressorasInstaladas() {
    Destinos ds;
    QStringList r;
    for (int i = 0; i < ds.n; ++i)
        if (!ds.d[i].instance) r << QString::fromUtf8(ds.d[i].name);
    return r;
}

bool ImpressoraInstalada(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    // The temporary list lives until the end of this expression, long enough for the comparison
    // with null.
    return Destinos().achar(nome) != nullptr;
}

QString ImpressoraPadrao() {
    Destinos ds;
    // A default set on an instance does not count, and the answer is then empty.
    for (int i = 0; i < ds.n; ++i)
        if (ds.d[i].is_default && !ds.d[i].instance) return QString::fromUtf8(ds.d[i].name);
    return {};
}

ResultadoEnvio EnviarPdf(const QString& fila, const QByteArray& pdf, int copias, const QString& titulo, int esperaMs) {
    ResultadoEnvio r;
    {
        // The block frees the destination list before the paper is sent; `d` is not needed after
        // these checks.
        Destinos ds;
        const cups_dest_t* d = ds.achar(fila);
        if (!d) {
            r.erro = QStringLiteral("a impressora \"%1\" não existe nesta estação.").arg(fila);
            return r;
        }
        if (opcao(d, "printer-state") == QLatin1String("5")) {
            r.erro = QStringLiteral("a impressora \"%1\" está parada.").arg(fila);
            return r;
        }
        if (opcao(d, "printer-is-accepting-jobs") == QLatin1String("false")) {
            r.erro = QStringLiteral("a impressora \"%1\" não aceita trabalhos.").arg(fila);
            return r;
        }
    }
    const QByteArray nomeFila = fila.toUtf8();
    const int id = imprimirTrabalho(nomeFila, pdf, copias, titulo);
    if (id < 0) {
        r.erro = QStringLiteral("não foi possível preparar o papel para a impressão.");
        return r;
    }
    // The error text belongs to the last CUPS request of this thread, so it is read before any
    // other request can replace it.
    if (id == 0) {
        r.erro = QString::fromUtf8(cupsLastErrorString());
        r.erroDeFora = true;
        return r;
    }
    // Set before the wait, so the caller has the id even when the job then fails or outlasts the
    // deadline.
    r.trabalho = id;
    if (esperaMs < 0) {
        r.ok = true;
        return r;
    }
    switch (EsperarTrabalho(fila, id, esperaMs)) {
    case EstadoTrabalho::Falhou:
        r.erro = QStringLiteral("o trabalho foi abortado pela impressora \"%1\".").arg(fila);
        return r;
    case EstadoTrabalho::EmAndamento:
        r.ok = true;
        return r;
    // Only Concluido gets here, because EsperarTrabalho turns NaoEncontrado into it.
    default:
        r.ok = r.concluido = true;
        return r;
    }
}

EstadoTrabalho EsperarTrabalho(const QString& fila, int trabalho, int esperaMs) {
    const QByteArray nomeFila = fila.toUtf8();
    QElapsedTimer t;
    t.start();
    for (;;) {
        // The state is asked before the deadline is looked at, so a wait of 0 still gives one real
        // answer.
        const EstadoTrabalho e = estadoTrabalho(nomeFila, trabalho);
        if (e == EstadoTrabalho::NaoEncontrado) return EstadoTrabalho::Concluido;
        if (e != EstadoTrabalho::EmAndamento || t.elapsed() >= esperaMs) return e;
        QThread::msleep(50);
    }
}

void EsperarTrabalhos(const QList<TrabalhoCups>& trabalhos, int esperaMs) {
    // Grouped by queue, so that ten jobs on two queues cost two requests a round. Ids of 0 or less
    // were never given by CUPS and are left out.
    std::map<QString, QSet<int>> porFila;
    for (const TrabalhoCups& t : trabalhos)
        if (t.trabalho > 0)
            porFila[t.fila].insert(t.trabalho);
    QElapsedTimer t;
    t.start();
    while (!porFila.empty()) {
        for (auto it = porFila.begin(); it != porFila.end();) {
            // the queue's unfinished jobs: ours that are not among them ended
            QSet<int> ativos;
            cups_job_t* jobs = nullptr;
            const QByteArray fila = it->first.toUtf8();
            const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
            for (int i = 0; i < n; ++i)
                ativos.insert(jobs[i].id);
            cupsFreeJobs(n, jobs);
            // Keeps only our jobs that are still active: waiting for 12 and 15 while the queue
            // lists 15 and 20 leaves 15.
            it->second.intersect(ativos);
            // erase returns the next valid iterator; advancing the erased one would be undefined.
            it = it->second.isEmpty() ? porFila.erase(it) : std::next(it);
        }
        if (porFila.empty() || t.elapsed() >= esperaMs)
            return;
        QThread::msleep(50);
    }
}

EstadoTrabalho EstadoAtual(int trabalho, QString* fim, QString* motivo) {
    const EstadoTrabalho e = perguntarTrabalho(trabalho, fim, motivo);
    return e == EstadoTrabalho::NaoEncontrado ? EstadoTrabalho::Concluido : e;
}

EstadoTrabalho TrabalhoPeloTitulo(const QString& fila, const QString& titulo, int& trabalho) {
    trabalho = 0;
    EstadoTrabalho r = EstadoTrabalho::NaoEncontrado;
    const QByteArray t = titulo.toUtf8();
    const bool respondeu = percorrerTrabalhos(fila.toUtf8(), [&](const cups_job_t& j) {
        // The highest id wins whatever the order of the list: with matches 12, 15 and 9 the result
        // is 15. Returning false even on a match keeps the walk going, since a newer job may still
        // follow.
        if (!j.title || t != j.title || j.id < trabalho) return false;
        trabalho = j.id;
        r = estadoDe(j.state);
        return false;
    });
    // CUPS not answering says nothing of the job: it may have it, and taking
    // it as never got would print the paper twice
    return respondeu ? r : EstadoTrabalho::EmAndamento;
}

QString EstacaoCups() {
    return QSysInfo::machineHostName() + u'|' + QString::fromUtf8(cupsServer());
}

} // namespace mesalto::impressao
