/*
 * Turns one query term into SQL text for PostgreSQL or MySQL, as a WHERE condition or a SET
 * assignment. Both public forms of a condition end in the private where, which picks the operator
 * from FTipoWhere and the value from FTipo; a null parameter list selects literals, a real one
 * selects markers. Markers come from NovoParametro, which asks ValorParametro for the value to
 * bind, while text comes from Literal. Those two apply matching NULL rules, so a change to one
 * usually needs the same change in the other. Terms that share a list must render in turn, since
 * marker numbers come from the list size.
 */
#include "orm/termos.h"

#include "orm/datas.h"
#include "orm/valores.h"
#include "orm/valores_sql.h"

namespace mesalto::orm {

namespace {

// These patterns are compared by value in aplicarPadrao and never reach a printf-style formatter.
// A new pattern therefore needs its own branch there, or the text comes back without wildcards.
const QString kPadraoSimples = QStringLiteral("%s");
const QString kPadraoContem = QStringLiteral("%%%s%%");
const QString kPadraoInicio = QStringLiteral("%s%%");

QString aplicarPadrao(const QString& padrao, const QString& texto) {
    if (padrao == kPadraoContem)
        return QLatin1Char('%') + texto + QLatin1Char('%');
    if (padrao == kPadraoInicio)
        return texto + QLatin1Char('%');
    return texto;
}

// List types map to the type of one element, and text, text lists and NULL terms fall to ftString.
TFieldType tipoCampo(TCVType t) {
    switch (t) {
    case TCVType::TCVTInteger:
        return TFieldType::ftInteger;
    case TCVType::TCVTFloat:
        return TFieldType::ftFloat;
    case TCVType::TCVTDate:
        return TFieldType::ftDate;
    case TCVType::TCVTDateTime:
        return TFieldType::ftDateTime;
    case TCVType::TCVTTime:
        return TFieldType::ftTime;
    case TCVType::TCVTBoolean:
        return TFieldType::ftBoolean;
    case TCVType::TCVTArrayInteger:
        return TFieldType::ftInteger;
    default:
        return TFieldType::ftString;
    }
}

// A size of zero or less means the column has no limit, so the text stays whole.
QString cortar(const QString& texto, int tamanho) {
    return tamanho > 0 ? texto.left(tamanho) : texto;
}

// Gives the bound value the same whole-second precision as the literal formats, which print no
// fraction: 10:15:30.750 becomes 10:15:30.
QTime semMilissegundos(const QTime& t) {
    return QTime(t.hour(), t.minute(), t.second());
}

// The innermost replace receives the column through %1. Six characters are removed: dot, hyphen,
// slash, space and both parentheses, so 12.345/6-7 compares as 1234567, while letters stay in.
const QString kSemNumeroMy =
    QStringLiteral("replace(replace(replace(replace(replace(replace(%1, '.', ''), '-', ''), '/', "
                   "''), ' ', ''), '(', ''), ')', '')");

} // namespace

// Inner quotes are doubled before the outer pair is added, otherwise the delimiters would be
// doubled too: D'água becomes 'D''água'.
QString LiteralTexto(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

TCampoValor::TCampoValor(const QString& aNome, TCVType aTipo, TCVWhere aTipoWhere)
    : FNome(aNome.toLower()), FTipo(aTipo), FTipoWhere(aTipoWhere) {}

// Like the other factories, fills only the member that matches the type it sets. FTipo later
// decides which member is read, so changing the type with SetTipo also means setting the matching
// value.
TCampoValor TCampoValor::NewString(const QString& nome, const QString& valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTString, w);
    c.FasString = valor;
    return c;
}

TCampoValor TCampoValor::NewInteger(const QString& nome, int valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTInteger, w);
    c.FasInteger = valor;
    return c;
}

TCampoValor TCampoValor::NewFloat(const QString& nome, double valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTFloat, w);
    c.FasFloat = valor;
    return c;
}

TCampoValor TCampoValor::NewDate(const QString& nome, const QDate& valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTDate, w);
    c.FasDate = valor;
    return c;
}

TCampoValor TCampoValor::NewDateTime(const QString& nome, const QDateTime& valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTDateTime, w);
    c.FasDateTime = valor;
    return c;
}

TCampoValor TCampoValor::NewBoolean(const QString& nome, bool valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTBoolean, w);
    c.FasBoolean = valor;
    return c;
}

