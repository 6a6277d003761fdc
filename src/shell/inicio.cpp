/*
 * Connects the program to its database at start-up and decides where messages are shown. Both
 * connection functions take the parameters from lerConexaoArquivoIni, hand them to the object from
 * DM1 and log a failure under the same labels; one gives up after the first attempt, the other
 * asks the operator and repeats. instalarExibicaoAvisoPadrao sets the route of exibirAviso
 * messages, so it has to run before those that should follow it.
 */
#include "shell/inicio.h"

#include "plataforma/erros/erro_operador.h"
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
    // Static, so the address given to DefinirDialogos stays valid after this function returns.
    static TDialogosQt qt;
    if (TemTelaInterativa())
        DefinirDialogos(&qt);
    // Through the one alert; without a screen, or off the screen's thread,
    // the message goes to the standard error.
    definirExibicaoAviso([](const QString& m) {
        // Tested for each message, not once at installation: Qt widgets may be used only on the
        // application's thread, and the calling thread can differ each time.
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
    // erro is the operator's text, completo the one for the log.
    QString erro, completo;
    try {
        dm->Conectar(lerConexaoArquivoIni(aplicacao));
        return true;
    } catch (const bd::ErroBD& e) {
        erro = e.paraOperador();
        completo = e.textoCompleto();
    } catch (const std::exception& e) {
        completo = QString::fromUtf8(e.what());
        erro = erros::TextoErroOperador(e);
    }
    GravarLogErro(QStringLiteral("ConexaoBanco"), QString(), QStringLiteral("ConectarBanco"), completo, 0, false);
    exibirAviso(erro);
    return false;
}

QString MensagemFalhaConexao(const QString& host, const QString& banco, const QString& motivo) {
    // All three texts go into one arg call, which replaces the markers in a single pass; a %2
    // inside host stays as it is.
    return QStringLiteral("Não foi possível conectar ao banco de dados.\n\nServidor: %1\nBanco: %2\nMotivo: %3")
        .arg(host.isEmpty() ? QStringLiteral("(não informado)") : host,
             banco.isEmpty() ? QStringLiteral("(não informado)") : banco, motivo.trimmed());
}

bool ConectarBancoComRetentativa(const QString& aplicacao) {
    TDM1* dm = DM1();
    if (!dm)
        return false;
    for (;;) {
        // Declared outside the try so the code after it can use them; if reading the parameters
        // throws, host and banco are still empty and the message shows "(não informado)".
        QString host, banco, motivo, completo;
        try {
            const bd::ParametrosConexao p = lerConexaoArquivoIni(aplicacao);
            host = p.host;
            banco = p.banco;
            dm->Conectar(p);
            return true;
        } catch (const bd::ErroBD& e) {
            // libpq's text goes to the log; the operator reads the cause
            motivo = e.tipo() == bd::TipoErroBD::Conexao
                         ? QStringLiteral("o servidor do banco de dados não respondeu. Confira se ele está ligado e "
                                          "se esta estação alcança a rede dele.")
                         : e.paraOperador();
            completo = e.textoCompleto();
        } catch (const std::exception& e) {
            completo = QString::fromUtf8(e.what());
            motivo = erros::TextoErroOperador(e);
        }
        GravarLogErro(QStringLiteral("ConexaoBanco"), QString(), QStringLiteral("ConectarBanco"),
                      QStringLiteral("%1 / %2: %3").arg(host, banco, completo));
        if (!ExibirMensagem(MensagemFalhaConexao(host, banco, motivo), TTipoAlerta::TAPersonalizado,
                            QStringLiteral("Tentar de novo"), QStringLiteral("Sair")))
            return false;
    }
}

} // namespace mesalto::shell
