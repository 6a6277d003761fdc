/*
 * Runs a SQL statement over a bd::Conexao, turns its result into the fields and rows of
 * ConjuntoDados, and writes edited rows back to one table. SetSQL parses the text and sizes the
 * parameter values, ParamByName fills them, and Open reaches carregar through the base class.
 * carregar runs the query, rebuilds the fields with help from the system catalog, and notes which
 * table column each field writes to. Rows start without values; lerLinha converts them from
 * m_resultado on first use. Writing goes through gravarLinha or gravarPendentes into
 * executarLinha, which depends on the table, keys and column names noted by the last carregar.
 */
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/bd/erro.h"
#include "plataforma/bd/parametros.h"

#include <QRegularExpression>
#include <map>

namespace mesalto::dados {

namespace {

// Doubles inner quotes, so a"b becomes "a""b". A quoted name is matched with its exact case by
// PostgreSQL, so callers must pass the name as the catalog or the result spells it.
QString aspas(const QString& identificador) {
    QString s = identificador;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Accepts ASCII letters, digits and underscore, not starting with a digit: qtd_2 passes, while
// 2qtd, a.b and accented names do not.
bool nomeSimples(const QString& n) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(n).hasMatch();
}

// Presentation settings of one field, carried by carregar from the old field to the new one of the
// same name.
struct Ajustes {
    QString rotulo, formato;
    bool moeda, visivel, somenteLeitura;
    Qt::Alignment alinhamento;
    QVariant padrao;
    QString valoresLogicos;
};

// The value the database layer gives, in the form the field holds.
QVariant valorDoResultado(const bd::Resultado& r, int l, int c, TipoCampo tipo) {
    // An invalid QVariant is how a row holds NULL; executarLinha tests isValid() for it.
    if (r.ehNulo(l, c))
        return {};
    // Money arrives as formatted text. Everything except digits, point and minus is dropped, so
    // "$1,234.56" is read as 1234.56; text that Currency still rejects gives NULL.
    if (tipo == TipoCampo::Moeda) {
        QString t = r.texto(l, c);
        t.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
        try {
            return QVariant::fromValue(Currency::deTexto(t));
        } catch (const std::exception&) {
            return {};
        }
    }
    // When the value cannot be converted to the field's type, the database layer's value is kept
    // as it came instead of being lost.
    QVariant v = r.valor(l, c);
    QVariant saida;
    return converterValor(tipo, v, saida) ? saida : v;
}

} // namespace

// The connection is kept as a plain pointer and not owned, so it must outlive its use here.
// m_abreSemCampos lets a statement that returns no columns open with zero fields.
Consulta::Consulta(bd::Conexao& conexao, QObject* pai) : ConjuntoDados(pai), m_conexao(&conexao) {
    m_abreSemCampos = true;
}

// m_infos is keyed by table oid, and oids have meaning only within one database, so the entries
// cannot be carried over to another connection.
void Consulta::SetConexao(bd::Conexao& c) {
    Close();
    m_conexao = &c;
    m_infos.clear();
}

namespace {
// Strips repeated endings too: "select 1; ;" becomes "select 1". carregar may put the text inside
// a subselect, where a final semicolon would break the statement.
QString semPontoEVirgulaFinal(QString sql) {
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}
} // namespace

// Replaces the statement but keeps the values of parameters whose names appear in both texts; new
// names start as NULL. Going from ":a, :b" to ":b, :c" keeps b, drops a and leaves c NULL.
// Conditions added with AdicionarCondicao are not cleared here and apply to the new text as well.
void Consulta::SetSQL(const QString& sql) {
    Close();
    m_sql = sql;
    bd::SqlPosicional pos = bd::paraPosicional(semPontoEVirgulaFinal(sql));
    QHash<QString, int> indice;
    std::vector<QVariant> valores(size_t(pos.nomes.size()));
    // Values are stored by position in pos.nomes, so they are copied through the old index while
    // it still matches the old m_valoresParam. The members are replaced only after this loop.
    for (int i = 0; i < pos.nomes.size(); ++i) {
        indice.insert(pos.nomes[i], i);
        auto antigo = m_indiceParam.constFind(pos.nomes[i]);
        if (antigo != m_indiceParam.constEnd())
            valores[size_t(i)] = m_valoresParam[size_t(*antigo)];
    }
    m_nomesParam = std::move(pos.nomes);
    m_sqlPosicional = std::move(pos.sql);
    m_indiceParam = std::move(indice);
    m_valoresParam = std::move(valores);
}

// The name is lowered before the search, so the case used by the caller does not matter. A new
// value does not touch rows already loaded; it counts from the next Open, Refresh or ExecSQL.
void Consulta::ParamByName(const QString& nome, const QVariant& valor) {
    auto it = m_indiceParam.constFind(nome.toLower());
    if (it == m_indiceParam.constEnd())
        throw ErroDados(QStringLiteral("Parâmetro '%1' não encontrado na consulta.").arg(nome));
    m_valoresParam[size_t(*it)] = valor;
}

QVariant Consulta::ParamValue(const QString& nome) const {
    auto it = m_indiceParam.constFind(nome.toLower());
    if (it == m_indiceParam.constEnd())
        throw ErroDados(QStringLiteral("Parâmetro '%1' não encontrado na consulta.").arg(nome));
    return m_valoresParam[size_t(*it)];
}

// Only the values become NULL. The names and their positions stay, so ParamByName still works
// without another SetSQL.
void Consulta::LimparParametros() {
    std::fill(m_valoresParam.begin(), m_valoresParam.end(), QVariant());
}

// Runs the statement for its effect and returns the affected row count. It neither opens the
// dataset nor applies the conditions in m_condicoes, which only carregar uses.
qlonglong Consulta::ExecSQL() {
    if (m_sql.trimmed().isEmpty())
        throw ErroDados(QStringLiteral("A consulta não tem SQL."));
    try {
        return m_conexao->executarPosicional(m_sqlPosicional, QVariantList(m_valoresParam.begin(), m_valoresParam.end()))
            .linhasAfetadas();
    } catch (const std::exception& e) {
        throw traduzir(e);
    }
}

// Field c is result column c because carregar creates exactly one field per column, in order. That
// alignment and m_resultado must both hold for as long as some row still has unread values.
void Consulta::lerLinha(int l, QVector<QVariant>& valores) const {
    if (!m_resultado)
        return;
    for (int c = 0; c < m_resultado->colunas() && c < valores.size(); ++c)
        valores[c] = valorDoResultado(*m_resultado, l, c, Field(c).DataType());
}

// The name refers to an output column of the query, alias included, not to a column of the
// underlying table, since carregar filters outside the original statement. It takes effect at the
// next load.
void Consulta::AdicionarCondicao(const CondicaoExtra& c) {
    if (!nomeSimples(c.campo))
        throw ErroDados(QStringLiteral("Nome de campo inválido no filtro: '%1'.").arg(c.campo));
    m_condicoes.push_back(c);
}

void Consulta::LimparCondicoes() { m_condicoes.clear(); }

// Turns whatever was caught into the one error type screens expect. A database error keeps its
// operator sentence, SQLSTATE and full text apart; an ErroDados is copied unchanged.
ErroDados Consulta::traduzir(const std::exception& e) const {
    if (auto* b = dynamic_cast<const bd::ErroBD*>(&e))
        // a lost connection has no SQLSTATE from the server: keep its class
        return ErroDados(b->paraOperador(),
                         b->sqlstate().isEmpty() && b->tipo() == bd::TipoErroBD::Conexao ? QStringLiteral("08006")
                                                                                        : b->sqlstate(),
                         b->textoCompleto());
    if (auto* d = dynamic_cast<const ErroDados*>(&e))
        return *d;
    // a sentence of the system passes as the dataset's; any other text stays for the log
    if (auto* o = dynamic_cast<const erros::FraseDoErro*>(&e))
        return ErroDados(o->frase());
    return ErroDados::DeFora(QString::fromUtf8(e.what()));
}

// Opening an open query does nothing, so new parameter values need Refresh, or Close and then
// Open.
void Consulta::Open() {
    if (Active())
        return;
    if (m_sql.trimmed().isEmpty())
        throw ErroDados(QStringLiteral("A consulta não tem SQL."));
    ConjuntoDados::Open();
}

// Looks in this query's m_infos, then in the memory shared through the connection's session, and
// only then in the catalog. The reference points into an object held by m_infos, so it lasts while
// that entry is neither replaced nor cleared.
const Consulta::InfoTabela& Consulta::infoTabela(unsigned oid, int attnum) {
    // A remembered table serves only if it knows the requested column. A column added to the table
    // after it was remembered therefore causes a fresh read; attnum 0 or less accepts any
    // remembered entry.
    const auto serve = [attnum](const std::shared_ptr<const InfoTabela>& i) {
        return i && (attnum <= 0 || i->colunas.count(attnum));
    };
    auto it = m_infos.find(oid);
    if (it != m_infos.end() && serve(it->second))
        return *it->second;
    auto& catalogo = m_conexao->memoriaDaSessao<CatalogoDaSessao>().tabelas;
    const auto guardada = catalogo.constFind(oid);
    if (guardada != catalogo.constEnd() && serve(*guardada))
        return *(m_infos[oid] = *guardada);
    // Identity columns have no entry in pg_attrdef, so their default is built as a nextval(...)
    // call on their sequence. Other columns give their default expression, or '' when there is
    // none. chave is true only for columns of the primary key.
    static const QString sql = QStringLiteral(
        "select a.attnum, a.attname, n.nspname, c.relname, a.attnotnull,"
        " coalesce(case when a.attidentity <> '' then"
        "   'nextval(' || quote_literal(pg_get_serial_sequence("
        "     quote_ident(n.nspname) || '.' || quote_ident(c.relname), a.attname)) || ')'"
        "   else pg_get_expr(d.adbin, d.adrelid) end, '') as padrao,"
        " coalesce(a.attnum = any(i.indkey), false) as chave"
        " from pg_class c join pg_namespace n on n.oid = c.relnamespace"
        " join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped"
        " left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum"
        " left join pg_index i on i.indrelid = c.oid and i.indisprimary"
        " where c.oid = :oid");
    bd::Resultado r = m_conexao->executar(sql, {{QStringLiteral("oid"), qlonglong(oid)}});
    auto lida = std::make_shared<InfoTabela>();
    InfoTabela& info = *lida;
    for (int l = 0; l < r.linhas(); ++l) {
        info.esquema = r.valor(l, 2).toString();
        info.nome = r.valor(l, 3).toString();
        ColunaTabela c;
        c.nome = r.valor(l, 1).toString();
        c.naoNulo = r.valor(l, 4).toBool();
        c.padrao = r.valor(l, 5).toString();
        c.chave = r.valor(l, 6).toBool();
        info.colunas[r.valor(l, 0).toInt()] = c;
    }
    std::shared_ptr<const InfoTabela> pronta = std::move(lida);
    m_conexao->memoriaDaSessao<CatalogoDaSessao>().tabelas.insert(oid, pronta);
    return *(m_infos[oid] = std::move(pronta));
}

// Runs the query before touching the fields, so a failing statement throws while the previous
// fields and their settings are still in place.
void Consulta::carregar() {
    QString sql = semPontoEVirgulaFinal(m_sql);
    bd::Parametros p;
    if (!m_condicoes.empty()) {
        // With conditions the original text is sent again inside a larger statement, so its
        // parameters go by name. Without them the positional form prepared by SetSQL is used.
        for (size_t i = 0; i < m_valoresParam.size(); ++i)
            p.definir(m_nomesParam[int(i)], m_valoresParam[i]);
        QStringList termos;
        for (size_t i = 0; i < m_condicoes.size(); ++i) {
            const CondicaoExtra& c = m_condicoes[i];
            const QString col = QStringLiteral("_base.") + aspas(c.campo);
            const QString par = QStringLiteral(":mesalto_cond%1").arg(i);
            const QString nomePar = par.mid(1);
            QString t;
            // A comparison with NULL is not true in SQL, so "<>" and "not ilike" also leave out
            // rows whose column is NULL. Nulo and NaoNulo are the operators that test for it.
            switch (c.operador) {
            case OperadorCondicao::Igual: t = col + " = " + par; break;
            case OperadorCondicao::Diferente: t = col + " <> " + par; break;
            case OperadorCondicao::Maior: t = col + " > " + par; break;
            case OperadorCondicao::MaiorIgual: t = col + " >= " + par; break;
            case OperadorCondicao::Menor: t = col + " < " + par; break;
            case OperadorCondicao::MenorIgual: t = col + " <= " + par; break;
            case OperadorCondicao::IgualSemCaixa: t = "upper(" + col + "::text) = upper(" + par + "::text)"; break;
            case OperadorCondicao::DiferenteSemCaixa: t = "upper(" + col + "::text) <> upper(" + par + "::text)"; break;
            case OperadorCondicao::Contem: t = col + "::text ilike " + par; break;
            case OperadorCondicao::NaoContem: t = col + "::text not ilike " + par; break;
            case OperadorCondicao::Verdadeiro: t = col + " is true"; break;
            case OperadorCondicao::Falso: t = col + " is false"; break;
            case OperadorCondicao::Nulo: t = col + " is null"; break;
            case OperadorCondicao::NaoNulo: t = col + " is not null"; break;
            }
            if (c.operador == OperadorCondicao::Contem || c.operador == OperadorCondicao::NaoContem) {
                // the value is matched literally: its own % and _ are escaped
                QString v = c.valor.toString();
                // The backslash goes first; otherwise the ones added for % and _ would be doubled.
                // The value 10%_a becomes 10\%\_a and is sent as %10\%\_a%.
                v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                    .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                    .replace(QLatin1Char('_'), QStringLiteral("\\_"));
                p.definir(nomePar, QStringLiteral("%") + v + QStringLiteral("%"));
            } else if (t.contains(par)) {
                p.definir(nomePar, c.valor);
            }
            termos << t;
        }
        // Wrapping lets a condition use aliases and computed columns, and works even if the query
        // has its own where, group by or limit. The line breaks keep a final "--" comment in the
        // query from swallowing the closing parenthesis.
        sql = QStringLiteral("select * from (\n") + sql + QStringLiteral("\n) as _base where ") +
              termos.join(QStringLiteral(" and "));
    }

    bd::Resultado r;
    try {
        // A result handed in by AbrirCom is used as it is: the SQL, parameters and conditions have
        // no part in its rows. It is moved out and cleared, so it serves a single load.
        if (m_resultadoDado) {
            r = std::move(*m_resultadoDado);
            m_resultadoDado.reset();
        } else if (m_condicoes.empty()) {
            r = m_conexao->executarPosicional(m_sqlPosicional,
                                              QVariantList(m_valoresParam.begin(), m_valoresParam.end()));
        } else {
            r = m_conexao->executar(sql, p);
        }
    } catch (const std::exception& e) {
        throw traduzir(e);
    }

    // Saves what screens set on the fields, by lower-case name, before LimparCampos drops them.
    // Labels equal to the name and alignments equal to the type's usual one are stored as empty,
    // so only real choices are carried over.
    std::map<QString, Ajustes> ajustes;
    for (int i = 0; i < FieldCount(); ++i) {
        const Campo& c = Field(i);
        ajustes[c.FieldName().toLower()] = {c.DisplayLabel() == c.FieldName() ? QString() : c.DisplayLabel(),
                                            c.DisplayFormat(), c.IsCurrency() && c.DataType() != TipoCampo::Moeda,
                                            c.Visible(), c.ReadOnly(),
                                            c.Alignment() == (tipoNumerico(c.DataType()) ? Qt::AlignRight : Qt::AlignLeft)
                                                ? Qt::Alignment() : c.Alignment(),
                                            c.DefaultValue(), c.DisplayValues()};
    }
    LimparCampos();

    m_tabelaOid = 0;
    try {
        if (!m_tabelaPedida.isEmpty()) {
            // to_regclass gives NULL rather than an error for an unknown name, hence the explicit
            // check. A name without a schema is resolved through the session's search_path.
            QVariant oid = m_conexao->executar(QStringLiteral("select to_regclass(:t)::oid::bigint"),
                                               {{QStringLiteral("t"), m_tabelaPedida}})
                               .unicoValor();
            if (!oid.isValid() || oid.isNull())
                throw ErroDados(QStringLiteral("Tabela '%1' não encontrada.").arg(m_tabelaPedida));
            m_tabelaOid = oid.toUInt();
        } else {
            // Without a requested table, the first column that comes from a table decides. In a
            // join whose first such column belongs to pedidos, pedidos is written and the other
            // tables' fields are only read.
            for (int c = 0; c < r.colunas() && !m_tabelaOid; ++c)
                m_tabelaOid = r.coluna(c).tabelaOid;
        }

        // Both lists run parallel to the fields. An empty column name marks a field that is not
        // written: a computed column or one from another table.
        m_colunaDoCampo.assign(r.colunas(), QString());
        m_padraoDoCampo.assign(r.colunas(), QString());
        const QStringList chavesPedidas =
            m_chavesPedidas.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
        for (int c = 0; c < r.colunas(); ++c) {
            const bd::ColunaResultado& col = r.coluna(c);
            TipoCampo tipo = tipoCampoDoOid(col.tipoOid);
            // PostgreSQL's length modifier for these types includes 4 extra bytes: 64 means 60
            // characters. Without a declared length it is -1, which gives 0 here.
            int tamanho = (col.tipoOid == 1043 || col.tipoOid == 1042) && col.modificador > 4
                              ? col.modificador - 4 : 0;
            Campo& f = novoCampo(col.nome, tipo, tamanho);
            if (col.tabelaOid && col.colunaTabela > 0) {
                const InfoTabela& info = infoTabela(col.tabelaOid, col.colunaTabela);
                auto it = info.colunas.find(col.colunaTabela);
                if (it != info.colunas.end()) {
                    f.SetOrigin(info.nome + QLatin1Char('.') + it->second.nome);
                    if (col.tabelaOid == m_tabelaOid) {
                        m_colunaDoCampo[c] = it->second.nome;
                        m_padraoDoCampo[c] = it->second.padrao;
                        // The primary key is used only when no keys were requested; a requested
                        // list replaces it entirely.
                        f.SetInKey(chavesPedidas.isEmpty() && it->second.chave);
                        // A NOT NULL column with a default is not required, because an insert can
                        // leave it out and let the table fill it.
                        f.SetRequired(it->second.naoNulo && it->second.padrao.isEmpty());
                    }
                }
            }
            // Requested keys are compared with the result's column name, so an aliased key must be
            // given by its alias. Spaces and case are ignored.
            for (const QString& k : chavesPedidas)
                if (k.trimmed().compare(col.nome, Qt::CaseInsensitive) == 0)
                    f.SetInKey(true);
            auto a = ajustes.find(col.nome.toLower());
            if (a != ajustes.end()) {
                f.SetDisplayLabel(a->second.rotulo);
                f.SetDisplayFormat(a->second.formato);
                f.SetCurrency(a->second.moeda);
                f.SetVisible(a->second.visivel);
                f.SetReadOnly(a->second.somenteLeitura);
                f.SetAlignment(a->second.alinhamento);
                f.SetDefaultValue(a->second.padrao);
                f.SetDisplayValues(a->second.valoresLogicos);
            }
        }
    } catch (const ErroDados&) {
        throw;
    } catch (const std::exception& e) {
        throw traduzir(e);
    }

    // The result is stored before the rows are added, since each row holds only its index into it.
    // Values are converted when first read, which keeps opening a large result cheap.
    m_resultado.emplace(std::move(r));
    for (int l = 0; l < m_resultado->linhas(); ++l)
        adicionarLinhaAdiada(l);
}

// Calls the base Open directly, which skips the check for empty SQL in Consulta::Open.
void Consulta::AbrirCom(bd::Resultado r) {
    Close();
    m_resultadoDado.emplace(std::move(r));
    try {
        ConjuntoDados::Open();
    } catch (...) {
        // If the load failed before carregar took the result, it would otherwise be used by a
        // later, unrelated Open.
        m_resultadoDado.reset();
        throw;
    }
    m_resultadoDado.reset();
}

// Closes and runs the query again, then returns to the row with the same key values, or to the
// same RecNo when there is no key or that row is gone.
void Consulta::Refresh() {
    if (!Active()) {
        Open();
        return;
    }
    // Posting comes before the pending check: with cached updates on, the row just posted counts
    // as pending and stops the refresh instead of being lost.
    CheckBrowseMode();
    if (UpdatesPending())
        throw ErroDados(QStringLiteral("Há alterações pendentes: aplique ou cancele antes de atualizar."));
    QStringList chaves;
    for (int i = 0; i < FieldCount(); ++i)
        if (Field(i).InKey())
            chaves << Field(i).FieldName();
    // Key values and RecNo must be read before Close, while there is still a current row.
    QVariantList valores = valoresChaveCorrente();
    int recno = RecNo();
    DisableControls();
    try {
        Close();
        Open();
        if (chaves.isEmpty() || valores.isEmpty() ||
            !Locate(chaves.join(QLatin1Char(';')), QVariant(valores)))
            SetRecNo(recno);
    } catch (...) {
        // The disable count must be undone on failure too, or the views would stay silent from
        // then on.
        EnableControls();
        throw;
    }
    EnableControls();
}

// Depends on carregar having met a column of the table, which is what fills m_infos. A requested
// table with no column in the result has no entry made for it, and then writing is refused.
QString Consulta::nomeQualificado() const {
    auto it = m_infos.find(m_tabelaOid);
    if (!m_tabelaOid || it == m_infos.end() || !it->second)
        throw ErroDados(QStringLiteral("Esta consulta não tem tabela para gravar."));
    return aspas(it->second->esquema) + QLatin1Char('.') + aspas(it->second->nome);
}

void Consulta::preencherPadroes(QVector<QVariant>& valores) {
    ConjuntoDados::preencherPadroes(valores);
    if (!m_padroesDoBanco)
        return;
    QStringList expressoes;
    std::vector<int> campos;
    for (int i = 0; i < FieldCount() && i < int(m_padraoDoCampo.size()); ++i) {
        // A default set on the field wins over the table's own.
        if (m_padraoDoCampo[i].isEmpty() || Field(i).DefaultValue().isValid())
            continue;
        // The expression is the table's own default, read from the catalog.
        expressoes << QStringLiteral("(%1) as c%2").arg(m_padraoDoCampo[i]).arg(i);
        campos.push_back(i);
    }
    if (expressoes.isEmpty())
        return;
    try {
        // All expressions go in one select, such as "select (nextval('s')) as c0, (now()) as c3";
        // campos maps result column k back to its field. A nextval run here uses up a number even
        // if the new record is cancelled.
        bd::Resultado r = m_conexao->executar(QStringLiteral("select ") + expressoes.join(QStringLiteral(", ")));
        for (size_t k = 0; k < campos.size(); ++k)
            valores[campos[k]] = valorDoResultado(r, 0, int(k), Field(campos[k]).DataType());
    } catch (const std::exception& e) {
        throw traduzir(e);
    }
}

// Builds and runs the statement for one row. It indexes valores and originais directly, so the
// row's values must already have been read. It opens no transaction; the callers do.
void Consulta::executarLinha(Operacao op, Linha& linha) {
    const QString tabela = nomeQualificado();
    bd::Parametros p;
    QStringList chaves;
    int n = 0;
    // Names parameters v0, v1... in order of use. Changing qtd to 8 in the row with id 7 takes the
    // key first: update "public"."itens" set "qtd" = :v1 where "id" = :v0 returning *.
    auto novo = [&](const QVariant& v) {
        QString nome = QStringLiteral("v%1").arg(n++);
        p.definir(nome, v);
        return QLatin1Char(':') + nome;
    };
    if (op != Operacao::Inserir) {
        for (int i = 0; i < FieldCount(); ++i) {
            if (!Field(i).InKey())
                continue;
            if (m_colunaDoCampo[i].isEmpty())
                throw ErroDados(QStringLiteral("O campo chave '%1' não pertence à tabela gravada.").arg(Field(i).FieldName()));
            // The original value finds the row even when the key itself was edited. NULL needs "is
            // null", since "= NULL" matches nothing.
            const QVariant& v = linha.originais[i];
            chaves << aspas(m_colunaDoCampo[i]) + (v.isValid() ? QStringLiteral(" = ") + novo(v)
                                                               : QStringLiteral(" is null"));
        }
        if (chaves.isEmpty())
            throw ErroDados(QStringLiteral("A tabela '%1' não tem chave: não é possível gravar.").arg(tabela));
    }
    QString sql;
    if (op == Operacao::Inserir) {
        QStringList cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            const bool atribuido = i < linha.atribuidos.size() && linha.atribuidos[i];
            // An untouched NULL is left out so the table's default applies, while a NULL the user
            // assigned is written as NULL.
            if (m_colunaDoCampo[i].isEmpty() || (!linha.valores[i].isValid() && !atribuido))
                continue;
            cols << aspas(m_colunaDoCampo[i]);
            vals << novo(linha.valores[i]);
        }
        sql = cols.isEmpty() ? QStringLiteral("insert into %1 default values returning *").arg(tabela)
                             : QStringLiteral("insert into %1 (%2) values (%3) returning *")
                                   .arg(tabela, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    } else if (op == Operacao::Alterar) {
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            if (m_colunaDoCampo[i].isEmpty() || linha.valores[i] == linha.originais[i])
                continue;
            sets << aspas(m_colunaDoCampo[i]) + QStringLiteral(" = ") + novo(linha.valores[i]);
        }
        // With no writable field changed there is nothing to send, and the row keeps its values.
        if (sets.isEmpty())
            return;
        sql = QStringLiteral("update %1 set %2 where %3 returning *")
                  .arg(tabela, sets.join(QStringLiteral(", ")), chaves.join(QStringLiteral(" and ")));
    } else {
        sql = QStringLiteral("delete from %1 where %2").arg(tabela, chaves.join(QStringLiteral(" and ")));
    }
    bd::Resultado r;
    try {
        r = m_conexao->executar(sql, p);
    } catch (const std::exception& e) {
        throw traduzir(e);
    }
    // The where clause holds only the key, so zero rows means the statement found nothing to
    // change, for example because the row was deleted or its key altered since it was read.
    if (op != Operacao::Inserir && r.linhasAfetadas() == 0)
        throw ErroDados(QStringLiteral("O registro foi alterado ou excluído por outro usuário (tabela '%1').")
                            .arg(tabela));
    if (op != Operacao::Excluir && r.linhas() == 1) {
        // values the server computed (defaults, triggers) come back to the row
        for (int i = 0; i < FieldCount(); ++i) {
            if (m_colunaDoCampo[i].isEmpty())
                continue;
            int c = -1;
            // Matched by the table's column name, because "returning *" knows nothing of the
            // query's aliases. Fields from other tables or computed by the query keep their old
            // values until a Refresh.
            for (int k = 0; k < r.colunas(); ++k)
                if (r.coluna(k).nome == m_colunaDoCampo[i])
                    c = k;
            if (c >= 0)
                linha.valores[i] = valorDoResultado(r, 0, c, Field(i).DataType());
        }
    }
}

