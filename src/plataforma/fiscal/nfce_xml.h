#pragma once
// Writes an NFC-e document as layout 4.00 XML (unsigned, without the QR code
// group), in the order of the official schema.

#include "plataforma/fiscal/documento.h"

#include <QByteArray>

namespace mesalto::fiscal {

// The access key the document gets (its ide and emitter fields).
QString chaveDoDocumento(const DocumentoNFCe& d);

// "<NFe xmlns=...><infNFe versao="4.00" Id="NFe<key>">...</infNFe></NFe>".
// Throws std::invalid_argument naming the field for values the layout cannot
// carry (an unknown ICMS situation, a missing key part).
QByteArray gerarXmlNFCe(const DocumentoNFCe& d);

} // namespace mesalto::fiscal
