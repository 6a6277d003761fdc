/*
 * Turns a filled document structure into the XML of an NFC-e, as a libxml2 tree that is serialized
 * at the end. gerarXmlNFCe computes the access key first, then passes the infNFe node to one
 * builder per section, and each builder appends its fields to the parent it receives. The schema
 * fixes the sequence of elements, so the order of calls and of lines is the order of the output
 * and can't be changed freely. The builders share no state beyond the tree. An unsupported ICMS
 * code throws halfway, and no bytes are returned.
 */
#include "plataforma/fiscal/nfce_xml.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/xml_p.h"

#include <stdexcept>

namespace mesalto::fiscal {

using namespace xml;

namespace {

QString n(int v) { return QString::number(v); }
bool temValor(double v) { return std::abs(v) >= 0.00005; }

// The tax-substitution block shared by CST 10, 30, 70 and CSOSN 201, 202, 203.
void substituicao(xmlNode* x, const ICMSItem& c) {
    filho(x, "modBCST", n(c.modBCST));
    // The one field of this block that is left out when zero; the others are written even then.
    if (temValor(c.pMVAST)) filho(x, "pMVAST", dec(c.pMVAST, 2, 4));
    filho(x, "vBCST", dec2(c.vBCST));
    filho(x, "pICMSST", dec(c.pICMSST, 2, 4));
    filho(x, "vICMSST", dec2(c.vICMSST));
}

// The issuer's own ICMS for CST 10 and 70, written before the substitution block. With reducao
// true (CST 70) pRedBC goes between modBC and vBC, even when it is zero.
void proprio(xmlNode* x, const ICMSItem& c, bool reducao) {
    filho(x, "modBC", n(c.modBC));
    if (reducao) filho(x, "pRedBC", dec(c.pRedBC, 2, 4));
    filho(x, "vBC", dec2(c.vBC));
    filho(x, "pICMS", dec(c.pICMS, 2, 4));
    filho(x, "vICMS", dec2(c.vICMS));
}

void endereco(xmlNode* pai, const char* nome, const Endereco& e, bool pais) {
    xmlNode* g = grupo(pai, nome);
    filho(g, "xLgr", e.xLgr);
    filho(g, "nro", e.nro);
    // A blank complement is left out, since an empty element would not pass the schema.
    if (!e.xCpl.trimmed().isEmpty()) filho(g, "xCpl", e.xCpl.trimmed());
    filho(g, "xBairro", e.xBairro);
    filho(g, "cMun", n(e.cMun));
    filho(g, "xMun", e.xMun);
    filho(g, "UF", e.UF);
    // Restores leading zeros lost when the code was kept as a number: "1234567" becomes
    // "01234567". A longer text is not cut.
    if (!e.CEP.isEmpty()) filho(g, "CEP", e.CEP.rightJustified(8, QLatin1Char('0')));
    if (pais) {
        filho(g, "cPais", QStringLiteral("1058"));
        filho(g, "xPais", QStringLiteral("BRASIL"));
    }
    // Punctuation is removed before the length is tested. A number with fewer than 6 or more than
    // 14 digits is dropped, so a bad phone does not make the whole document invalid.
    const QString fone = somenteDigitos(e.fone);
    if (fone.size() >= 6 && fone.size() <= 14) filho(g, "fone", fone);
}

// The number of digits picks the tag: 11 give CPF, and any other length, including none, gives
// CNPJ. Shared by the issuer, the recipient and the autXML entries.
void documentoPessoa(xmlNode* pai, const QString& doc) {
    const QString d = somenteDigitos(doc);
    filho(pai, d.size() == 11 ? "CPF" : "CNPJ", d);
}

void ide(xmlNode* inf, const DocumentoNFCe& d, const QString& chave) {
    const Ide& i = d.ide;
    xmlNode* g = grupo(inf, "ide");
    filho(g, "cUF", n(i.cUF));
    // Padded to eight digits in base 10, so 4321 is written as "00004321".
    filho(g, "cNF", QStringLiteral("%1").arg(i.cNF, 8, 10, QLatin1Char('0')));
    filho(g, "natOp", i.natOp);
    filho(g, "mod", n(i.mod));
    filho(g, "serie", n(i.serie));
    filho(g, "nNF", n(i.nNF));
    filho(g, "dhEmi", dataHora(i.dhEmi));
    // model 65 does not carry the exit date-time
    if (i.mod != 65 && i.dhSaiEnt.isValid()) filho(g, "dhSaiEnt", dataHora(i.dhSaiEnt));
    filho(g, "tpNF", n(i.tpNF));
    filho(g, "idDest", n(i.idDest));
    filho(g, "cMunFG", n(i.cMunFG));
    filho(g, "tpImp", n(i.tpImp));
    filho(g, "tpEmis", n(i.tpEmis));
    // The check digit is the last character of the key, which is why the key has to exist before
    // this section is built.
    filho(g, "cDV", chave.right(1));
    filho(g, "tpAmb", n(i.tpAmb));
    filho(g, "finNFe", n(i.finNFe));
    filho(g, "indFinal", n(i.indFinal));
    filho(g, "indPres", n(i.indPres));
    filho(g, "procEmi", n(i.procEmi));
    filho(g, "verProc", i.verProc);
    // Type 1 is normal emission. The other types must tell when contingency began and why, so both
    // fields go together, with the reason cut to 256 characters.
    if (i.tpEmis != 1) {
        filho(g, "dhCont", dataHora(i.dhCont));
        filho(g, "xJust", i.xJust.left(256));
    }
}

void emitenteXml(xmlNode* inf, const Emitente& e) {
    xmlNode* g = grupo(inf, "emit");
    documentoPessoa(g, e.CNPJ);
    filho(g, "xNome", e.xNome.trimmed());
    if (!e.xFant.trimmed().isEmpty()) filho(g, "xFant", e.xFant.trimmed());
    endereco(g, "enderEmit", e.ender, true);
    // Punctuation is removed when there are digits: "12.345-6" becomes "123456". A text without
    // digits, such as "ISENTO", is kept as typed, because filtering it would leave nothing.
    filho(g, "IE", somenteDigitos(e.IE).isEmpty() ? e.IE.trimmed() : somenteDigitos(e.IE));
    // The two fields go as a pair: if either is blank, neither is written.
    if (!e.IM.trimmed().isEmpty() && !e.CNAE.trimmed().isEmpty()) {
        filho(g, "IM", e.IM.trimmed());
        filho(g, "CNAE", somenteDigitos(e.CNAE));
    }
    filho(g, "CRT", n(e.CRT));
}

// Called only when the sale has a recipient. Name and address are each optional within it, but the
// document number and indIEDest are written in every case.
void dest(xmlNode* inf, const Destinatario& d) {
    xmlNode* g = grupo(inf, "dest");
    documentoPessoa(g, d.CNPJCPF);
    if (!d.xNome.trimmed().isEmpty()) filho(g, "xNome", d.xNome.trimmed().left(60));
    if (d.ender) endereco(g, "enderDest", *d.ender, true);
    filho(g, "indIEDest", n(d.indIEDest));
}

// Chooses one child group from the tax code and writes the fields that group takes. A filled CSOSN
// decides alone and CST is then not read; with CSOSN empty, CST decides. Codes are compared
// exactly as text, so "0" does not match "00". Several codes can share a group, and the code
// itself goes inside it to tell them apart.
void icms(xmlNode* imp, const ICMSItem& c) {
    xmlNode* g = grupo(imp, "ICMS");
    const QString orig = n(c.orig);
    if (!c.CSOSN.isEmpty()) {
        const QString s = c.CSOSN;
        xmlNode* x = nullptr;
        if (s == "101") {
            x = grupo(g, "ICMSSN101");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
            filho(x, "pCredSN", dec(c.pCredSN, 2, 4));
            filho(x, "vCredICMSSN", dec2(c.vCredICMSSN));
        } else if (s == "201") {
            x = grupo(g, "ICMSSN201");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
            substituicao(x, c);
            filho(x, "pCredSN", dec(c.pCredSN, 2, 4));
            filho(x, "vCredICMSSN", dec2(c.vCredICMSSN));
        } else if (s == "202" || s == "203") {
            // 203 has no group of its own: it goes in ICMSSN202 with its own code in the CSOSN
            // field.
            x = grupo(g, "ICMSSN202");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
            substituicao(x, c);
        } else if (s == "102" || s == "103" || s == "300" || s == "400") {
            // Four codes share this group because none of them carries amounts, just the origin
            // and the code.
            x = grupo(g, "ICMSSN102");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
        } else if (s == "500") {
            x = grupo(g, "ICMSSN500");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
        } else if (s == "900") {
            x = grupo(g, "ICMSSN900");
            filho(x, "orig", orig);
            filho(x, "CSOSN", s);
        } else {
            // Stops the whole document, since an item without a valid ICMS group could not be
            // accepted. The sentence carries the code so that the operator can find the product.
            throw erros::ErroOperadorComo<std::invalid_argument>("CSOSN não suportado na NFC-e: {csosn}", {{"csosn", s}});
        }
        return;
    }
    const QString s = c.CST;
    xmlNode* x = nullptr;
    if (s == "00") {
        x = grupo(g, "ICMS00");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "modBC", n(c.modBC));
        filho(x, "vBC", dec2(c.vBC));
        filho(x, "pICMS", dec(c.pICMS, 2, 4));
        filho(x, "vICMS", dec2(c.vICMS));
    } else if (s == "20") {
        x = grupo(g, "ICMS20");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "modBC", n(c.modBC));
        filho(x, "pRedBC", dec(c.pRedBC, 2, 4));
        filho(x, "vBC", dec2(c.vBC));
        filho(x, "pICMS", dec(c.pICMS, 2, 4));
        filho(x, "vICMS", dec2(c.vICMS));
    } else if (s == "10") {
        x = grupo(g, "ICMS10");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        proprio(x, c, false);
        substituicao(x, c);
    } else if (s == "30") {
        // no own ICMS in this group: only the substitution
        x = grupo(g, "ICMS30");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        substituicao(x, c);
    } else if (s == "51") {
        x = grupo(g, "ICMS51");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "modBC", n(c.modBC));
        // Optional here, unlike in ICMS20, where the reduction is written even when zero.
        if (temValor(c.pRedBC)) filho(x, "pRedBC", dec(c.pRedBC, 2, 4));
        filho(x, "vBC", dec2(c.vBC));
        filho(x, "pICMS", dec(c.pICMS, 2, 4));
        filho(x, "vICMS", dec2(c.vICMS));
    } else if (s == "70") {
        x = grupo(g, "ICMS70");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        proprio(x, c, true);
        substituicao(x, c);
    } else if (s == "15") {
        x = grupo(g, "ICMS15");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "qBCMono", dec(c.qBCMono, 2, 4));
        filho(x, "adRemICMS", dec(c.adRemICMS, 2, 4));
        filho(x, "vICMSMono", dec2(c.vICMSMono));
        // Only the retained quantity is optional; its rate and amount follow even when zero.
        if (temValor(c.qBCMonoReten)) filho(x, "qBCMonoReten", dec(c.qBCMonoReten, 2, 4));
        filho(x, "adRemICMSReten", dec(c.adRemICMSReten, 2, 4));
        filho(x, "vICMSMonoReten", dec2(c.vICMSMonoReten));
        // pRedAdRem goes only with its reason (motRedAdRem), which the sale does not keep
    } else if (s == "53") {
        x = grupo(g, "ICMS53");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "qBCMono", dec(c.qBCMono, 2, 4));
        filho(x, "adRemICMS", dec(c.adRemICMS, 2, 4));
        // The order follows the calculation: tax on the operation, then the deferred percentage
        // and amount, then the tax that remains due.
        filho(x, "vICMSMonoOp", dec2(c.vICMSMonoOp));
        filho(x, "pDif", dec(c.pDif, 2, 4));
        filho(x, "vICMSMonoDif", dec2(c.vICMSMonoDif));
        filho(x, "vICMSMono", dec2(c.vICMSMono));
    } else if (s == "40" || s == "41" || s == "50") {
        // 40, 41 and 50 share the group named after the first of them.
        x = grupo(g, "ICMS40");
        filho(x, "orig", orig);
        filho(x, "CST", s);
    } else if (s == "60") {
        x = grupo(g, "ICMS60");
        filho(x, "orig", orig);
        filho(x, "CST", s);
    } else if (s == "02") {
        x = grupo(g, "ICMS02");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "qBCMono", dec(c.qBCMono, 2, 4));
        filho(x, "adRemICMS", dec(c.adRemICMS, 2, 4));
        filho(x, "vICMSMono", dec2(c.vICMSMono));
    } else if (s == "61") {
        x = grupo(g, "ICMS61");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        filho(x, "qBCMonoRet", dec(c.qBCMonoRet, 2, 4));
        filho(x, "adRemICMSRet", dec(c.adRemICMSRet, 2, 4));
        filho(x, "vICMSMonoRet", dec2(c.vICMSMonoRet));
    } else if (s == "90") {
        x = grupo(g, "ICMS90");
        filho(x, "orig", orig);
        filho(x, "CST", s);
        // The own-tax fields go together or not at all, decided by the base. Here pRedBC comes
        // after vBC, while in ICMS20, ICMS51 and ICMS70 it comes before it, so proprio can't be
        // reused.
        if (temValor(c.vBC)) {
            filho(x, "modBC", n(c.modBC));
            filho(x, "vBC", dec2(c.vBC));
            if (temValor(c.pRedBC)) filho(x, "pRedBC", dec(c.pRedBC, 2, 4));
            filho(x, "pICMS", dec(c.pICMS, 2, 4));
            filho(x, "vICMS", dec2(c.vICMS));
        }
    } else {
        throw erros::ErroOperadorComo<std::invalid_argument>("CST do ICMS não suportado na NFC-e: {cst}", {{"cst", s}});
    }
}

