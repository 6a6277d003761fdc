/*
 * Moves property values between entities, QVariants and dataset columns, working on the raw
 * address of the property and casting it by its declared type. Reading goes through ObterValor;
 * writing goes through SetValorDoCampo for a database column and SetValorDoVariant for a loose
 * value. Nullable properties take a side path through comNullable, which picks the inner type and
 * hands the typed object to a lambda. Secret text needs two steps on reading: SetValorDoCampo
 * stores the sealed form, and AbrirSegredosDaEntidade opens it after the whole row is set. On
 * writing, ValorDeColunaBinaria seals it and turns image and certificate text into bytes.
 */
#include "orm/valores.h"

#include "orm/cifrador.h"

#include "orm/blob.h"
#include "orm/datas.h"
#include "orm/entidade.h"
#include "orm/erros.h"

namespace mesalto::orm {

namespace {

// Calls f with the object at `e` cast to the Nullable that TipoInterno names; inner types not
// listed are taken as Nullable<QString>. `e` must point at that very Nullable, since the cast
// checks nothing. The return type is deduced from all the branches, so f must return the same type
// for every inner type.
template <class F> decltype(auto) comNullable(const TqvPropriedade& p, void* e, F&& f) {
    switch (p.TipoInterno) {
    case TipoValor::Integer:
        return f(*static_cast<Nullable<int>*>(e));
    case TipoValor::Int64:
        return f(*static_cast<Nullable<qint64>*>(e));
    case TipoValor::Boolean:
        return f(*static_cast<Nullable<bool>*>(e));
    case TipoValor::Double:
        return f(*static_cast<Nullable<double>*>(e));
    case TipoValor::Currency:
        return f(*static_cast<Nullable<Currency>*>(e));
    case TipoValor::DateTime:
        return f(*static_cast<Nullable<QDateTime>*>(e));
    case TipoValor::Date:
        return f(*static_cast<Nullable<QDate>*>(e));
    case TipoValor::Time:
        return f(*static_cast<Nullable<QTime>*>(e));
    default:
        return f(*static_cast<Nullable<QString>*>(e));
    }
}

// Fixed-position number; -1 when the slice is not all digits.
int numero(const QString& t, int inicio, int tamanho) {
    // Positions count from 1, so the slice ends at inicio - 1 + tamanho: hours read with (12, 2)
    // need a text of at least 13 characters.
    if (t.size() < inicio - 1 + tamanho)
        return -1;
    int n = 0;
    for (int i = 0; i < tamanho; ++i) {
        const QChar c = t[inicio - 1 + i];
        if (!c.isDigit())
            return -1;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// One unreadable part (-1 from numero) or an impossible date such as 31 February gives an invalid
// QDateTime, the sign for LerTextoData to try its next form. The parts are tested first because
// QDate accepts negative years, so a -1 would not be caught by isValid alone.
QDateTime montar(int a, int m, int d, int h, int mi, int s) {
    if (a < 0 || m < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return QDateTime();
    const QDate data(a, m, d);
    const QTime hora(h, mi, s);
    if (!data.isValid() || !hora.isValid())
        return QDateTime();
    return QDateTime(data, hora);
}

bool ehTextoVariant(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Dates come out in the year-first order that LerTextoData can read back, and bytes are decoded as
// UTF-8. Null gives an empty text, so a caller can test for null and blank with one isEmpty.
QString textoVariant(const QVariant& v) {
    if (VariantNulo(v))
        return QString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return detalhe::variantParaString(v);
}

// A variant that is a date-time already, or date text.
QDateTime dataHoraDoVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QTime:
        // A bare time needs some day to make a valid QDateTime; the day drops out again when the
        // target is a QTime.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        return LerTextoData(textoVariant(v));
    }
}

// The text is tried as it stands first, and only then with commas turned into points: "12,5"
// fails, becomes "12.5" and gives 12.5. "1.234,56" becomes "1.234.56", which still fails and
// throws ErroConversao.
double numeroDoTexto(const QString& texto) {
    bool ok = false;
    QString t = texto.trimmed();
    double d = t.toDouble(&ok);
    if (!ok) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        d = t.toDouble(&ok);
    }
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(texto));
    return d;
}

qint64 inteiroDoTextoOuZero(const QString& t) {
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : 0;
}

// `e` is cast by p.Tipo, so it must be the address of that same property. An invalid date-time
// empties the target: a null QDate or QTime, or the invalid QDateTime itself.
void atribuirDataHora(const TqvPropriedade& p, void* e, const QDateTime& dt) {
    switch (p.Tipo) {
    case TipoValor::DateTime:
        *static_cast<QDateTime*>(e) = dt;
        break;
    case TipoValor::Date:
        *static_cast<QDate*>(e) = dt.isValid() ? dt.date() : QDate();
        break;
    case TipoValor::Time:
        *static_cast<QTime*>(e) = dt.isValid() ? dt.time() : QTime();
        break;
    default:
        break;
    }
}

// Only the three specialisations below have a body. The callers reach this template inside `if
// constexpr` branches, so it is never asked for a number or a text type.
template <class T> T deDataHora(const QDateTime& dt);
template <> QDateTime deDataHora<QDateTime>(const QDateTime& dt) {
    return dt;
}
template <> QDate deDataHora<QDate>(const QDateTime& dt) {
    return dt.isValid() ? dt.date() : QDate();
}
template <> QTime deDataHora<QTime>(const QDateTime& dt) {
    return dt.isValid() ? dt.time() : QTime();
}

// Inside the lambda, N::TipoValor is the type held by the Nullable, not the enum of the same name.
// A NULL column clears the property, unlike plain numbers and dates in SetValorDoCampo, which keep
// what they held.
void nullableDoCampo(const CampoDataset& campo, const TqvPropriedade& prop, void* e) {
    comNullable(prop, e, [&](auto& n) {
        using N = std::decay_t<decltype(n)>;
        using T = typename N::TipoValor;
        if (campo.ehNulo()) {
            n.Clear();
            return;
        }
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>) {
            n = N(T(detalhe::variantPara<T>(campo.valor)));
        } else if constexpr (std::is_same_v<T, QString>) {
            n = N(campo.texto());
        } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, Currency>) {
            n = N(detalhe::variantPara<T>(campo.valor));
        } else if constexpr (std::is_same_v<T, bool>) {
            n = N(campo.valor);
        } else {
            // A column with a date type is converted from its variant; any other column is read as
            // date text by position.
            const QDateTime dt =
                campo.ehData() ? dataHoraDoVariant(campo.valor) : LerTextoData(campo.texto());
            n = N(deDataHora<T>(dt));
        }
    });
}

} // namespace

