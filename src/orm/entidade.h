#pragma once
// TqvEntidade: base of every persisted entity and of the JSON messages the
// programs exchange, with its serialisation (JSON, compact text, file).
//
// HOW TO DECLARE AN ENTITY
// ------------------------
// Write the declaration table once, as a list macro with one P(...) line per
// property, in column order: P(type, Name, declarations...). Then place
// QV_ENTIDADE(Class, LIST, class declarations...) first in the class body.
// It declares every property as a public member holding its zero value, in
// that order, and the metadata (names, types, getters and setters, both
// dialects) that every SQL, JSON and mapping layer reads.
//
/*
   #define TCLIENTE_PROPRIEDADES(P)                                                   \
       P(int,     Codcliente, Campo("codcliente", "id", "c"), PKPg, PKMy, AutoIncPG)  \
       P(QString, Nome,       Campo("nome", "nome", "c"), FormatField(100, 0))        \
       P(NInteger, Codcidade, Campo("codcidade", "cidade_id", "c"), FKPg, FKMy)       \
       P(QString, Cidade,     Campo("nome", "", "cid"), AliasCampo("cidade"),         \
                              CampoJoinPg, IgnoreMy)                                  \
       P(QString, Senhaweb,   Campo("senhaweb", "", "c"), IgnoreMy, Secreto)

   class TCliente : public mesalto::orm::TqvEntidade {
       QV_ENTIDADE(TCliente, TCLIENTE_PROPRIEDADES, Tabela("cliente", "clientes", "c"),
                   RelacionamentoPg("left join cidade cid on cid.codcidade = c.codcidade"))
   public:
       QString Rotulo() const;  // ordinary methods after the macro
   };
*/
//
// Property types: int, qint64, bool, double, mesalto::Currency, QDateTime,
// QDate, QTime, QString, QVariant, QByteArray, TBlob, the Nullable aliases
// NString, NBoolean, NInteger, NInt64, NDouble, NCurrency, NDate, NTime,
// NDateTime, std::unique_ptr<OtherEntity> (nested object) and
// ListaEntidades<OtherEntity> (owned child list). Any other type does not
// compile.
// Property declarations (any order): Campo(pg, my, tableAliasPg, tableAliasMy,
// jsonName) (trailing arguments optional; an empty MySQL table alias takes the
// PostgreSQL one), AliasCampo("x"), FormatField(size, decimals), and the marks
// PKPg PKMy FKPg FKMy AutoIncPG AutoIncMy IgnorePg IgnoreMy CampoJoinPg
// CampoJoinMy VazioNull DoubleZeroNull BooleanFalseNull FotoBytea PfxPg PfxMy
// Secreto Cifrado. Secreto (passwords, tokens, certificate files) keeps the
// property out of JSON and of logs; Cifrado (a text) stores it encrypted
// (valores.h: CifrarSegredoOrm).
// Class declarations: Tabela(pg, my, alias), RelacionamentoPg("join ..."),
// RelacionamentoMy("join ..."). A message entity without a table gives none.
// An entity extending another: QV_ENTIDADE_DERIVADA(Class, Base, LIST, ...);
// the base's properties come first.
// Rules: a backslash ends every line of the list but the last; at most 12
// declarations per property; a type with a comma needs an alias first.
// Members may be given other initial values in the constructor; members that
// are not properties are declared after the macro as usual.
// The metadata is built once per type on first use (thread-safe) and read
// through T::qv_metadados() or entity.metadados(); TqvRTTI<T> (fragmentos.h)
// gives the SQL fragments, valores.h the value access.

#include "orm/metadados.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mesalto::orm {

class TqvEntidade {
public:
    TqvEntidade() = default;
    virtual ~TqvEntidade() = default;
    TqvEntidade(const TqvEntidade&) = default;
    TqvEntidade& operator=(const TqvEntidade&) = default;
    TqvEntidade(TqvEntidade&&) = default;
    TqvEntidade& operator=(TqvEntidade&&) = default;

    // Metadata of the dynamic type (no properties for the bare base).
    virtual const TqvMetadados& metadados() const;
    static const TqvMetadados& qv_metadados();

