#pragma once
// Puts the customer-relationship screens in place at program start: the
// module's entry (TRelacionamento) opens the panel and the Vozzi connection
// form through them. The two entries of the V2 configuration menu are plain
// commands a menu can register, each behind the administrator authorisation.

#include <functional>

namespace mesalto::crm_telas {

void InstalarTelasCrm();

// "Conexão com o Vozzi" (key "vozzi") and "Relacionamento com clientes"
// (key "crm"): nothing happens when the authorisation is refused. The
// authorisation defaults to the V2 administrator prompt.
void ExecutarConexaoVozzi();
void ExecutarRelacionamento();
void DefinirAutorizacaoCrm(std::function<bool()> autorizar);

} // namespace mesalto::crm_telas
