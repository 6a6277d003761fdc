/*
 * Builds a sample consumer invoice and takes it through key, XML, schema check, signature and QR
 * code, with a negative case next to most positive ones. Certs makes throwaway certificates with
 * the openssl tool, documentoMisto fills an invoice whose totals agree with its items, and each
 * test alters its own copy. The order follows the document's life: XML is generated and checked,
 * then signed, then given its QR code group, then checked against the full schema. The openssl and
 * xmlsec1 tools must be installed, since signatures are also verified by a program other than the
 * code under test.
 */
#include "plataforma/fiscal/assinatura.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/fiscal/nfce_xml.h"
#include "plataforma/fiscal/qrcode.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace mesalto::fiscal;

namespace {

bool rodar(const QString& prog, const QStringList& args, QString* saida = nullptr) {
    QProcess p;
    // Merged, so that saida also holds what the tool wrote to standard error, which is where its
    // reason for failing usually is.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(prog, args);
    p.waitForFinished(60000);
    if (saida) *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A test CA and a signing certificate in a PFX, made with the openssl tool.
struct Certs {
    // Keys, requests and certificates all stay in this folder, and tests reopen ca.pem and
    // emit.pem from it, so the Certs object has to live as long as the test uses them.
    mesalto::teste::PastaTemporaria pasta;
    Certificado cert;
    // The steps depend on each other's files, so their order is fixed. EXPECT is used because
    // gtest's fatal assertions cannot return from a constructor; after a failed step the later
    // ones still run and report their own failures.
    Certs() {
        const QString d = pasta.caminho();
        EXPECT_TRUE(rodar("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key",
                                      "-out", d + "/ca.pem", "-days", "30", "-subj", "/CN=AC Teste"}));
        // The holder's name ends in a colon and the CNPJ, and lerCertificado is expected to give
        // that number back as cnpjCpf.
        EXPECT_TRUE(rodar("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/emit.key", "-out",
                                      d + "/emit.csr", "-subj", "/CN=RESTAURANTE TESTE:11222333000181"}));
        // Signed by the test CA rather than by itself, so that xmlsec1 can build the chain from
        // this certificate up to ca.pem.
        EXPECT_TRUE(rodar("openssl", {"x509", "-req", "-in", d + "/emit.csr", "-CA", d + "/ca.pem", "-CAkey",
                                      d + "/ca.key", "-CAcreateserial", "-out", d + "/emit.pem", "-days", "30"}));
        EXPECT_TRUE(rodar("openssl", {"pkcs12", "-export", "-out", d + "/emit.pfx", "-inkey", d + "/emit.key",
                                      "-in", d + "/emit.pem", "-passout", "pass:segredo"}));
        QFile f(d + "/emit.pfx");
        f.open(QIODevice::ReadOnly);
        cert = {f.readAll(), "segredo"};
        // the same certificate with its CA chain, as certificate files often come
        EXPECT_TRUE(rodar("openssl", {"pkcs12", "-export", "-out", d + "/cadeia.pfx", "-inkey", d + "/emit.key",
                                      "-in", d + "/emit.pem", "-certfile", d + "/ca.pem", "-passout", "pass:segredo"}));
        QFile g(d + "/cadeia.pfx");
        g.open(QIODevice::ReadOnly);
        comCadeia = {g.readAll(), "segredo"};
    }
    // Although declared below the constructor, this member is already built when the constructor's
    // body runs, so assigning it there is valid.
    Certificado comCadeia;
};

