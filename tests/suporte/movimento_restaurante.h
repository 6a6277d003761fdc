/*
 * Writes reference people, tables and products and then, day by day, table orders, delivery-side
 * orders and till operations over one database connection. SemearMesRestaurante first runs
 * SemearMesDeMovimento with the same parameters, then adds its rows to the same till movement: the
 * day and a per-day index pick the cases, a seeded generator the varying amounts. One code counter
 * runs through both orders and deliveries. The returned TMesRestaurante carries the first call's
 * tally and this function's row counts, but no expected sums for the rows added here.
 */
#pragma once
// A month of restaurant business over the till month of movimento_semeado.h,
// with every case the restaurant reports tell apart: numbered tables and one
// named "Varanda"; valid, cancelled, add-on and rodízio items; zero-total,
// cancelled and commission-zeroed table orders with service fees, discounts
// and surcharges; deliveries, counter orders, fichas, app fichas and tickets
// in every status, with daily numbers given or 0; a "consumidor final"
// customer in mixed case and one without a name; change and cancelled
// payments; the four till operations on the restaurant till and on another
// till (with and without a handheld's imei), and closed ones. The reports'
// tests compute their own sums over these rows.
//
// Needs what SemearMesDeMovimento needs; its own rows take codes from
// Base + 50000 up (people, products and tables from 600 to 999).

#include "suporte/movimento_semeado.h"