TCampoValor TCampoValor::NewArrayInteger(const QString& nome, const QList<int>& valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTArrayInteger, w);
    c.FAsArrayInteger = valor;
    return c;
}

TCampoValor TCampoValor::NewArrayString(const QString& nome, const QStringList& valor, TCVWhere w) {
    TCampoValor c(nome, TCVType::TCVTArrayString, w);
    c.FAsArrayString = valor;
    return c;
}

// The value is NULL as well as the operator, so the same term gives "is null" in a condition and
// assigns NULL in a SET.
TCampoValor TCampoValor::NewNull(const QString& nome) {
    return TCampoValor(nome, TCVType::TCVTNull, TCVWhere::twNull);
}

TCampoValor TCampoValor::NewNotNull(const QString& nome) {
    return TCampoValor(nome, TCVType::TCVTNull, TCVWhere::twNotNull);
}

QVariant TCampoValor::ValorParametro(bool IsPG, const TqvPropriedade& prop) const {
    switch (FTipo) {
    case TCVType::TCVTInteger:
        // Zero in a foreign key stands for no reference, so it becomes NULL instead of pointing at
        // a row with key 0.
        if (FasInteger == 0 && prop.IsFK(IsPG))
            return QVariant();
        return FasInteger;
    case TCVType::TCVTFloat: {
        if (FasFloat == 0 && prop.IsDoubleZeroNull())
            return QVariant();
        const int p = prop.GetPrecisao();
        // Rounds through decimal text: with precision 2, 10.456 is bound as 10.46. Outside 1 to 15
        // the double is bound unrounded, as about 15 significant digits is all it holds reliably.
        if (p >= 1 && p <= 15)
            return QString::number(FasFloat, 'f', p).toDouble();
        return FasFloat;
    }
    case TCVType::TCVTDate:
        if (DataZero(FasDate))
            return QVariant();
        return FasDate;
    case TCVType::TCVTDateTime:
        if (DataZero(FasDateTime))
            return QVariant();
        return QDateTime(FasDateTime.date(), semMilissegundos(FasDateTime.time()));
    case TCVType::TCVTTime:
        if (DataZero(FasTime))
            return QVariant();
        return semMilissegundos(FasTime);
    case TCVType::TCVTBoolean:
        if (!FasBoolean && prop.IsBooleanFalseNull())
            return QVariant();
        return FasBoolean;
    case TCVType::TCVTString: {
        // A byte column (image, certificate) has no character size to cut to.
        const bool binaria = prop.IsFotoBytea() || prop.IsPfx(IsPG);
        const QString t = binaria ? FasString : valores_sql::CortarParaColuna(prop, FasString);
        // Tested after the cut and before the conversion for byte columns, so the NULL rule looks
        // at the text that would be stored.
        if (t.isEmpty() && prop.IsVazioNull())
            return QVariant();
        return ValorDeColunaBinaria(prop, IsPG, t);
    }
    // Lists have no single value to bind; where adds one parameter per element for them. A NULL
    // term also ends here and binds NULL.
    default:
        return QVariant();
    }
}

