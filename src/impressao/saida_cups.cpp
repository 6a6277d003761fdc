#include "impressao/saida_cups.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QThread>
#include <cups/cups.h>

namespace mesalto::impressao {

namespace {

struct Destinos {
    cups_dest_t* d = nullptr;
    int n = 0;
    Destinos() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &d); }
    ~Destinos() { cupsFreeDests(n, d); }
    cups_dest_t* achar(const QString& nome) const {
        for (int i = 0; i < n; ++i)
            if (!d[i].instance && QString::fromUtf8(d[i].name).compare(nome, Qt::CaseInsensitive) == 0) return &d[i];
        return nullptr;
    }
};

QString opcao(const cups_dest_t* d, const char* nome) {
    return QString::fromUtf8(cupsGetOption(nome, d->num_options, d->options));
}

ipp_jstate_t estadoTrabalho(const QByteArray& fila, int id) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.constData(), 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t e = IPP_JSTATE_PENDING;
    bool achou = false;
    for (int i = 0; i < n; ++i)
        if (jobs[i].id == id) { e = jobs[i].state; achou = true; break; }
    cupsFreeJobs(n, jobs);
    return achou ? e : IPP_JSTATE_PENDING;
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
    return Destinos().achar(nome) != nullptr;
}

QString ImpressoraPadrao() {
    Destinos ds;
    for (int i = 0; i < ds.n; ++i)
        if (ds.d[i].is_default && !ds.d[i].instance) return QString::fromUtf8(ds.d[i].name);
    return {};
}

ResultadoEnvio EnviarPdf(const QString& fila, const QByteArray& pdf, int copias, const QString& titulo, int esperaMs) {
    ResultadoEnvio r;
    {
        Destinos ds;
        const cups_dest_t* d = ds.achar(fila);
        if (!d) {
            r.erro = QStringLiteral("a impressora \"%1\" nao existe nesta estacao.").arg(fila);
            return r;
        }
        if (opcao(d, "printer-state") == QLatin1String("5")) {
            r.erro = QStringLiteral("a impressora \"%1\" esta parada.").arg(fila);
            return r;
        }
        if (opcao(d, "printer-is-accepting-jobs") == QLatin1String("false")) {
            r.erro = QStringLiteral("a impressora \"%1\" nao aceita trabalhos.").arg(fila);
            return r;
        }
    }
    QTemporaryFile arq;
    if (!arq.open() || arq.write(pdf) != pdf.size() || !arq.flush()) {
        r.erro = QStringLiteral("nao foi possivel gravar o arquivo temporario de impressao.");
        return r;
    }
    const QByteArray nomeFila = fila.toUtf8();
    cups_option_t* opcoes = nullptr;
    int nOpcoes = cupsAddOption("copies", QByteArray::number(std::max(1, copias)).constData(), 0, &opcoes);
    const int id = cupsPrintFile(nomeFila.constData(), QFile::encodeName(arq.fileName()).constData(),
                                 titulo.toUtf8().constData(), nOpcoes, opcoes);
    cupsFreeOptions(nOpcoes, opcoes);
    if (id <= 0) {
        r.erro = QString::fromUtf8(cupsLastErrorString());
        return r;
    }
    QElapsedTimer t;
    t.start();
    for (;;) {
        const ipp_jstate_t e = estadoTrabalho(nomeFila, id);
        if (e == IPP_JSTATE_COMPLETED) { r.ok = true; return r; }
        if (e == IPP_JSTATE_CANCELED || e == IPP_JSTATE_ABORTED) {
            r.erro = QStringLiteral("o trabalho foi abortado pela impressora \"%1\".").arg(fila);
            return r;
        }
        if (e == IPP_JSTATE_STOPPED || t.elapsed() > esperaMs) break;
        QThread::msleep(50);
    }
    cupsCancelJob2(CUPS_HTTP_DEFAULT, nomeFila.constData(), id, 0);
    r.erro = QStringLiteral("a impressora \"%1\" nao concluiu o trabalho em %2 s.").arg(fila).arg(esperaMs / 1000.0);
    return r;
}

} // namespace mesalto::impressao