// Each form is tried only if the one before gave no valid date. "25/12/2024 10:30:00" fails the
// two year-first forms because "25/1" is not all digits, then the third reads 2024, 12, 25 and 10,
// 30, 0. "2024-12-25" is too short to have hours, so the second form takes it with midnight.
QDateTime LerTextoData(const QString& texto) {
    const QString& t = texto;
    QDateTime r = montar(numero(t, 1, 4), numero(t, 6, 2), numero(t, 9, 2), numero(t, 12, 2),
                         numero(t, 15, 2), numero(t, 18, 2));
    if (!r.isValid())
        r = montar(numero(t, 1, 4), numero(t, 6, 2), numero(t, 9, 2), 0, 0, 0);
    if (!r.isValid())
        r = montar(numero(t, 7, 4), numero(t, 4, 2), numero(t, 1, 2), numero(t, 12, 2),
                   numero(t, 15, 2), numero(t, 18, 2));
    if (!r.isValid())
        r = montar(numero(t, 7, 4), numero(t, 4, 2), numero(t, 1, 2), 0, 0, 0);
    return r;
}

// " N " becomes "n" and gives false, while "-1" or "sim" gives true. The accented word is a
// QStringLiteral because QLatin1String would read its UTF-8 bytes as separate characters.
bool TextoParaBooleano(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") ||
             t == QLatin1String("f") || t == QLatin1String("n") || t == QLatin1String("nao") ||
             t == QStringLiteral("não"));
}

QVariant ObterValor(const TqvPropriedade& p, const TqvEntidade* instancia) {
    if (!instancia)
        return QVariant();
    // The null test has to come first, since Endereco is given a dereferenced instance.
    const void* e = p.Endereco(*instancia);
    switch (p.Tipo) {
    case TipoValor::Integer:
        return *static_cast<const int*>(e);
    case TipoValor::Int64:
        return *static_cast<const qint64*>(e);
    case TipoValor::Boolean:
        return *static_cast<const bool*>(e);
    case TipoValor::Double:
        return *static_cast<const double*>(e);
    // Currency is not a built-in QVariant type, so it has to be wrapped with fromValue; readers
    // get it back with value<Currency>().
    case TipoValor::Currency:
        return QVariant::fromValue(*static_cast<const Currency*>(e));
    case TipoValor::DateTime:
        return *static_cast<const QDateTime*>(e);
    case TipoValor::Date:
        return *static_cast<const QDate*>(e);
    case TipoValor::Time:
        return *static_cast<const QTime*>(e);
    case TipoValor::String:
        return *static_cast<const QString*>(e);
    case TipoValor::Variant:
        return *static_cast<const QVariant*>(e);
    case TipoValor::Bytes:
        return *static_cast<const QByteArray*>(e);
    case TipoValor::Blob:
        return static_cast<const TBlob*>(e)->ToBytes();
    case TipoValor::Nullable:
        return NullableParaVariant(p, *instancia);
    default:
        return QVariant();
    }
}

