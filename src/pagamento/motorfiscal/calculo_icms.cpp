/*
 * Calculates one item's ICMS in a fixed sequence: own tax, deferral, exempted amount, Simples
 * credit, FCP, substitution tax, then the retained and effective figures. The base class runs the
 * sequence and the classes per code answer its hooks, which decide whether own tax or ST applies
 * and how the base is reduced. Later steps read amounts left by earlier ones, so the order
 * matters. The IPI amount must already be in the result when this runs, because both the own base
 * and the ST base may include it.
 */
#include "pagamento/motorfiscal/calculo_icms.h"

#include "pagamento/motorfiscal/util.h"

namespace mesalto::motorfiscal {

namespace {
const Currency Zero;
const Currency Cem = Currency::deInteiro(100);
} // namespace

Currency TCalculoICMSBase::BaseOperacao(const TItemFiscal& I) {
    Currency b = I.VProd + I.VSeg + I.VOutro - I.VDesc;
    if (I.FreteCompoeBase)
        b += I.VFrete;
    return NaoNegativo(b);
}

Currency TCalculoICMSBase::AliquotaST(const TItemFiscal& I) {
    return I.ST.PICMSST > Zero ? I.ST.PICMSST : I.ICMS.PICMS;
}

Currency TCalculoICMSBase::MVAAjustada(const TItemFiscal& I) {
    const Currency aliqST = AliquotaST(I);
    // Raises the margin so that goods bought at the lower interstate rate end up at a comparable
    // price. Margin 40, interstate 12 and ST 18 give 1.40 * 0.88 / 0.82 - 1, about 50.24%. The
    // bound below 100 keeps the divisor above zero; when a condition fails, the margin is returned
    // as informed.
    if (I.ST.PMVA > Zero && I.ICMS.PICMSInterestadual > Zero && aliqST > Zero && aliqST < Cem) {
        const double mva = I.ST.PMVA.paraDouble();
        const double inter = I.ICMS.PICMSInterestadual.paraDouble();
        const double st = aliqST.paraDouble();
        return DeDouble(((1.0 + mva / 100.0) * (1.0 - inter / 100.0) / (1.0 - st / 100.0) - 1.0) *
                        100.0);
    }
    return I.ST.PMVA;
}

void TCalculoICMSBase::CalcularST(const TItemFiscal& I, Currency Base, Currency OwnICMS,
                                  TResultadoFiscal& R) {
    // Stays zero unless the margin mode is chosen, so the PMVA written to the result is zero for
    // the other modes even if the item has a margin.
    Currency mva;
    switch (I.ST.ModalidadeBCST) {
    case mbMargemValorAgregado:
        mva = MVAAjustada(I);
        Base = Arredondar(DeDouble(Base.paraDouble() * (1.0 + mva.paraDouble() / 100.0)), 2);
        break;
    case mbPauta:
    case mbPrecoTabelado:
        // The informed base replaces the operation's base entirely, including any IPI the caller
        // added.
        Base = I.ST.VBCSTInformada;
        break;
    case mbValorOperacao:
        break;
    }
    if (I.ST.PReducaoBaseST > Zero)
        Base = AplicarReducao(Base, I.ST.PReducaoBaseST);
    const Currency aliq = AliquotaST(I);
    // An informed return value is taken as is, with no own ICMS deducted. Otherwise the ST due is
    // the tax on the full ST base less the own tax, and a negative result is stored as zero.
    const Currency vst = I.Devolucao.UsarVICMSSTInformado ? I.Devolucao.VICMSSTInformado
                                                          : ValorPercentual(Base, aliq) - OwnICMS;
    R.ST.VBC = Base;
    R.ST.PICMSST = aliq;
    R.ST.PMVA = mva;
    R.ST.VICMSST = NaoNegativo(vst);
    if (I.ST.PFCPST > Zero) {
        R.FCP.VBCFCPST = Base;
        R.FCP.PFCPST = I.ST.PFCPST;
        R.FCP.VFCPST = ValorPercentual(Base, I.ST.PFCPST);
    }
}

void TCalculoICMSBase::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    TResultadoFiscal& R = Ctx.Resultado();

