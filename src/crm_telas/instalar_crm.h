#pragma once
// Puts the customer-relationship screens in place at program start: the
// module's entry (TRelacionamento) opens the panel and the Vozzi connection
// form through them.

namespace mesalto::crm_telas {

void InstalarTelasCrm();

} // namespace mesalto::crm_telas
