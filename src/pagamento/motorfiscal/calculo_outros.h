#pragma once
// IPI, PIS/COFINS, ISS and the federal withholdings. Codes are trimmed before
// they are compared.

#include "pagamento/motorfiscal/interfaces.h"

namespace mesalto::motorfiscal {

// IPI CST empty, 00, 49, 50 or 99: taxed.
bool IPITributado(const QString& ACst);
// Taxed, or CST 51 (base reported, no tax).
bool IPIComBase(const QString& ACst);
// The trimmed CST as a whole number; -1 when it is not one.
int CstNumerico(const QString& ACst);
// 1 debit (1, 2, 3, 99), 2 credit (50..56, 60..67), 0 no tax.
int TipoCstPisCofins(const QString& ACst);
// CSTs 1, 2 and 49 upwards report a base.
bool CstPisCofinsTemBase(const QString& ACst);

// Writes the group IPI.
class TCalculoIPI : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

// Writes the groups PIS and COFINS; may subtract ICMS.VICMS from the base.
class TCalculoPISCOFINS : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

// Writes the group ISS (Retido is reported, not applied).
class TCalculoISS : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

// Writes the group TribRetido. PIS, COFINS and CSLL are withheld together only
// when their sum exceeds the floor; income tax likewise on its own.
class TCalculoRetencoes : public ITributoCalculavel {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

} // namespace mesalto::motorfiscal