// The transaction is confirmed only when executarLinha returns; an exception leaves before
// confirmar.
void Consulta::gravarLinha(Operacao op, Linha& linha) {
    bd::Transacao t(*m_conexao);
    executarLinha(op, linha);
    t.confirmar();
}

// Writes all pending rows in one transaction. Deletes go first, so an inserted row can take a
// unique value that a deleted one held.
void Consulta::gravarPendentes(std::vector<Linha*>& alteradas, std::vector<Linha>& excluidas) {
    std::vector<Linha> copias;
    copias.reserve(alteradas.size());
    try {
        bd::Transacao t(*m_conexao);
        for (Linha& l : excluidas)
            executarLinha(Operacao::Excluir, l);
        for (Linha* l : alteradas) {
            // executarLinha stores server values in the row it is given, so it works on a copy. If
            // a later row fails, the real rows still hold what the user typed and can be applied
            // again.
            copias.push_back(*l);
            executarLinha(l->status == StatusLinha::Inserida ? Operacao::Inserir : Operacao::Alterar,
                          copias.back());
        }
        t.confirmar();
    } catch (const ErroDados&) {
        throw;
    } catch (const std::exception& e) {
        throw traduzir(e);
    }
    // only now, with everything written, take the server's values
    for (size_t i = 0; i < alteradas.size(); ++i)
        alteradas[i]->valores = copias[i].valores;
}

} // namespace mesalto::dados
