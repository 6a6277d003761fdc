/*
 * Checks the SQL fragments that TqvRTTI builds from entity metadata, comparing whole strings, so
 * spacing, order and letter case all count. The constructor flag picks the dialect, true for
 * PostgreSQL and false for MySQL, and one entity can yield different tables, columns and joins in
 * the two. Results go into a QString supplied by the caller, and non-empty field lists end in one
 * space. Field lists can be served from TCacheMetaRTTI, which outlives a single builder. Calls
 * that receive a ListaParametros append their values to it, so placeholder numbers run on from one
 * call to the next.
 */
#include "entidades_teste.h"
#include "orm/erros.h"
#include "orm/fragmentos.h"

#include <gtest/gtest.h>

using namespace mesalto::orm;
using namespace mesalto::orm::teste;

TEST(Fragmentos, lista_de_select_com_aliases_e_juncoes) {
    TqvRTTI<TProdutoVenda> pg(true);
    QString campos;
    pg.FieldsSelect(campos);
    // Fields come out in declaration order. One without a table alias stays bare, like
    // tipoproduto, and one with a result alias gets "as", like cf.codigo as cfop.
    EXPECT_EQ(
        campos,
        "pv.sequencia, pv.codproduto, pv.codvenda, pv.codcfop, pv.quantidade, pv.valorunitario, "
        "pv.cst, "
        "pv.statusatualizado, p.descricao, p.codgrupo, g.nomegrupo, cf.codigo as cfop, "
        "pv.quantidadebaixar, pv.datavenda, tipoproduto, pv.imei, pv.fust_vbc, pv.funttel_vbc ");
    // Served again from the cache.
    QString guardado;
    // A miss ends the test here, because guardado would then hold no text worth comparing.
    ASSERT_TRUE(TCacheMetaRTTI::Obter(pg.ChaveCache("FieldsSelect"), guardado));
    EXPECT_EQ(guardado, campos);
    QString denovo;
    pg.FieldsSelect(denovo);
    EXPECT_EQ(denovo, campos);

    TqvRTTI<TCliente> my(false);
    QString cli;
    my.FieldsSelect(cli);
    // Here uf is read from the client table itself as c.uf, while the PostgreSQL list takes it
    // from the joined state table as e.uf. Columns declared for one dialect only, such as
    // senhaweb, are left out of the other.
    EXPECT_EQ(cli, "c.id, c.empresa_id, c.nome, c.uf, c.cidade_id, c.created_at, c.ativo, "
                   "c.limite, observacao ");
    QString cliPg;
    TqvRTTI<TCliente>(true).FieldsSelect(cliPg);
    EXPECT_EQ(cliPg,
              "c.codcliente, c.nome, e.uf, c.codcidade, c.createdat, c.ultimacompra, c.ativo, "
              "c.limitecredito, c.senhaweb, observacao ");
}

TEST(Fragmentos, lista_sobre_texto_existente_nao_usa_cache) {
    TqvRTTI<TCliente> pg(true);
    // A string that already has text is appended to, not replaced.
    QString campos = "x, ";
    pg.FieldsChave(campos);
    EXPECT_EQ(campos, "x, c.codcliente ");
    // A fresh string must get the key alone. Had the text with its prefix been stored in the
    // cache, this call would return "x, c.codcliente " and spoil later queries.
    QString vazia;
    pg.FieldsChave(vazia);
    EXPECT_EQ(vazia, "c.codcliente ");
}

TEST(Fragmentos, select_por_nomes_e_agrupado) {
    TqvRTTI<TProdutoVenda> pg(true);
    QString vazio;
    // An empty name list selects nothing, yet the closing space is still written, so isEmpty() on
    // the result does not reveal this case.
    pg.FieldsSelect(QStringList{}, vazio);
    EXPECT_EQ(vazio, " ");
    QString nomes;
    // Names match by alias or column in either letter case, an unknown name is dropped without an
    // error, and the output follows the order of the request, not of the declaration.
    pg.FieldsSelect(QStringList{"cfop", "CODPRODUTO", "inexistente"}, nomes);
    EXPECT_EQ(nomes, "cf.codigo as cfop, pv.codproduto ");

    // The same vector must feed both calls. A field with TCATNenhum is selected plainly and is the
    // one that reaches the group list, while the sum and max fields appear in the select only.
    // Each selected item gets "as" plus its name, so a result column can be read by field name
    // whatever function wraps it.
    const std::vector<TCampoAgrupado> grupo = {TCampoAgrupado("codproduto", TCAType::TCATNenhum),
                                               TCampoAgrupado("quantidade", TCAType::TCATSum),
                                               TCampoAgrupado("valorunitario", TCAType::TCATMax)};
    QString sel, group;
    pg.FieldsSelect(grupo, sel);
    pg.GroupFields(grupo, group);
    EXPECT_EQ(sel, "pv.codproduto as codproduto, sum(pv.quantidade) as quantidade, "
                   "max(pv.valorunitario) as valorunitario ");
    EXPECT_EQ(group, "pv.codproduto ");
}

