/*
 * Carries values between entities and query records, spreadsheet rows or other entities, with the
 * entity's metadata deciding which property meets which column. Reading a record goes through a
 * PlanoLeitura, which the list form builds once for all its records. Writing a record first
 * applies the declared NULL rules, then the binary column conversion, and only then sets the
 * field. The key functions at the end share one choice of key property, so the key reported as
 * missing is the one later filled.
 */
#include "orm/mapeamento.h"

#include "orm/datas.h"
#include "orm/fragmentos.h"
#include "orm/plano_leitura.h"
#include "orm/valores.h"
#include "plataforma/bd/erro.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::orm::mapeamento {

namespace {

// Ref casts the member's address without checking it, so V must be the real member type on both
// sides; CopyObject compares the types before coming here.
template <class V>
void copiar(const TqvPropriedade& ps, const TqvEntidade& s, const TqvPropriedade& pd, TqvEntidade& d) {
    pd.Ref<V>(d) = ps.Ref<V>(s);
}

// The source's type alone picks the copy. The destination must have the same Tipo and, for a
// Nullable, the same TipoInterno, or its memory would be read as another type.
void copiarValor(const TqvPropriedade& ps, const TqvEntidade& s, const TqvPropriedade& pd, TqvEntidade& d) {
    switch (ps.Tipo) {
    case TipoValor::Integer: return copiar<int>(ps, s, pd, d);
    case TipoValor::Int64: return copiar<qint64>(ps, s, pd, d);
    case TipoValor::Boolean: return copiar<bool>(ps, s, pd, d);
    case TipoValor::Double: return copiar<double>(ps, s, pd, d);
    case TipoValor::Currency: return copiar<Currency>(ps, s, pd, d);
    case TipoValor::DateTime: return copiar<QDateTime>(ps, s, pd, d);
    case TipoValor::Date: return copiar<QDate>(ps, s, pd, d);
    case TipoValor::Time: return copiar<QTime>(ps, s, pd, d);
    case TipoValor::String: return copiar<QString>(ps, s, pd, d);
    case TipoValor::Variant: return copiar<QVariant>(ps, s, pd, d);
    case TipoValor::Bytes: return copiar<QByteArray>(ps, s, pd, d);
    case TipoValor::Blob: return copiar<TBlob>(ps, s, pd, d);
    case TipoValor::Nullable:
        switch (ps.TipoInterno) {
        case TipoValor::Integer: return copiar<NInteger>(ps, s, pd, d);
        case TipoValor::Int64: return copiar<NInt64>(ps, s, pd, d);
        case TipoValor::Boolean: return copiar<NBoolean>(ps, s, pd, d);
        case TipoValor::Double: return copiar<NDouble>(ps, s, pd, d);
        case TipoValor::Currency: return copiar<NCurrency>(ps, s, pd, d);
        case TipoValor::DateTime: return copiar<NDateTime>(ps, s, pd, d);
        case TipoValor::Date: return copiar<NDate>(ps, s, pd, d);
        case TipoValor::Time: return copiar<NTime>(ps, s, pd, d);
        default: return copiar<NString>(ps, s, pd, d);
        }
    case TipoValor::Objeto:
    case TipoValor::Lista:
        return; // owned objects stay with their entity
    }
}

// A Nullable counts by the type it wraps, so a Nullable<int> key is an integer key like a plain
// int.
bool ehInteiro(const TqvPropriedade& p) {
    const TipoValor t = p.Tipo == TipoValor::Nullable ? p.TipoInterno : p.Tipo;
    return t == TipoValor::Integer || t == TipoValor::Int64;
}

// Stores the number in whichever of the four integer forms the property has; a property of another
// type is left unchanged. For the int forms the value is narrowed, so it has to fit an int.
void gravarInteiro(const TqvPropriedade& p, TqvEntidade& e, qint64 v) {
    if (p.Tipo == TipoValor::Integer)
        p.Ref<int>(e) = int(v);
    else if (p.Tipo == TipoValor::Int64)
        p.Ref<qint64>(e) = v;
    else if (p.Tipo == TipoValor::Nullable && p.TipoInterno == TipoValor::Integer)
        p.Ref<NInteger>(e) = int(v);
    else if (p.Tipo == TipoValor::Nullable && p.TipoInterno == TipoValor::Int64)
        p.Ref<NInt64>(e) = v;
}

} // namespace

// Rewinds the query first, so the caller's position is lost and the query ends at Eof. With no
// records, receber is not called.
void DataSetToEntityList(const TqvMetadados& m, bool Pg, Consulta& q,
                         const std::function<void(std::unique_ptr<TqvEntidade>)>& receber) {
    PlanoLeitura pl(m, Pg, q);
    for (q.First(); !q.Eof(); q.Next()) {
        std::unique_ptr<TqvEntidade> e = m.Criar();
        pl.preencher(q, *e);
        receber(std::move(e));
    }
}