QVariant NullableParaVariant(const TqvPropriedade& p, const TqvEntidade& instancia) {
    if (!p.IsNullable())
        return QVariant();
    // The const_cast is there because comNullable takes a plain void* for reading and writing
    // alike; this lambda only reads, and must stay that way while the instance is const.
    return comNullable(p, const_cast<void*>(p.Endereco(instancia)),
                       [](auto& n) { return n.ToVariant(); });
}

bool NullableVazio(const TqvPropriedade& p, const TqvEntidade& instancia) {
    if (!p.IsNullable())
        return false;
    return comNullable(p, const_cast<void*>(p.Endereco(instancia)), [](auto& n) -> bool {
        using T = typename std::decay_t<decltype(n)>::TipoValor;
        // No value at all counts as empty before the inner value is looked at, so Value() is
        // called only when there is one. After that each inner type has its own idea of empty, and
        // a stored false is kept as a real answer.
        if (!n.HasValue())
            return true;
        const T& v = n.Value();
        if constexpr (std::is_same_v<T, QString>)
            return v.isEmpty();
        else if constexpr (std::is_same_v<T, bool>)
            return false;
        else if constexpr (std::is_same_v<T, Currency>)
            return v.ehZero();
        else if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QTime> ||
                           std::is_same_v<T, QDateTime>)
            return DataZero(v);
        else
            return v == 0;
    });
}

bool IsNuloOuVazio(const TqvPropriedade& p, const TqvEntidade& instancia) {
    return p.IsNullable() && NullableVazio(p, instancia);
}

// The variant is converted to the inner type before it is stored: dates pass through
// dataHoraDoVariant, so date text is accepted too, and numbers through variantPara. Properties
// that are not Nullable are left untouched.
void VariantParaNullable(const TqvPropriedade& p, TqvEntidade& instancia, const QVariant& valor) {
    if (!p.IsNullable())
        return;
    comNullable(p, p.Endereco(instancia), [&](auto& n) {
        using N = std::decay_t<decltype(n)>;
        using T = typename N::TipoValor;
        if (VariantNulo(valor)) {
            n.Clear();
            return;
        }
        if constexpr (std::is_same_v<T, QDateTime> || std::is_same_v<T, QDate> ||
                      std::is_same_v<T, QTime>)
            n = N(deDataHora<T>(dataHoraDoVariant(valor)));
        else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool>)
            n = N(valor);
        else
            n = N(detalhe::variantPara<T>(valor));
    });
}

QString SelarSegredoDaColuna(const QString& texto, const QString& coluna, const QString& linha) {
    // The condition groups as (empty or no hook) ? texto : sealed text, so the hook is called only
    // when it is installed and there is something to seal.
    return texto.isEmpty() || !CifrarSegredoOrm ? texto : CifrarSegredoOrm(texto, coluna, linha);
}

QString AbrirSegredoDaColuna(const QString& armazenado, const QString& coluna, const QString& linha) {
    return armazenado.isEmpty() || !AbrirSegredoOrm ? armazenado : AbrirSegredoOrm(armazenado, coluna, linha);
}

// Takes the first PostgreSQL key column other than empresa_id: a key of empresa_id 3 and id 42
// gives "42". With no such column the result is empty. Sealing and opening both depend on this
// choice, so changing it would give stored secrets a different row text from the one they were
// sealed with.
QString LinhaDoSegredo(const TqvEntidade& e) {
    for (const auto& p : e.metadados().Propriedades)
        if (p.IsPKPg() && p.GetNomeCampoTabela(true, false) != QLatin1String("empresa_id"))
            return ObterValor(p, &e).toString();
    return {};
}

