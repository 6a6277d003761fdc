/*
 * Gives the dashboard benchmarks one filled PostgreSQL database to share. The first call to Ano()
 * creates the test database, runs a fixed list of SQL statements on its connection and ends with
 * an analyze; later calls skip all that and return the same connection. Rows come from
 * generate_series and remainders, with no random numbers, so two runs load equal data and their
 * timings and plans can be compared. Callers take the connection before their timed loop, which
 * keeps the seed out of the measured time. What a benchmark writes stays for those after it, as
 * with the customers' update in mkt_bench.cpp.
 */
#pragma once
// A year of the dashboard's data, built once per benchmark program: 60,000
// sales with 300,000 items and their payments, 5,000 customers, 2,000
// products, 24,000 purchase lines; the floor's year in proportion (20,000
// table attendances with 100,000 items, 15,000 deliveries and counter orders
// with 45,000 items, 6,000 sales orders and quotes with 18,000 items and
// their payments); and 52 fortnightly promotions of 40 products each, the
// next one starting a week later, every item sold at 20,00 against a normal
// price of 22,00.

#include "suporte/banco_teste.h"

#include <memory>

namespace mesalto::bench {

// Row numbers tie the tables together, so a change to one formula or count has to be carried to
// the others. Integer division groups the items: i / 5 puts items 0 to 4 in sale 1 and items
// 299995 to 299999 in sale 60000, and five items at 20 make the sale's 100. The remainder spreads
// the dates: v % 365 is 151 to 180 for June, 164 sales a day, 4,920 in the month. Sale 50 gets
// model '55', and its first item, i = 245, names sale 49 in codcupomimportado.
inline bd::Conexao& Ano() {
    // In an inline function this static is one object for the whole program, even when several
    // benchmark files include the header, so they share the database instead of seeding one each.
    // It starts empty and is destroyed at program exit.
    static std::unique_ptr<teste::BancoTeste> banco;
    if (!banco) {
        banco = std::make_unique<teste::BancoTeste>();
        bd::Conexao& c = banco->conexao();
        // It needs a name: a named object lives to the end of this block and so covers the whole
        // loop, while a temporary would be gone at the end of its own line. The benchmarks'
        // queries run after it is destroyed.
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        // The order counts. Rows that others point to go in first, such as products before sale
        // items. While session_replication_role is replica, PostgreSQL fires no ordinary triggers
        // in this session, foreign key checks included, so until the return to origin nothing
        // verifies the codes: the order numbers given by 1 + i / 5 must stay within 1 to 20000 by
        // the formula alone. Changing that role takes a privileged user. The analyze stays last,
        // so that the planner's statistics describe the full tables when the plan benchmarks run.
        for (const char* s : {
                 "insert into formapagamento (codformapagamento, descricao, naoinfluenciarbi) values "
                 "(1, 'DINHEIRO', false), (2, 'CARTAO', false), (3, 'PIX', false), (4, 'VALE', true)",
                 "insert into modeloserie (codmodeloserie, modelo) values (1, '65'), (2, '55')",
                 "insert into caixa (codcaixa, numerocaixa) values (1, '001'), (2, '002'), (3, '000')",
                 "insert into grupo (codgrupo, nomegrupo) select g, 'GRUPO ' || g from generate_series(1, 20) g",
                 "insert into produto (codproduto, descricao, codgrupo, custoreal) "
                 "select p, 'PRODUTO ' || p, 1 + p % 20, 1 + p % 7 from generate_series(1, 2000) p",
                 "update produto set quantidade = p % 40 - 5, custodecompra = 1 + p % 9 from generate_series(1, 2000) p "
                 "where codproduto = p",
                 "insert into cliente (codcliente, razaosocialnome) select c, 'CLIENTE ' || c from generate_series(1, 5000) c",
                 "insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcaixa, codoperador, "
                 "codcliente, valortotalnf, descontoacrescimoproduto, descontoitens, acrescimoitens, codformapagamento) "
                 "select v, date '2025-01-01' + (v % 365), lpad((10 + v % 13)::text, 2, '0') || ':00:00', "
                 "case when v % 50 = 0 then 2 else 1 end, case when v % 97 = 0 then 'Cancelada' else 'Transmitida' end, "
                 "1 + v % 3, 1, 1 + v % 5000, 100, 0, 0, 0, 1 from generate_series(1, 60000) v",
                 "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, valorunitario, descontoitem, "
                 "acrescimoitem, aliquotaicms, cst, baseicms, valoricms, codcupomimportado) "
                 "select 1 + i / 5, 1 + (i * 7) % 2000, 1, 20, 20, 0, 0, 18, '000', 20, 3.6, "
                 "case when i % 5 = 0 and (1 + i / 5) % 50 = 0 then (1 + i / 5) - 1 else null end "
                 "from generate_series(0, 299999) i",
                 "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
                 "select v, 1 + v % 4, 100, 0, false from generate_series(1, 60000) v",
                 // a purchase a month per product: 24,000 purchase lines
                 "insert into cfop (codcfop, codigo) values (10, 1102)",
                 "insert into compra (codcompra, dataentrada, codcfop) "
                 "select k, date '2025-01-01' + (k * 7) % 365, 10 from generate_series(1, 1200) k",
                 "insert into produtocompra (codcompra, codproduto, quantidade) "
                 "select 1 + (i % 1200), 1 + (i % 2000), 5 + i % 40 from generate_series(0, 23999) i",
                 // the floor: 30 tables, 10 waiters, 5 couriers; item triggers off for the load
                 "set session_replication_role = replica",
                 "insert into mesa (codmesa, nome) select m, 'MESA ' || m from generate_series(1, 30) m",
                 "insert into vendedor (codvendedor, nome) select v, 'GARCOM ' || v from generate_series(1, 10) v",
                 "insert into funcionario (codfuncionario, nome) select f, 'ENTREGADOR ' || f from generate_series(1, 5) f",
                 "insert into pedido (codpedido, codmesa, numpessoas, fechado, cancelado, valortotalproduto, valortotalgeral, "
                 "valortotalnf, valortotalcomissao, datahoraabertura, datahorafechamento, dataemisao, codvendedor, codcliente) "
                 "select k, 1 + k % 30, 1 + k % 6, k % 100 <> 0, k % 100 = 0, 100, 110, 110, 10, "
                 "timestamp '2025-01-01 11:00' + (k % 365) * interval '1 day' + (k % 12) * interval '1 hour', "
                 "case when k % 100 <> 0 then timestamp '2025-01-01 11:00' + (k % 365) * interval '1 day' "
                 "+ (k % 12) * interval '1 hour' + (30 + k % 90) * interval '1 minute' end, "
                 "date '2025-01-01' + (k % 365), 1 + k % 10, case when k % 4 = 0 then 1 + k % 5000 end "
                 "from generate_series(1, 20000) k",
                 "insert into produtopedido (codpedido, codproduto, quantidade, valortotal, situacao, codvendedor) "
                 "select 1 + i / 5, 1 + (i * 11) % 2000, 1, 20, case when i % 97 = 0 then 'CANCELADO' else 'OK' end, "
                 "1 + (i / 5) % 10 from generate_series(0, 99999) i",
                 "insert into entrega (codentrega, tipo, status, ficha, fichaapp, ingressoapp, taxaentrega, taxatotalgeral, "
                 "datahorasolicitacao, datahorafechamento, codcliente, codfuncionarioentrega) "
                 "select k, case when k % 5 < 3 then 'ENTREGA' else 'BALCAO' end, "
                 "case when k % 80 = 0 then 'CANCELADA' else 'FECHADA' end, false, false, false, "
                 "case when k % 5 < 3 then 5 else 0 end, 65, "
                 "timestamp '2025-01-01 18:00' + (k % 365) * interval '1 day' + (k % 5) * interval '1 hour', "
                 "timestamp '2025-01-01 18:40' + (k % 365) * interval '1 day' + (k % 5) * interval '1 hour', "
                 "1 + k % 5000, case when k % 5 < 3 then 1 + k % 5 end from generate_series(1, 15000) k",
                 "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado) "
                 "select 1 + i / 3, 1 + (i * 13) % 2000, 1, 20, i % 101 = 0 from generate_series(0, 44999) i",
                 "insert into pedidovenda (codpedidovenda, tipo, status, datapedido, valortotalpedido, desconto, codvendedor, "
                 "codcliente, codformapagamento) "
                 "select k, case when k % 10 = 0 then 'O' else 'P' end, (array['F', 'F', 'F', 'A', 'C'])[1 + k % 5], "
                 "timestamp '2025-01-01 09:00' + (k % 365) * interval '1 day', 60, 0, 1 + k % 10, 1 + k % 5000, "
                 "1 + k % 3 from generate_series(1, 6000) k",
                 "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) "
                 "select 1 + i / 3, 1 + (i * 17) % 2000, 1, 20 from generate_series(0, 17999) i",
                 "insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) "
                 "select k, 1 + k % 3, 60, 0 from generate_series(1, 6000) k",
                 "set session_replication_role = origin",
                 // promotions: 22,00 normal, 18,00 to 20,00 in promotion
                 "insert into promocao (codpromocao, descricao, datainicio, datafinal, status) "
                 "select k, 'PROMOCAO ' || k, date '2025-01-01' + 7 * (k - 1), date '2025-01-01' + 7 * (k - 1) + 13, "
                 "k < 26 from generate_series(1, 52) k",
                 "insert into promocaoproduto (codpromocao, codproduto, precoantigo, precopromocao) "
                 "select k, 1 + (k * 37 + j * 13) % 2000, 22, 18 + k % 3 "
                 "from generate_series(1, 52) k, generate_series(0, 39) j",
                 "analyze"})
            c.executar(QString::fromUtf8(s));
    }
    // All callers work in this one session, so a setting changed on it also holds for the
    // benchmarks that follow.
    return banco->conexao();
}

} // namespace mesalto::bench
