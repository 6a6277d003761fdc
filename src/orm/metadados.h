#pragma once
// Schema declarations and entity metadata.
//
// An entity's table, columns, keys and joins are declared once, in both
// dialects (PostgreSQL and MySQL), in the entity's declaration table (see
// entidade.h for the form). From it every entity type gets one TqvMetadados:
// its properties in declaration order, each a TqvPropriedade with its type,
// its declarations, the readers that interpret them, and access to the value.
//
// Names taken from declarations are lower-cased when read; property names are
// used as declared; look-ups ignore case.

#include "orm/blob.h"
#include "orm/nullable.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace mesalto::orm {

class TqvEntidade;
class TqvMetadados;

// An owning list of entities (child lists of an entity, lists read from a table).
template <class E> using ListaEntidades = std::vector<std::unique_ptr<E>>;

// The C++ type of a property, as the value layers classify it.
enum class TipoValor {
    Integer,  // int
    Int64,    // qint64
    Boolean,  // bool
    Double,   // double
    Currency, // mesalto::Currency
    DateTime, // QDateTime (null QDateTime is the date-time 0)
    Date,     // QDate
    Time,     // QTime
    String,   // QString
    Variant,  // QVariant
    Bytes,    // QByteArray
    Nullable, // Nullable<T>; the T is TqvPropriedade::TipoInterno
    Blob,     // TBlob
    Objeto,   // std::unique_ptr<E> of another entity
    Lista     // ListaEntidades<E>
};

// ---------------------------------------------------------------------------
// The declaration vocabulary, used inside declaration tables.
namespace declaracao {

// Class level: table name in PostgreSQL, in MySQL (empty: no MySQL table) and
// the table alias of the FROM clause.
struct Tabela {
    const char* NamePg;
    const char* NameMy = "";
    const char* Alias = "";
};
// Join text appended after the table in selects of that dialect.
struct RelacionamentoPg {
    const char* Join;
};
struct RelacionamentoMy {
    const char* Join;
};

// Column in PostgreSQL and MySQL, the alias of the table holding it in each
// dialect, and the JSON key. An empty MySQL table alias takes the PostgreSQL
// one; the MySQL column name has no such default.
struct Campo {
    constexpr Campo(const char* namePg, const char* nameMy = "", const char* aliasPg = "",
                    const char* aliasMy = "", const char* jsonName = "")
        : NamePg(namePg), NameMy(nameMy), AliasPg(aliasPg),
          AliasMy((aliasMy && *aliasMy) ? aliasMy : aliasPg), JsonName(jsonName) {}
    const char* NamePg;
    const char* NameMy;
    const char* AliasPg;
    const char* AliasMy;
    const char* JsonName;
};

// The column is selected as "<expression> as <alias>", and results, JSON keys
// and look-ups use the alias.
struct AliasCampo {
    const char* Alias;
};

// Size and decimals (entities use this form), an edit mask, or a range.
struct FormatField {
    constexpr FormatField() = default;
    constexpr FormatField(int aSize, int aPrecision) : MaxSize(aSize), Precision(aPrecision) {}
    constexpr explicit FormatField(const char* aMask) : Mask(aMask) {}
    constexpr FormatField(std::initializer_list<int> aRange) {
        if (aRange.size() > 0) {
            MinSize = *aRange.begin();
            MaxSize = *(aRange.end() - 1);
        }
    }

    // (MaxSize - Precision) zeros, ".", Precision zeros: (10,4) gives "000000.0000".
    QString GetNumericMask() const;

