// The remote-support download behind its window: the GUI thread's loop turns
// while the server takes its time, and "Cancelar" ends the download with
// nothing saved or started.

#include "cadastro/suporte_remoto.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;

namespace {

// Finds the wait's window among the top-level widgets by object name. Hidden ones are skipped, so
// null means that no such window is on screen, even if one still exists.
QProgressDialog* janelaProgresso() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("FProgressoRede"))
            return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

} // namespace

TEST(SuporteRemotoProgresso, baixaNumTrabalhoComAJanelaECancelarNaoGravaNemIniciaNada) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    const QByteArray ferramenta = "#!/bin/sh\nexit 0\n";
    // The handler reads this on each request, so raising it later slows the second download
    // without a new server.
    std::atomic<int> atrasoMs{800};
    teste::ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    teste::ServidorHttpsTeste servidor(
        [&](const teste::PedidoHttp&) {
            teste::RespostaHttp r;
            r.corpo = ferramenta;
            r.atrasoMs = atrasoMs;
            return r;
        },
        o);
    teste::PastaTemporaria pasta;
    ConfiguracaoSuporteRemoto c;
    c.Url = servidor.url(QStringLiteral("/suporte"));
    c.Arquivo = QStringLiteral("suporte");
    c.Pasta = pasta.caminho();
    c.CaBundle = teste::cadeiaTeste().ca;
    // Computed from the very bytes the server sends, so the two cannot drift apart.
    c.Sha256 = QString::fromLatin1(QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex());
    QStringList iniciados;
    // Only records the path and reports success; the tool is never really run.
    auto iniciar = [&](const QString& p) {
        iniciados << p;
        return true;
    };

    // While the server holds the answer the window is up with its text and
    // the GUI thread's timers keep firing.
    int tiques = 0;
    QString texto;
    QTimer tique;
    // At 20 ms, a wait of 800 ms has room for about 40 ticks. Asking for more than 10 leaves slack
    // for a slow machine, while a blocked GUI thread would give none.
    tique.setInterval(20);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        ++tiques;
        if (QProgressDialog* j = janelaProgresso())
            texto = j->labelText();
    });
    tique.start();
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::Iniciado);
    tique.stop();
    EXPECT_GT(tiques, 10);
    EXPECT_EQ(texto, QStringLiteral("Baixando o suporte remoto..."));
    EXPECT_EQ(iniciados, QStringList{pasta.arquivo(QStringLiteral("suporte"))});
    EXPECT_EQ(janelaProgresso(), nullptr);

    // "Cancelar" while the server takes 8 s: back well before, nothing kept.
    QFile::remove(pasta.arquivo(QStringLiteral("suporte")));
    atrasoMs = 8000;
    bool cancelou = false;
    QTimer cancelar;
    cancelar.setInterval(50);
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        // The timer goes on firing every 50 ms, and the flag keeps the click to a single one.
        if (QProgressDialog* j = janelaProgresso(); j && !cancelou) {
            cancelou = true;
            const auto botoes = j->findChildren<QPushButton*>();
            // Inside a lambda a failed ASSERT leaves only the lambda, not the test. It still
            // protects the first() calls below from an empty list.
            ASSERT_FALSE(botoes.isEmpty());
            EXPECT_EQ(botoes.first()->text(), QStringLiteral("Cancelar"));
            botoes.first()->click();
        }
    });
    cancelar.start();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::Cancelado);
    cancelar.stop();
    EXPECT_TRUE(cancelou);
    // Below the server's 8000 ms, so the call cannot have waited for the answer.
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("suporte"))));
    // The one entry is from the first download; the cancelled one added none.
    EXPECT_EQ(iniciados.size(), 1);
    EXPECT_TRUE(dialogos.Ultimo().isEmpty()) << dialogos.Ultimo().toStdString();
}
