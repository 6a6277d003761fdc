#pragma once
// Sale header, sale payment and the per-product tax profile (view).

#include "orm/entidade.h"

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

#define PROPS_TVENDA(P) \
    P(int, Codvenda, Campo("codvenda", "", "v"), PKPg, AutoIncPG) \
    P(int, Codcliente, Campo("codcliente", "", "v"), FKPg) \
    P(int, Codmodeloserie, Campo("codmodeloserie", "", "v"), FKPg) \
    P(int, Codformapagamento, Campo("codformapagamento", "", "v"), FKPg) \
    P(int, Codvendedor, Campo("codvendedor", "", "v"), FKPg) \
    P(int, Codcfop, Campo("codcfop", "", "v"), FKPg) \
    P(QString, Finalidade, Campo("finalidade", "", "v"), FormatField(18, 0)) \
    P(int, Numeronf, Campo("numeronf", "", "v")) \
    P(NString, Ecf, Campo("ecf", "", "v"), FormatField(4, 0)) \
    P(QDate, Dataemisao, Campo("dataemisao", "", "v")) \
    P(QString, Horaemissao, Campo("horaemissao", "", "v"), FormatField(8, 0)) \
    P(NDate, Datasaida, Campo("datasaida", "", "v")) \
    P(NString, Horasaida, Campo("horasaida", "", "v"), FormatField(8, 0)) \
    P(QString, Dashboard_uuid, Campo("dashboard_uuid", "", "v"), FormatField(36, 0)) \
    P(QString, Situacao, Campo("situacao", "", "v"), FormatField(10, 0), VazioNull) \
    P(double, Basecalculoicms, Campo("basecalculoicms", "", "v")) \
    P(double, Valoricms, Campo("valoricms", "", "v")) \
    P(double, Basecalculost, Campo("basecalculost", "", "v")) \
    P(double, Valorst, Campo("valorst", "", "v")) \
    P(double, Valoriss, Campo("valoriss", "", "v")) \
    P(double, Valorfrete, Campo("valorfrete", "", "v")) \
    P(double, Valorseguro, Campo("valorseguro", "", "v")) \
    P(double, Valoripi, Campo("valoripi", "", "v")) \
    P(double, Valortotalnf, Campo("valortotalnf", "", "v")) \
    P(double, DescontoAcrescimoProduto, Campo("descontoacrescimoproduto", "", "v")) \
    P(double, Valortotalproduto, Campo("valortotalproduto", "", "v")) \
    P(QString, Pagopor, Campo("pagopor", "", "v"), FormatField(1, 0)) \
    P(QString, Presencacomprador, Campo("presencacomprador", "", "v"), FormatField(35, 0)) \
    P(QString, Informacaocomplementaradicional, Campo("informacaocomplementaradicional", "", "v"), FormatField(5000, 0)) \
    P(QString, Informacaocomplementarfisco, Campo("informacaocomplementarfisco", "", "v"), FormatField(2000, 0)) \
    P(double, AcrescimoItens, Campo("acrescimoitens", "", "v"), FormatField(13, 2)) \
    P(double, DescontoItens, Campo("descontoitens", "", "v"), FormatField(13, 2)) \
    P(int, CodCaixa, Campo("codcaixa", "", "v"), FKPg) \
    P(double, ValorPis, Campo("valorpis", "", "v"), FormatField(13, 2)) \
    P(double, ValorCofins, Campo("valorcofins", "", "v"), FormatField(13, 2)) \
    P(double, TotalIbpt, Campo("totalibpt", "", "v"), FormatField(13, 2)) \
    P(int, Cnfe, Campo("cnfe", "", "v"), FKPg) \
    P(QString, NomeCfop, Campo("nomecfop", "", "cf"), CampoJoinPg) \
    P(QString, Modelo, Campo("modelo", "", "ms"), CampoJoinPg) \
    P(QString, serie, Campo("serie", "", "ms"), CampoJoinPg) \
    P(QString, CnpjCpf, Campo("cnpjcpf", "", "v")) \
    P(QString, Nome, Campo("nome", "", "v")) \
    P(bool, Entrega, Campo("entrega", "", "v")) \
    P(bool, Sincronizado, Campo("sincronizado", "", "v")) \
    P(QString, Dfe_Status, Campo("dfe_status", "", "v"), FormatField(20, 0)) \
    P(QString, JustificativaCancelamento, Campo("justificativacancelamento", "", "v"), FormatField(100, 0)) \
    P(int, CodVendaOrigemContigencia, Campo("codvendaorigemcontigencia", "", "v"), FKPg) \
    P(bool, VendaEmContigencia, Campo("vendaemcontigencia", "", "v")) \
    P(QDateTime, DataHoraEntradaContigencia, Campo("datahoraentradacontigencia", "", "v")) \
    P(QString, InAutorizacaoSolicitacao, Campo("inAutorizacaoSolicitacao", "", "v"), FormatField(30, 0)) \
    P(QString, Autorizacaofp, Campo("autorizacaofp", ""), FormatField(15, 0)) \
    P(QString, Retornoconfirmacaofp, Campo("retornoconfirmacaofp", ""), FormatField(30, 0)) \
    P(QString, Cupomvinculadofp, Campo("cupomvinculadofp", "")) \
    P(QString, Nuautorizacao, Campo("nuautorizacao", ""), FormatField(20, 0)) \
    P(QString, Mensagemretornofp, Campo("mensagemretornofp", "")) \
    P(int, Codfarmaciapopular, Campo("codfarmaciapopular", "")) \
    P(int, CodMovimentoAcumulado, Campo("codmovimentoacumulado", ""), FKPg) \
    P(int, CodOperador, Campo("codoperador", ""), FKPg) \
    P(int, CodPedido, Campo("codpedido", ""), FKPg) \
    P(bool, TrocoSolidario, Campo("trocosolidario", "", "v")) \
    P(int, CodPedidoVenda, Campo("codpedidovenda", "", "v"), FKPg) \
    P(int, SequenciaDiaria, Campo("SequenciaDiaria", "", "v"), FKPg) \
    P(int, CodCupomDesconto, Campo("codcupomdesconto", "", "v"), FKPg, IgnoreMy) \
    P(double, ValorCupomDesconto, Campo("valorcupomdesconto", "", "v"), IgnoreMy) \
    P(QString, Capturavideo_arquivo, Campo("capturavideo_arquivo", "", "v"), FormatField(1000, 0), IgnoreMy, VazioNull) \
    P(QString, VersaoApp, Campo("versaoapp", "")) \
    P(NInteger, NumeroNfModelo0, Campo("numeronfmodelo0", "")) \
    P(QString, Cli_RazaoSocialNome, Campo("razaosocialnome", "", "cli"), AliasCampo("cli_razaosocialnome"), CampoJoinPg, CampoJoinMy) \
    P(QString, Cli_CnpjCpf, Campo("cnpjcpf", "", "cli"), AliasCampo("cli_cnpjcpf"), CampoJoinPg, CampoJoinMy) \
    P(QString, Cli_Email, Campo("email", "", "cli"), AliasCampo("cli_email"), CampoJoinPg, CampoJoinMy) \
    P(QString, Cli_Telefone, Campo("telefone", "", "cli"), AliasCampo("cli_telefone"), CampoJoinPg, CampoJoinMy) \
    P(double, vICMSMono, Campo("vicmsmono", "", "v"), IgnoreMy) \
    P(double, vICMSMonoReten, Campo("vicmsmonoreten", "", "v"), IgnoreMy) \
    P(double, vICMSMonoRet, Campo("vicmsmonoret", "", "v"), IgnoreMy) \
    P(double, qbcmono, Campo("qbcmono", "", "v"), IgnoreMy) \
    P(double, qbcmonoret, Campo("qbcmonoret", "", "v"), IgnoreMy) \
    P(double, ValorOutrasDespesas, Campo("valoroutrasdespesas", "", "v"), IgnoreMy) \
    P(QString, Entrega_Obs, Campo("entrega_obs", "", "v"), IgnoreMy) \
    P(QString, Entrega_Volumes, Campo("entrega_volumes", "", "v"), IgnoreMy) \
    P(double, vFcp, Campo("vfcp", "", "v"), IgnoreMy) \
    P(double, Irrf, Campo("irrf", "", "v"), IgnoreMy) \
    P(NDouble, vICMSDeson, Campo("vICMSDeson", "", "v"), IgnoreMy) \
    P(NDouble, vFUNTTEL, Campo("vFUNTTEL", "", "v"), IgnoreMy) \
    P(NDouble, vFUST, Campo("vFUST", "", "v"), IgnoreMy) \
    P(NDouble, vRetPIS, Campo("vRetPIS", "", "v"), IgnoreMy) \
    P(NDouble, vRetCOFINS, Campo("vRetCOFINS", "", "v"), IgnoreMy) \
    P(NDouble, vRetCSLL, Campo("vRetCSLL", "", "v"), IgnoreMy) \
    P(int, TipoOperacao_Id, Campo("tipooperacao_id", ""), FKPg) \
    P(double, Istot_vis, Campo("istot_vis", "")) \
    P(double, Ibscbstot_vbcibscbs, Campo("ibscbstot_vbcibscbs", "")) \
    P(double, Ibscbstot_gibs_gibsuftot_vdif, Campo("ibscbstot_gibs_gibsuftot_vdif", "")) \
    P(double, Ibscbstot_gibs_gibsuftot_vdevtrib, Campo("ibscbstot_gibs_gibsuftot_vdevtrib", "")) \
    P(double, Ibscbstot_gibs_gibsuftot_vibsuf, Campo("ibscbstot_gibs_gibsuftot_vibsuf", "")) \
    P(double, Ibscbstot_gibs_gibsmuntot_vdif, Campo("ibscbstot_gibs_gibsmuntot_vdif", "")) \
    P(double, Ibscbstot_gibs_gibsmuntot_vdevtrib, Campo("ibscbstot_gibs_gibsmuntot_vdevtrib", "")) \
    P(double, Ibscbstot_gibs_gibsmuntot_vibsmun, Campo("ibscbstot_gibs_gibsmuntot_vibsmun", "")) \
    P(double, Ibscbstot_gibs_vibs, Campo("ibscbstot_gibs_vibs", "")) \
    P(double, Ibscbstot_gibs_vcredpres, Campo("ibscbstot_gibs_vcredpres", "")) \
    P(double, Ibscbstot_gibs_vcredprescondsus, Campo("ibscbstot_gibs_vcredprescondsus", "")) \
    P(double, Ibscbstot_gcbs_vdif, Campo("ibscbstot_gcbs_vdif", "")) \
    P(double, Ibscbstot_gcbs_vdevtrib, Campo("ibscbstot_gcbs_vdevtrib", "")) \
    P(double, Ibscbstot_gcbs_vcbs, Campo("ibscbstot_gcbs_vcbs", "")) \
    P(double, Ibscbstot_gcbs_vcredpres, Campo("ibscbstot_gcbs_vcredpres", "")) \
    P(double, Ibscbstot_gcbs_vcredprescondsus, Campo("ibscbstot_gcbs_vcredprescondsus", "")) \
    P(double, Ibscbstot_gmono_vibsmono, Campo("ibscbstot_gmono_vibsmono", "")) \
    P(double, Ibscbstot_gmono_vcbsmono, Campo("ibscbstot_gmono_vcbsmono", "")) \
    P(double, Ibscbstot_gmono_vibsmonoreten, Campo("ibscbstot_gmono_vibsmonoreten", "")) \
    P(double, Ibscbstot_gmono_vcbsmonoreten, Campo("ibscbstot_gmono_vcbsmonoreten", "")) \
    P(double, Ibscbstot_gmono_vibsmonoret, Campo("ibscbstot_gmono_vibsmonoret", "")) \
    P(double, Ibscbstot_gmono_vcbsmonoret, Campo("ibscbstot_gmono_vcbsmonoret", "")) \
    P(double, Ibscbstot_gestornocred_vibsestcred, Campo("ibscbstot_gestornocred_vibsestcred", "")) \
    P(double, Ibscbstot_gestornocred_vcbsestcred, Campo("ibscbstot_gestornocred_vcbsestcred", "")) \
    P(double, Vnftot, Campo("vnftot", "")) \
    P(bool, vendaestornocreditoregimeespecial, Campo("vendaestornocreditoregimeespecial", "")) \
    P(NInteger, CodEnderecoEntrega, Campo("codenderecoentrega", "", "v"), FKPg, IgnoreMy)