// Serves both taxes, which have the same shape and differ in names. The outer group is also the
// prefix of the inner one ("PIS" gives "PISAliq", "COFINS" gives "COFINSAliq"), and the caller
// passes the names of the rate and amount fields.
void pisCofins(xmlNode* imp, const char* nome, const PISCOFINSItem& p, const char* campoP,
               const char* campoV) {
    const QString cst = p.CST.trimmed();
    // Without a code the tax is left out entirely, with no empty group left behind.
    if (cst.isEmpty()) return;
    const int c = cst.toInt();
    xmlNode* g = grupo(imp, nome);
    const QString base = QString::fromLatin1(nome);
    if (c == 1 || c == 2) {
        xmlNode* x = grupo(g, (base + "Aliq").toLatin1().constData());
        filho(x, "CST", cst);
        filho(x, "vBC", dec2(p.vBC));
        filho(x, campoP, dec(p.p, 2, 4));
        filho(x, campoV, dec2(p.v));
    } else if (c == 3) {
        xmlNode* x = grupo(g, (base + "Qtde").toLatin1().constData());
        filho(x, "CST", cst);
        filho(x, "qBCProd", dec(p.vBC, 4, 4));
        filho(x, "vAliqProd", dec(p.p, 4, 4));
        filho(x, campoV, dec2(p.v));
    } else if (c >= 4 && c <= 9) {
        xmlNode* x = grupo(g, (base + "NT").toLatin1().constData());
        filho(x, "CST", cst);
    } else {
        xmlNode* x = grupo(g, (base + "Outr").toLatin1().constData());
        filho(x, "CST", cst);
        filho(x, "vBC", dec2(p.vBC));
        filho(x, campoP, dec(p.p, 2, 4));
        filho(x, campoV, dec2(p.v));
    }
}

