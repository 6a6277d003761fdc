/*
 * Runs text, files or streams through zlib and Base64 and returns a result object holding the
 * output bytes and the MD5 of input and output. The caller walks from operation to algorithm to
 * methods, nodes that all live inside one Grafo, and a From call ends the walk by gathering the
 * input bytes and giving them to the node's processar. That step calls CompressBytes or
 * DecompressBytes and turns their errors into EZLibException with a hint. The compression level is
 * the one setting a caller can change, and it stays in the graph between calls.
 */
#include "orm/compactacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <zlib.h>

namespace mesalto::orm {

namespace {

// Size of one output chunk in CompressBytes, not a limit on the result: the loop there drains as
// many chunks as needed.
constexpr int kBuffer = 1048576;

const QString kDicaCodificar =
    QStringLiteral("Verificar se o valor passado no parâmetro pode ser condificado.");
const QString kDicaCompactar = QStringLiteral("Falha na compactação.");
const QString kDicaGeral = QStringLiteral("Erro geral.");
const QString kDicaBase64 = QStringLiteral("Falha na codificação!");
const QString kDicaDecodificar = QStringLiteral(
    "Verificar se o valor passado no parâmetro está codificado para ser decoficado.");
// The %1 is filled with the algorithm name when zlib rejects the data, as the usual cause is a
// stream made with the other format.
const QString kDicaAlgoritmo =
    QStringLiteral("Verificar se o valor passado no parâmetro para ser descompactado foi "
                   "compactado utilizando o algoritimo \"%1\".");
const QString kDicaEncoding = QStringLiteral("Verificar o Encoding.");

// Max and Fastest are the ends of zlib's range, and -1 lets zlib pick its own default. A value
// outside the enum leaves the switch and compresses at 9.
int nivelZlib(TZLibCompressionLevelType n) {
    switch (n) {
    case TZLibCompressionLevelType::None:
        return 0;
    case TZLibCompressionLevelType::Fastest:
        return 1;
    case TZLibCompressionLevelType::Default:
        return -1;
    case TZLibCompressionLevelType::Max:
        return 9;
    }
    return 9;
}

// 15 selects the largest window, 32 KB, with a zlib header; adding 16 makes zlib write and expect
// a gzip header and trailer instead. Compression and decompression must both take the value from
// here, or neither could read the other's output.
int janela(TZLibAlgorithmType a) {
    return a == TZLibAlgorithmType::GZip ? 31 : 15;
}

// Strict Base64 decoding that skips characters outside the alphabet; a
// leftover of one character cannot come from any encoding and fails.
QByteArray decodificarBase64(const QByteArray& texto) {
    QByteArray saida;
    // An upper estimate: skipped characters such as line breaks and padding only make the real
    // output shorter.
    saida.reserve(texto.size() * 3 / 4);
    quint32 acumulado = 0;
    int bits = 0;
    // Counts alphabet characters only, so padding and line breaks do not affect the length test at
    // the end.
    int n = 0;
    for (char ch : texto) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else
            continue;
        ++n;
        // Old bits run off the top of the 32-bit value harmlessly, since at most 12 low bits are
        // still needed. With "TWE=", T (19) and W (22) give 1238 and 12 bits; shifting right by 4
        // yields 77, "M". E (4) gives 79236 with 10 bits; shifting by 2 and masking yields 97,
        // "a". The last 2 bits are dropped and "=" is skipped.
        acumulado = (acumulado << 6) | quint32(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            saida.append(char((acumulado >> bits) & 0xFF));
        }
    }
    if (n % 4 == 1)
        throw ErroOrm(QStringLiteral("Texto Base64 inválido."));
    return saida;
}

QByteArray lerArquivo(const QString& nome) {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroOrm(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(nome, f.errorString()));
    return f.readAll();
}

// Existing content is replaced. A write that takes fewer bytes than given counts as a failure,
// just like a file that cannot be opened.
void gravarArquivo(const QString& nome, const QByteArray& dados) {
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw ErroOrm(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                          .arg(nome, f.errorString()));
}

// A random-access device is rewound, so its whole content is read wherever the caller left the
// position. A sequential one cannot be rewound and is read from where it stands. The device has to
// be open already.
QByteArray lerStream(QIODevice& s) {
    if (!s.isSequential())
        s.seek(0);
    return s.readAll();
}

// The compression chain's classes, one module here: TZLibResult.
class Resultado : public IZLibResult {
public:
    // The bytes are Base64 text after a compression and the restored content after a
    // decompression, so ToString and SaveToFile deliver one or the other depending on the
    // operation.
    Resultado(TZLibOperationType op, TZLibModeType modo, TZLibAlgorithmType alg, QByteArray bytes,
              QString md5In, QString md5Out)
        : m_op(op), m_modo(modo), m_alg(alg), m_bytes(std::move(bytes)), m_md5In(std::move(md5In)),
          m_md5Out(std::move(md5Out)) {}
    TZLibModeType Mode() const override { return m_modo; }
    TZLibOperationType Operation() const override { return m_op; }
    TZLibAlgorithmType Algorithm() const override { return m_alg; }
    QString MD5Input() const override { return m_md5In; }
    QString MD5Result() const override { return m_md5Out; }
    QString ToString(QStringConverter::Encoding enc) const override {
        // Stateless makes a sequence cut off at the end of the bytes an error instead of something
        // kept for a next call.
        QStringDecoder dec(enc, QStringConverter::Flag::Stateless);
        // decode() returns a lazy object and the conversion runs when it is assigned to the
        // QString. Keeping it in an auto variable would leave hasError() false at the test below.
        QString texto = dec.decode(m_bytes);
        if (dec.hasError())
            throw EZLibException(
                m_modo, m_op, m_alg, QStringLiteral("Bytes inválidos para a codificação."),
                QStringLiteral("%1[%2]").arg(
                    kDicaEncoding, QString::fromLatin1(QStringConverter::nameForEncoding(enc))),
                true);
        return texto;
    }
    const QByteArray& Stream() const override { return m_bytes; }
    void SaveToFile(const QString& nome) const override { gravarArquivo(nome, m_bytes); }

private:
    TZLibOperationType m_op;
    TZLibModeType m_modo;
    TZLibAlgorithmType m_alg;
    QByteArray m_bytes;
    QString m_md5In, m_md5Out;
};

// Declared ahead because the nodes keep only a pointer to it; their methods that use the pointer
// are defined after the struct is complete.
struct Grafo;

// TZLibMethodsCompression with TZLibMethodsCompressionCustom, TZLibMethodsCompressionBase64,
// TZLibMethodsCompressionBase64Deflate and TZLibMethodsCompressionBase64GZip: one class, the
// algorithm a field.
class MetodosCompressao : public IZLibMethodsCompression {
public:
    MetodosCompressao(Grafo* g, TZLibAlgorithmType alg) : m_grafo(g), m_alg(alg) {}
    std::shared_ptr<IZLibMethodsCompression> CompressionLevel(TZLibCompressionLevelType v) override;
    ZLibResultado FromText(const QString& t) override {
        return FromText(t, QStringConverter::Utf8);
    }
    ZLibResultado FromText(const QString& t, QStringConverter::Encoding enc) override {
        QStringEncoder codificador(enc, QStringConverter::Flag::Stateless);
        // The assignment to QByteArray triggers the lazy encoding, so it has to come before the
        // hasError() test. A character the encoding cannot hold, such as a euro sign in Latin-1,
        // ends in the exception instead of being replaced silently.
        QByteArray bytes = codificador.encode(t);
        if (codificador.hasError())
            throw EZLibException(TZLibModeType::Base64, TZLibOperationType::Compress, m_alg,
                                 QStringLiteral("Texto não representável na codificação."),
                                 kDicaCodificar, true);
        return processar(bytes);
    }
    ZLibResultado FromTextToFile(const QString& t, const QString& arquivo) override {
        // The file is opened only after the conversion succeeded, so a failing one leaves an
        // existing file untouched.
        auto r = FromText(t);
        gravarArquivo(arquivo, r->Stream());
        return r;
    }
    ZLibResultado FromFile(const QString& arquivo) override {
        return processar(lerArquivo(arquivo));
    }
    ZLibResultado FromStream(QIODevice& s) override { return processar(lerStream(s)); }
    std::shared_ptr<IZLibAlgorithmCompression> End() override;

private:
    ZLibResultado processar(const QByteArray& entrada) {
        // Taken over the bytes before compression; for text that means after encoding, so the same
        // text in UTF-8 and UTF-16 gives different digests.
        const QString md5In = MD5Hex(entrada);
        QByteArray compactado;
        try {
            compactado = CompressBytes(entrada, m_nivel, m_alg);
        } catch (const ErroZlib& e) {
            throw EZLibException(TZLibModeType::Base64, TZLibOperationType::Compress, m_alg,
                                 e.mensagem(), kDicaCompactar, false);
        } catch (const std::exception& e) {
            throw EZLibException(TZLibModeType::Base64, TZLibOperationType::Compress, m_alg,
                                 QString::fromUtf8(e.what()), kDicaGeral, false);
        }
        // The result digest covers this Base64 text, not the compressed bytes. Passing the text
        // unchanged to the decompressor's FromText gives the same value as its MD5Input.
        QByteArray b64 = compactado.toBase64();
        return std::make_shared<Resultado>(TZLibOperationType::Compress, TZLibModeType::Base64,
                                           m_alg, b64, md5In, MD5Hex(b64));
    }

