#include "orm/acesso_generico.h"

#include "orm/erros.h"
#include "orm/mapeamento.h"
#include "orm/sql.h"
#include "orm/valores_sql.h"

namespace mesalto::orm::acesso_generico {

namespace {

std::vector<const TqvPropriedade*> comTeste(const TqvMetadados& m,
                                            bool (TqvPropriedade::*teste)(bool) const) {
    std::vector<const TqvPropriedade*> r;
    for (const auto& p : m.Propriedades)
        if ((p.*teste)(true))
            r.push_back(&p);
    return r;
}

void exigirChave(const TqvMetadados& m, const std::vector<const TqvPropriedade*>& chaves,
                 const char* operacao) {
    if (chaves.empty())
        throw ErroOrm(QStringLiteral("%1.%2: a entidade não declara chave")
                          .arg(m.NomeClasse, QLatin1String(operacao)));
}

} // namespace

MapaResultado::MapaResultado(const TqvMetadados& m, const bd::Resultado& r) : m_r(r) {
    m_pares.reserve(64);
    for (const auto& p : m.Propriedades) {
        const int c = r.indiceColuna(p.GetNomeResultado(true));
        if (c < 0)
            continue;
        const auto& col = r.coluna(c);
        m_pares.push_back({&p, c, FlagsCampo::De(p, true), col.nome, tipoColunaDoOid(col.tipoOid)});
    }
}

void MapaResultado::Preencher(int linha, TqvEntidade& e) const {
    for (const Par& par : m_pares)
        SetValorDoCampo(par.flags, CampoDataset{par.nome, par.tipo, m_r.valor(linha, par.coluna)},
                        *par.prop, e);
    AbrirSegredosDaEntidade(e);
}

QString Select(const TqvMetadados& m, const QStringList& propriedades) {
    TqvSQLBase s(m, true);
    QString sql;
    if (propriedades.isEmpty()) {
        s.Select(sql);
        return sql;
    }
    // The framework picks columns by look-up name (alias or column); callers
    // here name properties.
    QStringList nomes;
    for (const auto& p : m.Propriedades)
        if (propriedades.contains(p.Nome, Qt::CaseInsensitive))
            nomes << p.GetNomeLocalizar();
    s.Select(nomes, sql);
    return sql;
}

Comando InsertItem(const TqvMetadados& m, const TqvEntidade& e) {
    Comando c;
    TqvSQLBase(m, true).InsertItem(false, e, c.sql, &c.params);
    return c;
}

Comando Update(const TqvMetadados& m, const TqvEntidade& e) {
    const auto sets = comTeste(m, &TqvPropriedade::IsCampoUpdate);
    const auto chaves = comTeste(m, &TqvPropriedade::IsCampoChave);
    exigirChave(m, chaves, "Update");
    Comando c;
    if (sets.empty())
        return c;
    TqvSQLBase(m, true).Update(e, c.sql, &c.params);
    return c;
}

Comando DeleteItem(const TqvMetadados& m, const TqvEntidade& e) {
    const auto chaves = comTeste(m, &TqvPropriedade::IsCampoChave);
    exigirChave(m, chaves, "Delete");
    Comando c;
    QString tabela, onde;
    TqvRTTIBase(m, true).TableName(tabela, false);
    valores_sql::WhereChave(m, true, e, false, onde, &c.params);
    c.sql = QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") + onde;
    return c;
}

bool GerarPKPg(bd::Conexao& c, const TqvMetadados& m, TqvEntidade& e) {
    QString tabela, coluna;
    if (!mapeamento::PKPgParaGerar(m, true, e, tabela, coluna))
        return false;
    const QVariant id =
        c.executar(QStringLiteral("select nextval(pg_get_serial_sequence(:t, :c))"),
                   {{QStringLiteral("t"), tabela.trimmed()}, {QStringLiteral("c"), coluna}})
            .unicoValor();
    if (VariantNulo(id) || id.toLongLong() <= 0)
        return false;
    mapeamento::SetPKPg(m, e, id.toLongLong());
    return true;
}

bd::Resultado Executar(bd::Conexao& c, const QString& sql, const ListaParametros& params) {
    bd::Parametros par;
    for (const auto& p : params)
        par.definir(p.Nome, p.Valor);
    return c.executar(sql, par);
}

} // namespace mesalto::orm::acesso_generico