// One shape for the state IBS, the municipal IBS and the CBS; the caller supplies the group and
// field names. The rate comes first and the amount last, with the optional deferral, return and
// reduction groups between them in that order.
void grupoRT(xmlNode* pai, const char* nome, const char* campoP, const char* campoV,
             const GrupoTributoRT& t) {
    xmlNode* g = grupo(pai, nome);
    filho(g, campoP, dec(t.p, 2, 4));
    // Either value opens the group, and then both are written, since the group is not valid with
    // just one of them.
    if (temValor(t.pDif) || temValor(t.vDif)) {
        xmlNode* d = grupo(g, "gDif");
        filho(d, "pDif", dec(t.pDif, 2, 4));
        filho(d, "vDif", dec2(t.vDif));
    }
    if (temValor(t.vDevTrib)) filho(grupo(g, "gDevTrib"), "vDevTrib", dec2(t.vDevTrib));
    if (temValor(t.pRedAliq) || temValor(t.pAliqEfet)) {
        xmlNode* r = grupo(g, "gRed");
        filho(r, "pRedAliq", dec(t.pRedAliq, 2, 4));
        filho(r, "pAliqEfet", dec(t.pAliqEfet, 2, 4));
    }
    filho(g, campoV, dec2(t.v));
}

// Declared ahead because ibscbs calls both before their definitions.
void comum(xmlNode* g, const IBSCBSItem& r);
void creditos(xmlNode* g, const IBSCBSItem& r);

