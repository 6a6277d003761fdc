/*
 * Prepares the datasets of the classic payment by giving each its SQL text; nothing is opened or
 * executed here. Callers set the parameters and then open or execute the dataset they need, all of
 * them on one shared connection. Payments of an order and of a delivery sit in the same table, so
 * the payment queries take a kind and a code and pick the matching key column. A second group
 * maintains the pay-by-item rows: one query deletes the free rows, one inserts the missing ones,
 * and others list, count and remove them.
 */
#include "pagamento/conta/dm_pagamento.h"

#include "domain/venda/linhas_por_item.h"
#include "pagamento/conta/internos/sql_conta.h"

namespace mesalto::pagamento {

namespace {

// A set posicao wins, then 'Dinheiro' gets 0, and the rest take their alphabetical rank, counted
// over all forms that pass the filter. With no posicao set, Cartão, Dinheiro and Pix get 1, 0 and
// 3, so Dinheiro leads. A null exibirpdv hides the form, while a null utilizarcashback does not.
const char* const SqlListaFP = R"(
select x.* from (
  select f.codformapagamento, f.descricao, f.tipotratamento, f.intervalo, f.parcelas, f.porcentagemacrescimo,
         f.porcentagemdesconto, f.baixarlimite, f.vendasemcadastro, f.vendacomimpedimento, f.contasreceber,
         f.cheque, f.tef, f.codplanodecontascaixa, f.cartaopos, f.pdvlivrocaixa, f.codplanocontasaidaretaguarda,
         f.qtdparcelasaprazo, f.permitetroco, f.nomepagamentonfce, f.troca, f.pdvcontasareceberdireto,
         f.abrirgaveta, f.utilizarcashback,
         case when f.posicao is not null then f.posicao
              when f.descricao = 'Dinheiro' then 0
              else row_number() over (order by f.descricao) end as ordem
    from formapagamento f
   where f.nomepagamentonfce is not null and f.nomepagamentonfce <> 'Sem pagamento'
     and coalesce(f.exibirpdv, false) and coalesce(f.utilizarcashback, false) = false) x
 order by x.ordem, x.descricao)";

// The time is cut from characters 12 to 19 of the timestamp's text, which drops the fraction of a
// second. The joins to mesa and configuracao are left joins, so an item that was not transferred,
// or an empty configuracao, does not lose its line; the limit of 1 keeps lines from being
// repeated.
const char* const SqlItensPedido = R"(
select cast(substr(cast(i.datahorainsercao as text), 12, 8) as time) as hora,
       cast(left(p.descricao || case when coalesce(m.nome, '') <> '' then
              case when coalesce(c.tipomesa, false) then ' (Transf. da Mesa ' else ' (Transf. da Comanda ' end
              || m.nome || ')' else '' end, 255) as varchar(255)) as descricao,
       i.quantidade, i.valortotal, i.referencia, i.valorunitario, i.sequencia, i.observacoes, i.desconto, i.acrescimo
  from produtopedido i
  join produto p on p.codproduto = i.codproduto
  left join mesa m on m.codmesa = i.codmesaorigem
  left join (select tipomesa from configuracao limit 1) c on true
 where i.codpedido = :codpedido and i.situacao = 'Válido' and coalesce(i.rodizio, false) = false
   and coalesce(i.sequenciaacrescimo, 0) = 0
 order by i.datahorainsercao)";

// The same items as the screen lists, each worth what the who-pays dialog
// also reads (domain/venda/linhas_por_item.h).
const char* const SqlInserePagamentoProduto =
    "insert into pagamentoprodutopedido (codproduto, codpedido, sequencia, quantidade, pago, divisao, valortotal, "
    "nomepagador) select i.codproduto, i.codpedido, i.sequencia, i.quantidade, false, false, "
    MESALTO_SQL_VALOR_LINHA_POR_ITEM ", '' from produtopedido i join pedido p on p.codpedido = i.codpedido "
    "left join produto pr on pr.codproduto = i.codproduto "
    "left join (select calculacomissao, comissaopedido from configuracao limit 1) c on true "
    "where i.codpedido = :codpedido and " MESALTO_SQL_ITEM_COM_LINHA_POR_ITEM
    " and not exists (select 1 from pagamentoprodutopedido x where x.sequencia = i.sequencia)";