void DataSetToEntity(const TqvMetadados& m, bool Pg, const Consulta& q, TqvEntidade& e) {
    // The plan lives for this one call. In a loop over records it would be rebuilt each time,
    // which DataSetToEntityList avoids.
    PlanoLeitura(m, Pg, q).preencher(q, e);
}

void EntityToDataSet(const TqvMetadados& m, bool Pg, Consulta& q, const TqvEntidade& e, bool IgnorePKPg) {
    for (const auto& p : m.Propriedades) {
        if (p.Tipo == TipoValor::Objeto || p.Tipo == TipoValor::Lista)
            continue;
        const int c = consulta::indice(q, p.GetNomeResultado(Pg));
        if (c < 0)
            continue;
        // A key mark of either dialect skips the column here, whatever Pg says.
        if ((p.IsPKPg() || p.IsPKMy()) && IgnorePKPg)
            continue;
        QVariant v = p.IsNullable() ? NullableParaVariant(p, e) : ObterValor(p, &e);
        const bool nulo = VariantNulo(v);
        if (!nulo) {
            // The type tested is that of the value held, not the declared one, so for a Variant
            // property its current content decides which rules can apply.
            const int t = v.typeId();
            // One rule at most turns the value into NULL, and a rule that doesn't match falls
            // through to the next. A foreign key holding 0 that is also marked VazioNull has the
            // text "0", which isn't empty, so the IsFK test is the one that clears it.
            if (p.IsVazioNull() && v.toString().isEmpty())
                v = QVariant();
            else if (p.IsDoubleZeroNull() && (t == QMetaType::Double || t == qMetaTypeId<Currency>()) &&
                     (t == QMetaType::Double ? v.toDouble() == 0 : v.value<Currency>().ehZero()))
                v = QVariant();
            else if (p.IsFK(Pg) && (t == QMetaType::Int || t == QMetaType::LongLong) && v.toLongLong() == 0)
                v = QVariant();
            else if (t == QMetaType::QDateTime && DataZero(v.toDateTime()))
                v = QVariant();
            else if (t == QMetaType::QDate && DataZero(v.toDate()))
                v = QVariant();
            else if (t == QMetaType::QTime && !v.toTime().isValid())
                v = QVariant(); // a real midnight stays midnight
            else if (t == QMetaType::Bool && !v.toBool() && p.IsBooleanFalseNull())
                v = QVariant();
        }
        // Runs after the NULL rules, so those judge the entity's own value and not the converted
        // bytes.
        v = ValorDeColunaBinaria(p, Pg, v, &e);
        // "No value" is written as NULL on a new row too, as the statement
        // inserts do: a column default may mean something else (an order
        // item's NULL print state is "held", its default "send").
        try {
            // Null is tested again because v may have changed since nulo was computed.
            q.Field(c).SetValue(VariantNulo(v) ? QVariant() : v);
        } catch (const dados::ErroDados& erro) {
            // Data layer errors leave as database usage errors carrying the query's SQL, so
            // callers handle a single error type for a rejected value.
            throw bd::ErroBD(bd::TipoErroBD::Uso, erro.mensagem(), {}, q.SQL());
        }
    }
}

void SetPKPgNaEntidade(const TqvMetadados& m, bool Pg, const Consulta& q, TqvEntidade& e) {
    if (!Pg)
        return;
    for (const auto& p : m.Propriedades) {
        if (!p.IsPKPg() || p.GetNomeCampoTabela(true, false) == QLatin1String("empresa_id"))
            continue;
        const int c = consulta::indice(q, p.GetNomeResultado(true));
        // A key column that is absent or NULL in the record leaves the entity's present value
        // alone.
        if (c < 0 || consulta::ehNulo(q, c))
            continue;
        const bd::ColunaResultado& col = consulta::coluna(q, c);
        // The column's type comes from the PostgreSQL type id in the result, and travels with the
        // name and value for SetValorDoCampo to convert.
        CampoDataset campo{col.nome, tipoColunaDoOid(col.tipoOid), consulta::valor(q, c)};
        SetValorDoCampo(true, campo, p, e);
    }
}

