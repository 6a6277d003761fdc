#pragma once
// The closing report and the two ABC curves the till's closing e-mail attaches.

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

// Installs them on `c` (replacing what an earlier login installed).
void InstalarRelatoriosFechamentoEmail(bd::Conexao& c);

} // namespace mesalto::relatorios
