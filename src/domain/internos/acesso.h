#pragma once
// Reading and writing entities by their declarations, with every value bound
// as a parameter, for the routines of this module that work on a connection
// and an entity rather than a data access object. The statements, the NULL
// rules and the record mapping are the persistence framework's
// (orm/acesso_generico.h): select list and joins, insert, update and key
// columns, reading rules.

#include "orm/acesso_generico.h"
#include "orm/entidade.h"
#include "plataforma/bd/conexao.h"

#include <functional>
#include <memory>
#include <vector>

namespace mesalto::domain::internos {

// "SELECT <declared columns> FROM <table> <alias> <joins>"; `colunas` limits
// the list to those properties (names as declared, case ignored) when not empty.
QString selectDe(const orm::TqvMetadados& m, const QStringList& colunas = {});
// Fills `e` from row `linha`; result columns without a property are skipped,
// and a NULL leaves number and date properties as the entity held them.
void preencher(orm::TqvEntidade& e, const bd::Resultado& r, int linha);

// Inserts; an integer key of 0 takes the next value of the column's sequence,
// written back into the entity (and set to 0 again when the insert fails).
void inserir(bd::Conexao& c, orm::TqvEntidade& e);
// Inserts every entity (of one class) in one statement, in batches under the
// parameter limit. Integer keys of 0 take the next values of the key column's
// sequence, taken in one statement beforehand (a single entity takes the
// column's default in the insert itself), written back into the entities.
// `retorno`, when given, is the RETURNING list, each batch's rows handed to `lote`
// (the key read back comes after those columns). `com`, when given, is a WITH
// clause run by the first batch's statement, with its own parameters (names
// other than p0, p1, ...).
void inserirVarios(bd::Conexao& c, const std::vector<orm::TqvEntidade*>& itens, const QString& retorno = {},
                   const std::function<void(const bd::Resultado&)>& lote = {}, const QString& com = {},
                   const bd::Parametros& parametrosCom = {});
// Updates every updatable column of the row selected by the key.
void atualizar(bd::Conexao& c, const orm::TqvEntidade& e);
// Insert when the integer key is 0, else update.
void inserirOuAtualizar(bd::Conexao& c, orm::TqvEntidade& e);
void excluir(bd::Conexao& c, const orm::TqvEntidade& e);

template <class E>
orm::ListaEntidades<E> ler(bd::Conexao& c, const QString& resto, const bd::Parametros& p = {},
                           const QStringList& colunas = {}) {
    const auto r = c.executar(selectDe(E::qv_metadados(), colunas) + QLatin1Char(' ') + resto, p);
    const orm::acesso_generico::MapaResultado mapa(E::qv_metadados(), r);
    orm::ListaEntidades<E> lista;
    for (int i = 0; i < r.linhas(); ++i) {
        auto e = std::make_unique<E>();
        mapa.Preencher(i, *e);
        lista.push_back(std::move(e));
    }
    return lista;
}

// The first row read, or a new empty entity.
template <class E>
std::unique_ptr<E> primeiro(bd::Conexao& c, const QString& resto, const bd::Parametros& p = {},
                            const QStringList& colunas = {}) {
    auto l = ler<E>(c, resto + QStringLiteral(" limit 1"), p, colunas);
    return l.empty() ? std::make_unique<E>() : std::move(l.front());
}

} // namespace mesalto::domain::internos
