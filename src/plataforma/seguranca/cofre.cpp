/*
 * Seals texts into one marked Base64 string and opens them again with OpenSSL's AES-256-GCM. Both
 * directions share the layout sizes, the key identifier and the associated data, so changing one
 * of these changes the stored format and values already stored stop opening. Reading starts with a
 * parse that needs no key and settles marker, form and shape; only then is decryption tried, and a
 * failure is sorted by comparing identifiers. No key is kept between calls.
 */
#include "plataforma/seguranca/cofre.h"
#include "plataforma/nucleo/frase_operador.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace mesalto::seguranca {

namespace {

const QByteArray Marcador = QByteArrayLiteral("cofre2:");
const QByteArray MarcadorLegado = QByteArrayLiteral("cofre1:");
// Both markers are 7 characters long, so one cut serves either form.
constexpr int TamMarcador = 7;
// Sizes in bytes before Base64. The fixed parts take 8 + 12 + 16 = 36, so a 5-byte text makes 41
// bytes, 56 Base64 characters and 63 with the marker.
constexpr int TamId = 8;
constexpr int TamNonce = 12;
constexpr int TamTag = 16;

// Keeps the first 8 of the HMAC's 32 bytes. The fixed text belongs to the stored format: with
// another one, values that still decrypt would be reported as Danificado.
QByteArray idBruto(const QByteArray& chave) {
    static const QByteArray fixo = QByteArrayLiteral("mesalto-cofre-identificador");
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), chave.constData(), chave.size(), reinterpret_cast<const unsigned char*>(fixo.constData()),
         size_t(fixo.size()), mac, &n);
    return QByteArray(reinterpret_cast<const char*>(mac), TamId);
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// When `bytes` is not empty it holds at least 36 bytes, which lets callers cut it at fixed offsets
// without measuring again.
struct Corpo {
    bool marcado = false; // begins with a stored form's marker
    QByteArray bytes;     // empty: no body of the right shape (damaged, when marked)
    bool legado = false;
};

Corpo corpo(const QString& armazenado) {
    const QString t = armazenado.trimmed();
    Corpo c;
    c.legado = t.startsWith(QLatin1String(MarcadorLegado));
    c.marcado = c.legado || t.startsWith(QLatin1String(Marcador));
    if (!c.marcado)
        return c;
    // Strict decoding: one illegal character rejects the whole body instead of being skipped.
    const auto r = QByteArray::fromBase64Encoding(t.mid(TamMarcador).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 36 bytes is valid: it is an empty text sealed, with no cipher bytes.
    if (r && r.decoded.size() >= TamId + TamNonce + TamTag)
        c.bytes = r.decoded;
    return c;
}

// Where a value is bound: its column, and for the current form its row too
// (a unit separator between, which neither a column name nor a key holds).
QByteArray dadosAssociados(const QString& coluna, const QString& linha, bool legado) {
    // The separator is there even when `linha` is empty, so a column alone gives different data in
    // the two forms.
    return legado ? coluna.toUtf8() : coluna.toUtf8() + '\x1f' + linha.toUtf8();
}

// Needs a body that passed `corpo` and a 32-byte key, since OpenSSL gets the key as a bare
// pointer. Of 41 bytes, the nonce is 8 to 19, the cipher 20 to 24 and the tag 25 to 40. The
// identifier takes no part in decryption, so the caller compares it.
std::optional<QString> abrir(const QByteArray& chave, const QByteArray& c, const QByteArray& aad) {
    const QByteArray nonce = c.mid(TamId, TamNonce);
    const QByteArray cifra = c.mid(TamId + TamNonce, c.size() - TamId - TamNonce - TamTag);
    QByteArray tag = c.right(TamTag);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(cifra.size() + 16, '\0');
    int n = 0, fim = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    // The order matters: nonce length before key and nonce, associated data (null output) before
    // the cipher, tag before the final call that verifies it. The second update overwrites `n`,
    // leaving the text's length. On a mismatch the bytes already decrypted are dropped.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, k, iv) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                          aad.size()) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n,
                          reinterpret_cast<const unsigned char*>(cifra.constData()), cifra.size()) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamTag, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) == 1;
    if (!ok)
        return std::nullopt;
    claro.truncate(n + fim);
    return QString::fromUtf8(claro);
}

} // namespace

