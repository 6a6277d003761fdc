#pragma once
// A month of restaurant movement on one till movement, from a seed, for the
// report tests: table payments (change also on a card), closed and open
// deliveries, cancelled orders, fiscal payments in every status, received
// receivables, adjustments (some negative), supplies, withdrawals, top-ups and
// paid payables, orders closed through the day. It keeps its own tally of
// what a till must show, counted as the rows are written, so a report can be
// checked against it.
//
// Needs the caixa, movimentoacumulado and the two payment methods it is
// given (one cash "À Vista", one card); its own rows take codes from Base up.

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/currency.h"

#include <QDateTime>
#include <random>

namespace mesalto::teste {

struct TParametrosSemeadura {
    unsigned Semente = 41;
    int CodCaixa = 1;
    int CodMovimento = 10;
    int CodDinheiro = 1;
    int CodCartao = 2;
    QDate Inicio = QDate(2026, 3, 1);
    int Dias = 30;
    int Base = 700000;   // first code of orders, deliveries, supplier
};

// What the till must show for the movement.
struct TTotaisSemeados {
    Currency Suprimentos, Sangrias, Recargas;
    Currency PagamentosVenda, ContasRecebidas, PagamentosEntrega, PagamentosMesa, Ajustes;
    Currency ContasPagas;
    int Operacoes = 0, Pagamentos = 0;
    Currency Disponivel() const {
        return Suprimentos + Recargas + PagamentosVenda + ContasRecebidas + PagamentosEntrega + PagamentosMesa +
               Ajustes - Sangrias;
    }
};

inline TTotaisSemeados SemearMesDeMovimento(bd::Conexao& c, const TParametrosSemeadura& p = {}) {
    std::mt19937 rng(p.Semente);
    auto reais = [&](int min, int max) {   // whole cents between min and max reais
        return Currency::deBruto(std::int64_t(std::uniform_int_distribution<int>(min * 100, max * 100)(rng)) * 100);
    };
    auto sorte = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto dinheiro = [](Currency v) { return QVariant::fromValue(v); };
    TTotaisSemeados t;
    int cod = p.Base;
    c.executar(QStringLiteral("insert into fornecedor (codfornecedor, razaossocialnome) values (:f, 'Hortifruti Sol')"),
               {{QStringLiteral("f"), p.Base}});
    const QString pagamento = QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codentrega, codformapagamento, valorpago, "
        "troco, cancelado) values (:m, :p, :e, :f, :v, :t, :x)");
    for (int dia = 0; dia < p.Dias; ++dia) {
        const QDateTime manha(p.Inicio.addDays(dia), QTime(9, 0));
        // Supplies, withdrawals, a top-up now and then.
        const Currency sup = reais(50, 200), san = reais(10, 60);
        for (const auto& [tipo, v] : {std::pair{"Suprimento", sup}, std::pair{"Sangria", san}})
            c.executar(QStringLiteral("insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, "
                                      "fechamento, datahoraaberutra, motivo) values (:c, :m, :t, :v, false, :d, 'dia')"),
                       {{QStringLiteral("c"), p.CodCaixa}, {QStringLiteral("m"), p.CodMovimento},
                        {QStringLiteral("t"), QString::fromUtf8(tipo)}, {QStringLiteral("v"), dinheiro(v)},
                        {QStringLiteral("d"), manha}});
        t.Suprimentos += sup;
        t.Sangrias += san;
        t.Operacoes += 2;
        if (dia % 7 == 3) {
            const Currency r = reais(5, 20);
            c.executar(QStringLiteral("insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, "
                                      "fechamento, datahoraaberutra) values (:c, :m, 'Recarga', :v, false, :d)"),
                       {{QStringLiteral("c"), p.CodCaixa}, {QStringLiteral("m"), p.CodMovimento},
                        {QStringLiteral("v"), dinheiro(r)}, {QStringLiteral("d"), manha}});
            t.Recargas += r;
            ++t.Operacoes;
        }
        // Table orders: the fourth of each day is cancelled; cash with change,
        // card with change, a cancelled payment that never counts.
        for (int k = 0; k < 4; ++k) {
            const int pedido = ++cod;
            const bool cancelado = k == 3;
            c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado, datahorafechamento) "
                                      "values (:p, :c, true, :h)"),
                       {{QStringLiteral("p"), pedido}, {QStringLiteral("c"), cancelado},
                        {QStringLiteral("h"), manha.addSecs(3600 * (k + 2))}});
            const bool cartao = sorte(2) == 0;
            const Currency v = reais(20, 300), troco = reais(0, 5);
            c.executar(pagamento, {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("p"), pedido},
                                   {QStringLiteral("e"), QVariant()},
                                   {QStringLiteral("f"), cartao ? p.CodCartao : p.CodDinheiro},
                                   {QStringLiteral("v"), dinheiro(v)}, {QStringLiteral("t"), dinheiro(troco)},
                                   {QStringLiteral("x"), false}});
            c.executar(pagamento, {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("p"), pedido},
                                   {QStringLiteral("e"), QVariant()}, {QStringLiteral("f"), p.CodDinheiro},
                                   {QStringLiteral("v"), dinheiro(reais(1, 50))}, {QStringLiteral("t"), dinheiro({})},
                                   {QStringLiteral("x"), true}});
            t.Pagamentos += 2;
            if (!cancelado)
                t.PagamentosMesa += (cartao ? Currency() : v) - troco;
        }
        // Deliveries: closed ones count, open ones wait.
        for (int k = 0; k < 3; ++k) {
            const int entrega = ++cod;
            const bool fechada = k != 2;
            c.executar(QStringLiteral("insert into entrega (codentrega, status, taxatotalgeral, datahorafechamento) "
                                      "values (:e, :s, 0, :h)"),
                       {{QStringLiteral("e"), entrega}, {QStringLiteral("h"), manha.addSecs(3600 * (k + 3))},
                        {QStringLiteral("s"), fechada ? QStringLiteral("Fechada") : QStringLiteral("Aberta")}});
            const bool cartao = sorte(3) == 0;
            const Currency v = reais(30, 150), troco = cartao ? Currency() : reais(0, 10);
            c.executar(pagamento, {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("p"), QVariant()},
                                   {QStringLiteral("e"), entrega},
                                   {QStringLiteral("f"), cartao ? p.CodCartao : p.CodDinheiro},
                                   {QStringLiteral("v"), dinheiro(v)}, {QStringLiteral("t"), dinheiro(troco)},
                                   {QStringLiteral("x"), false}});
            ++t.Pagamentos;
            if (fechada)
                t.PagamentosEntrega += (cartao ? Currency() : v) - troco;
        }
        // Fiscal payments in each status; only sent, contingency and closed count.
        static const char* const status[] = {"Transmitida", "Contingência", "Fechado", "Rejeitada"};
        for (int k = 0; k < 5; ++k) {
            const char* s = status[k % 4];
            const bool cancelado = k == 4;
            const bool cartao = sorte(2) == 0;
            const Currency v = reais(10, 90), troco = reais(0, 3);
            c.executar(QStringLiteral("insert into pgtomovimentoecf (codmovimentoacumulado, codformapagamento, valorpago, "
                                      "troco, cancelado, status) values (:m, :f, :v, :t, :x, :s)"),
                       {{QStringLiteral("m"), p.CodMovimento},
                        {QStringLiteral("f"), cartao ? p.CodCartao : p.CodDinheiro},
                        {QStringLiteral("v"), dinheiro(v)}, {QStringLiteral("t"), dinheiro(troco)},
                        {QStringLiteral("x"), cancelado}, {QStringLiteral("s"), QString::fromUtf8(s)}});
            ++t.Pagamentos;
            if (!cancelado && k % 4 != 3)
                t.PagamentosVenda += (cartao ? Currency() : v) - troco;
        }
        if (dia % 5 == 0) {
            // A receivable received in cash, one on a card, and an adjustment.
            const Currency r = reais(20, 80), rc = reais(20, 80), aj = reais(1, 30);
            c.executar(QStringLiteral("insert into contasareceber (codmovimentoacumulado, situacao, "
                                      "codformapagamentonorecebimento, valor, valorrecebido) values "
                                      "(:m, '1', :d, :v, :v), (:m, '1', :k, :vc, :vc), (:m, '0', :d, :v, 0)"),
                       {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("d"), p.CodDinheiro},
                        {QStringLiteral("k"), p.CodCartao}, {QStringLiteral("v"), dinheiro(r)},
                        {QStringLiteral("vc"), dinheiro(rc)}});
            t.ContasRecebidas += r;
            const Currency ajuste = dia % 10 == 0 ? -aj : aj;
            c.executar(QStringLiteral("insert into ajustepagamentorest (codmovimentoacumulado, codcaixa, codformapagamento, "
                                      "valor, motivo, datahora) values (:m, :c, :d, :v, 'conferido', :h), "
                                      "(:m, :c, :k, 7, 'cartao', :h)"),
                       {{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("c"), p.CodCaixa},
                        {QStringLiteral("d"), p.CodDinheiro}, {QStringLiteral("k"), p.CodCartao},
                        {QStringLiteral("v"), dinheiro(ajuste)}, {QStringLiteral("h"), manha}});
            t.Ajustes += ajuste;
            // A payable paid from the till and one still open.
            const Currency pago = reais(40, 120);
            c.executar(QStringLiteral("insert into contasapagar (codfornecedor, documento, valor, valorpago, situacao, "
                                      "codmovimentoacumulado, codformapagamentonopagamento, datapagamento) values "
                                      "(:f, :doc, :v, :v, '1', :m, :d, :dia), (:f, 'aberta', 50, 0, '0', :m, null, null)"),
                       {{QStringLiteral("f"), p.Base}, {QStringLiteral("doc"), QStringLiteral("NF %1").arg(dia + 1)},
                        {QStringLiteral("v"), dinheiro(pago)}, {QStringLiteral("m"), p.CodMovimento},
                        {QStringLiteral("d"), p.CodDinheiro}, {QStringLiteral("dia"), manha.date()}});
            t.ContasPagas += pago;
        }
    }
    return t;
}

