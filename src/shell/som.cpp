/*
 * Plays at most one alert sound through a single effect held for the whole file: each start first
 * stops and frees the previous effect, then turns the name into a path and plays it.
 */
#include "shell/som.h"

#include "shell/log.h"
#include "shell/programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace mesalto::shell {

namespace {
std::unique_ptr<QSoundEffect> g_som;
} // namespace

QString CaminhoSom(const QString& nome) {
    if (nome.isEmpty())
        return QDir(pastaPrograma()).absoluteFilePath(QStringLiteral("campainha.wav"));
    // "a/b.wav", "a\b.wav" and "..b.wav" are all refused; the empty path returned then makes
    // TocarSom answer false.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1String(".."))) {
        GravarLog(QStringLiteral("TocarSom"), QStringLiteral("Nome de som recusado: %1").arg(nome));
        return {};
    }
    return QDir(QDir(pastaPrograma()).absoluteFilePath(QStringLiteral("Sons"))).absoluteFilePath(nome);
}

bool TocarSom(const QString& nome, bool repetir) {
    PararSom();
    const QString caminho = CaminhoSom(nome);
    // The earlier sound has already been stopped here, so a start that fails leaves silence, not
    // the old sound.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !QCoreApplication::instance())
        return false;
    g_som = std::make_unique<QSoundEffect>();
    g_som->setSource(QUrl::fromLocalFile(caminho));
    g_som->setLoopCount(repetir ? QSoundEffect::Infinite : 1);
    g_som->play();
    return true;
}

void PararSom() {
    if (g_som) {
        g_som->stop();
        g_som.reset();
    }
}

bool TocandoSom() { return bool(g_som); }

} // namespace mesalto::shell
