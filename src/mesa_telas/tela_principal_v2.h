#pragma once
// The V2 board as the program's main screen: registered in the login's
// main-screen registry, configured when "usar_tela_restaurante_v2" is on. The
// login opens it once; later logins show the same window again. Closing it
// asks the closing gate with the V2 questions and ends the program.

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa_telas {

class TFPrincipalRestV2;

// On the program's connection (which must outlive the program's run).
void RegistrarTelaPrincipalV2(bd::Conexao& AConexao);
// The window once opened, else nullptr.
TFPrincipalRestV2* TelaPrincipalV2();
// Frees the window and its rules (tests).
void LiberarTelaPrincipalV2();

} // namespace mesalto::mesa_telas
