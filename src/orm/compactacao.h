#pragma once
// The gzip/deflate + Base64 chain. A fluent chain over one object graph:
//   ZLibBase64()->Compress()->GZip()->CompressionLevel(Max)->FromText(t)->ToString()
//   ZLibBase64()->Decompress()->GZip()->FromText(b64)->ToString()
// Compression always ends in Base64 text (no line breaks); decompression of a
// text always starts by decoding Base64 (characters outside the alphabet are
// skipped). Deflate is a zlib stream (window bits 15), GZip one gzip member
// (window bits 31); each decompressor accepts only its own format. Every
// interface handed out keeps the whole graph alive. Failures throw
// EZLibException with the mode, operation, algorithm and a hint.

#include "orm/erros.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringConverter>
#include <memory>

namespace mesalto::orm {

enum class TZLibCompressionLevelType { None, Fastest, Default, Max };
enum class TZLibModeType { Base64, Data };
enum class TZLibOperationType { Compress, Decompress };
enum class TZLibAlgorithmType { Deflate, GZip };

QString NomeModo(TZLibModeType m);
QString NomeOperacao(TZLibOperationType o);
QString NomeAlgoritmo(TZLibAlgorithmType a);

class EZLibException : public ErroOrm {
public:
    EZLibException(TZLibModeType pMode, TZLibOperationType pOperation,
                   TZLibAlgorithmType pAlgorithm, const QString& pMessage, const QString& pHint,
                   bool pEncodingFail);
    TZLibModeType Mode() const { return FMode; }
    TZLibOperationType Operation() const { return FOperation; }
    TZLibAlgorithmType Algorithm() const { return FAlgorithm; }
    const QString& Hint() const { return FHint; }
    bool EncodingFail() const { return FEncodingFail; }
    // "Mode: ...", "Operation: ...", "Algorithm: ...", "Encoding Fail: ...",
    // "Message: ...", "Hint: ..." joined by CR LF.
    QString ToString() const;

private:
    TZLibModeType FMode;
    TZLibOperationType FOperation;
    TZLibAlgorithmType FAlgorithm;
    QString FHint;
    bool FEncodingFail;
};

class IZLibResult {
public:
    virtual ~IZLibResult() = default;
    virtual TZLibModeType Mode() const = 0;
    virtual TZLibOperationType Operation() const = 0;
    virtual TZLibAlgorithmType Algorithm() const = 0;
    // MD5 digests, 32 lowercase hexadecimal digits.
    virtual QString MD5Input() const = 0;
    virtual QString MD5Result() const = 0;
    // The output bytes decoded strictly in the encoding (UTF-8 by default).
    virtual QString
    ToString(QStringConverter::Encoding AEncoding = QStringConverter::Utf8) const = 0;
    // The output bytes.
    virtual const QByteArray& Stream() const = 0;
    virtual void SaveToFile(const QString& AFileName) const = 0;
};
using ZLibResultado = std::shared_ptr<IZLibResult>;

class IZLibOperation;
class IZLibAlgorithmCompression;
class IZLibAlgorithmDecompression;

class IZLibMethodsCompression {
public:
    virtual ~IZLibMethodsCompression() = default;
    virtual std::shared_ptr<IZLibMethodsCompression>
    CompressionLevel(TZLibCompressionLevelType AValue) = 0;
    virtual ZLibResultado FromText(const QString& AText) = 0;
    virtual ZLibResultado FromText(const QString& AText, QStringConverter::Encoding AEncoding) = 0;
    virtual ZLibResultado FromTextToFile(const QString& AText, const QString& AFileName) = 0;
    virtual ZLibResultado FromFile(const QString& AFileName) = 0;
    virtual ZLibResultado FromStream(QIODevice& AStream) = 0;
    virtual std::shared_ptr<IZLibAlgorithmCompression> End() = 0;
};

class IZLibMethodsDecompression {
public:
    virtual ~IZLibMethodsDecompression() = default;
    virtual ZLibResultado FromText(const QString& AText) = 0;
    virtual ZLibResultado FromTextToFile(const QString& AText, const QString& AFileName) = 0;
    virtual ZLibResultado FromFile(const QString& AFileName) = 0;
    virtual ZLibResultado FromStream(QIODevice& AStream) = 0;
    virtual std::shared_ptr<IZLibAlgorithmDecompression> End() = 0;
};

class IZLibAlgorithmCompression {
public:
    virtual ~IZLibAlgorithmCompression() = default;
    virtual std::shared_ptr<IZLibMethodsCompression> Deflate() = 0;
    virtual std::shared_ptr<IZLibMethodsCompression> GZip() = 0;
    virtual std::shared_ptr<IZLibOperation> End() = 0;
};

class IZLibAlgorithmDecompression {
public:
    virtual ~IZLibAlgorithmDecompression() = default;
    virtual std::shared_ptr<IZLibMethodsDecompression> Deflate() = 0;
    virtual std::shared_ptr<IZLibMethodsDecompression> GZip() = 0;
    virtual std::shared_ptr<IZLibOperation> End() = 0;
};

class IZLibOperation {
public:
    virtual ~IZLibOperation() = default;
    virtual std::shared_ptr<IZLibAlgorithmCompression> Compress() = 0;
    virtual std::shared_ptr<IZLibAlgorithmDecompression> Decompress() = 0;
};

// A fresh operation graph.
std::shared_ptr<IZLibOperation> ZLibBase64();

// Byte-level steps. Compression errors of the library throw ErroZlib.
class ErroZlib : public ErroOrm {
public:
    using ErroOrm::ErroOrm;
    // True when zlib reported the data as wrong (format, corrupt data).
    bool dados = false;
};
QByteArray CompressBytes(const QByteArray& dados, TZLibCompressionLevelType nivel,
                         TZLibAlgorithmType algoritmo);
QByteArray DecompressBytes(const QByteArray& dados, TZLibAlgorithmType algoritmo);
QString MD5Hex(const QByteArray& dados);

} // namespace mesalto::orm