TEST(Fragmentos, nome_da_tabela_e_juncao_por_dialeto) {
    QString t;
    TqvRTTI<TCliente>(true).TableName(t, true);
    EXPECT_EQ(t, "cliente c");
    QString semAlias;
    TqvRTTI<TCliente>(true).TableName(semAlias, false);
    EXPECT_EQ(semAlias, "cliente");
    QString my;
    TqvRTTI<TCliente>(false).TableName(my, true);
    EXPECT_EQ(my, "clientes c");
    // TProdutoVenda has no MySQL table name, so the result is empty.
    QString semMy;
    TqvRTTI<TProdutoVenda>(false).TableName(semMy, false);
    EXPECT_EQ(semMy, "");
    // For TItemMsg the output is not touched at all, so a caller that reuses a string would still
    // see its former content.
    QString msg = "inalterado";
    TqvRTTI<TItemMsg>(true).TableName(msg, true);
    EXPECT_EQ(msg, "inalterado");

    // JoinTables replaces what the string held, unlike the field lists that append. The MySQL call
    // below shows that the old text goes even when there is no join to write.
    QString j = "lixo";
    TqvRTTI<TCliente>(true).JoinTables(j);
    EXPECT_EQ(j, "left join estado e on e.codestado = c.codestado");
    QString jmy = "lixo";
    TqvRTTI<TCliente>(false).JoinTables(jmy);
    EXPECT_EQ(jmy, "");
    EXPECT_EQ(TqvRTTI<TProdutoVenda>(true).NomeDoTipo(), "TProdutoVenda");
}

TEST(Fragmentos, insert_chave_e_upsert) {
    TqvRTTI<TCliente> pg(true);
    QString ins;
    // True leaves out codcliente, the generated key, which explains the two counts below: 9
    // columns without it and 10 with it. Insert columns carry no table alias.
    pg.FieldsInsert(true, ins);
    EXPECT_EQ(ins, "nome, uf, codcidade, createdat, ultimacompra, ativo, limitecredito, senhaweb, "
                   "observacao ");
    EXPECT_EQ(pg.QtdCamposInsert(true), 9);
    EXPECT_EQ(pg.QtdCamposInsert(false), 10);
    // OrderByPKs and FieldsUpsert both discard earlier text. On PostgreSQL the upsert list is
    // empty, so the leftover must not survive as if it were SQL.
    QString ordem = "lixo";
    pg.OrderByPKs(ordem);
    EXPECT_EQ(ordem, "c.codcliente ");
    QString up = "lixo";
    pg.FieldsUpsert(true, up);
    EXPECT_EQ(up, "");

    TqvRTTI<TCliente> my(false);
    QString upMy;
    my.FieldsUpsert(true, upMy);
    // In MySQL, LAST_INSERT_ID(id) makes a later LAST_INSERT_ID() return the id of the existing
    // row when the insert turns into an update. Observacao keeps its capital letter here, though
    // the select list writes it in lower case.
    EXPECT_EQ(
        upMy,
        "id = LAST_INSERT_ID(id), empresa_id = VALUES(empresa_id), nome = VALUES(nome), uf = "
        "VALUES(uf), "
        "cidade_id = VALUES(cidade_id), created_at = VALUES(created_at), ativo = VALUES(ativo), "
        "limite = VALUES(limite), Observacao = VALUES(Observacao) ");
    QString upMy2;
    // With false the caller supplies the key itself, so id is copied from VALUES like the other
    // columns.
    my.FieldsUpsert(false, upMy2);
    EXPECT_TRUE(upMy2.startsWith("id = VALUES(id), empresa_id"));
    EXPECT_TRUE(my.TemEmpresaID());
    EXPECT_FALSE(TqvRTTI<TProdutoVenda>(true).TemEmpresaID());
}

