/*
 * Models what was sold: the items of a sale with their prices and taxes, and the batches from
 * which their quantities were taken. An item mixes columns stored at the time of sale with values
 * read from the product, CFOP and group on each load. The small inline methods combine discounts
 * and additions at two levels, one pair of fields for the item itself and one beside it, and
 * UnitarioNFE follows the same arithmetic as TotalNFE. A batch row points back to its item through
 * Sequenciaprodutovenda, so an item can have several batch rows.
 */
#pragma once
// Sold items and the batches they drew from.

#include "domain/entidades/venda.h"
#include "orm/entidade.h"

#include <functional>

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// Values under "pv" are stored with the sale, whereas those under "p", "g" and "cf" are read from
// other tables on each load. Editing a product therefore changes the Descricao shown for old
// sales, but not their NcmVenda or CestVenda. Codcfop is the link to the `cfop` table, and CFOP is
// the `codigo` found there, returned as `cfop`; the two are not interchangeable. Property names
// are part of the behaviour: LimparDadosRT zeroes double properties that begin with `Ibscbs_`,
// apart from two, so choosing or dropping that prefix decides whether a new amount is reset.
#define PROPS_TPRODUTOVENDA(P) \
    P(int, Sequencia, Campo("sequencia", "", "pv"), PKPg) \
    P(int, Codproduto, Campo("codproduto", "", "pv"), FKPg) \
    P(int, Codvenda, Campo("codvenda", "", "pv"), FKPg) \
    P(int, Codcfop, Campo("codcfop", "", "pv"), FKPg) \
    P(double, Quantidade, Campo("quantidade", "", "pv")) \
    P(double, Valorunitario, Campo("valorunitario", "", "pv")) \
    P(double, Valortotal, Campo("valortotal", "", "pv")) \
    P(QString, Cst, Campo("cst", "", "pv"), FormatField(3, 0)) \
    P(QString, Cti, Campo("cti", "", "pv"), FormatField(3, 0)) \
    P(double, Reducao, Campo("reducao", "", "pv")) \
    P(double, Aliquotaicms, Campo("aliquotaicms", "", "pv")) \
    P(double, Baseicms, Campo("baseicms", "", "pv")) \
    P(double, Valoricms, Campo("valoricms", "", "pv")) \
    P(double, Mva, Campo("mva", "", "pv")) \
    P(double, Basest, Campo("basest", "", "pv")) \
    P(double, Aliquotaicmsst, Campo("aliquotaicmsst", "", "pv")) \
    P(double, Valorst, Campo("valorst", "", "pv")) \
    P(double, Aliquotaipi, Campo("aliquotaipi", "", "pv")) \
    P(double, Valoripi, Campo("valoripi", "", "pv")) \
    P(double, Desconto, Campo("desconto", "", "pv")) \
    P(double, Descontoitem, Campo("descontoitem", "", "pv")) \
    P(double, Acrescimo, Campo("acrescimo", "", "pv")) \
    P(double, Acrescimoitem, Campo("acrescimoitem", "", "pv")) \
    P(bool, StatusAtualizado, Campo("statusatualizado", "", "pv"), BooleanFalseNull) \
    P(double, Valorfrete, Campo("valorfrete", "", "pv")) \
    P(double, Valorseguro, Campo("valorseguro", "", "pv")) \
    P(double, ValorPis, Campo("valorpis", "", "pv")) \
    P(double, ValorCofins, Campo("valorcofins", "", "pv")) \
    P(double, ValorImpostoIbpt, Campo("valorimpostoibpt", "", "pv")) \
    P(QString, CodigoBarra, Campo("codigobarra", "", "pv"), FormatField(14, 0)) \
    P(QString, NcmVenda, Campo("ncmvenda", "", "pv"), FormatField(8, 0)) \
    P(QString, Descricao, Campo("descricao", "", "p"), CampoJoinPg) \
    P(int, Codgrupo, Campo("codgrupo", "", "p"), IgnoreMy, CampoJoinPg) \
    P(NInteger, Codproduto_fachada, Campo("codproduto_fachada", "", "p"), IgnoreMy, CampoJoinPg) \
    P(QString, Grupo, Campo("nomegrupo", "", "g"), FormatField(120, 0), IgnoreMy, CampoJoinPg) \
    P(int, CFOP, Campo("codigo", "", "cf"), AliasCampo("cfop"), CampoJoinPg) \
    P(QString, UnidadeMedidaVenda, Campo("unidademedidavenda", "", "pv"), FormatField(3, 0)) \
    P(QString, UnidadeMedidaTrib, Campo("unidademedidatrib", "", "p"), CampoJoinPg) \
    P(QString, CestVenda, Campo("cestvenda", "", "pv"), FormatField(7, 0)) \
    P(QString, InfAdProd, Campo("infadprod", "", "pv"), FormatField(500, 0)) \
    P(QString, CodigoAnp, Campo("codigoanp", "", "p"), CampoJoinPg) \
    P(QString, DescAnp, Campo("descanp", "", "p"), CampoJoinPg) \
    P(double, PercentualGlpDerivadoPetroleo, Campo("percentualglpderivadopetroleo", "", "p"), CampoJoinPg) \
    P(double, PercentualGasNatual, Campo("percentualgasnatual", "", "p"), CampoJoinPg) \
    P(double, PercentualGastNaturalImportado, Campo("percentualgastnaturalimportado", "", "p"), CampoJoinPg) \
    P(double, ValorPartilhaGlp, Campo("valorpartilhaglp", "", "p"), CampoJoinPg) \
    P(QString, CstPisVenda, Campo("cstpisvenda", "", "pv"), FormatField(2, 0)) \
    P(QString, CstCofinsVenda, Campo("cstcofinsvenda", "", "pv"), FormatField(2, 0)) \
    P(double, BasePis, Campo("basepis", "", "pv")) \
    P(double, BaseCofins, Campo("basecofins", "", "pv")) \
    P(double, AliquotaPis, Campo("aliquotapis", "", "pv")) \
    P(double, AliquotaCofins, Campo("aliquotacofins", "", "pv")) \
    P(QString, RegistroMs, Campo("registroms", "", "p"), CampoJoinPg) \
    P(QString, MotivoIsencao, Campo("motivoisencao", "", "p"), CampoJoinPg) \
    P(double, PrecoRevista, Campo("precorevista", "", "p"), CampoJoinPg) \
    P(bool, BaixouEstoque, Campo("baixouestoque", "", "pv")) \
    P(int, CodProdutoVenda, Campo("codprodutovenda", "", "pv")) \
    P(int, CodBaixar, Campo("codbaixar", "", "pv"), FKPg) \
    P(double, QuantidadeBaixar, Campo("quantidadebaixar", "", "pv"), DoubleZeroNull) \
    P(double, Scanntech_Desconto, Campo("scanntech_desconto", "", "pv"), IgnoreMy) \
    P(int, Scanntech_Codpromo, Campo("scanntech_codpromo", "", "pv"), FKPg, IgnoreMy) \
    P(QDate, DataVenda, Campo("datavenda", "", "pv"), IgnoreMy) \
    P(int, nItemNfe, Campo("nitemnfe", "", "pv"), IgnoreMy) \
    P(double, QtdConferido, Campo("qtdconferido", "", "pv"), IgnoreMy) \
    P(int, CodProducao, Campo("codproducao", "", "pv"), FKPg, IgnoreMy) \
    P(bool, VoltouEstoque, Campo("voltouestoque", "", "pv"), BooleanFalseNull) \
    P(NDouble, Scanntech_Unitario_Anterior, Campo("scanntech_unitario_anterior", "", "pv")) \
    P(NDouble, Scanntech_Valor_Total_Anterior, Campo("scanntech_valor_total_anterior", "", "pv")) \
    P(NDouble, Scanntech_Desconto_Item_Anterior, Campo("scanntech_desconto_item_anterior", "", "pv")) \
    P(double, QuantidadeProduto, Campo("quantidadeproduto", ""), DoubleZeroNull) \
    P(int, CodBaixarNoEstoque, Campo("codbaixarnoestoque", ""), FKPg) \
    P(QString, TipoProduto, Campo("tipoproduto", ""), VazioNull) \
    P(QString, VersaoApp, Campo("versaoapp", "")) \
    P(NString, Imei, Campo("imei", "", "pv")) \
    P(NInteger, Sequenciaapp, Campo("sequenciaapp", "", "pv")) \
    P(QString, Nomeimagemapi, Campo("nomeimagemapi", "", "p"), IgnoreMy, CampoJoinPg) \
    P(double, QTrib, Campo("qtrib", "", "pv"), IgnoreMy) \
    P(double, adremicms, Campo("adremicms", "", "pv"), IgnoreMy) \
    P(double, vicmsmono, Campo("vicmsmono", "", "pv"), IgnoreMy) \
    P(double, adremicmsreten, Campo("adremicmsreten", "", "pv"), IgnoreMy) \
    P(double, vicmsmonoreten, Campo("vicmsmonoreten", "", "pv"), IgnoreMy) \
    P(double, adremicmsdif, Campo("adremicmsdif", "", "pv"), IgnoreMy) \
    P(double, vicmsmonodif, Campo("vicmsmonodif", "", "pv"), IgnoreMy) \
    P(double, adremicmsret, Campo("adremicmsret", "", "pv"), IgnoreMy) \
    P(double, vicmsmonoret, Campo("vicmsmonoret", "", "pv"), IgnoreMy) \
    P(double, qbcmono, Campo("qbcmono", "", "pv"), IgnoreMy) \
    P(double, qbcmonoret, Campo("qbcmonoret", "", "pv"), IgnoreMy) \
    P(double, OutrasDespesas, Campo("outrasdespesas", "", "pv"), IgnoreMy) \
    P(int, SequenciaPedido, Campo("sequenciapedido", "", "pv"), FKPg, IgnoreMy) \
    P(int, SequenciaEntrega, Campo("sequenciaentrega", "", "pv"), FKPg, IgnoreMy) \
    P(NDouble, FUST_vBc, Campo("fust_vbc", "", "pv"), IgnoreMy) \
    P(NDouble, FUST_pFUST, Campo("fust_pfust", "", "pv"), IgnoreMy) \
    P(NDouble, FUST_vFUST, Campo("fust_vfust", "", "pv"), IgnoreMy) \
    P(NDouble, FUNTTEL_vBC, Campo("FUNTTEL_vBC", "", "pv"), IgnoreMy) \
    P(NDouble, FUNTTEL_pFUNTTEL, Campo("FUNTTEL_pFUNTTEL", "", "pv"), IgnoreMy) \
    P(NDouble, FUNTTEL_vFUNTTEL, Campo("FUNTTEL_vFUNTTEL", "", "pv"), IgnoreMy) \
    P(NDouble, retTrib_vRetPIS, Campo("retTrib_vRetPIS", "", "pv"), IgnoreMy) \
    P(NDouble, retTrib_vRetCOFINS, Campo("retTrib_vRetCOFINS", "", "pv"), IgnoreMy) \
    P(NDouble, retTrib_vRetCSLL, Campo("retTrib_vRetCSLL", "", "pv"), IgnoreMy) \
    P(NDouble, retTrib_vBCIRRF, Campo("retTrib_vBCIRRF", "", "pv"), IgnoreMy) \
    P(NDouble, retTrib_vIRRF, Campo("retTrib_vIRRF", "", "pv"), IgnoreMy) \
    P(QString, Ibscbs_cst, Campo("ibscbs_cst", "")) \
    P(QString, Ibscbs_cclasstrib, Campo("ibscbs_cclasstrib", "")) \
    P(NInteger, Ibscbs_inddoacao, Campo("ibscbs_inddoacao", "")) \
    P(NInteger, Indbemmovelusado, Campo("indbemmovelusado", "")) \
    P(double, Ibscbs_gibscbs_vbc, Campo("ibscbs_gibscbs_vbc", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_pibsuf, Campo("ibscbs_gibscbs_gibsuf_pibsuf", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_gdif_pdif, Campo("ibscbs_gibscbs_gibsuf_gdif_pdif", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_gdif_vdif, Campo("ibscbs_gibscbs_gibsuf_gdif_vdif", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib, Campo("ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_gred_predaliq, Campo("ibscbs_gibscbs_gibsuf_gred_predaliq", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_gred_paliqefet, Campo("ibscbs_gibscbs_gibsuf_gred_paliqefet", "")) \
    P(double, Ibscbs_gibscbs_gibsuf_vibsuf, Campo("ibscbs_gibscbs_gibsuf_vibsuf", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_pibsmun, Campo("ibscbs_gibscbs_gibsmun_pibsmun", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_gdif_pdif, Campo("ibscbs_gibscbs_gibsmun_gdif_pdif", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_gdif_vdif, Campo("ibscbs_gibscbs_gibsmun_gdif_vdif", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib, Campo("ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_gred_predaliq, Campo("ibscbs_gibscbs_gibsmun_gred_predaliq", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_gred_paliqefet, Campo("ibscbs_gibscbs_gibsmun_gred_paliqefet", "")) \
    P(double, Ibscbs_gibscbs_gibsmun_vibsmun, Campo("ibscbs_gibscbs_gibsmun_vibsmun", "")) \
    P(double, Ibscbs_gibscbs_vibs, Campo("ibscbs_gibscbs_vibs", "")) \
    P(double, Ibscbs_gibscbs_gcbs_pcbs, Campo("ibscbs_gibscbs_gcbs_pcbs", "")) \
    P(double, Ibscbs_gibscbs_gcbs_gdif_pdif, Campo("ibscbs_gibscbs_gcbs_gdif_pdif", "")) \
    P(double, Ibscbs_gibscbs_gcbs_gdif_vdif, Campo("ibscbs_gibscbs_gcbs_gdif_vdif", "")) \
    P(double, Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, Campo("ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", "")) \
    P(double, Ibscbs_gibscbs_gcbs_gred_predaliq, Campo("ibscbs_gibscbs_gcbs_gred_predaliq", "")) \
    P(double, Ibscbs_gibscbs_gcbs_gred_paliqefet, Campo("ibscbs_gibscbs_gcbs_gred_paliqefet", "")) \
    P(double, Ibscbs_gibscbs_gcbs_vcbs, Campo("ibscbs_gibscbs_gcbs_vcbs", "")) \
    P(NString, Ibscbs_gibscbs_gtribregular_cstreg, Campo("ibscbs_gibscbs_gtribregular_cstreg", "")) \
    P(NString, Ibscbs_gibscbs_gtribregular_cclasstribreg, Campo("ibscbs_gibscbs_gtribregular_cclasstribreg", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_paliqefetregibsuf, Campo("ibscbs_gibscbs_gtribregular_paliqefetregibsuf", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_vtribregibsuf, Campo("ibscbs_gibscbs_gtribregular_vtribregibsuf", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_paliqefetregibsmun, Campo("ibscbs_gibscbs_gtribregular_paliqefetregibsmun", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_vtribregibsmun, Campo("ibscbs_gibscbs_gtribregular_vtribregibsmun", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_paliqefetregcbs, Campo("ibscbs_gibscbs_gtribregular_paliqefetregcbs", "")) \
    P(double, Ibscbs_gibscbs_gtribregular_vtribregcbs, Campo("ibscbs_gibscbs_gtribregular_vtribregcbs", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_paliqibsuf, Campo("ibscbs_gibscbs_gtribcompragov_paliqibsuf", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_vtribibsuf, Campo("ibscbs_gibscbs_gtribcompragov_vtribibsuf", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_paliqibsmun, Campo("ibscbs_gibscbs_gtribcompragov_paliqibsmun", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_vtribibsmun, Campo("ibscbs_gibscbs_gtribcompragov_vtribibsmun", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_paliqcbs, Campo("ibscbs_gibscbs_gtribcompragov_paliqcbs", "")) \
    P(double, Ibscbs_gibscbs_gtribcompragov_vtribcbs, Campo("ibscbs_gibscbs_gtribcompragov_vtribcbs", "")) \
    P(double, Ibscbs_gibscbsmono_gmonopadrao_qbcmono, Campo("ibscbs_gibscbsmono_gmonopadrao_qbcmono", "")) \
    P(double, Ibscbs_gibscbsmono_gmonopadrao_adremibs, Campo("ibscbs_gibscbsmono_gmonopadrao_adremibs", "")) \
    P(double, Ibscbs_gibscbsmono_gmonopadrao_adremcbs, Campo("ibscbs_gibscbsmono_gmonopadrao_adremcbs", "")) \
    P(double, Ibscbs_gibscbsmono_gmonopadrao_vibsmono, Campo("ibscbs_gibscbsmono_gmonopadrao_vibsmono", "")) \
    P(double, Ibscbs_gibscbsmono_gmonopadrao_vcbsmono, Campo("ibscbs_gibscbsmono_gmonopadrao_vcbsmono", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten, Campo("ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoreten_adremibsreten, Campo("ibscbs_gibscbsmono_gmonoreten_adremibsreten", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten, Campo("ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoreten_adremcbsreten, Campo("ibscbs_gibscbsmono_gmonoreten_adremcbsreten", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten, Campo("ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoret_qbcmonoret, Campo("ibscbs_gibscbsmono_gmonoret_qbcmonoret", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoret_adremibsret, Campo("ibscbs_gibscbsmono_gmonoret_adremibsret", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoret_vibsmonoret, Campo("ibscbs_gibscbsmono_gmonoret_vibsmonoret", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoret_adremcbsret, Campo("ibscbs_gibscbsmono_gmonoret_adremcbsret", "")) \
    P(double, Ibscbs_gibscbsmono_gmonoret_vcbsmonoret, Campo("ibscbs_gibscbsmono_gmonoret_vcbsmonoret", "")) \
    P(double, Ibscbs_gibscbsmono_gmonodif_pdifibs, Campo("ibscbs_gibscbsmono_gmonodif_pdifibs", "")) \
    P(double, Ibscbs_gibscbsmono_gmonodif_vibsmonodif, Campo("ibscbs_gibscbsmono_gmonodif_vibsmonodif", "")) \
    P(double, Ibscbs_gibscbsmono_gmonodif_pdifcbs, Campo("ibscbs_gibscbsmono_gmonodif_pdifcbs", "")) \
    P(double, Ibscbs_gibscbsmono_gmonodif_vcbsmonodif, Campo("ibscbs_gibscbsmono_gmonodif_vcbsmonodif", "")) \
    P(double, Ibscbs_gibscbsmono_vtotibsmonoitem, Campo("ibscbs_gibscbsmono_vtotibsmonoitem", "")) \
    P(double, Ibscbs_gibscbsmono_vtotcbsmonoitem, Campo("ibscbs_gibscbsmono_vtotcbsmonoitem", "")) \
    P(double, Ibscbs_gtransfcred_vibs, Campo("ibscbs_gtransfcred_vibs", "")) \
    P(double, Ibscbs_gtransfcred_vcbs, Campo("ibscbs_gtransfcred_vcbs", "")) \
    P(NDate, Ibscbs_gajustecompet_competapur, Campo("ibscbs_gajustecompet_competapur", "")) \
    P(double, Ibscbs_gajustecompet_vibs, Campo("ibscbs_gajustecompet_vibs", "")) \
    P(double, Ibscbs_gajustecompet_vcbs, Campo("ibscbs_gajustecompet_vcbs", "")) \
    P(double, Ibscbs_gestornocred_vibsestcred, Campo("ibscbs_gestornocred_vibsestcred", "")) \
    P(double, Ibscbs_gestornocred_vcbsestcred, Campo("ibscbs_gestornocred_vcbsestcred", "")) \
    P(double, Ibscbs_gcredpresoper_vbccredpres, Campo("ibscbs_gcredpresoper_vbccredpres", "")) \
    P(NInteger, Ibscbs_gcredpresoper_ccredpres, Campo("ibscbs_gcredpresoper_ccredpres", "")) \
    P(double, Ibscbs_gcredpresoper_gibscredpres_pcredpres, Campo("ibscbs_gcredpresoper_gibscredpres_pcredpres", "")) \
    P(double, Ibscbs_gcredpresoper_gibscredpres_vcredpres, Campo("ibscbs_gcredpresoper_gibscredpres_vcredpres", "")) \
    P(double, Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus, Campo("ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", "")) \
    P(double, Ibscbs_gcredpresoper_gcbscredpres_pcredpres, Campo("ibscbs_gcredpresoper_gcbscredpres_pcredpres", "")) \
    P(double, Ibscbs_gcredpresoper_gcbscredpres_vcredpres, Campo("ibscbs_gcredpresoper_gcbscredpres_vcredpres", "")) \
    P(double, Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus, Campo("ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", "")) \
    P(NDate, Ibscbs_gcredpresibszfm_competapur, Campo("ibscbs_gcredpresibszfm_competapur", "")) \
    P(NInteger, Ibscbs_gcredpresibszfm_tpcredpresibszfm, Campo("ibscbs_gcredpresibszfm_tpcredpresibszfm", "")) \
    P(double, Ibscbs_gcredpresibszfm_vcredpresibszfm, Campo("ibscbs_gcredpresibszfm_vcredpresibszfm", "")) \
    P(double, Vitem, Campo("vitem", "")) \
    P(NString, Dfereferenciado_chaveacesso, Campo("dfereferenciado_chaveacesso", "")) \
    P(NInteger, Dfereferenciado_nitem, Campo("dfereferenciado_nitem", "")) \
    P(int, SequenciaPrincipal, Campo("sequenciaprincipal", ""), FKPg) \
    P(NInteger, Codprodutogrupoadicionais, Campo("codprodutogrupoadicionais", ""), FKPg, IgnoreMy) \
    P(NString, statusvisor, Campo("statusvisor", ""), IgnoreMy) \
    P(NInteger, Codpedidocomanda, Campo("codpedidocomanda", ""), IgnoreMy)

// Fields under "lpv" belong to the link between an item and a batch, and those under "lp" describe
// the batch itself, so number, purchase date and expiry are shared by the rows that point to the
// same Codloteproduto. Qlote is the part of the quantity taken from that batch: an item of 10
// units may have one row with Qlote 6 and another with 4. Cancelado is kept on the link, so
// marking one row leaves the batch and its other rows unaffected.
#define PROPS_TLOTEPRODUTOVENDANF(P) \
    P(int, Codloteprodutovendanf, Campo("codloteprodutovendanf", "", "lpv"), PKPg, AutoIncPG) \
    P(int, Codproduto, Campo("codproduto", "", "lpv"), FKPg) \
    P(int, Codloteproduto, Campo("codloteproduto", "", "lpv"), FKPg) \
    P(int, Sequenciaprodutovenda, Campo("sequenciaprodutovenda", "", "lpv"), FKPg) \
    P(double, Qlote, Campo("qlote", "", "lpv")) \
    P(bool, Cancelado, Campo("cancelado", "", "lpv")) \
    P(QString, Numerolote, Campo("numerolote", "", "lp"), FormatField(30, 0)) \
    P(QDate, Datacompra, Campo("datacompra", "", "lp")) \
    P(QDate, Datavalidade, Campo("datavalidade", "", "lp")) \
    P(QString, Codigoagregacao, Campo("codigoagregacao", "", "lp"), FormatField(20, 0))


// One item of a sale. An item is current while statusatualizado is NULL
// (StatusAtualizado false is written as NULL).
class TProdutoVenda : public orm::TqvEntidade {
    // An item whose product row is missing is not returned, because `produto` is an inner join; a
    // missing CFOP or group only leaves CFOP or Grupo as NULL. The group is found through the
    // product's present group, so moving a product to another group also moves its past sales in
    // any result that uses Codgrupo or Grupo. The `produto` join must stay ahead of the `grupo`
    // join, which refers to "p". The literals are concatenated with nothing between them, so the
    // blank at the end of each piece is what keeps the SQL words apart.
    QV_ENTIDADE(TProdutoVenda, PROPS_TPRODUTOVENDA, Tabela("produtovenda", "", "pv"),
                RelacionamentoPg("  inner join produto p on p.codproduto = pv.codproduto   left join cfop    cf on "
                                 "cf.codcfop   = pv.codcfop       left join grupo   g  on g.codgrupo    = p.codgrupo "
                                 "    "))
public:
    // Approximate tax of a value for an NCM (the IBPT look-up).
    using FuncaoIbpt = std::function<double(const QString& ncm, double valor)>;

    // Sums the two addition fields: Acrescimo 1.50 and Acrescimoitem 0.50 give 2.00. TotalNFE uses
    // only Acrescimoitem, so this sum must not replace it in that formula.
    double AcrescimoTotal() const { return Acrescimo + Acrescimoitem; }
    // Counterpart of AcrescimoTotal for discounts: Desconto 3.00 and Descontoitem 2.00 give 5.00.
    // With Valortotal 18 and no addition, TotalNFE is still 20, since only the 2.00 of the item
    // itself is added back.
    double DescontoTotal() const { return Desconto + Descontoitem; }
    // Gross value before the item's own discount and addition.
    double TotalNFE() const { return Valortotal + Descontoitem - Acrescimoitem; }
    // TotalNFE / Quantidade when the item has its own discount or addition
    // (0 for a quantity of 0), else Valorunitario.
    double UnitarioNFE() const;
    // Applies a product's tax profile: CST, ICMS rate, base and value (ICMS
    // rounded by ABNT NBR 5891), CFOP, NCM, CTI, CEST, IBS/CBS classification
    // and the IBPT tax (0 when no look-up is given).
    void SetTributacao(const TVTribProdutoPdv& aTrib, const FuncaoIbpt& ibpt = {});
    // Ibscbs_cst := first three characters of the classification code, or empty.
    void AjustaIbsCbs_CSTbyCclassTrib();
    // Clears the record of the item's stock movement in memory and moves no stock itself. Once it
    // has run, the object no longer tells what was taken or from where, so code that has to
    // reverse a movement must read CodBaixar, QuantidadeBaixar and the related fields before
    // calling it.
    void LimpaDadosEstoque();
    // Zeroes the computed IBS/CBS group (two ad-rem rates of CBS kept).
    void LimparDadosRT();
};

// A batch a sold item drew its quantity from (read through the batch join).
class TLoteProdutoVendaNF : public orm::TqvEntidade {
    // The inner join supplies the "lp" columns and hides a link whose Codloteproduto has no batch
    // row. Quantities summed over these entities therefore cover only links with an existing
    // batch. Cancelled links are not filtered out by the join, so code that adds up Qlote has to
    // look at Cancelado itself.
    QV_ENTIDADE(TLoteProdutoVendaNF, PROPS_TLOTEPRODUTOVENDANF, Tabela("loteprodutovendanf", "", "lpv"),
                RelacionamentoPg(" inner join loteproduto lp on lp.codloteproduto=lpv.codloteproduto "))
};

} // namespace mesalto::domain
