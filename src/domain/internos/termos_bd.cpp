/*
 * Forwards the connection, statement and parameter list unchanged to the persistence framework's
 * Executar and returns its result.
 */
#include "domain/internos/termos_bd.h"

#include "orm/acesso_generico.h"

namespace mesalto::domain::internos {

bd::Resultado executarComParametros(bd::Conexao& c, const QString& sql,
                                    const orm::ListaParametros& p) {
    return orm::acesso_generico::Executar(c, sql, p);
}

} // namespace mesalto::domain::internos