// Replaces the stored form in place, so it must run once per row read: a second call would hand
// clear text to the opening hook. The properties it picks, Cifrado and of type String, are the
// same ones SetValorDoCampo leaves sealed.
void AbrirSegredosDaEntidade(TqvEntidade& e) {
    if (!AbrirSegredoOrm)
        return;
    QString linha;
    bool linhaLida = false;
    for (const auto& p : e.metadados().Propriedades) {
        if (!p.IsCifrado() || p.Tipo != TipoValor::String)
            continue;
        auto& v = *static_cast<QString*>(p.Endereco(e));
        if (v.isEmpty())
            continue;
        // The key is the same for every secret of the row, so it is looked up once, and only if
        // some secret has text.
        if (!linhaLida) {
            linha = LinhaDoSegredo(e);
            linhaLida = true;
        }
        v = AbrirSegredoDaColuna(v, p.GetNomeCampoPg(), linha);
    }
}

QVariant ValorDeColunaBinaria(const TqvPropriedade& prop, bool Pg, const QVariant& valor, const TqvEntidade* linha) {
    if (prop.IsCifrado() && valor.typeId() == QMetaType::QString && !valor.toString().isEmpty() &&
        CifrarSegredoOrm) {
        // Bound to its row: without the row's key it would open nowhere.
        const QString chave = linha ? LinhaDoSegredo(*linha) : QString();
        // "0" is refused along with empty, because an integer key that was not assigned yet reads
        // as 0. A caller that passes no `linha` ends here too when the text needs sealing.
        if (chave.isEmpty() || chave == QLatin1String("0"))
            throw ErroOrm(QStringLiteral("O segredo da coluna %1 só é gravado numa linha que já tem a sua chave")
                              .arg(prop.GetNomeCampoPg()));
        return QVariant(SelarSegredoDaColuna(valor.toString(), prop.GetNomeCampoPg(), chave));
    }
    const bool foto = prop.IsFotoBytea();
    // From here on only text for an image or certificate column is changed. A Cifrado text also
    // gets this far while no sealing hook is installed, and is then returned as it is unless the
    // column is one of those two.
    if ((!foto && !prop.IsPfx(Pg)) || valor.typeId() != QMetaType::QString)
        return valor;
    const QString texto = valor.toString();
    if (foto)
        return texto.isEmpty() ? QVariant() : QVariant(DecodificarBase64(texto));
    if (VariantNulo(valor))
        return QVariant();
    // Mirrors the fromLatin1 in SetValorDoCampo: one character is one byte, so the text may only
    // hold characters up to U+00FF.
    return QVariant(texto.toLatin1());
}

void SetValorDoCampo(bool Pg, const CampoDataset& campo, const TqvPropriedade& prop,
                     TqvEntidade& instancia) {
    SetValorDoCampo(FlagsCampo::De(prop, Pg), campo, prop, instancia);
}

// The order of the tests matters: secret, Nullable, image and certificate are settled before the
// plain type is looked at. The flags also decide which type `e` is cast to, so they must have been
// computed from this same `prop`.
void SetValorDoCampo(const FlagsCampo& flags, const CampoDataset& campo, const TqvPropriedade& prop,
                     TqvEntidade& instancia) {
    void* e = prop.Endereco(instancia);
    if (flags.cifrado && prop.Tipo == TipoValor::String) {
        // the stored form until the whole row is read (AbrirSegredosDaEntidade)
        *static_cast<QString*>(e) = campo.texto();
        return;
    }
    if (flags.nullable) {
        nullableDoCampo(campo, prop, e);
        return;
    }
    if (flags.fotoBytea) {
        if (prop.Tipo == TipoValor::String)
            *static_cast<QString*>(e) = BlobParaBase64(&campo);
        return;
    }
    if (flags.pfx) {
        if (prop.Tipo == TipoValor::String)
            *static_cast<QString*>(e) = QString::fromLatin1(campo.bytes());
        return;
    }
    switch (prop.Tipo) {
    case TipoValor::Integer:
    // NULL and blank text leave the property as it was. Text that is no whole number gives 0, and
    // so does a value outside the int range in an Integer property: 3000000000 is stored as 0
    // there but kept in an Int64.
    case TipoValor::Int64: {
        if (campo.ehNulo())
            return;
        qint64 n;
        if (campo.ehInteiro()) {
            n = detalhe::variantParaInt64(campo.valor);
        } else {
            const QString t = campo.texto().trimmed();
            if (t.isEmpty())
                return;
            n = inteiroDoTextoOuZero(t);
        }
        if (prop.Tipo == TipoValor::Integer)
            *static_cast<int*>(e) = (n < INT_MIN || n > INT_MAX) ? 0 : int(n);
        else
            *static_cast<qint64*>(e) = n;
        return;
    }
    // Unlike the numbers above, a NULL column does overwrite the property, with false.
    case TipoValor::Boolean:
        *static_cast<bool*>(e) = !campo.ehNulo() && TextoParaBooleano(campo.texto());
        return;
    case TipoValor::Date:
    case TipoValor::DateTime:
    case TipoValor::Time: {
        if (campo.ehNulo())
            return;
        if (campo.ehData()) {
            atribuirDataHora(prop, e, dataHoraDoVariant(campo.valor));
            return;
        }
        const QString t = campo.texto();
        if (t.trimmed().isEmpty())
            return;
        // Text that fits no date form empties the property, whereas the NULL and blank cases above
        // keep its old value.
        atribuirDataHora(prop, e, LerTextoData(t));
        return;
    }
    case TipoValor::Double:
    case TipoValor::Currency: {
        if (campo.ehNulo())
            return;
        double d;
        if (campo.tipo == TipoColuna::Float || campo.ehInteiro()) {
            // An amount from a numeric column goes straight from the variant to Currency, without
            // a double in between. Only columns read as text pass through numeroDoTexto, which
            // throws on text that is no number.
            if (prop.Tipo == TipoValor::Currency) {
                *static_cast<Currency*>(e) = detalhe::variantParaCurrency(campo.valor);
                return;
            }
            d = detalhe::variantParaDouble(campo.valor);
        } else {
            const QString t = campo.texto();
            if (t.trimmed().isEmpty())
                return;
            d = numeroDoTexto(t);
        }
        if (prop.Tipo == TipoValor::Currency)
            *static_cast<Currency*>(e) = Currency::deDouble(d);
        else
            *static_cast<double*>(e) = d;
        return;
    }
    case TipoValor::String:
        *static_cast<QString*>(e) = campo.texto();
        return;
    // A Variant property receives the column's text, not its typed value.
    case TipoValor::Variant:
        *static_cast<QVariant*>(e) = campo.texto();
        return;
    case TipoValor::Bytes:
        if (!campo.ehNulo())
            *static_cast<QByteArray*>(e) = campo.bytes();
        return;
    // Blobs, nested objects and lists are not filled from a column here.
    default:
        return;
    }
}

