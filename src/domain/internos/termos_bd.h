#pragma once
// Update and delete by terms (SET terms and WHERE terms of the persistence
// framework), each value bound, run on a connection; and the single-row reads
// of the settings and till routines.

#include "domain/internos/acesso.h"
#include "plataforma/nucleo/frase_operador.h"
#include "orm/sql.h"
#include "orm/termos.h"
#include "plataforma/bd/conexao.h"

#include <stdexcept>
#include <vector>

namespace mesalto::domain::internos {

// Runs a statement built with ":p_n" markers and its parameter list.
bd::Resultado executarComParametros(bd::Conexao& c, const QString& sql, const orm::ListaParametros& p);

template <class E>
void atualizarPorTermos(bd::Conexao& c, const std::vector<orm::TCampoValor>& sets,
                        const std::vector<orm::TCampoValor>& chaves) {
    orm::TqvSQL<E> s(true);
    QString sql;
    orm::ListaParametros p;
    s.Update(sets, chaves, sql, &p);
    executarComParametros(c, sql, p);
}

template <class E>
void excluirPorTermos(bd::Conexao& c, const std::vector<orm::TCampoValor>& chaves) {
    orm::TqvSQL<E> s(true);
    QString sql;
    orm::ListaParametros p;
    s.Delete(chaves, 0, sql, &p);
    executarComParametros(c, sql, p);
}

// The first row read (only `colunas`, by property name), or std::out_of_range
// when the read gives none: the callers treat a missing row as an error.
template <class E>
std::unique_ptr<E> primeiraLinha(bd::Conexao& c, const QString& resto, const bd::Parametros& p,
                                 const QStringList& colunas) {
    auto l = ler<E>(c, resto + QStringLiteral(" limit 1"), p, colunas);
    if (l.empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Índice fora do intervalo: nenhuma linha em {tabela}",
                                  {{"tabela", E::qv_metadados().TabelaNamePg.trimmed()}});
    return std::move(l.front());
}

} // namespace mesalto::domain::internos
