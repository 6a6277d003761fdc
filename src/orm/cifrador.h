#pragma once
// How the persistence framework seals a String property marked Cifrado before
// it is bound or written (ValorDeColunaBinaria) and opens it when its row has
// been read (AbrirSegredosDaEntidade): installed by the program
// (shell/segredos.h). Both get the column and the row's key (`linha`, the
// value is bound to both) and may throw a Portuguese error (no key, another
// installation's key, a damaged value). Empty and NULL values are never
// sealed. Empty: values pass as they are.

#include "plataforma/nucleo/gancho.h"

#include <QString>

namespace mesalto::orm {

inline TGancho<QString(const QString& texto, const QString& coluna, const QString& linha)> CifrarSegredoOrm{
    "orm::CifrarSegredoOrm"};
inline TGancho<QString(const QString& armazenado, const QString& coluna, const QString& linha)> AbrirSegredoOrm{
    "orm::AbrirSegredoOrm"};

} // namespace mesalto::orm