#define PROPS_TPGTOVENDA(P) \
    P(int, Empresa_id, Campo("empresa_id", "", "pg"), PKMy, IgnorePg) \
    P(int, Codpgtomovimentoecf, Campo("codpgtomovimentoecf", "", "pg"), PKPg) \
    P(int, Codvenda, Campo("codvenda", "", "pg"), FKPg) \
    P(int, Venda_Id, Campo("venda_id", "", "pg"), FKMy, IgnorePg) \
    P(int, Codformapagamento, Campo("codformapagamento", "", "pg"), FKPg) \
    P(int, FormaPagamentoApp_Id, Campo("formapagamentoapp_id", "", "pg"), FKMy, IgnorePg) \
    P(QString, FormaPagamento, Campo("formapagamento", "", "pg"), FormatField(40, 0)) \
    P(QString, NomePagamentoNfce, Campo("nomepagamentonfce", "", "fp"), CampoJoinPg, CampoJoinMy) \
    P(double, Valorpago, Campo("valorpago", "", "pg")) \
    P(double, Troco, Campo("troco", "", "pg")) \
    P(QString, Ecf, Campo("ecf", "", "pg"), FormatField(4, 0)) \
    P(bool, Vinculado, Campo("vinculado", "", "pg")) \
    P(bool, Cancelado, Campo("cancelado", "", "pg")) \
    P(QDateTime, Datahora, Campo("datahora", "", "pg")) \
    P(QString, Nsu, Campo("nsu", "", "pg"), FormatField(20, 0)) \
    P(int, Codcaixa, Campo("codcaixa", "", "pg")) \
    P(bool, Prazo, Campo("prazo", "", "pg")) \
    P(bool, Cheque, Campo("cheque", "", "pg")) \
    P(bool, Tef, Campo("tef", "", "pg")) \
    P(bool, Guiacheque, Campo("guiacheque", "", "pg")) \
    P(bool, Cartaopos, Campo("cartaopos", "", "pg")) \
    P(int, Codmovimentoacumulado, Campo("codmovimentoacumulado", "", "pg")) \
    P(QString, Status, Campo("status", "", "pg"), FormatField(20, 0)) \
    P(QString, Pay_tipo_operacao, Campo("pay_tipo_operacao", "", "pg")) \
    P(double, ValorDescontoCupom, Campo("valordescontocupom", "", "pg")) \
    P(double, ValorAcrescimoCupom, Campo("valoracrescimocupom", "", "pg")) \
    P(int, CodPromocao, Campo("codpromocao", "", "pg"), FKPg) \
    P(int, CodRespostaTef, Campo("codrespostatef", "", "pg"), FKPg) \
    P(int, CodRespostaTefCancelamento, Campo("codrespostatefcancelamento", "", "pg"), FKPg) \
    P(bool, PixPsp, Campo("pixpsp", "", "pg")) \
    P(int, CodPedidoVenda, Campo("codpedidovenda", "", "pg"), FKPg) \
    P(int, CodPgtoPedidoVenda, Campo("codpgtopedidovenda", "", "pg"), FKPg) \
    P(bool, PdvLivroCaixa, Campo("pdvlivrocaixa", "", "fp"), CampoJoinPg) \
    P(int, CodPlanoDeContasCaixa, Campo("codplanodecontascaixa", "", "fp"), CampoJoinPg) \
    P(QString, TipoTratamento, Campo("tipotratamento", "", "fp"), CampoJoinPg) \
    P(int, Sequenciaapp, Campo("sequenciaapp", "", "pg"), FKPg, FKMy) \
    P(QString, Imei, Campo("imei", "", "pg"), FormatField(200, 0)) \
    P(QString, pay_cnpj, Campo("pay_cnpj", "", "pg")) \
    P(QString, pay_bandeira, Campo("pay_bandeira", "", "pg")) \
    P(QString, pay_cartao, Campo("pay_cartao", "", "pg")) \
    P(QString, pay_operacao, Campo("pay_operacao", "", "pg")) \
    P(QString, pay_valor, Campo("pay_valor", "", "pg")) \
    P(QString, pay_tipo, Campo("pay_tipo", "", "pg")) \
    P(QString, pay_data, Campo("pay_data", "", "pg")) \
    P(QString, pay_hora, Campo("pay_hora", "", "pg")) \
    P(QString, pay_nsu, Campo("pay_nsu", "", "pg")) \
    P(QString, pay_aid, Campo("pay_aid", "", "pg")) \
    P(QString, pay_ns, Campo("pay_ns", "", "pg")) \
    P(QString, pay_parcelas, Campo("pay_parcelas", "", "pg")) \
    P(QString, pay_atk, Campo("pay_atk", "", "pg")) \
    P(QString, pay_documentovinculado, Campo("pay_documentovinculado", "", "pg")) \
    P(QString, pix_psp, Campo("pix_psp", "", "pg")) \
    P(QString, pix_chave, Campo("pix_chave", "", "pg")) \
    P(QString, pix_pagador, Campo("pix_pagador", "", "pg")) \
    P(QString, pix_pagador_documento, Campo("pix_pagador_documento", "", "pg")) \
    P(QString, pix_endtoendid, Campo("pix_endtoendid", "", "pg")) \
    P(QString, pix_txid, Campo("pix_txid", "", "pg")) \
    P(QString, RespostaSipag, Campo("respostasipag", "", "pg")) \
    P(bool, CanceladoPos, Campo("canceladopos", "", "pg")) \
    P(NDateTime, CanceladoPos_Data, Campo("canceladopos_data", "", "pg")) \
    P(QString, ArqBackup, Campo("arqbackup", "", "pg")) \
    P(NInteger, Codtransacaopagamento, Campo("codtransacaopagamento", "", "pg"), FKPg) \
    P(NInteger, Codpedidocomanda, Campo("codpedidocomanda", ""), IgnoreMy)

