/*
 * Adds up the result's tax groups; a calculator that did not run leaves its group at zero, so
 * nothing here checks which taxes were selected.
 */
#include "pagamento/motorfiscal/modelo.h"

namespace mesalto::motorfiscal {

Currency TResultadoFiscal::TotalTributos() const {
    return ICMS.VICMS + ICMSMono.VICMSMono + ICMSMono.VICMSMonoReten + ST.VICMSST + FCP.VFCP +
           FCP.VFCPST + DIFAL.VICMSUFDest + DIFAL.VICMSUFRemet + DIFAL.VFCPUFDest + IPI.VIPI +
           PIS.VPIS + COFINS.VCOFINS + ISS.VISS + Seletivo.VIS + IBSUF.VTrib + IBSMun.VTrib +
           CBS.VTrib;
}

// With only ICMS.VICMS 18 and IPI.VIPI 5 filled, TotalTributos gives 23 and this gives 5.
Currency TResultadoFiscal::TotalTributosPorFora() const {
    return IPI.VIPI + ST.VICMSST + ICMSMono.VICMSMonoReten + FCP.VFCPST + DIFAL.VICMSUFDest +
           DIFAL.VFCPUFDest + Seletivo.VIS + IBSUF.VTrib + IBSMun.VTrib + CBS.VTrib;
}

Currency TResultadoFiscal::TotalCreditos() const {
    return PIS.VCredito + COFINS.VCredito;
}

} // namespace mesalto::motorfiscal
