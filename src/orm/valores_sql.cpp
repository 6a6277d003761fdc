/*
 * Turns entity properties into the value parts of SQL statements, either as literals written into
 * the text or as named parameters. lerValor first reduces every property, Nullable or not, to one
 * Valor; FormatarValor then writes it as text and ValorParaVariant makes it a bindable value, with
 * the same rules for what becomes null. The builders for INSERT, UPDATE and WHERE choose between
 * the two by whether a parameter list was given. They append to the caller's string and to the
 * shared list, whose size numbers the parameters.
 */
#include "orm/valores_sql.h"

#include "orm/datas.h"
#include "orm/valores.h"
#include "plataforma/erros/erro_operador.h"

#include <cmath>

namespace mesalto::orm::valores_sql {

namespace {

// The value of a property with its (inner) type; `nuloOuVazio` for a Nullable
// that is empty or zero.
struct Valor {
    // Holds the inner type for a Nullable, and the type the value is written as for a Variant or
    // Blob, so the switches further down need no cases for those.
    TipoValor tipo = TipoValor::String;
    QVariant v;
    bool nuloOuVazio = false;
};

// T must match the property's TipoInterno, since Ref reads the address as Nullable<T>. A boolean
// has no branch below: once it has a value, false is not empty.
template <class T>
Valor deNullable(const TqvPropriedade& p, const TqvEntidade& e, TipoValor tipo) {
    const auto& n = p.Ref<Nullable<T>>(e);
    Valor r;
    r.tipo = tipo;
    if (!n.HasValue()) {
        r.nuloOuVazio = true;
        return r;
    }
    const T& x = n.Value();
    if constexpr (std::is_same_v<T, QString>)
        r.nuloOuVazio = x.isEmpty();
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64> || std::is_same_v<T, double>)
        r.nuloOuVazio = x == 0;
    else if constexpr (std::is_same_v<T, Currency>)
        r.nuloOuVazio = x.ehZero();
    else if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>)
        r.nuloOuVazio = DataZero(x);
    else if constexpr (std::is_same_v<T, QTime>)
        r.nuloOuVazio = !x.isValid(); // midnight is a time, not "no value"
    // The value is filled in even when it counts as empty, so readers must test nuloOuVazio before
    // they use `v`.
    r.v = QVariant::fromValue(x);
    return r;
}

Valor lerValor(const TqvPropriedade& p, const TqvEntidade& e) {
    Valor r;
    r.tipo = p.Tipo;
    switch (p.Tipo) {
    case TipoValor::Integer: r.v = p.Ref<int>(e); break;
    case TipoValor::Int64: r.v = p.Ref<qint64>(e); break;
    case TipoValor::Boolean: r.v = p.Ref<bool>(e); break;
    case TipoValor::Double: r.v = p.Ref<double>(e); break;
    case TipoValor::Currency: r.v = QVariant::fromValue(p.Ref<Currency>(e)); break;
    case TipoValor::DateTime: r.v = p.Ref<QDateTime>(e); break;
    case TipoValor::Date: r.v = p.Ref<QDate>(e); break;
    case TipoValor::Time: r.v = p.Ref<QTime>(e); break;
    case TipoValor::String: r.v = p.Ref<QString>(e); break;
    // A Variant is written as its text, whatever it holds.
    case TipoValor::Variant:
        r.tipo = TipoValor::String;
        r.v = p.Ref<QVariant>(e).toString();
        break;
    case TipoValor::Bytes: r.v = p.Ref<QByteArray>(e); break;
    case TipoValor::Blob:
        r.tipo = TipoValor::Bytes;
        r.v = p.Ref<TBlob>(e).ToBytes();
        break;
    case TipoValor::Nullable:
        // The inner type decides which Nullable is read, and each case returns at once with its
        // own empty flag. Unlisted inner types fall back to QString, as in comNullable of
        // valores.cpp.
        switch (p.TipoInterno) {
        case TipoValor::Integer: return deNullable<int>(p, e, TipoValor::Integer);
        case TipoValor::Int64: return deNullable<qint64>(p, e, TipoValor::Int64);
        case TipoValor::Boolean: return deNullable<bool>(p, e, TipoValor::Boolean);
        case TipoValor::Double: return deNullable<double>(p, e, TipoValor::Double);
        case TipoValor::Currency: return deNullable<Currency>(p, e, TipoValor::Currency);
        case TipoValor::DateTime: return deNullable<QDateTime>(p, e, TipoValor::DateTime);
        case TipoValor::Date: return deNullable<QDate>(p, e, TipoValor::Date);
        case TipoValor::Time: return deNullable<QTime>(p, e, TipoValor::Time);
        default: return deNullable<QString>(p, e, TipoValor::String);
        }
    // Objects and lists have no column value, so they are marked empty and come out as null from
    // both writers.
    case TipoValor::Objeto:
    case TipoValor::Lista:
        r.nuloOuVazio = true;
        break;
    }
    return r;
}

