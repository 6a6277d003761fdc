#pragma once
// The one pt_BR formatter of the system: numbers, money and dates as the
// operator reads them (decimal comma, thousands dot, "R$ ", dd/mm/yyyy),
// including the Delphi-style patterns the screens and reports store
// ("#,##0.00", "0.000", "dd/mm/yyyy hh:nn"). Never depends on the process
// locale. Every function is pure and thread-safe.

#include "plataforma/nucleo/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace mesalto {

// Number pattern as Delphi's FormatFloat reads it: '0' digit, '#' optional
// digit, '.' marks the decimal point (shown as ','), a ',' anywhere in the
// integer part turns on thousands grouping (shown as '.'), "E+"/"E-" scientific,
// text in '...' or "..." literal, up to three sections "positive;negative;zero".
// Rounding is half away from zero on the value's 15 significant digits.
// An empty pattern gives FloatToStr(v).
QString FormatFloat(const QString& mascara, double v);
// The same for currency, exact (no double on the way).
QString FormatCurr(const QString& mascara, Currency v);

// Date pattern as Delphi's FormatDateTime reads it: d dd ddd dddd, m mm mmm mmmm
// (m right after h/hh means minutes), yy yyyy, h hh,
// n nn, s ss, z zzz, am/pm a/p, c (date and time), ddddd (short date),
// t/tt (short/long time), '/' and ':' as themselves, text in quotes literal.
// Names in Portuguese ("seg", "janeiro"). An invalid value gives "".
QString FormatDateTime(const QString& mascara, const QDateTime& v);
QString FormatDateTime(const QString& mascara, const QDate& v);
QString FormatDateTime(const QString& mascara, const QTime& v);

// "dd/mm/yyyy", "hh:nn:ss", and "dd/mm/yyyy hh:nn:ss" (time left out at
// midnight, as DateTimeToStr does). Invalid values give "".
QString DateToStr(const QDate& d);
QString TimeToStr(const QTime& t);
QString DateTimeToStr(const QDateTime& dt);

// Shortest text up to 15 significant digits, decimal comma, no grouping:
// 1234.5 -> "1234,5"; 0.1 -> "0,1"; 3 -> "3".
QString FloatToStr(double v);
// Currency without grouping, at most four decimals, trailing zeros dropped.
QString CurrToStr(Currency v);

// Fixed decimals with thousands grouping: FormatarNumero(1234.5, 2) -> "1.234,50".
QString FormatarNumero(double v, int casas = 2);
// "R$ 1.234,50"; negatives "-R$ 1.234,50". Two decimals, half away from zero.
QString FormatarMoeda(Currency v);
QString FormatarMoeda(double v);

// Reads pt_BR number text: "1.234,56", "1234,56", "-0,5", " 12 ", and, for
// text typed without a comma, "1.5" (decimal point) or "1.234" / "1.234.567"
// (thousands groups). A leading "R$" is ignored. Returns false on anything
// else (letters, two commas, empty).
bool TryStrToFloat(const QString& texto, double& v);
double StrToFloatDef(const QString& texto, double padrao);
bool TryStrToCurr(const QString& texto, Currency& v);
Currency StrToCurrDef(const QString& texto, Currency padrao);
// "dd/mm/yyyy" (also "d/m/yy", two-digit years 00-49 -> 20xx), optionally
// followed by "hh:nn" or "hh:nn:ss". Invalid text gives an invalid value.
QDate StrToDateDef(const QString& texto, const QDate& padrao = {});
QDateTime StrToDateTimeDef(const QString& texto, const QDateTime& padrao = {});

} // namespace mesalto