    // One object whose members are the properties in declaration order, keyed
    // by GetNomeJson; secret properties are left out. Dates as
    // "yyyy-mm-dd[ hh:nn:ss]", null for the date 0 or an empty Nullable.
    QString ToJSON() const;
    // The same as a JSON value (include <nlohmann/json.hpp> to use it).
    nlohmann::ordered_json ParaJson() const;
    // Fills the entity from JSON text; members are matched to properties by
    // look-up name ignoring case; unknown members are skipped. Malformed JSON
    // throws ErroOrm; a member that cannot be stored throws ErroOrm
    // "Erro no SetValue() da propriedade [Name]\r\n<cause>".
    void Parse(const QString& psJSON);
    void DeJson(const nlohmann::ordered_json& objeto);
    // ToJSON as compact text (gzip + Base64).
    QString ToGzip() const;
    // Compact text or plain JSON; blank text leaves the entity unchanged.
    void ParseGzip(const QString& vGzip);
    // Writes ToJSON to "<Nome>_dd_MM_yyyy-hh_mm.json" in the program folder
    // (Relogio time) and returns that file name. A name carrying a path
    // separator or ".." is refused (ErroOrm); file errors throw ErroOrm.
    QString SaveToFile(const QString& Nome) const;
    // Reads the whole file (UTF-8, or Latin-1 when not valid UTF-8) and parses it.
    void LoadFromFile(const QString& aFileName);

    // Folder SaveToFile writes to: the executable's folder unless set (tests).
    static void DefinirPastaPrograma(const QString& pasta);
    static QString PastaPrograma();
};

} // namespace mesalto::orm

#define QV_DETALHE_MEMBRO(Tipo, Nome, ...) Tipo Nome{};
#define QV_DETALHE_DESCRITOR(Tipo, Nome, ...)                                                      \
    ::mesalto::orm::DescritorPropriedade{                                                          \
        #Nome,                                                                                     \
        &::mesalto::orm::detalhe::acessarMembro<qv_Self, &qv_Self::Nome>,                          \
        &::mesalto::orm::detalhe::tipar<decltype(qv_Self::Nome)>,                                  \
        {__VA_ARGS__}},

#define QV_DETALHE_ENTIDADE(Classe, BASE, LISTA, ...)                                              \
public:                                                                                            \
    LISTA(QV_DETALHE_MEMBRO)                                                                       \
    static const ::mesalto::orm::TqvMetadados& qv_metadados() {                                    \
        static const ::mesalto::orm::TqvMetadados qv_m = [] {                                      \
            using namespace ::mesalto::orm::declaracao;                                            \
            using qv_Self = Classe;                                                                \
            static constexpr ::mesalto::orm::ItemClasse qv_classe[] = {                            \
                std::monostate{} __VA_OPT__(, ) __VA_ARGS__};                                      \
            static constexpr ::mesalto::orm::DescritorPropriedade qv_propriedades[] = {            \
                LISTA(QV_DETALHE_DESCRITOR)::mesalto::orm::DescritorPropriedade{}};                \
            return ::mesalto::orm::ConstruirMetadados(                                             \
                #Classe, typeid(Classe).name(), &::mesalto::orm::detalhe::criarEntidade<Classe>,   \
                qv_classe, std::size(qv_classe), qv_propriedades, BASE);                           \
        }();                                                                                       \
        return qv_m;                                                                               \
    }                                                                                              \
    const ::mesalto::orm::TqvMetadados& metadados() const override {                               \
        return qv_metadados();                                                                     \
    }

#define QV_ENTIDADE(Classe, LISTA, ...)                                                            \
    QV_DETALHE_ENTIDADE(Classe, nullptr, LISTA __VA_OPT__(, ) __VA_ARGS__)
#define QV_ENTIDADE_DERIVADA(Classe, Base, LISTA, ...)                                             \
    QV_DETALHE_ENTIDADE(Classe, &Base::qv_metadados(), LISTA __VA_OPT__(, ) __VA_ARGS__)
