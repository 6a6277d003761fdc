/*
 * Keeps named values in insertion order beside a lower-case index, and rewrites ":nome" in SQL to
 * numbered placeholders. The rewriter returns its names in lower case, the form procurarMinusculo
 * expects, so values can be looked up in $n order without converting them again.
 */
#include "plataforma/bd/parametros.h"

#include "plataforma/bd/lexico_p.h"

namespace mesalto::bd {

Parametros::Parametros(std::initializer_list<std::pair<QString, QVariant>> lista) {
    m_itens.reserve(lista.size());
    m_indice.reserve(qsizetype(lista.size()));
    // Going through definir makes a repeated name keep one entry with the last value.
    for (const auto& [n, v] : lista)
        definir(n, v);
}

Parametros& Parametros::definir(const QString& nome, const QVariant& valor) {
    const QString chave = nome.toLower();
    const auto it = m_indice.constFind(chave);
    if (it != m_indice.constEnd()) {
        // Replacing a value keeps the entry's position and first spelling, so the positions held
        // in the index stay valid.
        m_itens[size_t(*it)].second = valor;
        return *this;
    }
    m_indice.insert(chave, int(m_itens.size()));
    m_itens.emplace_back(nome, valor);
    return *this;
}

// The pointer refers into m_itens, so adding a parameter or calling limpar() can invalidate it.
const QVariant* Parametros::procurarMinusculo(const QString& nomeMinusculo) const {
    const auto it = m_indice.constFind(nomeMinusculo);
    return it == m_indice.constEnd() ? nullptr : &m_itens[size_t(*it)].second;
}

const QVariant* Parametros::procurar(const QString& nome) const { return procurarMinusculo(nome.toLower()); }

bool Parametros::contem(const QString& nome) const { return procurar(nome) != nullptr; }

QVariant Parametros::valor(const QString& nome) const {
    const QVariant* v = procurar(nome);
    // An absent name and one set to an invalid QVariant look the same here; contem() tells them
    // apart.
    return v ? *v : QVariant();
}

using detalhe::inicioIdent;
using detalhe::parteIdent;

// "a = :X OR b = :x::int" becomes "a = $1 OR b = $1::int", with nomes holding just "x".
SqlPosicional paraPosicional(const QString& s) {
    SqlPosicional r;
    QString& out = r.sql;
    out.reserve(s.size() + 16);
    QHash<QString, int> posicoes; // name -> index in r.nomes
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        // Checked before the colon, so a ":x" inside quotes or a comment is copied unchanged.
        const int fim = detalhe::fimTrechoProtegido(s, i);
        if (fim >= 0) {
            out += QStringView(s).mid(i, fim - i);
            i = fim;
            continue;
        }
        // :name, but not ::cast nor :=
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char(':')) {
                // Both colons are consumed together; otherwise the second one in "::int" would
                // start a parameter named int.
                out += QStringLiteral("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && inicioIdent(s[i + 1])) {
                int j = i + 1;
                while (j < n && parteIdent(s[j]))
                    ++j;
                const QString nome = s.mid(i + 1, j - i - 1).toLower();
                auto it = posicoes.constFind(nome);
                if (it == posicoes.constEnd()) {
                    it = posicoes.insert(nome, int(r.nomes.size()));
                    r.nomes << nome;
                }
                const int pos = *it;
                // Stored positions count from 0, while placeholders count from $1.
                out += QLatin1Char('$') + QString::number(pos + 1);
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return r;
}

} // namespace mesalto::bd
