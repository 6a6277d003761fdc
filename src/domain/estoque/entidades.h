/*
 * Maps table rows to objects by way of field lists. Each _PROPRIEDADES macro hands P a type, a
 * property name, its column and some markers, and QV_ENTIDADE combines that list with a table to
 * form the class. Entities that also show data of other tables add a RelacionamentoPg join, whose
 * aliases must agree with those in their Campo entries. The records mostly just carry values;
 * TOrdemProducaoProduto can also turn itself into the operation object that stock code works on.
 * Property names are also used as text, as in kColunasOrdem, where the compiler will not notice a
 * rename.
 */
#pragma once
// Records of the stock parts: the stock view of a product, recipe lines,
// production records and lines, purchase items and production-order items.

#include "domain/estoque/tipos.h"
#include "orm/entidade.h"

#include <QDate>
#include <QString>
#include <memory>

namespace mesalto::domain {

// A forward declaration is enough, since the class is only named in a return type here. Code that
// receives the unique_ptr and lets it be destroyed needs the full definition of TOperacaoSaida.
class TOperacaoSaida;

// The whole list is one logical line joined by backslashes, and the last entry has none. Splicing
// happens before comments are removed, so a // comment inside the list would swallow every entry
// after it; notes have to stay above the #define. Quantidade is the product's balance, and Tipo is
// the kind as stored text.
#define TSALDOPRODUTO_PROPRIEDADES(P)                                                              \
    P(int, Codproduto, Campo("codproduto", ""), PKPg)                                              \
    P(QString, Tipo, Campo("tipo", ""), FormatField(20, 0))                                        \
    P(bool, Permitivendernegativo, Campo("permitivendernegativo", ""))                             \
    P(double, Quantidade, Campo("quantidade", ""))

// The stock columns of a product row.
class TSaldoProduto : public orm::TqvEntidade {
    // Quantidade is a snapshot from the time of reading. Movements go through
    // TController_SaldoProduto, which adds to the column in SQL. Writing this copy back instead
    // could lose a movement: read 10, another session takes 3 and leaves 7, and storing 10 again
    // would undo it.
    QV_ENTIDADE(TSaldoProduto, TSALDOPRODUTO_PROPRIEDADES, Tabela("produto", "", "p"))
public:
    // Converts the same column that TipoDoProduto reads, using the same function. The empty record
    // that Buscar returns for a missing product gives pNormal here, so the kind alone does not
    // show that the product exists; a Codproduto of 0 shows that it does not.
    TTipoProduto TipoProduto() const { return TipoProdutoDeTexto(Tipo); }
};

// Two properties read a column named quantidade. Quantidade comes from pof and is the amount per
// unit of the final product; QtdOrigem comes from p and is the ingredient's balance, with the
// alias qtdorigem keeping the two apart in the result. With a Quantidade of 0.25, an entry of 10
// units moves 2.5 of the linked product, whatever QtdOrigem says. Entries marked CampoJoinPg
// belong to the joined product, not to the recipe line.
#define TPRODUTOORIGEMFINAL_PROPRIEDADES(P)                                                        \
    P(int, Empresa_id, Campo("empresa_id", "", "pof"), IgnorePg, PKMy)                             \
    P(int, Id, Campo("id", "", "pof"), PKPg)                                                       \
    P(int, Codprodutoorigem, Campo("codprodutoorigem", "", "pof"), FKPg)                           \
    P(int, Codprodutofinal, Campo("codprodutofinal", "", "pof"), FKPg)                             \
    P(double, Quantidade, Campo("quantidade", "", "pof"))                                          \
    P(QString, Tipo, Campo("tipo", "", "pof"), FormatField(10, 0))                                 \
    P(bool, Registraritem, Campo("registraritem", "", "pof"))                                      \
    P(bool, Descontarpreco, Campo("descontarpreco", "", "pof"))                                    \
    P(double, Precoreceita, Campo("precoreceita", "", "pof"))                                      \
    P(double, QtdOrigem, Campo("quantidade", "", "p"), AliasCampo("qtdorigem"), CampoJoinPg)       \
    P(bool, Permitivendernegativo, Campo("permitivendernegativo", "", "p"), CampoJoinPg)           \
    P(double, CustoDeCompra, Campo("custodecompra", "", "p"), CampoJoinPg)                         \
    P(double, CustoReal, Campo("custoreal", "", "p"), CampoJoinPg)                                 \
    P(double, PercentualPreco, Campo("percentualpreco", "", "pof"))

// A recipe line: Quantidade of the ingredient (or linked product)
// Codprodutoorigem per unit of Codprodutofinal, with the ingredient's balance.
class TProdutoOrigemFinal : public orm::TqvEntidade {
    // The inner join drops a line whose ingredient has no produto row. For BuscarPorProdutoFinal
    // that is the same as having no line: Codprodutoorigem comes back as 0, which Subir reports as
    // a missing link. The alias pof is also written out in the where and order clauses of
    // TController_ProdutoOrigemFinal, so it cannot be changed here alone.
    QV_ENTIDADE(TProdutoOrigemFinal, TPRODUTOORIGEMFINAL_PROPRIEDADES,
                Tabela("produtoorigemfinal", "", "pof"),
                RelacionamentoPg("inner join produto p on p.codproduto = pof.codprodutoorigem"))
};

// Codproducao is the number that operations keep in CodProducao, where 0 means no production. The
// links to other tables are plain ints, which cannot hold NULL, so an unset link shows as 0 in the
// object. Codloteproduto is the one code in the list without a key marker. Status is free text
// rather than an enum, so code that writes or compares it must use exactly the same spelling.
#define TPRODUCAO_PROPRIEDADES(P)                                                                  \
    P(int, Codproducao, Campo("codproducao", ""), PKPg)                                            \
    P(QDate, Data, Campo("data", ""))                                                              \
    P(int, Codprodutogerado, Campo("codprodutogerado", ""), FKPg)                                  \
    P(double, Qtdproducao, Campo("qtdproducao", ""))                                               \
    P(QString, Status, Campo("status", ""), FormatField(15, 0))                                    \
    P(bool, Naoalteraestoque, Campo("naoalteraestoque", ""))                                       \
    P(int, Codproducaomaquina, Campo("codproducaomaquina", ""), FKPg)                              \
    P(int, Codpedidovenda, Campo("codpedidovenda", ""), FKPg)                                      \
    P(int, Codvenda, Campo("codvenda", ""), FKPg)                                                  \
    P(double, Custototal, Campo("custototal", ""))                                                 \
    P(QDate, Datafim, Campo("datafim", ""))                                                        \
    P(QString, Elaboradopor, Campo("elaboradopor", ""), FormatField(50, 0))                        \
    P(QString, Aprovadopor, Campo("aprovadopor", ""), FormatField(50, 0))                          \
    P(int, Codloteproduto, Campo("codloteproduto", ""))                                            \
    P(int, Codpedido, Campo("codpedido", ""), FKPg)                                                \
    P(int, Codentrega, Campo("codentrega", ""), FKPg)                                              \
    P(int, Codcompra, Campo("codcompra", ""), FKPg)                                                \
    P(int, Sequenciaitem, Campo("sequenciaitem", ""), FKPg)                                        \
    P(bool, TipoEntrada, Campo("tipoentrada", ""))                                                 \
    P(int, CodOrdemProducao, Campo("codordemproducao", ""), FKPg)

// A production record: "Produzido", or "Desfeito" once an exit production
// was undone. At most one operation column is set; the others are NULL.
class TProducao : public orm::TqvEntidade {
    // The alias p stands for producao here, while in the recipe and order-item entities it stands
    // for produto. The where clauses of TController_Producao use bare column names and so do not
    // depend on it, but a query joining both tables would need two different aliases.
    QV_ENTIDADE(TProducao, TPRODUCAO_PROPRIEDADES, Tabela("producao", "", "p"))
};

// Sequencia is the key of this line and also its sort order in ListarPorProducao. It is unrelated
// to the Sequencia of an operation object, which holds the key of a purchase or order item.
// Because the amounts are stored in the line, a later change to the recipe does not alter what
// this record says about a past production.
#define TPRODUCAOPRODUTO_PROPRIEDADES(P)                                                           \
    P(int, Sequencia, Campo("sequencia", ""), PKPg)                                                \
    P(int, Codproducao, Campo("codproducao", ""), FKPg)                                            \
    P(int, Codprodutoproducao, Campo("codprodutoproducao", ""), FKPg)                              \
    P(double, Quantidadeunt, Campo("quantidadeunt", ""))                                           \
    P(double, Quantidadetot, Campo("quantidadetot", ""))                                           \
    P(bool, Naoalteraestoque, Campo("naoalteraestoque", ""))                                       \
    P(double, Pesoporunidade, Campo("pesoporunidade", ""))                                         \
    P(double, Porcentagemcomposicao, Campo("porcentagemcomposicao", ""))                           \
    P(int, Codprodutoproducaomaquina, Campo("codprodutoproducaomaquina", ""), FKPg)                \
    P(int, Codperdaprodutoproducaomaquina, Campo("codperdaprodutoproducaomaquina", ""), FKPg)      \
    P(bool, Estoquesecundario, Campo("estoquesecundario", ""))

// One ingredient of a production: Quantidadetot is what moved.
class TProducaoProduto : public orm::TqvEntidade {
    // There is no join here, so a listed line carries codes and amounts but no product name or
    // balance. Codproducao alone ties it to its record, and both ListarPorProducao and
    // ExcluirPorProducao select by it.
    QV_ENTIDADE(TProducaoProduto, TPRODUCAOPRODUTO_PROPRIEDADES,
                Tabela("producaoproduto", "", "pp"))
};

// Four columns describe how an item entered stock. With Subiuestoque true, a Codbaixarnoestoque of
// 1 or more means that product received Quantidadebaixar; otherwise a Codproducao of 1 or more
// means a production was made; with neither, the item's own product received Quantidade. For
// example, 10 units with a link of 0.25 per unit store the linked code and 2.5. After a return the
// flag is false and the other three are cleared, with GravarEstoque writing both codes as NULL.
#define TPRODUTOCOMPRA_PROPRIEDADES(P)                                                             \
    P(int, Codprodutocompra, Campo("codprodutocompra", ""), PKPg)                                  \
    P(int, Codcompra, Campo("codcompra", ""), FKPg)                                                \
    P(int, Codproduto, Campo("codproduto", ""), FKPg)                                              \
    P(int, Codcfop, Campo("codcfop", ""), FKPg)                                                    \
    P(double, Quantidade, Campo("quantidade", ""))                                                 \
    P(double, Valortotal, Campo("valortotal", ""))                                                 \
    P(double, Valorunitario, Campo("valorunitario", ""))                                           \
    P(double, Aliquotaicms, Campo("aliquotaicms", ""))                                             \
    P(double, Baseicms, Campo("baseicms", ""))                                                     \
    P(double, Basest, Campo("basest", ""))                                                         \
    P(double, Valorst, Campo("valorst", ""))                                                       \
    P(double, Aliquotaipi, Campo("aliquotaipi", ""))                                               \
    P(double, Valoripi, Campo("valoripi", ""))                                                     \
    P(double, Valoricms, Campo("valoricms", ""))                                                   \
    P(double, Mva, Campo("mva", ""))                                                               \
    P(QString, Cst, Campo("cst", ""), FormatField(3, 0))                                           \
    P(double, Reducao, Campo("reducao", ""))                                                       \
    P(double, Descontoitem, Campo("descontoitem", ""))                                             \
    P(QDate, Datacompra, Campo("datacompra", ""))                                                  \
    P(double, Valoroutrasdespesas, Campo("valoroutrasdespesas", ""))                               \
    P(QString, Cstpisentrada, Campo("cstpisentrada", ""), FormatField(2, 0))                       \
    P(QString, Cstcofinsentrada, Campo("cstcofinsentrada", ""), FormatField(2, 0))                 \
    P(int, Codcreditoentrada, Campo("codcreditoentrada", ""))                                      \
    P(int, Codreceitaentrada, Campo("codreceitaentrada", ""))                                      \
    P(QString, Codbc, Campo("codbc", ""), FormatField(2, 0))                                       \
    P(double, Aliquotadiferenciadapisentrada, Campo("aliquotadiferenciadapisentrada", ""))         \
    P(double, Aliquotadiferenciadacofinsentrada, Campo("aliquotadiferenciadacofinsentrada", ""))   \
    P(double, Aliquotaporunidadepisentrada, Campo("aliquotaporunidadepisentrada", ""))             \
    P(double, Aliquotaporunidadecofinsentrada, Campo("aliquotaporunidadecofinsentrada", ""))       \
    P(QString, Generoentrada, Campo("generoentrada", ""), FormatField(2, 0))                       \
    P(QString, Codreceitapagamentopisentrada, Campo("codreceitapagamentopisentrada", ""),          \
      FormatField(11, 0))                                                                          \
    P(QString, Codreceitapagamentocofinsentrada, Campo("codreceitapagamentocofinsentrada", ""),    \
      FormatField(11, 0))                                                                          \
    P(QString, Cstipientrada, Campo("cstipientrada", ""), FormatField(2, 0))                       \
    P(double, Freterateado, Campo("freterateado", ""))                                             \
    P(double, Segurorateado, Campo("segurorateado", ""))                                           \
    P(int, Codcreditonaotributado, Campo("codcreditonaotributado", ""))                            \
    P(int, Codcreditoexterior, Campo("codcreditoexterior", ""))                                    \
    P(int, Codcreditonaotributadoentrada, Campo("codcreditonaotributadoentrada", ""))              \
    P(int, Codcreditoexteriorentrada, Campo("codcreditoexteriorentrada", ""))                      \
    P(bool, Alteracaopreco, Campo("alteracaopreco", ""))                                           \
    P(double, Despesaoperacional, Campo("despesaoperacional", ""))                                 \
    P(int, Codcupomimportado, Campo("codcupomimportado", ""))                                      \
    P(QString, Cstipi, Campo("cstipi", ""), FormatField(3, 0))                                     \
    P(int, Vinculopedido, Campo("vinculopedido", ""))                                              \
    P(double, Vbcfcpst, Campo("vbcfcpst", ""))                                                     \
    P(double, Pfcpst, Campo("pfcpst", ""))                                                         \
    P(double, Vfcpst, Campo("vfcpst", ""))                                                         \
    P(double, Vbcfcp, Campo("vbcfcp", ""))                                                         \
    P(double, Pfcp, Campo("pfcp", ""))                                                             \
    P(double, Vfcp, Campo("vfcp", ""))                                                             \
    P(bool, Alteracaocodigobarra, Campo("alteracaocodigobarra", ""))                               \
    P(bool, Marcador, Campo("marcador", ""))                                                       \
    P(double, Porcentagemlucro, Campo("porcentagemlucro", ""))                                     \
    P(int, Codloteprodutoinfadicionalproduto, Campo("codloteprodutoinfadicionalproduto", ""))      \
    P(QString, Xml_ncm, Campo("xml_ncm", ""), FormatField(8, 0))                                   \
    P(QString, Xml_cest, Campo("xml_cest", ""), FormatField(7, 0))                                 \
    P(QString, Xml_cfop, Campo("xml_cfop", ""), FormatField(4, 0))                                 \
    P(QString, Xml_cst, Campo("xml_cst", ""), FormatField(5, 0))                                   \
    P(double, Xml_aliquota, Campo("xml_aliquota", ""))                                             \
    P(bool, Xml_ignorarcfop, Campo("xml_ignorarcfop", ""))                                         \
    P(int, Codbaixarnoestoque, Campo("codbaixarnoestoque", ""))                                    \
    P(double, Quantidadebaixar, Campo("quantidadebaixar", ""))                                     \
    P(QString, Xml_cst_pis, Campo("xml_cst_pis", ""), FormatField(2, 0))                           \
    P(QString, Xml_cst_cofins, Campo("xml_cst_cofins", ""), FormatField(2, 0))                     \
    P(double, Xml_base_pis, Campo("xml_base_pis", ""))                                             \
    P(double, Xml_aliq_pis, Campo("xml_aliq_pis", ""))                                             \
    P(double, Xml_vpis, Campo("xml_vpis", ""))                                                     \
    P(double, Xml_base_cofins, Campo("xml_base_cofins", ""))                                       \
    P(double, Xml_aliq_cofins, Campo("xml_aliq_cofins", ""))                                       \
    P(double, Xml_vcofins, Campo("xml_vcofins", ""))                                               \
    P(bool, Subiuestoque, Campo("subiuestoque", ""))                                               \
    P(int, Codproducao, Campo("codproducao", ""), FKPg)

// A purchase item (recorded outside this system); the entry reads and
// writes only its stock columns.
class TProdutoCompra : public orm::TqvEntidade {
    // TController_ProdutoCompra does not load this entity: it selects from the table with its own
    // column list and fills TOperacaoEntrada. A renamed stock column therefore has to be changed
    // in the field list above and in that controller's SQL.
    QV_ENTIDADE(TProdutoCompra, TPRODUTOCOMPRA_PROPRIEDADES, Tabela("produtocompra", "", "pc"))
};

// Previsao and Produzido are separate amounts, and only Produzido reaches the operation: an item
// with a Previsao of 10 and a Produzido of 8 moves 8. Leaving stock and coming back are two flags
// here, Baixouestoque and Voltouestoque, where a purchase item has the single Subiuestoque.
// Produto, Unidademedida and Vendafracionada come from joined tables, and Produto is the product's
// descricao under another name.
#define TORDEMPRODUCAOPRODUTO_PROPRIEDADES(P)                                                      \
    P(int, Codordemproducaoproduto, Campo("codordemproducaoproduto", "", "op"), PKPg)              \
    P(int, Codordemproducao, Campo("codordemproducao", "", "op"), FKPg)                            \
    P(int, Codproducao, Campo("codproducao", "", "op"), FKPg)                                      \
    P(int, Codproduto, Campo("codproduto", "", "op"), FKPg)                                        \
    P(double, Previsao, Campo("previsao", "", "op"))                                               \
    P(double, Produzido, Campo("produzido", "", "op"))                                             \
    P(bool, Baixouestoque, Campo("baixouestoque", "", "op"))                                       \
    P(bool, Voltouestoque, Campo("voltouestoque", "", "op"))                                       \
    P(QString, Imei, Campo("imei", "", "op"), FormatField(200, 0))                                 \
    P(QString, Produto, Campo("descricao", "", "p"), CampoJoinPg, AliasCampo("produto"))           \
    P(QString, Unidademedida, Campo("unidademedida", "", "p"), CampoJoinPg)                        \
    P(bool, Vendafracionada, Campo("vendafracionada", "", "un"), CampoJoinPg)

// An item of a production order: a composite product to make.
class TOrdemProducaoProduto : public orm::TqvEntidade {
    // The two joins differ on purpose of result: an item whose product row is gone disappears from
    // the list, while an item whose unit is not registered stays, with vendafracionada NULL. Units
    // are matched by their text, so two unidademedida rows with the same nomenclatura would return
    // the item twice. The locking read in TController_OrdemProducaoProduto names the alias op and
    // relies on it.
    QV_ENTIDADE(
        TOrdemProducaoProduto, TORDEMPRODUCAOPRODUTO_PROPRIEDADES,
        Tabela("ordemproducaoproduto", "", "op"),
        RelacionamentoPg(
            " inner join produto p on p.codproduto = op.codproduto  left join unidademedida un on "
            "un.nomenclatura = p.unidademedida "))
public:
    // Produzido is the moved quantity; link fields 0, CodCfop 0.
    std::unique_ptr<TOperacaoSaida> ToOperacaoSaida() const;
};

} // namespace mesalto::domain
