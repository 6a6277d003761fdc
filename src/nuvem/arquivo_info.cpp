/*
 * Reads version values from a text file beside an executable, or from a map set for the running
 * program, and collects the files that belong to the product family. A TArquivoInfo takes its
 * values when it is built and its getters search that copy, so later changes to the file or the
 * map do not reach it. The program's map is shared and guarded by a mutex; set it before calling
 * DoPrograma.
 */
#include "nuvem/arquivo_info.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <mutex>

namespace mesalto::nuvem {

namespace {

std::mutex g_m;
QMap<QString, QString> g_programa;

// Splits at the first "=", so "Obs=a=b" gives "a=b". Lines without a key are skipped and a
// repeated key keeps its last value.
QMap<QString, QString> lerSidecar(const QString& arquivo) {
    QMap<QString, QString> r;
    QFile f(ArquivoVersaoDe(arquivo));
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return r;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0)
            r.insert(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed());
    }
    return r;
}

} // namespace

QString ArquivoVersaoDe(const QString& arquivo) {
    return arquivo + QStringLiteral(".versao");
}

void DefinirInfoDoPrograma(const QMap<QString, QString>& valores) {
    std::lock_guard g(g_m);
    g_programa = valores;
}

QMap<QString, QString> InfoDoPrograma() {
    std::lock_guard g(g_m);
    return g_programa;
}

// The header declares m_arquivo before m_valores, so the name is already stored when lerSidecar
// reads it; swapping them would break this.
TArquivoInfo::TArquivoInfo(QString Filename) : m_arquivo(std::move(Filename)), m_valores(lerSidecar(m_arquivo)) {}

std::unique_ptr<TArquivoInfo> TArquivoInfo::DoPrograma() {
    auto i = std::make_unique<TArquivoInfo>(QString());
    i->m_valores = InfoDoPrograma();
    return i;
}

QString TArquivoInfo::Values(const QString& chave) const {
    return m_valores.value(chave);
}

int TArquivoInfo::Versao() const {
    bool ok = false;
    const int v = Values(QStringLiteral("FileVersion")).section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Compares major numbers only: a file at 12.3 is not outdated while 12 is published.
bool TArquivoInfo::PossuiAtualizacao() const {
    return Programa && Versao() < Programa->Versao;
}

void AdicionarArquivoInfo(ListaArquivoInfo* lista, const QString& arquivo, bool unico) {
    if (!lista || arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile() ||
        !QFileInfo::exists(ArquivoVersaoDe(arquivo)))
        return;
    auto info = std::make_unique<TArquivoInfo>(arquivo);
    const QString produto = info->ProductName().toUpper();
    if (!info->CompanyName().toUpper().contains(QLatin1String("QUORVEL")) && !produto.startsWith(QLatin1String("VIANOR")))
        return;
    if (unico)
        for (const auto& i : *lista)
            if (i->ProductName().toUpper() == produto)
                return;
    lista->push_back(std::move(info));
}

} // namespace mesalto::nuvem