// Keeps year and month and drops the day.
QString competencia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")); }

// Writes up to four optional blocks, then the two item totals, which go even when zero. A block
// opens on a quantity or an amount, never on a rate alone, so a rate configured for a product that
// had no such tax in this sale produces nothing.
void monofasia(xmlNode* g, const IBSCBSItem& r) {
    xmlNode* m = grupo(g, "gIBSCBSMono");
    if (temValor(r.qBCMono) || temValor(r.vIBSMono) || temValor(r.vCBSMono)) {
        xmlNode* x = grupo(m, "gMonoPadrao");
        filho(x, "qBCMono", dec(r.qBCMono, 4, 4));
        // In this block both rates come before both amounts. The two blocks below instead finish
        // IBS before starting CBS, so the lines can't be copied from one to another without
        // reordering.
        filho(x, "adRemIBS", dec(r.adRemIBS, 2, 4));
        filho(x, "adRemCBS", dec(r.adRemCBS, 2, 4));
        filho(x, "vIBSMono", dec2(r.vIBSMono));
        filho(x, "vCBSMono", dec2(r.vCBSMono));
    }
    if (temValor(r.qBCMonoReten) || temValor(r.vIBSMonoReten) || temValor(r.vCBSMonoReten)) {
        xmlNode* x = grupo(m, "gMonoReten");
        filho(x, "qBCMonoReten", dec(r.qBCMonoReten, 4, 4));
        filho(x, "adRemIBSReten", dec(r.adRemIBSReten, 2, 4));
        filho(x, "vIBSMonoReten", dec2(r.vIBSMonoReten));
        filho(x, "adRemCBSReten", dec(r.adRemCBSReten, 2, 4));
        filho(x, "vCBSMonoReten", dec2(r.vCBSMonoReten));
    }
    if (temValor(r.qBCMonoRet) || temValor(r.vIBSMonoRet) || temValor(r.vCBSMonoRet)) {
        xmlNode* x = grupo(m, "gMonoRet");
        filho(x, "qBCMonoRet", dec(r.qBCMonoRet, 4, 4));
        filho(x, "adRemIBSRet", dec(r.adRemIBSRet, 2, 4));
        filho(x, "vIBSMonoRet", dec2(r.vIBSMonoRet));
        filho(x, "adRemCBSRet", dec(r.adRemCBSRet, 2, 4));
        filho(x, "vCBSMonoRet", dec2(r.vCBSMonoRet));
    }
    // Deferral has no quantity of its own, so the deferred amounts alone decide; percentages
    // without amounts leave it out.
    if (temValor(r.vIBSMonoDif) || temValor(r.vCBSMonoDif)) {
        xmlNode* x = grupo(m, "gMonoDif");
        filho(x, "pDifIBS", dec(r.pDifIBS, 2, 4));
        filho(x, "vIBSMonoDif", dec2(r.vIBSMonoDif));
        filho(x, "pDifCBS", dec(r.pDifCBS, 2, 4));
        filho(x, "vCBSMonoDif", dec2(r.vCBSMonoDif));
    }
    filho(m, "vTotIBSMonoItem", dec2(r.vTotIBSMonoItem));
    filho(m, "vTotCBSMonoItem", dec2(r.vTotCBSMonoItem));
}

