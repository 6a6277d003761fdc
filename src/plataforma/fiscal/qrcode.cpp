/*
 * Builds the QR code text of an NFC-e, puts such a text into the signed XML and turns a text into
 * a matrix of modules. The functions share no state. textoQRCode joins fields with '|' and closes
 * them, where the version asks for it, with a hash or a signature over the text so far, so field
 * order is part of the result. A failed encoding throws ErroOperador.
 */
#include "plataforma/fiscal/qrcode.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/fiscal/xml_p.h"

#include <QCryptographicHash>
#include <qrencode.h>
#include <stdexcept>

namespace mesalto::fiscal {

QString textoQRCode(const DadosQRCode& d) {
    const QString amb = QString::number(d.tpAmb);
    QString p;
    if (d.versao == 2) {
        // The number conversion drops leading zeros, so "000001" becomes "1"; a text that is not a
        // number gives "0".
        const QString id = QString::number(d.idToken.trimmed().toInt());
        if (!d.offline) {
            p = d.chave + "|2|" + amb + "|" + id;
        } else {
            const QString dia = d.dhEmi.toString(QStringLiteral("dd"));
            // Hex of the characters of the digest text as it stands, without decoding it first:
            // "Ab" becomes "4162".
            const QString digHex = QString::fromLatin1(d.digestValue.toLatin1().toHex());
            p = d.chave + "|2|" + amb + "|" + dia + "|" + xml::dec2(d.vNF) + "|" + digHex + "|" + id;
        }
        // The CSC is joined to the text without a separator and only for hashing; it never enters
        // p.
        const QByteArray hash =
            QCryptographicHash::hash((p + d.csc.trimmed()).toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .toUpper();
        p += "|" + QString::fromLatin1(hash);
    } else {
        // Any version other than 2 takes this layout. Online it ends here, with neither hash nor
        // signature.
        p = d.chave + "|3|" + amb;
        if (d.offline) {
            const QString doc = d.destDoc;
            // Eleven digits give "2", any other length "1". Without a consumer both fields stay
            // empty, but their separators remain.
            const QString tp = doc.isEmpty() ? QString() : (doc.size() == 11 ? "2" : "1");
            p += "|" + d.dhEmi.toString(QStringLiteral("dd")) + "|" + xml::dec2(d.vNF) + "|" + tp +
                 "|" + doc;
            // The signature covers p exactly as built up to here, so a new field must be added
            // before this line.
            p += "|" + QString::fromLatin1(assinarTexto(p.toUtf8(), d.certificado));
        }
    }
    return d.urlBase + "?p=" + p;
}

QByteArray inserirInfNFeSupl(const QByteArray& xmlAssinado, const QString& qrCode,
                             const QString& urlChave) {
    xml::Doc doc = xml::ler(xmlAssinado);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* sig = nullptr;
    // Looks only at direct children of the root.
    for (xmlNode* n = raiz->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature")) sig = n;
    xmlNode* supl = xmlNewNode(raiz->ns, BAD_CAST "infNFeSupl");
    xmlNode* qr = xmlNewNode(raiz->ns, BAD_CAST "qrCode");
    const QByteArray qrTxt = qrCode.toUtf8();
    // CDATA carries the text unescaped, so a '&' in the address stays as it is.
    xmlAddChild(qr, xmlNewCDataBlock(doc.get(), BAD_CAST qrTxt.constData(), int(qrTxt.size())));
    xmlAddChild(supl, qr);
    xmlNewTextChild(supl, raiz->ns, BAD_CAST "urlChave", BAD_CAST urlChave.toUtf8().constData());
    if (sig) xmlAddPrevSibling(sig, supl);
    else xmlAddChild(raiz, supl);
    return xml::escrever(doc.get());
}

std::vector<std::vector<bool>> matrizQRCode(const QString& texto) {
    const QByteArray t = texto.toUtf8();
    // Version 0 lets the library pick the symbol size; the final 1 keeps upper and lower case
    // distinct.
    QRcode* q = QRcode_encodeString(t.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!q) throw erros::ErroOperador("Não foi possível gerar o QR code");
    std::vector<std::vector<bool>> m(size_t(q->width), std::vector<bool>(size_t(q->width)));
    // Only the lowest bit of a module byte tells dark from light; the others are library flags.
    for (int y = 0; y < q->width; ++y)
        for (int x = 0; x < q->width; ++x) m[size_t(y)][size_t(x)] = q->data[y * q->width + x] & 1;
    QRcode_free(q);
    return m;
}

} // namespace mesalto::fiscal
