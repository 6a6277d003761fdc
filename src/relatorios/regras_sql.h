#pragma once
// The row rules the restaurant reports share, written once as SQL pieces.
// Each takes the alias of its table.

#include "relatorios/periodo.h"

namespace mesalto::relatorios::sql {

// The pieces are written so the planner reads their share of rows from the
// columns' statistics ("x is not true" rather than "not coalesce(x, false)",
// which it guesses at a few rows and then loops over every one).

// A table order closed and not cancelled.
inline QString PedidoFechado(const QString& p) {
    return QStringLiteral("(%1.fechado and %1.cancelado is not true)").arg(p);
}
inline QString EntregaFechada(const QString& e) { return QStringLiteral("(%1.status = 'Fechada')").arg(e); }

// An item of a closed table order that counts as sold (p: its order).
inline QString ItemMesaValido(const QString& i, const QString& p) {
    return QStringLiteral("(%1.situacao = 'Válido' and (%1.sequenciaacrescimo = 0 or %1.sequenciaacrescimo is null) "
                          "and %1.rodizio is not true and %3 and coalesce(%2.valortotalgeral, 0) > 0)")
        .arg(i, p, PedidoFechado(p));
}
inline QString ItemEntregaValido(const QString& i) {
    return QStringLiteral("(%1.cancelado is not true and (%1.sequenciaacrescimo = 0 or %1.sequenciaacrescimo is null))")
        .arg(i);
}

// The number a delivery or counter order prints: the daily number when the
// settings number by day and it was given one, else the order's code.
inline QString NumeroEntrega(const QString& e) {
    return QStringLiteral(
               "(case when coalesce((select sequenciadiaria from configuracao order by codconfiguracao limit 1), false) "
               "and %1.tipo = 'ENTREGA' and coalesce(%1.sequenciadiariaentrega, 0) > 0 then %1.sequenciadiariaentrega "
               "when coalesce((select sequenciadiaria from configuracao order by codconfiguracao limit 1), false) "
               "and %1.tipo = 'BALCAO' and coalesce(%1.sequenciadiariabalcao, 0) > 0 then %1.sequenciadiariabalcao "
               "else %1.codentrega end)")
        .arg(e);
}

// A table's name as its number for ordering; a name that is no number sorts
// after the numbered tables (NULL) instead of failing the report.
inline QString OrdemMesa(const QString& m) {
    return QStringLiteral("(case when trim(%1.nome) ~ '^[0-9]{1,9}$' then cast(trim(%1.nome) as integer) end) "
                          "nulls last, %1.nome")
        .arg(m);
}

inline QString TipoEntrega(const QString& e) {
    return QStringLiteral("(case when coalesce(%1.ficha, false) then 'FICHA' when coalesce(%1.fichaapp, false) "
                          "then 'FICHA APP' when coalesce(%1.ingressoapp, false) then 'INGRESSO' else %1.tipo end)")
        .arg(e);
}

inline QString PagamentoValido(const QString& pg) { return QStringLiteral("not coalesce(%1.cancelado, false)").arg(pg); }
inline QString PagoLiquido(const QString& pg) {
    return QStringLiteral("(coalesce(%1.valorpago, 0) - coalesce(%1.troco, 0))").arg(pg);
}

} // namespace mesalto::relatorios::sql
