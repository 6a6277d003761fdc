#pragma once
// Small helpers shared by the delivery routines.

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/frase_operador.h"
#include "plataforma/nucleo/currency.h"

namespace mesalto::entrega::internos {

// A money cell exactly as the server sent it; 0 for NULL.
inline Currency moeda(const bd::Resultado& r, int linha, int coluna) {
    return r.ehNulo(linha, coluna) ? Currency() : Currency::deTexto(r.texto(linha, coluna));
}

// Locks the order row (first in the lock order: order, items, stock); false
// when it does not exist.
inline bool travarEntrega(bd::Conexao& c, int CodEntrega) {
    return c.executar(QStringLiteral("select codentrega from entrega where codentrega = :e for update"),
                      {{QStringLiteral("e"), CodEntrega}})
               .linhas() > 0;
}

// Locks the order and answers whether its items may still change: a screen
// opened before another terminal closed or cancelled it must not write into it.
inline bool travarEntregaEmAberto(bd::Conexao& c, int CodEntrega) {
    const auto r = c.executar(QStringLiteral("select coalesce(status, '') from entrega where codentrega = :e for update"),
                              {{QStringLiteral("e"), CodEntrega}});
    if (!r.linhas())
        return false;
    const QString status = r.valor(0, 0).toString();
    return status != QLatin1String("Cancelada") && status != QLatin1String("Fechada");
}

inline erros::FraseSistema TextoEntregaEncerrada() {
    return erros::Frase("Este pedido foi fechado ou cancelado em outro terminal. Confira o pedido.");
}

// A Boolean setting of the first configuracao / configuracao2 row; the column
// name is the caller's own constant.
inline bool ligada(bd::Conexao& c, const char* Tabela, const char* Coluna) {
    const auto r = c.executar(QStringLiteral("select coalesce(%1, false) from %2 order by codconfiguracao limit 1")
                                  .arg(QLatin1String(Coluna), QLatin1String(Tabela)));
    return r.linhas() && r.valor(0, 0).toBool();
}

} // namespace mesalto::entrega::internos
