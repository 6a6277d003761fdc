#pragma once
// Version values of the product family's executables and the program record
// the update API publishes.
//
// Linux executables carry no version resource: an executable's values come
// from a sidecar text file beside it, "<file>.versao", one "Chave=Valor" line
// per key ("CompanyName", "FileDescription", "InternalName", "ProductName",
// "FileVersion", ...). The running program's values come from its build
// (DefinirInfoDoPrograma at start).

#include "orm/entidade.h"

#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace mesalto::nuvem {

#define TPROGRAMA_PROPRIEDADES(P)                                                                 \
    P(int,     Codprogramas, Campo("codprogramas", "codprogramas", "p"), PKPg, PKMy)             \
    P(QString, Nomeprograma, Campo("nomeprograma", "nomeprograma", "p"), FormatField(100, 0))     \
    P(QString, Obs,          Campo("obs", "obs", "p"), FormatField(80, 0))                       \
    P(int,     Versao,       Campo("versao", "versao", "p"))                                     \
    P(QString, Projeto,      Campo("projeto", "projeto", "p"), FormatField(200, 0))              \
    P(QString, Url,          Campo("url", "url", "p"))                                           \
    P(QString, Nomeexe,      Campo("nomeexe", "nomeexe", "p"), FormatField(100, 0))

// A program as the update API publishes it (filled from its JSON answer).
class TPrograma : public orm::TqvEntidade {
    QV_ENTIDADE(TPrograma, TPROGRAMA_PROPRIEDADES, Tabela("programas", "programas", "p"))
};

// The sidecar of `arquivo`: arquivo + ".versao".
QString ArquivoVersaoDe(const QString& arquivo);

// The running program's values (from its build); the programs set them at
// start, tests too.
void DefinirInfoDoPrograma(const QMap<QString, QString>& valores);
QMap<QString, QString> InfoDoPrograma();

class TArquivoInfo {
public:
    // A file's values from its sidecar (empty values when it has none).
    explicit TArquivoInfo(QString Filename);
    // The running program's values.
    static std::unique_ptr<TArquivoInfo> DoPrograma();

    QString Filename() const { return m_arquivo; }
    // "" when absent.
    QString Values(const QString& chave) const;
    QString CompanyName() const { return Values(QStringLiteral("CompanyName")); }
    QString Description() const { return Values(QStringLiteral("FileDescription")); }
    QString InternalName() const { return Values(QStringLiteral("InternalName")); }
    QString OriginalFilename() const { return Values(QStringLiteral("OriginalFilename")); }
    QString ProductName() const { return Values(QStringLiteral("ProductName")); }
    QString ProductVersion() const { return Values(QStringLiteral("ProductVersion")); }
    // The major number of "FileVersion" (text before its first "."); 0 when
    // absent or not a number.
    int Versao() const;

    // Published record of this file; not owned.
    TPrograma* Programa = nullptr;
    bool Atualizado = false;
    // Programa set and Versao below its versao.
    bool PossuiAtualizacao() const;

private:
    QString m_arquivo;
    QMap<QString, QString> m_valores;
};

using ListaArquivoInfo = std::vector<std::unique_ptr<TArquivoInfo>>;

// Adds the file when the name is not blank, the file exists with a sidecar,
// and it belongs to the product family (CompanyName holds "QUORVEL" or
// ProductName begins with "VIANOR", in upper case). With `unico`, a product
// name already in the list (any letter case) is not added again.
void AdicionarArquivoInfo(ListaArquivoInfo* lista, const QString& arquivo, bool unico);

} // namespace mesalto::nuvem
