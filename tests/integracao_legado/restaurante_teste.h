#pragma once
// The restaurant the first-generation integration tests import into: stock
// settings, a delivery fee of 6, the emitter's city, products 12 and 13, and
// the payment form "Dinheiro" (its code returned). configuracao2 is left empty.

#include "plataforma/bd/conexao.h"

namespace mesalto::teste {

inline int PrepararRestauranteLegado(bd::Conexao& c) {
    c.executar(QStringLiteral("delete from configuracao"));
    c.executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo, taxaentrega) "
                              "values (true, true, 6)"));
    c.executar(QStringLiteral("delete from configuracao2"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
    c.executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (7, 'Cidade', 'SP', 3550308)"));
    c.executar(QStringLiteral("insert into emitente (codcidade) values (7)"));
    for (int cod : {12, 13})
        c.executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, preco, quantidade) "
                                  "values (:c, :d, 1, 10, 100)"),
                   {{"c", cod}, {"d", QStringLiteral("P%1").arg(cod)}});
    return c.executar(QStringLiteral("insert into formapagamento (descricao) values ('Dinheiro') returning codformapagamento"))
        .unicoValor()
        .toInt();
}

} // namespace mesalto::teste
