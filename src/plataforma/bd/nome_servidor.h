#pragma once
// The database server as the status bars show it to a person.

#include "plataforma/bd/conexao.h"

namespace mesalto::bd {

// The host name; "localhost" when the connection goes through a Unix socket
// folder (or names no host), which only means this machine.
QString NomeServidor(const ParametrosConexao& p);

} // namespace mesalto::bd
