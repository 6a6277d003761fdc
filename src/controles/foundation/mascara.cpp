/*
 * Converts between raw typed text and its masked form by walking text and mask side by side. Every
 * method is stateless and relies on EhEspaco to tell slots from literals and on Cabe to test a
 * character against a slot.
 */
#include "controles/foundation/mascara.h"

namespace mesalto::controles {

bool TMascaraC::EhEspaco(QChar c)
{
    return c == QLatin1Char('9') || c == QLatin1Char('A') || c == QLatin1Char('X');
}

bool TMascaraC::Cabe(QChar c, QChar espaco)
{
    if (espaco == QLatin1Char('9')) return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (espaco == QLatin1Char('A')) return c.isLetter();
    if (espaco == QLatin1Char('X')) return c.category() != QChar::Other_Control;
    return false;
}

int TMascaraC::Espacos(const QString& mascara)
{
    int n = 0;
    for (QChar c : mascara)
        if (EhEspaco(c)) ++n;
    return n;
}

// Raw characters that do not fit the current slot are skipped. With mask "(99) 9999", "123" gives
// "(12) 3", but "12" stops at "(12" because no typed character remains.
QString TMascaraC::Aplicar(const QString& bruto, const QString& mascara)
{
    if (mascara.isEmpty()) return bruto;
    QString r;
    int i = 0;
    for (QChar m : mascara) {
        if (i >= bruto.size()) break;
        if (EhEspaco(m)) {
            while (i < bruto.size() && !Cabe(bruto[i], m)) ++i;
            if (i >= bruto.size()) break;
            r += bruto[i++];
        } else {
            r += m;
        }
    }
    return r;
}

QString TMascaraC::Limpar(const QString& texto, const QString& mascara)
{
    if (mascara.isEmpty()) return texto;
    QString r;
    int j = 0;
    for (QChar c : texto) {
        // A character equal to the pending literal counts as that literal. Otherwise the literals
        // are passed over, so partly typed text without them is read too.
        if (j < mascara.size() && !EhEspaco(mascara[j]) && c == mascara[j]) {
            ++j;
            continue;
        }
        while (j < mascara.size() && !EhEspaco(mascara[j])) ++j;
        if (j >= mascara.size()) break;
        if (Cabe(c, mascara[j])) {
            r += c;
            ++j;
        }
    }
    return r;
}

bool TMascaraC::Completa(const QString& texto, const QString& mascara)
{
    if (mascara.isEmpty()) return true;
    return Limpar(texto, mascara).size() >= Espacos(mascara);
}

bool TMascaraC::TeclaAceita(QChar c, const QString& bruto, const QString& mascara)
{
    if (mascara.isEmpty()) return true;
    int numero = 0;
    for (QChar m : mascara) {
        if (!EhEspaco(m)) continue;
        // The next slot's index equals the raw length, so a full mask refuses every key.
        if (numero++ == bruto.size()) return Cabe(c, m);
    }
    return false;
}

QString TMascaraC::Apagar(const QString& bruto)
{
    return bruto.isEmpty() ? bruto : bruto.left(bruto.size() - 1);
}

} // namespace mesalto::controles
