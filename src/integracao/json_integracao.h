#pragma once
// JSON shared by every marketplace adapter: one lenient reader and one ASCII
// writer, and the path-segment helper for platform ids.
//
// Reader: an absent member or JSON null reads as empty text, 0 or false; a
// Boolean is true for true, 1, "true" or "1" (any case); numbers take "." or
// "," as decimal separator and never the process locale; 64-bit integers are
// kept exact; unreadable numbers give 0.
// Writer: compact, members in the order written, every character above 127
// and every control character as \u with upper-case hex.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace mesalto::integracao {

using Json = nlohmann::ordered_json;

namespace json {

// The parsed text, or nothing when it is not JSON.
std::optional<Json> Ler(const QString& texto);
// The member of an object, or null when absent (or `o` is no object).
const Json* Membro(const Json& o, const char* chave);
// The member when it is an object / an array, else null.
const Json* Objeto(const Json& o, const char* chave);
const Json* Lista(const Json& o, const char* chave);

// A value as text: strings as they are, null as empty, numbers in decimal,
// Booleans as "true"/"false", objects and arrays as their JSON text.
QString TextoDe(const Json& v);
QString Texto(const Json& o, const char* chave);
double NumeroDe(const Json& v);
double Numero(const Json& o, const char* chave);
qint64 Inteiro64De(const Json& v);
qint64 Inteiro64(const Json& o, const char* chave);
bool BooleanoDe(const Json& v);
bool Booleano(const Json& o, const char* chave);
// Text to number: trimmed, "." or "," as separator; 0 when unreadable.
double NumeroDeTexto(const QString& t);

// The ASCII JSON text of a value.
QByteArray Escrever(const Json& v);
QString EscreverTexto(const Json& v);
// A JSON string value from text (UTF-8).
Json Str(const QString& s);

} // namespace json

// A platform id as one percent-encoded path segment: "/", "?", "#", "." and
// every character outside the unreserved set are encoded, so an id cannot
// change the path or the query.
QString SegmentoCaminho(const QString& id);

} // namespace mesalto::integracao
