#include "plataforma/bd/parametros.h"

#include "plataforma/bd/lexico_p.h"

namespace mesalto::bd {

Parametros::Parametros(std::initializer_list<std::pair<QString, QVariant>> lista) {
    for (const auto& [n, v] : lista)
        definir(n, v);
}

Parametros& Parametros::definir(const QString& nome, const QVariant& valor) {
    for (auto& item : m_itens) {
        if (item.first.compare(nome, Qt::CaseInsensitive) == 0) {
            item.second = valor;
            return *this;
        }
    }
    m_itens.emplace_back(nome, valor);
    return *this;
}

bool Parametros::contem(const QString& nome) const {
    for (const auto& item : m_itens)
        if (item.first.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant Parametros::valor(const QString& nome) const {
    for (const auto& item : m_itens)
        if (item.first.compare(nome, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}

using detalhe::inicioIdent;
using detalhe::parteIdent;

SqlPosicional paraPosicional(const QString& s) {
    SqlPosicional r;
    QString& out = r.sql;
    out.reserve(s.size() + 16);
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const int fim = detalhe::fimTrechoProtegido(s, i);
        if (fim >= 0) {
            out += QStringView(s).mid(i, fim - i);
            i = fim;
            continue;
        }
        // :name, but not ::cast nor :=
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char(':')) {
                out += QStringLiteral("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && inicioIdent(s[i + 1])) {
                int j = i + 1;
                while (j < n && parteIdent(s[j]))
                    ++j;
                const QString nome = s.mid(i + 1, j - i - 1).toLower();
                int pos = r.nomes.indexOf(nome);
                if (pos < 0) {
                    r.nomes << nome;
                    pos = r.nomes.size() - 1;
                }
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
