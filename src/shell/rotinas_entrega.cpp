#include "shell/rotinas_entrega.h"

namespace mesalto::shell {

TRotinasEntregaPrincipal& RotinasEntregaPrincipal() {
    static TRotinasEntregaPrincipal rotinas;
    return rotinas;
}

} // namespace mesalto::shell
