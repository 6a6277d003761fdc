#include "shell/portao_encerramento.h"

#include "shell/administrador.h"
#include "shell/companheiros.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/log.h"

#include <QStringList>
#include <mutex>
#include <optional>

namespace mesalto::shell {

TPortaoEncerramento PortaoEncerramento;

namespace {
std::mutex g_m;
std::optional<TConfRest> g_flags;

std::optional<TConfRest> flagsDoLogin() {
    std::lock_guard l(g_m);
    return g_flags;
}

struct Companheiro {
    const char* Exe;
    QString TConfRest::*Flag;
};
// Watchdog and gate order.
const Companheiro kCompanheiros[] = {
    {ExeComandor, &TConfRest::Impressoes},
    {ExeApiAplicativo, &TConfRest::ApiAplicativo},
    {ExeImportadorDelivery, &TConfRest::ImportadorExportador},
};

bool reabrirLigado(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral(
        "select coalesce(reabririmpressoesautomatico, false) from configuracao2 order by codconfiguracao limit 1"));
    return r.linhas() && r.valor(0, 0).toBool();
}
} // namespace

void DefinirFlagsCompanheiros(const TConfRest& flags) {
    std::lock_guard l(g_m);
    g_flags = flags;
}

void LimparFlagsCompanheiros() {
    std::lock_guard l(g_m);
    g_flags.reset();
}

QString TextoMesasAbertas() {
    return QStringLiteral("Existem  Mesas Abertas, informe a senha do administrador para encerrar a aplicação!");
}

QString TextoConfirmacaoCompanheiro(quint8 tipo) {
    QString aviso;
    switch (tipo) {
    case ConfirmaServidorImpressao:
        aviso = QStringLiteral("OS PEDIDOS NÃO IRÃO SER IMPRESSOS NA PRODUÇÃO, POIS O SERVIDOR DE IMPRESSÃO SERA FECHADO!");
        break;
    case ConfirmaApiAplicativo:
        aviso = QStringLiteral("OS APLICATIVOS NOS CELULARES/TABLETS E MAQUINA DE CARTÃO IRÃO PARAR DE FUNCIONAR.");
        break;
    case ConfirmaIntegracaoDelivery:
        aviso = QStringLiteral(
            "OS PEDIDOS DO SITE DE DELIVERY NÃO SERÃO MAIS IMPORTADOS, POIS A INTEGRAÇÃO SERÁ FECHADA!");
        break;
    default:
        return {};
    }
    return QStringList{QStringLiteral("ATENÇÃO"), QStringLiteral("ATENÇÃO"), QString(), aviso,
                       QStringLiteral("Deseja Continuar?"), QString(), QStringLiteral("  .")}
        .join(QStringLiteral("\r\n"));
}

bool ConfirmarEncerramento(quint8 tipo) {
    if (PortaoEncerramento)
        return PortaoEncerramento(tipo);
    if (tipo == ConfirmaMesasAbertas) {
        ExibirMensagem(TextoMesasAbertas(), TTipoAlerta::TAPressioneESC);
        return ValidarAdministrador(TTipoValidacao::Administrador);
    }
    const QString texto = TextoConfirmacaoCompanheiro(tipo);
    if (texto.isEmpty())
        return false;
    return ExibirMensagem(texto, TTipoAlerta::TAConfirmaCancela);
}

bool EncerrarProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags) {
    const auto abertas = c.executar(QStringLiteral("select 1 from mesa where status = 'ABERTA' limit 1"));
    if (abertas.linhas() > 0 && !ConfirmarEncerramento(ConfirmaMesasAbertas))
        return false;
    if (FlagExata(flags.Impressoes)) {
        if (!ConfirmarEncerramento(ConfirmaServidorImpressao))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeComandor));
    }
    if (FlagExata(flags.ApiAplicativo)) {
        if (!ConfirmarEncerramento(ConfirmaApiAplicativo))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeApiAplicativo));
        Finalizaprocesso(QString::fromLatin1(ExeApiRestaurante));
    }
    if (FlagExata(flags.ImportadorExportador)) {
        if (!ConfirmarEncerramento(ConfirmaIntegracaoDelivery))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeImportadorDelivery));
    }
    return true;
}

bool EncerrarProgramasAuxiliares() {
    TDM1* dm = DM1();
    const auto flags = flagsDoLogin();
    if (!dm || !dm->Conectado() || !flags)
        return true;
    return EncerrarProgramasAuxiliares(dm->GetConn(), *flags);
}

void ReabrirProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags) {
    if (!reabrirLigado(c))
        return;
    for (const auto& p : kCompanheiros) {
        const QString exe = QString::fromLatin1(p.Exe);
        if (!FlagExata(flags.*p.Flag) || ProcessoEmExecucao(exe))
            continue;
        // A stuck leftover (a zombie copy, a half-ended one) goes first.
        Finalizaprocesso(exe);
        IniciarCompanheiro(exe);
    }
}

void ReabrirProgramasAuxiliares() {
    TDM1* dm = DM1();
    const auto flags = flagsDoLogin();
    if (!dm || !dm->Conectado() || !flags)
        return;
    try {
        ReabrirProgramasAuxiliares(dm->GetConn(), *flags);
    } catch (const std::exception& e) {
        // A lost connection must not stop the timer that calls us.
        GravarLog(QStringLiteral("ReabrirProgramasAuxiliares"), QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::shell
