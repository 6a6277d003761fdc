/*
 * Seeds the database for the sale tests and answers the table-order port with direct SQL. SetUp
 * lays down settings, tax rows, a till and a free table; the helpers then insert products, payment
 * methods, orders, items and payments on top, and return the generated keys that tests pass from
 * one helper to the next. The port works on the test's own connection, so it sees the rows the
 * helpers wrote. contexto() hands that port to the code under test.
 */
#include "base_venda.h"

#include "domain/internos/acesso.h"

namespace mesalto::teste {

using domain::internos::ler;
using domain::internos::primeiro;

// The clause relies on the alias p of the select that primeiro puts in front of it; the readers
// below depend on their aliases in the same way.
std::unique_ptr<domain::TPedido> OrigemMesaTeste::CarregarPedido(int CodPedido) {
    return primeiro<domain::TPedido>(m_c, QStringLiteral("where p.codpedido = :c"), {{QStringLiteral("c"), CodPedido}});
}

// Items in another situacao are left out. The sequence breaks ties in the insertion time, which do
// occur: now() is fixed for a whole transaction, so items inserted in one transaction share it.
orm::ListaEntidades<domain::TProdutoPedido> OrigemMesaTeste::CarregarItensPedido(int CodPedido) {
    return ler<domain::TProdutoPedido>(
        m_c, QStringLiteral("where pp.codpedido = :c and pp.situacao = 'Válido' order by pp.datahorainsercao, pp.sequencia"),
        {{QStringLiteral("c"), CodPedido}});
}

orm::ListaEntidades<domain::TPagamentoParcial> OrigemMesaTeste::CarregarPagamentosParciais(int CodPedido) {
    // An unset std::function tests false, and calling it would throw std::bad_function_call.
    // Whatever the hook throws leaves this method before the query runs.
    if (AntesDosPagamentos)
        AntesDosPagamentos();
    // The coalesce makes a payment whose cancelado is NULL count as not cancelled.
    return ler<domain::TPagamentoParcial>(
        m_c, QStringLiteral("where p.codpedido = :c and coalesce(p.cancelado,false) = false order by p.codpagamentoparcial"),
        {{QStringLiteral("c"), CodPedido}});
}

// Only the rows change; the Pedido object passed in keeps its old values, so a caller that needs
// the new state has to load the order again.
void OrigemMesaTeste::FinalizarPedidoVenda(domain::TPedido& Pedido, int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = :v, fechado = true where codpedido = :p"),
                 {{QStringLiteral("v"), CodVenda}, {QStringLiteral("p"), Pedido.CodPedido}});
    // The table is found through the order it holds, not through the order's codmesa, so a table
    // that has since passed to another order is not freed.
    m_c.executar(QStringLiteral("update mesa set status = 'LIVRE', codpedido = null where codpedido = :p"),
                 {{QStringLiteral("p"), Pedido.CodPedido}});
}

QString OrigemMesaTeste::NomeMesa(int CodMesa) {
    return m_c.executar(QStringLiteral("select nome from mesa where codmesa = :c"), {{QStringLiteral("c"), CodMesa}})
        .unicoValor()
        .toString();
}

// Takes back only the link to the sale. The order stays fechado and its table stays as it is, so
// this is not a full reversal of FinalizarPedidoVenda.
void OrigemMesaTeste::DesvincularVendaPedidos(int CodVenda) {
    m_c.executar(QStringLiteral("update pedido set codvenda = null where codvenda = :v"), {{QStringLiteral("v"), CodVenda}});
}

void BaseVenda::SetUp() {
    TesteComBanco::SetUp();
    auto& c = conn();
    // Both settings tables are emptied first, so each holds exactly the one row inserted here.
    c.executar(QStringLiteral("delete from configuracao"));
    c.executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo, pis, cofins) "
                              "values (true, true, 1.65, 7.6)"));
    c.executar(QStringLiteral("delete from configuracao2"));
    // The tests build on these two figures: a cashback limit of 50 percent, and a validity of 0,
    // with which accruals get no expiry date.
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, cashbackporcentagemmaxima, cashbackvalidade) "
                              "values (1, 50, 0)"));
    // Must come before the aliquotaecf rows, which store the generated code as their output CFOP.
    m_cfop = c.executar(QStringLiteral("insert into cfop (codigo) values (5102) returning codcfop")).unicoValor().toInt();
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
    c.executar(QStringLiteral("insert into ncm (ncm) values ('21069090')"));
    c.executar(QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, :c), ('FFF', 0, :c)"),
               {{QStringLiteral("c"), m_cfop}});
    // The code is fixed at 1 because the till below refers to it by that number.
    c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 100)"));
    m_caixa = c.executar(QStringLiteral("insert into caixa (codmodeloserie, numerocaixa, codmovimentoacumulado, "
                                        "codfuncionarioaberturadia, emcontigencia) values (1, '001', 7, 3, false) "
                                        "returning codcaixa"))
                  .unicoValor()
                  .toInt();
    // The only table of the fixture. It starts free, and pedido() opens it.
    m_mesaCod = c.executar(QStringLiteral("insert into mesa (nome, status) values ('10', 'LIVRE') returning codmesa"))
                    .unicoValor()
                    .toInt();
    // The port keeps a reference to the connection, so it must not be used once that connection is
    // gone.
    m_mesa = std::make_shared<OrigemMesaTeste>(c);
}

