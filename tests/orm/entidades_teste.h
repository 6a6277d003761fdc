/*
 * Declares six sample entities that the framework's tests read, write and map. For each, a list
 * macro names the properties and their column options once, taking the per-property macro P as its
 * argument; QV_ENTIDADE receives that list with the class name and, where there is a table, its
 * names and join text. In the two-dialect entities the PostgreSQL name comes first, then the MySQL
 * name, then the table alias. Column aliases have to match the aliases in the join text, so a
 * change to one side needs the same change on the other. The last class adds its own list to a
 * base entity's.
 */
#pragma once
// Entities declared as the domain declares them, for the framework's tests.

#include "orm/entidade.h"

namespace mesalto::orm::teste {

// Sale item (excerpt): a PostgreSQL-only table with joined columns.
#define TPRODUTOVENDA_TESTE(P)                                                                     \
    P(int, Sequencia, Campo("sequencia", "", "pv"), PKPg)                                          \
    P(int, Codproduto, Campo("codproduto", "", "pv"), FKPg)                                        \
    P(int, Codvenda, Campo("codvenda", "", "pv"), FKPg)                                            \
    P(int, Codcfop, Campo("codcfop", "", "pv"), FKPg)                                              \
    P(double, Quantidade, Campo("quantidade", "", "pv"))                                           \
    P(double, Valorunitario, Campo("valorunitario", "", "pv"), FormatField(10, 2))                 \
    P(QString, Cst, Campo("cst", "", "pv"), FormatField(3, 0))                                     \
    P(bool, StatusAtualizado, Campo("statusatualizado", "", "pv"), BooleanFalseNull)               \
    P(QString, Descricao, Campo("descricao", "", "p"), CampoJoinPg)                                \
    P(int, Codgrupo, Campo("codgrupo", "", "p"), IgnoreMy, CampoJoinPg)                            \
    P(QString, Grupo, Campo("nomegrupo", "", "g"), IgnoreMy, CampoJoinPg, FormatField(120, 0))     \
    P(int, CFOP, Campo("codigo", "", "cf"), CampoJoinPg, AliasCampo("cfop"))                       \
    P(double, QuantidadeBaixar, Campo("quantidadebaixar", "", "pv"), DoubleZeroNull)               \
    P(QDate, DataVenda, Campo("datavenda", "", "pv"), IgnoreMy)                                    \
    P(QString, TipoProduto, Campo("tipoproduto"), VazioNull)                                       \
    P(NString, Imei, Campo("imei", "", "pv"))                                                      \
    P(NDouble, FUST_vBc, Campo("fust_vbc", "", "pv"), IgnoreMy)                                    \
    P(QString, FUNTTEL_vBC, Campo("FUNTTEL_vBC", "", "pv"), IgnoreMy)

// An empty second name in Campo and Tabela goes with there being no MySQL side. A property with
// alias p, g or cf is filled from a joined table, and the others from produtovenda itself. CFOP
// reads cf.codigo but appears in the result as cfop, while Codcfop is the item's own foreign key.
class TProdutoVenda : public TqvEntidade {
    // The join order matters: grupo is reached through p.codgrupo, so produto has to be joined
    // before it. The inner join drops an item that has no product, while the left joins keep an
    // item without cfop or grupo and give NULL in those columns.
    QV_ENTIDADE(TProdutoVenda, TPRODUTOVENDA_TESTE, Tabela("produtovenda", "", "pv"),
                RelacionamentoPg(
                    "  inner join produto p on p.codproduto = pv.codproduto   left join cfop    cf "
                    "on cf.codcfop   = pv.codcfop       left join grupo   g  on g.codgrupo    = "
                    "p.codgrupo     "))
};

// Sales order (excerpt): a table in both dialects with different names.
#define TPEDIDOVENDA_TESTE(P)                                                                      \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "pv"), IgnorePg, PKMy)                    \
    P(int, Codpedidovenda, Campo("codpedidovenda", "codpedidovenda", "pv"), PKPg)                  \
    P(int, Idnuvem, Campo("idnuvem", "id", "pv"), PKMy, AutoIncMy)                                 \
    P(int, Codcliente, Campo("codcliente", "codcliente", "pv"), FKPg)                              \
    P(int, Cliente_ID, Campo("cliente_id", "cliente_id", "pv"), IgnorePg, FKMy)                    \
    P(QString, Status, Campo("status", "status_pedido", "pv"), FormatField(2, 0))                  \
    P(QDateTime, Datapedido, Campo("datapedido", "data_registro", "pv"))                           \
    P(double, Valortotalpedido, Campo("valortotalpedido", "valor_total", "pv"),                    \
      FormatField(15, 4))                                                                          \
    P(QString, Razaosocialnome, Campo("razaosocialnome", "razao_social", "c"), FormatField(65, 0), \
      CampoJoinPg, CampoJoinMy)                                                                    \
    P(QString, FormaPagamento, Campo("descricao", "descricao", "fp"), FormatField(40, 0),          \
      CampoJoinPg, CampoJoinMy, AliasCampo("formapagamento"))                                      \
    P(QString, NumeroNfEcf, Campo("numeronfecf", "", "pv"), IgnoreMy, VazioNull)                   \
    P(NBoolean, ProntaEntrega, Campo("prontaentrega", "prontaentrega", "pv"))

// The keys differ by dialect: PostgreSQL uses Codpedidovenda alone, while MySQL uses Empresa_id
// together with the auto-increment Idnuvem, whose column there is plain id. Properties marked
// IgnorePg or IgnoreMy belong to one side only, so the two dialects do not share one column list.
class TPedidoVenda : public TqvEntidade {
    // Both join texts define the same aliases c and fp, which lets one Campo serve both dialects.
    // The customer link differs: codcliente in PostgreSQL and cliente_id in MySQL, matching the
    // properties marked FKPg and FKMy. An order without a payment form is kept, with a NULL
    // descricao.
    QV_ENTIDADE(TPedidoVenda, TPEDIDOVENDA_TESTE, Tabela("pedidovenda", "vendas", "pv"),
                RelacionamentoPg(" inner join cliente c on c.codcliente=pv.codcliente  left join "
                                 "formapagamento fp on fp.codformapagamento=pv.codformapagamento "),
                RelacionamentoMy(" inner join clientes c on c.id = pv.cliente_id  left join "
                                 "forma_pagamento_apps fp on fp.id = pv.formapagamentoapp_id "))
};

// A customer with both dialects (MySQL names differ), an auto-increment key,
// a JSON key, an alias with an upper-case column and a secret.
#define TCLIENTE_TESTE(P)                                                                          \
    P(int, Codcliente, Campo("codcliente", "id", "c"), PKPg, PKMy, AutoIncPG, AutoIncMy)           \
    P(int, Empresa, Campo("empresa_id", "empresa_id", "c"), IgnorePg)                              \
    P(QString, Nome, Campo("nome", "nome", "c"), FormatField(60, 0), VazioNull)                    \
    P(QString, Uf, Campo("uf", "UF", "e", "c"), FormatField(2, 0))                                 \
    P(NInteger, Codcidade, Campo("codcidade", "cidade_id", "c"), FKPg, FKMy)                       \
    P(QDateTime, CreatedAt, Campo("createdAt", "created_at", "c"))                                 \
    P(NDateTime, Ultimacompra, Campo("ultimacompra", "", "c", "", " ultimaCompra "), IgnoreMy)     \
    P(bool, Ativo, Campo("ativo", "ativo", "c"))                                                   \
    P(Currency, Limite, Campo("limitecredito", "limite", "c"))                                     \
    P(QString, Senhaweb, Campo("senhaweb", "", "c"), IgnoreMy, Secreto)                            \
    P(QString, Observacao)

// Uf names two aliases because the state lives in different places: e.uf from the joined estado in
// PostgreSQL, and c.UF in the customer table itself in MySQL. Observacao has no Campo at all, so
// the list also covers a property declared by its name alone.
class TCliente : public TqvEntidade {
    // Only PostgreSQL gets a join, which is what supplies alias e. The table alias is written C
    // while the properties and the join say c, so they agree only where aliases are compared
    // without regard to case.
    QV_ENTIDADE(TCliente, TCLIENTE_TESTE, Tabela("Cliente", "clientes", "C"),
                RelacionamentoPg("LEFT JOIN estado e ON e.codestado = c.codestado"))
};

// A message entity with a nested object and a child list, no table.
#define TITEMMSG_TESTE(P)                                                                          \
    P(QString, Nome)                                                                               \
    P(double, Valor)

class TItemMsg : public TqvEntidade {
    QV_ENTIDADE(TItemMsg, TITEMMSG_TESTE)
};

// TCliente and TItemMsg have to be declared above this entity because its properties use them.
// Cliente is a unique_ptr, so the message owns the nested customer and can also have none. A line
// comment cannot go inside such a list: the trailing backslash would pull the following properties
// into it.
#define TPEDIDOMSG_TESTE(P)                                                                        \
    P(qint64, Id)                                                                                  \
    P(QTime, Hora)                                                                                 \
    P(TBlob, Foto)                                                                                 \
    P(QVariant, Extra)                                                                             \
    P(std::unique_ptr<TCliente>, Cliente)                                                          \
    P(ListaEntidades<TItemMsg>, Itens)                                                             \
    P(NBoolean, Pago)                                                                              \
    P(NCurrency, Troco)                                                                            \
    P(NDate, Entrega)

class TPedidoMsg : public TqvEntidade {
    QV_ENTIDADE(TPedidoMsg, TPEDIDOMSG_TESTE)
};

// An entity extending another.
#define TCLIENTEVIP_TESTE(P) P(int, Nivel, Campo("nivel", "nivel", "c"))

// Only Nivel is listed here; the other properties come from TCliente. Its alias c is the one
// TCliente's columns use, so the added column is looked up in the same table.
class TClienteVip : public TCliente {
    QV_ENTIDADE_DERIVADA(TClienteVip, TCliente, TCLIENTEVIP_TESTE)
};

} // namespace mesalto::orm::teste