TEST(Fragmentos, ordenacao_crua_por_alias_e_campo_desconhecido) {
    TqvRTTI<TCliente> pg(true);
    QString raw;
    // A raw term skips the field lookup and gets only its direction added, which is what lets an
    // expression that is not a column through.
    pg.FieldsOrder({TCampoOrder::NewRaw("random()", TCOType::tcoCrescente)}, raw);
    EXPECT_EQ(raw, "random() asc ");
    QString ordem;
    // The three terms differ on purpose: Nome is found in any letter case and gets its table
    // alias, uf asks for no alias through the last argument, and empresa_id, a MySQL column, is
    // skipped on PostgreSQL without an error.
    pg.FieldsOrder({TCampoOrder("Nome", TCOType::tcoDecrescente),
                    TCampoOrder::New("uf", TCOType::tcoCrescente, false),
                    TCampoOrder("empresa_id", TCOType::tcoCrescente)},
                   ordem);
    EXPECT_EQ(ordem, "c.nome desc, uf asc ");
    QString nada;
    // No terms gives a truly empty string, without the closing space, so the caller can test it
    // before writing "order by".
    pg.FieldsOrder({}, nada);
    EXPECT_EQ(nada, "");
    QString ruim;
    // No property answers to this text as a whole, so it raises ErroOrm and is not copied into the
    // SQL. Only the raw form takes free text.
    EXPECT_THROW(
        pg.FieldsOrder({TCampoOrder("nome; drop table cliente", TCOType::tcoCrescente)}, ruim),
        ErroOrm);
}

TEST(Fragmentos, where_set_e_numeracao_dos_parametros) {
    TqvRTTI<TProdutoVenda> pg(true);
    ListaParametros params;
    QString w;
    // The unknown third field is dropped and uses up no number, so the two that remain are p_0 and
    // p_1. The parentheses keep the "or" together when other conditions are joined to it.
    pg.AddWhere({TCampoValor::NewInteger("codproduto", 5, TCVWhere::twIgual),
                 TCampoValor::NewString("cst", "060", TCVWhere::twIgual),
                 TCampoValor::NewString("naoexiste", "x", TCVWhere::twIgual)},
                TTipoAddWhere::tAddOr, w, params);
    EXPECT_EQ(w, "(pv.codproduto = :p_0 or pv.cst = :p_1)");
    QString e;
    // Without a parameter list the values are written into the text itself, numbers bare and
    // strings quoted.
    pg.AddWhere({TCampoValor::NewInteger("codproduto", 5, TCVWhere::twIgual),
                 TCampoValor::NewString("cst", "060", TCVWhere::twIgual)},
                TTipoAddWhere::tAddAnd, e);
    EXPECT_EQ(e, "(pv.codproduto = 5 and pv.cst = '060')");

    QString set;
    // The list already holds two values from the first AddWhere, so numbering goes on at p_2. The
    // literal call in between added none. Set columns have no table alias.
    pg.FieldsUpdate({TCampoValor::NewFloat("quantidade", 2, TCVWhere::twIgual),
                     TCampoValor::NewString("descricao", "x", TCVWhere::twIgual)},
                    set, params);
    EXPECT_EQ(set, "quantidade = :p_2, descricao = :p_3 ");
    QString wu;
    // The not-null test binds nothing, so the list ends with 2 + 2 + 1 = 5 values and sequencia
    // sits at index 4.
    pg.WhereUpdate({TCampoValor::NewInteger("sequencia", 10, TCVWhere::twIgual),
                    TCampoValor::NewNotNull("imei")},
                   wu, params);
    EXPECT_EQ(wu, "sequencia = :p_4 and imei is not null ");
    EXPECT_EQ(params.size(), 5u);
    EXPECT_EQ(params[4].Valor.toInt(), 10);
}

