/*
 * Reads an order's pay-by-item rows in one query, then moves the gap between the order's total and
 * their sum onto the rows still open to change. Paid and split rows count in the sum but keep
 * their values, so the open rows carry the whole correction. Amounts stay in Currency except for
 * the proportion, which passes through double and is rounded back to cents. Nothing is written to
 * the database.
 */
#include "domain/venda/linhas_por_item.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::domain::venda {

namespace {

Currency centavos(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero); }
Currency absoluto(Currency v) { return v < Currency() ? -v : v; }

// The rows kept on opening are the paid and the split ones; every other row
// of the order is built again from its item.
const char* const SqlLinhasPorItem =
    "with p as (select codpedido, zerarcomissao, coalesce(valortotalnf, 0) as total from pedido "
    "where codpedido = cast(:codpedido as integer)), "
    "c as (select calculacomissao, comissaopedido from configuracao limit 1), "
    "mantidas as (select x.codpagamentoprodutopedido as cod, x.sequencia, coalesce(x.valortotal, 0) as valor, "
    "coalesce(x.pago, false) as pago, coalesce(x.divisao, false) as divisao from pagamentoprodutopedido x "
    "where x.codpedido = cast(:codpedido as integer) and (coalesce(x.pago, false) or coalesce(x.divisao, false))), "
    "novas as (select 0 as cod, i.sequencia, " MESALTO_SQL_VALOR_LINHA_POR_ITEM " as valor, false as pago, "
    "false as divisao from produtopedido i join p on p.codpedido = i.codpedido "
    "left join produto pr on pr.codproduto = i.codproduto left join c on true "
    "where " MESALTO_SQL_ITEM_COM_LINHA_POR_ITEM " and not exists (select 1 from pagamentoprodutopedido x "
    "where x.sequencia = i.sequencia and (x.codpedido <> p.codpedido or coalesce(x.pago, false) "
    "or coalesce(x.divisao, false)))), "
    "l as (select * from mantidas union all select * from novas) "
    "select l.cod, l.sequencia, case when coalesce(i.seq_principal_adicional, 0) <> 0 then i.seq_principal_adicional "
    "when coalesce(i.sequenciaacrescimo, 0) <> 0 then i.sequenciaacrescimo else l.sequencia end as raiz, "
    "upper(trim(coalesce(ri.referencia, ''))) as cliente, cast(l.valor as text), l.pago, l.divisao, "
    "cast(p.total as text) "
    "from l cross join p left join produtopedido i on i.sequencia = l.sequencia "
    "left join produtopedido ri on ri.sequencia = case when coalesce(i.seq_principal_adicional, 0) <> 0 "
    "then i.seq_principal_adicional when coalesce(i.sequenciaacrescimo, 0) <> 0 then i.sequenciaacrescimo "
    "else l.sequencia end "
    "order by l.sequencia, l.cod = 0, l.cod";

} // namespace

bool DistribuirDiferenca(QList<Currency>& Valores, Currency Diferenca) {
    if (Diferenca.ehZero())
        return true;
    Currency soma;
    for (Currency v : Valores)
        soma += v;
    // deBruto takes the raw count of ten-thousandths, so 500 is 0.05.
    const Currency cincoCentavos = Currency::deBruto(500);
    if (Valores.isEmpty() || (soma.ehZero() && absoluto(Diferenca) > cincoCentavos))
        return false;
    Currency distribuido;
    if (absoluto(Diferenca) > cincoCentavos) {
        for (Currency& v : Valores) {
            // A gap of 1.00 over three rows of 10.00 gives each 0.33. A negative gap works the
            // same way and lowers the rows.
            const Currency parte =
                centavos(Currency::deDouble(Diferenca.paraDouble() * v.paraDouble() / soma.paraDouble()));
            v += parte;
            distribuido += parte;
        }
    }
    // Takes what rounding left, 0.01 in the case of three shares of 0.33, so the sum meets the
    // total exactly. On the small-gap path distribuido is still zero and the last row gets the
    // whole gap.
    Valores.last() += Diferenca - distribuido;
    return true;
}

QList<TLinhaPorItem> LinhasPorItem(bd::Conexao& c, int CodPedido) {
    QList<TLinhaPorItem> linhas;
    if (CodPedido <= 0)
        return linhas;
    // For one item, rows already stored sort before new ones, because l.cod = 0 is false for them.
    // An item whose row sits in another order gets no new row here.
    const auto r = c.executar(QString::fromUtf8(SqlLinhasPorItem), {{QStringLiteral("codpedido"), CodPedido}});
    Currency soma, total;
    for (int i = 0; i < r.linhas(); ++i) {
        TLinhaPorItem l;
        l.Codigo = r.valor(i, 0).toInt();
        l.Sequencia = r.valor(i, 1).toInt();
        l.Raiz = r.valor(i, 2).toInt();
        l.Cliente = r.valor(i, 3).toString();
        l.Valor = Currency::deTexto(r.texto(i, 4));
        l.Pago = r.valor(i, 5).toBool();
        l.Divisao = r.valor(i, 6).toBool();
        // The query repeats the order's total on each row. Without rows both sums stay zero and
        // nothing is spread.
        total = Currency::deTexto(r.texto(i, 7));
        soma += l.Valor;
        linhas << l;
    }
    // as the screen balances its rows to the order's total
    QList<int> livres;
    // Runs parallel to livres: valores[k] belongs to linhas[livres[k]], so both must grow
    // together.
    QList<Currency> valores;
    for (int i = 0; i < linhas.size(); ++i)
        if (!linhas[i].Pago && !linhas[i].Divisao) {
            livres << i;
            valores << linhas[i].Valor;
        }
    // When the gap cannot be spread, the rows go out with the values the query gave them.
    if (DistribuirDiferenca(valores, centavos(total - soma)))
        for (int k = 0; k < livres.size(); ++k)
            linhas[livres[k]].Valor = valores[k];
    return linhas;
}

} // namespace mesalto::domain::venda