    int MaxSize = 0;
    int Precision = 0;
    const char* Mask = "";
    int MinSize = 0;
};

// Flag declarations of a property.
enum class Marca : std::uint32_t {
    PKPg = 1u << 0, // (part of) the primary key in PostgreSQL
    PKMy = 1u << 1,
    FKPg = 1u << 2, // integer foreign key: 0 is written as NULL
    FKMy = 1u << 3,
    AutoIncPG = 1u << 4, // filled by the database on insert
    AutoIncMy = 1u << 5,
    IgnorePg = 1u << 6, // no column in that dialect
    IgnoreMy = 1u << 7,
    CampoJoinPg = 1u << 8, // column of a joined table: selected, never written
    CampoJoinMy = 1u << 9,
    VazioNull = 1u << 10, // empty text written as NULL
    DoubleZeroNull = 1u << 11,
    BooleanFalseNull = 1u << 12,
    FotoBytea = 1u << 13, // image bytes; reading gives their Base64 text
    PfxPg = 1u << 14,     // certificate file; reading gives its bytes as text
    PfxMy = 1u << 15,
    Secreto = 1u << 16, // left out of JSON and of anything logged
    Cifrado = 1u << 17  // a String stored encrypted (CifrarSegredoOrm / AbrirSegredoOrm)
};
inline constexpr Marca PKPg = Marca::PKPg;
inline constexpr Marca PKMy = Marca::PKMy;
inline constexpr Marca FKPg = Marca::FKPg;
inline constexpr Marca FKMy = Marca::FKMy;
inline constexpr Marca AutoIncPG = Marca::AutoIncPG;
inline constexpr Marca AutoIncMy = Marca::AutoIncMy;
inline constexpr Marca IgnorePg = Marca::IgnorePg;
inline constexpr Marca IgnoreMy = Marca::IgnoreMy;
inline constexpr Marca CampoJoinPg = Marca::CampoJoinPg;
inline constexpr Marca CampoJoinMy = Marca::CampoJoinMy;
inline constexpr Marca VazioNull = Marca::VazioNull;
inline constexpr Marca DoubleZeroNull = Marca::DoubleZeroNull;
inline constexpr Marca BooleanFalseNull = Marca::BooleanFalseNull;
inline constexpr Marca FotoBytea = Marca::FotoBytea;
inline constexpr Marca PfxPg = Marca::PfxPg;
inline constexpr Marca PfxMy = Marca::PfxMy;
inline constexpr Marca Secreto = Marca::Secreto;
inline constexpr Marca Cifrado = Marca::Cifrado;

} // namespace declaracao

// ---------------------------------------------------------------------------
// Access to a nested entity or a list of entities held by a property.
struct AcessoAninhado {
    const TqvMetadados& (*metadados)() = nullptr;
    // Object: the held entity, or nullptr.
    std::function<TqvEntidade*(void* membro)> obter;
    // Object: creates and stores a new entity (replacing any) and returns it.
    // List: appends a new entity and returns it.
    std::function<TqvEntidade*(void* membro)> criar;
    // List: number of elements and element i.
    std::function<std::size_t(const void* membro)> tamanho;
    std::function<const TqvEntidade*(const void* membro, std::size_t i)> item;
    // Object: drops the entity; list: empties it.
    std::function<void(void* membro)> limpar;
};

// One property of an entity type: its type, its declarations and its readers.
// Readers never fail: a missing declaration gives "", 0 or false.
class TqvPropriedade {
public:
    QString Nome; // as declared
    TipoValor Tipo = TipoValor::String;
    TipoValor TipoInterno = TipoValor::String; // the T of a Nullable
    QString NomeTipo;                          // "Integer", "Nullable<TDateTime>", "TBlob", ...
    int Indice = 0;                            // position in declaration order

    // Declarations.
    bool TemCampo = false;
    QString NamePg, NameMy, AliasPg, AliasMy, JsonName;
    bool TemAliasCampo = false;
    QString Alias;
    bool TemFormatField = false;
    declaracao::FormatField Formato;
    std::uint32_t Marcas = 0;

