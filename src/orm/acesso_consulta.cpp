#include "orm/acesso_consulta.h"

#include "plataforma/bd/erro.h"

namespace mesalto::orm {

using bd::ErroBD;
using bd::TipoErroBD;

QString CampoConsulta::nome() const { return consulta::coluna(*m_q, m_i).nome; }
unsigned CampoConsulta::tipoOid() const { return consulta::coluna(*m_q, m_i).tipoOid; }
bool CampoConsulta::ehNulo() const { return consulta::ehNulo(*m_q, m_i); }
QVariant CampoConsulta::valor() const { return consulta::valor(*m_q, m_i); }
QString CampoConsulta::asString() const { return consulta::texto(*m_q, m_i); }
qint64 CampoConsulta::asInteger() const {
    const QVariant v = valor();
    return v.isNull() ? 0 : v.toLongLong();
}
double CampoConsulta::asFloat() const {
    const QVariant v = valor();
    return v.isNull() ? 0.0 : v.toDouble();
}
bool CampoConsulta::asBoolean() const {
    const QVariant v = valor();
    return !v.isNull() && v.toBool();
}
QDateTime CampoConsulta::asDateTime() const {
    const QVariant v = valor();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

namespace consulta {

namespace {

[[noreturn]] void comoErroBD(const dados::ErroDados& e, const Consulta& q) {
    const TipoErroBD tipo = e.sqlstate().isEmpty() ? TipoErroBD::Uso : ErroBD::tipoDoSqlstate(e.sqlstate());
    ErroBD b(tipo, e.mensagem(), e.sqlstate(), q.SQL());
    b.definirCausaPelaFrase(e.mensagem());
    throw b;
}

template <typename F>
auto traduzindo(const Consulta& q, F&& f) {
    try {
        return f();
    } catch (const dados::ErroDados& e) {
        comoErroBD(e, q);
    }
}

} // namespace

void configurar(Consulta& q) {
    q.SetCachedUpdates(true);
    q.SetPadroesDoBanco(false);
}

int indice(const Consulta& q, const QString& nome) {
    if (!q.Active())
        return -1;
    const dados::Campo* c = q.FindField(nome);
    return c ? c->Index() : -1;
}

std::optional<CampoConsulta> campo(const Consulta& q, const QString& nome) {
    const int i = indice(q, nome);
    if (i < 0)
        return std::nullopt;
    return CampoConsulta(&q, i);
}

const bd::ColunaResultado& coluna(const Consulta& q, int c) {
    const bd::Resultado* r = q.Resultado();
    if (!q.Active() || !r)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Consulta fechada (coluna)"), {}, q.SQL());
    return r->coluna(c);
}

bool ehNulo(const Consulta& q, int c) {
    const int l = q.LinhaDoResultado();
    if (l >= 0)
        return q.Resultado()->ehNulo(l, c);
    return !q.Field(c).Value().isValid();
}

QVariant valor(const Consulta& q, int c) {
    const int l = q.LinhaDoResultado();
    if (l >= 0)
        return q.Resultado()->valor(l, c);
    if (!q.Active())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Consulta fechada (valor)"), {}, q.SQL());
    return q.Field(c).Value();
}

QString texto(const Consulta& q, int c) {
    const int l = q.LinhaDoResultado();
    if (l >= 0)
        return q.Resultado()->texto(l, c);
    const QVariant v = q.Active() ? q.Field(c).Value() : QVariant();
    return v.isNull() ? QString() : v.toString();
}

void abrir(Consulta& q) {
    traduzindo(q, [&] {
        q.Close();
        q.Open();
    });
    // NOT NULL is the server's to refuse, with its own SQLSTATE.
    for (int i = 0; i < q.FieldCount(); ++i)
        q.Field(i).SetRequired(false);
}

qlonglong executar(Consulta& q) {
    return traduzindo(q, [&] { return q.ExecSQL(); });
}

void aplicarAtualizacoes(Consulta& q) {
    traduzindo(q, [&] { q.ApplyUpdates(); });
}

void definirTabela(Consulta& q, const QString& tabela, const QStringList& chaves) {
    q.SetTabelaAtualizacao(tabela);
    q.SetKeyFields(chaves.join(QLatin1Char(';')));
    // Already open: the keys apply now (the table at the next open).
    if (q.Active())
        for (int i = 0; i < q.FieldCount(); ++i)
            q.Field(i).SetInKey(chaves.contains(q.Field(i).FieldName(), Qt::CaseInsensitive));
}

void definirParametro(Consulta& q, const QString& nome, const QVariant& valor) {
    try {
        q.ParamByName(nome, valor);
    } catch (const dados::ErroDados&) {
        // not in this text: the framework binds every value it built
    }
}

void reiniciar(Consulta& q) {
    if (q.Active()) {
        q.Cancel();
        if (q.UpdatesPending())
            q.CancelUpdates();
        q.Close();
    }
    q.LimparParametros();
    q.SetTabelaAtualizacao({});
    q.SetKeyFields({});
    while (q.ControlsDisabled())
        q.EnableControls();
}

} // namespace consulta

} // namespace mesalto::orm
