// The remote-support start against a local HTTPS server.

#include "cadastro/suporte_remoto.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/dialogos.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;

TEST(SuporteRemoto, StartsTheToolOnlyWhenItsHashMatches)
{
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    const QByteArray ferramenta = "#!/bin/sh\nexit 0\n";
    int downloads = 0;
    teste::ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    teste::ServidorHttpsTeste servidor(
        [&](const teste::PedidoHttp&) {
            ++downloads;
            teste::RespostaHttp r;
            r.corpo = ferramenta;
            return r;
        },
        o);
    teste::PastaTemporaria pasta;
    ConfiguracaoSuporteRemoto c;
    c.Url = servidor.url(QStringLiteral("/uploads/fileLink/suporte"));
    c.Arquivo = QStringLiteral("suporte");
    c.Pasta = pasta.caminho();
    c.CaBundle = teste::cadeiaTeste().ca;
    QStringList iniciados;
    auto iniciar = [&](const QString& p) {
        iniciados << p;
        return true;
    };

    // Not configured: nothing fetched, nothing started.
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::NaoConfigurado);
    EXPECT_EQ(downloads, 0);

    // Wrong hash: downloaded, never saved nor started.
    c.Sha256 = QString(64, QLatin1Char('0'));
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::HashDiferente);
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("suporte"))));
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_TRUE(dialogos.Ultimo().contains(QStringLiteral("não confere")));

    // Right hash: fetched once, started by absolute path; the next start reuses the file.
    c.Sha256 = QString::fromLatin1(QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::Iniciado);
    EXPECT_EQ(iniciados, QStringList{pasta.arquivo(QStringLiteral("suporte"))});
    const int depois = downloads;
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::Iniciado);
    EXPECT_EQ(downloads, depois);

    // A file changed on disk is fetched again; a server it cannot trust gives a message.
    QFile f(pasta.arquivo(QStringLiteral("suporte")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alterado");
    f.close();
    c.CaBundle = teste::cadeiaTeste().caEstranha;
    EXPECT_EQ(AbrirSuporteRemoto(c, iniciar), ResultadoSuporte::FalhaDownload);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Não foi possível baixar")));
    EXPECT_EQ(iniciados.size(), 2);
}
