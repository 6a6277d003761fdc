/*
 * Builds the pieces of SQL text for one entity (table, joins, column lists, conditions) from its
 * metadata, in the PostgreSQL or MySQL form that Fpg selects. Methods write into a string the
 * caller owns and most return the object itself, so calls can be chained. Fragments that depend
 * only on the type, dialect and options go through TCacheMetaRTTI; those built from the caller's
 * field lists are made afresh. Lists are built with a separator after each item, and the last one
 * is cut off at the end.
 */
#include "orm/fragmentos.h"

#include "orm/erros.h"

namespace mesalto::orm {

namespace {

const QString kSepLista = QStringLiteral(", ");

// The 2 is the length of kSepLista, and both must change together: "a, b, " becomes "a, b ". The
// text should end in the separator, since the last two characters go whatever they are. Empty text
// comes back as one blank.
void fecharLista(QString& texto) {
    RemoverFinal(texto, 2);
    texto += QLatin1Char(' ');
}

QString boolTexto(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Asking for more characters than there are empties the text.
void RemoverFinal(QString& texto, int n) {
    texto.chop(qMin<qsizetype>(n, texto.size()));
}

bool TqvRTTIBase::TemEmpresaID() const {
    return m_meta->LocalizarPropriedade(QStringLiteral("empresa_id")) != nullptr;
}

// The dialect is part of the key because the same class yields different text in each, as in
// "<type>|True|JoinTables" and "<type>|False|JoinTables". The qualified name is used so that
// classes with equal short names in different namespaces stay apart.
QString TqvRTTIBase::ChaveCache(const QString& tag) const {
    return m_meta->NomeQualificado + QLatin1Char('|') + boolTexto(Fpg) + QLatin1Char('|') + tag;
}

// Used where silently dropping a name would change the meaning of the statement. The list builders
// that tolerate unknown names call LocalizarPropriedade directly.
const TqvPropriedade& TqvRTTIBase::PropriedadeObrigatoria(const QString& nome) const {
    const TqvPropriedade* p = m_meta->LocalizarPropriedade(nome);
    if (!p)
        throw ErroOrm(QStringLiteral("Campo \"%1\" não existe na entidade %2.")
                          .arg(nome, m_meta->NomeClasse));
    return *p;
}

// Replaces the text rather than appending to it; an entity without a table leaves it unchanged.
// With Tabela("cliente", "clientes", "c") and SetAlias, PostgreSQL gets "cliente c" and MySQL
// "clientes c". Incoming text that is not empty only bypasses the cache.
TqvRTTIBase& TqvRTTIBase::TableName(QString& aTableName, bool SetAlias) {
    const QString chave = ChaveCache(QStringLiteral("TableName") + boolTexto(SetAlias));
    const bool vazio = aTableName.isEmpty();
    QString guardado;
    if (vazio && TCacheMetaRTTI::Obter(chave, guardado)) {
        aTableName = guardado;
        return *this;
    }
    if (!m_meta->TemTabela)
        return *this;
    QString nome = (Fpg ? m_meta->TabelaNamePg : m_meta->TabelaNameMy).toLower();
    const QString alias = m_meta->TabelaAlias.toLower();
    if (SetAlias && !alias.isEmpty())
        nome += QLatin1Char(' ') + alias;
    aTableName = nome;
    if (vazio)
        TCacheMetaRTTI::Guardar(chave, aTableName);
    return *this;
}

// Earlier text is discarded. An entity without joins caches the empty result too. The whole join
// is lowered, including any quoted text in it.
TqvRTTIBase& TqvRTTIBase::JoinTables(QString& aJoinTables) {
    aJoinTables.clear();
    const QString chave = ChaveCache(QStringLiteral("JoinTables"));
    if (TCacheMetaRTTI::Obter(chave, aJoinTables))
        return *this;
    if (Fpg ? m_meta->TemRelacionamentoPg : m_meta->TemRelacionamentoMy)
        aJoinTables = (Fpg ? m_meta->JoinPg : m_meta->JoinMy).toLower();
    TCacheMetaRTTI::Guardar(chave, aJoinTables);
    return *this;
}

// Appends item(p) for each property that passes teste, in declaration order. The tag must carry
// every option that changes the result, as FieldsInsert does with IgnoreAutoInc; otherwise two
// variants would share one cache entry.
template <class Teste, class Item>
TqvRTTIBase& TqvRTTIBase::listaCacheada(const QString& tag, QString& texto, Teste teste,
                                        Item item) {
    const QString chave = ChaveCache(tag);
    // Noted before anything is appended, because only a list built from empty text may be cached.
    // A caller passing "select " gets "select a, b ", and storing that would hand the prefix to
    // later callers.
    const bool vazio = texto.isEmpty();
    QString guardado;
    if (vazio && TCacheMetaRTTI::Obter(chave, guardado)) {
        texto = guardado;
        return *this;
    }
    for (const auto& p : m_meta->Propriedades)
        if (teste(p))
            texto += item(p) + kSepLista;
    fecharLista(texto);
    if (vazio)
        TCacheMetaRTTI::Guardar(chave, texto);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::FieldsSelect(QString& aFields) {
    const bool pg = Fpg;
    return listaCacheada(
        QStringLiteral("FieldsSelect"), aFields,
        [pg](const TqvPropriedade& p) { return p.IsCampoSelect(pg); },
        [pg](const TqvPropriedade& p) { return p.GetCampoSelect(pg); });
}

// Columns follow the caller's order, not the declaration order. Names that are unknown or not
// selectable in this dialect are skipped without an error. The result depends on aCampos, so it is
// not cached.
TqvRTTIBase& TqvRTTIBase::FieldsSelect(const QStringList& aCampos, QString& aFields) {
    for (const auto& nome : aCampos) {
        const TqvPropriedade* p = m_meta->LocalizarPropriedade(nome);
        if (p && p->IsCampoSelect(Fpg))
            aFields += p->GetCampoSelect(Fpg) + kSepLista;
    }
    fecharLista(aFields);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::FieldsSelect(const std::vector<TCampoAgrupado>& aCampos,
                                       QString& aFields) {
    for (const auto& c : aCampos) {
        const TqvPropriedade* p = m_meta->LocalizarPropriedade(c.Nome);
        if (!p || !p->IsCampoSelect(Fpg))
            continue;
        // The aggregate wraps the bare column and the result name is added afterwards: a column
        // c.total with TCATSum gives "sum(c.total) as " plus that name.
        QString coluna = p->GetNomeCampoTabela(Fpg, true);
        switch (c.Tipo) {
        case TCAType::TCATMin:
            coluna = QStringLiteral("min(") + coluna + QLatin1Char(')');
            break;
        case TCAType::TCATMax:
            coluna = QStringLiteral("max(") + coluna + QLatin1Char(')');
            break;
        case TCAType::TCATSum:
            coluna = QStringLiteral("sum(") + coluna + QLatin1Char(')');
            break;
        case TCAType::TCATNenhum:
            break;
        }
        aFields += coluna + QStringLiteral(" as ") + p->GetNomeResultado(Fpg) + kSepLista;
    }
    fecharLista(aFields);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::GroupFields(const std::vector<TCampoAgrupado>& aCampos, QString& aGroup) {
    for (const auto& c : aCampos) {
        // Aggregated fields stay out, since SQL groups by the plain columns only. Pass the same
        // aCampos as to FieldsSelect: both apply the same IsCampoSelect test, so each plain column
        // selected is also grouped. When every field is an aggregate, an empty aGroup comes back
        // as one blank, so isEmpty does not detect that case.
        if (c.Tipo != TCAType::TCATNenhum)
            continue;
        const TqvPropriedade* p = m_meta->LocalizarPropriedade(c.Nome);
        if (p && p->IsCampoSelect(Fpg))
            aGroup += p->GetNomeCampoTabela(Fpg, true) + kSepLista;
    }
    fecharLista(aGroup);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::FieldsOrder(const std::vector<TCampoOrder>& aCampos, QString& aOrder) {
    for (const auto& c : aCampos) {
        QString chave;
        // A Raw entry enters the SQL unchanged and is not looked up, so it must already be a valid
        // expression; "total" ascending gives "total asc". Other names must exist in the entity,
        // though one that is not selectable in this dialect is passed over.
        if (c.Raw) {
            chave = c.Nome;
        } else {
            const TqvPropriedade& p = PropriedadeObrigatoria(c.Nome);
            if (!p.IsCampoSelect(Fpg))
                continue;
            chave = p.GetNomeCampoTabela(Fpg, c.AdicionaAlias);
        }
        chave += c.Tipo == TCOType::tcoCrescente ? QStringLiteral(" asc") : QStringLiteral(" desc");
        aOrder += chave + kSepLista;
    }
    // Unlike the other lists, an empty order stays empty instead of becoming a blank, so the
    // caller can test it before writing "order by".
    if (!aOrder.isEmpty())
        fecharLista(aOrder);
    return *this;
}

// Column names come without the table alias, which the column list of an INSERT does not accept.
TqvRTTIBase& TqvRTTIBase::FieldsInsert(bool IgnoreAutoInc, QString& aFields) {
    const bool pg = Fpg;
    return listaCacheada(
        QStringLiteral("FieldsInsert") + boolTexto(IgnoreAutoInc), aFields,
        [pg, IgnoreAutoInc](const TqvPropriedade& p) { return p.IsCampoInsert(pg, IgnoreAutoInc); },
        [pg](const TqvPropriedade& p) { return p.GetNomeCampoTabela(pg, false); });
}

// Counts with the same IsCampoInsert test as FieldsInsert, so the number matches the columns
// listed there; change both together. The cache holds text, hence the conversions to and from a
// string.
int TqvRTTIBase::QtdCamposInsert(bool IgnoreAutoInc) {
    const QString chave = ChaveCache(QStringLiteral("QtdCamposInsert") + boolTexto(IgnoreAutoInc));
    QString guardado;
    if (TCacheMetaRTTI::Obter(chave, guardado))
        return guardado.toInt();
    int n = 0;
    for (const auto& p : m_meta->Propriedades)
        if (p.IsCampoInsert(Fpg, IgnoreAutoInc))
            ++n;
    TCacheMetaRTTI::Guardar(chave, QString::number(n));
    return n;
}

// Appends to the caller's text, whereas OrderByPKs produces the same columns but replaces it.
TqvRTTIBase& TqvRTTIBase::FieldsChave(QString& aFields) {
    const bool pg = Fpg;
    return listaCacheada(
        QStringLiteral("FieldsChave"), aFields,
        [pg](const TqvPropriedade& p) { return p.IsCampoChave(pg); },
        [pg](const TqvPropriedade& p) { return p.GetNomeCampoTabela(pg, true); });
}

TqvRTTIBase& TqvRTTIBase::OrderByPKs(QString& aOrder) {
    aOrder.clear();
    const QString chave = ChaveCache(QStringLiteral("OrderByPKs"));
    if (TCacheMetaRTTI::Obter(chave, aOrder))
        return *this;
    for (const auto& p : m_meta->Propriedades)
        if (p.IsCampoChave(Fpg))
            aOrder += p.GetNomeCampoTabela(Fpg, true) + kSepLista;
    fecharLista(aOrder);
    TCacheMetaRTTI::Guardar(chave, aOrder);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::FieldsUpsert(bool IgnoreAutoInc, QString& aUpsert) {
    // The list uses MySQL syntax, so for PostgreSQL the text is emptied, including anything the
    // caller had put there.
    if (Fpg) {
        aUpsert.clear();
        return *this;
    }
    const QString chave = ChaveCache(QStringLiteral("FieldsUpsert") + boolTexto(IgnoreAutoInc));
    const bool vazio = aUpsert.isEmpty();
    QString guardado;
    if (vazio && TCacheMetaRTTI::Obter(chave, guardado)) {
        aUpsert = guardado;
        return *this;
    }
    for (const auto& p : m_meta->Propriedades) {
        const QString col = p.GetNomeCampoMy();
        // VALUES(col) is the value the INSERT tried to store, so an existing row takes the new
        // data. An auto-increment column outside the insert list gets "id = LAST_INSERT_ID(id)"
        // instead, which lets the connection read back the id of the row that was updated rather
        // than inserted.
        if (p.IsCampoInsert(false, IgnoreAutoInc))
            aUpsert += col + QStringLiteral(" = VALUES(") + col + QStringLiteral(")") + kSepLista;
        else if (p.IsAutoIncMy())
            aUpsert +=
                col + QStringLiteral(" = LAST_INSERT_ID(") + col + QStringLiteral(")") + kSepLista;
    }
    fecharLista(aUpsert);
    if (vazio)
        TCacheMetaRTTI::Guardar(chave, aUpsert);
    return *this;
}

// Shared by both AddWhere forms: a null params selects the GetWhere overload without a parameter
// list. Fields that are unknown or ignored in this dialect are left out, which whereUpdate refuses
// to do.
TqvRTTIBase& TqvRTTIBase::where(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                                QString& aWhare, ListaParametros* params) {
    const QString sep =
        aTipo == TTipoAddWhere::tAddAnd ? QStringLiteral(" and ") : QStringLiteral(" or ");
    for (const auto& c : aCampos) {
        const TqvPropriedade* p = m_meta->LocalizarPropriedade(c.Nome());
        if (!p || p->IsIgnore(Fpg))
            continue;
        aWhare += (params ? c.GetWhere(Fpg, *p, true, *params) : c.GetWhere(Fpg, *p, true)) + sep;
    }
    // The cut follows the separator, five characters for " and " and four for " or ".
    RemoverFinal(aWhare, int(sep.size()));
    // The parentheses enclose any text the caller already had as well. They keep an "or" group
    // together when it is joined to other conditions, because "and" binds tighter in SQL.
    aWhare = QLatin1Char('(') + aWhare + QLatin1Char(')');
    return *this;
}

TqvRTTIBase& TqvRTTIBase::AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                                   QString& aWhare) {
    return where(aCampos, aTipo, aWhare, nullptr);
}

TqvRTTIBase& TqvRTTIBase::AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere aTipo,
                                   QString& aWhare, ListaParametros& AParams) {
    return where(aCampos, aTipo, aWhare, &AParams);
}

// Conditions are always joined with "and". On an error aWhare may already hold the conditions
// before the bad one, so the caller must discard it.
TqvRTTIBase& TqvRTTIBase::whereUpdate(const std::vector<TCampoValor>& aCampos, QString& aWhare,
                                      ListaParametros* params) {
    // Every condition must name a field of this dialect: dropping one would
    // widen the rows an UPDATE or DELETE touches.
    for (const auto& c : aCampos) {
        const TqvPropriedade& p = PropriedadeObrigatoria(c.Nome());
        if (p.IsIgnore(Fpg))
            throw ErroOrm(QStringLiteral("Campo \"%1\" da entidade %2 não existe no banco %3: a condição "
                                         "não pode ser usada para alterar ou excluir.")
                              .arg(c.Nome(), m_meta->NomeClasse,
                                   Fpg ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL")));
        aWhare += (params ? c.GetWhere(Fpg, p, false, *params) : c.GetWhere(Fpg, p, false)) +
                  QStringLiteral(" and ");
    }
    // Five is the length of " and ": "a = 1 and b = 2 and " ends as "a = 1 and b = 2 ".
    RemoverFinal(aWhare, 5);
    aWhare += QLatin1Char(' ');
    return *this;
}

TqvRTTIBase& TqvRTTIBase::WhereUpdate(const std::vector<TCampoValor>& aCampos,
                                      QString& aWhareUpdate) {
    return whereUpdate(aCampos, aWhareUpdate, nullptr);
}

TqvRTTIBase& TqvRTTIBase::WhereUpdate(const std::vector<TCampoValor>& aCampos,
                                      QString& aWhareUpdate, ListaParametros& AParams) {
    return whereUpdate(aCampos, aWhareUpdate, &AParams);
}

// Fields that are unknown or ignored in this dialect are skipped here, because leaving out an
// assignment only leaves that column unchanged and does not affect which rows are touched.
TqvRTTIBase& TqvRTTIBase::fieldsUpdate(const std::vector<TCampoValor>& aCampos, QString& aFields,
                                       ListaParametros* params) {
    for (const auto& c : aCampos) {
        const TqvPropriedade* p = m_meta->LocalizarPropriedade(c.Nome());
        if (!p || p->IsIgnore(Fpg))
            continue;
        aFields +=
            (params ? c.GetSetValues(Fpg, *p, false, *params) : c.GetSetValues(Fpg, *p, false)) +
            kSepLista;
    }
    fecharLista(aFields);
    return *this;
}

TqvRTTIBase& TqvRTTIBase::FieldsUpdate(const std::vector<TCampoValor>& aCampos,
                                       QString& aFieldsUpdate) {
    return fieldsUpdate(aCampos, aFieldsUpdate, nullptr);
}

TqvRTTIBase& TqvRTTIBase::FieldsUpdate(const std::vector<TCampoValor>& aCampos,
                                       QString& aFieldsUpdate, ListaParametros& AParams) {
    return fieldsUpdate(aCampos, aFieldsUpdate, &AParams);
}

// Gives the column name without table alias and throws for an unknown property. It does not check
// whether the property is ignored in this dialect.
QString TqvRTTIBase::GetNomeCampo(const QString& aCampo) const {
    return PropriedadeObrigatoria(aCampo).GetNomeCampoTabela(Fpg, false);
}

} // namespace mesalto::orm
