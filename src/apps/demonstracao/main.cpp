// Loads the demonstration restaurant into the database of "arquivo.ini"
// beside the program: brings the schema up to date the way the programs do
// at start, then inserts the data set when the database has no operators or
// products yet.

#include "apps/demonstracao/dados_demonstracao.h"
#include "nuvem/verificar_atualizacao.h"
#include "shell/config_ini.h"
#include "shell/segredos.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace mesalto;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MesaltoDemonstracao"));
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Carrega o restaurante de demonstração num banco novo."));
    p.addHelpOption();
    const QCommandLineOption certificado(QStringLiteral("certificado"),
                                         QStringLiteral("Certificado A1 (PFX) do emitente."),
                                         QStringLiteral("arquivo"));
    const QCommandLineOption senhaCertificado(QStringLiteral("senha-certificado"),
                                              QStringLiteral("Senha do certificado (prefira a variável MESALTO_SENHA_CERTIFICADO)."),
                                              QStringLiteral("senha"));
    p.addOption(certificado);
    p.addOption(senhaCertificado);
    p.process(app);

    const auto erro = [](const QString& m) {
        std::fprintf(stderr, "demonstração: %s\n", qUtf8Printable(m));
        return 1;
    };
    const auto r = nuvem::VerificarAtualizacao(QStringLiteral("MesaltoDemonstracao"));
    using S = nuvem::ResultadoAtualizacao::Situacao;
    if (r.situacao == S::SemConexao || r.situacao == S::Interrompido)
        return erro(QStringLiteral("o banco não foi atualizado: ") + r.erro);

    demonstracao::OpcoesDemonstracao o;
    QString senha;
    if (p.isSet(certificado)) {
        QFile f(p.value(certificado));
        if (!f.open(QIODevice::ReadOnly))
            return erro(QStringLiteral("não foi possível ler o certificado %1").arg(f.fileName()));
        o.CertificadoPfx = f.readAll();
        // From the environment: a command line is visible to every user of
        // the machine (ps, /proc). The option stays for older scripts.
        senha = qEnvironmentVariable("MESALTO_SENHA_CERTIFICADO");
        if (p.isSet(senhaCertificado)) {
            std::fprintf(stderr, "demonstração: --senha-certificado deixa a senha visível a todos os usuários "
                                 "desta máquina; use a variável MESALTO_SENHA_CERTIFICADO\n");
            senha = p.value(senhaCertificado);
        }
    }
    try {
        bd::Conexao c(shell::lerConexaoArquivoIni(QStringLiteral("MesaltoDemonstracao")));
        o.SenhaCertificado = senha;
        // The receipt's CSC, the certificate and its password go in sealed
        // with the installation's key (made here on a new installation, in
        // this arquivo.ini), in the load's own transaction.
        o.SelarSegredos = [](bd::Conexao& conexao) {
            return shell::PrepararSegredos(conexao).Situacao == shell::TSituacaoSegredos::Pronto;
        };
        if (demonstracao::CarregarDemonstracao(c, o) ==
            demonstracao::ResultadoDemonstracao::Carregada)
            std::printf("demonstração: restaurante de demonstração carregado\n");
        else
            std::printf("demonstração: o banco já tem dados; nada foi alterado\n");
    } catch (const std::exception& e) {
        return erro(QString::fromUtf8(e.what()));
    }
    return 0;
}
