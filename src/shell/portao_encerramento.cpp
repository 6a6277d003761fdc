#include "shell/portao_encerramento.h"

namespace mesalto::shell {

TPortaoEncerramento PortaoEncerramento;

} // namespace mesalto::shell
