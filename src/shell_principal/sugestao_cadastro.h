#pragma once
// The suggestion form ("Fale Conosco ") as the registration screens open it.

#include "plataforma/bd/conexao.h"

namespace mesalto::shell {

// Installs the form into the registration framework's "Contato" entry.
void InstalarSugestaoCadastro(bd::Conexao& c);

} // namespace mesalto::shell
