#pragma once
// The one form in which searches compare typed text with stored text: the
// accents of the database's remove_acento taken off (letter for letter the
// same table), then upper case. A search built with ChaveBusca on the typed
// side and upper(remove_acento(...)) on the column side finds "Antônio" by
// "antonio" and "ANTONIO" alike.

#include <QString>

namespace mesalto {

// The text with remove_acento's accented letters replaced by their plain
// letter of the same case; everything else as it is.
QString SemAcentos(const QString& texto);
// SemAcentos, then upper case.
QString ChaveBusca(const QString& texto);
// True when `texto` begins with `prefixo`, both compared as ChaveBusca.
bool ComecaSemAcento(const QString& texto, const QString& prefixo);

} // namespace mesalto
