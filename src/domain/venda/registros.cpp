/*
 * Loads and stores sales, their items and their payments through the shared entity helpers, and
 * answers a few single-value lookups directly in SQL. The load functions pass only the where and
 * order clauses, written against the aliases v, pv and pg. SalvarItemVenda does not refresh the
 * sale's totals: AtualizarTotalVenda does that from the stored rows, so it has to run after the
 * items are saved. An item is current while its statusatualizado is null, and ItensVenda and the
 * totals use that same test.
 */
#include "domain/venda/registros.h"

#include "domain/internos/acesso.h"

#include <QUuid>

namespace mesalto::domain::venda {

using domain::internos::inserirOuAtualizar;
using domain::internos::ler;
using domain::internos::primeiro;

// The caller owns the result. A code that matches no sale still yields an object, so test its code
// for 0 rather than the pointer for null.
std::unique_ptr<TVenda> BuscarVenda(bd::Conexao& c, int CodVenda) {
    return primeiro<TVenda>(c, QStringLiteral("where v.codvenda = :cod"), {{QStringLiteral("cod"), CodVenda}});
}

// An identity already present is kept, so saving the same sale again does not change it. A value
// made only of spaces counts as missing.
void GarantirDashboardUuid(TVenda& v) {
    if (v.Dashboard_uuid.trimmed().isEmpty())
        v.Dashboard_uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The sale is completed before the write, so the stored row and the caller's object both carry the
// adjusted total, identity and version.
void SalvarVenda(bd::Conexao& c, TVenda& v, const QString& VersaoApp) {
    v.AjustaValorTotal();
    GarantirDashboardUuid(v);
    // Stamped only when empty: a sale saved again by a newer version keeps the first one.
    if (v.VersaoApp.isEmpty())
        v.VersaoApp = VersaoApp;
    inserirOuAtualizar(c, v);
}

// Works on the stored rows alone: a TVenda loaded earlier keeps its old totals, and valorst,
// valoripi, freight, insurance and descontoacrescimoproduto are taken from the sale row, so they
// must be stored first. The subquery has no group by and therefore yields one row even without
// current items; the sums then become 0, except vicmsmono, vicmsmonoreten, vicmsmonoret, qbcmono
// and qbcmonoret, which become null. Example: items 100, freight 10, vibs 1 and vcbs 9 give
// valortotalnf 110 and vnftot 120. descontoitens and acrescimoitens are recorded but do not enter
// either total.
void AtualizarTotalVenda(bd::Conexao& c, int CodVenda) {
    // One statement: the right-hand side reads the old row, so vnftot repeats
    // the whole valortotalnf expression.
    c.executar(QStringLiteral(R"(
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

orm::ListaEntidades<TProdutoVenda> ItensVenda(bd::Conexao& c, int CodVenda, bool Todos) {
    return ler<TProdutoVenda>(c,
                              Todos ? QStringLiteral("where pv.codvenda = :cod order by pv.sequencia")
                                    : QStringLiteral("where pv.codvenda = :cod and pv.statusatualizado is null "
                                                     "order by pv.sequencia"),
                              {{QStringLiteral("cod"), CodVenda}});
}

// The item is taken by non-const reference because the version is stamped on the caller's object.
// The sale's totals stay as they were until AtualizarTotalVenda runs.
void SalvarItemVenda(bd::Conexao& c, TProdutoVenda& i, const QString& VersaoApp) {
    if (i.VersaoApp.isEmpty())
        i.VersaoApp = VersaoApp;
    inserirOuAtualizar(c, i);
}

// A null cancelado counts as not cancelled, so the coalesce keeps such payments in the list.
orm::ListaEntidades<TPgtoVenda> PagamentosVenda(bd::Conexao& c, int CodVenda) {
    return ler<TPgtoVenda>(c,
                           QStringLiteral("where pg.codvenda = :cod and coalesce(pg.cancelado, false) = false "
                                          "order by pg.codpgtomovimentoecf"),
                           {{QStringLiteral("cod"), CodVenda}});
}

// Stored as given: unlike the sale and the item, a payment gets no version stamp here.
void SalvarPgtoVenda(bd::Conexao& c, TPgtoVenda& p) { inserirOuAtualizar(c, p); }

// The fallback text stands for a missing row only; a form that exists with a null description
// gives an empty string.
QString DescricaoFormaPagamento(bd::Conexao& c, int CodFormaPagamento) {
    const auto r = c.executar(QStringLiteral("select descricao from formapagamento where codformapagamento = :c"),
                              {{QStringLiteral("c"), CodFormaPagamento}});
    if (r.linhas() == 0)
        return QStringLiteral("Forma de Pagamento Não Localizada");
    return r.valor(0, 0).toString();
}

// A series whose number is null also gives 0, so the result does not tell that apart from a
// missing series.
int NumeroInicioNF(bd::Conexao& c, int CodModeloSerie) {
    const auto r = c.executar(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = :c"),
                              {{QStringLiteral("c"), CodModeloSerie}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// With several issuers, the one with the lowest codemitente decides, which keeps the answer the
// same from call to call.
int CrtEmitente(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral("select crt from vcrtemitente order by codemitente limit 1"));
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// A sale can have more than one nfce row; the highest codnfce wins. An empty result can also mean
// that this row's status is null.
QString StatusNFceVenda(bd::Conexao& c, int CodVenda) {
    const auto r = c.executar(
        QStringLiteral("select status from nfce where codvenda = :c order by codnfce desc limit 1"),
        {{QStringLiteral("c"), CodVenda}});
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

} // namespace mesalto::domain::venda