// Postgres sorts false before true, which puts unpaid rows first. The window sum repeats the total
// of the listed rows on each row, paid ones included, so it can be compared with valortotalnf
// without another query.
const char* const SqlListaPagamentoProduto = R"(
select false as marcador, i.codprodutopedido, cast(pr.descricao as varchar(50)) as descricao,
       x.codpagamentoprodutopedido, x.codproduto, x.codpedido, x.sequencia, x.codpagamentoparcial,
       coalesce(x.pago, false) as pago, coalesce(x.divisao, false) as divisao, x.quantidade, x.valortotal,
       cast(x.nomepagador as varchar(15)) as nomepagador, p.valortotalnf,
       sum(x.valortotal) over () as totalitenscalculado
  from pagamentoprodutopedido x
  join produtopedido i on i.sequencia = x.sequencia
  join produto pr on pr.codproduto = x.codproduto
  join pedido p on p.codpedido = x.codpedido
 where x.codpedido = :codpedido
 order by coalesce(x.pago, false), x.sequencia, x.codpagamentoprodutopedido)";

// The texts contain accented literals such as 'Válido', which are compared in the database, so
// they must be decoded as UTF-8.
void sql(dados::Consulta& q, const char* texto) { q.SetSQL(QString::fromUtf8(texto)); }

// The kind decides which key the code is compared with, so delivery 7 and order 7 do not mix. A
// null cancelado counts as not cancelled. The text is plain ASCII, which is why the constructor
// can append it through QLatin1String.
const char* const CondicaoConta =
    " where coalesce(cancelado, false) = false and ((cast(:tipo as text) = 'entrega' and codentrega = :codigo) "
    "or (cast(:tipo as text) = 'pedido' and codpedido = :codigo))";

} // namespace

