#pragma once
// Named parameters of a statement. In SQL text they are written ":nome"; the
// layer rewrites them to $1, $2, ... and binds every value as a real parameter.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace mesalto::bd {

// Ordered name -> value list. Names compare without regard to case (an index
// by lower-case name keeps every lookup constant-time, so a multi-row insert
// with hundreds of parameters binds in linear time). An invalid
// QVariant, or a typed null such as QVariant(QMetaType::fromType<QString>())
// (what Resultado::valor gives for NULL), binds SQL NULL; QVariant(QString())
// is not null in Qt 6 and binds ''. Values: bool, integers, double, QString,
// QByteArray (bytea), QDate, QTime, QDateTime, mesalto::Currency.
class Parametros {
public:
    Parametros() = default;
    Parametros(std::initializer_list<std::pair<QString, QVariant>> lista);

    Parametros& definir(const QString& nome, const QVariant& valor);
    bool contem(const QString& nome) const;
    QVariant valor(const QString& nome) const;
    // The value of a lower-case name, nullptr when absent.
    const QVariant* procurarMinusculo(const QString& nomeMinusculo) const;
    const std::vector<std::pair<QString, QVariant>>& itens() const { return m_itens; }
    bool vazio() const { return m_itens.empty(); }
    void limpar() {
        m_itens.clear();
        m_indice.clear();
    }

private:
    const QVariant* procurar(const QString& nome) const;
    std::vector<std::pair<QString, QVariant>> m_itens;
    QHash<QString, int> m_indice; // lower-case name -> position in m_itens
};

// The result of rewriting ":nome" placeholders to "$n".
struct SqlPosicional {
    QString sql;          // text with $1, $2, ...
    QStringList nomes;    // nomes[i] is the parameter bound as $(i+1), lower case
};

// Rewrites ":nome" to "$n" (the same name twice gets the same number). Leaves
// alone "::type" casts, text in quotes ('...', E'...', "..."), dollar-quoted
// bodies and comments. ":=" is not a parameter.
SqlPosicional paraPosicional(const QString& sql);

} // namespace mesalto::bd
