#pragma once
// A month of customers for the dashboard's marketing page, over the sales of
// vendas_bi.h (the period ends on 31/03/2025): two loyal customers, an
// occasional one, a new one, two past their rhythm, one gone for months, one
// linked only by a birthday and a walk-in; last year's Easter week with the
// bar selling more. With `restaurante`, tables and deliveries too: a loyal
// table customer, one who stopped ordering, weak Tuesdays and deliveries in
// three named neighbourhoods. Customer codes 801 to 830, sales from 8000.

#include "suporte/vendas_bi.h"

namespace mesalto::teste {

inline void SemearMarketingBI(bd::Conexao& c, bool restaurante) {
    ExecutarBI(c, QString::fromUtf8(
        "insert into cliente (codcliente, razaosocialnome, celular, telefone, bairro, nascimento) values"
        " (801, 'MARIA DA SILVA SANTOS', '11987654321', null, 'Centro', '1985-04-08'),"
        " (802, 'JOÃO PEREIRA', '1132221111', null, 'Jardim América', null),"
        " (803, 'ANA LUIZA COSTA', '21988776655', null, 'Centro', '1990-04-01'),"
        " (804, 'PEDRO ALVES', '31999887766', null, 'Vila Nova', null),"
        " (805, 'CARLOS O''BRIEN', '11 95555-4444', null, 'Centro', null),"
        " (806, 'LUCIA FERNANDES', null, '11 3333-2222', null, null),"
        " (807, 'ROBERTO LIMA', '11 94444-3333', null, 'Vila Nova', null),"
        " (808, 'FERNANDA SOUZA', '11 93333-2222', null, null, '1992-04-15'),"
        " (809, 'CONSUMIDOR FINAL', null, null, null, null)"));
    int cod = 8000;
    auto venda = [&](int cliente, QDate dia, double valor) {
        c.executar(QStringLiteral("insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcfop,"
                                  " codcaixa, codoperador, codcliente, valortotalnf, descontoacrescimoproduto,"
                                  " descontoitens, acrescimoitens, codformapagamento)"
                                  " values (:c, :d, '12:00:00', 1, 'Autorizada', 1, 1, 1, :cl, :v, 0, 0, 0, 1)"),
                   {{QStringLiteral("c"), ++cod}, {QStringLiteral("d"), dia},
                    {QStringLiteral("cl"), cliente ? QVariant(cliente) : QVariant()}, {QStringLiteral("v"), valor}});
        return cod;
    };
    auto visitas = [&](int cliente, double valor, std::initializer_list<QDate> dias) {
        for (const QDate& d : dias)
            venda(cliente, d, valor);
    };
    visitas(801, 120, {{2024, 5, 10}, {2025, 1, 5}, {2025, 1, 19}, {2025, 2, 2}, {2025, 2, 16}, {2025, 3, 2},
                       {2025, 3, 9}, {2025, 3, 16}, {2025, 3, 23}});
    visitas(802, 80, {{2024, 8, 1}, {2025, 1, 8}, {2025, 1, 22}, {2025, 2, 5}, {2025, 2, 19}, {2025, 3, 5}, {2025, 3, 19}});
    visitas(803, 45, {{2024, 11, 11}, {2025, 2, 10}, {2025, 3, 25}});
    visitas(804, 40, {{2025, 3, 20}, {2025, 3, 27}});
    visitas(805, 60, {{2024, 12, 29}, {2025, 1, 8}, {2025, 1, 18}, {2025, 1, 28}, {2025, 2, 7}});
    visitas(806, 35, {{2025, 1, 13}, {2025, 1, 20}, {2025, 1, 27}, {2025, 2, 3}});
    visitas(807, 200, {{2024, 9, 10}, {2024, 12, 1}});
    visitas(809, 30, {{2025, 3, 10}, {2025, 3, 11}, {2025, 3, 12}});
    // last year's Easter week (25 to 31/03/2024): the bar at 500 against 50 a week
    for (auto [dia, valor] : {std::pair{QDate(2024, 3, 28), 500.0}, {QDate(2024, 2, 10), 400.0}}) {
        const int v = venda(0, dia, valor);
        c.executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem,"
                                  " acrescimoitem) values (:v, 2, 10, :t, 0, 0)"),
                   {{QStringLiteral("v"), v}, {QStringLiteral("t"), valor}});
    }
    if (!restaurante)
        return;
    ExecutarBI(c, QString::fromUtf8(
        "insert into cliente (codcliente, razaosocialnome, bairro) values (821, 'CONSUMIDOR CENTRO', 'Centro'),"
        " (822, 'CONSUMIDOR JARDIM', 'Jardim América'), (823, 'CONSUMIDOR VILA', 'Vila Nova');"
        // a table a day in the 8 weeks, Tuesdays weak; Maria at a table every week of March
        "insert into pedido (codcliente, fechado, cancelado, valortotalnf, dataemisao)"
        " select null, true, false, case when extract(isodow from d) = 2 then 40 else 100 end, d"
        " from generate_series(date '2025-02-04', date '2025-03-31', interval '1 day') d;"
        "insert into pedido (codcliente, fechado, cancelado, valortotalnf, dataemisao) values"
        " (801, true, false, 150, '2025-03-07'), (801, true, false, 150, '2025-03-14'),"
        " (801, true, false, 150, '2025-03-21'), (801, true, false, 150, '2025-03-28');"
        // Roberto ordered three times in January and no more
        "insert into entrega (tipo, status, taxatotalgeral, taxaentrega, codcliente, datahorasolicitacao) values"
        " ('ENTREGA', 'FECHADA', 90, 6, 807, '2025-01-10 20:00'), ('ENTREGA', 'FECHADA', 90, 6, 807, '2025-01-20 20:00'),"
        " ('ENTREGA', 'FECHADA', 90, 6, 807, '2025-01-30 20:00');"
        "insert into entrega (tipo, status, taxatotalgeral, taxaentrega, codcliente, datahorasolicitacao)"
        " select 'ENTREGA', 'FECHADA', 55, 6, x.c, timestamp '2025-01-03 19:30' + x.g * interval '2 days' from"
        " (select 821 as c, generate_series(1, 14) as g union all select 822, generate_series(1, 9)"
        " union all select 823, generate_series(1, 7) union all select null, generate_series(1, 4)) x"));
}

} // namespace mesalto::teste