// The figures have to agree with each other. For the first item, 60 - 6 + 3 gives the base 57, and
// 18% of that is the ICMS of 10.26. For the invoice, 70 - 7 + 3.50 = 66.50, which is also what was
// paid less the change: 50 + 20 - 3.50. A test that changes an item's taxes must change the totals
// as well.
DocumentoNFCe documentoMisto() {
    DocumentoNFCe d;
    d.ide.cUF = 35;
    d.ide.cNF = 12345678;
    d.ide.serie = 1;
    d.ide.nNF = 1001;
    d.ide.dhEmi = QDateTime(QDate(2026, 3, 10), QTime(12, 30));
    d.ide.cMunFG = 3550308;
    d.emitente.CNPJ = "11222333000181";
    d.emitente.xNome = "Restaurante Teste Ltda";
    d.emitente.xFant = "Cantina & Cia";
    d.emitente.ender = {"Rua A", "100", "", "Centro", 3550308, "São Paulo", "SP", "01001000", "1133334444"};
    d.emitente.IE = "111111111111";
    d.emitente.CRT = 3;
    d.dest = Destinatario{"52998224725", "Consumidor", std::nullopt, 9};
    Item a;
    a.cProd = "10"; a.xProd = "Prato executivo"; a.NCM = "21069090"; a.CFOP = "5102"; a.uCom = a.uTrib = "UN";
    a.qCom = a.qTrib = 2; a.vUnCom = a.vUnTrib = 30; a.vProd = 60; a.vDesc = 6; a.vFrete = 3;
    a.icms.CST = "00"; a.icms.vBC = 57; a.icms.pICMS = 18; a.icms.vICMS = 10.26;
    a.pis = {"01", 57, 0.65, 0.37}; a.cofins = {"01", 57, 3, 1.71};
    IBSCBSItem r;
    r.CST = "000"; r.cClassTrib = "000001"; r.vBC = 57; r.uf = {0.1, 0.06}; r.mun = {0, 0}; r.vIBS = 0.06;
    r.cbs = {0.9, 0.51};
    a.ibscbs = r;
    // Copied from the first item, so whatever is not overwritten below, such as CFOP and unit,
    // stays the same in both.
    Item b = a;
    b.cProd = "20"; b.xProd = "Refrigerante"; b.NCM = "22021000"; b.qCom = b.qTrib = 1; b.vUnCom = b.vUnTrib = 10;
    // Clearing icms first drops the base, rate and value copied from the first item, which would
    // otherwise remain beside the new CST.
    b.vProd = 10; b.vDesc = 1; b.vFrete = 0.5; b.icms = {}; b.icms.CST = "60"; b.pis = {"04"}; b.cofins = {"04"};
    b.ibscbs = r;
    d.itens = {a, b};
    d.total.vBC = 57; d.total.vICMS = 10.26; d.total.vProd = 70; d.total.vDesc = 7; d.total.vFrete = 3.5;
    d.total.vPIS = 0.37; d.total.vCOFINS = 1.71; d.total.vNF = 66.5;
    // Both items carry the same group r, so these totals are twice its values: 57 + 57 = 114, 0.06
    // + 0.06 = 0.12 and 0.51 + 0.51 = 1.02.
    TotaisIBSCBS t; t.vBCIBSCBS = 114; t.vIBSUF = 0.12; t.vIBS = 0.12; t.vCBS = 1.02;
    d.total.ibscbs = t;
    d.pag = {{"01", "", 50, false}, {"03", "", 20, true, 2, "", "99", ""}};
    d.vTroco = 3.5;
    return d;
}

} // namespace

TEST(ChaveAcesso, digitoVerificadorModulo11) {
    // check digits worked out by hand (modulo 11, weights 2..9 from the right)
    EXPECT_EQ(digitoChave("3520051111111111111155001000000001100000001"), 6);
    // Here the weighted sum is 197; 197 mod 11 is 10, and 11 - 10 = 1. In the case above the sum
    // is 225, the remainder 5 and the digit 6.
    EXPECT_EQ(digitoChave("4117030000000000000065001000000001100000000"), 1);
    // The key joins fixed-width fields: state 35, year and month 2603, the CNPJ, model 65, series
    // 001, number 000001001, emission type 1, code 12345678 and the check digit 6. Series and
    // number are padded with zeros, and the day of the date is not used.
    const QString k = montarChave(35, QDate(2026, 3, 10), "11222333000181", 65, 1, 1001, 1, 12345678);
    EXPECT_EQ(k, "35260311222333000181650010000010011123456786");
    EXPECT_TRUE(chaveValida(k));
    QString errada = k;
    // Index 43 is the last of the 44 characters. The 6 becomes 7 and the other 43 stay, so the
    // refusal can come from the check digit alone; the modulo keeps a 9 from leaving the digits.
    errada[43] = QChar('0' + (k.at(43).digitValue() + 1) % 10);
    EXPECT_FALSE(chaveValida(errada));
    // weights 2..9 from the right; remainder 0 or 1 gives 0
    EXPECT_EQ(digitoChave("0000000000000000000000000000000000000000000"), 0);
    // The last 1 has weight 2, so the sum is 2 and the digit 11 - 2 = 9. This also shows that the
    // weights start from the right.
    EXPECT_EQ(digitoChave("0000000000000000000000000000000000000000001"), 9);
    // Text that is not a key must end in an exception, never in a file name that leads to another
    // folder.
    EXPECT_THROW(chaveParaArquivo("../../etc/passwd"), std::invalid_argument);
}