// The datasets are built from the parameter c and not from m_c, which is declared last and so is
// not yet bound while they are constructed.
TDMPagamento::TDMPagamento(bd::Conexao& c)
    : TabEntrega(c), TabPedido(c), QDadosPedido(c), QItensPedido(c), TabPagamento(c), QRodapePagamento(c),
      QListaFP(c), QVerificaVinculo(c), QPagamentosCancelar(c), QAtualizaCaixaPagamentoEntrega(c),
      QAtualizaCaixaEntrega(c), QAtribuiCaixaPagamentoEntrega(c), QAtribuiCaixaEntrega(c), QApagaParcelas(c),
      QCliente(c), QAbrirGavetaPedido(c), QTotalDescontoPorPagamento(c), QInserePagamentoProduto(c),
      QDeletaPagamentoParaInserir(c), QListaPagamentoProduto(c), QLimpaPgtoItem(c), QApagaPagamentoProduto(c),
      QContaPagamentoItem(c), m_c(c) {
    sql(TabEntrega, internos::SqlTabEntrega);
    sql(TabPedido, internos::SqlTabPedido);
    // The share per person is rounded to cents: 100.00 among 3 gives 33.33. A null or zero
    // numpessoas leaves the whole total and avoids a division by zero.
    sql(QDadosPedido,
        "select m.nome, p.codmesa, p.codpedido, coalesce(p.numpessoas, 1) as numpessoas, "
        "cast(case when coalesce(p.numpessoas, 0) > 0 then p.valortotalnf / p.numpessoas else p.valortotalnf end "
        "as numeric(10,2)) as vlporpessoa, p.datahoraabertura, p.valortotalproduto, p.valortotalcomissao, "
        "p.valortotalnf from pedido p join mesa m on m.codmesa = p.codmesa where p.codpedido = :codpedido");
    sql(QItensPedido, SqlItensPedido);
    // The explicit casts cut longer texts to the given length instead of failing, so nomepagador
    // may be shorter here than in the table.
    TabPagamento.SetSQL(QStringLiteral(
        "select codpagamentoparcial, codpedido, codformapagamento, valorpago, cast(nomepagador as varchar(15)) "
        "as nomepagador, sequencia, cast(descformapgto as varchar(50)) as descformapgto, horapagamento, codcliente, "
        "codcontaareceber, troco, cast(tipopgto as varchar(10)) as tipopgto, codentrega, datahorainsercao, "
        "cancelado, codmovimentoacumulado, codcaixa from pagamentoparcial") + QLatin1String(CondicaoConta));
    sql(QRodapePagamento, internos::SqlRodape);
    sql(QListaFP, SqlListaFP);
    sql(QVerificaVinculo, internos::SqlVerificaVinculo);
    QPagamentosCancelar.SetSQL(QStringLiteral("select codpagamentoparcial from pagamentoparcial") +
                               QLatin1String(CondicaoConta) + QStringLiteral(" order by codpagamentoparcial"));
    // Overwrites the cash register and movement on all payments of the delivery, cancelled ones
    // included.
    sql(QAtualizaCaixaPagamentoEntrega, "update pagamentoparcial set codcaixa = :codcaixa, codmovimentoacumulado = "
                                        ":codmovimentoacumulado where codentrega = :codentrega");
    sql(QAtualizaCaixaEntrega, "update entrega set codcaixa = :codcaixa, codmovimentoacumulado = "
                               ":codmovimentoacumulado where codentrega = :codentrega");
    // Unlike the two updates above, this pair touches rows without a movement, so what already
    // belongs to one keeps its cash register.
    sql(QAtribuiCaixaPagamentoEntrega, "update pagamentoparcial set codcaixa = :codcaixa, codmovimentoacumulado = "
                                       ":codmovimentoacumulado where codentrega = :codentrega "
                                       "and codmovimentoacumulado is null");
    sql(QAtribuiCaixaEntrega, "update entrega set codcaixa = :codcaixa, codmovimentoacumulado = "
                              ":codmovimentoacumulado where codentrega = :codentrega and codmovimentoacumulado is null");
    sql(QApagaParcelas, internos::SqlApagaParcelas);
    sql(QCliente, internos::SqlCliente);
    // The grouping leaves at most one row, so having a row is itself the answer.
    sql(QAbrirGavetaPedido, "select f.abrirgaveta from pagamentoparcial p join formapagamento f "
                            "on f.codformapagamento = p.codformapagamento where p.codpedido = :codpedido "
                            "and coalesce(f.abrirgaveta, false) group by f.abrirgaveta");
    // Adds up the promotional part of each item: 40.00 at 10 percent contributes 4.00. With no
    // matching item the sum is null in a single row, not zero.
    sql(QTotalDescontoPorPagamento,
        "select sum(i.valortotal * pr.porcentagempromocao / 100) as totaldesconto from produtopedido i "
        "join produto pr on pr.codproduto = i.codproduto where i.codpedido = :codpedido and i.situacao = 'Válido' "
        "and coalesce(i.rodizio, false) = false and coalesce(i.sequenciaacrescimo, 0) = 0 "
        "and pr.porcentagempromocao > 0");
    sql(QInserePagamentoProduto, SqlInserePagamentoProduto);
    // Spares divided and paid rows. The insert above skips a sequencia that still has a row, so
    // running this delete first and the insert next rebuilds the free items and keeps the others.
    sql(QDeletaPagamentoParaInserir, "delete from pagamentoprodutopedido where codpedido = :codpedido "
                                     "and coalesce(divisao, false) = false and coalesce(pago, false) = false");
    sql(QListaPagamentoProduto, SqlListaPagamentoProduto);
    // The marcador column is a constant of the select with no table column behind it, so a mark
    // has nowhere to be stored.
    QListaPagamentoProduto.SetCachedUpdates(true);
    sql(QLimpaPgtoItem, internos::SqlLimpaPgtoItem);
    sql(QApagaPagamentoProduto, "delete from pagamentoprodutopedido where codpagamentoprodutopedido = "
                                ":codpagamentoprodutopedido");
    // Tells whether any part of an item has been paid; the count returns a row even when the
    // answer is zero.
    sql(QContaPagamentoItem, "select count(*) as qtd from pagamentoprodutopedido where sequencia = :sequencia "
                             "and coalesce(pago, false)");
}

} // namespace mesalto::pagamento
