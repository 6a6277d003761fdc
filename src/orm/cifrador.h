#pragma once
// How the persistence framework seals a String property marked Cifrado before
// it is bound or written (ValorDeColunaBinaria) and opens it when it is read
// (SetValorDoCampo): installed by the program (shell/segredos.h). Both may
// throw a Portuguese error (no key, another installation's key). Empty and
// NULL values are never sealed. Empty: values pass as they are.

#include "plataforma/nucleo/gancho.h"

#include <QString>

namespace mesalto::orm {

inline TGancho<QString(const QString& texto, const QString& coluna)> CifrarSegredoOrm{"orm::CifrarSegredoOrm"};
inline TGancho<QString(const QString& armazenado, const QString& coluna)> AbrirSegredoOrm{"orm::AbrirSegredoOrm"};

} // namespace mesalto::orm
