#pragma once
// Interstate rate difference owed to the destination state on a sale to a final
// consumer who pays no ICMS, with the destination's FCP. Writes the group DIFAL.

#include "pagamento/motorfiscal/interfaces.h"

namespace mesalto::motorfiscal {

class TCalculoDIFAL : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

} // namespace mesalto::motorfiscal