TEST(Fragmentos, update_e_delete_recusam_campo_desconhecido) {
    TqvRTTI<TProdutoVenda> pg(true);
    QString wu;
    // AddWhere ignores an unknown field, but WhereUpdate throws: dropping a condition from an
    // update or delete would make it reach more rows than the caller meant.
    EXPECT_THROW(pg.WhereUpdate({TCampoValor::NewInteger("sequencia", 1, TCVWhere::twIgual),
                                 TCampoValor::NewInteger("1=1 or sequencia", 1, TCVWhere::twIgual)},
                                wu),
                 ErroOrm);
    // The lookup goes by alias, yet the answer is the real column, without its table alias.
    EXPECT_EQ(pg.GetNomeCampo("CFOP"), "codigo");
    EXPECT_EQ(pg.GetNomeCampo("codproduto"), "codproduto");
    EXPECT_THROW(pg.GetNomeCampo("Naoexiste"), ErroOrm);
}

TEST(Fragmentos, pedido_de_venda_nos_dois_dialetos) {
    TqvRTTI<TPedidoVenda> pg(true), my(false);
    QString selPg, selMy, insMy, chaveMy, upMy, joinMy, tabMy;
    pg.FieldsSelect(selPg);
    // The calls return the builder and can be chained, with a separate string for each fragment.
    my.FieldsSelect(selMy).FieldsInsert(true, insMy).FieldsChave(chaveMy).FieldsUpsert(true, upMy);
    my.JoinTables(joinMy).TableName(tabMy, true);
    EXPECT_EQ(selPg, "pv.codpedidovenda, pv.idnuvem, pv.codcliente, pv.status, pv.datapedido, "
                     "pv.valortotalpedido, c.razaosocialnome, fp.descricao as formapagamento, "
                     "pv.numeronfecf, pv.prontaentrega ");
    EXPECT_EQ(selMy, "pv.empresa_id, pv.codpedidovenda, pv.id, pv.codcliente, pv.cliente_id, "
                     "pv.status_pedido, pv.data_registro, pv.valor_total, c.razao_social, "
                     "fp.descricao as formapagamento, pv.prontaentrega ");
    // The flag does not remove every key column: empresa_id is part of the key listed below and is
    // still inserted, while id is left out.
    EXPECT_EQ(insMy, "empresa_id, codpedidovenda, codcliente, cliente_id, status_pedido, "
                     "data_registro, valor_total, prontaentrega ");
    EXPECT_EQ(chaveMy, "pv.empresa_id, pv.id ");
    // Of the two key columns only id gets LAST_INSERT_ID; empresa_id is copied from VALUES.
    EXPECT_EQ(upMy, "empresa_id = VALUES(empresa_id), codpedidovenda = VALUES(codpedidovenda), "
                    "id = LAST_INSERT_ID(id), codcliente = VALUES(codcliente), "
                    "cliente_id = VALUES(cliente_id), status_pedido = VALUES(status_pedido), "
                    "data_registro = VALUES(data_registro), valor_total = VALUES(valor_total), "
                    "prontaentrega = VALUES(prontaentrega) ");
    EXPECT_EQ(joinMy, " inner join clientes c on c.id = pv.cliente_id  left join "
                      "forma_pagamento_apps fp on fp.id = pv.formapagamentoapp_id ");
    EXPECT_EQ(tabMy, "vendas pv");
    // This holds on PostgreSQL although the select list above has no empresa_id, so the answer
    // does not mean that the column exists in the current dialect.
    EXPECT_TRUE(pg.TemEmpresaID());

    // Filters: the company column only exists on MySQL.
    ListaParametros params;
    QString w;
    // empresa_id is skipped here and takes no number, so status becomes p_0. Its value is cut to
    // the size of the field before it is bound, turning ABERTO into AB.
    pg.AddWhere({TCampoValor::NewInteger("empresa_id", 3, TCVWhere::twIgual),
                 TCampoValor::NewString("status", "ABERTO", TCVWhere::twIgual)},
                TTipoAddWhere::tAddAnd, w, params);
    EXPECT_EQ(w, "(pv.status = :p_0)");
    EXPECT_EQ(params[0].Valor, QVariant("AB"));
    QString wmy;
    ListaParametros pmy;
    my.AddWhere({TCampoValor::NewInteger("empresa_id", 3, TCVWhere::twIgual),
                 TCampoValor::NewString("status", "ABERTO", TCVWhere::twIgual)},
                TTipoAddWhere::tAddAnd, wmy, pmy);
    // On MySQL both conditions remain, and the name status leads to the column status_pedido.
    EXPECT_EQ(wmy, "(pv.empresa_id = :p_0 and pv.status_pedido = :p_1)");
}