void ibscbs(xmlNode* imp, const IBSCBSItem& r) {
    xmlNode* g = grupo(imp, "IBSCBS");
    // The codes have a fixed width and leading zeros count: "0" becomes "000", and a class of "1"
    // becomes "000001".
    filho(g, "CST", r.CST.rightJustified(3, QLatin1Char('0')));
    filho(g, "cClassTrib", r.cClassTrib.rightJustified(6, QLatin1Char('0')));
    // the layout takes exactly one of the four groups
    if (r.temAjusteCompet()) {
        xmlNode* a = grupo(g, "gAjusteCompet");
        filho(a, "competApur", competencia(r.competApurAjuste));
        filho(a, "vIBS", dec2(r.vIBSAjuste));
        filho(a, "vCBS", dec2(r.vCBSAjuste));
    } else if (r.temTransfCred()) {
        xmlNode* t = grupo(g, "gTransfCred");
        filho(t, "vIBS", dec2(r.vIBSTransfCred));
        filho(t, "vCBS", dec2(r.vCBSTransfCred));
    } else if (r.temMonofasia()) {
        monofasia(g, r);
    } else {
        comum(g, r);
    }
    // Credits follow whichever group was chosen, as siblings of it.
    creditos(g, r);
}

void comum(xmlNode* g, const IBSCBSItem& r) {
    xmlNode* b = grupo(g, "gIBSCBS");
    filho(b, "vBC", dec2(r.vBC));
    grupoRT(b, "gIBSUF", "pIBSUF", "vIBSUF", r.uf);
    grupoRT(b, "gIBSMun", "pIBSMun", "vIBSMun", r.mun);
    // The total IBS sits between the municipal group and the CBS group, after the two parts it
    // covers.
    filho(b, "vIBS", dec2(r.vIBS));
    grupoRT(b, "gCBS", "pCBS", "vCBS", r.cbs);
    // The regular-taxation group depends on its code, not on its amounts, so it can be present
    // with zero values.
    if (!r.CSTReg.trimmed().isEmpty()) {
        xmlNode* t = grupo(b, "gTribRegular");
        filho(t, "CSTReg", r.CSTReg.rightJustified(3, QLatin1Char('0')));
        filho(t, "cClassTribReg", r.cClassTribReg.rightJustified(6, QLatin1Char('0')));
        filho(t, "pAliqEfetRegIBSUF", dec(r.pAliqEfetRegIBSUF, 2, 4));
        filho(t, "vTribRegIBSUF", dec2(r.vTribRegIBSUF));
        filho(t, "pAliqEfetRegIBSMun", dec(r.pAliqEfetRegIBSMun, 2, 4));
        filho(t, "vTribRegIBSMun", dec2(r.vTribRegIBSMun));
        filho(t, "pAliqEfetRegCBS", dec(r.pAliqEfetRegCBS, 2, 4));
        filho(t, "vTribRegCBS", dec2(r.vTribRegCBS));
    }
    // Any one of the three rates opens the group and then all six fields are written. The output
    // names lack the "Gov" suffix that the members have.
    if (temValor(r.pAliqIBSUFGov) || temValor(r.pAliqIBSMunGov) || temValor(r.pAliqCBSGov)) {
        xmlNode* t = grupo(b, "gTribCompraGov");
        filho(t, "pAliqIBSUF", dec(r.pAliqIBSUFGov, 2, 4));
        filho(t, "vTribIBSUF", dec2(r.vTribIBSUFGov));
        filho(t, "pAliqIBSMun", dec(r.pAliqIBSMunGov, 2, 4));
        filho(t, "vTribIBSMun", dec2(r.vTribIBSMunGov));
        filho(t, "pAliqCBS", dec(r.pAliqCBSGov, 2, 4));
        filho(t, "vTribCBS", dec2(r.vTribCBSGov));
    }
}

void creditos(xmlNode* g, const IBSCBSItem& r) {
    if (temValor(r.vIBSEstCred) || temValor(r.vCBSEstCred)) {
        xmlNode* e = grupo(g, "gEstornoCred");
        filho(e, "vIBSEstCred", dec2(r.vIBSEstCred));
        filho(e, "vCBSEstCred", dec2(r.vCBSEstCred));
    }
    // The two presumed-credit groups exclude each other: a filled cCredPres wins, and the ZFM
    // group is considered only without it and with a valid period date.
    if (!r.cCredPres.trimmed().isEmpty()) {
        xmlNode* c = grupo(g, "gCredPresOper");
        filho(c, "vBCCredPres", dec2(r.vBCCredPres));
        filho(c, "cCredPres", r.cCredPres.trimmed().rightJustified(2, QLatin1Char('0')));
        // Writes the credit of one tax, or nothing when its three values are zero. The amount
        // takes one of two forms: with v = 10 and vSus = 0 it writes vCredPres, but with vSus = 10
        // it writes vCredPresCondSus and ignores v.
        auto cred = [&](const char* nome, double p, double v, double vSus) {
            if (!temValor(p) && !temValor(v) && !temValor(vSus)) return;
            xmlNode* x = grupo(c, nome);
            filho(x, "pCredPres", dec(p, 2, 4));
            if (temValor(vSus)) filho(x, "vCredPresCondSus", dec2(vSus));
            else filho(x, "vCredPres", dec2(v));
        };
        cred("gIBSCredPres", r.pCredPresIBS, r.vCredPresIBS, r.vCredPresCondSusIBS);
        cred("gCBSCredPres", r.pCredPresCBS, r.vCredPresCBS, r.vCredPresCondSusCBS);
    } else if (r.competApurZFM.isValid()) {
        xmlNode* z = grupo(g, "gCredPresIBSZFM");
        filho(z, "competApur", competencia(r.competApurZFM));
        filho(z, "tpCredPresIBSZFM", n(r.tpCredPresIBSZFM));
        filho(z, "vCredPresIBSZFM", dec2(r.vCredPresIBSZFM));
    }
}

