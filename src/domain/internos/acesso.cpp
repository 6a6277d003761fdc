/*
 * Saves, changes and deletes entities of any type by way of their metadata, which supplies the
 * table, columns and key. An integer key of 0 marks an entity as not yet stored:
 * inserirOuAtualizar chooses by it, and the inserts replace it with the generated key. inserir
 * handles one entity; inserirVarios writes many of one type in few statements.
 */
#include "domain/internos/acesso.h"
#include "plataforma/nucleo/frase_operador.h"

#include "orm/mapeamento.h"
#include "orm/valores_sql.h"

#include <QStringList>
#include <algorithm>

#include <stdexcept>

namespace mesalto::domain::internos {

namespace generico = orm::acesso_generico;
using orm::TipoValor;
using orm::TqvPropriedade;

namespace {

const TqvPropriedade& chave(const orm::TqvMetadados& m) {
    for (const auto& p : m.Propriedades)
        if (p.IsCampoChave(true))
            return p;
    throw erros::ErroOperadorComo<std::logic_error>("entidade sem chave: {entidade}", {{"entidade", m.NomeClasse}});
}

// A key of another type is never taken as new, so inserirOuAtualizar always updates such an
// entity.
bool chaveNova(const TqvPropriedade& pk, const orm::TqvEntidade& e) {
    return pk.Tipo == TipoValor::Integer && pk.Ref<int>(e) == 0;
}

void executar(bd::Conexao& c, const generico::Comando& cmd) {
    if (!cmd.sql.isEmpty())
        generico::Executar(c, cmd.sql, cmd.params);
}

// Rows per INSERT: keeps the bound values well under PostgreSQL's 65535.
constexpr size_t LinhasPorLote = 500;

} // namespace

QString selectDe(const orm::TqvMetadados& m, const QStringList& colunas) {
    return generico::Select(m, colunas);
}

void preencher(orm::TqvEntidade& e, const bd::Resultado& r, int linha) {
    generico::MapaResultado(e.metadados(), r).Preencher(linha, e);
}

void inserir(bd::Conexao& c, orm::TqvEntidade& e) {
    const auto& m = e.metadados();
    // Called only for its exception: an entity type without a key is refused before any key is
    // generated.
    chave(m);
    const bool gerada = generico::GerarPKPg(c, m, e);
    try {
        executar(c, generico::InsertItem(m, e));
    } catch (...) {
        // A key left in the entity would turn the caller's next
        // inserirOuAtualizar into an update of a row that does not exist.
        if (gerada)
            orm::mapeamento::SetPKPg(m, e, 0);
        throw;
    }
}

// The metadata of the first item serves for all, so the items must be of one type. lote runs once
// per statement with the rows that statement returned, not once per item.
void inserirVarios(bd::Conexao& c, const std::vector<orm::TqvEntidade*>& itens, const QString& retorno,
                   const std::function<void(const bd::Resultado&)>& lote, const QString& com,
                   const bd::Parametros& parametrosCom) {
    if (itens.empty())
        return;
    const auto& m = itens.front()->metadados();
    const TqvPropriedade* pk = &chave(m);
    const QString tabela = m.TabelaNamePg.trimmed().toLower();
    const QString colChave = pk->GetNomeCampoTabela(true, false);

    // One row without its key takes the column's default in the insert and
    // reads it back, instead of a statement of its own for the sequence.
    const bool chavePeloPadrao = itens.size() == 1 && chaveNova(*pk, *itens.front());
    int semChave = 0;
    for (auto* e : itens)
        if (pk->Ref<int>(*e) == 0)
            ++semChave;
    // All missing keys come from one statement: with 3 of 10 items lacking one, three values are
    // drawn and handed out in list order, and the other seven keep theirs.
    if (semChave > 0 && !chavePeloPadrao) {
        const auto r = c.executar(QStringLiteral("select nextval(pg_get_serial_sequence(:t, :k)) "
                                                 "from generate_series(1, :n)"),
                                  {{QStringLiteral("t"), tabela}, {QStringLiteral("k"), colChave},
                                   {QStringLiteral("n"), semChave}});
        int i = 0;
        for (auto* e : itens)
            if (pk->Ref<int>(*e) == 0)
                pk->Ref<int>(*e) = r.valor(i++, 0).toInt();
    }

    auto props = orm::valores_sql::PropriedadesInsert(m, true, true);
    // The key must be among the columns even when the property list leaves it out, as the values
    // drawn above would not be written otherwise.
    if (std::find(props.begin(), props.end(), pk) == props.end())
        props.insert(props.begin(), pk);
    QStringList cols;
    for (const auto* p : props)
        cols << p->GetNomeCampoTabela(true, false);
    // The key goes last so it can be read from the last column, whatever the caller asked to have
    // returned.
    QString devolver = retorno;
    if (chavePeloPadrao)
        devolver += (devolver.isEmpty() ? QString() : QStringLiteral(", ")) + colChave;

    // 1200 items go out as 500, 500 and 200. At 500 rows, 131 columns bind 65500 values, just
    // within the limit.
    for (size_t ini = 0; ini < itens.size(); ini += LinhasPorLote) {
        const size_t fim = std::min(itens.size(), ini + LinhasPorLote);
        QStringList linhas;
        // com and its parameters belong to the first statement only; later batches start with
        // none.
        bd::Parametros par = ini == 0 ? parametrosCom : bd::Parametros{};
        int n = 0;
        for (size_t i = ini; i < fim; ++i) {
            QStringList vals;
            for (const auto* p : props) {
                if (chavePeloPadrao && p == pk) {
                    vals << QStringLiteral("default");
                    continue;
                }
                // Numbering restarts with each batch as p0, p1 and so on, so parametrosCom must
                // not use those names.
                const QString nome = QStringLiteral("p%1").arg(n++);
                par.definir(nome, orm::valores_sql::ValorParaVariant(*p, *itens[i], true));
                vals << QLatin1Char(':') + nome;
            }
            linhas << QLatin1Char('(') + vals.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        const auto r = c.executar((ini == 0 && !com.isEmpty() ? com + QLatin1Char(' ') : QString()) +
                                      QStringLiteral("insert into ") + tabela + QStringLiteral(" (") +
                                      cols.join(QStringLiteral(", ")) + QStringLiteral(") values ") +
                                      linhas.join(QStringLiteral(", ")) +
                                      (devolver.isEmpty() ? QString() : QStringLiteral(" returning ") + devolver),
                                  par);
        if (chavePeloPadrao)
            pk->Ref<int>(*itens.front()) = r.valor(0, r.colunas() - 1).toInt();
        if (lote)
            lote(r);
    }
}

void atualizar(bd::Conexao& c, const orm::TqvEntidade& e) {
    executar(c, generico::Update(e.metadados(), e));
}

// Relies on inserir putting the key back to 0 after a failure, so that trying again inserts once
// more.
void inserirOuAtualizar(bd::Conexao& c, orm::TqvEntidade& e) {
    if (chaveNova(chave(e.metadados()), e))
        inserir(c, e);
    else
        atualizar(c, e);
}

void excluir(bd::Conexao& c, const orm::TqvEntidade& e) {
    executar(c, generico::DeleteItem(e.metadados(), e));
}

} // namespace mesalto::domain::internos