TEST(NFCeFiscal, vendaMistaValidaAssinaEVerificaComXmlsec) {
    Certs c;
    DocumentoNFCe d = documentoMisto();
    const QByteArray xml = gerarXmlNFCe(d);
    ASSERT_NO_THROW(validarNFeAntesDeAssinar(xml));
    const QString chave = chaveDoDocumento(d);
    EXPECT_TRUE(chaveValida(chave));
    EXPECT_TRUE(xml.contains(("Id=\"NFe" + chave + "\"").toLatin1()));
    QByteArray assinado = assinarXml(xml, "infNFe", c.cert);
    DadosQRCode q{"https://sefaz.teste/qr", chave, 3, 2, false, d.ide.dhEmi, d.total.vNF, "52998224725"};
    const QString qr = textoQRCode(q);
    // In version 3, outside contingency, the text holds just the key, the version and the
    // environment; the date, total and consumer's document given in q must not appear in it.
    EXPECT_EQ(qr, "https://sefaz.teste/qr?p=" + chave + "|3|2");
    // The group is added after signing. The signature covers the infNFe element and this group
    // stays outside it, so the verification below must still pass.
    assinado = inserirInfNFeSupl(assinado, qr, "https://sefaz.teste/consulta");
    ASSERT_NO_THROW(validarEsquema(assinado, "nfe_v4.00.xsd"));
    const QString arq = c.pasta.arquivo("nfe.xml");
    QFile f(arq);
    f.open(QIODevice::WriteOnly);
    f.write(assinado);
    f.close();
    QString saida;
    // Without a DTD, xmlsec1 does not know that Id on infNFe is an identifier, and the signature's
    // reference would not be found; --id-attr tells it.
    EXPECT_TRUE(rodar("xmlsec1", {"--verify", "--id-attr:Id", "infNFe", "--trusted-pem", c.pasta.arquivo("ca.pem"), arq},
                      &saida))
        << saida.toStdString();
    // a changed value breaks the signature
    QByteArray alterado = assinado;
    // The text must match the generated XML exactly, two decimals included. If it were not found,
    // the file would stay intact, xmlsec1 would accept it and the EXPECT_FALSE below would fail.
    alterado.replace("<vNF>66.50</vNF>", "<vNF>6.50</vNF>");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(alterado);
    f.close();
    EXPECT_FALSE(rodar("xmlsec1", {"--verify", "--id-attr:Id", "infNFe", "--trusted-pem", c.pasta.arquivo("ca.pem"), arq}));
}

TEST(NFCeFiscal, simplesNacionalComCsosnEContingenciaQrVersao2) {
    Certs c;
    DocumentoNFCe d = documentoMisto();
    d.emitente.CRT = 1;
    for (Item& it : d.itens) {
        it.icms = {};
        it.icms.CSOSN = "102";
        // The group leaves the items here and the totals just below, so that no total is left
        // without items behind it.
        it.ibscbs.reset();
    }
    d.total.ibscbs.reset();
    d.total.vBC = d.total.vICMS = 0;
    // Set before the XML and the key are made, because the emission type is part of the key. The
    // contingency's time and reason go with it.
    d.ide.tpEmis = 9;
    d.ide.dhCont = d.ide.dhEmi;
    d.ide.xJust = "Sem Retorno da Sefaz de Origem!";
    const QByteArray xml = gerarXmlNFCe(d);
    ASSERT_NO_THROW(validarNFeAntesDeAssinar(xml));
    EXPECT_TRUE(xml.contains("<CSOSN>102</CSOSN>"));
    QByteArray assinado = assinarXml(xml, "infNFe", c.cert);
    // The version 2 contingency text includes the signature's digest, so the document has to be
    // signed before q can be filled.
    DadosQRCode q{"https://sefaz.teste/qr", chaveDoDocumento(d), 2, 2, true, d.ide.dhEmi, d.total.vNF, "52998224725",
                  "1", "CSC-SECRETO", valorDigest(assinado)};
    assinado = inserirInfNFeSupl(assinado, textoQRCode(q), "https://sefaz.teste/consulta");
    EXPECT_NO_THROW(validarEsquema(assinado, "nfe_v4.00.xsd"));
    // The taxpayer's code takes part in the QR code's calculation but must not be readable in the
    // document.
    EXPECT_FALSE(assinado.contains("CSC-SECRETO"));
}