    Grafo* m_grafo;
    TZLibAlgorithmType m_alg;
    // Belongs to this node, so Deflate and GZip of one graph keep separate levels, each starting
    // at Max.
    TZLibCompressionLevelType m_nivel = TZLibCompressionLevelType::Max;
};

// TZLibMethodsDecompression with TZLibMethodsDecompressionCustom, TZLibMethodsDecompressionBase64,
// TZLibMethodsDecompressionBase64Deflate and TZLibMethodsDecompressionBase64GZip.
class MetodosDescompressao : public IZLibMethodsDecompression {
public:
    MetodosDescompressao(Grafo* g, TZLibAlgorithmType alg) : m_grafo(g), m_alg(alg) {}
    ZLibResultado FromText(const QString& t) override {
        // Characters outside ASCII become bytes of 0x80 and above, which the decoder skips like
        // any other foreign character. The digest is taken over this text as given, so added line
        // breaks change it although the decoded bytes stay the same.
        const QByteArray entrada = t.toUtf8();
        QByteArray bytes;
        try {
            bytes = decodificarBase64(entrada);
        } catch (const std::exception& e) {
            throw EZLibException(TZLibModeType::Base64, TZLibOperationType::Decompress, m_alg,
                                 QString::fromUtf8(e.what()), kDicaDecodificar, true);
        }
        return processar(bytes, MD5Hex(entrada));
    }
    ZLibResultado FromTextToFile(const QString& t, const QString& arquivo) override {
        auto r = FromText(t);
        gravarArquivo(arquivo, r->Stream());
        return r;
    }
    ZLibResultado FromFile(const QString& arquivo) override {
        // Files and streams are taken as compressed bytes with no Base64 step, and the input
        // digest covers those bytes. Base64 content has to be read by the caller and passed to
        // FromText.
        const QByteArray bytes = lerArquivo(arquivo);
        return processar(bytes, MD5Hex(bytes));
    }
    ZLibResultado FromStream(QIODevice& s) override {
        const QByteArray bytes = lerStream(s);
        return processar(bytes, MD5Hex(bytes));
    }
    std::shared_ptr<IZLibAlgorithmDecompression> End() override;

private:
    ZLibResultado processar(const QByteArray& compactado, const QString& md5In) {
        QByteArray saida;
        try {
            saida = DecompressBytes(compactado, m_alg);
        } catch (const ErroZlib& e) {
            throw EZLibException(
                TZLibModeType::Base64, TZLibOperationType::Decompress, m_alg, e.mensagem(),
                e.dados ? kDicaAlgoritmo.arg(NomeAlgoritmo(m_alg)) : kDicaGeral, false);
        } catch (const std::exception& e) {
            throw EZLibException(TZLibModeType::Base64, TZLibOperationType::Decompress, m_alg,
                                 QString::fromUtf8(e.what()), kDicaGeral, false);
        }
        return std::make_shared<Resultado>(TZLibOperationType::Decompress, TZLibModeType::Base64,
                                           m_alg, saida, md5In, MD5Hex(saida));
    }

