#pragma once
// SQL fragments of an entity type for one dialect: table name, joins, select,
// insert, key and upsert lists, ORDER BY and GROUP BY lists and WHERE/SET
// groups. TqvRTTI<T> is the typed front; TqvRTTIBase does the work over the
// metadata so the value and mapping layers can build on the same object.
//
// List convention: each operation appends to the text it is given; items are
// followed by ", " (lists) or " and "/" or " (conditions); at the end the last
// separator is removed and lists get one closing blank. So a list built into an
// empty text ends with a blank, and an empty list is a single blank.
//
// Identifiers come only from declarations: an unknown name in an ORDER BY
// term, in the WHERE of an UPDATE/DELETE (WhereUpdate) or in GetNomeCampo
// throws ErroOrm; so does a WhereUpdate term on a property the dialect
// ignores. Elsewhere unknown names are skipped.

#include "orm/metadados.h"
#include "orm/termos.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mesalto::orm {

enum class TTipoAddWhere { tAddAnd, tAddOr };

class TqvRTTIBase {
public:
    TqvRTTIBase(const TqvMetadados& metadados, bool Pg) : m_meta(&metadados), Fpg(Pg) {}
    virtual ~TqvRTTIBase() = default;

    bool Pg() const { return Fpg; }
    const TqvMetadados& Metadados() const { return *m_meta; }
    const std::vector<TqvPropriedade>& Propriedades() const { return m_meta->Propriedades; }

    // Class name of the entity (e.g. "TProdutoVenda").
    QString NomeDoTipo() const { return m_meta->NomeClasse; }
    // A property named "empresa_id" (alias or PostgreSQL column) exists.
    bool TemEmpresaID() const;
    // Cache key: type | True/False | tag.
    QString ChaveCache(const QString& tag) const;

    // Dialect table name (+ " " + alias when SetAlias); unchanged without Tabela.
    TqvRTTIBase& TableName(QString& aTableName, bool SetAlias);
    // The dialect's join text, lower-cased ("" without one); replaces the text.
    TqvRTTIBase& JoinTables(QString& aJoinTables);
    // Select expressions of every property selectable in the dialect.
    TqvRTTIBase& FieldsSelect(QString& aFields);
    // Select expressions of the named properties, in the array's order.
    TqvRTTIBase& FieldsSelect(const QStringList& aCampos, QString& aFields);
    // Grouped select: "sum(pv.quantidade) as quantidade", ...
    TqvRTTIBase& FieldsSelect(const std::vector<TCampoAgrupado>& aCampos, QString& aFields);
    // GROUP BY list: the TCATNenhum terms.
    TqvRTTIBase& GroupFields(const std::vector<TCampoAgrupado>& aCampos, QString& aGroup);
    // ORDER BY list ("pv.codproduto asc, ..."); no trim/blank when empty.
    TqvRTTIBase& FieldsOrder(const std::vector<TCampoOrder>& aCampos, QString& aOrder);
    // INSERT column list (no table alias).
    TqvRTTIBase& FieldsInsert(bool IgnoreAutoInc, QString& aFields);
    int QtdCamposInsert(bool IgnoreAutoInc);
    // Key columns with table alias.
    TqvRTTIBase& FieldsChave(QString& aFields);
    // Default ORDER BY: the key list; replaces the text.
    TqvRTTIBase& OrderByPKs(QString& aOrder);
    // MySQL ON DUPLICATE KEY UPDATE list; PostgreSQL: empties the text.
    TqvRTTIBase& FieldsUpsert(bool IgnoreAutoInc, QString& aUpsert);
    // "(term and term ...)" with table aliases; literal or parameter form.
    TqvRTTIBase& AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                          QString& aWhare);
    TqvRTTIBase& AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                          QString& aWhare, ListaParametros& AParams);
    // "term and term " without aliases, for UPDATE and DELETE.
    TqvRTTIBase& WhereUpdate(const std::vector<TCampoValor>& aCampos, QString& aWhareUpdate);
    TqvRTTIBase& WhereUpdate(const std::vector<TCampoValor>& aCampos, QString& aWhareUpdate,
                             ListaParametros& AParams);
    // SET list "col = value, ... ".
    TqvRTTIBase& FieldsUpdate(const std::vector<TCampoValor>& aCampos, QString& aFieldsUpdate);
    TqvRTTIBase& FieldsUpdate(const std::vector<TCampoValor>& aCampos, QString& aFieldsUpdate,
                              ListaParametros& AParams);
    // The dialect column (no alias) of the property so named.
    QString GetNomeCampo(const QString& aCampo) const;

    // The property found by look-up name, or ErroOrm naming the field.
    const TqvPropriedade& PropriedadeObrigatoria(const QString& nome) const;

protected:
    const TqvMetadados* m_meta;
    bool Fpg;

private:
    template <class Teste, class Item>
    TqvRTTIBase& listaCacheada(const QString& tag, QString& texto, Teste teste, Item item);
    TqvRTTIBase& where(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                       QString& aWhare, ListaParametros* params);
    TqvRTTIBase& whereUpdate(const std::vector<TCampoValor>& aCampos, QString& aWhare,
                             ListaParametros* params);
    TqvRTTIBase& fieldsUpdate(const std::vector<TCampoValor>& aCampos, QString& aFields,
                              ListaParametros* params);
};

template <class T> class TqvRTTI : public TqvRTTIBase {
public:
    explicit TqvRTTI(bool Pg) : TqvRTTIBase(T::qv_metadados(), Pg) {}
    static std::unique_ptr<TqvRTTI> New(bool Pg) { return std::make_unique<TqvRTTI>(Pg); }
};

// Removes n trailing characters (as many as there are).
void RemoverFinal(QString& texto, int n);

} // namespace mesalto::orm
