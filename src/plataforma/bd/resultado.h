#pragma once
// The rows a statement returned, fully fetched, with values typed from the
// column's PostgreSQL type.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace mesalto::bd {

struct ColunaResultado {
    QString nome;        // as the server named it
    unsigned tipoOid = 0; // PostgreSQL type oid
    int modificador = -1; // type modifier (varchar length, numeric precision/scale)
    unsigned tabelaOid = 0; // source table, 0 when computed
    int colunaTabela = 0;  // attribute number in the source table, 0 when computed
};

class Resultado {
public:
    Resultado();
    ~Resultado();
    Resultado(Resultado&&) noexcept;
    Resultado& operator=(Resultado&&) noexcept;

    int linhas() const;
    int colunas() const;
    const ColunaResultado& coluna(int c) const;
    // Index of a column by name, ignoring case; -1 when absent.
    int indiceColuna(const QString& nome) const;
    QStringList nomesColunas() const;

    bool ehNulo(int linha, int coluna) const;
    // Typed value: bool from "t"/"f"; int2/int4 -> int; int8 -> qlonglong;
    // float4/float8/numeric -> double; date -> QDate; time -> QTime;
    // timestamp -> QDateTime (local); timestamptz -> QDateTime converted to
    // local time; bytea -> QByteArray; everything else -> QString. NULL gives a
    // null QVariant of the column's type.
    QVariant valor(int linha, int coluna) const;
    QVariant valor(int linha, const QString& nomeColuna) const; // throws ErroBD if absent
    // The exact text the server sent (numeric digits, for instance).
    QString texto(int linha, int coluna) const;
    // The cell's bytes as the server sent them, not copied; valid while this
    // result lives. Empty (not null) for NULL: ask ehNulo. ErroBD(Uso) out of range.
    QByteArrayView bruto(int linha, int coluna) const;

    // Typed readers for callers that read many cells: true with exactly the
    // value valor() gives when the cell is not NULL, its column is of the
    // reader's type and the text is in the server's usual form; false
    // otherwise, and valor() then says what the cell holds. Nothing is
    // allocated. Same range rule as bruto().
    //   lerInteiro: int2, int4, int8, oid.
    //   lerReal: float4, float8, numeric, finite values in plain decimal form.
    //   lerBooleano: bool.   lerData: date ("yyyy-mm-dd").
    //   lerHora: time ("hh:mm:ss[.ffffff]", milliseconds kept).
    //   lerDataHora: timestamp without time zone, as local time.
    bool lerInteiro(int linha, int coluna, qint64& v) const;
    bool lerReal(int linha, int coluna, double& v) const;
    bool lerBooleano(int linha, int coluna, bool& v) const;
    bool lerData(int linha, int coluna, QDate& v) const;
    bool lerHora(int linha, int coluna, QTime& v) const;
    bool lerDataHora(int linha, int coluna, QDateTime& v) const;

    // Rows changed by INSERT/UPDATE/DELETE (0 for a SELECT's command status).
    qlonglong linhasAfetadas() const;

    // Single-value helpers; ErroBD(Uso) when there is not exactly that shape.
    QVariant unicoValor() const;  // one row, first column

    // A copy of some of the columns (`quantas` from `primeira`) of some rows
    // (in the order given), as if the server had sent only those: each
    // column keeps its name, type and source table. For one statement that
    // reads what several datasets show.
    Resultado recorte(int primeira, int quantas, const std::vector<int>& linhas) const;

    struct Dados;
    explicit Resultado(std::shared_ptr<Dados> d);

private:
    std::shared_ptr<Dados> d;
};

// Converts a value as text from the server into the QVariant valor() gives.
QVariant converterValorTexto(unsigned tipoOid, const QByteArray& texto);
// QMetaType id that valor() gives for a type oid.
int tipoQtDoOid(unsigned tipoOid);

} // namespace mesalto::bd