QByteArray GerarChaveCofre() {
    QByteArray k(TamanhoChaveCofre, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), k.size()) != 1)
        throw erros::ErroOperador("sem fonte de números aleatórios para a chave dos segredos");
    return k;
}

QString IdentificadorChaveCofre(const QByteArray& chave) {
    return QString::fromLatin1(idBruto(chave).toHex());
}

// The marker alone decides: "cofre2:" with nothing after it is true.
bool EhSegredoCifrado(const QString& armazenado) { return corpo(armazenado).marcado; }

// Gives 16 hexadecimal digits, comparable with IdentificadorChaveCofre. No key is involved, so
// this is what the value claims, not proof that the key opens it.
QString IdentificadorDoSegredo(const QString& armazenado) {
    const QByteArray c = corpo(armazenado).bytes;
    return c.isEmpty() ? QString() : QString::fromLatin1(c.left(TamId).toHex());
}

QString CifrarSegredo(const QByteArray& chave, const QString& texto, const QString& coluna, const QString& linha) {
    if (chave.size() != TamanhoChaveCofre)
        throw erros::ErroOperadorComo<std::invalid_argument>("chave dos segredos com tamanho errado");
    // GCM must not reuse a nonce under one key. Sealing the same text twice therefore gives
    // different strings, and stored values cannot be compared to see whether their texts are
    // equal.
    QByteArray nonce(TamNonce, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), nonce.size()) != 1)
        throw erros::ErroOperador("sem fonte de números aleatórios para cifrar o segredo");
    const QByteArray claro = texto.toUtf8();
    const QByteArray aad = dadosAssociados(coluna, linha, false);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cifra(claro.size() + 16, '\0');
    int n = 0, fim = 0;
    unsigned char tag[TamTag];
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    // Mirrors the order in `abrir`, except that the tag exists only after the final call and is
    // read last.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamNonce, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, k, iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                          aad.size()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifra.data()), &n,
                          reinterpret_cast<const unsigned char*>(claro.constData()), claro.size()) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifra.data()) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamTag, tag) != 1)
        throw erros::ErroOperador("falha da biblioteca de criptografia ao cifrar o segredo");
    cifra.truncate(n + fim);
    const QByteArray tudo = idBruto(chave) + nonce + cifra + QByteArray(reinterpret_cast<const char*>(tag), TamTag);
    return QString::fromLatin1(Marcador + tudo.toBase64());
}

SegredoAberto DecifrarSegredo(const QByteArray& chave, const QString& armazenado, const QString& coluna,
                              const QString& linha) {
    SegredoAberto r;
    const Corpo c = corpo(armazenado);
    if (!c.marcado) {
        r.falha = FalhaCofre::NaoSelado;
        return r;
    }
    // Set before opening is tried, so it is also true for an earlier-form value that fails.
    r.legado = c.legado;
    if (c.bytes.isEmpty()) {
        // cut or altered: whose key it was cannot be told any more
        r.falha = FalhaCofre::Danificado;
        return r;
    }
    // No value is sealed here with a key of another size, an empty one included; stopping also
    // keeps `abrir` from reading past a short key.
    if (chave.size() != TamanhoChaveCofre) {
        r.falha = FalhaCofre::OutraChave;
        return r;
    }
    r.texto = abrir(chave, c.bytes, dadosAssociados(coluna, linha, c.legado));
    if (r.texto) {
        // it opened, so it is this key's: an identifier that names another
        // was altered in the database
        if (c.bytes.left(TamId) != idBruto(chave)) {
            r.texto.reset();
            r.falha = FalhaCofre::Danificado;
        }
        return r;
    }
    // A value sealed for row "12" and opened for row "13" has a matching identifier, so it is
    // Danificado.
    r.falha = c.bytes.left(TamId) == idBruto(chave) ? FalhaCofre::Danificado : FalhaCofre::OutraChave;
    return r;
}

} // namespace mesalto::seguranca
