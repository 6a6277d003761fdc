#pragma once
// SQL fragments the V2 delivery screens' queries share. Texts are built by
// the server in the Brazilian form whatever its locale.

#include <QString>

namespace mesalto::entrega::internos {

// A quantity as text: whole without decimals, else up to 3 decimals with
// trailing zeros cut and a decimal comma.
inline QString SqlQuantidadeTexto(const QString& e) {
    return QStringLiteral("(case when %1 = trunc(%1) then trunc(%1)::bigint::text else "
                          "replace(rtrim(rtrim(to_char(%1, 'FM999999990.000'), '0'), '.'), '.', ',') end)")
        .arg(e);
}

// Money with thousands grouping and two decimals ("1.234,50").
inline QString SqlMoedaTexto(const QString& e) {
    return QStringLiteral("translate(to_char(coalesce(%1, 0), 'FM999,999,990.00'), ',.', '.,')").arg(e);
}

} // namespace mesalto::entrega::internos
