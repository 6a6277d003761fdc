#pragma once
// Secrets kept in the shared database (a certificate's password, a
// marketplace's secret and tokens) encrypted with a key the database never
// sees: AES-256-GCM, a fresh random nonce per value, the place of the value
// bound in as associated data: its column and its row's key (a value copied
// into another column, or into another row of its column, does not open).
//
// Stored form: "cofre2:" + Base64 of  identifier (8) | nonce (12) | cipher | tag (16).
// The identifier names the key (HMAC-SHA256 of a fixed text under the key,
// first 8 bytes): it tells "another key" apart from "damaged" without
// revealing anything of the key. Values an earlier program sealed carry
// "cofre1:" and were bound to the column alone; they still open (for the
// column, whatever the row) until they are sealed again.

#include "plataforma/nucleo/frase_operador.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace mesalto::seguranca {

inline constexpr int TamanhoChaveCofre = 32;

// A secret that could not be sealed or opened (no key, another
// installation's key, a damaged value): the operator's Portuguese sentence.
// Thrown by the program's sealing hooks (shell/segredos.h).
class ErroSegredo : public erros::ErroOperador {
public:
    using erros::ErroOperador::ErroOperador;
};

// A new random key (TamanhoChaveCofre bytes). Throws std::runtime_error only
// when the system has no random source.
QByteArray GerarChaveCofre();
// The key's identifier (8 bytes) as hexadecimal text.
QString IdentificadorChaveCofre(const QByteArray& chave);

// True when `armazenado` is in a stored form: it begins with a stored form's
// marker (a value cut short or altered after it is a damaged sealed value,
// never clear text). Whether it opens is another matter: DecifrarSegredo.
bool EhSegredoCifrado(const QString& armazenado);
// The identifier of the key a stored value was encrypted with (hexadecimal);
// empty when it is not in the stored form or its body is damaged.
QString IdentificadorDoSegredo(const QString& armazenado);

// The stored form of `texto` under `chave`, bound to `coluna` and to `linha`
// (the row's key as text; empty where the column's name already names one
// value). Throws std::invalid_argument for a key of the wrong size.
QString CifrarSegredo(const QByteArray& chave, const QString& texto, const QString& coluna, const QString& linha);

enum class FalhaCofre {
    Nenhuma,
    NaoSelado,  // not in the stored form: the caller decides what clear text means
    OutraChave, // sealed with a key that is not `chave`
    Danificado  // sealed with `chave` but altered, or moved to another column or
                // row; or marked with a body too short or not Base64 (cut)
};
struct SegredoAberto {
    std::optional<QString> texto; // the clear text when it opened
    FalhaCofre falha = FalhaCofre::Nenhuma;
    bool legado = false; // it opened in the earlier form ("cofre1:"): seal it again
};
// Opens a stored value with `chave`, bound to `coluna` and `linha`. A value
// whose identifier is not the key's but which opens with it is the key's
// with its identifier altered: Danificado, not OutraChave.
SegredoAberto DecifrarSegredo(const QByteArray& chave, const QString& armazenado, const QString& coluna,
                              const QString& linha);

// Binary secrets (a certificate file in a bytea column) are sealed as the
// text of their Base64 and stored as that text's bytes: these two give the
// text to seal and the bytes back from the opened text.
inline QString TextoDoBinario(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
inline QByteArray BinarioDoTexto(const QString& texto) { return QByteArray::fromBase64(texto.toLatin1()); }

} // namespace mesalto::seguranca
