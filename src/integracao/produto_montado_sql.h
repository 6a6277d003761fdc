#pragma once
// The SELECT texts over products, sizes, add-on groups and option groups that
// the menu publication and the built-to-order sale assistant share, so both
// read the catalogue the same way. Every value is a bound parameter (named in
// each comment); the column names are the same for every reader.
//
// Only the classic schema is written: the unified database (tables
// "produtos", "categorias" keyed by company) is not served by this program.

#include <QString>

namespace mesalto::integracao::produto_montado_sql {

// :cf (facade code) -> codproduto, descricao, preco, nomeimagemapi, codtamanho,
// nome_tamanho ('' without size), max_sabores (1), modo_preco_meio_meio
// ('MAIOR'): the active sizes of the facade, by size code and name.
QString SQLProdutoComTamanho();
// :cg (group) -> codproduto, descricao, preco, nomeimagemapi, codtamanho,
// codproduto_fachada: the group's active products whose size takes more than
// one flavour.
QString SQLProdutosDoGrupo();
// :codproduto -> the product's active add-on links other than TAMANHO and
// SABOR whose group has at least one active product shown on the tablet
// (qtdproduto), by link position and group name; modo_selecao 'UNICO' when null.
QString SQLGruposAdicionaisDoProduto();
// :codprodutogrupoadicionais -> codgrupo, codproduto, nome, nomeimagemapi,
// preco (0 when the link is 'Grátis'): the group's active products shown on
// the tablet, by position and name.
QString SQLItensDoGrupoAdicional();
// :codgrupoopcoes -> codgrupoopcoes, descricao, observacao, exibirassistente
// (at most one row).
QString SQLGrupoOpcoes();
// :codgrupoopcoes -> codopcoesitens, codgrupoopcoes, descricao, by position.
QString SQLItensDoGrupoOpcoes();

} // namespace mesalto::integracao::produto_montado_sql
