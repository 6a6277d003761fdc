/*
 * Builds, searches and prints the XML trees and the number and date text of the fiscal layer on
 * top of libxml2. A tree starts in ler, which hands it over as an owning Doc; the node functions
 * then work on plain pointers into that tree, valid only while the Doc lives. Lookups take a null
 * node and give an empty result, so they can be chained without checks.
 */
#include "plataforma/fiscal/xml_p.h"
#include "plataforma/nucleo/frase_operador.h"

#include <cmath>
#include <libxml/parser.h>
#include <stdexcept>

namespace mesalto::fiscal::xml {

Doc ler(const QByteArray& texto) {
    // NONET keeps the parser from fetching anything over the network, and the other two flags keep
    // libxml2 quiet, so the exception below is the one report of a bad text.
    xmlDoc* d = xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d) throw erros::ErroOperador("XML inválido ou vazio");
    return Doc(d);
}

QByteArray escrever(xmlDoc* d, bool declaracao) {
    xmlChar* buf = nullptr;
    int n = 0;
    // libxml2 allocates buf and leaves it to the caller, hence the copy into r before xmlFree.
    xmlDocDumpMemoryEnc(d, &buf, &n, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(buf), n);
    xmlFree(buf);
    if (!declaracao && r.startsWith("<?xml")) r = r.mid(r.indexOf("?>") + 2);
    return r.trimmed();
}

QByteArray escreverNo(xmlDoc* d, xmlNode* n) {
    xmlBuffer* b = xmlBufferCreate();
    xmlNodeDump(b, d, n, 0, 0);
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

// The text variant escapes characters such as & and <, which xmlNewChild would take as markup.
// With no namespace given, the new element takes its parent's.
xmlNode* filho(xmlNode* pai, const char* nome, const QString& texto) {
    return xmlNewTextChild(pai, nullptr, BAD_CAST nome, BAD_CAST texto.toUtf8().constData());
}

xmlNode* grupo(xmlNode* pai, const char* nome) {
    return xmlNewChild(pai, nullptr, BAD_CAST nome, nullptr);
}

// Walks n and the siblings after it, going into each one's children before moving on; a caller who
// wants only the inside of a node passes its children.
xmlNode* achar(xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) return n;
        if (xmlNode* f = achar(n->children, nome)) return f;
    }
    return nullptr;
}

QString texto(xmlNode* n) {
    if (!n) return {};
    xmlChar* c = xmlNodeGetContent(n);
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return r;
}

QString textoDe(xmlNode* n, const char* nome) {
    if (!n) return {};
    // search only below n, not its siblings
    return texto(achar(n->type == XML_DOCUMENT_NODE ? n->children : n->children, nome));
}

QString atributo(xmlNode* n, const char* nome) {
    if (!n) return {};
    xmlChar* c = xmlGetProp(n, BAD_CAST nome);
    QString r = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return r;
}

QString dec(double v, int min, int max) {
    // round half away from zero at `max` places before printing
    const double f = std::pow(10.0, max);
    // The nudge lifts halves that binary stores slightly low: 1.005 at two places becomes
    // 100.49999999999999, then 101 after rounding, printed as 1.01.
    const double r = std::round(v * f + (v >= 0 ? 1e-9 : -1e-9)) / f;
    QString s = QString::number(r, 'f', max);
    // A small negative value can round to zero; -0.001 at two places prints 0.00, not -0.00.
    if (s.startsWith(QLatin1String("-")) && s.mid(1).toDouble() == 0) s = s.mid(1);
    const int ponto = s.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        // Cuts zeros only down to min places: 2.5 with min 2 and max 4 goes from 2.5000 to 2.50.
        int fim = s.size();
        while (fim - ponto - 1 > min && s.at(fim - 1) == QLatin1Char('0')) --fim;
        s.truncate(fim);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QString dataHora(const QDateTime& dt) {
    const int off = dt.offsetFromUtc();
    // The sign is printed apart because an offset of -1800 seconds has zero whole hours and would
    // lose it.
    const int h = std::abs(off) / 3600, m = (std::abs(off) % 3600) / 60;
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(off < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(h, 2, 10, QLatin1Char('0'))
               .arg(m, 2, 10, QLatin1Char('0'));
}

QDateTime lerDataHora(const QString& s) {
    QDateTime d = QDateTime::fromString(s.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

} // namespace mesalto::fiscal::xml
