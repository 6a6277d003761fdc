#include "nuvem/passos.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace mesalto::nuvem {

namespace {

QString lerTexto(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw erros::ErroOperador("não foi possível ler {caminho}", {{"caminho", caminho}});
    QByteArray b = f.readAll();
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    return QString::fromUtf8(b);
}

QStringList arquivosSql(const QString& pasta) {
    QDir d(pasta);
    QStringList r;
    for (const QString& n : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        r << d.filePath(n);
    return r;
}

std::vector<ScriptEsquema> lerBase(const QString& pasta) {
    std::vector<ScriptEsquema> r;
    for (const QString& c : arquivosSql(pasta))
        r.push_back({QFileInfo(c).fileName(), lerTexto(c)});
    return r;
}

std::vector<PassoAtualizacao> lerPassos(const QString& pasta) {
    std::vector<PassoAtualizacao> r;
    for (const QString& c : arquivosSql(pasta)) {
        const QString nome = QFileInfo(c).fileName();
        const int n = numeroDoPasso(nome);
        if (n < 0)
            throw erros::ErroOperador("passo de atualização com nome fora do padrão NNNN_descricao.sql: {nome}",
                                      {{"nome", nome}});
        r.push_back({n, nome, lerTexto(c)});
    }
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    for (size_t i = 1; i < r.size(); ++i)
        if (r[i].numero == r[i - 1].numero)
            throw erros::ErroOperador("dois passos de atualização com o número {numero}: {um} e {outro}",
                                      {{"numero", r[i].numero}, {"um", r[i - 1].nome}, {"outro", r[i].nome}});
    return r;
}

} // namespace

int numeroDoPasso(const QString& nomeArquivo) {
    static const QRegularExpression re(QStringLiteral("^(\\d+)_.*\\.sql$"));
    const auto m = re.match(nomeArquivo);
    if (!m.hasMatch())
        return -1;
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? n : -1;
}

std::vector<ScriptEsquema> esquemaBaseEmbutido() {
    return lerBase(QStringLiteral(":/db/base"));
}

// The ordered list of steps (TSqlS), one PassoAtualizacao each (TSql).
std::vector<PassoAtualizacao> passosEmbutidos() {
    return lerPassos(QStringLiteral(":/db/passos"));
}

std::vector<ScriptEsquema> lerBaseDaPasta(const QString& pastaDb) {
    return lerBase(pastaDb + QStringLiteral("/base"));
}

std::vector<PassoAtualizacao> lerPassosDaPasta(const QString& pastaDb) {
    return lerPassos(pastaDb + QStringLiteral("/passos"));
}

} // namespace mesalto::nuvem
