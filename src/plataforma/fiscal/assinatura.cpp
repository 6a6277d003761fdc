/*
 * Signs and checks fiscal XML, and reads certificate data, with the PFX reopened from memory on
 * each use. abrirP12() unpacks it into a P12, which frees the OpenSSL objects on every exit,
 * including a throw. For XML signing, chaveDeAssinatura() turns that into an xmlsec key, and
 * assinarXml() builds an empty signature template that xmlsec then fills in. verificarAssinatura()
 * takes its key from the document instead, and assinarTexto() uses OpenSSL alone. The xmlsec paths
 * must run iniciarXmlsec() first; faults in the certificate or signature are thrown as
 * ErroAssinatura.
 */
#include "plataforma/fiscal/assinatura.h"

#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/xml_p.h"

#include <mutex>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/bn.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace mesalto::fiscal {

namespace {

// Initialises xmlsec once per process, also when several threads arrive together. A failure is
// remembered: later calls throw again without a new attempt.
void iniciarXmlsec() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        // failures reach the caller as ErroAssinatura; nothing goes to stderr
        if (ok) xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
    if (!ok) throw ErroAssinatura("Não foi possível iniciar a biblioteca de assinatura XML");
}

// Owns what PKCS12_parse hands out. The free functions accept null, so a partly filled object is
// released correctly. Pass it by reference only, since a copy would free the same pointers twice.
struct P12 {
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    ~P12() {
        EVP_PKEY_free(chave);
        X509_free(cert);
        sk_X509_pop_free(ca, X509_free);
    }
};

void abrirP12(const Certificado& c, P12& p) {
    if (c.vazio()) throw ErroAssinatura("Certificado digital não configurado");
    BIO* b = BIO_new_mem_buf(c.pfx.constData(), int(c.pfx.size()));
    PKCS12* p12 = d2i_PKCS12_bio(b, nullptr);
    BIO_free(b);
    if (!p12) throw ErroAssinatura("O certificado digital não é um arquivo PFX válido");
    const int ok = PKCS12_parse(p12, c.senha.constData(), &p.chave, &p.cert, &p.ca);
    PKCS12_free(p12);
    // Parsing can succeed on a PFX that holds no private key or no matching certificate, so both
    // pointers are tested besides the result.
    if (!ok || !p.chave || !p.cert)
        throw ErroAssinatura("Senha do certificado digital incorreta ou certificado sem chave");
}

// The signing key with only the signer's own certificate: a PFX often carries
// its CA chain too, and the layout takes exactly one X509Certificate.
xmlSecKey* chaveDeAssinatura(const Certificado& c) {
    // Needs iniciarXmlsec() to have run, which assinarXml() does first. The caller owns the
    // returned key until it gives it to a context.
    P12 p;
    abrirP12(c, p);
    BIO* b = BIO_new(BIO_s_mem());
    // The key crosses from OpenSSL to xmlsec as unencrypted PEM in a memory BIO.
    const bool ok = PEM_write_bio_PrivateKey(b, p.chave, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    char* dados = nullptr;
    const long tam = BIO_get_mem_data(b, &dados);
    xmlSecKey* chave = ok ? xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(dados),
                                                        static_cast<xmlSecSize>(tam), xmlSecKeyDataFormatPem,
                                                        nullptr, nullptr, nullptr)
                          : nullptr;
    // dados points into the BIO's own buffer, so the plain key is wiped after xmlsec has read it
    // and before BIO_free releases that memory.
    OPENSSL_cleanse(dados, size_t(tam));
    BIO_free(b);
    if (!chave) throw ErroAssinatura("Chave do certificado digital ilegível");
    // i2d_X509 allocates the DER buffer itself because der starts as null; OPENSSL_free below
    // returns it on both outcomes.
    unsigned char* der = nullptr;
    const int tamDer = i2d_X509(p.cert, &der);
    const int r = tamDer > 0 ? xmlSecCryptoAppKeyCertLoadMemory(chave, der, static_cast<xmlSecSize>(tamDer),
                                                                xmlSecKeyDataFormatCertDer)
                             : -1;
    OPENSSL_free(der);
    if (r < 0) {
        xmlSecKeyDestroy(chave);
        throw ErroAssinatura("Certificado digital ilegível");
    }
    return chave;
}

} // namespace

