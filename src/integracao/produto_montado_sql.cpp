/*
 * Supplies fixed query texts with named placeholders; nothing here runs a query or checks a
 * parameter. CarregarTamanhos and CarregarAdicionais look result columns up by name, so an alias
 * such as nome_tamanho or qtdproduto must not change without its readers.
 */
#include "integracao/produto_montado_sql.h"

namespace mesalto::integracao::produto_montado_sql {

// The left join keeps a product that has no size row, and the coalesce defaults fill its size
// columns: '' for the name, 1 flavour and 'MAIOR'. CarregarTamanhos then drops it because the name
// is blank.
QString SQLProdutoComTamanho() {
    return QStringLiteral(
        "SELECT p.codproduto, p.descricao, p.preco, p.nomeimagemapi, p.codtamanho, "
        "coalesce(t.nome, '') AS nome_tamanho, coalesce(t.max_sabores, 1) AS max_sabores, "
        "coalesce(t.modo_preco_meio_meio, 'MAIOR') AS modo_preco_meio_meio "
        "FROM produto p LEFT JOIN tamanho t ON t.codtamanho = p.codtamanho "
        "WHERE p.codproduto_fachada = :cf AND p.inativo = false "
        "ORDER BY p.codtamanho, p.descricao");
}

// The comparison max_sabores > 1 also fails on null, so a size with no flavour count stays out.
QString SQLProdutosDoGrupo() {
    return QStringLiteral(
        "SELECT p.codproduto, p.descricao, p.preco, p.nomeimagemapi, p.codtamanho, p.codproduto_fachada "
        "FROM produto p INNER JOIN tamanho t ON t.codtamanho = p.codtamanho "
        "WHERE p.codgrupo = :cg AND t.max_sabores > 1 AND p.inativo = false AND p.codtamanho IS NOT NULL "
        "ORDER BY p.codtamanho, p.posicao, p.descricao");
}

// The count is wrapped in an outer select because SQL cannot test the alias qtdproduto in the
// WHERE of the select that defines it.
QString SQLGruposAdicionaisDoProduto() {
    return QStringLiteral(
        "SELECT * FROM ("
        "SELECT a.codprodutogrupoadicionais, a.codproduto, a.codgrupo, a.tipo, g.nomegrupo, a.obs, "
        "a.quantidademinima, a.quantidademaxima, a.posicao, a.comportamento_preco, a.obrigatorio, "
        "a.codtamanho_aplicavel, coalesce(a.modo_selecao, 'UNICO') AS modo_selecao, "
        "(SELECT count(*) FROM produto p WHERE p.codgrupo = a.codgrupo AND p.inativo = false "
        "AND coalesce(p.exibirtablet, true) = true) AS qtdproduto "
        "FROM produtogrupoadicionais a INNER JOIN grupo g ON g.codgrupo = a.codgrupo "
        "WHERE a.codproduto = :codproduto AND a.inativo = false AND a.tipo NOT IN ('TAMANHO', 'SABOR')"
        ") x WHERE x.qtdproduto > 0 "
        "ORDER BY x.posicao, x.nomegrupo");
}

// The price is forced to 0 here, so the loader copies preco as it comes, for free and paid links
// alike.
QString SQLItensDoGrupoAdicional() {
    return QStringLiteral(
        "SELECT g.codgrupo, p.codproduto, p.descricao AS nome, p.nomeimagemapi, "
        "CASE WHEN a.tipo = 'Grátis' THEN 0 ELSE p.preco END AS preco "
        "FROM produtogrupoadicionais a INNER JOIN grupo g ON g.codgrupo = a.codgrupo "
        "INNER JOIN produto p ON p.codgrupo = g.codgrupo "
        "WHERE a.codprodutogrupoadicionais = :codprodutogrupoadicionais AND p.inativo = false "
        "AND coalesce(p.exibirtablet, true) = true "
        "ORDER BY p.posicao, p.descricao");
}

QString SQLGrupoOpcoes() {
    return QStringLiteral("SELECT codgrupoopcoes, descricao, observacao, exibirassistente FROM grupoopcoes "
                          "WHERE codgrupoopcoes = :codgrupoopcoes LIMIT 1");
}

QString SQLItensDoGrupoOpcoes() {
    return QStringLiteral("SELECT codopcoesitens, codgrupoopcoes, descricao FROM opcoesitens "
                          "WHERE codgrupoopcoes = :codgrupoopcoes ORDER BY posicao, descricao");
}

} // namespace mesalto::integracao::produto_montado_sql
