#pragma once
// The domain's rounding is the system's one ABNT NBR 5891 rule.

#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::domain::internos {

using mesalto::ArredondarABNT;

} // namespace mesalto::domain::internos