// Builds one item: the product data, then the taxes, then the free text. Quantities and prices go
// twice, in the commercial unit and in the taxable unit, which may differ.
void det(xmlNode* inf, const Item& it, int nItem) {
    xmlNode* d = grupo(inf, "det");
    xmlNewProp(d, BAD_CAST "nItem", BAD_CAST QByteArray::number(nItem).constData());
    xmlNode* p = grupo(d, "prod");
    filho(p, "cProd", it.cProd);
    filho(p, "cEAN", it.cEAN);
    filho(p, "xProd", it.xProd.trimmed());
    filho(p, "NCM", it.NCM.trimmed());
    // Written only with exactly seven characters; a blank or incomplete code is left out instead
    // of failing the schema.
    if (it.CEST.trimmed().size() == 7) filho(p, "CEST", it.CEST.trimmed());
    filho(p, "CFOP", it.CFOP);
    filho(p, "uCom", it.uCom.trimmed());
    filho(p, "qCom", dec(it.qCom, 4, 4));
    filho(p, "vUnCom", dec(it.vUnCom, 2, 10));
    filho(p, "vProd", dec2(it.vProd));
    filho(p, "cEANTrib", it.cEANTrib);
    filho(p, "uTrib", it.uTrib.trimmed());
    filho(p, "qTrib", dec(it.qTrib, 4, 4));
    filho(p, "vUnTrib", dec(it.vUnTrib, 2, 10));
    // These four are omitted when zero, although total writes the matching sums even when they are
    // zero.
    if (temValor(it.vFrete)) filho(p, "vFrete", dec2(it.vFrete));
    if (temValor(it.vSeg)) filho(p, "vSeg", dec2(it.vSeg));
    if (temValor(it.vDesc)) filho(p, "vDesc", dec2(it.vDesc));
    if (temValor(it.vOutro)) filho(p, "vOutro", dec2(it.vOutro));
    // 1 means that the item's value enters the document total.
    filho(p, "indTot", QStringLiteral("1"));
    // One group per lot, so an item drawn from several lots repeats it; an item without lots
    // writes none.
    for (const Rastro& r : it.rastro) {
        xmlNode* x = grupo(p, "rastro");
        filho(x, "nLote", r.nLote);
        filho(x, "qLote", dec(r.qLote, 3, 3));
        filho(x, "dFab", r.dFab.toString(Qt::ISODate));
        filho(x, "dVal", r.dVal.toString(Qt::ISODate));
        if (!r.cAgreg.trimmed().isEmpty()) filho(x, "cAgreg", r.cAgreg.trimmed());
    }
    // Medicine and fuel details are alternatives in the layout. If both are filled, the medicine
    // data is used.
    if (it.med) {
        xmlNode* x = grupo(p, "med");
        filho(x, "cProdANVISA", it.med->cProdANVISA);
        if (!it.med->xMotivoIsencao.trimmed().isEmpty())
            filho(x, "xMotivoIsencao", it.med->xMotivoIsencao.trimmed());
        filho(x, "vPMC", dec2(it.med->vPMC));
    } else if (it.comb) {
        xmlNode* x = grupo(p, "comb");
        filho(x, "cProdANP", n(it.comb->cProdANP));
        filho(x, "descANP", it.comb->descANP);
        if (temValor(it.comb->pGLP)) filho(x, "pGLP", dec(it.comb->pGLP, 2, 4));
        if (temValor(it.comb->pGNn)) filho(x, "pGNn", dec(it.comb->pGNn, 2, 4));
        if (temValor(it.comb->pGNi)) filho(x, "pGNi", dec(it.comb->pGNi, 2, 4));
        if (temValor(it.comb->vPart)) filho(x, "vPart", dec2(it.comb->vPart));
        filho(x, "UFCons", it.comb->UFCons);
    }
    xmlNode* imp = grupo(d, "imposto");
    // The approximate tax total comes first in the group, ahead of the individual taxes.
    if (temValor(it.vTotTrib)) filho(imp, "vTotTrib", dec2(it.vTotTrib));
    icms(imp, it.icms);
    pisCofins(imp, "PIS", it.pis, "pPIS", "vPIS");
    pisCofins(imp, "COFINS", it.cofins, "pCOFINS", "vCOFINS");
    if (it.ibscbs) ibscbs(imp, *it.ibscbs);
    // Belongs to det, after the taxes, and not to prod. Trimmed first, then cut to 500 characters.
    if (!it.infAdProd.trimmed().isEmpty()) filho(d, "infAdProd", it.infAdProd.trimmed().left(500));
}

