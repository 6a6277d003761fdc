#pragma once
// TDatasC: the text rules of the date, date-and-time and time fields, with no
// state: masks, formatting, reading typed text (short and compact forms),
// accepted keys, the separator typed for the user, and stepping a value with
// the arrow and page keys. "Today" comes from Relogio.
// A value is a QDateTime; an invalid one is "empty" (formats as ""). Time-only
// values sit on 30/12/1899, so midnight there is empty too.

#include <QDateTime>
#include <QString>
#include <Qt>

namespace mesalto::controles {

enum class TFormatoDataC { fdData, fdDataHora, fdHora };

namespace TDatasC {

// "dd/mm/aaaa", "dd/mm/aaaa hh:nn", "hh:nn".
QString Mascara(TFormatoDataC f);
int Comprimento(TFormatoDataC f);
// The value as "dd/mm/yyyy", "dd/mm/yyyy hh:nn" or "hh:nn"; "" when empty.
QString Formatar(TFormatoDataC f, const QDateTime& v);
// True and the value when the text reads as the format; blank text is valid
// and empty. Never raises.
bool Interpretar(TFormatoDataC f, const QString& texto, QDateTime& valor);
// Keys a date field takes: Ctrl+A/C/V/X, backspace, Enter, Esc, blank,
// "-", ".", "/", ":" and digits.
bool TeclaAceita(QChar c);
// The separator to insert after the text typed so far, or a null QChar.
QChar SeparadorApos(TFormatoDataC f, const QString& texto);
// The text holds every digit of the format (8, 12 or 4).
bool Cheio(TFormatoDataC f, const QString& texto);
// Up/Down a day (an hour for times), Page Up/Down a month back/forward (an
// hour for times); an empty value steps from now. Invalid for other keys.
QDateTime Passo(TFormatoDataC f, const QDateTime& valor, int tecla);
// The empty value's date for time-only values.
QDate DataBase();

} // namespace TDatasC

} // namespace mesalto::controles
