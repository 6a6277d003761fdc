/*
 * Plain data that one engine run reads and fills. The caller sets a TItemFiscal, two TPerfilFiscal
 * and a TOperacaoFiscal; the calculators reach them as const through the run's context and write
 * to a TResultadoFiscal. Operacao.Tributos, the issuer's Regime and the ICMS code decide which
 * calculators run, so an input has an effect only if a calculator that reads it is chosen. The
 * totals are computed from the groups at each call and stored nowhere, so they are final only
 * after the run.
 */
#pragma once
// The engine's inputs (item, issuer/recipient profile, operation) and its result.
// Every field starts at zero, false or empty unless a default is written here.

#include "pagamento/motorfiscal/tipos.h"

#include <QDateTime>

namespace mesalto::motorfiscal {

struct TItemICMS {
    // Holds a CST or a CSOSN; the issuer's Regime tells which. Under rtSimplesNacional the text
    // does not affect the choice of calculator, otherwise its last two characters do.
    QString CstCsosn;
    Currency PReducaoICMS;
    Currency PICMS;
    Currency PFCP;
    bool CalculaFCP = false;
    Currency PDiferimentoICMS;
    Currency PCredSN;
    Currency PICMSInterestadual;
    Currency PICMSInternaDestino;
    // A flag apart from the amount, because VBCICMSInformada starts at zero and zero alone cannot
    // tell an informed base from none.
    bool BaseICMSInformada = false;
    Currency VBCICMSInformada;
    int MotivoDesoneracao = 0;
};

struct TItemST {
    Currency PMVA;
    TModalidadeBCST ModalidadeBCST = mbMargemValorAgregado;
    // No flag goes with this amount, unlike the informed ICMS base: zero is also what an unset
    // field holds.
    Currency VBCSTInformada;
    Currency PReducaoBaseST;
    Currency PFCPST;
    Currency PICMSST;
    bool IncluiIPInaBaseST = false;
    bool DeduzICMSProprioST = false;
    Currency PICMSProprioST;
    Currency VBCSTRet;
    Currency PSTRet;
    Currency VICMSSubstituto;
    Currency VICMSSTRet;
    Currency VBCEfet;
    Currency PRedBCEfet;
    Currency PICMSEfet;
};

struct TItemMono {
    Currency QBCMonoICMS;
    Currency AdRemICMS;
    Currency PDifICMSMono;
    Currency QBCMonoRetenICMS;
    Currency AdRemICMSReten;
    Currency QBCMonoRetICMS;
    Currency AdRemICMSRet;
};

struct TItemIPI {
    TModoIPI Modo = miPercentual;
    QString Cst;
    Currency PIPI;
    Currency PReducao;
    Currency VPorUnidade;
};

struct TItemPISCOFINS {
    QString CstPis;
    QString CstCofins;
    Currency PPIS;
    Currency PCOFINS;
    Currency VPisPorUnidade;
    Currency VCofinsPorUnidade;
    TRegimePISCOFINS Regime = rpcNaoCumulativo;
    bool AbaterICMS = false;
    // Tells an informed base of zero from an unset VBCInformada.
    bool BaseInformada = false;
    Currency VBCInformada;
};

struct TItemISS {
    Currency PISS;
    bool Retido = false;
};

struct TItemRetencoes {
    Currency PRetPIS;
    Currency PRetCOFINS;
    Currency PRetCSLL;
    Currency PRetIRRF;
    // Unlike the rates above, starts at 10; a caller that wants another value, zero included, must
    // set it.
    Currency Piso = Currency::deInteiro(10);
};

struct TItemDIFAL {
    Currency PFCPDestino;
    // Starts at 100, so a caller that sets only PFCPDestino still has the full share here.
    Currency PPartilhaDestino = Currency::deInteiro(100);
    bool BaseDupla = true;
};

// Each Usar flag goes with the amount below it, so a return can state zero: UsarVICMSInformado
// true with VICMSInformado 0 differs from an untouched struct.
struct TItemDevolucao {
    bool DestacaICMSProprioSN = false;
    bool UsarVICMSInformado = false;
    Currency VICMSInformado;
    bool UsarVICMSSTInformado = false;
    Currency VICMSSTInformado;
};

struct TItemReforma {
    QString CClassTrib;
    QString CClassTribReg;
    Currency QBCMono;
    Currency AdRemIBS;
    Currency AdRemCBS;
    Currency PDifIBSMono;
    Currency PDifCBSMono;
};

// One fiscal-document item. VDescCondicional, Origem, Ncm, Cest and
// PISCOFINS.Regime are carried for the caller; no calculator reads them.
struct TItemFiscal {
    Currency VProd; // the item total
    Currency Quantidade;
    Currency VFrete;
    Currency VSeg;
    Currency VOutro;
    Currency VDesc;
    Currency VDescCondicional;
    bool FreteCompoeBase = true; // freight joins the ICMS, IPI, PIS/COFINS and DIFAL bases
    Currency VII;
    Currency VServ;
    QString Origem;
    QString Ncm;
    QString Cest;
    TItemICMS ICMS;
    TItemST ST;
    TItemMono Mono;
    TItemIPI IPI;
    TItemPISCOFINS PISCOFINS;
    TItemISS ISS;
    TItemRetencoes Retencoes;
    TItemDIFAL DIFAL;
    TItemDevolucao Devolucao;
    TItemReforma Reforma;
};

// Issuer or recipient. CnpjCpf is carried, read by no calculator.
struct TPerfilFiscal {
    // The issuer's value picks the ICMS calculator; CriarCalculadores is not given the recipient's
    // profile.
    TRegimeTributario Regime = rtNormal;
    QString UF;
    QString CodMunicipio;
    QString CnpjCpf;
    bool Contribuinte = true;
    bool ConsumidorFinal = false;
};

// TipoDocumento and Cfop are carried, read by no calculator.
struct TOperacaoFiscal {
    TTipoDocumento TipoDocumento = tdNFe;
    TFinalidadeOperacao Finalidade = foRevenda;
    QString Cfop;
    // Null until the caller sets it; QDateTime does not default to the current time.
    QDateTime DataEmissao;
    bool Interestadual = false;
    // The set that CriarCalculadores tests; a tax missing from it gets no calculator in the run.
    TTributos Tributos = TTributos::padrao();
};

struct TResICMS {
    // TotalTributos takes only VICMS from this group.
    Currency VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS, PCredSN, VCredSN, VICMSDeson;
    int MotDeson = 0;
};

// The totals treat the three rows differently: VICMSMono counts in TotalTributos, VICMSMonoReten
// in that and in TotalTributosPorFora, VICMSMonoRet in neither.
struct TResICMSMono {
    Currency QBCMono, AdRemICMS, VICMSMonoOp, PDif, VICMSMonoDif, VICMSMono;
    Currency QBCMonoReten, AdRemICMSReten, VICMSMonoReten;
    Currency QBCMonoRet, AdRemICMSRet, VICMSMonoRet;
};

struct TResICMSRet {
    Currency VBCSTRet, PST, VICMSSubstituto, VICMSSTRet, VBCEfet, PICMSEfet, VICMSEfet;
};

struct TResST {
    Currency VBC, PICMSST, PMVA, VICMSST;
};

struct TResFCP {
    Currency VBC, PFCP, VFCP, VBCFCPST, PFCPST, VFCPST;
};

struct TResDIFAL {
    // VICMSUFDest and VFCPUFDest count in both tax totals, VICMSUFRemet in TotalTributos only.
    Currency VBCUFDest, PICMSUFDest, PICMSInter, PPartilha, VICMSUFDest, VICMSUFRemet, VFCPUFDest;
};

struct TResIPI {
    Currency VBC, PIPI, VIPI, QUnid, VUnid;
};

struct TResPIS {
    // VCredito is kept apart from VPIS: TotalCreditos adds it to the COFINS credit, and neither
    // tax total subtracts it.
    Currency VBC, PPIS, VPIS, VCredito;
    QString Cst;
};

struct TResCOFINS {
    Currency VBC, PCOFINS, VCOFINS, VCredito;
    QString Cst;
};

struct TResISS {
    Currency VBC, PISS, VISS;
    bool Retido = false;
};

struct TResIS {
    Currency VBC;
    Currency PIS; // the Selective tax rate
    Currency VIS;
};

// One shape for IBSUF, IBSMun and CBS, whose VTrib counts in both tax totals.
struct TResImpostoRT {
    Currency VBC, PAliq, PRedAliq, PAliqEfet, PDif, VDif, VTrib;
};

struct TResIBSCBSMonoGrupo {
    Currency QBCMono, AdRemIBS, AdRemCBS, VIBSMono, VCBSMono;
};

struct TResIBSCBSMonoDif {
    Currency PDifIBS, VIBSMonoDif, PDifCBS, VCBSMonoDif;
};

struct TResIBSCBSMono {
    // Tells a group that applies with zero amounts from one that was left untouched.
    bool Aplicavel = false;
    TResIBSCBSMonoGrupo Padrao;
    TResIBSCBSMonoGrupo Reten;
    TResIBSCBSMonoGrupo Ret;
    TResIBSCBSMonoDif Dif;
    Currency VTotIBSMonoItem, VTotCBSMonoItem;
};

struct TResTribRegular {
    bool Aplicavel = false;
    QString CstReg;
    QString CClassTribReg;
    Currency PAliqEfetRegIBSUF, VTribRegIBSUF;
    Currency PAliqEfetRegIBSMun, VTribRegIBSMun;
    Currency PAliqEfetRegCBS, VTribRegCBS;
};

struct TResRetencoes {
    Currency VBC, PRetPIS, VRetPIS, PRetCOFINS, VRetCOFINS, PRetCSLL, VRetCSLL, PRetIRRF, VRetIRRF,
        VRetPCC, VRetTotal;
};

// The result of one run; each calculator writes only its own groups.
struct TResultadoFiscal {
    TResICMS ICMS;
    TResICMSMono ICMSMono;
    TResICMSRet ICMSRet;
    TResST ST;
    TResFCP FCP;
    TResDIFAL DIFAL;
    TResIPI IPI;
    TResPIS PIS;
    TResCOFINS COFINS;
    TResISS ISS;
    TResIS Seletivo;
    TResImpostoRT IBSUF;
    TResImpostoRT IBSMun;
    TResImpostoRT CBS;
    TResIBSCBSMono IBSCBSMono;
    TResTribRegular TribRegular;
    // Stays out of the totals: amounts here do not change TotalTributos.
    TResRetencoes TribRetido;

    // Every tax of the item.
    Currency TotalTributos() const;
    // The taxes charged on top of the item value.
    Currency TotalTributosPorFora() const;
    // PIS and COFINS credits.
    Currency TotalCreditos() const;
};

} // namespace mesalto::motorfiscal