// Copies sums that the caller has already computed; nothing is added up or compared with the items
// here.
void total(xmlNode* inf, const Totais& t) {
    xmlNode* g = grupo(inf, "total");
    xmlNode* i = grupo(g, "ICMSTot");
    filho(i, "vBC", dec2(t.vBC));
    filho(i, "vICMS", dec2(t.vICMS));
    // Required by the layout, so it is written as a fixed zero, like the other dec2(0) fields of
    // this group.
    filho(i, "vICMSDeson", dec2(0));
    filho(i, "vFCP", dec2(0));
    filho(i, "vBCST", dec2(t.vBCST));
    filho(i, "vST", dec2(t.vST));
    filho(i, "vFCPST", dec2(0));
    filho(i, "vFCPSTRet", dec2(0));
    // The single-phase totals are optional, unlike their neighbours, and each is tested by itself.
    if (temValor(t.qBCMono)) filho(i, "qBCMono", dec2(t.qBCMono));
    if (temValor(t.vICMSMono)) filho(i, "vICMSMono", dec2(t.vICMSMono));
    if (temValor(t.qBCMonoReten)) filho(i, "qBCMonoReten", dec2(t.qBCMonoReten));
    if (temValor(t.vICMSMonoReten)) filho(i, "vICMSMonoReten", dec2(t.vICMSMonoReten));
    if (temValor(t.qBCMonoRet)) filho(i, "qBCMonoRet", dec2(t.qBCMonoRet));
    if (temValor(t.vICMSMonoRet)) filho(i, "vICMSMonoRet", dec2(t.vICMSMonoRet));
    filho(i, "vProd", dec2(t.vProd));
    filho(i, "vFrete", dec2(t.vFrete));
    filho(i, "vSeg", dec2(t.vSeg));
    filho(i, "vDesc", dec2(t.vDesc));
    filho(i, "vII", dec2(0));
    filho(i, "vIPI", dec2(t.vIPI));
    filho(i, "vIPIDevol", dec2(0));
    filho(i, "vPIS", dec2(t.vPIS));
    filho(i, "vCOFINS", dec2(t.vCOFINS));
    filho(i, "vOutro", dec2(t.vOutro));
    filho(i, "vNF", dec2(t.vNF));
    if (temValor(t.vTotTrib)) filho(i, "vTotTrib", dec2(t.vTotTrib));
    // ISTot, IBSCBSTot and vNFTot depend on these totals being present; without them the section
    // ends at ICMSTot.
    if (t.ibscbs) {
        if (temValor(t.vIS)) filho(grupo(g, "ISTot"), "vIS", dec2(t.vIS));
        const TotaisIBSCBS& r = *t.ibscbs;
        xmlNode* b = grupo(g, "IBSCBSTot");
        filho(b, "vBCIBSCBS", dec2(r.vBCIBSCBS));
        xmlNode* gi = grupo(b, "gIBS");
        xmlNode* u = grupo(gi, "gIBSUF");
        filho(u, "vDif", dec2(r.vDifUF));
        filho(u, "vDevTrib", dec2(r.vDevTribUF));
        filho(u, "vIBSUF", dec2(r.vIBSUF));
        xmlNode* m = grupo(gi, "gIBSMun");
        filho(m, "vDif", dec2(r.vDifMun));
        filho(m, "vDevTrib", dec2(r.vDevTribMun));
        filho(m, "vIBSMun", dec2(r.vIBSMun));
        filho(gi, "vIBS", dec2(r.vIBS));
        filho(gi, "vCredPres", dec2(r.vCredPresIBS));
        filho(gi, "vCredPresCondSus", dec2(r.vCredPresCondSusIBS));
        xmlNode* c = grupo(b, "gCBS");
        filho(c, "vDif", dec2(r.vDifCBS));
        filho(c, "vDevTrib", dec2(r.vDevTribCBS));
        filho(c, "vCBS", dec2(r.vCBS));
        filho(c, "vCredPres", dec2(r.vCredPresCBS));
        filho(c, "vCredPresCondSus", dec2(r.vCredPresCondSusCBS));
        // One nonzero amount among the six brings in the whole group, zeros included.
        if (temValor(r.vIBSMono) || temValor(r.vCBSMono) || temValor(r.vIBSMonoReten) ||
            temValor(r.vCBSMonoReten) || temValor(r.vIBSMonoRet) || temValor(r.vCBSMonoRet)) {
            xmlNode* m = grupo(b, "gMono");
            filho(m, "vIBSMono", dec2(r.vIBSMono));
            filho(m, "vCBSMono", dec2(r.vCBSMono));
            filho(m, "vIBSMonoReten", dec2(r.vIBSMonoReten));
            filho(m, "vCBSMonoReten", dec2(r.vCBSMonoReten));
            filho(m, "vIBSMonoRet", dec2(r.vIBSMonoRet));
            filho(m, "vCBSMonoRet", dec2(r.vCBSMonoRet));
        }
        if (temValor(r.vIBSEstCred) || temValor(r.vCBSEstCred)) {
            xmlNode* e = grupo(b, "gEstornoCred");
            filho(e, "vIBSEstCred", dec2(r.vIBSEstCred));
            filho(e, "vCBSEstCred", dec2(r.vCBSEstCred));
        }
        // Attached to the total group, beside IBSCBSTot, so it has to come after that group is
        // complete.
        if (temValor(t.vNFTot)) filho(g, "vNFTot", dec2(t.vNFTot));
    }
}