InfoCertificado lerCertificado(const Certificado& c) {
    P12 p;
    abrirP12(c, p);
    InfoCertificado info;
    X509_NAME* nome = X509_get_subject_name(p.cert);
    char cn[512] = {0};
    // Without a common name cn stays all zeros, which leaves titular and cnpjCpf empty. Longer
    // names are cut at 511 bytes.
    X509_NAME_get_text_by_NID(nome, NID_commonName, cn, sizeof cn);
    info.titular = QString::fromUtf8(cn);
    // the ICP-Brasil common name ends with ":<CNPJ>"
    const int dp = info.titular.lastIndexOf(QLatin1Char(':'));
    // The last colon is used, so a name with its own colon still works: "LOJA A:B:123" gives 123.
    if (dp >= 0) info.cnpjCpf = somenteDigitos(info.titular.mid(dp + 1));
    const ASN1_TIME* fim = X509_get0_notAfter(p.cert);
    struct tm t {};
    // struct tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 2 mean March
    // 2025. If the conversion fails, validade stays invalid.
    if (ASN1_TIME_to_tm(fim, &t))
        info.validade = QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                                  QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
    // Serial numbers may be wider than any built-in integer, hence the big number on the way to
    // hex.
    if (BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(p.cert), nullptr)) {
        if (char* hex = BN_bn2hex(bn)) {
            info.numeroSerie = QString::fromLatin1(hex).toUpper();
            OPENSSL_free(hex);
        }
        BN_free(bn);
    }
    return info;
}

QByteArray assinarXml(const QByteArray& xmlTexto, const char* elemento, const Certificado& c) {
    iniciarXmlsec();
    if (c.vazio()) throw ErroAssinatura("Certificado digital não configurado");
    xml::Doc doc = xml::ler(xmlTexto);
    xmlNode* alvo = xml::achar(xmlDocGetRootElement(doc.get()), elemento);
    if (!alvo) throw ErroAssinatura(std::string("Elemento a assinar não encontrado: ") + elemento);
    xmlAttr* id = xmlHasProp(alvo, BAD_CAST "Id");
    if (!id) throw ErroAssinatura("Elemento a assinar sem atributo Id");
    xmlChar* valorId = xmlNodeListGetString(doc.get(), id->children, 1);
    const QByteArray uri = QByteArray("#") + reinterpret_cast<const char*>(valorId);
    // Without a DTD libxml2 does not know that "Id" is an identifier, and the "#..." reference
    // would not resolve. xmlAddID keeps its own copy of the value, so valorId can be freed right
    // after.
    xmlAddID(nullptr, doc.get(), valorId, id);
    xmlFree(valorId);

    xmlNode* sig = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId,
                                             xmlSecTransformRsaSha1Id, nullptr);
    if (!sig) throw ErroAssinatura("Falha ao criar a assinatura");
    // The signature has to be in the tree before signing, since the reference is resolved in its
    // document; from here the document owns it.
    xmlAddChild(alvo->parent, sig);
    xmlNode* ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr,
                                                   BAD_CAST uri.constData(), nullptr);
    // Transforms run in the order they are added: the signature is excluded first, then the
    // remaining nodes become the canonical bytes that are hashed.
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
    xmlNode* ki = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNode* x509 = xmlSecTmplKeyInfoAddX509Data(ki);
    // This node is an empty placeholder; signing fills it with the certificate attached to the
    // key.
    xmlSecTmplX509DataAddCertificate(x509);

    xmlSecKey* chave = chaveDeAssinatura(c);
    xmlSecDSigCtx* ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave; // owned by the context from here
    const int r = xmlSecDSigCtxSign(ctx, sig);
    // Destroyed before the result is tested, so a failed signing also releases the context and the
    // key.
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0) throw ErroAssinatura("Falha ao assinar o XML");
    return xml::escrever(doc.get());
}

