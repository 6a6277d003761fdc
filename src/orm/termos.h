#pragma once
// Query terms: TCampoValor (one WHERE condition or SET assignment),
// TCampoOrder (one ORDER BY key) and TCampoAgrupado (one column of a grouped
// select), and TqvParam, one bound parameter.
//
// A TCampoValor renders its own SQL for either dialect, with bound parameters
// (":p_0", ":p_1", ... numbered by the list size, so across every term that
// shares a list) or with its value written as a literal. The literal form is
// only for places that need the text itself; statements that run bind their
// values. Columns come from the entity property the term names (the caller
// finds it); terms are plain values, passed and copied freely.

#include "orm/metadados.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <vector>

namespace mesalto::orm {

enum class TCVType {
    TCVTInteger,
    TCVTFloat,
    TCVTDate,
    TCVTDateTime,
    TCVTTime,
    TCVTBoolean,
    TCVTString,
    TCVTArrayString,
    TCVTArrayInteger,
    TCVTNull
};

enum class TCVWhere {
    twIgual,
    twDiferente,
    twMenor,
    twMaior,
    twMenorIgual,
    twMaiorIgual,
    twLikeSemAcento,
    twLikeAll,
    twLikeAllSemAcento,
    twLikeAllOnlyNumber,
    twLikeEndOnlyNumber,
    twLikeEnd,
    twIn,
    twNotIn,
    twNull,
    twNotNull,
    twIgualSemZeros
};

// Field type of a parameter.
enum class TFieldType { ftString, ftInteger, ftFloat, ftDate, ftDateTime, ftTime, ftBoolean };

// One parameter: name without the colon, field type, value (an invalid
// QVariant binds SQL NULL). Secreto: the value comes from a secret property
// and must be masked wherever parameters are logged.
struct TqvParam {
    QString Nome;
    TFieldType Tipo = TFieldType::ftString;
    QVariant Valor;
    bool Secreto = false;
};
using ListaParametros = std::vector<TqvParam>;

// Text as an SQL string literal: in single quotes, inner quotes doubled.
QString LiteralTexto(const QString& texto);

class TCampoValor {
public:
    TCampoValor() = default;
    // Stores the name lower-cased.
    TCampoValor(const QString& aNome, TCVType aTipo, TCVWhere aTipoWhere);

    static TCampoValor NewString(const QString& nome, const QString& valor, TCVWhere w);
    static TCampoValor NewInteger(const QString& nome, int valor, TCVWhere w);
    static TCampoValor NewFloat(const QString& nome, double valor, TCVWhere w);
    static TCampoValor NewDate(const QString& nome, const QDate& valor, TCVWhere w);
    static TCampoValor NewDateTime(const QString& nome, const QDateTime& valor, TCVWhere w);
    static TCampoValor NewBoolean(const QString& nome, bool valor, TCVWhere w);
    static TCampoValor NewArrayInteger(const QString& nome, const QList<int>& valor, TCVWhere w);
    static TCampoValor NewArrayString(const QString& nome, const QStringList& valor, TCVWhere w);
    static TCampoValor NewNull(const QString& nome);
    static TCampoValor NewNotNull(const QString& nome);

    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v.toLower(); }
    TCVType Tipo() const { return FTipo; }
    void SetTipo(TCVType v) { FTipo = v; }
    TCVWhere TipoWhere() const { return FTipoWhere; }
    void SetTipoWhere(TCVWhere v) { FTipoWhere = v; }
    int AsInteger() const { return FasInteger; }
    void SetAsInteger(int v) { FasInteger = v; }
    double AsFloat() const { return FasFloat; }
    void SetAsFloat(double v) { FasFloat = v; }
    const QDate& AsDate() const { return FasDate; }
    void SetAsDate(const QDate& v) { FasDate = v; }
    const QDateTime& AsDateTime() const { return FasDateTime; }
    void SetAsDateTime(const QDateTime& v) { FasDateTime = v; }
    const QTime& AsTime() const { return FasTime; }
    void SetAsTime(const QTime& v) { FasTime = v; }
    bool AsBoolean() const { return FasBoolean; }
    void SetAsBoolean(bool v) { FasBoolean = v; }
    const QString& AsString() const { return FasString; }
    void SetAsString(const QString& v) { FasString = v; }
    const QList<int>& AsArrayInteger() const { return FAsArrayInteger; }
    void SetAsArrayInteger(const QList<int>& v) { FAsArrayInteger = v; }
    const QStringList& AsArrayString() const { return FAsArrayString; }
    void SetAsArrayString(const QStringList& v) { FAsArrayString = v; }

