#pragma once
// TqvSQL<T>: the text of every statement the data access object sends for
// entity T in one dialect (selects, paged select, counts, latest change,
// inserts of one entity or a list, updates, deletes, grouped selects, key
// probes). Each form taking a ListaParametros writes ":p_n" markers and fills
// the list (what runs); the form without it writes literals (text only).
//
// Statements "replace" or "append to" the text passed in, as each operation
// says. Nothing here raises for missing metadata except the fragment rules
// (unknown names in WHERE of UPDATE/DELETE and in ORDER BY throw ErroOrm).

#include "orm/fragmentos.h"
#include "orm/valores_sql.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mesalto::orm {

class TqvSQLBase {
public:
    // Rows of one page of SelectPaginado and of the change feed.
    static constexpr int TamanhoPagina = 300;

    TqvSQLBase(const TqvMetadados& m, bool Pg) : FRtti(m, Pg), FPg(Pg) {}

    bool Pg() const { return FPg; }
    TqvRTTIBase& Rtti() { return FRtti; }
    const TqvMetadados& Metadados() const { return FRtti.Metadados(); }

    // Replaced: "SELECT " F " FROM " TA [J].
    TqvSQLBase& Select(QString& aSQL);
    TqvSQLBase& Select(const QStringList& aCampos, QString& aSQL);
    // Replaced: select plus " where " K " " (literal) / " WHERE " K (parameters).
    TqvSQLBase& SelectItem(const TqvEntidade& aValue, QString& aSQL);
    TqvSQLBase& SelectItem(const TqvEntidade& aValue, QString& aSQL, ListaParametros& AParams);
    // Replaced: grouped select list, " GROUP BY " list when any.
    TqvSQLBase& SelectAgrupado(const std::vector<TCampoAgrupado>& aCampos, QString& aSQL);
    // Appended: 300 rows of page Pagina (from 1) ordered by the key.
    TqvSQLBase& SelectPaginado(int Pagina, QString& aSQL);
    // Replaced: " SELECT count(*) as qtd from " TA.
    TqvSQLBase& Count(QString& aSQL);
    // Replaced: " SELECT max(updated_at) as max from " TA.
    TqvSQLBase& MaxUpdate(QString& aSQL);
    // Appended: " SELECT max(updated_at) as updated_at FROM " TA.
    TqvSQLBase& UltimoUpdate(QString& aSQL);
    // Replaced: "SELECT " insert columns " from " TN " WHERE " key without alias.
    TqvSQLBase& MontaTable(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams = nullptr);
    // Replaced: "SELECT " key columns " from " TA " WHERE " key with alias.
    TqvSQLBase& MontaVerificaExiste(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams = nullptr);
    // Appended: "INSERT INTO " TN " (" I ")  VALUES " rows [MySQL upsert tail].
    TqvSQLBase& InsertItem(bool IgnoreAutoInc, const TqvEntidade& Item, QString& aSQL,
                           ListaParametros* AParams = nullptr);
    TqvSQLBase& InsertList(bool IgnoreAutoInc, const std::vector<const TqvEntidade*>& Lista, QString& aSQL,
                           ListaParametros* AParams = nullptr);
    // Appended: "UPDATE " TN " SET " U " WHERE " K (every updatable column, or
    // only the named ones).
    TqvSQLBase& Update(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams = nullptr);
    TqvSQLBase& Update(const TqvEntidade& aValue, const QStringList& aCampos, QString& aSQL,
                       ListaParametros* AParams = nullptr);
    // Appended: "UPDATE " TN " SET " terms " WHERE " conditions.
    TqvSQLBase& Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves,
                       QString& aSQL, ListaParametros* AParams = nullptr);
    // Replaced: "DELETE FROM " TN " WHERE " column " = " value [MySQL company clause].
    TqvSQLBase& Delete(const QString& aField, int aValue, int Empresa_Id, QString& aSQL);
    TqvSQLBase& Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id, QString& aSQL,
                       ListaParametros* AParams = nullptr);
    // Appended: the ORDER BY list of the terms.
    TqvSQLBase& Order(const std::vector<TCampoOrder>& aCampos, QString& aOrder);

private:
    QString tabelaComAlias();
    QString tabelaSemAlias();
    QString juncao();
    QString selectBase(const QString& lista);
    QString chave(const TqvEntidade& e, bool alias, ListaParametros* AParams);
    QString clausulaEmpresa(int Empresa_Id) const;
    QString caudaUpsert(bool IgnoreAutoInc);

    TqvRTTIBase FRtti;
    bool FPg;
};

template <class T>
class TqvSQL : public TqvSQLBase {
public:
    explicit TqvSQL(bool Pg) : TqvSQLBase(T::qv_metadados(), Pg) {}
    static std::unique_ptr<TqvSQL> New(bool Pg) { return std::make_unique<TqvSQL>(Pg); }
};

} // namespace mesalto::orm
