#include "domain/internos/termos_bd.h"

namespace mesalto::domain::internos {

bd::Resultado executarComParametros(bd::Conexao& c, const QString& sql, const orm::ListaParametros& p) {
    bd::Parametros par;
    for (const auto& x : p)
        par.definir(x.Nome, x.Valor);
    return c.executar(sql, par);
}

} // namespace mesalto::domain::internos
