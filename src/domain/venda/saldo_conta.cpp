/*
 * Computes the balance of a table account or a delivery: what was paid, what remains and what
 * change is due. LerSaldoConta fills a TSaldoConta from the database, and the small methods derive
 * their answers from its fields on each call. SqlSaldoConta expresses the same balance in SQL, but
 * its inner joins return no row for an account without payments, where LerSaldoConta still returns
 * the total.
 */
#include "domain/venda/saldo_conta.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"

#include <algorithm>

namespace mesalto::domain::venda {

namespace {
Currency centavos(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero); }
} // namespace

Currency TSaldoConta::Restante() const { return std::max(Total - Liquido(), Currency()); }

// Adds what was overpaid to the change already recorded: total 50, received 100 and change 30
// leave 70 net, so 30 + 20 = 50.
Currency TSaldoConta::Troco() const { return TrocoDado + std::max(Liquido() - Total, Currency()); }

// Without the payments test, an account with total 0 and no payment would count as settled.
bool TSaldoConta::Quitada() const { return TemPagamentos && centavos(Restante()).ehZero(); }

// Change if Valor were handed over now: with 30 remaining, a 50 note gives 20 back and a 10 note
// gives 0.
Currency TSaldoConta::TrocoDe(Currency Valor) const { return std::max(Valor - Restante(), Currency()); }

Currency TSaldoConta::APagar(Currency Itens) const { return std::min(Itens, Restante()); }

// The same rules as TSaldoConta, in the statement the screens bind to. Each
// kind of account joins its payments on its own column, so the payments are
// found through that column's index whatever the history holds; :tipo picks
// the branch, the other one is never run.
const char* const SqlSaldoConta = R"(
select s.totalrecebido, s.trocodado, s.total,
       greatest(s.total - (s.totalrecebido - s.trocodado), 0) as restante,
       s.trocodado + greatest(s.totalrecebido - s.trocodado - s.total, 0) as troco
  from (select coalesce(a.valortotalnf, 0) as total, sum(coalesce(p.valorpago, 0)) as totalrecebido,
               sum(coalesce(p.troco, 0)) as trocodado
          from pedido a join pagamentoparcial p on p.codpedido = a.codpedido
         where a.codpedido = :codigo and cast(:tipo as text) = 'pedido' and coalesce(p.cancelado, false) = false
         group by a.valortotalnf
        union all
        select coalesce(a.taxatotalgeral, 0), sum(coalesce(p.valorpago, 0)), sum(coalesce(p.troco, 0))
          from entrega a join pagamentoparcial p on p.codentrega = a.codentrega
         where a.codentrega = :codigo and cast(:tipo as text) = 'entrega' and coalesce(p.cancelado, false) = false
         group by a.taxatotalgeral) s)";

// CodPagamentoIgnorar leaves one payment out of the balance; 0 or less means no such choice. That
// filter and the cancelled test sit in the join condition, since in the where clause they would
// drop an account with no payment left. CodFormaPagamento only fills the two Forma fields and does
// not filter payments.
TSaldoConta LerSaldoConta(bd::Conexao& c, bool Entrega, int Codigo, int CodPagamentoIgnorar,
                          int CodFormaPagamento) {
    TSaldoConta s;
    if (Codigo <= 0)
        return s;
    // one pass over the account's payments; the names come from the code
    const QString sql =
        QStringLiteral("select coalesce(a.%2, 0), count(p.codpagamentoparcial), coalesce(sum(coalesce(p.valorpago, 0)), 0), "
                       "coalesce(sum(coalesce(p.troco, 0)), 0), "
                       "(select coalesce(permitetroco, false) from formapagamento where codformapagamento = :f), "
                       "(select descricao from formapagamento where codformapagamento = :f) "
                       "from %1 a left join pagamentoparcial p "
                       "on p.%3 = a.%3 and not coalesce(p.cancelado, false) and p.codpagamentoparcial <> :i "
                       "where a.%3 = :c group by a.%2")
            .arg(Entrega ? QStringLiteral("entrega") : QStringLiteral("pedido"),
                 Entrega ? QStringLiteral("taxatotalgeral") : QStringLiteral("valortotalnf"),
                 Entrega ? QStringLiteral("codentrega") : QStringLiteral("codpedido"));
    // read on every payment: planned once per session
    const auto r = c.executarPreparado(sql, {{QStringLiteral("c"), Codigo},
                                    {QStringLiteral("i"), CodPagamentoIgnorar > 0 ? CodPagamentoIgnorar : 0},
                                    {QStringLiteral("f"), CodFormaPagamento > 0 ? CodFormaPagamento : 0}});
    if (!r.linhas())
        return s;
    s.Total = Currency::deTexto(r.texto(0, 0));
    // The count is over the payment's key, so the null row of the left join counts as 0.
    s.TemPagamentos = r.valor(0, 1).toLongLong() > 0;
    s.Recebido = Currency::deTexto(r.texto(0, 2));
    s.TrocoDado = Currency::deTexto(r.texto(0, 3));
    // When no form matches, the subqueries give null, read as false here and as an empty
    // description below.
    s.FormaPermiteTroco = r.valor(0, 4).toBool();
    s.FormaDescricao = r.valor(0, 5).toString();
    return s;
}

} // namespace mesalto::domain::venda