    // Declaration tests.
    bool IsCampo() const { return TemCampo; }
    bool IsPKPg() const { return tem(declaracao::Marca::PKPg); }
    bool IsPKMy() const { return tem(declaracao::Marca::PKMy); }
    bool IsFKPg() const { return tem(declaracao::Marca::FKPg); }
    bool IsFKMy() const { return tem(declaracao::Marca::FKMy); }
    bool IsAutoIncPg() const { return tem(declaracao::Marca::AutoIncPG); }
    bool IsAutoIncMy() const { return tem(declaracao::Marca::AutoIncMy); }
    bool IsIgnorePg() const { return tem(declaracao::Marca::IgnorePg); }
    bool IsIgnoreMy() const { return tem(declaracao::Marca::IgnoreMy); }
    bool IsCampoJoinPg() const { return tem(declaracao::Marca::CampoJoinPg); }
    bool IsCampoJoinMy() const { return tem(declaracao::Marca::CampoJoinMy); }
    bool IsVazioNull() const { return tem(declaracao::Marca::VazioNull); }
    bool IsDoubleZeroNull() const { return tem(declaracao::Marca::DoubleZeroNull); }
    bool IsBooleanFalseNull() const { return tem(declaracao::Marca::BooleanFalseNull); }
    bool IsFotoBytea() const { return tem(declaracao::Marca::FotoBytea); }
    bool IsPfxPg() const { return tem(declaracao::Marca::PfxPg); }
    bool IsPfxMy() const { return tem(declaracao::Marca::PfxMy); }
    bool IsSecreto() const { return tem(declaracao::Marca::Secreto); }
    bool IsCifrado() const { return tem(declaracao::Marca::Cifrado); }

    // Dialect forms (Pg true: PostgreSQL).
    bool IsFK(bool Pg) const { return Pg ? IsFKPg() : IsFKMy(); }
    bool IsIgnore(bool Pg) const { return Pg ? IsIgnorePg() : IsIgnoreMy(); }
    bool IsPK(bool Pg) const { return Pg ? IsPKPg() : IsPKMy(); }
    bool IsAutoInc(bool Pg) const { return Pg ? IsAutoIncPg() : IsAutoIncMy(); }
    bool IsCampoJoin(bool Pg) const { return Pg ? IsCampoJoinPg() : IsCampoJoinMy(); }
    bool IsPfx(bool Pg) const { return Pg ? IsPfxPg() : IsPfxMy(); }

    // Roles: which lists the property enters.
    bool IsCampoSelect(bool Pg) const { return !IsIgnore(Pg); }
    bool IsCampoInsert(bool Pg, bool IgnoreAutoInc) const;
    bool IsCampoUpdate(bool Pg) const;
    bool IsCampoChave(bool Pg) const;

    // Names (lower-cased where they come from declarations).
    QString GetNomeCampoPg() const;
    QString GetNomeCampoMy() const;
    QString GetNomeCampo(bool Pg) const { return Pg ? GetNomeCampoPg() : GetNomeCampoMy(); }
    QString GetAliasTabelaPg() const;
    QString GetAliasTabelaMy() const;
    QString GetAliasTabela(bool Pg) const { return Pg ? GetAliasTabelaPg() : GetAliasTabelaMy(); }
    QString GetAliasCampo() const;
    // "alias.column as aliasCampo", lower-cased.
    QString GetCampoSelect(bool Pg) const;
    // The column, prefixed by "alias." when ComAlias and the alias is set.
    QString GetNomeCampoTabela(bool Pg, bool ComAlias) const;
    // GetAliasCampo when set, else the dialect's column name.
    QString GetNomeResultado(bool Pg) const;
    // JsonName trimmed, else AliasCampo, else the PostgreSQL column; the
    // property name without Campo.
    QString GetNomeJson() const;
    // GetAliasCampo when set, else GetNomeCampoPg (both dialects).
    QString GetNomeLocalizar() const;
    int GetTamanho() const { return (TemCampo && TemFormatField) ? Formato.MaxSize : 0; }
    int GetPrecisao() const { return (TemCampo && TemFormatField) ? Formato.Precision : 0; }

    // Type tests (record types only: Nullable and TBlob).
    bool IsNullable() const { return Tipo == TipoValor::Nullable; }
    bool IsBlob() const { return Tipo == TipoValor::Blob; }
    bool IsTipoDateTime() const {
        return NomeTipo.contains(QLatin1String("TDateTime")) && ehRegistro();
    }
    bool IsTipoDate() const { return NomeTipo.contains(QLatin1String("TDate")) && ehRegistro(); }
    bool IsTipoTime() const { return NomeTipo.contains(QLatin1String("TTime")) && ehRegistro(); }

    // GetNomeJson and GetNomeLocalizar (lower-cased), computed once when the
    // metadata is built.
    QString ChaveJson;
    QString ChaveLocalizar;

