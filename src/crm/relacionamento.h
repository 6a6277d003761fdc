#pragma once
// The module's entry for the host program. At start the host registers its
// sources (RegistrarRestaurante); after connecting and logging in it binds the
// module (Ligar) and starts the engine (Iniciar); at exit it stops the engine
// (TMotorCrm::Finalizar). The screens (panel, Vozzi connection form) belong
// to the module's GUI library, which registers how to open them.

#include "crm/hospedeiro.h"

#include <functional>

namespace mesalto::crm {

class TRelacionamento {
public:
    // Binds the module to the host's open connection and system name.
    static void Ligar(bd::Conexao* conexao, const QString& sistema, UsuarioHospedeiroFn usuario,
                      TecladoHospedeiroFn teclado);
    // Starts the engine; ErroCrm when Ligar did not come first.
    static void Iniciar();
    // The panel "Relacionamento com clientes".
    static void AbrirPainel();
    // The window "Conexão com o Vozzi"; its answer.
    static bool AbrirConexaoVozzi();

    // Called by the GUI library at start.
    static void RegistrarTelas(std::function<void()> painel, std::function<bool()> conexaoVozzi);
};

} // namespace mesalto::crm