#define PROPS_TVTRIBPRODUTOPDV(P) \
    P(int, Codproduto, Campo("codproduto", "")) \
    P(QString, Cstcsosn, Campo("cstcsosn", "")) \
    P(double, Aliquotaicms, Campo("aliquotaicms", "")) \
    P(int, Codcfopsaida, Campo("codcfopsaida", "")) \
    P(QString, Ncm, Campo("ncm", "")) \
    P(QString, Cti, Campo("cti", "")) \
    P(QString, Cest, Campo("cest", "")) \
    P(QString, Ncmcorreto, Campo("ncmcorreto", "")) \
    P(bool, ContingenciaForcada, Campo("contingenciaforcada", "")) \
    P(QString, UnidadeMedida, Campo("unidademedida", "")) \
    P(QString, CClassTrib_Nfce, Campo("cclasstrib_nfce", ""))


// A sale. The model/series join is inner: a sale without its modeloserie row
// is not found by any read.
class TVenda : public orm::TqvEntidade {
    QV_ENTIDADE(TVenda, PROPS_TVENDA, Tabela("venda", "", "v"),
                RelacionamentoPg(" left join cfop cf on cf.codcfop=v.codcfop  inner join modeloserie ms on "
                                 "ms.codmodeloserie = v.codmodeloserie  left join cliente cli on cli.codcliente = "
                                 "v.codcliente "))
public:
    // DescontoAcrescimoProduto when positive, plus the items' own additions.
    double AcrescimoTotal() const;
    // -DescontoAcrescimoProduto when negative, plus the items' own discounts.
    double DescontoTotal() const;
    // Valortotalnf := products + ST + IPI + freight + insurance + adjustment, unrounded.
    void AjustaValorTotal();
};

// A payment of a sale. A payment saved with key 0 takes the next value of the
// key column's sequence.
class TPgtoVenda : public orm::TqvEntidade {
    QV_ENTIDADE(TPgtoVenda, PROPS_TPGTOVENDA, Tabela("pgtomovimentoecf", "", "pg"),
                RelacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento "))
};

// A product's tax profile, read from the view vtribprodutopdv.
class TVTribProdutoPdv : public orm::TqvEntidade {
    QV_ENTIDADE(TVTribProdutoPdv, PROPS_TVTRIBPRODUTOPDV, Tabela("vtribprodutopdv", "", "tp"))
};

} // namespace mesalto::domain
