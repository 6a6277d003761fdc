#pragma once
// Years of closed sales behind a benchmark's restaurant, so that what grows
// with history shows: `vendas` closed table orders (one line each, printed
// and lowered, paid in cash with change now and then, some paid twice, one
// in 50 with a cancelled payment) and a quarter as many closed deliveries,
// each paid once, over the 1,500 days before today, oldest first, each in
// the till movement of its day and a half (about 1,000 movements, codes
// 100,000 to 101,000, newest highest, never a benchmark's own), as years of
// work leave them. One closed order in 40 was cancelled. The codes come from the tables' sequences, so the
// benchmark's own rows go on after them. Triggers are off while it loads
// (these rows are history: nothing of the day reacts to them), then the
// tables are analysed, as a database that has lived with them would be.
//
//   bench::SemearHistoricoVendas(c, 1'000'000);   // about 1.25 million payments
//
// Under MESALTO_BENCH_BREVE (the suite's one brief run of every benchmark)
// the history is cut to VendasNoBreve sales: the same paths, in seconds.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace mesalto::bench {

inline constexpr int VendasNoBreve = 20'000;

inline int VendasDeHistorico(int vendas) {
    return qEnvironmentVariableIsSet("MESALTO_BENCH_BREVE") ? std::min(vendas, VendasNoBreve) : vendas;
}

inline void SemearHistoricoVendas(bd::Conexao& c, int vendas, int codProduto = 1, int codFormaDinheiro = 1) {
    vendas = VendasDeHistorico(vendas);
    if (vendas <= 0)
        return;
    bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
    const bd::Parametros p{{QStringLiteral("n"), vendas},
                           {QStringLiteral("produto"), codProduto},
                           {QStringLiteral("forma"), codFormaDinheiro}};
    // The sequences past any code the benchmark wrote by hand first.
    for (const char* t : {"pedido.codpedido", "produtopedido.sequencia", "pagamentoparcial.codpagamentoparcial",
                          "entrega.codentrega"}) {
        const QStringList tc = QString::fromLatin1(t).split(QLatin1Char('.'));
        c.executar(QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), "
                                  "greatest((select max(%2) from %1), 1))")
                       .arg(tc[0], tc[1]));
    }
    c.executar(QStringLiteral("set session_replication_role = replica"));
    const char* const sql[] = {
        // Table orders, a line and a payment each (every 7th also a card part,
        // every 50th a cancelled attempt first).
        "with p as (insert into pedido (codmesa, fechado, cancelado, numpessoas, datahoraabertura, "
        "datahorafechamento, valortotalproduto, valortotalnf, codvendedor) "
        "select 1 + g % 20, true, g % 40 = 0, 2, "
        "localtimestamp - ((cast(:n as bigint) - g) * 1500 / cast(:n as integer) + 1) * interval '1 day' "
        "- interval '2 hours', "
        "localtimestamp - ((cast(:n as bigint) - g) * 1500 / cast(:n as integer) + 1) * interval '1 day', "
        "20 + g % 80, 20 + g % 80, 1 "
        "from generate_series(1, cast(:n as integer)) g returning codpedido, valortotalnf, datahorafechamento), "
        "i as (insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, totalproduto, "
        "valortotal, situacao, impressao, datahoraimpressao, baixouestoque, codvendedor, datahorainsercao, "
        "seq_principal_adicional, sequenciaacrescimo, rodizio) "
        "select codpedido, cast(:produto as integer), 1, valortotalnf, valortotalnf, valortotalnf, 'Válido', '1', "
        "datahorafechamento, true, 1, datahorafechamento - interval '1 hour', 0, 0, false from p returning 1) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado, descformapgto, datahorainsercao, horapagamento) "
        "select codpedido, cast(:forma as integer), valortotalnf + codpedido % 3, codpedido % 3, false, "
        "101000 - cast(extract(epoch from localtimestamp - datahorafechamento) as bigint) / 129600, "
        "'Dinheiro', datahorafechamento, cast(datahorafechamento as time) from p "
        "union all select codpedido, cast(:forma as integer), 5, 0, false, "
        "101000 - cast(extract(epoch from localtimestamp - datahorafechamento) as bigint) / 129600, "
        "'Dinheiro', datahorafechamento, cast(datahorafechamento as time) from p where codpedido % 7 = 0 "
        "union all select codpedido, cast(:forma as integer), 9, 0, true, "
        "101000 - cast(extract(epoch from localtimestamp - datahorafechamento) as bigint) / 129600, "
        "'Dinheiro', datahorafechamento, cast(datahorafechamento as time) from p where codpedido % 50 = 0",
        // Deliveries and counter orders, closed and paid.
        "with e as (insert into entrega (status, tipo, taxatotalgeral, datahorafechamento, codfuncionario) "
        "select 'Fechada', case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, 30 + g % 60, "
        "localtimestamp - ((cast(:n as bigint) / 4 - g) * 1500 / (cast(:n as integer) / 4) + 1) * interval '1 day', "
        "1 "
        "from generate_series(1, cast(:n as integer) / 4) g returning codentrega, taxatotalgeral, datahorafechamento) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado, descformapgto, datahorainsercao, horapagamento) "
        "select codentrega, cast(:forma as integer), taxatotalgeral, 0, false, "
        "101000 - cast(extract(epoch from localtimestamp - datahorafechamento) as bigint) / 129600, "
        "'Dinheiro', datahorafechamento, cast(datahorafechamento as time) from e",
    };
    for (const char* s : sql)
        c.executar(QString::fromUtf8(s), p);
    c.executar(QStringLiteral("set session_replication_role = default"));
    for (const char* t : {"pedido", "produtopedido", "pagamentoparcial", "entrega"})
        c.executar(QStringLiteral("analyze ") + QLatin1String(t));
}

// A restaurant's world for the history benchmarks: tables `mesas` open on
// orders of their own and two deliveries open, opened before the years of
// sales (antigas: they hold the oldest codes, so the statistics of
// mesa.codpedido say the open orders sit at the start of pedido) or after
// them (the newest codes); then everything freshly analysed, as a database
// is after its nightly analyse.
inline void SemearMundo(bd::Conexao& c, int vendas, bool antigas, QList<int> mesas, int codProduto = 1,
                        int codFormaDinheiro = 1) {
    const auto abrir = [&] {
        for (int m : mesas)
            c.executar(QStringLiteral(
                           "with p as (insert into pedido (codmesa, fechado, cancelado, numpessoas, datahoraabertura, "
                           "valortotalproduto, valortotalnf, codvendedor) values (:m, false, false, 2, "
                           "localtimestamp - interval '1 hour', 40, 40, 1) returning codpedido) "
                           "update mesa set status = 'ABERTA', codpedido = (select codpedido from p) where codmesa = :m"),
                       {{QStringLiteral("m"), m}});
        c.executar(QStringLiteral("insert into entrega (status, tipo, taxatotalgeral, datahorasolicitacao) "
                                  "select 'Aberta', 'ENTREGA', 30, localtimestamp from generate_series(1, 2)"));
    };
    if (antigas)
        abrir();
    SemearHistoricoVendas(c, vendas, codProduto, codFormaDinheiro);
    if (!antigas)
        abrir();
    bd::LimiteDeComando longo(c);
    c.executar(QStringLiteral("analyze"));
}

} // namespace mesalto::bench