    const Currency vipi = R.IPI.VIPI;
    const Currency baseOp = BaseOperacao(I);
    Currency baseICMS = baseOp;
    const TFinalidadeOperacao fin = Ctx.Operacao().Finalidade;
    // IPI joins the own base only when the goods are for final use or fixed assets. It goes into
    // baseICMS and not baseOp, which the Simples credit and ST steps need without it.
    if (fin == foConsumoFinal || fin == foAtivoImobilizado)
        baseICMS += vipi;

    // An informed base bypasses both the IPI and the reduction hook.
    Currency vbc =
        I.ICMS.BaseICMSInformada ? I.ICMS.VBCICMSInformada : AplicarReducaoBase(baseICMS, I);
    vbc = NaoNegativo(vbc);

    Currency vicmsOp;
    // The informed amount wins even for codes that charge no own ICMS, and vbc is then kept
    // instead of being zeroed.
    if (I.Devolucao.UsarVICMSInformado) {
        vicmsOp = I.Devolucao.VICMSInformado;
    } else if (DestacaICMSProprio(I)) {
        vicmsOp = ValorPercentual(vbc, I.ICMS.PICMS);
    } else {
        vbc = Zero;
        vicmsOp = Zero;
    }
    R.ICMS.VBC = vbc;
    R.ICMS.PICMS = I.ICMS.PICMS;
    R.ICMS.VICMSOp = vicmsOp;

    // VICMSOp keeps the full tax and VICMS only the part due now: 180 with 25% deferred gives
    // VICMSDif 45 and VICMS 135.
    const Currency pdif = PercentualDiferimento(I);
    if (pdif > Zero) {
        R.ICMS.PDif = pdif;
        R.ICMS.VICMSDif = ValorPercentual(vicmsOp, pdif);
        R.ICMS.VICMS = vicmsOp - R.ICMS.VICMSDif;
    } else {
        R.ICMS.VICMS = vicmsOp;
    }

    // Must follow the deferral step, since it subtracts the final VICMS. The tax is taken on the
    // base before reduction: 1000 at 18% under a code that charges nothing gives 180 exempted.
    if (I.ICMS.MotivoDesoneracao > 0) {
        R.ICMS.MotDeson = I.ICMS.MotivoDesoneracao;
        R.ICMS.VICMSDeson = NaoNegativo(ValorPercentual(baseICMS, I.ICMS.PICMS) - R.ICMS.VICMS);
    }

    const Currency pcred = PercentualCreditoSN(I);
    if (pcred > Zero) {
        R.ICMS.PCredSN = pcred;
        R.ICMS.VCredSN = ValorPercentual(baseOp, pcred);
    }

    // vbc was zeroed above when the code charges no own tax, so that case produces no FCP here.
    if (I.ICMS.CalculaFCP && vbc > Zero && I.ICMS.PFCP > Zero) {
        R.FCP.VBC = vbc;
        R.FCP.PFCP = I.ICMS.PFCP;
        R.FCP.VFCP = ValorPercentual(vbc, I.ICMS.PFCP);
    }

    if (TemST(I)) {
        // Starts again from the operation's base, so neither the own-tax reduction nor the purpose
        // of the sale affects ST; IPI enters by its own flag.
        Currency baseST = baseOp;
        if (I.ST.IncluiIPInaBaseST)
            baseST += vipi;
        // Passes the own tax before deferral, so a deferred part is still deducted from ST.
        CalcularST(I, baseST, ICMSProprioParaST(I, vicmsOp, baseOp), R);
    }

    // One nonzero amount is enough to copy the whole group; PST alone does not trigger it.
    if (!I.ST.VICMSSTRet.ehZero() || !I.ST.VBCSTRet.ehZero() || !I.ST.VICMSSubstituto.ehZero()) {
        R.ICMSRet.VBCSTRet = I.ST.VBCSTRet;
        R.ICMSRet.PST = I.ST.PSTRet;
        R.ICMSRet.VICMSSubstituto = I.ST.VICMSSubstituto;
        R.ICMSRet.VICMSSTRet = I.ST.VICMSSTRet;
    }

