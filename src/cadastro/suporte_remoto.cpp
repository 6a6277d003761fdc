#include "cadastro/suporte_remoto.h"

#include "plataforma/http/http.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/progresso_rede.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <csignal>
#include <unistd.h>

namespace mesalto::cadastro {

namespace {

const QString Modulo = QStringLiteral("Funcoes");
const QString Rotina = QStringLiteral("AbrirSuporteRemoto");

void falhar(const QString& texto)
{
    shell::GravarLogErro(Modulo, {}, Rotina, texto, 0);
    shell::ExibirMensagem(texto);
}

QString hashArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex());
}

// Ends processes of our user whose executable is exactly `caminho`.
void finalizarCopias(const QString& caminho)
{
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return;
    const uid_t eu = getuid();
    for (const QFileInfo& p : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int pid = p.fileName().toInt(&ok);
        if (!ok || pid == getpid() || p.ownerId() != eu)
            continue;
        if (QFileInfo(p.filePath() + QStringLiteral("/exe")).canonicalFilePath() == alvo)
            ::kill(pid, SIGTERM);
    }
}

} // namespace

ConfiguracaoSuporteRemoto LerConfiguracaoSuporte()
{
    ConfiguracaoSuporteRemoto c;
    const QString host = shell::LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("host"));
    const QString caminho = shell::LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("caminho"));
    if (!host.isEmpty())
        c.Url = QStringLiteral("https://") + host + caminho;
    c.Arquivo = shell::LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("arquivo"));
    c.Sha256 = shell::LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("sha256")).trimmed().toLower();
    // as [nfce] and [atualizacao]: a house whose server has a private CA names its file
    c.CaBundle = shell::LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("cabundle")).trimmed();
    c.Pasta = QCoreApplication::applicationDirPath();
    return c;
}

ResultadoSuporte AbrirSuporteRemoto(const ConfiguracaoSuporteRemoto& c, const std::function<bool(const QString&)>& iniciar)
{
    if (c.Arquivo.isEmpty() || c.Sha256.isEmpty() || c.Arquivo.contains(QLatin1Char('/')) ||
        c.Arquivo.startsWith(QLatin1Char('.'))) {
        falhar(QStringLiteral("O suporte remoto não está configurado."));
        return ResultadoSuporte::NaoConfigurado;
    }
    const QString alvo = QDir(c.Pasta).absoluteFilePath(c.Arquivo);
    finalizarCopias(alvo);
    if (hashArquivo(alvo) != c.Sha256.toLower()) {
        if (!c.Url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
            falhar(QStringLiteral("O suporte remoto não está configurado."));
            return ResultadoSuporte::NaoConfigurado;
        }
        http::Requisicao r;
        r.url = c.Url;
        r.caBundle = c.CaBundle;
        r.tempoTotalMs = 120000;
        // up to two minutes on the network: on a worker, with a window that can cancel it
        http::Resposta resp;
        const bool terminou = shell::AguardarComProgresso(
            QStringLiteral("Baixando o suporte remoto..."), [&](const std::atomic<bool>& cancelar) {
                r.progresso = [&cancelar](qint64) { return !cancelar.load(); };
                resp = http::executar(r);
            });
        if (!terminou || resp.cancelado) {
            shell::GravarLog(Rotina, QStringLiteral("Download do suporte remoto cancelado pelo operador."));
            return ResultadoSuporte::Cancelado;
        }
        if (!resp.ok()) {
            falhar(QStringLiteral("Não foi possível baixar o suporte remoto: %1")
                       .arg(resp.transportou() ? QStringLiteral("HTTP %1").arg(resp.status) : resp.erro));
            return ResultadoSuporte::FalhaDownload;
        }
        if (QString::fromLatin1(QCryptographicHash::hash(resp.corpo, QCryptographicHash::Sha256).toHex()) !=
            c.Sha256.toLower()) {
            falhar(QStringLiteral("O arquivo do suporte remoto baixado não confere e não foi executado."));
            return ResultadoSuporte::HashDiferente;
        }
        QSaveFile f(alvo);
        if (!f.open(QIODevice::WriteOnly) || f.write(resp.corpo) != resp.corpo.size() || !f.commit()) {
            falhar(QStringLiteral("Não foi possível gravar o suporte remoto em %1.").arg(alvo));
            return ResultadoSuporte::FalhaDownload;
        }
        QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    const bool iniciou = iniciar ? iniciar(alvo) : QProcess::startDetached(alvo, {}, c.Pasta);
    if (!iniciou) {
        falhar(QStringLiteral("Não foi possível iniciar o suporte remoto."));
        return ResultadoSuporte::FalhaInicio;
    }
    return ResultadoSuporte::Iniciado;
}

ResultadoSuporte AbrirSuporteRemoto()
{
    return AbrirSuporteRemoto(LerConfiguracaoSuporte());
}

} // namespace mesalto::cadastro
