/*
 * Turns a password into a self-describing text and checks a typed password against whatever text
 * is stored. gerarHashSenha draws a salt, runs the password through derivar and joins marker,
 * iterations, salt and hash with "$"; verificarSenha splits the same text and repeats the
 * derivation with the stored parameters. Both directions depend on the same field order. Nothing
 * here writes to storage: replacing an old value is left to the caller.
 */
#include "plataforma/seguranca/senha.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace mesalto::seguranca {

namespace {

const QString Marcador = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
// Bounds keep a tampered row from asking for an absurd amount of work.
constexpr int IteracoesMinimas = 1000;
constexpr int IteracoesMaximas = 10000000;

// Also serves verification, where tamanho is the length of the stored hash instead of TamanhoHash.
QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes, int tamanho) {
    const QByteArray s = senha.toUtf8();
    QByteArray saida(tamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(s.constData(), s.size(), reinterpret_cast<const unsigned char*>(sal.constData()),
                          sal.size(), iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return saida;
}

bool iguaisTempoConstante(const QByteArray& a, const QByteArray& b) {
    // CRYPTO_memcmp reads the same length from both buffers, so unequal sizes must return first.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace

// iteracoes must lie within 1000 to 10000000, or verificarSenha rejects the text made here.
QString gerarHashSenha(const QString& senha, int iteracoes) {
    QByteArray sal(TamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), TamanhoSal) != 1)
        throw erros::ErroOperador("Sem fonte de números aleatórios para gerar o sal da senha");
    const QByteArray hash = derivar(senha, sal, iteracoes, TamanhoHash);
    return Marcador + QLatin1Char('$') + QString::number(iteracoes) + QLatin1Char('$') +
           QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool ehHashSenha(const QString& armazenado) {
    return armazenado.startsWith(Marcador + QLatin1Char('$'));
}

VerificacaoSenha verificarSenha(const QString& senha, const QString& armazenado) {
    VerificacaoSenha r;
    if (armazenado.isEmpty())
        return r;
    if (!ehHashSenha(armazenado)) {
        const QByteArray a = senha.toUtf8();
        const QByteArray b = armazenado.toUtf8();
        r.confere = iguaisTempoConstante(a, b);
        // Follows confere, so a wrong password never asks for a rewrite.
        r.regravar = r.confere;
        return r;
    }
    const QStringList partes = armazenado.split(QLatin1Char('$'));
    // Base64 has no "$", so a well-formed value splits into exactly four parts.
    if (partes.size() != 4)
        return r;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < IteracoesMinimas || iteracoes > IteracoesMaximas)
        return r;
    const auto sal = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto esperado = QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Without the emptiness tests, a hash field that decodes to zero bytes would leave nothing to
    // compare.
    if (!sal || !esperado || sal.decoded.isEmpty() || esperado.decoded.isEmpty())
        return r;
    r.confere = iguaisTempoConstante(derivar(senha, sal.decoded, iteracoes, int(esperado.decoded.size())),
                                     esperado.decoded);
    return r;
}

} // namespace mesalto::seguranca