// Drops the milliseconds, so a bound parameter carries the same whole seconds as the literal
// FormatarValor writes.
QDateTime aoSegundo(const QDateTime& d) {
    QDateTime r = d;
    r.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return r;
}
QTime aoSegundo(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }

double comoDouble(const Valor& x) {
    return x.v.typeId() == qMetaTypeId<Currency>() ? x.v.value<Currency>().paraDouble() : x.v.toDouble();
}

// With a precision of 2, 1234.5 gives "1234.50", or "1234,50" with a comma. Below 1 there is no
// fixed number of decimals: up to 16 significant digits are written and trailing zeros dropped, so
// it gives "1234.5".
QString textoNumero(double d, int precisao, bool virgula) {
    QString s = precisao >= 1 ? QString::number(d, 'f', precisao) : QString::number(d, 'g', 16);
    if (virgula)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Escapes nothing. Text has to pass through PrepararTexto first; dates, Base64 and true/false
// contain no quote.
QString aspas(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

} // namespace

// With a size of 10, a text of 12 characters comes back as its first 10 and the cut is reported. A
// size of 0 or less means no limit.
QString CortarParaColuna(const TqvPropriedade& p, const QString& texto) {
    const int tam = p.GetTamanho();
    if (tam <= 0 || texto.size() <= tam)
        return texto;
    // The report names the column and the two lengths but leaves out the text itself. Whatever the
    // recorder throws is swallowed, so a failed report does not stop the value from being written.
    if (erros::GravadorErroOperador) {
        try {
            erros::GravadorErroOperador(QStringLiteral("ORM.CorteDeTexto"),
                                        QStringLiteral("coluna %1 (%2): texto de %3 caracteres cortado em %4")
                                            .arg(p.GetNomeCampoPg(), p.Nome)
                                            .arg(texto.size())
                                            .arg(tam));
        } catch (...) {
        }
    }
    return texto.left(tam);
}

// The limit counts the characters before doubling, so the result may be longer: "O'Brien" with a
// size of 2 is cut to O' and returned as O'', which SQL reads as two characters again.
QString PrepararTexto(const QString& texto, int tamanho) {
    // Cut first: a cut between the two characters of an escape would leave a
    // lone quote (or backslash) that ends the literal early.
    QString s = tamanho > 0 && texto.size() > tamanho ? texto.left(tamanho) : texto;
    // The quote kept, doubled as SQL writes it (O'Brien is not O Brien).
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return s;
}

// With `exibicao` the result is for people: no quotes, day-first dates, decimal comma. Otherwise
// it is an SQL literal in the dialect chosen by Pg. A missing or empty value gives the word null
// in both modes.
QString FormatarValor(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, bool exibicao) {
    const Valor x = lerValor(p, e);
    const QString nulo = QStringLiteral("null");
    if (x.nuloOuVazio)
        return nulo;
    switch (x.tipo) {
    case TipoValor::Integer:
    case TipoValor::Int64: {
        const qint64 i = x.v.toLongLong();
        // A plain integer cannot be null, so 0 in a foreign key stands for "no reference" and is
        // written as null. Elsewhere a plain 0 stays 0.
        if (i == 0 && p.IsFK(Pg))
            return nulo;
        return QString::number(i);
    }
    case TipoValor::Boolean: {
        const bool b = x.v.toBool();
        // Display is answered before the null rule, so a false that would be stored as null still
        // shows as "Não".
        if (exibicao)
            return b ? QStringLiteral("Sim") : QStringLiteral("Não");
        if (!b && p.IsBooleanFalseNull())
            return nulo;
        if (Pg)
            return aspas(b ? QStringLiteral("true") : QStringLiteral("false"));
        return b ? QStringLiteral("1") : QStringLiteral("0");
    }
    case TipoValor::DateTime: {
        const QDateTime d = x.v.toDateTime();
        if (DataZero(d))
            return nulo;
        return exibicao ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                        : aspas(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case TipoValor::Date: {
        const QDate d = x.v.toDate();
        if (DataZero(d))
            return nulo;
        return exibicao ? d.toString(QStringLiteral("dd/MM/yyyy")) : aspas(d.toString(QStringLiteral("yyyy-MM-dd")));
    }
    case TipoValor::Time: {
        const QTime t = x.v.toTime();
        // Only an invalid time is null here; midnight is written as 00:00:00.
        if (!t.isValid())
            return nulo;
        const QString s = t.toString(QStringLiteral("HH:mm:ss"));
        return exibicao ? s : aspas(s);
    }
    case TipoValor::Double:
    case TipoValor::Currency: {
        const double d = comoDouble(x);
        // The null rule for zero is for SQL only, so a plain zero is still shown on display. A
        // Nullable zero never gets here, having been returned as null at the top.
        if (!exibicao && d == 0 && p.IsDoubleZeroNull())
            return nulo;
        return textoNumero(d, p.GetPrecisao(), exibicao);
    }
    case TipoValor::Bytes: {
        const QString s = QString::fromLatin1(x.v.toByteArray().toBase64());
        return exibicao ? s : aspas(s);
    }
    default: {
        const QString s = PrepararTexto(x.v.toString(), p.GetTamanho());
        if (exibicao)
            return s;
        // Tested after the text is prepared, and only for columns marked so; other columns store
        // an empty text as ''.
        if (s.isEmpty() && p.IsVazioNull())
            return nulo;
        return aspas(s);
    }
    }
}

// Follows the null rules of FormatarValor, but leaves `r` invalid instead of writing a word. The
// field type is set before any of those tests, so a Null parameter still tells the caller what
// type its column has.
QVariant ValorParaVariant(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, TFieldType* tipo) {
    const Valor x = lerValor(p, e);
    TFieldType t = TFieldType::ftString;
    QVariant r;
    switch (x.tipo) {
    case TipoValor::Integer:
    case TipoValor::Int64:
        t = TFieldType::ftInteger;
        if (!x.nuloOuVazio && !(x.v.toLongLong() == 0 && p.IsFK(Pg)))
            r = x.v;
        break;
    case TipoValor::Boolean:
        t = TFieldType::ftBoolean;
        if (!x.nuloOuVazio && !(!x.v.toBool() && p.IsBooleanFalseNull()))
            r = x.v;
        break;
    case TipoValor::DateTime:
        t = TFieldType::ftDateTime;
        if (!x.nuloOuVazio && !DataZero(x.v.toDateTime()))
            r = aoSegundo(x.v.toDateTime());
        break;
    case TipoValor::Date:
        t = TFieldType::ftDate;
        if (!x.nuloOuVazio && !DataZero(x.v.toDate()))
            r = x.v.toDate();
        break;
    case TipoValor::Time:
        t = TFieldType::ftTime;
        if (!x.nuloOuVazio && x.v.toTime().isValid())
            r = aoSegundo(x.v.toTime());
        break;
    case TipoValor::Double:
    case TipoValor::Currency: {
        t = TFieldType::ftFloat;
        if (x.nuloOuVazio)
            break;
        const double d = comoDouble(x);
        if (d == 0 && p.IsDoubleZeroNull())
            break;
        const int prec = p.GetPrecisao();
        if (x.tipo == TipoValor::Currency) {
            // Exact: no binary double on the way to a numeric column.
            Currency c = x.v.value<Currency>();
            // Rounds through text only for 1 to 3 decimals: with a precision of 2, 10.1299 becomes
            // "10.13". Any other precision leaves the amount untouched.
            if (prec >= 1 && prec < 4)
                c = Currency::deTexto(QString::number(c.paraDouble(), 'f', prec));
            r = QVariant::fromValue(c);
        } else {
            // Formatting and reading back rounds to the column's decimals: 1.239 with a precision
            // of 2 gives 1.24. Outside 1 to 15 the value goes as it is.
            r = (prec >= 1 && prec <= 15) ? QString::number(d, 'f', prec).toDouble() : d;
        }
        break;
    }
    case TipoValor::Bytes:
        t = TFieldType::ftString;
        if (!x.nuloOuVazio)
            r = x.v.toByteArray();
        break;
    default: {
        t = TFieldType::ftString;
        if (x.nuloOuVazio)
            break;
        QString s = x.v.toString();
        // A byte column has no character size: cutting Base64 or a
        // certificate would only corrupt it.
        const bool binaria = p.IsFotoBytea() || p.IsPfx(Pg);
        if (!binaria)
            s = CortarParaColuna(p, s);
        // The cut above works on the clear text, before a secret is sealed here. The entity is
        // passed along because the seal needs its row key; a secret whose row has none yet throws
        // ErroOrm.
        if (!(s.isEmpty() && p.IsVazioNull()))
            r = ValorDeColunaBinaria(p, Pg, s, &e);
        break;
    }
    }
    if (tipo)
        *tipo = t;
    return r;
}

// The name comes from the list's size: the first parameter is p_0 and the text returned is ":p_0".
// INSERT, UPDATE and WHERE parts that share one list therefore never clash, as long as nothing is
// removed from it. The value is computed before push_back, so a refused value leaves the list
// unchanged.
QString AdicionarParametro(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, ListaParametros& AParams) {
    TqvParam par;
    par.Nome = QStringLiteral("p_") + QString::number(AParams.size());
    par.Valor = ValorParaVariant(p, e, Pg, &par.Tipo);
    par.Secreto = p.IsSecreto();
    AParams.push_back(std::move(par));
    return QLatin1Char(':') + AParams.back().Nome;
}

// The pointers refer into m.Propriedades, so the metadata must outlive the result and stay
// unchanged. Values are written in this order, which the statement's column list has to follow.
std::vector<const TqvPropriedade*> PropriedadesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc) {
    std::vector<const TqvPropriedade*> r;
    for (const auto& p : m.Propriedades)
        if (p.IsCampoInsert(Pg, IgnoreAutoInc))
            r.push_back(&p);
    return r;
}

namespace {

// A null AParams selects literals; otherwise each value becomes a parameter and only its name goes
// into the text.
void linhaInsert(const std::vector<const TqvPropriedade*>& props, bool Pg, const TqvEntidade& item,
                 QString& saida, ListaParametros* AParams) {
    saida += QLatin1Char('(');
    bool primeiro = true;
    for (const TqvPropriedade* p : props) {
        if (!primeiro)
            saida += QStringLiteral(", ");
        primeiro = false;
        saida += AParams ? AdicionarParametro(*p, item, Pg, *AParams) : FormatarValor(*p, item, Pg, false);
    }
    saida += QLatin1Char(')');
}

// Removes the last separator and appends the closing blank.
void fecharLista(QString& s, qsizetype separador) {
    s.chop(qMin(separador, s.size()));
    s += QLatin1Char(' ');
}

} // namespace

void ValuesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc, const TqvEntidade& Item,
                  QString& aValues, ListaParametros* AParams) {
    linhaInsert(PropriedadesInsert(m, Pg, IgnoreAutoInc), Pg, Item, aValues, AParams);
}

// The columns are chosen once for all rows, so every row has the same shape, and the rows share
// one parameter list: two rows of three columns added to an empty list use p_0 to p_5. Pointers in
// Lista must not be null.
void ValuesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc,
                  const std::vector<const TqvEntidade*>& Lista, QString& aValues, ListaParametros* AParams) {
    const auto props = PropriedadesInsert(m, Pg, IgnoreAutoInc);
    for (const TqvEntidade* e : Lista) {
        linhaInsert(props, Pg, *e, aValues, AParams);
        aValues += QStringLiteral(", ");
    }
    // Turns "(...), (...), " into "(...), (...) ".
    fecharLista(aValues, 2);
}

