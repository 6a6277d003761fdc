#pragma once
// Reads stored fiscal XML (an NFC-e or nfeProc, an event answer, a voiding)
// into a small element tree the receipt and the reconciliation walk.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace mesalto::nfce {

struct NoXml {
    QString nome;                       // local name
    QString texto;                      // text of a leaf
    std::vector<std::pair<QString, QString>> atributos;
    std::vector<std::unique_ptr<NoXml>> filhos;

    // First element with that local name below this one (depth first, this
    // one included); nullptr when none.
    const NoXml* achar(const QString& nome) const;
    // Every direct child with that name.
    std::vector<const NoXml*> filhosChamados(const QString& nome) const;
    // Text of the first element with that name below; empty when none.
    QString texto_(const QString& nome) const;
    double numero(const QString& nome) const;
    QString atributo(const QString& nome) const;
};

// Throws std::runtime_error("XML inválido ...") when the text is not XML.
std::unique_ptr<NoXml> lerArvoreXml(const QByteArray& xml);

} // namespace mesalto::nfce