// Writes one detPag per payment in the order given, so a sale split between cash and card gives
// two. The change comes once, after the last payment.
void pag(xmlNode* inf, const DocumentoNFCe& d) {
    xmlNode* g = grupo(inf, "pag");
    for (const Pagamento& p : d.pag) {
        xmlNode* x = grupo(g, "detPag");
        filho(x, "tPag", p.tPag);
        // Code 99 (other) requires a description; a blank one becomes "Outros". It must stand
        // between tPag and vPag.
        if (p.tPag == "99") filho(x, "xPag", p.xPag.trimmed().left(60).isEmpty()
                                                 ? QStringLiteral("Outros")
                                                 : p.xPag.trimmed().left(60));
        filho(x, "vPag", dec2(p.vPag));
        // Within the card group only tpIntegra is certain; the acquirer's CNPJ, the brand and the
        // authorization are added when known.
        if (p.cartao) {
            xmlNode* c = grupo(x, "card");
            filho(c, "tpIntegra", n(p.tpIntegra));
            if (!somenteDigitos(p.CNPJ).isEmpty()) filho(c, "CNPJ", somenteDigitos(p.CNPJ));
            if (!p.tBand.isEmpty()) filho(c, "tBand", p.tBand);
            if (!p.cAut.trimmed().isEmpty()) filho(c, "cAut", p.cAut.trimmed().left(128));
        }
    }
    if (temValor(d.vTroco)) filho(g, "vTroco", dec2(d.vTroco));
}

} // namespace

// The key is formed from the identification fields and the issuer's CNPJ, so these must be final
// before it is used. Items, payments and totals play no part in it.
QString chaveDoDocumento(const DocumentoNFCe& d) {
    return montarChave(d.ide.cUF, d.ide.dhEmi.date(), d.emitente.CNPJ, d.ide.mod, d.ide.serie,
                       d.ide.nNF, d.ide.tpEmis, d.ide.cNF);
}

QByteArray gerarXmlNFCe(const DocumentoNFCe& d) {
    const QString chave = chaveDoDocumento(d);
    Doc doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* nfe = xmlNewNode(nullptr, BAD_CAST "NFe");
    xmlDocSetRootElement(doc.get(), nfe);
    // The null prefix makes this the default namespace, so the tags have no prefix.
    // validarNFeAntesDeAssinar depends on that when it searches for the literal "</NFe>".
    xmlSetNs(nfe, xmlNewNs(nfe, BAD_CAST NS_NFE, nullptr));
    xmlNode* inf = grupo(nfe, "infNFe");
    xmlNewProp(inf, BAD_CAST "versao", BAD_CAST "4.00");
    // The signature refers to this Id, so it must match the key exactly. The temporary byte array
    // lives until the end of the statement, and xmlNewProp copies the text before then.
    xmlNewProp(inf, BAD_CAST "Id", BAD_CAST("NFe" + chave).toLatin1().constData());
    ide(inf, d, chave);
    emitenteXml(inf, d.emitente);
    if (d.dest) dest(inf, *d.dest);
    // Each authorized reader gets its own autXML group holding one document number.
    for (const QString& a : d.autXML) documentoPessoa(grupo(inf, "autXML"), a);
    int nItem = 1;
    // Numbered from 1 in list order: three items get 1, 2 and 3.
    for (const Item& it : d.itens) det(inf, it, nItem++);
    total(inf, d.total);
    xmlNode* tr = grupo(inf, "transp");
    filho(tr, "modFrete", n(d.modFrete));
    if (!d.transportaNome.isEmpty()) filho(grupo(tr, "transporta"), "xNome", d.transportaNome);
    pag(inf, d);
    // Tested before the group is created, so that two blank texts do not leave an empty infAdic.
    if (!d.infAdFisco.trimmed().isEmpty() || !d.infCpl.trimmed().isEmpty()) {
        xmlNode* a = grupo(inf, "infAdic");
        if (!d.infAdFisco.trimmed().isEmpty()) filho(a, "infAdFisco", d.infAdFisco.trimmed());
        if (!d.infCpl.trimmed().isEmpty()) filho(a, "infCpl", d.infCpl.trimmed());
    }
    return escrever(doc.get());
}

} // namespace mesalto::fiscal