// Each call gives a new context, but all of them share m_mesa. A hook set on m_mesa therefore also
// acts on contexts handed out earlier.
domain::venda::TContextoVenda BaseVenda::contexto() {
    domain::venda::TContextoVenda ctx;
    ctx.Mesa = m_mesa;
    ctx.VersaoApp = QStringLiteral("1.0-teste");
    return ctx;
}

// SetUp provides aliquotaecf rows for cti 'TTT' and 'FFF' and an ncm row for the default ncm; a
// test that passes other values has to insert the matching rows itself.
int BaseVenda::produto(double preco, const QString& cti, const QString& ncm) {
    return conn()
        .executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade, cti, ncm, cst, csosn, "
                                 "aliquotaicms, unidademedida, cstpis, cstcofins, tipo) values ('Produto', 1, :p, 100, "
                                 ":cti, :ncm, '000', '102', 0, 'UN', '01', '01', '') returning codproduto"),
                  {{QStringLiteral("p"), preco}, {QStringLiteral("cti"), cti}, {QStringLiteral("ncm"), ncm}})
        .unicoValor()
        .toInt();
}

// Methods made here have restlivrocaixa set and an account plan, so their payments reach the cash
// book. A test that needs a method without them inserts its own row.
int BaseVenda::forma(const QString& descricao, bool troco, double cashback, bool utilizaCashback) {
    return conn()
        .executar(QStringLiteral("insert into formapagamento (descricao, permitetroco, cashback, utilizarcashback, "
                                 "restlivrocaixa, codplanodecontascaixa) values (:d, :t, :c, :u, true, 1) "
                                 "returning codformapagamento"),
                  {{QStringLiteral("d"), descricao}, {QStringLiteral("t"), troco}, {QStringLiteral("c"), cashback},
                   {QStringLiteral("u"), utilizaCashback}})
        .unicoValor()
        .toInt();
}

int BaseVenda::cliente() {
    return conn()
        .executar(QStringLiteral("insert into cliente (razaosocialnome) values ('Cliente') returning codcliente"))
        .unicoValor()
        .toInt();
}

// Each call takes over the same table: after a second call mesa.codpedido points to the new order,
// while the first order still carries the table's code.
int BaseVenda::pedido(double desconto, double acrescimo, double comissao, double total) {
    const int p = conn()
                      .executar(QStringLiteral("insert into pedido (codmesa, codvendedor, descontopedido, acrescimopedido, "
                                               "valortotalcomissao, valortotalnf, cancelado, dataemisao) values (:m, 4, :d, "
                                               ":a, :c, :t, false, current_date) returning codpedido"),
                                {{QStringLiteral("m"), m_mesaCod}, {QStringLiteral("d"), desconto},
                                 {QStringLiteral("a"), acrescimo}, {QStringLiteral("c"), comissao},
                                 {QStringLiteral("t"), total}})
                      .unicoValor()
                      .toInt();
    conn().executar(QStringLiteral("update mesa set status = 'ABERTA', codpedido = :p where codmesa = :m"),
                    {{QStringLiteral("p"), p}, {QStringLiteral("m"), m_mesaCod}});
    return p;
}

// Both total columns get qtd * unitario, for example 2 x 3.5 = 7, with no discount or surcharge of
// the item.
int BaseVenda::itemPedido(int codPedido, int codProduto, double qtd, double unitario, int seqAcrescimo) {
    return conn()
        .executar(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, "
                                 "valortotal, totalproduto, situacao, sequenciaacrescimo, datahorainsercao) values (:p, "
                                 ":pr, :q, :u, :t, :t, 'Válido', :sa, now()) returning sequencia"),
                  {{QStringLiteral("p"), codPedido}, {QStringLiteral("pr"), codProduto}, {QStringLiteral("q"), qtd},
                   {QStringLiteral("u"), unitario}, {QStringLiteral("t"), qtd * unitario},
                   {QStringLiteral("sa"), seqAcrescimo}})
        .unicoValor()
        .toInt();
}

// Pass 0 for the account that does not apply: nullif stores it as NULL, so the payment belongs to
// the order or to the delivery alone. valor is the amount handed over and troco the change given
// back, so 50 with 20 change pays 30.
int BaseVenda::pagamento(int codPedido, int codEntrega, int codForma, double valor, double troco) {
    return conn()
        .executar(QStringLiteral("insert into pagamentoparcial (codpedido, codentrega, codformapagamento, valorpago, troco, "
                                 "descformapgto, cancelado) values (nullif(:p,0), nullif(:e,0), :f, :v, :t, "
                                 "(select descricao from formapagamento where codformapagamento = :f), false) "
                                 "returning codpagamentoparcial"),
                  {{QStringLiteral("p"), codPedido}, {QStringLiteral("e"), codEntrega}, {QStringLiteral("f"), codForma},
                   {QStringLiteral("v"), valor}, {QStringLiteral("t"), troco}})
        .unicoValor()
        .toInt();
}

// A NULL result stays visible only here; real() and contar() turn it into 0, so a test for NULL
// has to call valor().
QVariant BaseVenda::valor(const QString& sql, const bd::Parametros& p) { return conn().executar(sql, p).unicoValor(); }

} // namespace mesalto::teste