    Grafo* m_grafo;
    TZLibAlgorithmType m_alg;
};

// TZLibAlgorithmCompressionCustom and TZLibAlgorithmCompressionBase64.
class AlgoritmoCompressao : public IZLibAlgorithmCompression {
public:
    explicit AlgoritmoCompressao(Grafo* g) : m_grafo(g) {}
    std::shared_ptr<IZLibMethodsCompression> Deflate() override;
    std::shared_ptr<IZLibMethodsCompression> GZip() override;
    std::shared_ptr<IZLibOperation> End() override;

private:
    Grafo* m_grafo;
};

// TZLibAlgorithmDecompressionCustom and TZLibAlgorithmDecompressionBase64.
class AlgoritmoDescompressao : public IZLibAlgorithmDecompression {
public:
    explicit AlgoritmoDescompressao(Grafo* g) : m_grafo(g) {}
    std::shared_ptr<IZLibMethodsDecompression> Deflate() override;
    std::shared_ptr<IZLibMethodsDecompression> GZip() override;
    std::shared_ptr<IZLibOperation> End() override;

private:
    Grafo* m_grafo;
};

// TZLibOperationCustom and TZLibBase64.
class Operacao : public IZLibOperation {
public:
    explicit Operacao(Grafo* g) : m_grafo(g) {}
    std::shared_ptr<IZLibAlgorithmCompression> Compress() override;
    std::shared_ptr<IZLibAlgorithmDecompression> Decompress() override;

private:
    Grafo* m_grafo;
};

// The whole graph in one allocation: every interface handed out shares its
// ownership, so the graph lives while any of them is held.
struct Grafo {
    // Each node receives this before the graph is complete, which works because their constructors
    // only store the pointer. The nodes keep pointing at this address, so a Grafo must not be
    // copied or moved.
    Grafo()
        : operacao(this), compressao(this), descompressao(this),
          deflateC(this, TZLibAlgorithmType::Deflate), gzipC(this, TZLibAlgorithmType::GZip),
          deflateD(this, TZLibAlgorithmType::Deflate), gzipD(this, TZLibAlgorithmType::GZip) {}
    // The aliasing constructor of shared_ptr: the result points at a member but counts as an owner
    // of the whole graph. The member is never deleted on its own, and the last handle released
    // frees everything.
    template <class I, class O> std::shared_ptr<I> ref(O& objeto) {
        return std::shared_ptr<I>(eu.lock(), &objeto);
    }

