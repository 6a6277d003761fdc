#pragma once
// Validation against the official schemas (libxml2).

#include <QByteArray>
#include "plataforma/nucleo/frase_operador.h"
#include <QString>
#include <stdexcept>

namespace mesalto::fiscal {

// Folder of the official schemas: "Schemas/NFe" beside the program when it
// exists, else the copy in the source tree.
QString pastaEsquemas();
void definirPastaEsquemas(const QString& pasta);

// Its sentence names the element; libxml2's words are its original (the log).
class ErroEsquema : public erros::ErroOperador {
public:
    ErroEsquema(const QString& elemento, const QString& mensagem);
    const QString& elemento() const { return m_elemento; }
    const QString& texto() const { return m_texto; }
private:
    QString m_elemento, m_texto;
};

// Validates `xml` against the schema file (e.g. "nfe_v4.00.xsd"); throws
// ErroEsquema naming the first offending element.
void validarEsquema(const QByteArray& xml, const QString& arquivoEsquema);

// An unsigned NFC-e checked before signing: a stand-in signature is added to a
// copy so that everything but the signature values is checked.
void validarNFeAntesDeAssinar(const QByteArray& xmlSemAssinatura);

} // namespace mesalto::fiscal
