/*
 * Splits an order's payments into money received and money still to collect, and works out the
 * change to send along. LerPedidoRecebimento loads the order and its payments, grouped by form,
 * into a TPedidoRecebimento; CalcularRecebimento turns that into a TRecebimentoPedido without
 * touching the database. The loader leaves PrePago unset, so a platform's statement of its
 * payments counts only if the caller fills it in between. The two Sql functions return boolean
 * conditions to embed in larger statements.
 */
#include "domain/venda/recebimento_pedido.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <QStringList>
#include <algorithm>

namespace mesalto::domain::venda {

namespace {

Currency centavos(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero); }
// Compares after rounding to cents, so a residue that rounds to 0,00 does not count as money.
bool positivo(Currency v) { return centavos(v) > Currency(); }
Currency naoNegativo(Currency v) { return std::max(v, Currency()); }

// Whether the courier (or the counter, for a platform's pickup) still has
// this payment to collect.
bool aCobrar(const TPedidoRecebimento& P, const TPagamentoRecebimento& p) {
    // Tested before PrePago: once the order is closed, even a payment stated as paid on receipt
    // counts as received.
    if (P.Fechado)
        return false;
    // The statement outranks the form, so a card payment with PrePago false is still to collect.
    if (p.PrePago)
        return !*p.PrePago;
    // An own counter order's cash was handed over the counter.
    return p.Dinheiro && (P.Entrega || P.Plataforma);
}

} // namespace

QString TRecebimentoPedido::TextoRecebidoPorForma() const {
    QStringList l;
    for (const auto& p : RecebidoPorForma)
        l << p.Forma + QStringLiteral(" R$ ") + FormatCurr(QStringLiteral("#,##0.00"), centavos(p.Liquido()));
    return l.join(QStringLiteral(", "));
}

TRecebimentoPedido CalcularRecebimento(const TPedidoRecebimento& P) {
    TRecebimentoPedido r;
    r.Total = P.Total;
    // Payments as a platform states them say what is collected; the order's
    // own rows leave owed whatever they do not cover.
    const bool daPlataforma =
        std::any_of(P.Pagamentos.begin(), P.Pagamentos.end(), [](const auto& p) { return p.PrePago.has_value(); });
    Currency cobrarLiquido, cobrarForaDoDinheiro;
    for (const auto& p : P.Pagamentos) {
        if (aCobrar(P, p)) {
            cobrarLiquido += p.Liquido();
            if (p.Dinheiro)
                r.DinheiroInformado += p.Valor;
            else
                cobrarForaDoDinheiro += p.Liquido();
            // Only the last name is kept, so FormaAReceber describes the whole only while
            // QtdAReceber is 1.
            if (daPlataforma) {
                ++r.QtdAReceber;
                r.FormaAReceber = p.Forma.trimmed();
            }
            continue;
        }
        r.Recebido += p.Liquido();
        if (p.PrePago.value_or(false)) {
            r.PrePago += p.Liquido();
            ++r.QtdPrePago;
            r.FormaPrePago = p.Forma.trimmed();
        }
        if (!positivo(p.Liquido()))
            continue;
        auto mesma = std::find_if(r.RecebidoPorForma.begin(), r.RecebidoPorForma.end(),
                                  [&](const auto& x) { return x.Forma == p.Forma.trimmed(); });
        if (mesma == r.RecebidoPorForma.end()) {
            // The copy keeps the first payment's Dinheiro and PrePago; later ones of the same
            // trimmed name add only Valor and Troco.
            TPagamentoRecebimento f = p;
            f.Forma = p.Forma.trimmed();
            r.RecebidoPorForma << f;
        } else {
            mesma->Valor += p.Valor;
            mesma->Troco += p.Troco;
        }
    }
    // Cash awaiting collection is not in Recebido, so on own rows it stays owed: a delivery of 50
    // with Pix 20 and a 50 note gives Recebido 20 and AReceber 30. A platform order owes the sum
    // of its payments to collect, whatever Total says.
    if (P.Fechado)
        r.AReceber = Currency();
    else if (daPlataforma)
        r.AReceber = naoNegativo(cobrarLiquido);
    else
        r.AReceber = naoNegativo(P.Total - r.Recebido);
    // The courier takes back what the note is worth beyond the part of what
    // is collected that is paid in cash.
    const Currency emDinheiro = naoNegativo(r.AReceber - cobrarForaDoDinheiro);
    // In that delivery emDinheiro is 30, so Levar is 50 - 30 = 20 and TrocoPara 50. Exact cash
    // gives Levar 0 and TrocoPara 0.
    r.Levar = naoNegativo(r.DinheiroInformado - emDinheiro);
    r.TrocoPara = positivo(r.Levar) ? r.DinheiroInformado : Currency();
    if (positivo(r.AReceber))
        r.Onde = P.Entrega ? TLocalCobranca::Porta : TLocalCobranca::Balcao;
    return r;
}

