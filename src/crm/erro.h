#pragma once
// The error the module raises to its callers (screens, the host's login): a
// Portuguese sentence for the operator.

#include <QString>
#include "plataforma/nucleo/frase_operador.h"
#include <stdexcept>

namespace mesalto::crm {

class ErroCrm : public erros::ErroOperador {
public:
    explicit ErroCrm(const QString& mensagem) : erros::ErroOperador(FraseDoSistema{mensagem}) {}
    const QString& mensagem() const { return frase(); }
};

} // namespace mesalto::crm