    // WHERE condition with bound parameters appended to AParams.
    QString GetWhere(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable,
                     ListaParametros& AParams) const;
    // The same condition with the value as a literal (text only; not run).
    QString GetWhere(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable) const;
    // "column = :p_n" / "column = literal".
    QString GetSetValues(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable,
                         ListaParametros& AParams) const;
    QString GetSetValues(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable) const;

    // The value bound for this term (invalid QVariant: NULL), after the
    // foreign-key, zero, false and empty NULL rules and the size cut; a text
    // for an image or certificate column as the bytes it stores
    // (ValorDeColunaBinaria, valores.h).
    QVariant ValorParametro(bool IsPG, const TqvPropriedade& prop) const;
    // The literal: quoted (strings in quotes) or bare (the text itself);
    // "null" where the NULL rules apply.
    QString Literal(bool IsPG, const TqvPropriedade& prop, bool aspas = true) const;
    // Appends a parameter ("%s" or a LIKE pattern) and returns ":name".
    QString NovoParametro(bool IsPG, const TqvPropriedade& prop, const QString& padrao,
                          ListaParametros& AParams) const;

private:
    QString where(bool IsPG, const TqvPropriedade& prop, bool AliasTable,
                  ListaParametros* params) const;

    QString FNome;
    TCVType FTipo = TCVType::TCVTNull;
    TCVWhere FTipoWhere = TCVWhere::twIgual;
    QString FasString;
    int FasInteger = 0;
    QDate FasDate;
    bool FasBoolean = false;
    QTime FasTime;
    QDateTime FasDateTime;
    double FasFloat = 0;
    QStringList FAsArrayString;
    QList<int> FAsArrayInteger;
};

enum class TCOType { tcoCrescente, tcoDecrescente };

// ORDER BY key. Raw keys are written as given and are for the program's own
// text only (such as "random()"); never put outside input in them.
class TCampoOrder {
public:
    TCampoOrder(const QString& aNome, TCOType aTipo) : Nome(aNome.toLower()), Tipo(aTipo) {}
    static TCampoOrder New(const QString& aNome, TCOType aTipo, bool AdicionaAlias = true) {
        TCampoOrder o(aNome, aTipo);
        o.AdicionaAlias = AdicionaAlias;
        return o;
    }
    static TCampoOrder NewRaw(const QString& texto, TCOType aTipo) {
        TCampoOrder o(QString(), aTipo);
        o.Nome = texto;
        o.Raw = true;
        return o;
    }

    QString Nome;
    TCOType Tipo = TCOType::tcoCrescente;
    bool AdicionaAlias = true;
    bool Raw = false;
};

enum class TCAType { TCATNenhum, TCATMin, TCATMax, TCATSum };

class TCampoAgrupado {
public:
    TCampoAgrupado(const QString& aNome, TCAType aTipo) : Nome(aNome.toLower()), Tipo(aTipo) {}
    static TCampoAgrupado New(const QString& aNome, TCAType aTipo) {
        return TCampoAgrupado(aNome, aTipo);
    }

    QString Nome;
    TCAType Tipo = TCAType::TCATNenhum;
};

} // namespace mesalto::orm
