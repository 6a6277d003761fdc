#pragma once
// One column of the current record of a dataset or query result, as the
// property value layer reads it: its name, its column class and its value
// (an invalid or null QVariant when the column is NULL). The record mapping
// fills these from query results (tipoColunaDoOid) or from the dataset class.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace mesalto::orm {

enum class TipoColuna {
    Inteiro, // small, integer, large, auto-increment, word, byte, short, long word
    Float,   // float, currency, BCD, FMT BCD
    Date,
    Time,
    DateTime, // date-time and timestamp
    Boolean,
    String,  // fixed and variable text
    Memo,    // long text (a blob class)
    Binario, // bytes (a blob class)
    Grafico, // image (a blob class)
    Outro
};

struct CampoDataset {
    QString nome;
    TipoColuna tipo = TipoColuna::String;
    QVariant valor;

    bool ehNulo() const { return !valor.isValid() || valor.isNull(); }
    // Binary, memo and graphic columns are blob columns.
    bool ehBlob() const {
        return tipo == TipoColuna::Memo || tipo == TipoColuna::Binario ||
               tipo == TipoColuna::Grafico;
    }
    bool ehInteiro() const { return tipo == TipoColuna::Inteiro; }
    // Numeric or date column.
    bool ehNumericoOuData() const {
        return tipo == TipoColuna::Float || tipo == TipoColuna::Date || tipo == TipoColuna::Time ||
               tipo == TipoColuna::DateTime;
    }
    bool ehData() const {
        return tipo == TipoColuna::Date || tipo == TipoColuna::Time || tipo == TipoColuna::DateTime;
    }
    // The value as text ("" for NULL); dates in ISO form.
    QString texto() const;
    // The value as bytes (UTF-8 for text).
    QByteArray bytes() const;
};

// Column class of a PostgreSQL type oid (text is a memo column, bytea binary).
TipoColuna tipoColunaDoOid(unsigned tipoOid);

} // namespace mesalto::orm
