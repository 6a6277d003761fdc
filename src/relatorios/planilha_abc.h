#pragma once
// The ABC curve as a spreadsheet: sheet "Exportacao" with the ranked rows,
// the heading row styled as the operators know it, and the two sums below.

#include "relatorios/curva_abc.h"

#include <QString>
#include <vector>

namespace mesalto::relatorios {

// Number formats as the file stores them; a pt-BR spreadsheet shows them as
// "R$ #.##0,00_);(R$ #.##0,00)" and "#.##0,00_);(#.##0,00)".
inline constexpr const char* FormatoMoedaPlanilha = "\"R$ \"#,##0.00_);(\"R$ \"#,##0.00)";
inline constexpr const char* FormatoNumeroPlanilha = "#,##0.00_);(#,##0.00)";

// Writes the workbook at `caminho`. Rows in the curve's order, the
// accumulated share and class as computed. ErroRelatorioRest when the file
// cannot be written (nothing is left at the path).
void ExportarPlanilhaCurvaABC(const QString& caminho, const std::vector<TLinhaCurvaABC>& linhas);

} // namespace mesalto::relatorios