void CopyObject(const TqvEntidade& Source, TqvEntidade& Dest) {
    const TqvMetadados& ms = Source.metadados();
    const TqvMetadados& md = Dest.metadados();
    // Each entity type has one metadata object, so equal addresses mean equal types and the search
    // by name can be skipped.
    const bool mesmo = &ms == &md;
    for (const auto& ps : ms.Propriedades) {
        const TqvPropriedade* pd = mesmo ? &ps : md.PropriedadePorNome(ps.Nome);
        // This test is what makes the unchecked cast in copiar valid. An int and a Nullable<int>
        // of the same name don't match, and the destination keeps its value.
        if (!pd || pd->Tipo != ps.Tipo || (ps.Tipo == TipoValor::Nullable && pd->TipoInterno != ps.TipoInterno))
            continue;
        copiarValor(ps, Source, *pd, Dest);
    }
}

void ExcelToEntity(const TqvMetadados& m, TqvExcelReader& Excel, const QMap<QString, QString>& aMapFields,
                   TqvEntidade& e) {
    for (auto it = aMapFields.constBegin(); it != aMapFields.constEnd(); ++it) {
        const TqvPropriedade* p = m.LocalizarPropriedade(it.key());
        if (!p)
            continue;
        TqvExcelField* f = Excel.FieldByName(it.value());
        if (!f)
            continue;
        QVariant v = f->Value();
        // Text cells (CSV) holding pt_BR numbers reach number properties as numbers.
        const TipoValor t = p->Tipo == TipoValor::Nullable ? p->TipoInterno : p->Tipo;
        double d = 0;
        // Text that doesn't parse stays text and goes on to SetValorDoVariant as it is. Cells
        // already holding a number aren't touched.
        if ((t == TipoValor::Double || t == TipoValor::Currency) && v.typeId() == QMetaType::QString &&
            TryStrToFloat(v.toString(), d))
            v = d;
        SetValorDoVariant(*p, v, e);
    }
}

// Works like DataSetToEntityList, from the first row to the last, but resolves the mapped names
// and headings again for each row.
void ExcelToEntityList(const TqvMetadados& m, TqvExcelReader& Excel, const QMap<QString, QString>& aMapFields,
                       const std::function<void(std::unique_ptr<TqvEntidade>)>& receber) {
    for (Excel.First(); !Excel.Eof(); Excel.Next()) {
        std::unique_ptr<TqvEntidade> e = m.Criar();
        ExcelToEntity(m, Excel, aMapFields, *e);
        receber(std::move(e));
    }
}

void SetEmpresaID(const TqvMetadados& m, int EmpresaID, TqvEntidade& e) {
    if (const TqvPropriedade* p = m.LocalizarPropriedade(QStringLiteral("empresa_id")))
        SetValorDoVariant(*p, EmpresaID, e);
}

// With a key of several integer columns, declaration order decides which one is treated as the
// generated key. Reordering the declarations can therefore change which column receives the id.
const TqvPropriedade* PropriedadePKPgInteira(const TqvMetadados& m) {
    for (const auto& p : m.Propriedades)
        if (p.IsPKPg() && ehInteiro(p))
            return &p;
    return nullptr;
}

// Both texts are cleared before any test, so a false result leaves them empty. After true, the
// caller obtains an id and hands it to SetPKPg, which picks the same property.
bool PKPgParaGerar(const TqvMetadados& m, bool Pg, const TqvEntidade& e, QString& aTabela, QString& aColuna) {
    aTabela.clear();
    aColuna.clear();
    if (!Pg)
        return false;
    const TqvPropriedade* p = PropriedadePKPgInteira(m);
    // A key other than 0 counts as already assigned and is kept.
    if (!p || ObterValor(*p, &e).toLongLong() != 0)
        return false;
    TqvRTTIBase(m, true).TableName(aTabela, false);
    aColuna = p->GetNomeCampoTabela(true, false);
    return true;
}

void SetPKPg(const TqvMetadados& m, TqvEntidade& e, qint64 AId) {
    if (const TqvPropriedade* p = PropriedadePKPgInteira(m))
        gravarInteiro(*p, e, AId);
}

// Returns 0 both when no property is marked AutoIncMy and when the marked one holds 0, so the
// result alone can't tell the two apart.
qint64 GetAutoIncMy(const TqvMetadados& m, const TqvEntidade& e) {
    for (const auto& p : m.Propriedades)
        if (p.IsAutoIncMy())
            return ObterValor(p, &e).toLongLong();
    return 0;
}

void SetAutoIncMY(const TqvMetadados& m, qint64 idItem, TqvEntidade& e) {
    // Writes to each integer property with the mark, while GetAutoIncMy reads just the first
    // marked one.
    for (const auto& p : m.Propriedades)
        if (p.IsAutoIncMy() && ehInteiro(p))
            gravarInteiro(p, e, idItem);
}

} // namespace mesalto::orm::mapeamento
