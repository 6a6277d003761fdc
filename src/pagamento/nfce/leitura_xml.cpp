/*
 * Turns XML bytes into a tree of NoXml nodes in one pass and answers lookups by name over it.
 * lerArvoreXml keeps a stack of open elements: a start tag hangs its node under the top one, an
 * end tag settles the text and pops it. Parents own their children, so the pointers returned by
 * the lookups die with the root.
 */
#include "pagamento/nfce/leitura_xml.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QXmlStreamReader>
#include <stdexcept>

namespace mesalto::nfce {

const NoXml* NoXml::achar(const QString& n) const {
    if (nome == n) return this;
    for (const auto& f : filhos)
        if (const NoXml* r = f->achar(n)) return r;
    return nullptr;
}

std::vector<const NoXml*> NoXml::filhosChamados(const QString& n) const {
    std::vector<const NoXml*> r;
    for (const auto& f : filhos)
        if (f->nome == n) r.push_back(f.get());
    return r;
}

QString NoXml::texto_(const QString& n) const {
    const NoXml* no = achar(n);
    return no ? no->texto : QString();
}

// An absent element, an empty one and text that is no number all give 0.
double NoXml::numero(const QString& n) const {
    return texto_(n).toDouble();
}

QString NoXml::atributo(const QString& n) const {
    for (const auto& [k, v] : atributos)
        if (k == n) return v;
    return {};
}

std::unique_ptr<NoXml> lerArvoreXml(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    std::unique_ptr<NoXml> raiz;
    std::vector<NoXml*> pilha;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto no = std::make_unique<NoXml>();
            no->nome = r.name().toString();
            for (const auto& a : r.attributes()) no->atributos.emplace_back(a.name().toString(), a.value().toString());
            NoXml* p = no.get();
            if (pilha.empty()) {
                if (raiz) break;
                raiz = std::move(no);
            } else {
                pilha.back()->filhos.push_back(std::move(no));
            }
            pilha.push_back(p);
        } else if (r.isCharacters() && !pilha.empty()) {
            pilha.back()->texto += r.text();
        } else if (r.isEndElement() && !pilha.empty()) {
            // A node with children drops the text gathered between them, such as indentation; a
            // leaf keeps its text trimmed.
            if (!pilha.back()->filhos.empty()) pilha.back()->texto.clear();
            else pilha.back()->texto = pilha.back()->texto.trimmed();
            pilha.pop_back();
        }
    }
    // The reader also reports atEnd after an error, so broken XML leaves the loop normally and is
    // caught here.
    if (r.hasError() || !raiz)
        throw erros::ErroOperador("XML inválido.").ComOriginal(r.errorString());
    return raiz;
}

} // namespace mesalto::nfce
