#include "orm/sql.h"

namespace mesalto::orm {

QString TqvSQLBase::tabelaComAlias() {
    QString t;
    FRtti.TableName(t, true);
    return t;
}

QString TqvSQLBase::tabelaSemAlias() {
    QString t;
    FRtti.TableName(t, false);
    return t;
}

QString TqvSQLBase::juncao() {
    QString j;
    FRtti.JoinTables(j);
    if (j.trimmed().isEmpty())
        return {};
    return QLatin1Char(' ') + j + QLatin1Char(' ');
}

QString TqvSQLBase::selectBase(const QString& lista) {
    return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + tabelaComAlias() + juncao();
}

QString TqvSQLBase::chave(const TqvEntidade& e, bool alias, ListaParametros* AParams) {
    QString k;
    valores_sql::WhereChave(Metadados(), FPg, e, alias, k, AParams);
    return k;
}

QString TqvSQLBase::clausulaEmpresa(int Empresa_Id) const {
    if (FPg || Empresa_Id <= 0)
        return {};
    return QStringLiteral(" and empresa_id = ") + QString::number(Empresa_Id);
}

QString TqvSQLBase::caudaUpsert(bool IgnoreAutoInc) {
    QString up;
    FRtti.FieldsUpsert(IgnoreAutoInc, up);
    if (up.isEmpty())
        return {};
    return QStringLiteral("  ON DUPLICATE KEY UPDATE  ") + up;
}

TqvSQLBase& TqvSQLBase::Select(QString& aSQL) {
    QString f;
    FRtti.FieldsSelect(f);
    aSQL = selectBase(f);
    return *this;
}

TqvSQLBase& TqvSQLBase::Select(const QStringList& aCampos, QString& aSQL) {
    QString f;
    FRtti.FieldsSelect(aCampos, f);
    aSQL = selectBase(f);
    return *this;
}

TqvSQLBase& TqvSQLBase::SelectItem(const TqvEntidade& aValue, QString& aSQL) {
    Select(aSQL);
    const QString k = chave(aValue, true, nullptr);
    if (!k.trimmed().isEmpty())
        aSQL += QStringLiteral(" where ") + k + QLatin1Char(' ');
    return *this;
}

TqvSQLBase& TqvSQLBase::SelectItem(const TqvEntidade& aValue, QString& aSQL, ListaParametros& AParams) {
    Select(aSQL);
    QString k = chave(aValue, true, &AParams);
    if (!k.trimmed().isEmpty()) {
        while (k.endsWith(QLatin1Char(' ')))
            k.chop(1);
        aSQL += QStringLiteral(" WHERE ") + k;
    }
    return *this;
}

TqvSQLBase& TqvSQLBase::SelectAgrupado(const std::vector<TCampoAgrupado>& aCampos, QString& aSQL) {
    QString f, g;
    FRtti.FieldsSelect(aCampos, f);
    FRtti.GroupFields(aCampos, g);
    aSQL = selectBase(f);
    if (!g.trimmed().isEmpty())
        aSQL += QStringLiteral(" GROUP BY ") + g;
    return *this;
}

TqvSQLBase& TqvSQLBase::SelectPaginado(int Pagina, QString& aSQL) {
    QString f, pk;
    FRtti.FieldsSelect(f);
    FRtti.OrderByPKs(pk);
    aSQL += QStringLiteral(" SELECT ") + f + QStringLiteral(" FROM ") + tabelaComAlias() + juncao();
    aSQL += QStringLiteral(" ORDER BY ") + pk;
    const QString tam = QString::number(TamanhoPagina);
    if (FPg)
        aSQL += QStringLiteral("   LIMIT ") + tam + QStringLiteral(" OFFSET( ") + QString::number(Pagina) +
                QStringLiteral(" - 1) * ") + tam + QStringLiteral("   ");
    else
        aSQL += QStringLiteral("   LIMIT ") + tam + QStringLiteral(" OFFSET ") +
                QString::number(qint64(Pagina) * TamanhoPagina - TamanhoPagina) + QStringLiteral("   ");
    return *this;
}

TqvSQLBase& TqvSQLBase::Count(QString& aSQL) {
    aSQL = QStringLiteral(" SELECT count(*) as qtd from ") + tabelaComAlias();
    return *this;
}

TqvSQLBase& TqvSQLBase::MaxUpdate(QString& aSQL) {
    aSQL = QStringLiteral(" SELECT max(updated_at) as max from ") + tabelaComAlias();
    return *this;
}

TqvSQLBase& TqvSQLBase::UltimoUpdate(QString& aSQL) {
    aSQL += QStringLiteral(" SELECT max(updated_at) as updated_at FROM ") + tabelaComAlias();
    return *this;
}

TqvSQLBase& TqvSQLBase::MontaTable(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams) {
    QString i;
    FRtti.FieldsInsert(false, i);
    aSQL = QStringLiteral("SELECT ") + i + QStringLiteral(" from ") + tabelaSemAlias() + QStringLiteral(" WHERE ") +
           chave(aValue, false, AParams);
    return *this;
}

TqvSQLBase& TqvSQLBase::MontaVerificaExiste(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams) {
    QString ch;
    FRtti.FieldsChave(ch);
    aSQL = QStringLiteral("SELECT ") + ch + QStringLiteral(" from ") + tabelaComAlias() + QStringLiteral(" WHERE ") +
           chave(aValue, true, AParams);
    return *this;
}

TqvSQLBase& TqvSQLBase::InsertItem(bool IgnoreAutoInc, const TqvEntidade& Item, QString& aSQL,
                                   ListaParametros* AParams) {
    QString i, v;
    FRtti.FieldsInsert(IgnoreAutoInc, i);
    valores_sql::ValuesInsert(Metadados(), FPg, IgnoreAutoInc, Item, v, AParams);
    aSQL += QStringLiteral("INSERT INTO ") + tabelaSemAlias() + QStringLiteral(" (") + i + QStringLiteral(") ") +
            QStringLiteral(" VALUES ") + v + caudaUpsert(IgnoreAutoInc);
    return *this;
}

TqvSQLBase& TqvSQLBase::InsertList(bool IgnoreAutoInc, const std::vector<const TqvEntidade*>& Lista, QString& aSQL,
                                   ListaParametros* AParams) {
    QString i, v;
    FRtti.FieldsInsert(IgnoreAutoInc, i);
    valores_sql::ValuesInsert(Metadados(), FPg, IgnoreAutoInc, Lista, v, AParams);
    aSQL += QStringLiteral("INSERT INTO ") + tabelaSemAlias() + QStringLiteral(" (") + i + QStringLiteral(") ") +
            QStringLiteral(" VALUES ") + v + caudaUpsert(IgnoreAutoInc);
    return *this;
}

TqvSQLBase& TqvSQLBase::Update(const TqvEntidade& aValue, QString& aSQL, ListaParametros* AParams) {
    QString u;
    valores_sql::FieldsUpdate(Metadados(), FPg, aValue, u, AParams);
    aSQL += QStringLiteral("UPDATE ") + tabelaSemAlias() + QStringLiteral(" SET ") + u + QStringLiteral(" WHERE ") +
            chave(aValue, false, AParams);
    return *this;
}

TqvSQLBase& TqvSQLBase::Update(const TqvEntidade& aValue, const QStringList& aCampos, QString& aSQL,
                               ListaParametros* AParams) {
    QString u;
    valores_sql::FieldsUpdate(Metadados(), FPg, aValue, u, AParams, &aCampos);
    aSQL += QStringLiteral("UPDATE ") + tabelaSemAlias() + QStringLiteral(" SET ") + u + QStringLiteral(" WHERE ") +
            chave(aValue, false, AParams);
    return *this;
}

TqvSQLBase& TqvSQLBase::Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves,
                               QString& aSQL, ListaParametros* AParams) {
    QString set, w;
    if (AParams) {
        FRtti.FieldsUpdate(aCampos, set, *AParams);
        FRtti.WhereUpdate(aChaves, w, *AParams);
    } else {
        FRtti.FieldsUpdate(aCampos, set);
        FRtti.WhereUpdate(aChaves, w);
    }
    aSQL += QStringLiteral("UPDATE ") + tabelaSemAlias() + QStringLiteral(" SET ") + set + QStringLiteral(" WHERE ") + w;
    return *this;
}

TqvSQLBase& TqvSQLBase::Delete(const QString& aField, int aValue, int Empresa_Id, QString& aSQL) {
    aSQL = QStringLiteral("DELETE FROM ") + tabelaSemAlias() + QStringLiteral(" WHERE ") + FRtti.GetNomeCampo(aField) +
           QStringLiteral(" = ") + QString::number(aValue) + clausulaEmpresa(Empresa_Id);
    return *this;
}

TqvSQLBase& TqvSQLBase::Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id, QString& aSQL,
                               ListaParametros* AParams) {
    QString w;
    if (AParams)
        FRtti.WhereUpdate(aCampos, w, *AParams);
    else
        FRtti.WhereUpdate(aCampos, w);
    aSQL = QStringLiteral("DELETE FROM ") + tabelaSemAlias() + QStringLiteral(" WHERE ") + w + clausulaEmpresa(Empresa_Id);
    return *this;
}

TqvSQLBase& TqvSQLBase::Order(const std::vector<TCampoOrder>& aCampos, QString& aOrder) {
    FRtti.FieldsOrder(aCampos, aOrder);
    return *this;
}

} // namespace mesalto::orm
