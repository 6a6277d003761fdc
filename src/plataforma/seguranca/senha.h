#pragma once
// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash behind a marker, so a
// stored text tells whether it is already a hash or an old clear-text value.
//
// Stored form: "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>".

#include <QString>

namespace mesalto::seguranca {

inline constexpr int IteracoesPadrao = 120000;

// A new hash of `senha` with a fresh random salt. Throws std::runtime_error
// only when the system has no random source.
QString gerarHashSenha(const QString& senha, int iteracoes = IteracoesPadrao);

// True when `armazenado` carries the hash marker.
bool ehHashSenha(const QString& armazenado);

struct VerificacaoSenha {
    bool confere = false;
    // The stored value was clear text that matched: the caller stores
    // gerarHashSenha(senha) in its place.
    bool regravar = false;
};

// Checks `senha` against a stored value. A hash is compared in constant time;
// a clear-text value (no marker) still matches once, exactly, and asks to be
// re-stored. A malformed hash never matches. An empty stored value matches
// nothing.
VerificacaoSenha verificarSenha(const QString& senha, const QString& armazenado);

} // namespace mesalto::seguranca
