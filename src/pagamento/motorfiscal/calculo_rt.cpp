/*
 * Computes the Selective tax, IBS, CBS and the regular-taxation figures for one item from rules
 * and rates supplied by the context. IBS and CBS take either the single-phase path, quantity times
 * unit amount, or the percentage path. Percentage taxes build on BaseRT, which subtracts the ICMS,
 * FCP, DIFAL, PIS, COFINS and ISS found in the result, so those must be computed earlier. The
 * Selective tax must precede IBS, CBS and the regular group, which add its amount to their base.
 */
#include "pagamento/motorfiscal/calculo_rt.h"

#include "pagamento/motorfiscal/util.h"

namespace mesalto::motorfiscal {

namespace {

const Currency Zero;
const Currency Cem = Currency::deInteiro(100);

// IBS and CBS share the start of their run: class rule, then its CST rule.
struct RegrasItem {
    TRegraClassTrib CT;
    TRegraCST CST;
};

RegrasItem LerRegras(IContextoCalculo& Ctx) {
    IProvedorRegrasRT& p = Ctx.ProvedorRT();
    RegrasItem r;
    // The order matters: the class rule supplies the Cst used to look up the second rule.
    r.CT = p.ObterClassTrib(Ctx.Item().Reforma.CClassTrib);
    r.CST = p.ObterCST(r.CT.Cst);
    return r;
}

} // namespace

// Goods and service values both add up here, and IPI plays no part. Example: 1000.00 less ICMS
// 180.00, PIS 13.53 and COFINS 62.32 gives 744.15.
Currency TCalculoRTBase::BaseRT(const TResultadoFiscal& R, const TItemFiscal& I) {
    const Currency b = I.VProd + I.VServ + I.VFrete + I.VSeg + I.VOutro + I.VII - I.VDesc -
                       R.PIS.VPIS - R.COFINS.VCOFINS - R.ICMS.VICMS - R.DIFAL.VICMSUFDest -
                       R.FCP.VFCP - R.DIFAL.VFCPUFDest - R.ISS.VISS;
    return NaoNegativo(b);
}

Currency TCalculoRTBase::BaseRTComSeletivo(const TResultadoFiscal& R, const TItemFiscal& I,
                                           bool reduzir, Currency PRed) {
    // The Selective amount joins after the clamp and before the reduction, so it is reduced as
    // well.
    const Currency b = BaseRT(R, I) + R.Seletivo.VIS;
    return reduzir ? AplicarReducao(b, PRed) : b;
}

bool TCalculoRTBase::SemAliquota(const QString& ATipoAliquota) {
    const QString t = ATipoAliquota.trimmed();
    if (t.startsWith(QLatin1Char('3')))
        return true;
    // The accented form needs QStringLiteral, since QLatin1String would read its UTF-8 bytes as
    // separate characters.
    return t.compare(QLatin1String("Sem Aliquota"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("Sem Alíquota"), Qt::CaseInsensitive) == 0;
}

// A rate of 10 with a 60% reduction gives 4; a reduction above 100% gives 0, not a negative rate.
Currency TCalculoRTBase::AliquotaEfetiva(Currency Aliq, Currency PRed) {
    return NaoNegativo(DeDouble(Aliq.paraDouble() * (1.0 - PRed.paraDouble() / 100.0)));
}

Currency TCalculoRTBase::ValorDiferido(Currency Base, Currency Aliq, Currency PDif) {
    const double v = (Base * Aliq).paraDouble() / 100.0 * (PDif.paraDouble() / 100.0);
    return Arredondar(DeDouble(v), 2);
}

// The deferred part is taken off before rounding, and a deferral larger than the tax gives 0.
Currency TCalculoRTBase::ValorTributoRT(Currency Base, Currency Aliq, Currency VDif) {
    const double v = (Base * Aliq).paraDouble() / 100.0 - VDif.paraDouble();
    return Arredondar(NaoNegativo(DeDouble(v)), 2);
}

// PAliqEfet is filled only when a reduction applies; AliquotaEfetivaOuNominal relies on that to
// choose the rate.
TResImpostoRT TCalculoRTBase::MontarImpostoRT(Currency Base, Currency Aliq, Currency PRed,
                                              bool reduzir, bool diferir) {
    TResImpostoRT x;
    x.VBC = Base;
    x.PAliq = Aliq;
    Currency efet;
    if (reduzir) {
        efet = AliquotaEfetiva(Aliq, PRed);
        x.PRedAliq = PRed;
        x.PAliqEfet = efet;
    }
    // Deferral is total: PDif is 100 and VTrib ends at zero. Without a reduction efet is still
    // zero, so the nominal rate is used.
    if (diferir) {
        x.PDif = Cem;
        x.VDif = ValorDiferido(Base, efet > Zero ? efet : Aliq, Cem);
    }
    x.VTrib = ValorTributoRT(Base, reduzir ? efet : Aliq, x.VDif);
    return x;
}

// Both IBS and CBS call this, and each call rebuilds the whole group from the item and class rule,
// so with the same inputs the second call repeats the first one's figures.
void TCalculoRTBase::MontarMonofasiaIBSCBS(const TItemFiscal& I, const TRegraClassTrib& CT,
                                           TResultadoFiscal& R) {
    const TItemReforma& F = I.Reforma;
    const Currency vibs = Arredondar(F.QBCMono * F.AdRemIBS, 2);
    const Currency vcbs = Arredondar(F.QBCMono * F.AdRemCBS, 2);
    TResIBSCBSMono m;
    auto grupo = [&F](TResIBSCBSMonoGrupo& g) {
        g.QBCMono = F.QBCMono;
        g.AdRemIBS = F.AdRemIBS;
        g.AdRemCBS = F.AdRemCBS;
    };
    if (CT.MonofasiaPadrao) {
        grupo(m.Padrao);
        m.Padrao.VIBSMono = vibs;
        m.Padrao.VCBSMono = vcbs;
    }
    if (F.PDifIBSMono > Zero || F.PDifCBSMono > Zero) {
        m.Dif.PDifIBS = F.PDifIBSMono;
        m.Dif.VIBSMonoDif = ValorPercentual(vibs, F.PDifIBSMono);
        m.Dif.PDifCBS = F.PDifCBSMono;
        m.Dif.VCBSMonoDif = ValorPercentual(vcbs, F.PDifCBSMono);
    }
    if (CT.MonofasiaSujeitaRetencao)
        grupo(m.Reten);
    if (CT.MonofasiaRetidaAnt)
        grupo(m.Ret);
    // 100 units at 0.50 give 50.00; a 10% deferral leaves 45.00 as the item total.
    m.VTotIBSMonoItem = Arredondar(vibs - m.Dif.VIBSMonoDif, 2);
    m.VTotCBSMonoItem = Arredondar(vcbs - m.Dif.VCBSMonoDif, 2);
    m.Aplicavel = true;
    R.IBSCBSMono = m;
}

// A fully deferred tax has VTrib zero, so its reported rate is 0 too.
Currency TCalculoRTBase::AliquotaEfetivaOuNominal(const TResImpostoRT& X) {
    if (X.VTrib.ehZero())
        return Zero;
    return X.PAliqEfet > Zero ? X.PAliqEfet : X.PAliq;
}

TAliquotasRT TCalculoRTBase::Aliquotas(IContextoCalculo& Ctx) {
    const TPerfilFiscal& d = Ctx.Destinatario();
    return Ctx.ProvedorRT().ObterAliquotasVigentes(Ctx.Operacao().DataEmissao, d.UF,
                                                   d.CodMunicipio);
}

void TCalculoSeletivo::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    if (I.Reforma.CClassTrib.isEmpty())
        return;
    const TAliquotasRT a = Aliquotas(Ctx);
    // This PIS is the Selective tax rate, not the contribution that BaseRT subtracts. With no
    // positive rate the group is left untouched, and BaseRTComSeletivo adds whatever VIS it holds.
    if (a.PIS > Zero) {
        TResultadoFiscal& R = Ctx.Resultado();
        R.Seletivo.VBC = BaseRT(R, I);
        R.Seletivo.PIS = a.PIS;
        R.Seletivo.VIS = ValorPercentual(R.Seletivo.VBC, a.PIS);
    }
}

void TCalculoIBS::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    if (I.Reforma.CClassTrib.isEmpty())
        return;
    const RegrasItem r = LerRegras(Ctx);
    if (!r.CST.IndIBSCBS && !r.CST.IndIBSCBSMono)
        return;
    const TAliquotasRT a = Aliquotas(Ctx);
    TResultadoFiscal& R = Ctx.Resultado();
    // Single-phase wins when both flags are set; the ordinary groups are cleared so that the item
    // does not carry both.
    if (r.CST.IndIBSCBSMono) {
        MontarMonofasiaIBSCBS(I, r.CT, R);
        R.IBSUF = {};
        R.IBSMun = {};
        return;
    }
    const Currency base = BaseRTComSeletivo(R, I, r.CST.IndRedBC, r.CT.PRedIBS);
    // A class without a rate still reports its base, with zero tax. When the CST defers, the
    // normal path runs instead, so that the deferral is reported.
    if (SemAliquota(r.CT.TipoAliquota) && !r.CST.IndDif) {
        R.IBSUF = MontarImpostoRT(base, Zero, Zero, false, false);
        R.IBSMun = MontarImpostoRT(base, Zero, Zero, false, false);
        return;
    }
    R.IBSUF = MontarImpostoRT(base, a.PIBSUF, r.CT.PRedIBS, r.CST.IndRedAliq, r.CST.IndDif);
    R.IBSMun = MontarImpostoRT(base, a.PIBSMun, r.CT.PRedIBS, r.CST.IndRedAliq, r.CST.IndDif);
}

