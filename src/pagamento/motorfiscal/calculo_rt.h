#pragma once
// Reform taxes of one item: Selective tax (IS), IBS of the state and of the
// municipality, CBS, the single-phase IBS/CBS group and the regular-taxation
// group. Rules and rates come from the context's provider; rates are asked
// with Operacao.DataEmissao, Destinatario.UF and Destinatario.CodMunicipio.
// Nothing runs when Reforma.CClassTrib is empty (as held, not trimmed).

#include "pagamento/motorfiscal/interfaces.h"

namespace mesalto::motorfiscal {

class TCalculoRTBase : public ITributoCalculavel {
public:
    // Item value with freight, insurance, other charges and import tax, less the
    // discount and the ICMS, FCP, DIFAL, PIS, COFINS and ISS already computed;
    // 0 when negative. Freight always counts here.
    static Currency BaseRT(const TResultadoFiscal& R, const TItemFiscal& I);
    // BaseRT plus the Selective tax, reduced by PRed when `reduzir`.
    static Currency BaseRTComSeletivo(const TResultadoFiscal& R, const TItemFiscal& I, bool reduzir,
                                      Currency PRed);
    // The class has no rate: type beginning with "3", or "Sem Aliquota"/"Sem Alíquota".
    static bool SemAliquota(const QString& ATipoAliquota);
    static Currency AliquotaEfetiva(Currency Aliq, Currency PRed);
    static Currency ValorDiferido(Currency Base, Currency Aliq, Currency PDif);
    static Currency ValorTributoRT(Currency Base, Currency Aliq, Currency VDif);
    static TResImpostoRT MontarImpostoRT(Currency Base, Currency Aliq, Currency PRed, bool reduzir,
                                         bool diferir);
    // Replaces the whole single-phase group of the result.
    static void MontarMonofasiaIBSCBS(const TItemFiscal& I, const TRegraClassTrib& CT,
                                      TResultadoFiscal& R);
    // 0 when nothing is due, else the effective rate when set, else the nominal one.
    static Currency AliquotaEfetivaOuNominal(const TResImpostoRT& X);

protected:
    static TAliquotasRT Aliquotas(IContextoCalculo& Ctx);
};

class TCalculoSeletivo : public TCalculoRTBase {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

class TCalculoIBS : public TCalculoRTBase {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

class TCalculoCBS : public TCalculoRTBase {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

class TCalculoTribRegular : public TCalculoRTBase {
public:
    void Calcular(IContextoCalculo& Ctx) override;
};

} // namespace mesalto::motorfiscal