void FieldsUpdate(const TqvMetadados& m, bool Pg, const TqvEntidade& aValue, QString& aFieldsUpdate,
                  ListaParametros* AParams, const QStringList* aCampos) {
    // The update filter applies to named fields as well, so asking for a column that may not be
    // updated adds nothing.
    auto item = [&](const TqvPropriedade& p) {
        if (!p.IsCampoUpdate(Pg))
            return;
        aFieldsUpdate += p.GetNomeCampoTabela(Pg, false) + QStringLiteral(" = ") +
                         (AParams ? AdicionarParametro(p, aValue, Pg, *AParams) : FormatarValor(p, aValue, Pg, false)) +
                         QStringLiteral(", ");
    };
    if (aCampos) {
        // Fields come out in the order of aCampos, and names the metadata does not know are
        // skipped without an error.
        for (const QString& nome : *aCampos)
            if (const TqvPropriedade* p = m.LocalizarPropriedade(nome))
                item(*p);
    } else {
        for (const auto& p : m.Propriedades)
            item(p);
    }
    fecharLista(aFieldsUpdate, 2);
}

// Builds for example "id = :p_3 and empresa_id = :p_4 ", going on from the parameters already in
// the list. The 5 passed to fecharLista is the length of " and ", so the two must change together.
void WhereChave(const TqvMetadados& m, bool Pg, const TqvEntidade& aEntity, bool AliasTable,
                QString& aWhereChave, ListaParametros* AParams) {
    for (const auto& p : m.Propriedades) {
        if (!p.IsCampoChave(Pg))
            continue;
        aWhereChave += p.GetNomeCampoTabela(Pg, AliasTable) + QStringLiteral(" = ") +
                       (AParams ? AdicionarParametro(p, aEntity, Pg, *AParams) : FormatarValor(p, aEntity, Pg, false)) +
                       QStringLiteral(" and ");
    }
    fecharLista(aWhereChave, 5);
}

// Gives the display form under the PostgreSQL rules. An unknown name yields an empty text, while a
// known property without a value yields "null".
QString GetValueFromName(const TqvMetadados& m, const TqvEntidade& aEntity, const QString& aNome) {
    const TqvPropriedade* p = m.LocalizarPropriedade(aNome);
    return p ? FormatarValor(*p, aEntity, true, true) : QString();
}

} // namespace mesalto::orm::valores_sql