// The movement's cash book and a receivable paid in parts, beside the month
// above (the codes it uses come from Base + 90000 up): cash-book rows of its
// own (in and out, in cash, on the card and without a method) and rows that
// belong to a receivable, a payable and a till operation, which the closing
// reports show elsewhere.
inline void SemearFinanceiroDoMovimento(bd::Conexao& c, const TParametrosSemeadura& p = {}) {
    const int base = p.Base + 90000;
    const bd::Parametros m{{QStringLiteral("m"), p.CodMovimento}, {QStringLiteral("d"), p.CodDinheiro},
                           {QStringLiteral("k"), p.CodCartao}, {QStringLiteral("b"), base},
                           {QStringLiteral("h"), QDateTime(p.Inicio, QTime(10, 0))}};
    c.executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (:b, 'Bar do Zeca')"), m);
    c.executar(QStringLiteral(
                   "insert into contasareceber (codcontasarecebeer, codmovimentoacumulado, situacao, codcliente, "
                   "documento, codformapagamentonorecebimento, valor, valorrecebido) values "
                   "(:b, :m, '1', :b, 'Fiado 12', :k, 90, 90)"),
               m);
    c.executar(QStringLiteral("insert into pgtocontasareceber (codcontasareceber, codformapagamento, valorpagamento, "
                              "troco) values (:b, :d, 60, 5), (:b, :k, 35, 0)"),
               m);
    c.executar(QStringLiteral(
                   "insert into livrocaixa (codmovimentoacumulado, tipo, valor, descricao, codformapagamento, "
                   "datahoralancamento, codcontasareceber, codcontasapagar, codoperadordecaixa) values "
                   "(:m, 'E', 45.5, 'Venda de garrafas', :d, cast(:h as timestamp) + interval '1 hour', null, null, null), "
                   "(:m, 'S', 12.3, 'Gás', :d, cast(:h as timestamp) + interval '2 hours', null, null, null), "
                   "(:m, 'S', 80, 'Manutenção', :k, cast(:h as timestamp) + interval '3 hours', 0, 0, 0), "
                   "(:m, 'S', 7.25, 'Gelo', null, :h, null, null, null), "
                   "(:m, 'E', 30, 'Gorjeta', null, cast(:h as timestamp) + interval '4 hours', null, null, null), "
                   "(:m, 'E', 90, 'Recebimento', :k, :h, :b, null, null), "
                   "(:m, 'S', 40, 'Pagamento', :d, :h, null, 1, null), "
                   "(:m, 'E', 100, 'Suprimento', null, :h, null, null, 1), "
                   "(cast(:m as integer) + 1, 'E', 999, 'Outro movimento', :d, :h, null, null, null)"),
               m);
}

} // namespace mesalto::teste
