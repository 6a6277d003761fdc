#pragma once
// Sets the board's dialog openers to the table dialogs of this library.

#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa_telas {

// AConexao: the connection the dialogs read and write through (the program's).
void InstalarDialogosMesaV2Telas(std::function<bd::Conexao*()> AConexao);
// Empties the openers again (tests, shutdown).
void RemoverDialogosMesaV2Telas();

} // namespace mesalto::mesa_telas
