#pragma once
// The NFC-e (model 65, layout 4.00) as plain values, in the layout's own field
// names. The builder writes it in the order the official schema requires;
// optional groups are written only when they carry something.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mesalto::fiscal {

struct Endereco {
    QString xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, UF;
    QString CEP;   // digits; empty leaves it out
    QString fone;  // digits; empty leaves it out
};

struct Ide {
    int cUF = 0;
    int cNF = 0;
    QString natOp = QStringLiteral("VENDA");
    int mod = 65;
    int serie = 0;
    int nNF = 0;
    QDateTime dhEmi;
    QDateTime dhSaiEnt;      // invalid: left out
    int tpNF = 1;
    int idDest = 1;
    int cMunFG = 0;
    int tpImp = 4;
    int tpEmis = 1;          // 1 normal, 9 offline contingency
    int tpAmb = 2;           // 1 production, 2 homologation
    int finNFe = 1;
    int indFinal = 1;
    int indPres = 1;
    int procEmi = 0;
    QString verProc = QStringLiteral("1.0.0.0");
    QDateTime dhCont;        // contingency entry (tpEmis 9)
    QString xJust;
};

struct Emitente {
    QString CNPJ;            // 14 digits (or 11 for a CPF)
    QString xNome, xFant;
    Endereco ender;
    QString IE, IM, CNAE;
    int CRT = 3;
};

struct Destinatario {
    QString CNPJCPF;         // 11 digits CPF, 14 CNPJ
    QString xNome;
    std::optional<Endereco> ender;
    int indIEDest = 9;
};

struct ICMSItem {
    int orig = 0;
    QString CST;             // two digits (regular issuer)
    QString CSOSN;           // three digits (Simples Nacional)
    int modBC = 3;
    double vBC = 0, pICMS = 0, vICMS = 0, pRedBC = 0;
    double qBCMono = 0, adRemICMS = 0, vICMSMono = 0;
    double qBCMonoReten = 0, adRemICMSReten = 0, vICMSMonoReten = 0;   // qBCMonoReten 0 is left out
    double vICMSMonoOp = 0, pDif = 0, vICMSMonoDif = 0;
    double qBCMonoRet = 0, adRemICMSRet = 0, vICMSMonoRet = 0;
    // tax substitution (CST 10, 30, 70; CSOSN 201, 202, 203); pMVAST 0 is left out
    int modBCST = 6;
    double pMVAST = 0, vBCST = 0, pICMSST = 0, vICMSST = 0;
    double pCredSN = 0, vCredICMSSN = 0;   // Simples Nacional credit (101, 201)
};

struct PISCOFINSItem {
    QString CST;             // empty: the item's default (not taxed, 07)
    double vBC = 0, p = 0, v = 0;
};

struct GrupoTributoRT {      // gIBSUF, gIBSMun, gCBS
    double p = 0, v = 0;
    double pDif = 0, vDif = 0, vDevTrib = 0, pRedAliq = 0, pAliqEfet = 0;
};

struct IBSCBSItem {
    QString CST, cClassTrib;
    double vBC = 0, vIBS = 0;
    GrupoTributoRT uf, mun, cbs;
    // regular taxation, written when CSTReg is set
    QString CSTReg, cClassTribReg;
    double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0,
           pAliqEfetRegCBS = 0, vTribRegCBS = 0;
    // government purchase, written when any rate is set
    double pAliqIBSUFGov = 0, vTribIBSUFGov = 0, pAliqIBSMunGov = 0, vTribIBSMunGov = 0,
           pAliqCBSGov = 0, vTribCBSGov = 0;
    // Single-phase fuel tax (gIBSCBSMono); each part is written when it carries a value.
    double qBCMono = 0, adRemIBS = 0, adRemCBS = 0, vIBSMono = 0, vCBSMono = 0;
    double qBCMonoReten = 0, adRemIBSReten = 0, vIBSMonoReten = 0, adRemCBSReten = 0, vCBSMonoReten = 0;
    double qBCMonoRet = 0, adRemIBSRet = 0, vIBSMonoRet = 0, adRemCBSRet = 0, vCBSMonoRet = 0;
    double pDifIBS = 0, vIBSMonoDif = 0, pDifCBS = 0, vCBSMonoDif = 0;
    double vTotIBSMonoItem = 0, vTotCBSMonoItem = 0;
    double vIBSTransfCred = 0, vCBSTransfCred = 0;  // gTransfCred
    QDate competApurAjuste;                          // gAjusteCompet when valid
    double vIBSAjuste = 0, vCBSAjuste = 0;
    double vIBSEstCred = 0, vCBSEstCred = 0;      // gEstornoCred when not zero
    QString cCredPres;                             // gCredPresOper when set
    double vBCCredPres = 0;
    double pCredPresIBS = 0, vCredPresIBS = 0, vCredPresCondSusIBS = 0;
    double pCredPresCBS = 0, vCredPresCBS = 0, vCredPresCondSusCBS = 0;
    QDate competApurZFM;                           // gCredPresIBSZFM when valid (and no gCredPresOper)
    int tpCredPresIBSZFM = 0;
    double vCredPresIBSZFM = 0;

