/*
 * Turns an item's values into IPI, PIS/COFINS, ISS and federal withholding amounts, each
 * calculator writing its own result groups. CST strings decide, through the free functions,
 * whether IPI and PIS/COFINS show a base, a debit or a credit. Two helpers supply the bases: goods
 * value for IPI and PIS/COFINS, service value for ISS and withholdings. PIS/COFINS may subtract
 * the ICMS amount held in the result, so ICMS has to be computed first when that option is on.
 */
#include "pagamento/motorfiscal/calculo_outros.h"

#include "pagamento/motorfiscal/util.h"

namespace mesalto::motorfiscal {

namespace {

const Currency Zero;

// Can go negative when the discount exceeds the rest; both callers clamp their base afterwards.
Currency BaseMercadoria(const TItemFiscal& I) {
    Currency b = I.VProd + I.VSeg + I.VOutro - I.VDesc;
    if (I.FreteCompoeBase)
        b += I.VFrete;
    return b;
}

// Goods value stands in when the service value is zero or negative.
Currency BaseServico(const TItemFiscal& I) {
    return I.VServ > Zero ? I.VServ : I.VProd;
}

struct PisOuCofins {
    Currency VBC, Aliq, Valor, Credito;
};

// Shared by both contributions; a code without tax leaves rate, value and credit at their
// defaults.
PisOuCofins CalcularPisOuCofins(const QString& cst, Currency base, Currency aliq,
                                Currency quantidade, Currency porUnidade) {
    PisOuCofins r;
    const int tipo = TipoCstPisCofins(cst);
    r.VBC = CstPisCofinsTemBase(cst) ? base : Zero;
    Currency v;
    // Code 03 is charged by quantity: 100 units at 0.05 give 5.00, and aliq plays no part in the
    // amount.
    if (tipo != 0)
        v = cst.trimmed() == QLatin1String("03") ? Arredondar(quantidade * porUnidade, 2)
                                                 : ValorPercentual(base, aliq);
    if (tipo == 1) {
        r.Aliq = aliq;
        r.Valor = v;
    } else if (tipo == 2) {
        r.Aliq = aliq;
        r.Credito = v;
    }
    return r;
}

} // namespace

bool IPITributado(const QString& ACst) {
    const QString c = ACst.trimmed();
    return c.isEmpty() || c == QLatin1String("00") || c == QLatin1String("49") ||
           c == QLatin1String("50") || c == QLatin1String("99");
}

bool IPIComBase(const QString& ACst) {
    return IPITributado(ACst) || ACst.trimmed() == QLatin1String("51");
}

// toInt fails on empty or non-numeric text, so both give -1, as a negative number does; "01" gives
// 1.
int CstNumerico(const QString& ACst) {
    bool ok = false;
    const int n = ACst.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

int TipoCstPisCofins(const QString& ACst) {
    const int n = CstNumerico(ACst);
    if (n == 1 || n == 2 || n == 3 || n == 99)
        return 1;
    if ((n >= 50 && n <= 56) || (n >= 60 && n <= 67))
        return 2;
    return 0;
}

// Code 3 is left out because its amount comes from quantity; 49 reports a base although
// TipoCstPisCofins gives 0.
bool CstPisCofinsTemBase(const QString& ACst) {
    const int n = CstNumerico(ACst);
    return n == 1 || n == 2 || n >= 49;
}

void TCalculoIPI::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    TResIPI& R = Ctx.Resultado().IPI;
    const bool tributado = IPITributado(I.IPI.Cst);
    // Per-unit mode zeroes base and percentage and returns before the percentage path; quantity
    // and unit value are reported even when untaxed.
    if (I.IPI.Modo == miPorUnidade) {
        R.VBC = Zero;
        R.PIPI = Zero;
        R.QUnid = I.Quantidade;
        R.VUnid = I.IPI.VPorUnidade;
        R.VIPI = tributado ? Arredondar(I.Quantidade * I.IPI.VPorUnidade, 2) : Zero;
        return;
    }
    Currency b;
    // Code 51 gets a base here but zero rate and tax below.
    if (IPIComBase(I.IPI.Cst)) {
        b = NaoNegativo(BaseMercadoria(I));
        if (I.IPI.PReducao > Zero)
            b = AplicarReducao(b, I.IPI.PReducao);
    }
    R.VBC = b;
    R.PIPI = tributado ? I.IPI.PIPI : Zero;
    R.VIPI = tributado ? ValorPercentual(b, I.IPI.PIPI) : Zero;
}

void TCalculoPISCOFINS::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    TResultadoFiscal& R = Ctx.Resultado();
    const TItemPISCOFINS& P = I.PISCOFINS;
    Currency base;
    // A given base wins outright, so AbaterICMS has no effect on it. Otherwise 1000.00 less ICMS
    // of 180.00 gives 820.00.
    if (P.BaseInformada) {
        base = P.VBCInformada;
    } else {
        base = BaseMercadoria(I);
        if (P.AbaterICMS)
            base -= R.ICMS.VICMS;
    }
    base = NaoNegativo(base);