namespace mesalto::teste {

// The counts cover rows in whatever status, so cancelled and open ones are in them. A day adds 3
// orders, 4 deliveries and 27 items; the default 30 days give 90, 120 and 810.
struct TMesRestaurante {
    // The tally of SemearMesDeMovimento alone. The payments and till operations added afterwards
    // go to the same CodMovimento without changing it, so it is not the movement's whole total.
    TTotaisSemeados Caixa;
    int Pedidos = 0, Entregas = 0, Itens = 0;
};

inline TMesRestaurante SemearMesRestaurante(bd::Conexao& c, const TParametrosSemeadura& p = {}) {
    TMesRestaurante t;
    t.Caixa = SemearMesDeMovimento(c, p);
    // A generator of its own, so the draws here leave the amounts behind t.Caixa as they are.
    // Adding, removing or reordering a centavos() call shifts the amounts drawn after it.
    std::mt19937 rng(p.Semente + 7);
    // Draws whole cents and divides at the end, so an amount has at most two decimals: a draw of
    // 4567 gives 45.67.
    auto centavos = [&](int min, int max) {
        return std::uniform_int_distribution<int>(min * 100, max * 100)(rng) / 100.0;
    };
    auto exec = [&](const char* sql, const bd::Parametros& ps = {}) { c.executar(QString::fromUtf8(sql), ps); };
    // The second till, for the operations at the end of each day; a test may already have created
    // it, hence the conflict clause.
    exec("insert into caixa (codcaixa, numerocaixa, restaurante) values (:c, 99, false) on conflict do nothing",
         {{QStringLiteral("c"), p.CodCaixa + 1}});
    // These codes are fixed and do not move with p.Base; the loops below reach them by arithmetic
    // such as 601 + n % 5, so the ranges must stay contiguous.
    exec("insert into mesa (codmesa, nome) values (601, '1'), (602, '2'), (603, '10'), (604, '12'), (605, 'Varanda')");
    exec("insert into funcionario (codfuncionario, nome) values (901, 'JOAO'), (902, 'ANA'), (903, 'CARLOS')");
    exec("insert into vendedor (codvendedor, nome, codfuncionario) values (901, 'JOAO', 901), (902, 'ANA', 902), "
         "(903, 'CARLOS MOTOBOY', 903)");
    exec("insert into cliente (codcliente, razaosocialnome, telefone, limite) values "
         "(801, 'consumidor Final', null, 0), (802, 'Maria Souza', '11988881111', 500), "
         "(803, 'Pedro Lima', '11977772222', 0), (804, null, null, null)");
    exec("insert into grupo (codgrupo, nomegrupo) values (601, 'COZINHA'), (602, 'BAR')");
    exec("insert into produto (codproduto, descricao, codgrupo, custoreal, quantidade) values "
         "(601, 'PIZZA CALABRESA', 601, 20, 40), (602, 'SUCO DE LARANJA', 602, 0, 15), "
         "(603, 'VINHO TINTO', 602, 30, 8), (604, 'RODIZIO', 601, 0, 0), (605, 'BORDA RECHEADA', 601, 2, 0)");
    // Incremented before use, so the first code is Base + 50001. A day takes 7 codes (3 orders, 4
    // deliveries), which keeps a month far below the Base + 90000 where
    // SemearFinanceiroDoMovimento starts.
    int cod = p.Base + 50000;
    // Even the cancelled order is written with fechado true, and :nf fills both total columns.
    const QString pedido = QStringLiteral(
        "insert into pedido (codpedido, codmesa, codcliente, fechado, cancelado, datahorafechamento, valortotalproduto, "
        "acrescimo, acrescimopedido, descontopedido, valortotalnf, valortotalgeral, nomemesacliente, motivodesconto, "
        "motivoacrescimo, zerarcomissao, motivocomissaozerada, motivocancelamentopedido) values (:p, :m, :cl, true, "
        ":x, :h, :vp, :a, :ap, :dp, :nf, :nf, :n, :md, :ma, :z, :mz, :mc)");
    const QString item = QStringLiteral(
        "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
        "sequenciaacrescimo, rodizio, motivocancelamento, datahorainsercao, datahoraimpressao) values "
        "(:p, :pr, :v, :q, :vt, :s, :sa, :r, :mc, :h, :h)");
    const QString pagamento = QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codentrega, codformapagamento, valorpago, "
        "troco, cancelado, nomepagador, datahorainsercao) values (:m, :p, :e, :f, :v, :t, :x, :n, :h)");
    // An order payment passes {} for `ent` and a delivery payment {} for `ped`; the empty QVariant
    // is bound as null.
    auto pagar = [&](QVariant ped, QVariant ent, int forma, double v, double troco, bool cancelado,
                     const QDateTime& h) {
        c.executar(pagamento, {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("p"), ped},
                               {QStringLiteral("e"), ent}, {QStringLiteral("f"), forma}, {QStringLiteral("v"), v},
                               {QStringLiteral("t"), troco}, {QStringLiteral("x"), cancelado},
                               {QStringLiteral("n"), QStringLiteral("Pagador %1").arg(forma)},
                               {QStringLiteral("h"), h}});
    };
    for (int dia = 0; dia < p.Dias; ++dia) {
        const QDate d = p.Inicio.addDays(dia);
        // Table orders: a normal one, a zero-total one and a cancelled one.
        for (int k = 0; k < 3; ++k) {
            // Closing times are 11:00, 15:15 and 19:30, except for the month's first order at
            // 00:00. Its items are stamped half an hour earlier, so they fall at 23:30 on the day
            // before p.Inicio.
            const int ped = ++cod;
            // The first order of the month closes at the first second of it.
            const QDateTime h = dia == 0 && k == 0 ? QDateTime(d, QTime(0, 0)) : QDateTime(d, QTime(11 + 4 * k, 15 * k));
            // Moves one table on per order and per day: day 0 uses 601, 602 and 603, and day 4
            // starts at 605, the named one.
            const int mesa = 601 + (dia + k) % 5;
            const bool zero = k == 1, cancelado = k == 2;
            double produtos = 0;
            auto lancar = [&](int prod, int vend, double q, double v, const char* situacao, int seqAcr, bool rodizio,
                              const char* motivo) {
                c.executar(item, {{QStringLiteral("p"), ped}, {QStringLiteral("pr"), prod}, {QStringLiteral("v"), vend},
                                  {QStringLiteral("q"), q}, {QStringLiteral("vt"), v},
                                  {QStringLiteral("s"), QString::fromUtf8(situacao)}, {QStringLiteral("sa"), seqAcr},
                                  {QStringLiteral("r"), rodizio},
                                  {QStringLiteral("mc"), motivo ? QVariant(QString::fromUtf8(motivo)) : QVariant()},
                                  {QStringLiteral("h"), h.addSecs(-1800)}});
                ++t.Itens;
            };
            // The cancelled order gets the same five lines as the normal one, with its valid items
            // still marked as valid.
            if (!zero) {
                const double pizza = centavos(40, 90), suco = centavos(8, 15);
                lancar(601, 901 + dia % 2, 1 + dia % 2, pizza, "Válido", 0, false, nullptr);
                lancar(602, 902, 2, suco, "Válido", 0, false, nullptr);
                lancar(605, 901, 1, 5, "Válido", 1, false, nullptr);             // add-on line
                lancar(604, 901, 1, 0, "Válido", 0, true, nullptr);              // rodízio
                lancar(603, 902, 1, centavos(60, 90), "Cancelado", 0, false, dia % 2 ? " quebrou " : nullptr);
                // The add-on's 5 and the cancelled wine stay out, so the order's product total
                // matches its valid lines only when those with sequenciaacrescimo above 0 are left
                // out.
                produtos = pizza + suco;
            } else {
                lancar(602, 902, 1, 0, "Válido", 0, false, nullptr);
            }
            // A 10% fee rounded to cents. On day 9, when discount and surcharge coincide, products
            // of 62.34 give a fee of 6.23 and a total of 62.34 + 6.23 + 2.50 - 5 = 66.07.
            const double taxa = zero ? 0 : std::round(produtos * 10) / 100;
            const double desconto = !zero && dia % 3 == 0 ? 5 : 0, acrescimo = !zero && dia % 4 == 1 ? 2.5 : 0;
            const double nf = zero ? 0 : produtos + taxa + acrescimo - desconto;
            // On days where dia % 6 is 2 the first order has its commission zeroed by flag and
            // reason alone; the fee stays in acrescimo.
            c.executar(pedido, {{QStringLiteral("p"), ped}, {QStringLiteral("m"), mesa},
                                {QStringLiteral("cl"), dia % 5 == 0 ? QVariant(802) : QVariant()},
                                {QStringLiteral("x"), cancelado}, {QStringLiteral("h"), h},
                                {QStringLiteral("vp"), produtos}, {QStringLiteral("a"), taxa},
                                {QStringLiteral("ap"), acrescimo}, {QStringLiteral("dp"), desconto},
                                {QStringLiteral("nf"), nf},
                                {QStringLiteral("n"), k == 0 ? QVariant(QStringLiteral("Mesa da Ana")) : QVariant()},
                                {QStringLiteral("md"), desconto > 0 ? QVariant(QStringLiteral("fidelidade")) : QVariant()},
                                {QStringLiteral("ma"), acrescimo > 0 ? QVariant(QStringLiteral("couvert")) : QVariant()},
                                {QStringLiteral("z"), dia % 6 == 2 && k == 0},
                                {QStringLiteral("mz"), dia % 6 == 2 && k == 0 ? QVariant(QStringLiteral("gerente"))
                                                                               : QVariant()},
                                {QStringLiteral("mc"), cancelado ? QVariant(QStringLiteral("desistiu")) : QVariant()}});
            ++t.Pedidos;
            // Card takes 60% and cash the rest plus 5 handed back as change: 66.07 splits into
            // 39.64 and 31.43, and 39.64 + 31.43 - 5 is the total again. The payment of 7 is
            // cancelled and belongs to no total. The cancelled order is paid like the normal one;
            // the zero-total order has no payment.
            if (!zero) {
                const double cartao = std::round(nf * 60) / 100;
                pagar(ped, {}, p.CodCartao, cartao, 0, false, h);
                pagar(ped, {}, p.CodDinheiro, nf - cartao + 5, 5, false, h);
                pagar(ped, {}, p.CodDinheiro, 7, 0, true, h);
            }
        }
        // Delivery-side orders: a delivery, a counter ficha (app ficha on odd
        // days), a ticket, and one that is open, cancelled or forwarded.
        struct Ent {
            const char* tipo;
            const char* status;
            bool ficha, fichaapp, ingresso;
        };
        static const char* const outros[] = {"Aberta", "Cancelada", "Encaminhado"};
        // The last entry combines dia % 2 with dia % 3, so it takes six days for the three
        // statuses to appear both as a delivery and at the counter; a shorter p.Dias misses some
        // pairs.
        const Ent ents[] = {{"ENTREGA", "Fechada", false, false, false},
                            {"BALCAO", "Fechada", dia % 2 == 0, dia % 2 == 1, false},
                            {"BALCAO", "Fechada", false, false, true},
                            {dia % 2 ? "BALCAO" : "ENTREGA", outros[dia % 3], false, false, false}};
        for (int k = 0; k < 4; ++k) {
            const Ent& e = ents[k];
            const int ent = ++cod;
            const QDateTime pedidoEm(d, QTime(12 + 2 * k, 10 * k));
            const QDateTime h = pedidoEm.addSecs(45 * 60);
            // The 6 of delivery fee goes by type, so counter orders have none. On day 16, products
            // of 50 on a delivery come to 50 + 6 + 1.50 - 3 = 54.50.
            const double produtos = centavos(30, 120), taxa = QLatin1String(e.tipo) == QLatin1String("ENTREGA") ? 6 : 0;
            const double desconto = dia % 4 == 0 ? 3 : 0, acrescimo = dia % 5 == 1 ? 1.5 : 0;
            const double total = produtos + taxa + acrescimo - desconto;
            // Just the open order lacks a closing time; cancelled and forwarded ones have it. Both
            // daily numbers are filled whatever the type: the delivery one is 0 when dia % 3 is 0,
            // the counter one when it is 1, and otherwise they are dia * 10 + k, as 52 for day 5,
            // k 2. A surcharge here has no reason recorded.
            c.executar(QStringLiteral(
                           "insert into entrega (codentrega, tipo, status, codcliente, datahorasolicitacao, "
                           "datahorafechamento, totalprodutos, taxaentrega, acrescimoentrega, descontoentrega, "
                           "taxatotalgeral, sequenciadiariaentrega, sequenciadiariabalcao, ficha, fichaapp, ingressoapp, "
                           "codvendedor, codfuncionarioentrega, motivocancelamento, motivodesconto, motivoacrescimo, "
                           "troco) values (:e, :t, :s, :cl, :hs, :hf, :vp, :tx, :ac, :de, :tot, :se, :sb, :f, :fa, :i, "
                           ":v, :fe, :mc, :md, :ma, :tr)"),
                       {{QStringLiteral("e"), ent}, {QStringLiteral("t"), QString::fromUtf8(e.tipo)},
                        {QStringLiteral("s"), QString::fromUtf8(e.status)},
                        {QStringLiteral("cl"), 801 + (dia + k) % 4}, {QStringLiteral("hs"), pedidoEm},
                        {QStringLiteral("hf"), QLatin1String(e.status) == QLatin1String("Aberta") ? QVariant() : QVariant(h)},
                        {QStringLiteral("vp"), produtos}, {QStringLiteral("tx"), taxa}, {QStringLiteral("ac"), acrescimo},
                        {QStringLiteral("de"), desconto}, {QStringLiteral("tot"), total},
                        {QStringLiteral("se"), dia % 3 == 0 ? 0 : dia * 10 + k}, {QStringLiteral("sb"), dia % 3 == 1 ? 0 : dia * 10 + k},
                        {QStringLiteral("f"), e.ficha}, {QStringLiteral("fa"), e.fichaapp}, {QStringLiteral("i"), e.ingresso},
                        {QStringLiteral("v"), 901 + k % 2}, {QStringLiteral("fe"), k == 0 ? QVariant(903) : QVariant()},
                        {QStringLiteral("mc"), QLatin1String(e.status) == QLatin1String("Cancelada")
                                                   ? QVariant(QStringLiteral("cliente ausente")) : QVariant()},
                        {QStringLiteral("md"), desconto > 0 ? QVariant(QStringLiteral("cupom")) : QVariant()},
                        {QStringLiteral("ma"), QVariant()}, {QStringLiteral("tr"), k == 0 ? 5 : 0}});
            ++t.Entregas;
            // The first two lines add up to totalprodutos: 50 becomes 40 and 10. The 30 minimum
            // drawn above keeps the first one positive. The add-on's 2 and the cancelled 70 are
            // outside that total.
            c.executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, "
                                      "cancelado, sequenciaacrescimo) values (:e, 601, 1, :a, false, 0), "
                                      "(:e, 602, 2, :b, false, 0), (:e, 605, 1, 2, false, 1), (:e, 603, 1, 70, true, 0)"),
                       {{QStringLiteral("e"), ent}, {QStringLiteral("a"), produtos - 10}, {QStringLiteral("b"), 10}});
            t.Itens += 4;
            // The first delivery pays 5 too much and gets 5 back, so valorpago minus troco equals
            // the order's total for each k. Open and cancelled orders have a valid payment too, so
            // a report has to look at the order's status.
            pagar({}, ent, k == 2 ? p.CodCartao : p.CodDinheiro, total + (k == 0 ? 5 : 0), k == 0 ? 5 : 0, false, h);
            if (k == 1)
                pagar({}, ent, p.CodCartao, 9, 0, true, h);
        }
        // The four till operations on the restaurant till and on another till
        // (counted there only with a handheld's imei); closed ones never count.
        const QDateTime h(d, QTime(15, 0));
        // Writes four rows per type. The rows that must not count hold 1000 and 2000, far above
        // the 5 to 40 and 1 to 10 of the others, so a sum that lets one in is off by at least
        // 1000.
        for (const char* tipo : {"Suprimento", "Sangria", "Recarga", "Troco Solidário"})
            c.executar(QStringLiteral(
                           "insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, fechamento, "
                           "datahoraaberutra, motivo, imei) values (:c, :m, :t, :v, false, :h, 'restaurante', null), "
                           "(:o, :m, :t, :w, false, :h, 'maquininha', 'IMEI-1'), (:o, :m, :t, 1000, false, :h, 'loja', null), "
                           "(:c, :m, :t, 2000, true, :h, 'fechamento', null)"),
                       {{QStringLiteral("c"), p.CodCaixa}, {QStringLiteral("o"), p.CodCaixa + 1},
                        {QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("t"), QString::fromUtf8(tipo)},
                        {QStringLiteral("v"), centavos(5, 40)}, {QStringLiteral("w"), centavos(1, 10)},
                        {QStringLiteral("h"), h}});
    }
    return t;
}

} // namespace mesalto::teste
