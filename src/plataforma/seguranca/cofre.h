#pragma once
// Secrets kept in the shared database (a certificate's password, a
// marketplace's secret and tokens) encrypted with a key the database never
// sees: AES-256-GCM, a fresh random nonce per value, the column's name bound
// in as associated data (a value copied into another column does not open).
//
// Stored form: "cofre1:" + Base64 of  identifier (8) | nonce (12) | cipher | tag (16).
// The identifier names the key (HMAC-SHA256 of a fixed text under the key,
// first 8 bytes): it tells "another key" apart from "damaged" without
// revealing anything of the key.

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

namespace mesalto::seguranca {

inline constexpr int TamanhoChaveCofre = 32;

// A secret that could not be sealed or opened (no key, another
// installation's key, a damaged value); what() is the operator's Portuguese
// sentence. Thrown by the program's sealing hooks (shell/segredos.h).
class ErroSegredo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new random key (TamanhoChaveCofre bytes). Throws std::runtime_error only
// when the system has no random source.
QByteArray GerarChaveCofre();
// The key's identifier (8 bytes) as hexadecimal text.
QString IdentificadorChaveCofre(const QByteArray& chave);

// True when `armazenado` carries the stored form's marker.
bool EhSegredoCifrado(const QString& armazenado);
// The identifier of the key a stored value was encrypted with (hexadecimal);
// empty when it is not in the stored form.
QString IdentificadorDoSegredo(const QString& armazenado);

// The stored form of `texto` under `chave`, bound to `coluna`. Throws
// std::invalid_argument for a key of the wrong size.
QString CifrarSegredo(const QByteArray& chave, const QString& texto, const QString& coluna);

enum class FalhaCofre { Nenhuma, OutraChave, Danificado };
struct SegredoAberto {
    std::optional<QString> texto; // the clear text when it opened
    FalhaCofre falha = FalhaCofre::Nenhuma;
};
// Opens a stored value with `chave`, bound to `coluna`. A value without the
// marker is not opened here (the caller decides what clear text means).
SegredoAberto DecifrarSegredo(const QByteArray& chave, const QString& armazenado, const QString& coluna);

// Binary secrets (a certificate file in a bytea column) are sealed as the
// text of their Base64 and stored as that text's bytes: these two give the
// text to seal and the bytes back from the opened text.
inline QString TextoDoBinario(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
inline QByteArray BinarioDoTexto(const QString& texto) { return QByteArray::fromBase64(texto.toLatin1()); }

} // namespace mesalto::seguranca