TEST(NFCeFiscal, erroDeEsquemaNomeiaOElemento) {
    DocumentoNFCe d = documentoMisto();
    d.itens[0].NCM = "123";
    try {
        validarNFeAntesDeAssinar(gerarXmlNFCe(d));
        // Reached when validation accepts the bad NCM. An exception of a type other than
        // ErroEsquema is not caught here, and gtest reports it as a failure too.
        FAIL() << "esperava erro de esquema";
    } catch (const ErroEsquema& e) {
        EXPECT_TRUE(e.elemento().contains("NCM")) << e.what();
    }
}

TEST(NFCeFiscal, certificadoComSenhaErradaERecusado) {
    Certs c;
    // Same PFX bytes with another password, so the password is the sole reason for the refusal.
    Certificado errado{c.cert.pfx, "outra"};
    EXPECT_THROW(assinarXml(gerarXmlNFCe(documentoMisto()), "infNFe", errado), ErroAssinatura);
    EXPECT_EQ(lerCertificado(c.cert).cnpjCpf, "11222333000181");
    EXPECT_FALSE(matrizQRCode("https://sefaz.teste/qr?p=1|3|2").empty());
}

TEST(NFCeFiscal, verificacaoDaAssinaturaPeloCertificadoDoDocumento) {
    Certs c;
    const QByteArray assinado = assinarXml(gerarXmlNFCe(documentoMisto()), "infNFe", c.cert);
    EXPECT_NO_THROW(verificarAssinatura(assinado, "infNFe"));
    // inside an nfeProc, after the QR code group was added
    const QByteArray proc = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
                            inserirInfNFeSupl(assinado, "https://sefaz.teste/qr?p=1", "https://sefaz.teste/c") +
                            "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
    EXPECT_NO_THROW(verificarAssinatura(proc, "infNFe"));
    // Each case hits a different part: the signed content, the signature's own value (AAAA is
    // three zero bytes in base64) and the certificate, whose bytes are shifted by three.
    struct Caso {
        const char* de;
        const char* para;
    } casos[] = {{"<vNF>66.50</vNF>", "<vNF>6.50</vNF>"},
                 {"<SignatureValue>", "<SignatureValue>AAAA"},
                 {"<X509Certificate>", "<X509Certificate>MIIB"}};
    for (const Caso& k : casos) {
        QByteArray alterado = assinado;
        alterado.replace(k.de, k.para);
        // Guards against a pattern that is not in the XML: the document would be unchanged, and
        // the case would say nothing about tampering.
        ASSERT_NE(alterado, assinado) << k.de;
        EXPECT_THROW(verificarAssinatura(alterado, "infNFe"), ErroAssinatura) << k.de;
    }
    EXPECT_THROW(verificarAssinatura(gerarXmlNFCe(documentoMisto()), "infNFe"), ErroAssinatura) << "unsigned";
}

TEST(NFCeFiscal, certificadoComCadeiaAssinaComUmSoCertificado) {
    Certs c;
    DocumentoNFCe d = documentoMisto();
    QByteArray assinado = assinarXml(gerarXmlNFCe(d), "infNFe", c.comCadeia);
    EXPECT_EQ(assinado.count("<X509Certificate>"), 1);
    // the one certificate is the signer's, not the CA's
    QFile pem(c.pasta.arquivo("emit.pem"));
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    QByteArray b64;
    // A PEM file is the certificate's base64 between two dashed lines; without those and the line
    // breaks it can be compared with the XML's content.
    for (const QByteArray& l : pem.readAll().split('\n'))
        if (!l.startsWith("-----")) b64 += l.trimmed();
    // 17 is the length of the opening tag, so ini points to the first base64 character.
    const qsizetype ini = assinado.indexOf("<X509Certificate>") + 17;
    QByteArray noXml = assinado.mid(ini, assinado.indexOf("</X509Certificate>") - ini);
    noXml.replace("\n", "").replace("\r", "");
    EXPECT_EQ(noXml, b64);
    assinado = inserirInfNFeSupl(assinado, "https://sefaz.teste/qr?p=" + chaveDoDocumento(d) + "|3|2",
                                 "https://sefaz.teste/consulta");
    EXPECT_NO_THROW(validarEsquema(assinado, "nfe_v4.00.xsd"));
    EXPECT_NO_THROW(verificarAssinatura(assinado, "infNFe"));
}
