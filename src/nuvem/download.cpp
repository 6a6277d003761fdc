#include "nuvem/download.h"

#include "plataforma/http/http.h"
#include "shell/programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

namespace mesalto::nuvem {

TCDownload::TCDownload(QObject* pai) : QObject(pai) {}

TCDownload::~TCDownload() {
    m_cancelar = true;
    if (m_thread.joinable())
        m_thread.join();
}

QString TCDownload::NomeDaUrl(const QString& url) {
    QString semConsulta = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    const int barra = semConsulta.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? semConsulta : semConsulta.mid(barra + 1);
}

qint64 TCDownload::VelocidadeKBs(qint64 bytes, qint64 decorridoMs) {
    if (decorridoMs <= 0)
        return -1;
    return bytes * 1000 / decorridoMs / 1024;
}

bool TCDownload::Baixar(const QString& url) {
    if (m_rodando.exchange(true))
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_cancelar = false;
    const QString nome = NomeArquivo.trimmed().isEmpty() ? NomeDaUrl(url) : NomeArquivo.trimmed();
    QString pasta = shell::pastaPrograma();
    if (!PastaDownload.trimmed().isEmpty())
        pasta = QDir(pasta).filePath(PastaDownload.trimmed());
    const QString alvo = QDir(pasta).filePath(nome);
    const bool seguro = url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!seguro || nome.isEmpty() || !QDir().mkpath(pasta) || (QFile::exists(alvo) && !QFile::remove(alvo))) {
        m_rodando = false;
        emit TerminarDownload(false, false, QString());
        return true;
    }
    m_thread = std::thread(&TCDownload::transferir, this, url, nome, alvo);
    return true;
}

void TCDownload::Stop() {
    m_cancelar = true;
}

void TCDownload::terminar(bool cancelado, bool sucesso, const QString& arquivo) {
    QMetaObject::invokeMethod(
        this,
        [this, cancelado, sucesso, arquivo] {
            m_rodando = false;
            emit TerminarDownload(cancelado, sucesso, arquivo);
        },
        Qt::QueuedConnection);
}

void TCDownload::transferir(QString url, QString nome, QString alvo) {
    http::Requisicao cabeca;
    cabeca.metodo = "HEAD";
    cabeca.url = url;
    cabeca.caBundle = CaBundle;
    cabeca.tempoConexaoMs = TempoConexaoMs;
    cabeca.tempoTotalMs = TempoConexaoMs * 2;
    const auto rc = http::executar(cabeca);
    if (!rc.transportou()) {
        terminar(false, false, QString());
        return;
    }
    qint64 tamanho = -1;
    for (const auto& [n, v] : rc.cabecalhos)
        if (n.compare("content-length", Qt::CaseInsensitive) == 0)
            tamanho = v.toLongLong();
    QMetaObject::invokeMethod(
        this, [this, nome, tamanho] { emit IniciaDownload(nome, tamanho); }, Qt::QueuedConnection);

    QElapsedTimer relogio;
    relogio.start();
    http::Requisicao q;
    q.url = url;
    q.caBundle = CaBundle;
    q.tempoConexaoMs = TempoConexaoMs;
    q.tempoTotalMs = TempoTotalMs;
    q.cabecalhos.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
    q.arquivoCorpo = alvo;
    q.progresso = [this, nome, &relogio](qint64 recebidos) {
        const qint64 kbs = VelocidadeKBs(recebidos, relogio.elapsed());
        if (recebidos > 0 && kbs >= 0)
            QMetaObject::invokeMethod(
                this, [this, nome, kbs, recebidos] { emit RecebeDados(nome, kbs, recebidos); }, Qt::QueuedConnection);
        return !m_cancelar.load();
    };
    const auto r = http::executar(q);
    const bool cancelado = r.cancelado || m_cancelar.load();
    const bool ok = !cancelado && r.transportou() && r.status == 200;
    terminar(cancelado, ok, ok ? alvo : QString());
}

} // namespace mesalto::nuvem