    // Address of the property's member in an entity of this type. The caller
    // casts it to the C++ type that Tipo/TipoInterno name.
    void* Endereco(TqvEntidade& e) const { return m_endereco(e); }
    const void* Endereco(const TqvEntidade& e) const {
        return m_endereco(const_cast<TqvEntidade&>(e));
    }
    template <class V> V& Ref(TqvEntidade& e) const { return *static_cast<V*>(Endereco(e)); }
    template <class V> const V& Ref(const TqvEntidade& e) const {
        return *static_cast<const V*>(Endereco(e));
    }
    // For Objeto and Lista properties.
    const AcessoAninhado* Aninhado() const { return m_aninhado.get(); }

    void* (*m_endereco)(TqvEntidade&) = nullptr;
    std::shared_ptr<AcessoAninhado> m_aninhado;

private:
    bool tem(declaracao::Marca m) const { return (Marcas & std::uint32_t(m)) != 0; }
    bool ehRegistro() const { return Tipo == TipoValor::Nullable || Tipo == TipoValor::Blob; }
};

// Metadata of one entity type.
class TqvMetadados {
public:
    QString NomeClasse;      // e.g. "TProdutoVenda"
    QString NomeQualificado; // unique per C++ type (cache keys)
    bool TemTabela = false;
    QString TabelaNamePg, TabelaNameMy, TabelaAlias;
    bool TemRelacionamentoPg = false, TemRelacionamentoMy = false;
    QString JoinPg, JoinMy;
    std::vector<TqvPropriedade> Propriedades;
    // A new default entity of this type.
    std::function<std::unique_ptr<TqvEntidade>()> Criar;
    // Look-up name (lower case) -> index of the first property bearing it.
    QHash<QString, int> IndiceLocalizar;

    // First property whose look-up name (GetNomeLocalizar) equals the name,
    // ignoring case; nullptr when none.
    const TqvPropriedade* LocalizarPropriedade(const QString& nome) const;
    // First property with this declared name, ignoring case.
    const TqvPropriedade* PropriedadePorNome(const QString& nome) const;
};

// The process-wide cache of derived metadata texts, under one lock.
class TCacheMetaRTTI {
public:
    static bool Obter(const QString& AChave, QString& AValor);
    static void Guardar(const QString& AChave, const QString& AValor);
};

