#pragma once
// An INI file read and written the way the Windows profile functions do it,
// so files copied from Windows workstations read the same:
//  - section and key names compare without regard to case; the first section
//    (and the first key in it) of a repeated name wins;
//  - names and values lose surrounding blanks; a value enclosed in one pair of
//    matching quotes ('...' or "...") loses that pair;
//  - lines starting with ';' or '#' and lines without '=' are kept but never
//    read as keys;
//  - writing replaces a key's value in place (keeping its spelling), adds a new
//    key after the last key of its section, or appends a new section at the end.
// Reads UTF-8 (with or without BOM), UTF-16 with BOM, and falls back to Latin-1
// for ANSI files made on Windows; a file is written back in the encoding it was
// read in (new files: UTF-8) with its line endings (new files: CRLF).

#include <QString>
#include <QStringList>
#include <memory>

namespace mesalto::shell {

class ArquivoIni {
public:
    // Reads the file when it exists; a missing file is an empty INI.
    explicit ArquivoIni(const QString& caminho);
    ~ArquivoIni();
    ArquivoIni(const ArquivoIni&) = delete;
    ArquivoIni& operator=(const ArquivoIni&) = delete;

    const QString& caminho() const;
    bool existe(const QString& secao, const QString& chave) const;
    QString ler(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // Delphi-style readers: a value that is not a whole number gives the default;
    // a Boolean is a whole number other than 0.
    int lerInteiro(const QString& secao, const QString& chave, int padrao) const;
    bool lerBooleano(const QString& secao, const QString& chave, bool padrao) const;
    QStringList secoes() const;
    QStringList chaves(const QString& secao) const;

    // Changes the text in memory; gravar() writes it.
    void escrever(const QString& secao, const QString& chave, const QString& valor);
    // Replaces the file whole (GravarArquivoSeguro: owner-only permissions).
    // Throws ErroGravacaoArquivo (a std::runtime_error) with a Portuguese
    // message when the system refuses; the old file then stays as it was.
    void gravar();

    // The file's text as it would be written.
    QString texto() const;
    // Parses text instead of a file (tests, resources).
    static std::unique_ptr<ArquivoIni> deTexto(const QString& texto);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    ArquivoIni();
};

} // namespace mesalto::shell
