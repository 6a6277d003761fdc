/*
 * Builds accent-free, upper-case search keys by looking each letter up in two parallel lists.
 */
#include "plataforma/nucleo/texto_busca.h"

namespace mesalto {

namespace {
// The two lists of remove_acento (db step 0100), in the same order.
const QString& Com() {
    // Paired with Sem by index: a letter added here needs its plain form at the same position
    // there.
    static const QString s = QStringLiteral("áàâãäåÁÀÂÃÄÅéèêëÉÈÊËíìîïÍÌÎÏóòôõöÓÒÔÕÖúùûüÚÙÛÜçÇñÑýÿÝ");
    return s;
}
const QString& Sem() {
    static const QString s = QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    return s;
}
} // namespace

QString SemAcentos(const QString& texto) {
    QString r = texto;
    for (QChar& ch : r) {
        // The listed letters start at 0xC0, so plain ASCII skips the search.
        if (ch.unicode() < 0xC0)
            continue;
        const qsizetype i = Com().indexOf(ch);
        if (i >= 0)
            ch = Sem().at(i);
    }
    return r;
}

QString ChaveBusca(const QString& texto) { return SemAcentos(texto).toUpper(); }

bool ComecaSemAcento(const QString& texto, const QString& prefixo) {
    return ChaveBusca(texto).startsWith(ChaveBusca(prefixo));
}

} // namespace mesalto