    Operacao operacao;
    AlgoritmoCompressao compressao;
    AlgoritmoDescompressao descompressao;
    MetodosCompressao deflateC, gzipC;
    MetodosDescompressao deflateD, gzipD;
    // Weak because a shared_ptr to itself would keep the graph from ever being freed. It must be
    // set before the first ref(), since lock() on an empty one gives a handle that owns nothing.
    std::weak_ptr<Grafo> eu;
};

// Changes the node in place and returns a handle to that same node, not a copy. The level
// therefore applies to every handle of this node and to later calls, until it is set again.
std::shared_ptr<IZLibMethodsCompression>
MetodosCompressao::CompressionLevel(TZLibCompressionLevelType v) {
    m_nivel = v;
    return m_grafo->ref<IZLibMethodsCompression>(*this);
}
// Steps back one level to the choice of algorithm. The node keeps its level, so returning through
// the same Deflate() or GZip() finds it as it was left.
std::shared_ptr<IZLibAlgorithmCompression> MetodosCompressao::End() {
    return m_grafo->ref<IZLibAlgorithmCompression>(m_grafo->compressao);
}
std::shared_ptr<IZLibAlgorithmDecompression> MetodosDescompressao::End() {
    return m_grafo->ref<IZLibAlgorithmDecompression>(m_grafo->descompressao);
}
std::shared_ptr<IZLibMethodsCompression> AlgoritmoCompressao::Deflate() {
    return m_grafo->ref<IZLibMethodsCompression>(m_grafo->deflateC);
}
std::shared_ptr<IZLibMethodsCompression> AlgoritmoCompressao::GZip() {
    return m_grafo->ref<IZLibMethodsCompression>(m_grafo->gzipC);
}
// Returns to the operation, from where the same graph can go on to compress or decompress.
std::shared_ptr<IZLibOperation> AlgoritmoCompressao::End() {
    return m_grafo->ref<IZLibOperation>(m_grafo->operacao);
}
std::shared_ptr<IZLibMethodsDecompression> AlgoritmoDescompressao::Deflate() {
    return m_grafo->ref<IZLibMethodsDecompression>(m_grafo->deflateD);
}
std::shared_ptr<IZLibMethodsDecompression> AlgoritmoDescompressao::GZip() {
    return m_grafo->ref<IZLibMethodsDecompression>(m_grafo->gzipD);
}
std::shared_ptr<IZLibOperation> AlgoritmoDescompressao::End() {
    return m_grafo->ref<IZLibOperation>(m_grafo->operacao);
}
std::shared_ptr<IZLibAlgorithmCompression> Operacao::Compress() {
    return m_grafo->ref<IZLibAlgorithmCompression>(m_grafo->compressao);
}
std::shared_ptr<IZLibAlgorithmDecompression> Operacao::Decompress() {
    return m_grafo->ref<IZLibAlgorithmDecompression>(m_grafo->descompressao);
}

} // namespace