QString TCampoValor::Literal(bool IsPG, const TqvPropriedade& prop, bool aspas) const {
    const QString nulo = QStringLiteral("null");
    // The quoting flag affects only dates, times and plain text. Numbers and booleans are always
    // bare, items of a text list are always quoted, and null is returned without passing here so
    // that it stays a keyword.
    auto citar = [aspas](const QString& t) { return aspas ? LiteralTexto(t) : t; };
    switch (FTipo) {
    case TCVType::TCVTInteger:
        if (FasInteger == 0 && prop.IsFK(IsPG))
            return nulo;
        return QString::number(FasInteger);
    case TCVType::TCVTFloat: {
        if (FasFloat == 0 && prop.IsDoubleZeroNull())
            return nulo;
        const int p = prop.GetPrecisao();
        // Without a precision, up to 16 significant digits are written; with one, the decimals are
        // fixed, so 3 with precision 2 is written 3.00.
        if (p <= 0)
            return QString::number(FasFloat, 'g', 16);
        return QString::number(FasFloat, 'f', p);
    }
    case TCVType::TCVTDate:
        if (DataZero(FasDate))
            return nulo;
        return citar(FasDate.toString(QStringLiteral("yyyy-MM-dd")));
    case TCVType::TCVTDateTime:
        if (DataZero(FasDateTime))
            return nulo;
        return citar(FasDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case TCVType::TCVTTime:
        if (DataZero(FasTime))
            return nulo;
        return citar(FasTime.toString(QStringLiteral("HH:mm:ss")));
    case TCVType::TCVTBoolean:
        if (!FasBoolean && prop.IsBooleanFalseNull())
            return nulo;
        // PostgreSQL does not accept the integers 1 and 0 for a boolean column without a cast,
        // hence the keywords.
        if (IsPG)
            return FasBoolean ? QStringLiteral("true") : QStringLiteral("false");
        return FasBoolean ? QStringLiteral("1") : QStringLiteral("0");
    case TCVType::TCVTString: {
        const QString t = cortar(FasString, prop.GetTamanho());
        if (t.isEmpty() && prop.IsVazioNull())
            return nulo;
        return citar(t);
    }
    case TCVType::TCVTArrayString: {
        QStringList itens;
        for (const auto& s : FAsArrayString)
            itens << LiteralTexto(s);
        return QLatin1Char('(') + itens.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    case TCVType::TCVTArrayInteger: {
        QStringList itens;
        for (int n : FAsArrayInteger)
            itens << QString::number(n);
        return QLatin1Char('(') + itens.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    case TCVType::TCVTNull:
        return nulo;
    }
    return nulo;
}

QString TCampoValor::NovoParametro(bool IsPG, const TqvPropriedade& prop, const QString& padrao,
                                   ListaParametros& AParams) const {
    TqvParam p;
    // The name uses the size before the push, so it equals the parameter's position: with two
    // parameters already listed, the new one is p_2. Removing or reordering entries would break
    // that match.
    p.Nome = QStringLiteral("p_%1").arg(AParams.size());
    p.Tipo = tipoCampo(FTipo);
    p.Valor = ValorParametro(IsPG, prop);
    p.Secreto = prop.IsSecreto();
    // A NULL value skips the pattern; otherwise the word null would be wrapped in wildcards and
    // searched for as text. The cut to column size happens inside Literal, before the wildcards go
    // on, so with size 5 abcdefg gives %abcde%.
    if (padrao != kPadraoSimples && p.Valor.isValid()) {
        // A pattern is text, also on a column whose value binds as bytes.
        p.Valor = aplicarPadrao(padrao, Literal(IsPG, prop, false));
        p.Tipo = TFieldType::ftString;
    }
    AParams.push_back(p);
    return QLatin1Char(':') + p.Nome;
}

QString TCampoValor::where(bool IsPG, const TqvPropriedade& prop, bool AliasTable,
                           ListaParametros* params) const {
    const QString C = prop.GetNomeCampoTabela(IsPG, AliasTable);
    // The value as a marker (parameter form) or literal, with a LIKE pattern.
    auto valor = [&](const QString& padrao) -> QString {
        // Each call in parameter form appends to the list, so a condition must call this once per
        // marker it writes.
        if (params)
            return NovoParametro(IsPG, prop, padrao, *params);
        if (padrao == kPadraoSimples)
            return Literal(IsPG, prop, true);
        return LiteralTexto(aplicarPadrao(padrao, Literal(IsPG, prop, false)));
    };
    auto comparar = [&](const char* op) { return C + QLatin1String(op) + valor(kPadraoSimples); };
    // PostgreSQL needs ilike to ignore case; MySQL has no such operator, and there the column's
    // collation decides.
    auto like = [&](const QString& padrao) {
        return C + (IsPG ? QLatin1String(" ilike ") : QLatin1String(" like ")) + valor(padrao);
    };
    // Only the column is stripped to digits, not the value, so the caller must pass digits alone:
    // a search for 12.3 would not match a column reduced to 123.
    auto soNumeros = [&](const QString& padrao) {
        if (IsPG)
            return QStringLiteral("regexp_replace(") + C +
                   QStringLiteral(", '[^0-9]*', '','g') ilike ") + valor(padrao);
        return kSemNumeroMy.arg(C) + QStringLiteral(" like ") + valor(padrao);
    };
    auto lista = [&](bool negar) -> QString {
        const bool inteiros = FTipo == TCVType::TCVTArrayInteger;
        const qsizetype n = inteiros ? FAsArrayInteger.size() : FAsArrayString.size();
        // An empty "in ()" is not valid SQL in either dialect, so the result is a constant:
        // nothing is in an empty list (1=0) and everything is outside it (1=1). No parameter is
        // added.
        if (n == 0)
            return negar ? QStringLiteral("1=1") : QStringLiteral("1=0");
        const QString op = negar ? QStringLiteral(" not in ") : QStringLiteral(" in ");
        if (!params)
            return C + op + Literal(IsPG, prop, true);
        // One marker per element: with two parameters already listed, the values 7 and 9 give "in
        // (:p_2, :p_3)". Elements are bound as given, without the NULL rules or the size cut used
        // for single values.
        QStringList marcadores;
        for (qsizetype i = 0; i < n; ++i) {
            TqvParam p;
            p.Nome = QStringLiteral("p_%1").arg(params->size());
            p.Secreto = prop.IsSecreto();
            if (inteiros) {
                p.Tipo = TFieldType::ftInteger;
                p.Valor = FAsArrayInteger[i];
            } else {
                p.Tipo = TFieldType::ftString;
                p.Valor = FAsArrayString[i];
            }
            params->push_back(p);
            marcadores << QLatin1Char(':') + p.Nome;
        }
        return C + op + QLatin1Char('(') + marcadores.join(QLatin1String(", ")) + QLatin1Char(')');
    };

    switch (FTipoWhere) {
    case TCVWhere::twIgual:
        return comparar(" = ");
    case TCVWhere::twDiferente:
        return comparar(" <> ");
    case TCVWhere::twMenor:
        return comparar(" < ");
    case TCVWhere::twMaior:
        return comparar(" > ");
    case TCVWhere::twMenorIgual:
        return comparar(" <= ");
    case TCVWhere::twMaiorIgual:
        return comparar(" >= ");
    // No wildcards are added here, so the text matches whole unless it carries its own.
    // remove_acento is not built into PostgreSQL and must exist in the database; on MySQL, accent
    // handling is left to the collation.
    case TCVWhere::twLikeSemAcento:
        if (IsPG)
            return QStringLiteral(" remove_acento(") + C +
                   QStringLiteral(") ilike remove_acento(") + valor(kPadraoSimples) +
                   QStringLiteral(") ");
        return C + QStringLiteral(" like ") + valor(kPadraoSimples);
    case TCVWhere::twLikeAll:
        return like(kPadraoContem);
    case TCVWhere::twLikeAllSemAcento:
        if (IsPG)
            return QStringLiteral(" remove_acento(") + C +
                   QStringLiteral(") ilike remove_acento(") + valor(kPadraoContem) +
                   QStringLiteral(")");
        return C + QStringLiteral(" like ") + valor(kPadraoContem);
    case TCVWhere::twLikeAllOnlyNumber:
        return soNumeros(kPadraoContem);
    case TCVWhere::twLikeEndOnlyNumber:
        return soNumeros(kPadraoInicio);
    case TCVWhere::twLikeEnd:
        return like(kPadraoInicio);
    case TCVWhere::twIn:
        return lista(false);
    case TCVWhere::twNotIn:
        return lista(true);
    case TCVWhere::twNull:
        return C + QStringLiteral(" is null");
    case TCVWhere::twNotNull:
        return C + QStringLiteral(" is not null");
    // Both sides lose leading zeros only, so 00120 equals 120 but not 12. A value made up entirely
    // of zeros becomes empty text.
    case TCVWhere::twIgualSemZeros:
        return QStringLiteral(" trim(leading '0' from ") + C +
               QStringLiteral(") = trim(leading '0' from ") + valor(kPadraoSimples) +
               QStringLiteral(") ");
    }
    return QString();
}

QString TCampoValor::GetWhere(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable,
                              ListaParametros& AParams) const {
    return where(IsPG, prpRtti, AliasTable, &AParams);
}

QString TCampoValor::GetWhere(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable) const {
    return where(IsPG, prpRtti, AliasTable, nullptr);
}

// The operator of the term is ignored: even one from NewNull gives "column = :p_n" with NULL
// bound, never "is null".
QString TCampoValor::GetSetValues(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable,
                                  ListaParametros& AParams) const {
    return prpRtti.GetNomeCampoTabela(IsPG, AliasTable) + QStringLiteral(" = ") +
           NovoParametro(IsPG, prpRtti, kPadraoSimples, AParams);
}

QString TCampoValor::GetSetValues(bool IsPG, const TqvPropriedade& prpRtti, bool AliasTable) const {
    return prpRtti.GetNomeCampoTabela(IsPG, AliasTable) + QStringLiteral(" = ") +
           Literal(IsPG, prpRtti, true);
}

} // namespace mesalto::orm
