#include "domain/internos/acesso.h"

#include "orm/valores_sql.h"

#include <QStringList>
#include <stdexcept>

namespace mesalto::domain::internos {

using orm::TipoValor;
using orm::TqvPropriedade;

namespace {

QString nomeTabela(const orm::TqvMetadados& m) { return m.TabelaNamePg.trimmed().toLower(); }

const TqvPropriedade* chave(const orm::TqvMetadados& m) {
    for (const auto& p : m.Propriedades)
        if (p.IsCampoChave(true))
            return &p;
    throw std::logic_error(("entidade sem chave: " + m.NomeClasse).toStdString());
}

QVariant valorParam(const TqvPropriedade& p, const orm::TqvEntidade& e) {
    if (p.IsFotoBytea()) {
        const QString b64 = p.Ref<QString>(e);
        return b64.isEmpty() ? QVariant() : QVariant(QByteArray::fromBase64(b64.toLatin1()));
    }
    return orm::valores_sql::ValorParaVariant(p, e, true);
}

template <class T>
void definirNullable(const TqvPropriedade& p, orm::TqvEntidade& e, const QVariant& v) {
    p.Ref<orm::Nullable<T>>(e) = orm::Nullable<T>(v);
}

void definir(const TqvPropriedade& p, orm::TqvEntidade& e, const QVariant& v) {
    const bool nulo = !v.isValid() || v.isNull();
    switch (p.Tipo) {
    case TipoValor::Integer: p.Ref<int>(e) = nulo ? 0 : v.toInt(); break;
    case TipoValor::Int64: p.Ref<qint64>(e) = nulo ? 0 : v.toLongLong(); break;
    case TipoValor::Boolean: p.Ref<bool>(e) = !nulo && v.toBool(); break;
    case TipoValor::Double: p.Ref<double>(e) = nulo ? 0.0 : v.toDouble(); break;
    case TipoValor::DateTime: p.Ref<QDateTime>(e) = nulo ? QDateTime() : v.toDateTime(); break;
    case TipoValor::Date: p.Ref<QDate>(e) = nulo ? QDate() : v.toDate(); break;
    case TipoValor::Time: p.Ref<QTime>(e) = nulo ? QTime() : v.toTime(); break;
    case TipoValor::String:
        if (p.IsFotoBytea())
            p.Ref<QString>(e) = nulo ? QString() : QString::fromLatin1(v.toByteArray().toBase64());
        else
            p.Ref<QString>(e) = nulo ? QString() : v.toString();
        break;
    case TipoValor::Nullable:
        switch (p.TipoInterno) {
        case TipoValor::Integer: definirNullable<int>(p, e, v); break;
        case TipoValor::Int64: definirNullable<qint64>(p, e, v); break;
        case TipoValor::Boolean: definirNullable<bool>(p, e, v); break;
        case TipoValor::Double: definirNullable<double>(p, e, v); break;
        case TipoValor::DateTime: definirNullable<QDateTime>(p, e, v); break;
        case TipoValor::Date: definirNullable<QDate>(p, e, v); break;
        case TipoValor::Time: definirNullable<QTime>(p, e, v); break;
        case TipoValor::String: definirNullable<QString>(p, e, v); break;
        default: break;
        }
        break;
    default: break; // objects and lists are never columns
    }
}

} // namespace

QString selectDe(const orm::TqvMetadados& m, const QStringList& colunas) {
    QStringList itens;
    for (const auto& p : m.Propriedades) {
        if (!p.IsCampoSelect(true) || p.Tipo == TipoValor::Objeto || p.Tipo == TipoValor::Lista)
            continue;
        if (!colunas.isEmpty() && !colunas.contains(p.Nome, Qt::CaseInsensitive))
            continue;
        itens << p.GetCampoSelect(true);
    }
    return QStringLiteral("select ") + itens.join(QStringLiteral(", ")) + QStringLiteral(" from ") + nomeTabela(m) +
           QLatin1Char(' ') + m.TabelaAlias.toLower() + QLatin1Char(' ') + m.JoinPg.toLower();
}

void preencher(orm::TqvEntidade& e, const bd::Resultado& r, int linha) {
    const auto& m = e.metadados();
    for (const auto& p : m.Propriedades) {
        if (!p.IsCampoSelect(true) || p.Tipo == TipoValor::Objeto || p.Tipo == TipoValor::Lista)
            continue;
        const int col = r.indiceColuna(p.GetNomeResultado(true));
        if (col >= 0)
            definir(p, e, r.valor(linha, col));
    }
}

void inserir(bd::Conexao& c, orm::TqvEntidade& e) {
    const auto& m = e.metadados();
    const TqvPropriedade* pk = chave(m);
    QStringList cols, vals;
    bd::Parametros par;
    for (const TqvPropriedade* p : orm::valores_sql::PropriedadesInsert(m, true, true)) {
        if (p == pk && p->Tipo == TipoValor::Integer && p->Ref<int>(e) == 0)
            continue;
        const QString nome = QStringLiteral("p%1").arg(par.itens().size());
        cols << p->GetNomeCampoTabela(true, false);
        vals << QLatin1Char(':') + nome;
        par.definir(nome, valorParam(*p, e));
    }
    const QString sql = QStringLiteral("insert into ") + nomeTabela(m) +
                        (cols.isEmpty() ? QStringLiteral(" default values")
                                        : QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                                              QStringLiteral(") values (") + vals.join(QStringLiteral(", ")) +
                                              QLatin1Char(')')) +
                        QStringLiteral(" returning ") + pk->GetNomeCampoTabela(true, false);
    const auto r = c.executar(sql, par);
    definir(*pk, e, r.unicoValor());
}

void atualizar(bd::Conexao& c, const orm::TqvEntidade& e) {
    const auto& m = e.metadados();
    QStringList sets, onde;
    bd::Parametros par;
    for (const auto& p : m.Propriedades) {
        if (p.Tipo == TipoValor::Objeto || p.Tipo == TipoValor::Lista)
            continue;
        const bool ehSet = p.IsCampoUpdate(true);
        const bool ehChave = p.IsCampoChave(true);
        if (!ehSet && !ehChave)
            continue;
        const QString nome = QStringLiteral("p%1").arg(par.itens().size());
        par.definir(nome, valorParam(p, e));
        (ehChave ? onde : sets) << p.GetNomeCampoTabela(true, false) + QStringLiteral(" = :") + nome;
    }
    if (sets.isEmpty() || onde.isEmpty())
        return;
    c.executar(QStringLiteral("update ") + nomeTabela(m) + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" where ") + onde.join(QStringLiteral(" and ")),
               par);
}

void inserirOuAtualizar(bd::Conexao& c, orm::TqvEntidade& e) {
    const TqvPropriedade* pk = chave(e.metadados());
    if (pk->Tipo == TipoValor::Integer && pk->Ref<int>(e) == 0)
        inserir(c, e);
    else
        atualizar(c, e);
}

void excluir(bd::Conexao& c, const orm::TqvEntidade& e) {
    const auto& m = e.metadados();
    QStringList onde;
    bd::Parametros par;
    for (const auto& p : m.Propriedades) {
        if (!p.IsCampoChave(true))
            continue;
        const QString nome = QStringLiteral("p%1").arg(par.itens().size());
        par.definir(nome, valorParam(p, e));
        onde << p.GetNomeCampoTabela(true, false) + QStringLiteral(" = :") + nome;
    }
    c.executar(QStringLiteral("delete from ") + nomeTabela(m) + QStringLiteral(" where ") +
                   onde.join(QStringLiteral(" and ")),
               par);
}

} // namespace mesalto::domain::internos
