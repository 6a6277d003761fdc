#pragma once
// The binding between the module and the program it runs in. The host binds
// once after connecting and logging in: its main connection (used by the
// module's screens on the GUI thread; the engine only copies its settings),
// its system name (which selects the data sources) and two callbacks.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <functional>

namespace mesalto::crm {

using UsuarioHospedeiroFn = std::function<QString()>;
using TecladoHospedeiroFn = std::function<bool()>;

// Replaces any earlier binding; the system name is kept trimmed and upper-cased.
void LigarHospedeiro(bd::Conexao* conexao, const QString& sistema, UsuarioHospedeiroFn usuario,
                     TecladoHospedeiroFn teclado);
// Clears the binding (program end).
void DesligarHospedeiro();
// The bound connection; ErroCrm "O módulo de relacionamento não foi ligado ao
// sistema: ..." when there is none.
bd::Conexao& ConexaoHospedeiro();
// Empty before binding.
QString SistemaHospedeiro();
// The logged-in employee's name; empty without a callback.
QString UsuarioHospedeiro();
// Whether the host uses the on-screen keyboard; false without a callback.
bool TecladoNaTelaHospedeiro();

} // namespace mesalto::crm