// Empty input is treated by type: integers keep their old value, while booleans, floating values,
// amounts and dates are reset. The whole switch sits inside the try so that a failed conversion
// reports the property's name.
void SetValorDoVariant(const TqvPropriedade& prop, const QVariant& valor, TqvEntidade& instancia) {
    try {
        void* e = prop.Endereco(instancia);
        switch (prop.Tipo) {
        case TipoValor::Integer:
            if (!textoVariant(valor).isEmpty())
                *static_cast<int*>(e) = detalhe::variantParaInt(valor);
            return;
        case TipoValor::Int64:
            if (!textoVariant(valor).isEmpty())
                *static_cast<qint64*>(e) = detalhe::variantParaInt64(valor);
            return;
        case TipoValor::String:
            *static_cast<QString*>(e) = textoVariant(valor);
            return;
        case TipoValor::Boolean:
            *static_cast<bool*>(e) = VariantNulo(valor) ? false : detalhe::variantParaBool(valor);
            return;
        case TipoValor::DateTime:
        case TipoValor::Date:
        case TipoValor::Time:
            if (VariantNulo(valor) || textoVariant(valor).isEmpty())
                atribuirDataHora(prop, e, QDateTime());
            else
                atribuirDataHora(prop, e, dataHoraDoVariant(valor));
            return;
        case TipoValor::Double:
            if (VariantNulo(valor) || textoVariant(valor).isEmpty())
                *static_cast<double*>(e) = 0;
            else
                *static_cast<double*>(e) = detalhe::variantParaDouble(valor);
            return;
        case TipoValor::Currency:
            if (VariantNulo(valor) || textoVariant(valor).isEmpty())
                *static_cast<Currency*>(e) = Currency();
            else
                *static_cast<Currency*>(e) =
                    ehTextoVariant(valor) ? Currency::deDouble(numeroDoTexto(textoVariant(valor)))
                                          : detalhe::variantParaCurrency(valor);
            return;
        case TipoValor::Variant:
            *static_cast<QVariant*>(e) = valor;
            return;
        case TipoValor::Blob:
            static_cast<TBlob*>(e)->ToStringBytes(textoVariant(valor));
            return;
        case TipoValor::Nullable:
            VariantParaNullable(prop, instancia, valor);
            return;
        default:
            return;
        }
    } catch (const std::exception& erro) {
        // Both texts go into one arg call, which fills them in a single pass; a "%1" inside the
        // cause is therefore left alone.
        throw ErroOrm(QStringLiteral("Erro no SetValue() da propriedade [%1]\r\n%2")
                          .arg(prop.Nome, QString::fromUtf8(erro.what())));
    }
}

} // namespace mesalto::orm
