#include "shell/inicio.h"

#include "shell/alerta.h"
#include "shell/config_ini.h"
#include "shell/dm1.h"
#include "shell/log.h"
#include "shell/mensagens.h"
#include "shell/programa.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

namespace mesalto::shell {

void avisarInicio(const QString& texto) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(nomeExecutavel()), qPrintable(texto));
    std::fflush(stderr);
}

void instalarExibicaoAvisoPadrao() {
    static TDialogosQt qt;
    if (TemTelaInterativa())
        DefinirDialogos(&qt);
    // Through the one alert; without a screen, or off the screen's thread,
    // the message goes to the standard error.
    definirExibicaoAviso([](const QString& m) {
        if (TemTelaInterativa() && QThread::currentThread() == QCoreApplication::instance()->thread())
            ExibirMensagem(m, TTipoAlerta::TAPressioneESC);
        else
            avisarInicio(m);
    });
}

bool ConectarBancoArquivoIni(const QString& aplicacao) {
    TDM1* dm = DM1();
    if (!dm)
        return false;
    QString erro;
    try {
        dm->Conectar(lerConexaoArquivoIni(aplicacao));
        return true;
    } catch (const bd::ErroBD& e) {
        erro = e.paraOperador() + QStringLiteral("\n") + e.mensagem();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    try {
        GravarLogErro(QStringLiteral("ConexaoBanco"), QString(), QStringLiteral("ConectarBanco"), erro, 1, false);
    } catch (...) {
        exibirAviso(erro);
    }
    return false;
}

QString MensagemFalhaConexao(const QString& host, const QString& banco, const QString& motivo) {
    return QStringLiteral("Não foi possível conectar ao banco de dados.\n\nServidor: %1\nBanco: %2\nMotivo: %3")
        .arg(host.isEmpty() ? QStringLiteral("(não informado)") : host,
             banco.isEmpty() ? QStringLiteral("(não informado)") : banco, motivo.trimmed());
}

bool ConectarBancoComRetentativa(const QString& aplicacao) {
    TDM1* dm = DM1();
    if (!dm)
        return false;
    for (;;) {
        QString host, banco, motivo;
        try {
            const bd::ParametrosConexao p = lerConexaoArquivoIni(aplicacao);
            host = p.host;
            banco = p.banco;
            dm->Conectar(p);
            return true;
        } catch (const bd::ErroBD& e) {
            motivo = e.mensagem();
        } catch (const std::exception& e) {
            motivo = QString::fromUtf8(e.what());
        }
        try {
            GravarLogErro(QStringLiteral("ConexaoBanco"), QString(), QStringLiteral("ConectarBanco"),
                          QStringLiteral("%1 / %2: %3").arg(host, banco, motivo));
        } catch (...) {
            avisarInicio(motivo);  // the log folder itself may be the problem
        }
        if (!ExibirMensagem(MensagemFalhaConexao(host, banco, motivo), TTipoAlerta::TAPersonalizado,
                            QStringLiteral("Tentar de novo"), QStringLiteral("Sair")))
            return false;
    }
}

} // namespace mesalto::shell
