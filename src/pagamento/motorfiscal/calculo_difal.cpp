/*
 * Works out one item's rate difference in a single pass: build the base, compute the difference on
 * a single or double base, apply the destination's share, then fill the result group. An early
 * return leaves that group untouched.
 */
#include "pagamento/motorfiscal/calculo_difal.h"

#include "pagamento/motorfiscal/util.h"

namespace mesalto::motorfiscal {

namespace {
const Currency Zero;
const Currency Cem = Currency::deInteiro(100);
} // namespace

void TCalculoDIFAL::Calcular(IContextoCalculo& Ctx) {
    const TPerfilFiscal& dest = Ctx.Destinatario();
    if (!Ctx.Operacao().Interestadual || !dest.ConsumidorFinal || dest.Contribuinte)
        return;
    const TItemFiscal& I = Ctx.Item();
    Currency b = I.VProd + I.VSeg + I.VOutro - I.VDesc;
    if (I.FreteCompoeBase)
        b += I.VFrete;
    b = NaoNegativo(b);

    const Currency vorig = ValorPercentual(b, I.ICMS.PICMSInterestadual);
    const Currency pdest = I.ICMS.PICMSInternaDestino;
    Currency v;
    // The double base puts the destination tax inside its own base. With b = 1000, 12% interstate
    // and 18% at the destination: (1000 - 120) / 0.82 = 1073.17, and v is about 193.17 - 120 =
    // 73.17, against 60 on the single base. A destination rate of 100 would divide by zero, so it
    // takes the other branch.
    if (I.DIFAL.BaseDupla && pdest > Zero && pdest < Cem) {
        b = Arredondar(DeDouble((b - vorig).paraDouble() / (1.0 - pdest.paraDouble() / 100.0)), 2);
        v = ValorPercentual(b, pdest) - vorig;
    } else {
        v = ValorPercentual(b, pdest - I.ICMS.PICMSInterestadual);
    }
    if (I.DIFAL.PPartilhaDestino != Cem)
        v = ValorPercentual(v, I.DIFAL.PPartilhaDestino);

    TResDIFAL& D = Ctx.Resultado().DIFAL;
    D.VBCUFDest = b;
    D.PICMSUFDest = pdest;
    D.PICMSInter = I.ICMS.PICMSInterestadual;
    D.PPartilha = I.DIFAL.PPartilhaDestino;
    D.VICMSUFDest = NaoNegativo(v);
    D.VICMSUFRemet = Zero;
    // FCP uses b as it stands now, so the double base raises it too; the partition share does not
    // reduce it.
    D.VFCPUFDest = ValorPercentual(b, I.DIFAL.PFCPDestino);
}

} // namespace mesalto::motorfiscal
