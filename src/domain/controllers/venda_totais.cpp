/*
 * Recomputes the totals of one sale from its stored items with a single UPDATE fed by a subquery.
 * The subquery reduces the current items to one row of sums, and the SET list copies those sums
 * and combines them with amounts already in the sale row, such as freight and insurance. Item
 * changes and those sale amounts must therefore be written on this connection, or be visible to
 * it, before the call. A TVenda already in memory keeps its old totals until it is read again.
 */
#include "domain/controllers/venda_consultas.h"

namespace mesalto::domain {

// The subquery has no GROUP BY, so it yields one row even without current items and the sale is
// still updated, its product total becoming 0; grouping by codvenda would yield no row and leave
// old totals standing. The monophasic ICMS sums have no outer COALESCE: 0 means there are items
// without such values, NULL means no current items. Example: items of 100 and 50, freight 10 and
// descontoacrescimoproduto -5 give valortotalnf 155; with IBS 0.15 and CBS 1.35, vnftot is 156.50.
// descontoitens and acrescimoitens are stored but not added to either total.
void TController_Venda::AtualizarTotalVenda(int CodVenda) {
    // One statement: the right-hand side reads the old row, so vnftot repeats
    // the whole valortotalnf expression.
    m_c.executar(QStringLiteral(R"(
UPDATE venda v SET
  valortotalproduto = COALESCE(t.vprod, 0),
  descontoitens = COALESCE(t.vdesc, 0),
  acrescimoitens = COALESCE(t.vacr, 0),
  basecalculoicms = COALESCE(t.vbc, 0),
  valoricms = COALESCE(t.vicms, 0),
  valorpis = COALESCE(t.vpis, 0),
  valorcofins = COALESCE(t.vcofins, 0),
  totalibpt = COALESCE(t.vibpt, 0),
  vicmsmono = t.vicmsmono, vicmsmonoreten = t.vicmsmonoreten, vicmsmonoret = t.vicmsmonoret,
  qbcmono = t.qbcmono, qbcmonoret = t.qbcmonoret,
  valortotalnf = COALESCE(t.vprod, 0) + COALESCE(v.valorst, 0) + COALESCE(v.valoripi, 0)
                 + COALESCE(v.valorfrete, 0) + COALESCE(v.valorseguro, 0) + COALESCE(v.descontoacrescimoproduto, 0),
  istot_vis = 0,
  ibscbstot_vbcibscbs = COALESCE(t.vbcibscbs, 0),
  ibscbstot_gibs_gibsuftot_vdif = COALESCE(t.uf_vdif, 0),
  ibscbstot_gibs_gibsuftot_vdevtrib = COALESCE(t.uf_vdev, 0),
  ibscbstot_gibs_gibsuftot_vibsuf = COALESCE(t.uf_v, 0),
  ibscbstot_gibs_gibsmuntot_vdif = COALESCE(t.mun_vdif, 0),
  ibscbstot_gibs_gibsmuntot_vdevtrib = COALESCE(t.mun_vdev, 0),
  ibscbstot_gibs_gibsmuntot_vibsmun = COALESCE(t.mun_v, 0),
  ibscbstot_gibs_vibs = COALESCE(t.vibs, 0),
  ibscbstot_gibs_vcredpres = COALESCE(t.ibs_cp, 0),
  ibscbstot_gibs_vcredprescondsus = COALESCE(t.ibs_cps, 0),
  ibscbstot_gcbs_vdif = COALESCE(t.cbs_vdif, 0),
  ibscbstot_gcbs_vdevtrib = COALESCE(t.cbs_vdev, 0),
  ibscbstot_gcbs_vcbs = COALESCE(t.vcbs, 0),
  ibscbstot_gcbs_vcredpres = COALESCE(t.cbs_cp, 0),
  ibscbstot_gcbs_vcredprescondsus = COALESCE(t.cbs_cps, 0),
  ibscbstot_gmono_vibsmono = COALESCE(t.m_ibs, 0),
  ibscbstot_gmono_vcbsmono = COALESCE(t.m_cbs, 0),
  ibscbstot_gmono_vibsmonoreten = COALESCE(t.mre_ibs, 0),
  ibscbstot_gmono_vcbsmonoreten = COALESCE(t.mre_cbs, 0),
  ibscbstot_gmono_vibsmonoret = COALESCE(t.mr_ibs, 0),
  ibscbstot_gmono_vcbsmonoret = COALESCE(t.mr_cbs, 0),
  ibscbstot_gestornocred_vibsestcred = COALESCE(t.est_ibs, 0),
  ibscbstot_gestornocred_vcbsestcred = COALESCE(t.est_cbs, 0),
  vnftot = COALESCE(t.vprod, 0) + COALESCE(v.valorst, 0) + COALESCE(v.valoripi, 0)
           + COALESCE(v.valorfrete, 0) + COALESCE(v.valorseguro, 0) + COALESCE(v.descontoacrescimoproduto, 0)
           + COALESCE(t.vibs, 0) + COALESCE(t.vcbs, 0) + 0
FROM (
  SELECT sum(valortotal) AS vprod, sum(descontoitem) AS vdesc, sum(acrescimoitem) AS vacr,
         sum(baseicms) AS vbc, sum(valoricms) AS vicms,
         sum(COALESCE(valorpis, 0)) AS vpis, sum(COALESCE(valorcofins, 0)) AS vcofins,
         sum(COALESCE(valorimpostoibpt, 0)) AS vibpt,
         sum(COALESCE(vicmsmono, 0)) AS vicmsmono, sum(COALESCE(vicmsmonoreten, 0)) AS vicmsmonoreten,
         sum(COALESCE(vicmsmonoret, 0)) AS vicmsmonoret, sum(COALESCE(qbcmono, 0)) AS qbcmono,
         sum(COALESCE(qbcmonoret, 0)) AS qbcmonoret,
         sum(COALESCE(ibscbs_gibscbs_vbc, 0)) AS vbcibscbs,
         sum(COALESCE(ibscbs_gibscbs_gibsuf_gdif_vdif, 0)) AS uf_vdif,
         sum(COALESCE(ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib, 0)) AS uf_vdev,
         sum(COALESCE(ibscbs_gibscbs_gibsuf_vibsuf, 0)) AS uf_v,
         sum(COALESCE(ibscbs_gibscbs_gibsmun_gdif_vdif, 0)) AS mun_vdif,
         sum(COALESCE(ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib, 0)) AS mun_vdev,
         sum(COALESCE(ibscbs_gibscbs_gibsmun_vibsmun, 0)) AS mun_v,
         sum(COALESCE(ibscbs_gibscbs_vibs, 0)) AS vibs,
         sum(COALESCE(ibscbs_gcredpresoper_gibscredpres_vcredpres, 0)) AS ibs_cp,
         sum(COALESCE(ibscbs_gcredpresoper_gibscredpres_vcredprescondsus, 0)) AS ibs_cps,
         sum(COALESCE(ibscbs_gibscbs_gcbs_gdif_vdif, 0)) AS cbs_vdif,
         sum(COALESCE(ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, 0)) AS cbs_vdev,
         sum(COALESCE(ibscbs_gibscbs_gcbs_vcbs, 0)) AS vcbs,
         sum(COALESCE(ibscbs_gcredpresoper_gcbscredpres_vcredpres, 0)) AS cbs_cp,
         sum(COALESCE(ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus, 0)) AS cbs_cps,
         sum(COALESCE(ibscbs_gibscbsmono_gmonopadrao_vibsmono, 0)) AS m_ibs,
         sum(COALESCE(ibscbs_gibscbsmono_gmonopadrao_vcbsmono, 0)) AS m_cbs,
         sum(COALESCE(ibscbs_gibscbsmono_gmonoreten_vibsmonoreten, 0)) AS mre_ibs,
         sum(COALESCE(ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten, 0)) AS mre_cbs,
         sum(COALESCE(ibscbs_gibscbsmono_gmonoret_vibsmonoret, 0)) AS mr_ibs,
         sum(COALESCE(ibscbs_gibscbsmono_gmonoret_vcbsmonoret, 0)) AS mr_cbs,
         sum(COALESCE(ibscbs_gestornocred_vibsestcred, 0)) AS est_ibs,
         sum(COALESCE(ibscbs_gestornocred_vcbsestcred, 0)) AS est_cbs
    FROM produtovenda WHERE codvenda = :codvenda AND statusatualizado IS NULL) t
WHERE v.codvenda = :codvenda)"),
                 {{QStringLiteral("codvenda"), CodVenda}});
}

} // namespace mesalto::domain
