#pragma once
// The closing gate's confirmations. A screen that brings its own confirmation
// dialog (the V2 restaurant screen) sets the hook for the duration of its close
// query; while it is set it answers every confirmation kind in place of the
// built-in notice, password and questions.

#include "plataforma/bd/conexao.h"
#include "shell/confrest_ini.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mesalto::shell {

// Confirmation kinds of the closing gate, in the order the gate asks them.
enum TipoConfirmacaoEncerramento : quint8 {
    ConfirmaMesasAbertas = 0,
    ConfirmaServidorImpressao = 1,
    ConfirmaApiAplicativo = 2,
    ConfirmaIntegracaoDelivery = 3,
};

// Answers whether closing may go on past the confirmation of kind `tipo`.
using TPortaoEncerramento = std::function<bool(quint8 tipo)>;

// Empty by default: the built-in confirmations answer.
extern TPortaoEncerramento PortaoEncerramento;

// Sets the hook for one scope and empties it again on leaving, also when the
// close query throws.
class TPortaoEncerramentoAtivo {
public:
    explicit TPortaoEncerramentoAtivo(TPortaoEncerramento portao) { PortaoEncerramento = std::move(portao); }
    ~TPortaoEncerramentoAtivo() { PortaoEncerramento = nullptr; }
    TPortaoEncerramentoAtivo(const TPortaoEncerramentoAtivo&) = delete;
    TPortaoEncerramentoAtivo& operator=(const TPortaoEncerramentoAtivo&) = delete;
};

// The workstation's companion flags as the login read them; the watchdog and
// the gate do nothing for companions until the login set them.
void DefinirFlagsCompanheiros(const TConfRest& flags);
void LimparFlagsCompanheiros();

// One confirmation: the hook when set; else kind 0 shows the open-tables
// notice and asks for an administrator, kinds 1 to 3 ask the warning
// question; any other kind is refused.
bool ConfirmarEncerramento(quint8 tipo);
// The texts the built-in confirmations show.
QString TextoMesasAbertas();
QString TextoConfirmacaoCompanheiro(quint8 tipo);
// Told when the open tables cannot be read (the database link is lost).
QString TextoMesasNaoConferidas();

// The closing gate: open tables first, then each companion whose flag is
// exactly "SIM", stopped as soon as it is confirmed. False when the program
// must stay open (a companion stopped before the refusal stays stopped).
// When the open tables cannot be read (no database link) the operator is
// told so and the companions are still asked about and stopped.
bool EncerrarProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags);
// On the program's connection with the login's flags (without a connection,
// as above); before the login there is nothing of ours to stop: true.
bool EncerrarProgramasAuxiliares();

// The watchdog: with `configuracao2.reabririmpressoesautomatico` on, each
// companion whose flag is exactly "SIM" and that no longer runs is started
// again (a missing file is skipped silently).
void ReabrirProgramasAuxiliares(bd::Conexao& c, const TConfRest& flags);
// The timer's form: the key is read on a thread of its own with a connection
// copied from the program's (never a statement on the screen's thread, where
// a hung server would stop the screen), and the companions are looked at and
// started on the GUI thread when the answer comes, with the login's flags as
// they are then. A tick while the last reading is out does nothing; nothing
// before the login nor off the GUI thread. A failed reading is logged once
// per streak.
void ReabrirProgramasAuxiliares();

} // namespace mesalto::shell
