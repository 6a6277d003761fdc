#include "plataforma/seguranca/cofre.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace mesalto::seguranca {

namespace {

const QByteArray Marcador = QByteArrayLiteral("cofre1:");
constexpr int TamId = 8;
constexpr int TamNonce = 12;
constexpr int TamTag = 16;

QByteArray idBruto(const QByteArray& chave) {
    static const QByteArray fixo = QByteArrayLiteral("mesalto-cofre-identificador");
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), chave.constData(), chave.size(), reinterpret_cast<const unsigned char*>(fixo.constData()),
         size_t(fixo.size()), mac, &n);
    return QByteArray(reinterpret_cast<const char*>(mac), TamId);
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray corpo(const QString& armazenado) {
    const QByteArray t = armazenado.trimmed().toLatin1();
    if (!t.startsWith(Marcador))
        return {};
    const auto r = QByteArray::fromBase64Encoding(t.mid(Marcador.size()), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() < TamId + TamNonce + TamTag)
        return {};
    return r.decoded;
}

} // namespace

QByteArray GerarChaveCofre() {
    QByteArray k(TamanhoChaveCofre, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), k.size()) != 1)
        throw std::runtime_error("sem fonte de números aleatórios para a chave dos segredos");
    return k;
}

QString IdentificadorChaveCofre(const QByteArray& chave) {
    return QString::fromLatin1(idBruto(chave).toHex());
}

bool EhSegredoCifrado(const QString& armazenado) {
    return armazenado.trimmed().startsWith(QLatin1String(Marcador));
}

QString IdentificadorDoSegredo(const QString& armazenado) {
    const QByteArray c = corpo(armazenado);
    return c.isEmpty() ? QString() : QString::fromLatin1(c.left(TamId).toHex());
}

QString CifrarSegredo(const QByteArray& chave, const QString& texto, const QString& coluna) {
    if (chave.size() != TamanhoChaveCofre)
        throw std::invalid_argument("chave dos segredos com tamanho errado");
    QByteArray nonce(TamNonce, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), nonce.size()) != 1)
        throw std::runtime_error("sem fonte de números aleatórios para cifrar o segredo");
    const QByteArray claro = texto.toUtf8();
    const QByteArray aad = coluna.toUtf8();
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cifra(claro.size() + 16, '\0');
    int n = 0, fim = 0;
    unsigned char tag[TamTag];
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamNonce, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, k, iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                          aad.size()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifra.data()), &n,
                          reinterpret_cast<const unsigned char*>(claro.constData()), claro.size()) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifra.data()) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamTag, tag) != 1)
        throw std::runtime_error("falha da biblioteca de criptografia ao cifrar o segredo");
    cifra.truncate(n + fim);
    const QByteArray tudo = idBruto(chave) + nonce + cifra + QByteArray(reinterpret_cast<const char*>(tag), TamTag);
    return QString::fromLatin1(Marcador + tudo.toBase64());
}

SegredoAberto DecifrarSegredo(const QByteArray& chave, const QString& armazenado, const QString& coluna) {
    SegredoAberto r;
    const QByteArray c = corpo(armazenado);
    if (c.isEmpty()) {
        r.falha = FalhaCofre::Danificado;
        return r;
    }
    if (chave.size() != TamanhoChaveCofre || c.left(TamId) != idBruto(chave)) {
        r.falha = FalhaCofre::OutraChave;
        return r;
    }
    const QByteArray nonce = c.mid(TamId, TamNonce);
    const QByteArray cifra = c.mid(TamId + TamNonce, c.size() - TamId - TamNonce - TamTag);
    QByteArray tag = c.right(TamTag);
    const QByteArray aad = coluna.toUtf8();
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(cifra.size() + 16, '\0');
    int n = 0, fim = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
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
    if (!ok) {
        r.falha = FalhaCofre::Danificado;
        return r;
    }
    claro.truncate(n + fim);
    r.texto = QString::fromUtf8(claro);
    return r;
}

} // namespace mesalto::seguranca
