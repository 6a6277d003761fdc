#pragma once
// ICMS by CST (normal regime) and by CSOSN (Simples Nacional). One template
// run in TCalculoICMSBase; each code changes only the six hooks.
// Writes the result groups ICMS, FCP, ST and ICMSRet; reads IPI.VIPI.

#include "pagamento/motorfiscal/interfaces.h"

namespace mesalto::motorfiscal {

class TCalculoICMSBase : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;

    // VProd + VSeg + VOutro - VDesc (+ VFrete when it joins the base); 0 when negative.
    static Currency BaseOperacao(const TItemFiscal& I);
    // ST.PICMSST when > 0, else ICMS.PICMS.
    static Currency AliquotaST(const TItemFiscal& I);
    // The margin adjusted for an interstate rate, when one is set.
    static Currency MVAAjustada(const TItemFiscal& I);

protected:
    virtual bool DestacaICMSProprio(const TItemFiscal& I) const { return true; }
    virtual bool TemST(const TItemFiscal& I) const { return false; }
    virtual Currency AplicarReducaoBase(Currency Base, const TItemFiscal& I) const { return Base; }
    virtual Currency PercentualDiferimento(const TItemFiscal& I) const { return {}; }
    virtual Currency PercentualCreditoSN(const TItemFiscal& I) const { return {}; }
    virtual Currency ICMSProprioParaST(const TItemFiscal& I, Currency VICMSOp,
                                       Currency BaseOp) const {
        return VICMSOp;
    }

    static void CalcularST(const TItemFiscal& I, Currency Base, Currency OwnICMS,
                           TResultadoFiscal& R);
};

class TCalculoICMS00 : public TCalculoICMSBase {};

class TCalculoICMS10 : public TCalculoICMSBase {
protected:
    bool TemST(const TItemFiscal&) const override { return true; }
};

class TCalculoICMS20 : public TCalculoICMSBase {
protected:
    Currency AplicarReducaoBase(Currency Base, const TItemFiscal& I) const override;
};

class TCalculoICMS30 : public TCalculoICMSBase {
protected:
    bool DestacaICMSProprio(const TItemFiscal&) const override { return false; }
    bool TemST(const TItemFiscal&) const override { return true; }
};

class TCalculoICMS40_50 : public TCalculoICMSBase {
protected:
    bool DestacaICMSProprio(const TItemFiscal&) const override { return false; }
};

class TCalculoICMS51 : public TCalculoICMSBase {
protected:
    Currency AplicarReducaoBase(Currency Base, const TItemFiscal& I) const override;
    Currency PercentualDiferimento(const TItemFiscal& I) const override;
};

class TCalculoICMS60 : public TCalculoICMSBase {
protected:
    bool DestacaICMSProprio(const TItemFiscal&) const override { return false; }
};

class TCalculoICMS70 : public TCalculoICMSBase {
protected:
    bool TemST(const TItemFiscal&) const override { return true; }
    Currency AplicarReducaoBase(Currency Base, const TItemFiscal& I) const override;
};

// CST 90 and every code without a calculator of its own.
class TCalculoICMS90 : public TCalculoICMSBase {
protected:
    bool DestacaICMSProprio(const TItemFiscal& I) const override;
    bool TemST(const TItemFiscal& I) const override;
    Currency AplicarReducaoBase(Currency Base, const TItemFiscal& I) const override;
};

// Every CSOSN of a Simples Nacional issuer; compares the whole untrimmed code.
class TCalculoICMSSN : public TCalculoICMSBase {
protected:
    bool DestacaICMSProprio(const TItemFiscal& I) const override;
    bool TemST(const TItemFiscal& I) const override;
    Currency PercentualCreditoSN(const TItemFiscal& I) const override;
    Currency ICMSProprioParaST(const TItemFiscal& I, Currency VICMSOp,
                               Currency BaseOp) const override;
};

} // namespace mesalto::motorfiscal