// f may be all null after its left join, hence the coalesce: a payment without a form is cash only
// if it has change.
QString SqlPagamentoEmDinheiro(const QString& p, const QString& f) {
    return QStringLiteral("(coalesce(%2.permitetroco, false) or coalesce(%1.troco, 0) > 0)").arg(p, f);
}

// Lines with a nonzero sequenciaacrescimo do not count as items, so an order holding only those
// still matches.
QString SqlEntregaSemItens(const QString& e) {
    return QStringLiteral("(not exists (select 1 from produtoentrega si where si.codentrega = %1.codentrega "
                          "and coalesce(si.sequenciaacrescimo, 0) = 0))")
        .arg(e);
}

TPedidoRecebimento LerPedidoRecebimento(bd::Conexao& c, int CodEntrega) {
    TPedidoRecebimento p;
    if (CodEntrega <= 0)
        return p;
    // Grouping is by the displayed name, so forms sharing a description merge, and one cash
    // payment makes the whole group cash. Amounts travel as text to reach Currency without passing
    // through floating point.
    const auto r = c.executar(
        QStringLiteral(
            "select coalesce(e.tipo, ''), coalesce(e.status, ''), coalesce(e.codintegracao, 0) > 0, "
            "coalesce(e.taxatotalgeral, 0)::text, g.forma, coalesce(g.dinheiro, false), "
            "coalesce(g.valor, 0)::text, coalesce(g.troco, 0)::text "
            "from entrega e left join lateral ("
            "select coalesce(nullif(trim(pp.descformapgto), ''), nullif(trim(f.descricao), ''), 'Pagamento') as forma, "
            "bool_or(%1) as dinheiro, "
            "sum(coalesce(pp.valorpago, 0)) as valor, sum(coalesce(pp.troco, 0)) as troco "
            "from pagamentoparcial pp left join formapagamento f on f.codformapagamento = pp.codformapagamento "
            "where pp.codentrega = e.codentrega and not coalesce(pp.cancelado, false) group by 1) g on true "
            "where e.codentrega = :e order by g.forma")
            .arg(SqlPagamentoEmDinheiro(QStringLiteral("pp"), QStringLiteral("f"))),
        {{QStringLiteral("e"), CodEntrega}});
    if (!r.linhas())
        return p;
    p.Entrega = r.valor(0, 0).toString().compare(QLatin1String("ENTREGA"), Qt::CaseInsensitive) == 0;
    p.Fechado = r.valor(0, 1).toString().compare(QLatin1String("Fechada"), Qt::CaseInsensitive) == 0;
    p.Plataforma = r.valor(0, 2).toBool();
    p.Total = Currency::deTexto(r.texto(0, 3));
    for (int i = 0; i < r.linhas(); ++i) {
        // The lateral left join returns one row with a null form for an order without payments;
        // its header fields are still wanted.
        if (r.valor(i, 4).isNull())
            continue;
        TPagamentoRecebimento g;
        g.Forma = r.valor(i, 4).toString();
        g.Dinheiro = r.valor(i, 5).toBool();
        g.Valor = Currency::deTexto(r.texto(i, 6));
        g.Troco = Currency::deTexto(r.texto(i, 7));
        p.Pagamentos << g;
    }
    return p;
}

} // namespace mesalto::domain::venda