QString NomeModo(TZLibModeType m) {
    return m == TZLibModeType::Base64 ? QStringLiteral("Base64") : QStringLiteral("Data");
}

QString NomeOperacao(TZLibOperationType o) {
    return o == TZLibOperationType::Compress ? QStringLiteral("Compress")
                                             : QStringLiteral("Decompress");
}

QString NomeAlgoritmo(TZLibAlgorithmType a) {
    return a == TZLibAlgorithmType::Deflate ? QStringLiteral("Deflate") : QStringLiteral("GZip");
}

// The base class gets only the message; mode, operation, algorithm and hint are kept here and
// appear together only in ToString().
EZLibException::EZLibException(TZLibModeType pMode, TZLibOperationType pOperation,
                               TZLibAlgorithmType pAlgorithm, const QString& pMessage,
                               const QString& pHint, bool pEncodingFail)
    : ErroOrm(pMessage), FMode(pMode), FOperation(pOperation), FAlgorithm(pAlgorithm), FHint(pHint),
      FEncodingFail(pEncodingFail) {}

QString EZLibException::ToString() const {
    return QStringLiteral("Mode: %1\r\nOperation: %2\r\nAlgorithm: %3\r\nEncoding Fail: "
                          "%4\r\nMessage: %5\r\nHint: %6")
        .arg(NomeModo(FMode), NomeOperacao(FOperation), NomeAlgoritmo(FAlgorithm),
             FEncodingFail ? QStringLiteral("True") : QStringLiteral("False"), mensagem(), FHint);
}

