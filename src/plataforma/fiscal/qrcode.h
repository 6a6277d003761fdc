#pragma once
// QR code of the NFC-e: its text (versions 2 and 3 of the layout), the
// supplementary group that carries it, and the module matrix (libqrencode).

#include "plataforma/fiscal/assinatura.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace mesalto::fiscal {

struct DadosQRCode {
    QString urlBase;        // the state's QR code address
    QString chave;
    int versao = 3;         // 2 or 3
    int tpAmb = 2;
    bool offline = false;   // tpEmis 9
    QDateTime dhEmi;
    double vNF = 0;
    QString destDoc;        // consumer CPF/CNPJ digits, empty when none
    QString idToken{}, csc{};   // version 2 (the CSC is a secret)
    QString digestValue{};      // version 2 offline: the signature's DigestValue
    Certificado certificado{};  // version 3 offline: signs the text
};

// The full QR code text ("<url>?p=...").
QString textoQRCode(const DadosQRCode& d);

// Inserts <infNFeSupl> (qrCode, urlChave) right before the signature.
QByteArray inserirInfNFeSupl(const QByteArray& xmlAssinado, const QString& qrCode,
                             const QString& urlChave);

// QR code modules, row by row (true = dark), error correction level M.
std::vector<std::vector<bool>> matrizQRCode(const QString& texto);

} // namespace mesalto::fiscal
