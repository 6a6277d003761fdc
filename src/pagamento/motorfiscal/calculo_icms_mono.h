#pragma once
// Single-phase ICMS on fuels (CST 02, 15, 53, 61): an ad rem amount per unit.
// Writes the result group ICMSMono.

#include "pagamento/motorfiscal/interfaces.h"

namespace mesalto::motorfiscal {

class TCalculoICMSMono : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;

protected:
    virtual bool CalculaMonoProprio() const { return true; }
    virtual bool CalculaMonoRetencao() const { return false; }
    virtual bool CalculaMonoRetidoAnterior() const { return false; }
    virtual Currency PercentualDiferimentoMono(const TItemFiscal& I) const { return {}; }
};

// Own single-phase ICMS only.
class TCalculoICMSMono02 : public TCalculoICMSMono {};

// Own ICMS and ICMS subject to retention.
class TCalculoICMSMono15 : public TCalculoICMSMono {
protected:
    bool CalculaMonoRetencao() const override { return true; }
};

// Own ICMS with deferral.
class TCalculoICMSMono53 : public TCalculoICMSMono {
protected:
    Currency PercentualDiferimentoMono(const TItemFiscal& I) const override {
        return I.Mono.PDifICMSMono;
    }
};

// Only the ICMS retained earlier.
class TCalculoICMSMono61 : public TCalculoICMSMono {
protected:
    bool CalculaMonoProprio() const override { return false; }
    bool CalculaMonoRetidoAnterior() const override { return true; }
};

} // namespace mesalto::motorfiscal