// Every call builds its own graph, so a level set through one chain does not affect another.
std::shared_ptr<IZLibOperation> ZLibBase64() {
    auto g = std::make_shared<Grafo>();
    g->eu = g;
    return g->ref<IZLibOperation>(g->operacao);
}

QByteArray CompressBytes(const QByteArray& dados, TZLibCompressionLevelType nivel,
                         TZLibAlgorithmType algoritmo) {
    z_stream s{};
    int rc =
        deflateInit2(&s, nivelZlib(nivel), Z_DEFLATED, janela(algoritmo), 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        throw ErroZlib(QStringLiteral("Erro do zlib ao iniciar a compactação (%1).").arg(rc));
    QByteArray saida;
    QByteArray buffer(kBuffer, Qt::Uninitialized);
    // zlib declares its input pointer as non-const but only reads from it. The bytes are not
    // copied, so dados must stay unchanged until the loop ends.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    s.avail_in = uInt(dados.size());
    do {
        s.next_out = reinterpret_cast<Bytef*>(buffer.data());
        s.avail_out = uInt(buffer.size());
        // Z_FINISH fits because the whole input is handed over at once. While output is pending
        // zlib returns a code other than Z_STREAM_END and the loop offers an empty buffer again:
        // 2.5 MiB of output takes three passes of 1, 1 and 0.5 MiB. Empty input still produces a
        // valid, short stream.
        rc = deflate(&s, Z_FINISH);
        if (rc == Z_STREAM_ERROR) {
            // zlib's internal state is not freed by the destructor of z_stream, so it has to be
            // released before the exception leaves.
            deflateEnd(&s);
            throw ErroZlib(QStringLiteral("Erro do zlib na compactação (%1).").arg(rc));
        }
        // avail_out is what zlib left unused, so the difference is the part of the buffer it
        // filled.
        saida.append(buffer.constData(), buffer.size() - qsizetype(s.avail_out));
    } while (rc != Z_STREAM_END);
    deflateEnd(&s);
    return saida;
}

QByteArray DecompressBytes(const QByteArray& dados, TZLibAlgorithmType algoritmo) {
    z_stream s{};
    int rc = inflateInit2(&s, janela(algoritmo));
    if (rc != Z_OK)
        throw ErroZlib(QStringLiteral("Erro do zlib ao iniciar a descompactação (%1).").arg(rc));
    QByteArray saida;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    s.avail_in = uInt(dados.size());
    for (;;) {
        s.next_out = reinterpret_cast<Bytef*>(buffer.data());
        s.avail_out = uInt(buffer.size());
        rc = inflate(&s, Z_NO_FLUSH);
        // Appended before the return code is examined, because the call that reports the end of
        // the stream usually delivers the last bytes too.
        saida.append(buffer.constData(), buffer.size() - qsizetype(s.avail_out));
        // The checksum has been verified at this point. Bytes following the end of the first
        // stream are not read.
        if (rc == Z_STREAM_END)
            break;
        // Z_OK means progress was made, not that input remains. If the data is cut short, the next
        // call can do nothing and returns Z_BUF_ERROR, so the loop ends there; empty input gets
        // that code on the first call.
        if (rc == Z_OK)
            continue;
        // Z_NEED_DICT counts as bad data because no preset dictionary is ever supplied here. Other
        // codes, such as lack of memory, leave the flag false and so lead to the general hint.
        const bool dadosRuins = rc == Z_DATA_ERROR || rc == Z_BUF_ERROR || rc == Z_NEED_DICT;
        // zlib sets no message for input that merely ends too early, hence the fallback text.
        QString msg = s.msg ? QString::fromLatin1(s.msg) : QStringLiteral("dados incompletos");
        inflateEnd(&s);
        ErroZlib e(QStringLiteral("Erro do zlib na descompactação: %1").arg(msg));
        e.dados = dadosRuins;
        throw e;
    }
    inflateEnd(&s);
    return saida;
}

QString MD5Hex(const QByteArray& dados) {
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex());
}

} // namespace mesalto::orm