    const PisOuCofins pis =
        CalcularPisOuCofins(P.CstPis, base, P.PPIS, I.Quantidade, P.VPisPorUnidade);
    R.PIS.VBC = pis.VBC;
    R.PIS.PPIS = pis.Aliq;
    R.PIS.VPIS = pis.Valor;
    R.PIS.VCredito = pis.Credito;
    R.PIS.Cst = P.CstPis;

    const PisOuCofins cof =
        CalcularPisOuCofins(P.CstCofins, base, P.PCOFINS, I.Quantidade, P.VCofinsPorUnidade);
    R.COFINS.VBC = cof.VBC;
    R.COFINS.PCOFINS = cof.Aliq;
    R.COFINS.VCOFINS = cof.Valor;
    R.COFINS.VCredito = cof.Credito;
    R.COFINS.Cst = P.CstCofins;
}

void TCalculoISS::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    TResISS& R = Ctx.Resultado().ISS;
    R.VBC = BaseServico(I);
    R.PISS = I.ISS.PISS;
    R.VISS = ValorPercentual(R.VBC, I.ISS.PISS);
    R.Retido = I.ISS.Retido;
}

void TCalculoRetencoes::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    const TItemRetencoes& T = I.Retencoes;
    const Currency b = NaoNegativo(BaseServico(I));
    const Currency piso = T.Piso;

    Currency vpis = ValorPercentual(b, T.PRetPIS);
    Currency vcofins = ValorPercentual(b, T.PRetCOFINS);
    Currency vcsll = ValorPercentual(b, T.PRetCSLL);
    Currency pcc = vpis + vcofins + vcsll;
    // A sum equal to the floor is dropped too. With a floor of 10, 1.30 + 6.00 + 2.00 = 9.30
    // clears all three amounts, while the percentages are still reported.
    if (pcc > Zero && piso >= pcc)
        vpis = vcofins = vcsll = pcc = Zero;

    Currency virrf = ValorPercentual(b, T.PRetIRRF);
    if (virrf > Zero && piso >= virrf)
        virrf = Zero;

    TResRetencoes& R = Ctx.Resultado().TribRetido;
    R.VBC = b;
    R.PRetPIS = T.PRetPIS;
    R.PRetCOFINS = T.PRetCOFINS;
    R.PRetCSLL = T.PRetCSLL;
    R.PRetIRRF = T.PRetIRRF;
    R.VRetPIS = vpis;
    R.VRetCOFINS = vcofins;
    R.VRetCSLL = vcsll;
    R.VRetIRRF = virrf;
    R.VRetPCC = pcc;
    R.VRetTotal = pcc + virrf;
}

} // namespace mesalto::motorfiscal
