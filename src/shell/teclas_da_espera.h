#pragma once
// Keys typed while the screen's thread waited for the database reach their
// window before the notice that follows a failed wait opens (the notice would
// block that window and Qt would drop them). The program installs what hands
// them in (controles::EntregarTeclasDaEspera); ExibirMensagem calls it.

namespace mesalto::shell {

void DefinirEntregaDeTeclas(void (*entregar)());
void EntregarTeclasDaEspera();

} // namespace mesalto::shell
