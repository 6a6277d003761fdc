#pragma once
// XML signature of fiscal documents (enveloped, inclusive C14N, RSA-SHA1 and
// SHA-1 digest as the layout requires) with xmlsec1 over OpenSSL. The
// certificate is a PKCS#12 held in memory; it is never written to disk.

#include <QByteArray>
#include "plataforma/nucleo/frase_operador.h"
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace mesalto::fiscal {

struct Certificado {
    QByteArray pfx;
    QByteArray senha;
    bool vazio() const { return pfx.isEmpty(); }
};

class ErroAssinatura : public erros::ErroOperador {
public:
    explicit ErroAssinatura(const std::string& m) : erros::ErroOperador(FraseDoSistema{QString::fromStdString(m)}) {}
    explicit ErroAssinatura(const char* m) : ErroAssinatura(std::string(m)) {}
};

struct InfoCertificado {
    QString cnpjCpf;     // digits from the subject, when present
    QString titular;     // subject common name
    QDateTime validade;  // notAfter
    QString numeroSerie; // serial number, upper-case hex
};

// Reads the certificate; throws ErroAssinatura (wrong password, not a PKCS#12).
InfoCertificado lerCertificado(const Certificado& c);

// Signs the element `elemento` (e.g. "infNFe", "infInut", "infEvento") whose
// "Id" attribute is the reference; the Signature goes as the last child of
// that element's parent. Returns the signed document.
QByteArray assinarXml(const QByteArray& xml, const char* elemento, const Certificado& c);

// The DigestValue (base64 text) of a signed document; empty when none.
QString valorDigest(const QByteArray& xmlAssinado);

// Checks the signature of the element `elemento` of a signed document (also
// inside an nfeProc, ProcInutNFe or procEventoNFe) with the certificate the
// signature carries in its KeyInfo: the reference must point at that element's
// Id and digest and signature values must match. Whether the certificate is
// trusted is not judged here. Throws ErroAssinatura naming the fault.
void verificarAssinatura(const QByteArray& xml, const char* elemento);

// RSA-SHA1 signature of `dados` with the certificate's key, base64.
QByteArray assinarTexto(const QByteArray& dados, const Certificado& c);

} // namespace mesalto::fiscal