void verificarAssinatura(const QByteArray& texto, const char* elemento) {
    iniciarXmlsec();
    xml::Doc doc = xml::ler(texto);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* alvo = xml::achar(raiz, elemento);
    if (!alvo) throw ErroAssinatura(std::string("Elemento assinado não encontrado: ") + elemento);
    xmlAttr* id = xmlHasProp(alvo, BAD_CAST "Id");
    if (!id) throw ErroAssinatura("Elemento assinado sem atributo Id");
    xmlChar* valorId = xmlNodeListGetString(doc.get(), id->children, 1);
    // only the signed element is an ID: a reference to anything else fails
    xmlAddID(nullptr, doc.get(), valorId, id);
    xmlFree(valorId);

    xmlNode* sig = nullptr;
    // Looks only among the siblings of the signed element, where assinarXml() puts the signature;
    // if there are several, the last one is used.
    for (xmlNode* n = alvo->parent ? alvo->parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature")) sig = n;
    if (!sig) throw ErroAssinatura("Documento sem assinatura digital");
    xmlNode* certNo = xml::achar(sig, "X509Certificate");
    if (!certNo) throw ErroAssinatura("Assinatura sem o certificado digital");
    // Decoding skips line breaks inside the base64 text, so a wrapped certificate is read too.
    const QByteArray der = QByteArray::fromBase64(xml::texto(certNo).toLatin1());
    xmlSecKey* chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(der.constData()),
                                                    static_cast<xmlSecSize>(der.size()),
                                                    xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!chave) throw ErroAssinatura("Certificado da assinatura ilegível");
    xmlSecDSigCtx* ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave; // owned by the context from here
    // the references may only be same-document ones
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    const int r = xmlSecDSigCtxVerify(ctx, sig);
    // A non-negative result only says that the check could run. A digest or signature that does
    // not match shows in the status, which must be read before the context is destroyed.
    const bool valida = r >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0) throw ErroAssinatura("Não foi possível verificar a assinatura digital");
    if (!valida) throw ErroAssinatura("Assinatura digital inválida: o documento foi alterado depois de assinado");
}

QString valorDigest(const QByteArray& xmlAssinado) {
    // Any standard exception while reading ends as an empty string, so a caller must test for
    // empty rather than catch.
    try {
        xml::Doc d = xml::ler(xmlAssinado);
        return xml::texto(xml::achar(xmlDocGetRootElement(d.get()), "DigestValue")).trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray assinarTexto(const QByteArray& dados, const Certificado& c) {
    P12 p;
    abrirP12(c, p);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t tam = 0;
    QByteArray sig;
    // The first Final call, with a null buffer, only reports the size needed. A 2048-bit RSA key
    // gives 256 bytes, which become 344 base64 characters.
    bool ok = EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, p.chave) == 1 &&
              EVP_DigestSignUpdate(md, dados.constData(), size_t(dados.size())) == 1 &&
              EVP_DigestSignFinal(md, nullptr, &tam) == 1;
    if (ok) {
        sig.resize(qsizetype(tam));
        ok = EVP_DigestSignFinal(md, reinterpret_cast<unsigned char*>(sig.data()), &tam) == 1;
        // The second Final call sets tam to the length really written, which may be below the size
        // first reported.
        sig.resize(qsizetype(tam));
    }
    EVP_MD_CTX_free(md);
    if (!ok) throw ErroAssinatura("Falha ao assinar com o certificado digital");
    return sig.toBase64();
}

} // namespace mesalto::fiscal