    // The layout takes one of these in place of gIBSCBS.
    bool temMonofasia() const;
    bool temTransfCred() const;
    bool temAjusteCompet() const { return competApurAjuste.isValid(); }
};

inline bool IBSCBSItem::temMonofasia() const {
    for (double v : {qBCMono, vIBSMono, vCBSMono, qBCMonoReten, vIBSMonoReten, vCBSMonoReten, qBCMonoRet,
                     vIBSMonoRet, vCBSMonoRet, vIBSMonoDif, vCBSMonoDif, vTotIBSMonoItem, vTotCBSMonoItem})
        if (v > 0.00005 || v < -0.00005) return true;
    return false;
}

inline bool IBSCBSItem::temTransfCred() const {
    return vIBSTransfCred > 0.00005 || vIBSTransfCred < -0.00005 || vCBSTransfCred > 0.00005 ||
           vCBSTransfCred < -0.00005;
}

struct Rastro {
    QString nLote;
    double qLote = 0;
    QDate dFab, dVal;
    QString cAgreg;
};

struct Medicamento {
    QString cProdANVISA, xMotivoIsencao;
    double vPMC = 0;
};

struct Combustivel {
    int cProdANP = 0;
    QString descANP, UFCons;
    double pGLP = 0, pGNn = 0, pGNi = 0, vPart = 0;
};

struct Item {
    QString cProd, cEAN = QStringLiteral("SEM GTIN"), xProd, NCM, CEST, CFOP, uCom, uTrib,
            cEANTrib = QStringLiteral("SEM GTIN");
    double qCom = 0, vUnCom = 0, vProd = 0, qTrib = 0, vUnTrib = 0;
    double vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0;
    std::vector<Rastro> rastro;
    std::optional<Medicamento> med;
    std::optional<Combustivel> comb;
    double vTotTrib = 0;
    ICMSItem icms;
    PISCOFINSItem pis, cofins;
    std::optional<IBSCBSItem> ibscbs;
    QString infAdProd;
};

struct TotaisIBSCBS {
    double vBCIBSCBS = 0;
    double vDifUF = 0, vDevTribUF = 0, vIBSUF = 0, vDifMun = 0, vDevTribMun = 0, vIBSMun = 0;
    double vIBS = 0, vCredPresIBS = 0, vCredPresCondSusIBS = 0;
    double vDifCBS = 0, vDevTribCBS = 0, vCBS = 0, vCredPresCBS = 0, vCredPresCondSusCBS = 0;
    double vIBSEstCred = 0, vCBSEstCred = 0;
    double vIBSMono = 0, vCBSMono = 0, vIBSMonoReten = 0, vCBSMonoReten = 0, vIBSMonoRet = 0,
           vCBSMonoRet = 0;   // gMono when any is set
};

struct Totais {
    double vBC = 0, vICMS = 0, vBCST = 0, vST = 0;
    double qBCMono = 0, vICMSMono = 0, qBCMonoReten = 0, vICMSMonoReten = 0, qBCMonoRet = 0,
           vICMSMonoRet = 0;
    double vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vIPI = 0, vPIS = 0, vCOFINS = 0,
           vOutro = 0, vNF = 0, vTotTrib = 0;
    std::optional<TotaisIBSCBS> ibscbs;  // with the reform groups
    double vIS = 0, vNFTot = 0;
};

struct Pagamento {
    QString tPag;            // two digits
    QString xPag;
    double vPag = 0;
    bool cartao = false;     // writes the card group
    int tpIntegra = 2;
    QString CNPJ{}, tBand{}, cAut{};
};

struct DocumentoNFCe {
    Ide ide;
    Emitente emitente;
    std::optional<Destinatario> dest;
    QStringList autXML;      // CNPJ or CPF digits
    std::vector<Item> itens;
    Totais total;
    int modFrete = 9;
    QString transportaNome;  // "O PROPRIO" for own deliveries; empty leaves it out
    std::vector<Pagamento> pag;
    double vTroco = 0;
    QString infAdFisco, infCpl;
};

} // namespace mesalto::fiscal