void TCalculoCBS::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    if (I.Reforma.CClassTrib.isEmpty())
        return;
    const RegrasItem r = LerRegras(Ctx);
    if (!r.CST.IndIBSCBS && !r.CST.IndIBSCBSMono)
        return;
    const TAliquotasRT a = Aliquotas(Ctx);
    TResultadoFiscal& R = Ctx.Resultado();
    if (r.CST.IndIBSCBSMono) {
        MontarMonofasiaIBSCBS(I, r.CT, R);
        R.CBS = {};
        return;
    }
    // The base reduction uses the IBS percentage, so IBS, CBS and the regular
    // group share one base.
    const Currency base = BaseRTComSeletivo(R, I, r.CST.IndRedBC, r.CT.PRedIBS);
    if (SemAliquota(r.CT.TipoAliquota) && !r.CST.IndDif) {
        R.CBS = MontarImpostoRT(base, Zero, Zero, false, false);
        return;
    }
    R.CBS = MontarImpostoRT(base, a.PCBS, r.CT.PRedCBS, r.CST.IndRedAliq, r.CST.IndDif);
}

// Works out what the item would owe under its second class, CClassTribReg, and reports it beside
// the IBS and CBS groups without changing them.
void TCalculoTribRegular::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    if (I.Reforma.CClassTrib.isEmpty())
        return;
    IProvedorRegrasRT& p = Ctx.ProvedorRT();
    const TRegraClassTrib ct = p.ObterClassTrib(I.Reforma.CClassTrib);
    if (!ct.IndTribRegular || I.Reforma.CClassTribReg.isEmpty())
        return;
    const TRegraClassTrib ctReg = p.ObterClassTrib(I.Reforma.CClassTribReg);
    const TRegraCST cstReg = p.ObterCST(ctReg.Cst);
    const TAliquotasRT a = Aliquotas(Ctx);

    TResultadoFiscal& R = Ctx.Resultado();
    // Flags and reductions come from the regular class, while the rates and the unreduced base are
    // found as for IBS and CBS.
    const Currency base = BaseRTComSeletivo(R, I, cstReg.IndRedBC, ctReg.PRedIBS);
    const TResImpostoRT uf =
        MontarImpostoRT(base, a.PIBSUF, ctReg.PRedIBS, cstReg.IndRedAliq, cstReg.IndDif);
    const TResImpostoRT mun =
        MontarImpostoRT(base, a.PIBSMun, ctReg.PRedIBS, cstReg.IndRedAliq, cstReg.IndDif);
    const TResImpostoRT cbs =
        MontarImpostoRT(base, a.PCBS, ctReg.PRedCBS, cstReg.IndRedAliq, cstReg.IndDif);

    TResTribRegular& T = R.TribRegular;
    T.Aplicavel = true;
    T.CstReg = ctReg.Cst;
    T.CClassTribReg = I.Reforma.CClassTribReg;
    T.PAliqEfetRegIBSUF = AliquotaEfetivaOuNominal(uf);
    T.VTribRegIBSUF = uf.VTrib;
    T.PAliqEfetRegIBSMun = AliquotaEfetivaOuNominal(mun);
    T.VTribRegIBSMun = mun.VTrib;
    T.PAliqEfetRegCBS = AliquotaEfetivaOuNominal(cbs);
    T.VTribRegCBS = cbs.VTrib;
}

} // namespace mesalto::motorfiscal