    if (I.ST.PICMSEfet > Zero) {
        // Without an informed effective base, the operation's base is used, and the effective
        // reduction applies to either one.
        Currency bcEfet = I.ST.VBCEfet > Zero ? I.ST.VBCEfet : baseOp;
        if (I.ST.PRedBCEfet > Zero)
            bcEfet = AplicarReducao(bcEfet, I.ST.PRedBCEfet);
        R.ICMSRet.VBCEfet = bcEfet;
        R.ICMSRet.PICMSEfet = I.ST.PICMSEfet;
        R.ICMSRet.VICMSEfet = ValorPercentual(bcEfet, I.ST.PICMSEfet);
    }
}

Currency TCalculoICMS20::AplicarReducaoBase(Currency Base, const TItemFiscal& I) const {
    return AplicarReducao(Base, I.ICMS.PReducaoICMS);
}

Currency TCalculoICMS51::AplicarReducaoBase(Currency Base, const TItemFiscal& I) const {
    return I.ICMS.PReducaoICMS > Zero ? AplicarReducao(Base, I.ICMS.PReducaoICMS) : Base;
}

Currency TCalculoICMS51::PercentualDiferimento(const TItemFiscal& I) const {
    return I.ICMS.PDiferimentoICMS;
}

Currency TCalculoICMS70::AplicarReducaoBase(Currency Base, const TItemFiscal& I) const {
    return AplicarReducao(Base, I.ICMS.PReducaoICMS);
}

bool TCalculoICMS90::DestacaICMSProprio(const TItemFiscal& I) const {
    return I.ICMS.PICMS > Zero;
}

bool TCalculoICMS90::TemST(const TItemFiscal& I) const {
    return I.ST.PMVA > Zero;
}

Currency TCalculoICMS90::AplicarReducaoBase(Currency Base, const TItemFiscal& I) const {
    return I.ICMS.PReducaoICMS > Zero ? AplicarReducao(Base, I.ICMS.PReducaoICMS) : Base;
}

bool TCalculoICMSSN::DestacaICMSProprio(const TItemFiscal& I) const {
    // The return flag turns own tax on for any CSOSN; without it only 900 with a rate does.
    return I.Devolucao.DestacaICMSProprioSN ||
           (I.ICMS.CstCsosn == QLatin1String("900") && I.ICMS.PICMS > Zero);
}

bool TCalculoICMSSN::TemST(const TItemFiscal& I) const {
    const QString& c = I.ICMS.CstCsosn;
    if (c == QLatin1String("201") || c == QLatin1String("202") || c == QLatin1String("203"))
        return true;
    if (c == QLatin1String("900"))
        return I.ST.PMVA > Zero || I.ST.VBCSTInformada > Zero || I.Devolucao.UsarVICMSSTInformado;
    return false;
}

Currency TCalculoICMSSN::PercentualCreditoSN(const TItemFiscal& I) const {
    const QString& c = I.ICMS.CstCsosn;
    if (c == QLatin1String("101") || c == QLatin1String("201") || c == QLatin1String("900"))
        return I.ICMS.PCredSN;
    return Zero;
}

// Finds the own tax to deduct from ST when the issuer highlights none. The order is the
// highlighted amount, the item's own rate if its flag is set, the interstate rate, then the ST
// rate itself. For 1000 with margin 40, ST 18 and no interstate rate, the deduction is 180, so ST
// is 1400 * 18% - 180 = 72. Without the deduction it would be 252.
Currency TCalculoICMSSN::ICMSProprioParaST(const TItemFiscal& I, Currency VICMSOp,
                                           Currency BaseOp) const {
    if (VICMSOp > Zero)
        return VICMSOp;
    if (I.ST.DeduzICMSProprioST && I.ST.PICMSProprioST > Zero)
        return ValorPercentual(BaseOp, I.ST.PICMSProprioST);
    return ValorPercentual(BaseOp, I.ICMS.PICMSInterestadual > Zero ? I.ICMS.PICMSInterestadual
                                                                    : AliquotaST(I));
}

} // namespace mesalto::motorfiscal
