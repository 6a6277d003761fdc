/*
 * Builds the option and add-on fragments of an item's observation text from entity lists. The
 * multi-line forms end every line in CR LF, the heading included, so fragments can be appended
 * directly; the compact forms join the entries with commas. An empty list gives no heading either.
 */
#include "domain/internos/texto_obs.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::domain::internos {

QString rotuloAcrescimo(const QString& identificacao) {
    // Trimming serves the blank test only; a label with text is returned with its own spaces.
    return identificacao.trimmed().isEmpty() ? QStringLiteral("ACRESC:") : identificacao;
}

QString textoAcrescimo(const TAcrescimo& a) {
    return FloatToStr(a.Quantidade) + QLatin1Char(' ') + a.Descricao.toLower();
}

QString opcoesMultilinha(const orm::ListaEntidades<TOpcoesItens>& opcoes) {
    if (opcoes.empty())
        return {};
    QString r = PrefixoOpcoes + Crlf;
    for (const auto& o : opcoes)
        r += RecuoItem + o->Descricao.trimmed() + Crlf;
    return r;
}

QString opcoesCompacto(const orm::ListaEntidades<TOpcoesItens>& opcoes) {
    if (opcoes.empty())
        return {};
    QString lista;
    for (const auto& o : opcoes) {
        // The comma is written only once lista holds text, so an empty first description leaves no
        // leading comma.
        if (!lista.isEmpty())
            lista += QStringLiteral(", ");
        lista += o->Descricao;
    }
    return PrefixoOpcoes + lista;
}

QString acrescimosMultilinha(const QString& rotulo, const orm::ListaEntidades<TAcrescimo>& acrescimos) {
    if (acrescimos.empty())
        return {};
    QString r = rotulo + Crlf;
    for (const auto& a : acrescimos)
        r += RecuoItem + textoAcrescimo(*a) + Crlf;
    return r;
}

QString acrescimosCompacto(const QString& rotulo, const orm::ListaEntidades<TAcrescimo>& acrescimos) {
    if (acrescimos.empty())
        return {};
    QString lista;
    for (const auto& a : acrescimos) {
        if (!lista.isEmpty())
            lista += QStringLiteral(", ");
        lista += textoAcrescimo(*a);
    }
    return rotulo + QLatin1Char(' ') + lista;
}

} // namespace mesalto::domain::internos
