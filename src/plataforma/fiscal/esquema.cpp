/*
 * Checks XML bytes against an XSD file with libxml2 and turns the first problem found into one
 * exception that names the element. The schema path comes from a folder set at run time or from a
 * default search, and a parsed schema is reused on later calls. One mutex guards both the folder
 * setting and the schema cache. The check made before signing goes through the same validation,
 * after adding a signature block to its own copy of the document.
 */
#include "plataforma/fiscal/esquema.h"

#include "plataforma/fiscal/xml_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <libxml/xmlschemas.h>

namespace mesalto::fiscal {

namespace {
QString g_pasta;
QMutex g_mutex;

struct Coletor {
    QString elemento, mensagem;
};

// libxml2 calls this during validation, once per error. The first non-empty message wins and later
// ones return early, because they are often consequences of the first.
void aoErro(void* ud, const xmlError* e) {
    auto* c = static_cast<Coletor*>(ud);
    if (!c->mensagem.isEmpty() || !e) return;
    c->mensagem = QString::fromUtf8(e->message).trimmed();
    if (e->node) {
        auto* no = static_cast<xmlNode*>(e->node);
        // path of element names ("infNFe/det/prod/NCM"), readable for the operator
        QStringList partes;
        // Climbs to the root and stops at the document node. A starting node that is not an
        // element leaves the path empty, and validarEsquema then reports "(documento)".
        for (xmlNode* n = no; n && n->type == XML_ELEMENT_NODE; n = n->parent)
            partes.prepend(QString::fromUtf8(reinterpret_cast<const char*>(n->name)));
        c->elemento = partes.join(QLatin1Char('/'));
    }
}
} // namespace

ErroEsquema::ErroEsquema(const QString& elemento, const QString& mensagem)
    : erros::ErroOperador(erros::Frase("Erro de esquema no elemento {elemento} (o detalhe está no log de erros).",
                                       {{"elemento", elemento}})),
      m_elemento(elemento), m_texto(mensagem) {
    DefinirOriginal(mensagem);
}

QString pastaEsquemas() {
    QMutexLocker l(&g_mutex);
    // A folder that was set wins without a check that it exists.
    if (!g_pasta.isEmpty()) return g_pasta;
    if (QCoreApplication::instance()) {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/NFe");
        if (QFileInfo::exists(p + QStringLiteral("/nfe_v4.00.xsd"))) return p;
    }
    return QStringLiteral(MESALTO_ESQUEMAS_NFE_FONTE);
}

void definirPastaEsquemas(const QString& pasta) {
    QMutexLocker l(&g_mutex);
    g_pasta = pasta;
}

void validarEsquema(const QByteArray& xml, const QString& arquivoEsquema) {
    // Must run before the lock below: pastaEsquemas takes the same non-recursive mutex and would
    // deadlock. The full path is the cache key, so changing the folder loads another schema.
    const QString caminho = QDir(pastaEsquemas()).filePath(arquivoEsquema);
    // parsed schemas are kept per file; libxml2 schemas are read-only once built
    static QHash<QString, xmlSchema*> cache;
    xmlSchema* esquema = nullptr;
    {
        QMutexLocker l(&g_mutex);
        esquema = cache.value(caminho);
        if (!esquema) {
            xmlSchemaParserCtxt* pc = xmlSchemaNewParserCtxt(QFile::encodeName(caminho).constData());
            esquema = pc ? xmlSchemaParse(pc) : nullptr;
            if (pc) xmlSchemaFreeParserCtxt(pc);
            // A failed load is not cached, so the next call tries again.
            if (!esquema)
                throw ErroEsquema(arquivoEsquema, QStringLiteral("esquema não encontrado em ") + caminho);
            cache.insert(caminho, esquema);
        }
    }
    xml::Doc doc = [&] {
        try {
            return xml::ler(xml);
        } catch (const std::exception&) {
            throw ErroEsquema(QStringLiteral("(documento)"), QStringLiteral("XML mal formado"));
        }
    }();
    xmlSchemaValidCtxt* vc = xmlSchemaNewValidCtxt(esquema);
    Coletor col;
    xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(aoErro), &col);
    const int r = xmlSchemaValidateDoc(vc, doc.get());
    xmlSchemaFreeValidCtxt(vc);
    // Positive means invalid and negative means libxml2 failed internally; both reject the
    // document.
    if (r != 0)
        throw ErroEsquema(col.elemento.isEmpty() ? QStringLiteral("(documento)") : col.elemento,
                          col.mensagem.isEmpty() ? QStringLiteral("documento inválido") : col.mensagem);
}

void validarNFeAntesDeAssinar(const QByteArray& xmlSemAssinatura) {
    static const QByteArray assinaturaVazia =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
        "<Reference URI=\"#NFe0\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
        "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>"
        "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA"
        "</X509Certificate></X509Data></KeyInfo></Signature>";
    QByteArray copia = xmlSemAssinatura;
    const int fim = copia.lastIndexOf("</NFe>");
    if (fim < 0) throw ErroEsquema(QStringLiteral("NFe"), QStringLiteral("elemento NFe ausente"));
    // Goes in just before the last closing tag, making the signature the last child of NFe.
    copia.insert(fim, assinaturaVazia);
    validarEsquema(copia, QStringLiteral("nfe_v4.00.xsd"));
}

} // namespace mesalto::fiscal
