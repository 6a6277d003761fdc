#pragma once
// The V2 restaurant screen's status bar: its seven keyed segments and how the
// frame's texts land on them.

#include "controles/cards/barra_status.h"
#include "mesa/quadro_principal_v2.h"

namespace mesalto::mesa_telas {

// Till chip colours (VCL 0x00BBGGRR): green #2E7D4F, red #A32D2D.
inline constexpr controles::TColor CorCaixaAbertoV2 = 5209390;
inline constexpr controles::TColor CorCaixaFechadoV2 = 2960803;

// Adds "usuario", "caixaaberto", "caixafechado" (hidden), "caixasemestado"
// (hidden), "abertura", "servidor" and "versao" to an empty bar.
void MontarBarraStatusV2(controles::TBarraStatusC& ABarra);
// User and opening are the segments' values; the others replace their text.
void MostrarBarraStatusV2(controles::TBarraStatusC& ABarra, const mesa::TBarraStatusV2& ADados);

// While `semConexao` is not empty the server segment says it, with a red
// point; empty gives the point back its green.
void MostrarConexaoBarraStatusV2(controles::TBarraStatusC& ABarra, const QString& semConexao);

} // namespace mesalto::mesa_telas
