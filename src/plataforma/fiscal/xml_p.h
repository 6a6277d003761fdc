#pragma once
// Small libxml2 helpers shared by the fiscal layer (internal).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <libxml/tree.h>
#include <memory>

namespace mesalto::fiscal::xml {

inline constexpr const char* NS_NFE = "http://www.portalfiscal.inf.br/nfe";

struct LiberarDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

// Parses text; throws std::runtime_error with a Portuguese message when it is not XML.
Doc ler(const QByteArray& texto);
// The document as UTF-8 text, without the XML declaration when asked.
QByteArray escrever(xmlDoc* d, bool declaracao = false);
// One element as text (namespace declarations it needs are kept).
QByteArray escreverNo(xmlDoc* d, xmlNode* n);

xmlNode* filho(xmlNode* pai, const char* nome, const QString& texto);
xmlNode* grupo(xmlNode* pai, const char* nome);
// First element below n (depth first, n included) with that local name.
xmlNode* achar(xmlNode* n, const char* nome);
QString texto(xmlNode* n);
// Text of the first element with that local name below n; empty when none.
QString textoDe(xmlNode* n, const char* nome);
QString atributo(xmlNode* n, const char* nome);

// Decimal with at least `min` and at most `max` places, dot separator.
QString dec(double v, int min, int max);
inline QString dec2(double v) { return dec(v, 2, 2); }
// "2026-01-05T12:30:00-03:00"
QString dataHora(const QDateTime& dt);
QDateTime lerDataHora(const QString& s);

} // namespace mesalto::fiscal::xml
