/*
 * Computes fuel ICMS charged as an amount per unit of quantity, so no percentage enters the tax
 * before deferral. Calcular is a fixed sequence; subclasses steer it through virtual predicates
 * that switch three independent groups on or off, and a group switched off keeps whatever the
 * result already held.
 */
#include "pagamento/motorfiscal/calculo_icms_mono.h"

#include "pagamento/motorfiscal/util.h"

namespace mesalto::motorfiscal {

namespace {
const Currency Zero;
} // namespace

void TCalculoICMSMono::Calcular(IContextoCalculo& Ctx) {
    const TItemFiscal& I = Ctx.Item();
    TResICMSMono& M = Ctx.Resultado().ICMSMono;
    if (CalculaMonoProprio()) {
        M.QBCMono = I.Mono.QBCMonoICMS;
        M.AdRemICMS = I.Mono.AdRemICMS;
        const Currency vop = Arredondar(I.Mono.QBCMonoICMS * I.Mono.AdRemICMS, 2);
        M.VICMSMonoOp = vop;
        const Currency pdif = PercentualDiferimentoMono(I);
        if (pdif > Zero) {
            M.PDif = pdif;
            M.VICMSMonoDif = ValorPercentual(vop, pdif);
            // 1000 units at 1.50 give 1500.00 in VICMSMonoOp; a 20% deferral leaves 1200.00 here.
            M.VICMSMono = vop - M.VICMSMonoDif;
        } else {
            M.VICMSMono = vop;
        }
    }
    if (CalculaMonoRetencao()) {
        M.QBCMonoReten = I.Mono.QBCMonoRetenICMS;
        M.AdRemICMSReten = I.Mono.AdRemICMSReten;
        M.VICMSMonoReten = Arredondar(I.Mono.QBCMonoRetenICMS * I.Mono.AdRemICMSReten, 2);
    }
    if (CalculaMonoRetidoAnterior()) {
        M.QBCMonoRet = I.Mono.QBCMonoRetICMS;
        M.AdRemICMSRet = I.Mono.AdRemICMSRet;
        M.VICMSMonoRet = Arredondar(I.Mono.QBCMonoRetICMS * I.Mono.AdRemICMSRet, 2);
    }
}

} // namespace mesalto::motorfiscal
