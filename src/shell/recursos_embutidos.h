#pragma once
// Files the program carries inside itself (report templates, sounds,
// animations) written to disk at start when missing or outdated.
//
// The program holds an index ("<prefixo>_INDICE", UTF-8, a BOM accepted; one
// line per file: name|size|SHA-1 hex|file time|replace flag|variant) and one
// zlib stream per index line ("<prefixo>_<n>", n from 1). The file time is in
// 100-ns ticks since 1601-01-01 UTC. A replace flag "0" writes the file only
// when missing. Each file goes to the program folder; when that folder cannot
// be written, to "DLL64" under it, else to "<user data>/Vianor/DLL64". Files
// are written to a fresh temporary name (mkstemp), checked by SHA-1 and moved
// into place.
// Every step is reported through the log function, prefixed "uDLL64: ".

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace mesalto::shell {

struct TItemDLL {
    QString Nome;
    qint64 Tamanho = 0;
    QString Sha1;
    qint64 DataHora = 0;
    bool Substituir = true;
    QString Variante;
    QString Recurso;
};

enum class ResultadoGravacaoDLL { Gravada = 0, EmUso = 1, SemPermissao = 2, Falhou = 3 };
QString textoResultado(ResultadoGravacaoDLL r);

// Parses the index; `prefixo` names the resources ("DLL" gives "DLL_1", ...).
std::vector<TItemDLL> lerIndiceDLL(const QByteArray& indice, const QString& prefixo = QStringLiteral("DLL"));

struct OpcoesExtracao {
    QString prefixo = QStringLiteral("DLL");
    QString pastaPrograma;     // first choice
    QString pastaDadosUsuario; // its "Vianor/DLL64" is the last fallback
    QString varianteMaquina;   // variant tag of this machine; empty here
    // The bytes of a resource by name; an empty array when it does not exist.
    std::function<QByteArray(const QString& nome)> recurso;
    // Where progress lines go (default: qDebug).
    std::function<void(const QString&)> log;
};

// Runs the whole unpacking; never throws. Returns the fallback folder chosen
// (empty when everything is in the program folder or nothing could be placed).
QString ExtrairRecursos(const OpcoesExtracao& opcoes);

// The unpacking of this program's own resources (":/recursos/<prefixo>_...")
// into its folder; a program without an index does nothing. Remembers the
// fallback folder for pastaRecursosExtra().
void ExtrairRecursosDoPrograma();
// Where the files that could not go beside the program were put; empty when none.
QString pastaRecursosExtra();
// The path of a shipped file: beside the program, else in pastaRecursosExtra().
QString caminhoRecurso(const QString& nome);

// Build side: the index line of a file and its zlib stream.
QByteArray compactarZlib(const QByteArray& dados);
QString linhaIndiceDLL(const QString& nome, const QByteArray& conteudo, qint64 dataHora, bool substituir = true,
                       const QString& variante = {});
// File time <-> ticks since 1601 (100 ns).
qint64 dataHoraDoArquivo(const QString& caminho);

} // namespace mesalto::shell
