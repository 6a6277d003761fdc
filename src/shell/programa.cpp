#include "shell/programa.h"

#include <QApplication>
#include <QGuiApplication>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace mesalto::shell {

namespace {
std::mutex g_mutex;
QString g_pasta;
QString g_nome;

QString executavelReal() {
    // Without a QCoreApplication (early start, tools) /proc still knows.
    QString p = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                             : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return p;
}
} // namespace

QString pastaPrograma() {
    {
        std::lock_guard l(g_mutex);
        if (!g_pasta.isEmpty())
            return g_pasta;
    }
    return QFileInfo(executavelReal()).absolutePath();
}

QString nomeExecutavel() {
    {
        std::lock_guard l(g_mutex);
        if (!g_nome.isEmpty())
            return g_nome;
    }
    return QFileInfo(executavelReal()).fileName();
}

QString caminhoExecutavel() {
    return pastaPrograma() + QLatin1Char('/') + nomeExecutavel();
}

QString arquivoNaPastaPrograma(const QString& nome) {
    return pastaPrograma() + QLatin1Char('/') + nome;
}

void definirPastaPrograma(const QString& pasta) {
    std::lock_guard l(g_mutex);
    g_pasta = pasta.isEmpty() ? QString() : QDir::cleanPath(pasta);
}

void definirNomePrograma(const QString& nome) {
    std::lock_guard l(g_mutex);
    g_nome = nome;
}

bool TemTelaInterativa() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

} // namespace mesalto::shell
