#pragma once
// Campo: one column of a ConjuntoDados. It holds the column's definition (name,
// type, display properties, origin) and reads or writes the value of the
// dataset's current record; ValorNaLinha/TextoNaLinha read any visible row
// without moving the cursor. Values are held as: Texto/Memo QString,
// Inteiro16/32 int, Inteiro64 qlonglong, Booleano bool, Flutuante double,
// Moeda mesalto::Currency, Data QDate, Hora QTime, DataHora QDateTime, Bytes
// QByteArray; NULL is an invalid QVariant.

#include "plataforma/nucleo/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mesalto::dados {

class ConjuntoDados;

enum class TipoCampo {
    Texto, Memo, Inteiro16, Inteiro32, Inteiro64, Booleano, Flutuante, Moeda,
    Data, Hora, DataHora, Bytes
};

// Field class name the stored settings use: "TStringField", "TMemoField",
// "TSmallintField", "TIntegerField", "TLargeintField", "TBooleanField",
// "TFloatField", "TCurrencyField", "TDateField", "TTimeField",
// "TDateTimeField", "TBlobField".
QString nomeClasseCampo(TipoCampo t);
// Field type for a PostgreSQL type oid (numeric reads as Flutuante, text as
// Memo, varchar/char/unknown types as Texto).
TipoCampo tipoCampoDoOid(unsigned oid);
bool tipoNumerico(TipoCampo t);

// Converts `v` (any QVariant, including pt_BR text such as "1.234,5" or
// "05/03/2024") to the held form of `t`. Returns false when it cannot.
bool converterValor(TipoCampo t, const QVariant& v, QVariant& saida);

// How a Boolean reads on screens and papers: "Sim"/"Não", or the pair of
// `valores` ("Ativo;Inativo": true first) when it has both halves.
QString textoBooleano(bool v, const QString& valores = {});

class Campo {
public:
    const QString& FieldName() const { return m_nome; }
    TipoCampo DataType() const { return m_tipo; }
    QString ClassName() const { return nomeClasseCampo(m_tipo); }
    int Index() const { return m_indice; }
    // Maximum length of text fields (0 = unlimited / not text).
    int Size() const { return m_tamanho; }
    ConjuntoDados& DataSet() const { return *m_ds; }

    // Display properties. DisplayLabel defaults to the field name; the
    // alignment to right for numbers and left otherwise.
    QString DisplayLabel() const { return m_rotulo.isEmpty() ? m_nome : m_rotulo; }
    void SetDisplayLabel(const QString& r) { m_rotulo = r; }
    // Delphi pattern for numbers ("#,##0.00") or dates ("dd/mm/yyyy hh:nn").
    const QString& DisplayFormat() const { return m_formato; }
    void SetDisplayFormat(const QString& f) { m_formato = f; }
    // Shows numbers as money ("R$ 1.234,50") when no DisplayFormat is set.
    bool IsCurrency() const { return m_moeda || m_tipo == TipoCampo::Moeda; }
    // Booleans: "true;false" texts shown for the value (default "Sim;Não").
    const QString& DisplayValues() const { return m_valoresLogicos; }
    void SetDisplayValues(const QString& v) { m_valoresLogicos = v; }
    void SetCurrency(bool m) { m_moeda = m; }
    bool ReadOnly() const { return m_somenteLeitura; }
    void SetReadOnly(bool r) { m_somenteLeitura = r; }
    bool Visible() const { return m_visivel; }
    void SetVisible(bool v) { m_visivel = v; }
    // A NULL value is refused at Post, naming the field.
    bool Required() const { return m_obrigatorio; }
    void SetRequired(bool r) { m_obrigatorio = r; }
    // "tabela.coluna" the value comes from; empty for computed columns.
    const QString& Origin() const { return m_origem; }
    void SetOrigin(const QString& o) { m_origem = o; }
    // Part of the key that identifies the row for updates.
    bool InKey() const { return m_chave; }
    void SetInKey(bool c) { m_chave = c; }
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment a) { m_alinhamento = a; }
    // Value an appended record starts with (in-memory datasets and fields
    // without a database default).
    const QVariant& DefaultValue() const { return m_padrao; }
    void SetDefaultValue(const QVariant& v) { m_padrao = v; }

    // Current record. Without a current record they read NULL.
    QVariant Value() const;
    bool IsNull() const { return !Value().isValid(); }
    // Text of the value: pt_BR numbers without grouping ("1234,5"), dates
    // "dd/mm/yyyy", Booleans "True"/"False", NULL "".
    QString AsString() const;
    // The value as a screen or a paper shows it: DisplayFormat applied, money
    // as "R$ 1.234,50" for currency fields, Booleans "Sim"/"Não".
    QString DisplayText() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    mesalto::Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    QTime AsTime() const;
    bool AsBoolean() const;
    // While editing: the value before the edit (NULL for an inserted record)
    // and the value typed so far.
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }

    // Writes the current record's value (the dataset must be in Edit or
    // Insert). Converts to the field's type; ErroDados naming the field when
    // the value does not convert, the field is read-only or the state is wrong.
    void SetValue(const QVariant& v);
    void SetAsString(const QString& s) { SetValue(s.isEmpty() && m_tipo != TipoCampo::Texto && m_tipo != TipoCampo::Memo ? QVariant() : QVariant(s)); }
    void Clear() { SetValue(QVariant()); }

    // Row `linha` (0-based, among the visible rows) without moving the cursor.
    QVariant ValorNaLinha(int linha) const;
    QString TextoNaLinha(int linha) const { return textoExibicao(ValorNaLinha(linha)); }

    QString textoSimples(const QVariant& v) const;
    QString textoExibicao(const QVariant& v) const;

private:
    friend class ConjuntoDados;
    Campo(ConjuntoDados* ds, int indice, const QString& nome, TipoCampo tipo, int tamanho)
        : m_ds(ds), m_indice(indice), m_nome(nome), m_tipo(tipo), m_tamanho(tamanho) {}

    ConjuntoDados* m_ds;
    int m_indice;
    QString m_nome;
    TipoCampo m_tipo;
    int m_tamanho;
    QString m_rotulo, m_formato, m_origem, m_valoresLogicos;
    bool m_moeda = false, m_somenteLeitura = false, m_visivel = true, m_obrigatorio = false,
         m_chave = false;
    Qt::Alignment m_alinhamento;
    QVariant m_padrao;
};

} // namespace mesalto::dados
