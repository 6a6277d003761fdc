#include "orm/query.h"

#include "orm/pool_query.h"

namespace mesalto::orm {

namespace {

bool textoEmBranco(const QString& s) {
    for (QChar c : s)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}

// Marks the characters of s that are at top level (outside quotes and parentheses).
std::vector<bool> nivelSuperior(const QString& s) {
    std::vector<bool> topo(size_t(s.size()), false);
    int prof = 0;
    QChar aspas;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            continue;
        }
        if (c == QLatin1Char('('))
            ++prof;
        else if (c == QLatin1Char(')'))
            prof = qMax(0, prof - 1);
        else
            topo[size_t(i)] = prof == 0;
    }
    return topo;
}

} // namespace

qsizetype posicaoPalavraSql(const QString& sql, const QString& palavra) {
    const auto topo = nivelSuperior(sql);
    qsizetype pos = sql.lastIndexOf(palavra, -1, Qt::CaseInsensitive);
    while (pos >= 0) {
        if (topo[size_t(pos)])
            return pos;
        if (pos == 0)
            break;
        pos = sql.lastIndexOf(palavra, pos - 1, Qt::CaseInsensitive);
    }
    return -1;
}

bool TqvQuery::ProvedorMySQL(const QString& provedor) {
    return provedor.toUpper() == QStringLiteral("MYSQL");
}

TqvQuery::TqvQuery(bd::Conexao& aConnection, bool CriaConMy, const QString& provedor)
    : m_mysql(ProvedorMySQL(provedor)), m_conn(&aConnection), m_query(aConnection) {
    consulta::configurar(m_query);
    if (m_mysql && CriaConMy) {
        m_privada = std::make_unique<bd::Conexao>(aConnection.parametros());
        m_finalizar = true;
        m_conn = m_privada.get();
        m_query.SetConexao(*m_conn);
    }
}

TqvQuery::~TqvQuery() {
    m_query.Close();
    if (m_finalizar && m_privada)
        TqvPoolQuery::LiberarConexao(m_privada.get());
}

std::unique_ptr<TqvQuery> TqvQuery::New(bd::Conexao& aConnection, bool CriaConMy) {
    return std::make_unique<TqvQuery>(aConnection, CriaConMy);
}

TqvQuery& TqvQuery::AddWhere(const QString& aValue) {
    QString sql = m_query.SQL();
    qsizetype fimWhere = sql.size();
    for (const char* p : {" group by ", " order by ", " limit "}) {
        const qsizetype q = posicaoPalavraSql(sql, QLatin1String(p));
        if (q >= 0 && q < fimWhere)
            fimWhere = q;
    }
    const qsizetype w = posicaoPalavraSql(sql, QStringLiteral(" where "));
    QString cond = (w >= 0 && w < fimWhere) ? QStringLiteral(" and (%1) ").arg(aValue)
                                            : QStringLiteral(" where %1 ").arg(aValue);
    sql.insert(fimWhere, cond);
    m_query.SetSQL(sql);
    return *this;
}

TqvQuery& TqvQuery::DeleteWhere() {
    QString sql = m_query.SQL();
    const qsizetype w = posicaoPalavraSql(sql, QStringLiteral(" where "));
    if (w < 0)
        return *this;
    qsizetype fim = sql.size();
    for (const char* p : {" group by ", " order by ", " limit "}) {
        const qsizetype q = posicaoPalavraSql(sql, QLatin1String(p));
        if (q > w && q < fim)
            fim = q;
    }
    sql.remove(w, fim - w);
    m_query.SetSQL(sql);
    return *this;
}

TqvQuery& TqvQuery::OrderBy(const QString& aOrder) {
    QString sql = m_query.SQL();
    const qsizetype o = posicaoPalavraSql(sql, QStringLiteral(" order by "));
    if (o >= 0) {
        qsizetype fim = posicaoPalavraSql(sql, QStringLiteral(" limit "));
        if (fim < o)
            fim = sql.size();
        sql.remove(o, fim - o);
        sql.insert(o, QStringLiteral(" order by  %1 ").arg(aOrder));
    } else {
        sql += QStringLiteral(" order by  %1").arg(aOrder);
    }
    m_query.SetSQL(sql);
    return *this;
}

TqvQuery& TqvQuery::Open(const QString& aSQL) {
    m_query.Close();
    if (!textoEmBranco(aSQL))
        m_query.SetSQL(aSQL);
    consulta::abrir(m_query);
    return *this;
}

TqvQuery& TqvQuery::ExecSQL(const QString& aSQL) {
    if (!textoEmBranco(aSQL))
        m_query.SetSQL(aSQL);
    consulta::executar(m_query);
    return *this;
}

TqvQuery& TqvQuery::InsertOrEdit() {
    if (m_query.RecordCount() > 0)
        m_query.Edit();
    else
        m_query.Append();
    return *this;
}

TqvQuery& TqvQuery::ApplyUpdates() {
    consulta::aplicarAtualizacoes(m_query);
    return *this;
}

} // namespace mesalto::orm
