#pragma once
// Administrator authorisation before a guarded operation: the operator picks
// an employee and types the password; who authorised lands in
// DM1()->CodFuncionarioLiberacao (0 when nobody did).

#include "plataforma/bd/conexao.h"

#include <QString>

namespace mesalto::shell {

enum class TTipoValidacao { Administrador = 0, QualquerUsuario = 1 };

// Asks through Dialogos().PedirAdministrador. The password is checked with
// the stored hash (a clear-text row matches once and is re-stored hashed);
// kind Administrador also requires the employee to be an active
// administrador. A grant with an operation text writes its `operacaoadm`
// row. Messages: "Senha Incorreta!", "Usuário Inativo!".
bool ValidarAdministrador(bd::Conexao& c, TTipoValidacao tipo, const QString& operacao = {},
                          const QString& formulario = {});
// The same on the program's connection (DM1()).
bool ValidarAdministrador(TTipoValidacao tipo = TTipoValidacao::Administrador, const QString& operacao = {},
                          const QString& formulario = {});

} // namespace mesalto::shell