// ---------------------------------------------------------------------------
// Type classification behind the declaration table. An unsupported member type
// is a compile error.
namespace detalhe {

template <class V> struct TraitsTipo {
    static_assert(sizeof(V) == 0, "tipo de propriedade sem suporte no ORM");
};
#define QV_DETALHE_TRAITS(Tp, Enum, Nome)                                                          \
    template <> struct TraitsTipo<Tp> {                                                            \
        static constexpr TipoValor tipo = TipoValor::Enum;                                         \
        static constexpr const char* nome = Nome;                                                  \
    };
QV_DETALHE_TRAITS(int, Integer, "Integer")
QV_DETALHE_TRAITS(qint64, Int64, "Int64")
QV_DETALHE_TRAITS(bool, Boolean, "Boolean")
QV_DETALHE_TRAITS(double, Double, "Double")
QV_DETALHE_TRAITS(Currency, Currency, "Currency")
QV_DETALHE_TRAITS(QDateTime, DateTime, "TDateTime")
QV_DETALHE_TRAITS(QDate, Date, "TDate")
QV_DETALHE_TRAITS(QTime, Time, "TTime")
QV_DETALHE_TRAITS(QString, String, "string")
QV_DETALHE_TRAITS(QVariant, Variant, "Variant")
QV_DETALHE_TRAITS(QByteArray, Bytes, "TBytes")
QV_DETALHE_TRAITS(TBlob, Blob, "TBlob")
#undef QV_DETALHE_TRAITS

template <class T> struct TraitsTipo<Nullable<T>> {
    static constexpr TipoValor tipo = TipoValor::Nullable;
    static constexpr TipoValor interno = TraitsTipo<T>::tipo;
};

// For a Nullable, nome is the inner type's name.
void preencherTipo(TqvPropriedade& p, TipoValor tipo, TipoValor interno, const char* nome);

template <class P> struct TipoMembro;
template <class C, class V> struct TipoMembro<V C::*> {
    using Classe = C;
    using Valor = V;
};
// Address of member M (of class C) in an entity whose dynamic type is E.
template <class E, auto M> void* acessarMembro(TqvEntidade& e) {
    using C = typename TipoMembro<decltype(M)>::Classe;
    return &(static_cast<C&>(static_cast<E&>(e)).*M);
}

template <class V> struct EhPonteiroUnico { static constexpr bool valor = false; };
template <class X> struct EhPonteiroUnico<std::unique_ptr<X>> {
    static constexpr bool valor = std::is_base_of_v<TqvEntidade, X>;
};
template <class V> struct EhLista { static constexpr bool valor = false; };
template <class X> struct EhLista<std::vector<std::unique_ptr<X>>> {
    static constexpr bool valor = std::is_base_of_v<TqvEntidade, X>;
};
template <class V> struct EhNullable { static constexpr bool valor = false; };
template <class X> struct EhNullable<Nullable<X>> { static constexpr bool valor = true; };

// Fills the type of a property whose C++ type is V.
template <class V> void tipar(TqvPropriedade& p) {
    if constexpr (EhPonteiroUnico<V>::valor) {
        using Elem = typename V::element_type;
        auto a = std::make_shared<AcessoAninhado>();
        a->metadados = &Elem::qv_metadados;
        a->obter = [](void* m) -> TqvEntidade* { return static_cast<V*>(m)->get(); };
        a->criar = [](void* m) -> TqvEntidade* {
            auto& u = *static_cast<V*>(m);
            u = std::make_unique<Elem>();
            return u.get();
        };
        a->limpar = [](void* m) { static_cast<V*>(m)->reset(); };
        p.m_aninhado = a;
        preencherTipo(p, TipoValor::Objeto, TipoValor::Objeto, "TObject");
    } else if constexpr (EhLista<V>::valor) {
        using Elem = typename V::value_type::element_type;
        auto a = std::make_shared<AcessoAninhado>();
        a->metadados = &Elem::qv_metadados;
        a->criar = [](void* m) -> TqvEntidade* {
            auto& l = *static_cast<V*>(m);
            l.push_back(std::make_unique<Elem>());
            return l.back().get();
        };
        a->tamanho = [](const void* m) { return static_cast<const V*>(m)->size(); };
        a->item = [](const void* m, std::size_t i) -> const TqvEntidade* {
            return (*static_cast<const V*>(m))[i].get();
        };
        a->limpar = [](void* m) { static_cast<V*>(m)->clear(); };
        p.m_aninhado = a;
        preencherTipo(p, TipoValor::Lista, TipoValor::Lista, "TObjectList");
    } else if constexpr (EhNullable<V>::valor) {
        preencherTipo(p, TipoValor::Nullable, TraitsTipo<V>::interno,
                      TraitsTipo<typename V::TipoValor>::nome);
    } else {
        preencherTipo(p, TraitsTipo<V>::tipo, TraitsTipo<V>::tipo, TraitsTipo<V>::nome);
    }
}

template <class E> std::unique_ptr<TqvEntidade> criarEntidade() {
    return std::make_unique<E>();
}

} // namespace detalhe

// One declaration of a declaration table, at class and at property level.
using ItemClasse = std::variant<std::monostate, declaracao::Tabela, declaracao::RelacionamentoPg,
                                declaracao::RelacionamentoMy>;
using ItemDeclaracao = std::variant<std::monostate, declaracao::Campo, declaracao::AliasCampo,
                                    declaracao::FormatField, declaracao::Marca>;

// One row of a declaration table, built at compile time by QV_ENTIDADE.
struct DescritorPropriedade {
    const char* nome = nullptr; // nullptr ends the table
    void* (*endereco)(TqvEntidade&) = nullptr;
    void (*tipar)(TqvPropriedade&) = nullptr;
    ItemDeclaracao decls[12] = {};
};

// Builds an entity type's metadata from its declaration table: class
// declarations (the first of each kind counts), the base's properties when
// given, then the rows in order.
TqvMetadados ConstruirMetadados(const char* nomeClasse, const char* nomeQualificado,
                                std::unique_ptr<TqvEntidade> (*criar)(), const ItemClasse* classe,
                                std::size_t nClasse, const DescritorPropriedade* propriedades,
                                const TqvMetadados* base);

} // namespace mesalto::orm
