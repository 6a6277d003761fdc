/*
 * Builds the result objects of the integrations and picks a readable message out of a failed HTTP
 * answer. The factories start from the defaults in the class, which describe a failure, so a
 * success has to be set explicitly.
 */
#include "integracao/tipos.h"

#include "integracao/json_integracao.h"

namespace mesalto::integracao {

QStringList TPendencias::Textos() const {
    QStringList r;
    for (const auto& l : m_linhas)
        r << l.second;
    return r;
}

TResultadoIntegracao TResultadoIntegracao::Ok(const QString& m) {
    TResultadoIntegracao r;
    r.Sucesso = true;
    r.Mensagem = m;
    return r;
}

TResultadoIntegracao TResultadoIntegracao::Falha(const QString& m) {
    TResultadoIntegracao r;
    r.Mensagem = m;
    return r;
}

TResultadoImportacao TResultadoImportacao::Ok(int codEntrega, const QString& m) {
    TResultadoImportacao r;
    r.Sucesso = true;
    r.Motivo = riOK;
    r.CodEntrega = codEntrega;
    r.Mensagem = m;
    return r;
}

// Sucesso keeps its default of false, whatever motivo is passed.
TResultadoImportacao TResultadoImportacao::Falha(TMotivoImportacao motivo, const QString& m) {
    TResultadoImportacao r;
    r.Motivo = motivo;
    r.Mensagem = m;
    r.CodEntrega = 0;
    return r;
}

QString ExtrairMensagemErroHttp(const QString& corpo) {
    const QString t = corpo.trimmed();
    if (!t.startsWith(QLatin1Char('{')))
        return t;
    const auto j = json::Ler(t);
    if (!j || !j->is_object())
        return t;
    // A member counts only when its value reads as text (strings, numbers,
    // Booleans); objects and arrays are skipped.
    auto texto = [](const Json* v, QString& saida) {
        if (!v || v->is_object() || v->is_array())
            return false;
        saida = json::TextoDe(*v);
        return true;
    };
    QString achado;
    bool ganhou = false;
    // The order is the priority. {"error":{"message":"Loja fechada"}} is caught by
    // "error.message"; with {"error":"x"} that step leaves v null and the next key reads "x".
    for (const char* chave : {"message", "mensagem", "error.message", "error", "detail", "title"}) {
        const Json* v = nullptr;
        if (QByteArray(chave) == "error.message") {
            const Json* e = json::Membro(*j, "error");
            if (e && e->is_object())
                v = json::Membro(*e, "message");
        } else {
            v = json::Membro(*j, chave);
        }
        if (texto(v, achado)) {
            ganhou = true;
            break;
        }
    }
    // The search stops at the first readable member even if it is blank, and then the whole body
    // is returned: {"message":"","detail":"x"} comes back unchanged.
    if (ganhou && !achado.trimmed().isEmpty())
        return achado.trimmed();
    return t;
}

} // namespace mesalto::integracao
