/*
 * Guards the program's shutdown and keeps its companion processes running. The login's flags sit
 * in one mutex-guarded optional; while it is empty, the forms without arguments neither stop nor
 * start a companion. Closing walks from the open tables through the companions, and the first
 * refusal ends the walk. The watchdog form without arguments works from the GUI thread: it hands
 * the database read to a background reader, and the answer's callback restarts what has stopped.
 */
#include "shell/portao_encerramento.h"

#include "plataforma/bd/erro.h"
#include "shell/administrador.h"
#include "shell/companheiros.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/leitor_segundo_plano.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <QStringList>
#include <mutex>
#include <optional>

namespace mesalto::shell {

TPortaoEncerramento PortaoEncerramento;

namespace {
std::mutex g_m;
// Empty means no login has set the flags or they were cleared, which is not the same as flags that
// are all off.
std::optional<TConfRest> g_flags;

// Returns a copy, so callers work on a snapshot and do not hold the lock during dialogs, queries
// or process calls.
std::optional<TConfRest> flagsDoLogin() {
    std::lock_guard l(g_m);
    return g_flags;
}

struct Companheiro {
    const char* Exe;
    // A member pointer, so one loop can read each companion's flag from whichever TConfRest it is
    // given.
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
    // A missing settings row counts as switched off; valor is read only when a row came back.
    return r.linhas() && r.valor(0, 0).toBool();
}

void reabrirParados(const TConfRest& flags) {
    for (const auto& p : kCompanheiros) {
        const QString exe = QString::fromLatin1(p.Exe);
        // The flag is tested first, so a companion that is not enabled here is not even looked up
        // among the running processes.
        if (!FlagExata(flags.*p.Flag) || ProcessoEmExecucao(exe))
            continue;
        // A stuck leftover (a zombie copy, a half-ended one) goes first.
        Finalizaprocesso(exe);
        IniciarCompanheiro(exe);
    }
}

// The watchdog's key is read on a thread of its own, with its own connection.
TLeitorSegundoPlano& leitorVigia() {
    // QPointer turns null if the reader is destroyed, so the next call builds a new one instead of
    // returning a dangling reference. No lock guards this static: its caller has already checked
    // that it runs on the GUI thread.
    static QPointer<TLeitorSegundoPlano> l;
    if (!l)
        l = new TLeitorSegundoPlano([] { return DM1()->GetConn().parametros(); }, QCoreApplication::instance());
    return *l;
}
// Set by a failed reading and cleared by the next good one: three failures in a row give one log
// entry, and a failure after a recovery is logged again.
bool g_vigiaFalhou = false;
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
        // An empty text is the signal for an unknown kind, which ConfirmarEncerramento turns into
        // a refusal.
        return {};
    }
    return QStringList{QStringLiteral("ATENÇÃO"), QStringLiteral("ATENÇÃO"), QString(), aviso,
                       QStringLiteral("Deseja Continuar?"), QString(), QStringLiteral("  .")}
        .join(QStringLiteral("\r\n"));
}

bool ConfirmarEncerramento(quint8 tipo) {
    // An empty std::function tests false, and calling one would throw, so it is tested before the
    // call.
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

namespace {
// Open tables are read from the database; without it the operator is told
// and closing goes on to the companions' questions, which need none.
bool encerrar(bd::Conexao* c, const TConfRest& flags) {
    // Two flags keep "no table is open" apart from "could not tell". When the tables were not
    // read, the operator gets the notice but is not asked for the administrator's password.
    bool abertas = false, lidas = false;
    if (c) {
        try {
            abertas = c->executar(QStringLiteral("select 1 from mesa where status = 'ABERTA' limit 1")).linhas() > 0;
            // Reached only if the query did not throw, so a failure leaves this false and leads to
            // the notice below.
            lidas = true;
        } catch (const std::exception& e) {
            GravarLog(QStringLiteral("EncerrarProgramasAuxiliares"), QString::fromUtf8(e.what()));
        }
    }
    if (!lidas)
        ExibirMensagem(TextoMesasNaoConferidas(), TTipoAlerta::TAPressioneESC);
    if (abertas && !ConfirmarEncerramento(ConfirmaMesasAbertas))
        return false;
    // A companion whose flag fails FlagExata is neither asked about nor stopped; with only
    // ApiAplicativo set, the operator sees a single companion question.
    if (FlagExata(flags.Impressoes)) {
        if (!ConfirmarEncerramento(ConfirmaServidorImpressao))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeComandor));
    }
    if (FlagExata(flags.ApiAplicativo)) {
        if (!ConfirmarEncerramento(ConfirmaApiAplicativo))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeApiAplicativo));
        // One confirmation covers both processes; this second one has no entry in kCompanheiros,
        // so reabrirParados does not start it itself.
        Finalizaprocesso(QString::fromLatin1(ExeApiRestaurante));
    }
    if (FlagExata(flags.ImportadorExportador)) {
        if (!ConfirmarEncerramento(ConfirmaIntegracaoDelivery))
            return false;
        Finalizaprocesso(QString::fromLatin1(ExeImportadorDelivery));
    }
    return true;
}
} // namespace

QString TextoMesasNaoConferidas() {
    return QString::fromUtf8(bd::MensagemSemConexao) +
           QStringLiteral(": não foi possível conferir se há mesas abertas.");
}

bool EncerrarProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags) { return encerrar(&c, flags); }

bool EncerrarProgramasAuxiliares() {
    TDM1* dm = DM1();
    const auto flags = flagsDoLogin();
    if (!dm || !flags)
        return true;
    // A null pointer tells encerrar that there is no link, so a lost server does not keep the
    // program from closing.
    return encerrar(dm->Conectado() ? &dm->GetConn() : nullptr, *flags);
}

// Runs the query on the caller's thread and waits for it, unlike the form without arguments.
void ReabrirProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags) {
    if (reabrirLigado(c))
        reabrirParados(flags);
}

void ReabrirProgramasAuxiliares() {
    TDM1* dm = DM1();
    if (!dm || !dm->Conectado() || !flagsDoLogin())
        return;
    // leitorVigia's static pointer is used without a lock, so a call from another thread must
    // leave before reaching it.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // a tick while the last reading is still out skips
    leitorVigia().Ler<bool>([](bd::Conexao& c) { return reabrirLigado(c); },
                            [](std::optional<bool>& ligado, std::exception_ptr falha) {
                                // The failure is looked at first, because a failed reading brings
                                // no answer worth testing in `ligado`.
                                if (falha) {
                                    // once per streak: the timer asks every 5 s
                                    if (!g_vigiaFalhou) {
                                        try {
                                            // An exception_ptr gives no direct access to its
                                            // message, so it is thrown again to reach what().
                                            std::rethrow_exception(falha);
                                        } catch (const std::exception& e) {
                                            GravarLog(QStringLiteral("ReabrirProgramasAuxiliares"),
                                                      QString::fromUtf8(e.what()));
                                        } catch (...) {
                                        }
                                    }
                                    g_vigiaFalhou = true;
                                    return;
                                }
                                g_vigiaFalhou = false;
                                // the login's flags as they are when the answer comes
                                const auto flags = flagsDoLogin();
                                // Needs an answer, the setting on and flags still present; if the
                                // flags were cleared while the reading was out, nothing is
                                // started.
                                if (ligado && *ligado && flags)
                                    reabrirParados(*flags);
                            });
}

} // namespace mesalto::shell
