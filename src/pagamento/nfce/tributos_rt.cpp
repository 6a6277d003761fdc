/*
 * Writes the calculated IBS/CBS group of a document item into the sale item, one property at a
 * time. Data goes one way, from g to p, and no figure is computed or checked on the way. Numbers
 * are assigned as they come, while texts and dates pass through two helpers that turn a blank or
 * invalid value into no value. Only the object in memory changes; storing it is left to the
 * caller.
 */
#include "pagamento/nfce/tributos_rt.h"

namespace mesalto::nfce {

namespace {
// Trims before storing, so " 200 " becomes "200" and a text of spaces alone becomes no value
// instead of an empty string.
orm::NString textoOpcional(const QString& s) {
    return s.trimmed().isEmpty() ? orm::NString() : orm::NString(s.trimmed());
}
// An invalid QDate becomes no value, which also clears a date the item held from an earlier
// calculation.
orm::NDate dataOpcional(const QDate& d) { return d.isValid() ? orm::NDate(d) : orm::NDate(); }
} // namespace

// The assignments are unconditional, so a second call on the same item replaces the earlier
// figures and adds nothing to them. A new field of the group reaches the sale item only when it
// gets its own line here.
void CarregaTributosRtCalculado(domain::TProdutoVenda& p, const fiscal::IBSCBSItem& g) {
    p.Ibscbs_gibscbs_vbc = g.vBC;
    // The uf, mun and cbs parts carry the same seven figures, so a change to one block usually
    // belongs in the other two.
    p.Ibscbs_gibscbs_gibsuf_pibsuf = g.uf.p;
    p.Ibscbs_gibscbs_gibsuf_gdif_pdif = g.uf.pDif;
    p.Ibscbs_gibscbs_gibsuf_gdif_vdif = g.uf.vDif;
    p.Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = g.uf.vDevTrib;
    p.Ibscbs_gibscbs_gibsuf_gred_predaliq = g.uf.pRedAliq;
    p.Ibscbs_gibscbs_gibsuf_gred_paliqefet = g.uf.pAliqEfet;
    p.Ibscbs_gibscbs_gibsuf_vibsuf = g.uf.v;
    p.Ibscbs_gibscbs_gibsmun_pibsmun = g.mun.p;
    p.Ibscbs_gibscbs_gibsmun_gdif_pdif = g.mun.pDif;
    p.Ibscbs_gibscbs_gibsmun_gdif_vdif = g.mun.vDif;
    p.Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = g.mun.vDevTrib;
    p.Ibscbs_gibscbs_gibsmun_gred_predaliq = g.mun.pRedAliq;
    p.Ibscbs_gibscbs_gibsmun_gred_paliqefet = g.mun.pAliqEfet;
    p.Ibscbs_gibscbs_gibsmun_vibsmun = g.mun.v;
    // Taken ready from the group, not summed here from uf.v and mun.v, so the item keeps the total
    // of the document.
    p.Ibscbs_gibscbs_vibs = g.vIBS;
    p.Ibscbs_gibscbs_gcbs_pcbs = g.cbs.p;
    p.Ibscbs_gibscbs_gcbs_gdif_pdif = g.cbs.pDif;
    p.Ibscbs_gibscbs_gcbs_gdif_vdif = g.cbs.vDif;
    p.Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = g.cbs.vDevTrib;
    p.Ibscbs_gibscbs_gcbs_gred_predaliq = g.cbs.pRedAliq;
    p.Ibscbs_gibscbs_gcbs_gred_paliqefet = g.cbs.pAliqEfet;
    p.Ibscbs_gibscbs_gcbs_vcbs = g.cbs.v;

    p.Ibscbs_gibscbs_gtribregular_cstreg = textoOpcional(g.CSTReg);
    p.Ibscbs_gibscbs_gtribregular_cclasstribreg = textoOpcional(g.cClassTribReg);
    p.Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = g.pAliqEfetRegIBSUF;
    p.Ibscbs_gibscbs_gtribregular_vtribregibsuf = g.vTribRegIBSUF;
    p.Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = g.pAliqEfetRegIBSMun;
    p.Ibscbs_gibscbs_gtribregular_vtribregibsmun = g.vTribRegIBSMun;
    p.Ibscbs_gibscbs_gtribregular_paliqefetregcbs = g.pAliqEfetRegCBS;
    p.Ibscbs_gibscbs_gtribregular_vtribregcbs = g.vTribRegCBS;

    p.Ibscbs_gibscbs_gtribcompragov_paliqibsuf = g.pAliqIBSUFGov;
    p.Ibscbs_gibscbs_gtribcompragov_vtribibsuf = g.vTribIBSUFGov;
    p.Ibscbs_gibscbs_gtribcompragov_paliqibsmun = g.pAliqIBSMunGov;
    p.Ibscbs_gibscbs_gtribcompragov_vtribibsmun = g.vTribIBSMunGov;
    p.Ibscbs_gibscbs_gtribcompragov_paliqcbs = g.pAliqCBSGov;
    p.Ibscbs_gibscbs_gtribcompragov_vtribcbs = g.vTribCBSGov;

    p.Ibscbs_gibscbsmono_gmonopadrao_qbcmono = g.qBCMono;
    p.Ibscbs_gibscbsmono_gmonopadrao_adremibs = g.adRemIBS;
    p.Ibscbs_gibscbsmono_gmonopadrao_adremcbs = g.adRemCBS;
    p.Ibscbs_gibscbsmono_gmonopadrao_vibsmono = g.vIBSMono;
    p.Ibscbs_gibscbsmono_gmonopadrao_vcbsmono = g.vCBSMono;
    p.Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = g.qBCMonoReten;
    p.Ibscbs_gibscbsmono_gmonoreten_adremibsreten = g.adRemIBSReten;
    p.Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = g.vIBSMonoReten;
    p.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten = g.adRemCBSReten;
    p.Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = g.vCBSMonoReten;
    // The zeros are written out so that an item calculated before does not keep old figures in
    // these columns; the two vXXXMonoRet amounts between them still come from the group.
    p.Ibscbs_gibscbsmono_gmonoret_qbcmonoret = 0;
    p.Ibscbs_gibscbsmono_gmonoret_adremibsret = 0;
    p.Ibscbs_gibscbsmono_gmonoret_vibsmonoret = g.vIBSMonoRet;
    p.Ibscbs_gibscbsmono_gmonoret_adremcbsret = 0;
    p.Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = g.vCBSMonoRet;
    p.Ibscbs_gibscbsmono_gmonodif_pdifibs = 0;
    p.Ibscbs_gibscbsmono_gmonodif_vibsmonodif = 0;
    p.Ibscbs_gibscbsmono_gmonodif_pdifcbs = 0;
    p.Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = 0;
    p.Ibscbs_gibscbsmono_vtotibsmonoitem = g.vTotIBSMonoItem;
    p.Ibscbs_gibscbsmono_vtotcbsmonoitem = g.vTotCBSMonoItem;

    p.Ibscbs_gtransfcred_vibs = g.vIBSTransfCred;
    p.Ibscbs_gtransfcred_vcbs = g.vCBSTransfCred;
    // This date and competApurZFM below are independent: either one may be stored while the other
    // has no value.
    p.Ibscbs_gajustecompet_competapur = dataOpcional(g.competApurAjuste);
    p.Ibscbs_gajustecompet_vibs = g.vIBSAjuste;
    p.Ibscbs_gajustecompet_vcbs = g.vCBSAjuste;
    p.Ibscbs_gestornocred_vibsestcred = g.vIBSEstCred;
    p.Ibscbs_gestornocred_vcbsestcred = g.vCBSEstCred;

    p.Ibscbs_gcredpresoper_vbccredpres = g.vBCCredPres;
    p.Ibscbs_gcredpresoper_gibscredpres_pcredpres = g.pCredPresIBS;
    p.Ibscbs_gcredpresoper_gibscredpres_vcredpres = g.vCredPresIBS;
    p.Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus = g.vCredPresCondSusIBS;
    p.Ibscbs_gcredpresoper_gcbscredpres_pcredpres = g.pCredPresCBS;
    p.Ibscbs_gcredpresoper_gcbscredpres_vcredpres = g.vCredPresCBS;
    p.Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus = g.vCredPresCondSusCBS;
    p.Ibscbs_gcredpresibszfm_competapur = dataOpcional(g.competApurZFM);
    p.Ibscbs_gcredpresibszfm_vcredpresibszfm = g.vCredPresIBSZFM;
}

} // namespace mesalto::nfce
