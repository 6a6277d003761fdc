/*
 * Maps sales orders and their items onto two database schemas, Pg and My, whose table and column
 * names differ. Each PROPS_ list is a macro that applies P to one property after another, and
 * QV_ENTIDADE receives that list inside the matching class together with the table names and
 * joins. An item refers to its order through Codpedidovenda. The aliases used in the lists (pv,
 * pp, c, fp, p) have to match those in the join text, because a property read from a joined table
 * is found through its alias. The two stock operations use the same mechanism with no table behind
 * them.
 */
#pragma once
// Sales orders and their items; the stock-exit and stock-entry operations
// exchanged with the stock facade.

#include "orm/entidade.h"

namespace mesalto::domain {

using orm::NBoolean;
using orm::NDate;
using orm::NDateTime;
using orm::NDouble;
using orm::NInteger;
using orm::NString;

// Campo takes the Pg column, the My column and the table alias, so Datapedido is datapedido on one
// side and data_registro on the other. IgnorePg and IgnoreMy mark properties that belong to one
// side only. The key differs too: Codpedidovenda on Pg, Empresa_id with Idnuvem on My. The
// customer is Codcliente on Pg and Cliente_ID on My. Razaosocialnome and FormaPagamento come from
// joined tables, the latter from fp.descricao under the alias formapagamento. Attributes vary in
// number, so P must be variadic. A // comment inside the list would swallow the lines continued
// after it.
#define PROPS_TPEDIDOVENDA(P) \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "pv"), PKMy, IgnorePg) \
    P(int, Codpedidovenda, Campo("codpedidovenda", "codpedidovenda", "pv"), PKPg) \
    P(int, Idnuvem, Campo("idnuvem", "id", "pv"), PKMy, AutoIncMy) \
    P(int, Codpedidoweb, Campo("codpedidoweb", "codpedidoweb", "pv"), IgnoreMy) \
    P(bool, Pedidoexportadonuvem, Campo("pedidoexportadonuvem", "pedidoexportadonuvem", "pv"), IgnoreMy) \
    P(int, Codcliente, Campo("codcliente", "codcliente", "pv"), FKPg) \
    P(int, Cliente_ID, Campo("cliente_id", "cliente_id", "pv"), FKMy, IgnorePg) \
    P(int, Codvendedor, Campo("codvendedor", "codvendedor", "pv"), FKPg, FKMy) \
    P(int, Usuario_id, Campo("usuario_id", "usuario_id", "pv"), FKMy, IgnorePg) \
    P(QString, Tipo, Campo("tipo", "tipo", "pv"), FormatField(1, 0)) \
    P(QString, Status, Campo("status", "status_pedido", "pv"), FormatField(2, 0)) \
    P(QString, Condicional, Campo("condicional", "condicional", "pv"), FormatField(1, 0)) \
    P(QDate, Dataentrega, Campo("dataentrega", "dataentrega", "pv")) \
    P(QDateTime, Datapedido, Campo("datapedido", "data_registro", "pv")) \
    P(QTime, Horapedido, Campo("horapedido", "horapedido", "pv")) \
    P(double, Valortotalprodutos, Campo("valortotalprodutos", "total_produtos", "pv"), FormatField(15, 4)) \
    P(double, Acrescimo, Campo("acrescimo", "acrescimo", "pv"), FormatField(15, 2)) \
    P(double, Desconto, Campo("desconto", "desconto", "pv"), FormatField(15, 2)) \
    P(double, Valortotalpedido, Campo("valortotalpedido", "valor_total", "pv"), FormatField(15, 4)) \
    P(QString, Observacao, Campo("observacao", "observacao", "pv"), FormatField(255, 0)) \
    P(QString, Faturamento, Campo("faturamento", "faturamento", "pv"), FormatField(10, 0)) \
    P(bool, Stpedido, Campo("stpedido", "stpedido", "pv")) \
    P(bool, Tipobonificacaoapp, Campo("tipobonificacaoapp", "tipobonificacaoapp", "pv")) \
    P(int, QtdProduto, Campo("qtdproduto", "qtdproduto", "pv")) \
    P(double, QtdTotal, Campo("qtdtotal", "qtdtotal", "pv")) \
    P(QString, Razaosocialnome, Campo("razaosocialnome", "razao_social", "c"), FormatField(100, 0), CampoJoinPg, CampoJoinMy) \
    P(double, ValorSt, Campo("valorst", "valor_st", "pv"), FormatField(15, 4)) \
    P(double, DescontoPorcentagem, Campo("descontoporcentagem", "descontoporcentagem", "pv"), FormatField(10, 4)) \
    P(double, AcrescimoPorcentagem, Campo("acrescimoporcentagem", "acrescimoporcentagem", "pv"), FormatField(10, 4)) \
    P(int, CodFormaPagamento, Campo("codformapagamento", "codformapagamento", "pv"), FKPg, FKMy) \
    P(int, FormaPagamentoApp_Id, Campo("formapagamentoapp_id", "formapagamentoapp_id", "pv"), FKMy, IgnorePg) \
    P(bool, Contagem, Campo("contagem", "contagem", "pv")) \
    P(QString, FormaPagamento, Campo("descricao", "descricao", "fp"), AliasCampo("formapagamento"), FormatField(40, 0), CampoJoinPg, CampoJoinMy) \
    P(int, IdApp, Campo("idapp", "idapp", "pv")) \
    P(QString, Imei, Campo("imei", "imei", "pv"), FormatField(200, 0)) \
    P(int, Natureza_Id, Campo("natureza_id", "natureza_id", "pv"), FKMy, IgnorePg) \
    P(QString, Estado, Campo("estado", "estado", "pv"), FormatField(20, 0), IgnorePg) \
    P(QString, Tipo_Pagamento, Campo("tipo_pagamento", "tipo_pagamento", "pv"), FormatField(2, 0), IgnorePg) \
    P(QDateTime, Created_at, Campo("created_at", "created_at", "pv")) \
    P(QDateTime, Updated_at, Campo("updated_at", "updated_at", "pv")) \
    P(int, CodMovimentoAcumulado, Campo("codmovimentoacumulado", "abertura_id", "pv"), FKMy, IgnorePg) \
    P(int, Codmovimentoapp, Campo("codmovimentoapp", "codmovimentoapp", "pv"), IgnorePg) \
    P(bool, Entrega, Campo("entrega", "entrega", "pv"), IgnoreMy) \
    P(double, TaxaDeEntrega, Campo("taxadeentrega", "taxadeentrega", "pv"), IgnoreMy) \
    P(int, CodVenda, Campo("codvenda", "codvenda", "pv"), FKPg, IgnoreMy) \
    P(int, CodCupomDesconto, Campo("codcupomdesconto", "codcupomdesconto", "pv"), FKPg, IgnoreMy) \
    P(double, ValorCupomDesconto, Campo("valorcupomdesconto", "valorcupomdesconto", "pv"), IgnoreMy) \
    P(QString, NumeroNfEcf, Campo("numeronfecf", "numeronfecf", "pv"), IgnoreMy, VazioNull) \
    P(NBoolean, ProntaEntrega, Campo("prontaentrega", "prontaentrega", "pv")) \
    P(double, DescontoAcrescimo, Campo("descontoacrescimo", "descontoacrescimo", "pv"), IgnoreMy) \
    P(NDouble, Total_Deb_Cred, Campo("total_deb_cred", "total_deb_cred", "pv"))

// One key, CodProdutoPedidoVenda, serves both sides and is auto-incremented on both, but its My
// column is plain id. Several other names diverge: Valorunitario is valor, Descontoitem is
// desconto and Acrescimoitem is outras_despesas on My. Codpedidovenda maps to venda_id here,
// whereas the order list maps the same property name to codpedidovenda, so the two must not be
// treated as the same My column. Descricao belongs to the joined product (p.descricao or p.nome).
// NaoImportarProdutoPedidoPdv also comes from the product, on Pg only.
#define PROPS_TPRODUTOPEDIDOVENDA(P) \
    P(int, CodProdutoPedidoVenda, Campo("codprodutopedidovenda", "id", "pp"), PKPg, PKMy, AutoIncPG, AutoIncMy) \
    P(int, Codpedidovenda, Campo("codpedidovenda", "venda_id", "pp"), FKPg, FKMy) \
    P(int, Codproduto, Campo("codproduto", "codproduto", "pp"), FKPg, FKMy) \
    P(int, Produto_ID, Campo("produto_id", "produto_id", "pp"), FKMy, IgnorePg) \
    P(double, Quantidade, Campo("quantidade", "quantidade", "pp"), FormatField(10, 3)) \
    P(int, Outros, Campo("outros", "outros", "pp")) \
    P(double, Valorunitario, Campo("valorunitario", "valor", "pp"), FormatField(10, 4)) \
    P(double, Valortotal, Campo("valortotal", "valor_total", "pp"), FormatField(10, 4)) \
    P(double, Descontoitem, Campo("descontoitem", "desconto", "pp"), FormatField(15, 2)) \
    P(double, Descontoitemporcentagem, Campo("descontoitemporcentagem", "descontoitemporcentagem", "pp"), FormatField(10, 4)) \
    P(double, Acrescimoitem, Campo("acrescimoitem", "outras_despesas", "pp"), FormatField(15, 2)) \
    P(double, Acrescimoitemporcentagem, Campo("acrescimoitemporcentagem", "acrescimoitemporcentagem", "pp"), FormatField(10, 4)) \
    P(double, Valorst, Campo("valorst", "valor_st", "pp"), FormatField(15, 2)) \
    P(QString, Observacaoitem, Campo("observacaoitem", "observacaoitem", "pp"), FormatField(1000, 0)) \
    P(bool, Precoalterado, Campo("precoalterado", "precoalterado", "pp")) \
    P(QString, Imei, Campo("imei", "imei", "pp"), FormatField(200, 0)) \
    P(int, Sequenciaapp, Campo("sequenciaapp", "sequenciaapp", "pp")) \
    P(QString, Descricao, Campo("descricao", "nome", "p"), FormatField(50, 0), CampoJoinPg, CampoJoinMy) \
    P(double, QtdBonificacao, Campo("qtdbonificacao", "qtdbonificacao", "pp"), FormatField(10, 4)) \
    P(double, QuantidadeProduto, Campo("quantidadeproduto", "quantidadeproduto", "pp"), IgnoreMy, DoubleZeroNull) \
    P(int, CodBaixarnoEstoque, Campo("codbaixarnoestoque", "codbaixarnoestoque", "pp"), FKPg, IgnoreMy) \
    P(bool, NaoImportarProdutoPedidoPdv, Campo("naoimportarprodutopedidopdv", "naoimportarprodutopedidopdv", "p"), IgnoreMy, CampoJoinPg) \
    P(NDouble, UnitarioOriginal, Campo("unitariooriginal", "unitariooriginal", "pp")) \
    P(NDouble, Deb_Cred, Campo("deb_cred", "deb_cred", "pp"))

// These properties carry no key, size or side flags and no table alias, since they describe a
// message and not a row. The field names are not cased uniformly: CodOperacao follows its
// property, while BaixouEstoque is named baixouestoque. Copy the string from here when addressing
// a field by name.
#define PROPS_TOPERACAOSAIDA(P) \
    P(int, CodOperacao, Campo("CodOperacao", "")) \
    P(int, Sequencia, Campo("Sequencia", "")) \
    P(int, CodProduto, Campo("CodProduto", "")) \
    P(int, CodCfop, Campo("CodCfop", "")) \
    P(double, Quantidade, Campo("Quantidade", "")) \
    P(bool, BaixouEstoque, Campo("baixouestoque", "")) \
    P(int, CodBaixar, Campo("CodBaixar", "")) \
    P(double, QuantidadeBaixar, Campo("QuantidadeBaixar", "")) \
    P(int, CodProducao, Campo("CodProducao", "")) \
    P(bool, VoltouEstoque, Campo("voltouestoque", "")) \
    P(QString, Status, Campo("status", "")) \
    P(double, QuantidadeProduto, Campo("quantidadeproduto", "")) \
    P(int, CodBaixarNoEstoque, Campo("codbaixarnoestoque", "")) \
    P(QString, TipoProduto, Campo("tipoproduto", ""))

// Mirrors the first nine properties of the exit list, with SubiuEstoque in the place of
// BaixouEstoque. VoltouEstoque, Status, QuantidadeProduto, CodBaixarNoEstoque and TipoProduto
// exist on exits only, so code shared by both operations cannot rely on them.
#define PROPS_TOPERACAOENTRADA(P) \
    P(int, CodOperacao, Campo("CodOperacao", "")) \
    P(int, Sequencia, Campo("Sequencia", "")) \
    P(int, CodProduto, Campo("CodProduto", "")) \
    P(int, CodCfop, Campo("CodCfop", "")) \
    P(double, Quantidade, Campo("Quantidade", "")) \
    P(bool, SubiuEstoque, Campo("SubiuEstoque", "")) \
    P(int, CodBaixar, Campo("CodBaixar", "")) \
    P(double, QuantidadeBaixar, Campo("QuantidadeBaixar", "")) \
    P(int, CodProducao, Campo("CodProducao", ""))


// The order header. Its totals, discounts and surcharges are ordinary properties, and the class
// declares no method that derives them from the items.
class TPedidoVenda : public orm::TqvEntidade {
    // The customer join is an inner join, so an order whose customer row is absent does not come
    // back from a query that uses it. The payment method is a left join: an order without a
    // matching one is still returned, with a null description. The My join goes through
    // formapagamentoapp_id and not codformapagamento, so FormaPagamento there depends on
    // FormaPagamentoApp_Id. The spaces around the text keep it apart from the SQL it is joined to.
    QV_ENTIDADE(TPedidoVenda, PROPS_TPEDIDOVENDA, Tabela("pedidovenda", "vendas", "pv"),
                RelacionamentoPg(" inner join cliente c on c.codcliente=pv.codcliente  left join formapagamento fp on "
                                 "fp.codformapagamento=pv.codformapagamento "),
                RelacionamentoMy(" inner join clientes c on c.id = pv.cliente_id  left join forma_pagamento_apps fp "
                                 "on fp.id = pv.formapagamentoapp_id "))
};

// An order item. UnitarioPDV is computed from the item's own quantity, price and total and changes
// none of them.
class TProdutoPedidoVenda : public orm::TqvEntidade {
    // Both joins are inner, so an item whose product row is absent drops out of the result instead
    // of appearing without a description. Pg matches the product by Codproduto and My by
    // Produto_ID; an item meant for My therefore needs Produto_ID filled even when Codproduto is
    // set.
    QV_ENTIDADE(TProdutoPedidoVenda, PROPS_TPRODUTOPEDIDOVENDA, Tabela("produtopedidovenda", "item_vendas", "pp"),
                RelacionamentoPg(" inner join produto p on p.codproduto = pp.codproduto "),
                RelacionamentoMy(" inner join produtos p on p.id = pp.produto_id "))
public:
    // Valorunitario, unless quantity × unit price and the total differ at 2
    // decimals (ABNT NBR 5891): then total / quantity rounded to 10 decimals.
    double UnitarioPDV() const;
};

// Never stored: exchanged between an item table and the stock facade.
class TOperacaoSaida : public orm::TqvEntidade {
    // Takes the property list alone: with no Tabela and no join, there is no table for this type
    // to be loaded from or saved to.
    QV_ENTIDADE(TOperacaoSaida, PROPS_TOPERACAOSAIDA)
};

// The entry counterpart of TOperacaoSaida. The two share no base beyond TqvEntidade, so one cannot
// be passed where the other is expected.
class TOperacaoEntrada : public orm::TqvEntidade {
    // A property common to both operations has to be added to both lists, because each class
    // expands its own.
    QV_ENTIDADE(TOperacaoEntrada, PROPS_TOPERACAOENTRADA)
};

} // namespace mesalto::domain
