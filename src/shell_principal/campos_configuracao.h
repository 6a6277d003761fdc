#pragma once
// The settings rows' columns the settings form edits, by tab.

#include <vector>

namespace mesalto::shell {

struct TCampoConfiguracao {
    const char* Aba;     // "Geral > Desktop > 01"
    const char* Tabela;  // configuracao or configuracao2
    const char* Coluna;
    const char* Legenda;
};

const std::vector<TCampoConfiguracao>& CamposConfiguracao();

} // namespace mesalto::shell
