#pragma once
// Quick customer registration. The forms belong to delivery and counter
// orders, which install the opener; on a till that sells offline the customer
// is registered on the till's server first and then copied here under the
// same code.

#include "plataforma/bd/conexao.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace mesalto::shell {

// A text field of a customer column stops at the column's size (the
// entity's) and says how much it takes: "Até N letras" on hover and, with
// ARotulo, " (até N)" after the label. Nothing typed is cut on the way.
void LimitarCampoCliente(QLineEdit* ACampo, QLabel* ARotulo, const QString& AColuna);

// Opens the registration form on `c` for `codcliente` (0: a new customer).
// Answers the customer's code when the operator confirmed, 0 otherwise.
using TAbridorCadastroCliente = std::function<int(bd::Conexao& c, int codcliente)>;
void DefinirAbridorCadastroCliente(TAbridorCadastroCliente abrir);
// The form that writes to the offline till's server; unset: the one above.
void DefinirAbridorCadastroClienteServidor(TAbridorCadastroCliente abrir);

// The till of this workstation sells offline and names its server.
bool CaixaOffline(bd::Conexao& local, int codcaixa);
// The offline server of "arquivo.ini" ([offline] hostoffline, nomeoffline,
// portaoffline; login and senha default to the [dadosbanco] ones); nullptr
// when it cannot be reached.
std::unique_ptr<bd::Conexao> ConectarServidorOffline();
// Copies the customer's row from the server into the local database in one
// insert-or-update by codcliente, and moves the local customer sequence up to
// that code so that a later local insert does not take it.
void CopiarClienteLocal(bd::Conexao& servidor, bd::Conexao& local, int codcliente);
// Moves cliente_codcliente_seq up to `codcliente`, never down. One statement
// that only draws values: a value another terminal draws meanwhile stays its own.
void AvancarSequenciaCliente(bd::Conexao& c, int codcliente);

// The workstation's till is "arquivo.ini" [RESTAURANTE] codcaixa.
// New customer: its code, 0 when none. "Função Não Disponível!" when the
// offline server is out of reach; a failed local copy is reported with the
// code (the next change repairs it).
int CadastrarCliente(bd::Conexao& local);
// Change: true when the operator confirmed.
bool AlterarCliente(bd::Conexao& local, int codcliente);

// Gives every customer without a city the emitter's city.
void AjustarCidadeCliente(bd::Conexao& c);

} // namespace mesalto::shell
