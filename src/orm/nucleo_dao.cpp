/*
 * Builds the SQL for one entity type, runs it and maps rows to entities and back. A read gathers a
 * base select in FBase and its conditions in FWhere, FOrder and FParams, which MontarSQL joins
 * into one statement. That state stays in the object between calls, so the select list is chosen
 * first, then filters and order, then the read. Find, FindOffset and FindField drop the conditions
 * when they end, while Count keeps them. Writes bring their own parameter lists. Catch blocks hand
 * failures to relancar, which names the entity and the operation.
 */
#include "orm/nucleo_dao.h"

#include "orm/datas.h"
#include "orm/funcoes_sql.h"
#include "orm/pool_query.h"

#include <QElapsedTimer>
#include <mutex>

namespace mesalto::orm {

namespace {

// Guards g_medidor, which is shared by every DAO in the process and may be replaced while another
// thread is reading it.
std::mutex g_medidorLock;
std::function<void(const QString&)> g_medidor;

// Returns a copy taken under the lock, so the callback itself runs with the lock released. A
// callback that calls DefinirMedidorDAO therefore does not deadlock, and replacing the callback
// does not disturb one already running.
std::function<void(const QString&)> medidor() {
    std::lock_guard l(g_medidorLock);
    return g_medidor;
}

QString comoTexto(const char* s) { return QString::fromLatin1(s); }

} // namespace

// An empty function switches the measuring off, because Find tests the copy before calling it.
void DefinirMedidorDAO(std::function<void(const QString&)> m) {
    std::lock_guard l(g_medidorLock);
    g_medidor = std::move(m);
}

// The provider name settles the SQL dialect for the whole life of the object: FSQl gets true for
// anything ProvedorMySQL does not recognise.
NucleoDAO::NucleoDAO(const TqvMetadados& m, bd::Conexao& c, bool CriaConMy, const QString& provedor)
    : FQuery(std::make_unique<TqvQuery>(c, CriaConMy, provedor)), FSQl(m, !TqvQuery::ProvedorMySQL(provedor)) {}

// Must be called from inside a catch block: the bare throw picks up the exception in flight, and
// with none active the program would terminate. It never returns normally. Exceptions other than
// ErroBD and ErroOrm pass through unchanged.
void NucleoDAO::relancar(const char* operacao, const QString& sql) const {
    const QString prefixo = NomeEntidade() + QLatin1Char('.') + comoTexto(operacao) + QStringLiteral(": ");
    try {
        throw;
    } catch (const bd::ErroBD& e) {
        // A message that already starts with this entity's name was labelled by an inner call, so
        // it goes on untouched. An AddWhere failure inside UltimoUpdateCl, for instance, keeps
        // "Entity.AddWhere: " and does not gain a second prefix. The innermost operation is the
        // one reported.
        if (e.mensagem().startsWith(NomeEntidade() + QLatin1Char('.')))
            throw;
        // The statement recorded by the database layer wins over the caller's text, which is used
        // only when the error carries none.
        QString comando = e.comando().isEmpty() ? sql : e.comando();
        if (comando.size() > 4000) // a bulk insert: the head names the statement
            comando = comando.left(4000) + QStringLiteral(" ...");
        // The type and SQLSTATE are carried over, so callers that branch on them see the same
        // values as in the first error. Only the message and perhaps the command text differ.
        bd::ErroBD nomeado(e.tipo(), prefixo + e.mensagem(), e.sqlstate(), comando);
        // what the layer knew of the failure stays: a commit that may have
        // landed, a server that stopped answering
        if (e.resultadoIncerto())
            nomeado.definirResultadoIncerto();
        if (e.semResposta())
            nomeado.definirSemResposta();
        throw nomeado;
    } catch (const ErroOrm& e) {
        if (e.mensagem().startsWith(NomeEntidade() + QLatin1Char('.')))
            throw;
        throw ErroOrm(prefixo + e.mensagem() + (sql.isEmpty() ? QString() : QStringLiteral("\nComando: ") + sql));
    }
}

// Guards operations that find their row by primary key. One key property in the current dialect is
// enough to pass.
void NucleoDAO::ExigirChave(const char* operacao) const {
    for (const auto& p : Metadados().Propriedades)
        if (p.IsCampoChave(IsPg()))
            return;
    throw ErroOrm(QStringLiteral("%1.%2: a entidade não declara chave primária; operação recusada")
                      .arg(NomeEntidade(), comoTexto(operacao)));
}

void NucleoDAO::ExigirPropriedade(const QString& nome, const char* operacao) const {
    if (!Metadados().LocalizarPropriedade(nome))
        throw ErroOrm(QStringLiteral("%1.%2: a entidade não tem a coluna \"%3\"")
                          .arg(NomeEntidade(), comoTexto(operacao), nome));
}

// Fills in the default select only when no base has been chosen, so a list set by Campos or
// CamposAgrupado survives later filters.
void NucleoDAO::GarantirSelect() {
    if (FBase.isEmpty())
        FSQl.Select(FBase);
}

// Leaves FBase alone, so the chosen columns can serve another read. FWhere and FParams have to go
// together, since the placeholders in the one are named in the other.
void NucleoDAO::LimparCondicoes() {
    FWhere.clear();
    FOrder.clear();
    FParams.clear();
}

// Joins with "and" and adds no parentheses of its own, so a condition containing "or" must arrive
// already wrapped.
void NucleoDAO::IncluirWhere(const QString& condicao) {
    FWhere = FWhere.isEmpty() ? condicao : FWhere + QStringLiteral(" and ") + condicao;
}

void NucleoDAO::AddWhere(const std::vector<TCampoValor>& aCampos, TTipoAddWhere tipo) {
    GarantirSelect();
    QString w;
    // Works on a copy of the parameters. If building the condition throws, or yields nothing,
    // FParams still matches FWhere.
    ListaParametros novos = FParams;
    Protegido("AddWhere", QString(), [&] { FSQl.Rtti().AddWhere(aCampos, tipo, w, novos); });
    // A blank text or a bare "()" means that no field produced a condition. Adding it would leave
    // invalid SQL such as "where ()".
    const QString t = w.trimmed();
    if (t.isEmpty() || t == QLatin1String("()"))
        return;
    FParams = std::move(novos);
    // The parentheses keep an "or" group whole once it is joined to others. With "x = 1" already
    // present, adding "a = 2 or b = 3" unwrapped would read as (x = 1 and a = 2) or b = 3, letting
    // through rows where x is not 1.
    IncluirWhere(tipo == TTipoAddWhere::tAddOr ? QLatin1Char('(') + w + QLatin1Char(')') : w);
}

// Adds nothing on PostgreSQL, nor for an entity without the company column, so callers may call it
// without checking either case.
void NucleoDAO::AddEmpresaID(int aValue) {
    if (IsPg())
        return;
    GarantirSelect();
    if (FSQl.Rtti().TemEmpresaID())
        AddWhere({TCampoValor::NewString(QStringLiteral("empresa_id"), QString::number(aValue), TCVWhere::twIgual)},
                 TTipoAddWhere::tAddAnd);
}

// Starts a new query: filters and order set earlier are discarded, so call this before AddWhere or
// Order.
void NucleoDAO::Campos(const QStringList& aCampos) {
    FSQl.Select(aCampos, FBase);
    LimparCondicoes();
}

void NucleoDAO::CamposAgrupado(const std::vector<TCampoAgrupado>& aCampos) {
    FSQl.SelectAgrupado(aCampos, FBase);
    LimparCondicoes();
}

// Replaces the previous order instead of adding to it. FOrder is assigned only after the build
// succeeds, so a failure keeps the old one.
void NucleoDAO::Order(const std::vector<TCampoOrder>& aCampos) {
    GarantirSelect();
    QString o;
    Protegido("Order", QString(), [&] { FSQl.Order(aCampos, o); });
    FOrder = o;
}

void NucleoDAO::AddWhereUpdateAt(const QString& aValue) {
    if (aValue.trimmed().isEmpty() || aValue == QLatin1String("todos"))
        return;
    ExigirPropriedade(QStringLiteral("updated_at"), "AddWhereUpdateAt");
    AddWhere({TCampoValor::NewString(QStringLiteral("updated_at"), aValue, TCVWhere::twMaior)}, TTipoAddWhere::tAddAnd);
}

// Composes the statement on a copy of FBase, so it can be called repeatedly with the same result
// and does not consume the conditions.
QString NucleoDAO::MontarSQL() {
    GarantirSelect();
    QString sql = FBase;
    if (!FWhere.isEmpty()) {
        // A base select may already end in "group by" or "order by", and the where clause has to
        // come before whichever appears first. With "select a from t group by a" and the condition
        // "b = :p", the where goes between "t" and "group by". A negative position means the word
        // was not found; if both are missing, the where is simply appended.
        const qsizetype ordem = posicaoPalavraSql(sql, QStringLiteral(" order by "));
        const qsizetype grupo = posicaoPalavraSql(sql, QStringLiteral(" group by "));
        qsizetype ponto = -1;
        if (grupo >= 0 && (ordem < 0 || grupo < ordem))
            ponto = grupo;
        else
            ponto = ordem;
        if (ponto < 0)
            sql += QStringLiteral(" where ") + FWhere;
        else
            sql = sql.left(ponto) + QStringLiteral(" where ") + FWhere + QLatin1Char(' ') + sql.mid(ponto);
    }
    if (!FOrder.isEmpty())
        sql += QStringLiteral(" order by ") + FOrder;
    return sql;
}

void NucleoDAO::AplicarParametros(Consulta& q, const ListaParametros& params) {
    for (const auto& p : params)
        consulta::definirParametro(q, p.Nome, p.Valor);
}

// Hands over each entity as it is read and gives up ownership of it. If a later row or the
// receiver itself fails, the entities already delivered are not taken back. A Limit of zero or
// less reads everything. FBase is kept afterwards, while the conditions are cleared on success and
// on failure.
void NucleoDAO::Find(int Limit, const Receptor& receber) {
    QElapsedTimer relogio;
    relogio.start();
    QString sql;
    qint64 tMonta = 0, tBanco = 0, tDto = 0;
    int total = 0;
    try {
        sql = MontarSQL();
        if (Limit > 0)
            sql += QStringLiteral(" limit ") + QString::number(Limit) + QLatin1Char(' ');
        // An ephemeral connection, or a statement with more parameters than LimiteParametrosPool,
        // asks for a query outside the pool.
        const bool semPool = FQuery->ConexaoEfemera() || int(FParams.size()) > LimiteParametrosPool;
        ConsultaDoPool q(&Conn(), sql, semPool);
        q->DisableControls();
        AplicarParametros(*q, FParams);
        // restart returns the elapsed time and begins again from zero, so the figures do not
        // overlap. This one covers building the SQL, getting the query and binding; the last one,
        // tDto, includes the time spent inside receber.
        tMonta = relogio.restart();
        consulta::abrir(*q);
        tBanco = relogio.restart();
        mapeamento::DataSetToEntityList(Metadados(), IsPg(), *q, [&](std::unique_ptr<TqvEntidade> e) {
            ++total;
            receber(std::move(e));
        });
        tDto = relogio.elapsed();
        q->EnableControls();
    } catch (...) {
        // Cleaning up comes before relancar, because relancar throws and nothing after it would
        // run.
        LimparCondicoes();
        relancar("Find", sql);
    }
    LimparCondicoes();
    // Only successful reads are measured, since the catch above always leaves by exception. The
    // callback runs outside the try, so an error of its own does not get the Find prefix.
    if (auto m = medidor())
        m(QStringLiteral("DAO %1: %2 reg | monta SQL %3 ms, banco %4 ms, monta DTO %5 ms")
              .arg(NomeEntidade())
              .arg(total)
              .arg(tMonta)
              .arg(tBanco)
              .arg(tDto));
}

// Runs on the object's own query instead of a pooled one, so that query is closed and emptied on
// both paths. Unlike Find it also clears FBase, and the next read starts from the default select
// unless Campos is called again. Offset has effect only with a positive Limit.
void NucleoDAO::FindOffset(int Limit, int Offset, const Receptor& receber) {
    QString sql;
    Consulta& q = FQuery->DataSet();
    try {
        sql = MontarSQL();
        if (Limit > 0)
            sql += QStringLiteral(" limit ") + QString::number(Limit) + QStringLiteral(" offset ") +
                   QString::number(Offset);
        q.DisableControls();
        q.SetSQL(sql);
        AplicarParametros(q, FParams);
        consulta::abrir(q);
        mapeamento::DataSetToEntityList(Metadados(), IsPg(), q, receber);
    } catch (...) {
        q.EnableControls();
        q.Close();
        q.SetSQL(QString());
        q.LimparParametros();
        FBase.clear();
        LimparCondicoes();
        relancar("FindOffset", sql);
    }
    q.EnableControls();
    q.Close();
    q.SetSQL(QString());
    q.LimparParametros();
    FBase.clear();
    LimparCondicoes();
}

// Counts the rows the pending select would return by wrapping it as a subquery, so with a grouped
// select it counts groups. Conditions and order are still in place afterwards, and a read that
// follows uses the same filters.
int NucleoDAO::Count() {
    const QString ordem = FOrder;
    // The order does not change a count, so it is left out of the subquery and put back by
    // restaurar on both paths.
    FOrder.clear();
    QString sql;
    Consulta& q = FQuery->DataSet();
    auto restaurar = [&] {
        FOrder = ordem;
        q.EnableControls();
        q.Close();
        q.SetSQL(QString());
        q.LimparParametros();
    };
    try {
        sql = QStringLiteral("select count(*) as qtd from (") + MontarSQL() + QStringLiteral(") as qcount");
        q.DisableControls();
        q.SetSQL(sql);
        AplicarParametros(q, FParams);
        consulta::abrir(q);
        // Read before restaurar, which closes the query the value comes from.
        const int n = q.RecordCount() > 0 ? int(consulta::campo(q, QStringLiteral("qtd"))->asInteger()) : 0;
        restaurar();
        return n;
    } catch (...) {
        restaurar();
        relancar("Count", sql);
    }
}

// Leaves the object's own query open with its SQL set, unlike Count, because the returned field
// was obtained from it. Take the value before calling another method that uses the same query. The
// field lookup is outside the try, so its errors are not labelled here.
std::optional<CampoConsulta> NucleoDAO::FindField(const QString& aField) {
    QString sql;
    Consulta& q = FQuery->DataSet();
    try {
        sql = MontarSQL();
        q.SetSQL(sql);
        AplicarParametros(q, FParams);
        consulta::abrir(q);
    } catch (...) {
        LimparCondicoes();
        relancar("FindField", sql);
    }
    LimparCondicoes();
    return consulta::campo(q, aField);
}

// Adds no error label of its own; callers provide the operation name. The pool rule is the same as
// in Find.
void NucleoDAO::ExecutarComParametros(const QString& sql, const ListaParametros& params) {
    const bool semPool = FQuery->ConexaoEfemera() || int(params.size()) > LimiteParametrosPool;
    ConsultaDoPool q(&Conn(), sql, semPool);
    AplicarParametros(*q, params);
    consulta::executar(*q);
}

// An empty list runs no SQL, though FBase is still cleared. The entities remain the caller's, and
// a positive Empresa_Id is applied to them before any statement is built.
void NucleoDAO::Insert(bool IgnoreAutoInc, const std::vector<TqvEntidade*>& Lista, int Empresa_Id) {
    FBase.clear();
    if (Lista.empty())
        return;
    if (Empresa_Id > 0)
        for (TqvEntidade* e : Lista)
            mapeamento::SetEmpresaID(Metadados(), Empresa_Id, *e);
    // The lower bound of 1 prevents a division by zero, and the one on porLote makes sure that the
    // loop advances. If the limit were 1000 parameters with 10 columns, a batch would hold 100
    // entities, and 250 entities would go in batches of 100, 100 and 50.
    const int colunas = qMax(1, FSQl.Rtti().QtdCamposInsert(IgnoreAutoInc));
    // Bound in batches under the server's parameter limit, all in one transaction.
    const size_t porLote = size_t(qMax(1, LimiteParametrosComando / colunas));
    QString sql;
    try {
        bd::Transacao t(Conn());
        for (size_t inicio = 0; inicio < Lista.size(); inicio += porLote) {
            const size_t fim = qMin(Lista.size(), inicio + porLote);
            std::vector<const TqvEntidade*> lote(Lista.begin() + qsizetype(inicio), Lista.begin() + qsizetype(fim));
            ListaParametros params;
            params.reserve(lote.size() * size_t(colunas));
            // Emptied for each batch, so an error reports the statement being built or run and not
            // text from the previous batch.
            sql.clear();
            FSQl.InsertList(IgnoreAutoInc, lote, sql, &params);
            ExecutarComParametros(sql, params);
        }
        // Reached only after every batch has run; a failure in any of them leaves the block
        // without confirming.
        t.confirmar();
    } catch (...) {
        relancar("Insert", sql);
    }
}

// Opens the entity's row, edits it if found or appends it if not, then reads it back into aValue.
// The caller's object is changed along the way: it may receive a new key and whatever values the
// final read returns.
void NucleoDAO::InsertOrUpdate(TqvEntidade& aValue, int Empresa_Id) {
    if (!IsPg()) {
        // MySQL exists here only as generated text: nothing can run it.
        throw ErroOrm(QStringLiteral("%1.InsertOrUpdate: não há servidor MySQL neste sistema").arg(NomeEntidade()));
    }
    (void)Empresa_Id;
    ExigirChave("InsertOrUpdate");
    const TqvMetadados& m = Metadados();
    QString sql;
    try {
        ListaParametros ps;
        FSQl.MontaTable(aValue, sql, &ps);
        QStringList chaves;
        for (const auto& p : m.Propriedades)
            if (p.IsCampoChave(true))
                chaves << p.GetNomeCampoTabela(true, false);
        QString tabela;
        FSQl.Rtti().TableName(tabela, false);
        {
            // This block ends before the read-back, so the query holding the edited row is
            // released first.
            ConsultaDoPool q(&Conn(), sql, FQuery->ConexaoEfemera());
            AplicarParametros(*q, ps);
            consulta::definirTabela(*q, tabela, chaves);
            consulta::abrir(*q);
            if (q->RecordCount() > 0) {
                q->Edit();
            } else {
                q->Append();
                QString t, c;
                // Only a new row can need a generated key, and PKPgParaGerar decides whether it
                // does, giving the table and column in t and c.
                if (mapeamento::PKPgParaGerar(m, true, aValue, t, c)) {
                    // PostgreSQL answers null when the column has no sequence. That becomes 0
                    // below, and the entity's key is then left as it was. A number taken from the
                    // sequence is not given back if the write fails, so gaps in the keys are
                    // normal.
                    sql = QStringLiteral("select nextval(pg_get_serial_sequence(%1, %2))")
                              .arg(LiteralTexto(t), LiteralTexto(c));
                    ConsultaDoPool seq(&Conn(), sql, FQuery->ConexaoEfemera());
                    consulta::abrir(*seq);
                    const qint64 id = consulta::ehNulo(*seq, 0) ? 0 : consulta::valor(*seq, 0).toLongLong();
                    if (id > 0)
                        mapeamento::SetPKPg(m, aValue, id);
                }
            }
            mapeamento::SetPKPgNaEntidade(m, true, *q, aValue);
            mapeamento::EntityToDataSet(m, true, *q, aValue, false);
            // sql may still hold the sequence statement, so it is set back to the query's own text
            // before the write; otherwise an error there would report the wrong command.
            sql = q->SQL();
            consulta::aplicarAtualizacoes(*q);
        }
        ListaParametros pl;
        sql.clear();
        FSQl.SelectItem(aValue, sql, pl);
        // The read-back picks up what the server stored, including column defaults and changes
        // made by triggers. If no row comes back, aValue keeps its current contents.
        ConsultaDoPool leitura(&Conn(), sql, FQuery->ConexaoEfemera());
        AplicarParametros(*leitura, pl);
        consulta::abrir(*leitura);
        if (leitura->RecordCount() > 0)
            mapeamento::DataSetToEntity(m, true, *leitura, aValue);
    } catch (...) {
        relancar("InsertOrUpdate", sql);
    }
}

// Does the write on the object's own query and takes the entity as const, so a key generated by
// the server is not returned to the caller. limpar runs on both paths and also drops any pending
// select list.
void NucleoDAO::InsertSemPkERetorno(const TqvEntidade& Item) {
    if (!IsPg())
        throw ErroOrm(QStringLiteral("Função não suportada para Mysql"));
    ExigirChave("InsertSemPkERetorno");
    QString sql;
    Consulta& q = FQuery->DataSet();
    auto limpar = [&] {
        q.Close();
        q.SetSQL(QString());
        q.LimparParametros();
        FBase.clear();
    };
    try {
        ListaParametros ps;
        FSQl.MontaTable(Item, sql, &ps);
        q.SetSQL(sql);
        AplicarParametros(q, ps);
        QStringList chaves;
        for (const auto& p : Metadados().Propriedades)
            if (p.IsCampoChave(true))
                chaves << p.GetNomeCampoTabela(true, false);
        QString tabela;
        FSQl.Rtti().TableName(tabela, false);
        consulta::definirTabela(q, tabela, chaves);
        consulta::abrir(q);
        FQuery->InsertOrEdit();
        mapeamento::EntityToDataSet(Metadados(), true, q, Item, true);
        FQuery->ApplyUpdates();
    } catch (...) {
        limpar();
        relancar("InsertSemPkERetorno", sql);
    }
    limpar();
}

void NucleoDAO::Update(const TqvEntidade& aValue) {
    ExigirChave("Update");
    QString sql;
    ListaParametros ps;
    Protegido("Update", sql, [&] {
        FSQl.Update(aValue, sql, &ps);
        ExecutarComParametros(sql, ps);
    });
}

void NucleoDAO::Update(const QStringList& aCampos, const TqvEntidade& aValue) {
    ExigirChave("Update");
    QString sql;
    ListaParametros ps;
    Protegido("Update", sql, [&] {
        FSQl.Update(aValue, aCampos, sql, &ps);
        ExecutarComParametros(sql, ps);
    });
}

// The conditions come from the caller, so no primary key is required, but an empty list is refused
// because the statement would otherwise reach every row of the table.
void NucleoDAO::Update(const std::vector<TCampoValor>& aCampos, const std::vector<TCampoValor>& aChaves) {
    if (aChaves.empty())
        throw ErroOrm(QStringLiteral("%1.Update: atualização sem condição recusada").arg(NomeEntidade()));
    QString sql;
    ListaParametros ps;
    Protegido("Update", sql, [&] {
        FSQl.Update(aCampos, aChaves, sql, &ps);
        ExecutarComParametros(sql, ps);
    });
}

// With field "id", value 7 and company 3, :p_0 receives 7; in the MySQL dialect the company
// condition is added and :p_1 receives 3. On PostgreSQL the company is ignored. Matching no row is
// not reported as an error here.
void NucleoDAO::Delete(const QString& aField, int aValue, int Empresa_Id) {
    FBase.clear();
    QString sql;
    Protegido("Delete", sql, [&] {
        QString tabela;
        FSQl.Rtti().TableName(tabela, false);
        ListaParametros ps{{QStringLiteral("p_0"), TFieldType::ftInteger, aValue}};
        sql = QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") + FSQl.Rtti().GetNomeCampo(aField) +
              QStringLiteral(" = :p_0");
        if (!IsPg() && Empresa_Id > 0) {
            sql += QStringLiteral(" and empresa_id = :p_1");
            ps.push_back({QStringLiteral("p_1"), TFieldType::ftInteger, Empresa_Id});
        }
        ExecutarComParametros(sql, ps);
    });
}

// As in the Update that takes conditions, an empty list is refused before any SQL is built.
void NucleoDAO::Delete(const std::vector<TCampoValor>& aCampos, int Empresa_Id) {
    if (aCampos.empty())
        throw ErroOrm(QStringLiteral("%1.Delete: exclusão sem condição recusada").arg(NomeEntidade()));
    QString sql;
    ListaParametros ps;
    Protegido("Delete", sql, [&] {
        FSQl.Delete(aCampos, Empresa_Id, sql, &ps);
        ExecutarComParametros(sql, ps);
    });
}

void NucleoDAO::ExecuteQuery(const QString& aQuery) {
    FBase.clear();
    Protegido("ExecuteQuery", aQuery, [&] {
        Consulta& q = FQuery->DataSet();
        try {
            // Parameters left from an earlier statement on this shared query are dropped, since
            // aQuery runs with none bound.
            q.LimparParametros();
            FQuery->ExecSQL(aQuery);
        } catch (...) {
            q.SetSQL(QString());
            throw;
        }
        q.SetSQL(QString());
    });
}

// Runs whatever base and conditions the object holds at the moment, so the caller must set both
// beforehand and clear them afterwards. No row, no such field or an invalid date all give
// "1899-12-30 00:00:00".
QString NucleoDAO::lerDataMaxima(const QString& coluna) {
    const QString sql = MontarSQL();
    ConsultaDoPool q(&Conn(), sql, FQuery->ConexaoEfemera());
    AplicarParametros(*q, FParams);
    consulta::abrir(*q);
    QDateTime d;
    if (q->RecordCount() > 0)
        if (auto c = consulta::campo(*q, coluna))
            d = c->asDateTime();
    // An empty table answers the old system's date-time 0.
    if (!d.isValid())
        d = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NucleoDAO::UltimoUpdateData(int Empresa_Id) {
    QString sql;
    auto limpar = [&] {
        FBase.clear();
        LimparCondicoes();
    };
    try {
        FBase.clear();
        // The base must be in place before AddEmpresaID, whose GarantirSelect would otherwise fill
        // the empty FBase with the default select.
        FSQl.UltimoUpdate(FBase);
        LimparCondicoes();
        AddEmpresaID(Empresa_Id);
        // Built here so that the catch has the text to report; lerDataMaxima composes the same
        // statement again from the unchanged state.
        sql = MontarSQL();
        const QString r = lerDataMaxima(QStringLiteral("updated_at"));
        limpar();
        return r;
    } catch (...) {
        limpar();
        relancar("UltimoUpdateData", sql);
    }
}

// Same sequence as UltimoUpdateData, but filtered by issuer instead of company, and the date text
// is passed through CompactarTexto before being returned.
QString NucleoDAO::UltimoUpdateCl(const QString& CnpjEmitente) {
    ExigirPropriedade(QStringLiteral("cnpjemitente"), "UltimoUpdateCl");
    QString sql;
    auto limpar = [&] {
        FBase.clear();
        LimparCondicoes();
    };
    try {
        FBase.clear();
        FSQl.UltimoUpdate(FBase);
        LimparCondicoes();
        AddWhere({TCampoValor::NewString(QStringLiteral("cnpjemitente"), CnpjEmitente, TCVWhere::twIgual)},
                 TTipoAddWhere::tAddAnd);
        sql = MontarSQL();
        const QString r = CompactarTexto(lerDataMaxima(QStringLiteral("updated_at")));
        limpar();
        return r;
    } catch (...) {
        limpar();
        relancar("UltimoUpdateCl", sql);
    }
}

// Delivers one page of the rows changed since att.DataInicio. Page 1 also counts the rows
// beforehand and works out the new reference date afterwards; other pages leave att as it came.
void NucleoDAO::FindUpdate(Atualizacao& att, const Receptor& receber) {
    ExigirPropriedade(QStringLiteral("updated_at"), "FindUpdate");
    // Starts by clearing, so each of the three queries gets only its own filters. FBase must be
    // set before the call, because AddWhere would otherwise put the default select there.
    auto condicoes = [&](bool comData) {
        LimparCondicoes();
        if (comData && !DataZero(att.DataInicio)) {
            QDateTime d = att.DataInicio;
            // Drops the milliseconds, which moves the limit back to the start of its second:
            // 10:15:30.750 becomes 10:15:30.000.
            d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
            AddWhere({TCampoValor::NewDateTime(QStringLiteral("updated_at"), d, TCVWhere::twMaior)},
                     TTipoAddWhere::tAddAnd);
        }
        if (!IsPg() && att.Empresa_id > 0)
            AddEmpresaID(att.Empresa_id);
    };
    auto limpar = [&] {
        FBase.clear();
        LimparCondicoes();
    };
    QString sql;
    try {
        if (att.Pagina == 1) {
            att.QtdPagina = 0;
            FBase.clear();
            FSQl.Count(FBase);
            condicoes(true);
            sql = MontarSQL();
            ConsultaDoPool q(&Conn(), sql, FQuery->ConexaoEfemera());
            AplicarParametros(*q, FParams);
            consulta::abrir(*q);
            att.QtdRegistros = q->RecordCount() > 0 ? int(consulta::campo(*q, QStringLiteral("qtd"))->asInteger()) : 0;
            // Integer division rounded up. With a page size of 100, 250 rows give (250 + 99) / 100
            // = 3 pages, and 0 rows give 0.
            att.QtdPagina = (att.QtdRegistros + TqvSQLBase::TamanhoPagina - 1) / TqvSQLBase::TamanhoPagina;
            limpar();
        }
        FBase.clear();
        FSQl.SelectPaginado(att.Pagina, FBase);
        condicoes(true);
        sql = MontarSQL();
        {
            ConsultaDoPool q(&Conn(), sql, FQuery->ConexaoEfemera());
            q->DisableControls();
            AplicarParametros(*q, FParams);
            consulta::abrir(*q);
            mapeamento::DataSetToEntityList(Metadados(), IsPg(), *q, receber);
        }
        limpar();
        if (att.Pagina == 1) {
            FBase.clear();
            FSQl.MaxUpdate(FBase);
            // The maximum is taken without the date filter, so it covers rows older than
            // DataInicio too.
            condicoes(false);
            sql = MontarSQL();
            ConsultaDoPool q(&Conn(), sql, FQuery->ConexaoEfemera());
            AplicarParametros(*q, FParams);
            consulta::abrir(*q);
            QDateTime maior;
            if (q->RecordCount() > 0)
                maior = consulta::campo(*q, QStringLiteral("max"))->asDateTime();
            // When there is no usable maximum, the date received is kept. DataInicio is
            // overwritten only now because the count and the page query above both filter by its
            // earlier value.
            att.MaxDate = DataZero(maior) ? att.DataInicio : maior;
            att.DataInicio = att.MaxDate;
            limpar();
        }
    } catch (...) {
        limpar();
        relancar("FindUpdate", sql);
    }
}

} // namespace mesalto::orm
