/*
 * Keeps the SQL that several screens share and opens it on demand. The constructor gives each
 * query its text once; the opening methods close a query, bind its parameters and open it, and the
 * screen reads the rows from the public query object. Photos go another way: a batch of keys
 * becomes one query whose rows are handed to a callback, and the query is closed before returning.
 * A failed photo batch may set a flag, shared by product and group photos, that silences later
 * batches.
 */
#include "mesa/dm_comum_rest_v2.h"

#include "mesa/dm_restaurante_v2.h"

namespace mesalto::mesa {

namespace {

// Expects the view under the alias v in the queries that insert it. A null inativo, exibirtablet
// or exibirgrupotablet makes the whole condition null, which drops the product just as a refusing
// value does.
const char* const ProdutoDoCardapio =
    "not v.inativo and v.exibirtablet and v.codproduto_fachada is null and v.exibirgrupotablet";

QString sqlGrupos() {
    return QStringLiteral(
               "select codgrupo, nomegrupo, qtdprodutos from ("
               "select 0 as codgrupo, 'Todos'::varchar(60) as nomegrupo, count(*) as qtdprodutos, 0 as ordem "
               "from vw_produto_pesquisa v where %1 "
               "union all select g.codgrupo, left(g.nomegrupo, 60)::varchar(60), count(*), 1 "
               "from vw_produto_pesquisa v join grupo g on g.codgrupo = v.codgrupo "
               "where %1 and coalesce(g.exibirgrupotablet, false) and coalesce(g.ingresso, false) = false "
               "group by g.codgrupo, g.nomegrupo) x order by ordem, nomegrupo")
        .arg(QLatin1String(ProdutoDoCardapio));
}

// The menu condition, the group (0 lets every group through) and the search must all hold. The
// search matches buscacod as a whole code or barcode or, when exato is 0, the description. An
// empty search therefore lists the whole group when exato is 0, since buscalike is then '%%', and
// lists nothing when exato is 1.
QString sqlProdutos() {
    return QStringLiteral(
               "select v.codproduto, coalesce(v.codalternativoa, '') as codalternativoa, "
               "left(coalesce(v.descricao, ''), 120) as descricao, coalesce(v.unidademedida, '') as unidademedida, "
               "coalesce(v.preco_efetivo, 0) as preco, v.eh_fachada, v.tem_adicionais, "
               "coalesce(v.qtdopcoes, 0) as qtdopcoes, coalesce(v.codgrupoopcoes, 0) as codgrupoopcoes, "
               "coalesce(u.vendafracionada, false) as fracionavel, "
               "coalesce(nullif(trim(v.codalternativoa), ''), v.codproduto::text) as codigoexibido, "
               "case when v.preco_efetivo > 0 then texto_moeda_br(v.preco_efetivo) end as precoexibido "
               "from vw_produto_pesquisa v left join unidademedida u on u.nomenclatura = v.unidademedida "
               "where %1 and (cast(:codgrupo as integer) = 0 or v.codgrupo = cast(:codgrupo as integer)) "
               "and ((cast(:buscacod as text) <> '' and (v.codalternativoa = cast(:buscacod as text) "
               "or v.codproduto::text = cast(:buscacod as text) "
               "or exists (select 1 from codigobarra b where b.codproduto = v.codproduto "
               "and trim(b.codigobarra) = cast(:buscacod as text)) "
               "or exists (select 1 from prod_barras b where b.codproduto = v.codproduto "
               "and trim(b.codbarras) = cast(:buscacod as text)))) "
               "or (cast(:exato as integer) = 0 and upper(remove_acento(coalesce(v.descricao, ''))) "
               "like upper(remove_acento(cast(:buscalike as text))))) "
               "order by coalesce(v.posicao, 999999), v.descricao")
        .arg(QLatin1String(ProdutoDoCardapio));
}

// Gives a row for a table without an order too, thanks to the left joins. detalhe joins waiter and
// head count, for example 'Ana · 3 pessoas', and detalheabertura adds ' · aberta às 19:30' while
// the table is open. livres and clientesrecentes are lists joined by '|'; the second groups names
// without regard to case, spells each as on its lowest table code and stops at eight.
QString sqlMesaOrigem() {
    return QStringLiteral(
        "select left(m.nome, 30) as nome, 'Mesa ' || m.nome as textopill, 'na mesa ' || m.nome as textopilljuntar, "
        "case when coalesce(m.status, '') <> 'ABERTA' then 'LIVRE' when coalesce(m.fecharmesa, false) "
        "then 'PEDIU CONTA' else 'ABERTA' end as statustexto, "
        "case when coalesce(m.status, '') <> 'ABERTA' then 5209390 when coalesce(m.fecharmesa, false) then 27887 "
        "else 12608789 end as corestado, "
        "d.detalhe, d.detalhe || case when m.status = 'ABERTA' and p.datahoraabertura is not null then "
        "case when d.detalhe <> '' then ' · ' else '' end || 'aberta às ' || to_char(p.datahoraabertura, 'HH24:MI') "
        "else '' end as detalheabertura, "
        "coalesce(p.valortotalnf, 0) as valortotalnf, to_char(p.datahoraabertura, 'HH24:MI') as horaabertura, "
        "(select string_agg(l.nome, '|' order by l.codmesa) from mesa l where coalesce(l.status, '') <> 'ABERTA') "
        "as livres, "
        "(select string_agg(c.nome, '|' order by c.primeira) from (select (array_agg(trim(o.nomecliente) "
        "order by o.codmesa))[1] as nome, min(o.codmesa) as primeira from mesa o where o.status = 'ABERTA' "
        "and o.codmesa <> m.codmesa and trim(coalesce(o.nomecliente, '')) <> '' "
        "group by upper(trim(o.nomecliente)) order by min(o.codmesa) limit 8) c) as clientesrecentes "
        "from mesa m left join lateral (select * from pedido where codpedido = m.codpedido offset 0) p on true "
        "left join vendedor v on v.codvendedor = p.codvendedor "
        "cross join lateral (select coalesce(v.nome, '') || case when coalesce(v.nome, '') <> '' "
        "and coalesce(p.numpessoas, 0) > 0 then ' · ' else '' end || case when p.numpessoas = 1 then '1 pessoa' "
        "when p.numpessoas > 1 then p.numpessoas::text || ' pessoas' else '' end as detalhe) d "
        "where m.nome = cast(:nome as text)");
}

// The unit and its leading space sit in one coalesce, because joining a null with || would turn
// the whole line null; a blank unit thus leaves no gap.
QString sqlItemAlterar() {
    return QStringLiteral(
        "select pp.sequencia, pp.codprodutopedido, pp.codproduto, left(coalesce(pr.descricao, ''), 120) as descricao, "
        "'agora ' || texto_quantidade_br(pp.quantidade) || coalesce(' ' || nullif(trim(pr.unidademedida), ''), '') "
        "|| ' × ' || texto_moeda_br(pp.valorunitario) || ' = ' || texto_moeda_br(pp.valortotal) as linhaagora, "
        "texto_quantidade_br(pp.quantidade) || ' × ' || texto_moeda_br(pp.valorunitario) || ' · sai da mesa ' "
        "|| coalesce(m.nome, '') as linhatransferir, coalesce(pp.valortotal, 0) as valortotal, "
        "'Mesa ' || coalesce(m.nome, '') as textopill, "
        "case when coalesce(m.fecharmesa, false) then 27887 else 12608789 end as corestado "
        "from produtopedido pp left join produto pr on pr.codproduto = pp.codproduto "
        "left join mesa m on m.codpedido = pp.codpedido where pp.sequencia = cast(:sequencia as integer)");
}

} // namespace

TDMComumRestV2::TDMComumRestV2(bd::Conexao& AConexao)
    : QGrupos(AConexao), QProdutos(AConexao), QFotoProduto(AConexao), QFotoGrupo(AConexao), QMesaOrigem(AConexao),
      QItemAlterar(AConexao), QOpcoesItem(AConexao), QObsCadastradas(AConexao) {
    QGrupos.SetSQL(sqlGrupos());
    QProdutos.SetSQL(sqlProdutos());
    // carregarFotos reads the columns by position, so the code must stay first and the bytes
    // second, here and in the group query. The octet_length test leaves out null, empty and
    // oversized pictures, which simply yield no row.
    QFotoProduto.SetSQL(QStringLiteral(
        "select codproduto, fotonobanco from produto where codproduto = any(cast(:cods as integer[])) "
        "and octet_length(fotonobanco) between 1 and cast(:teto as integer)"));
    QFotoGrupo.SetSQL(QStringLiteral("select codgrupo, foto from grupo where codgrupo = any(cast(:cods as integer[])) "
                                     "and octet_length(foto) between 1 and cast(:teto as integer)"));
    QMesaOrigem.SetSQL(sqlMesaOrigem());
    QItemAlterar.SetSQL(sqlItemAlterar());
    QOpcoesItem.SetSQL(QStringLiteral(
        "select o.codopcoesitens, o.codgrupoopcoes, left(o.descricao, 120) as descricao, g.descricao as grupo "
        "from opcoesitens o left join grupoopcoes g on g.codgrupoopcoes = o.codgrupoopcoes "
        "where o.codgrupoopcoes = cast(:codgrupoopcoes as integer) order by o.posicao, o.descricao"));
    // Blank remarks are left out here, so that the emptiness test in AbrirObsCadastradas means
    // there is no text to offer.
    QObsCadastradas.SetSQL(QStringLiteral(
        "select codobservacao, left(trim(observacao), 120) as observacao from observacoes "
        "where codproduto = cast(:codproduto as integer) and trim(coalesce(observacao, '')) <> '' "
        "order by codobservacao"));
}

void TDMComumRestV2::AbrirGrupos() {
    QGrupos.Close();
    QGrupos.Open();
}

void TDMComumRestV2::AbrirProdutos(int ACodGrupo, const QString& ABusca, bool AExato) {
    const QString texto = ABusca.trimmed();
    QProdutos.Close();
    QProdutos.ParamByName(QStringLiteral("codgrupo"), ACodGrupo);
    QProdutos.ParamByName(QStringLiteral("exato"), AExato ? 1 : 0);
    // A barcode matches as a whole element of the product's list (the
    // elements themselves are compared, so the search uses their indexes).
    QProdutos.ParamByName(QStringLiteral("buscalike"), PadraoLike(texto.toUpper()));
    // Bound as typed, without upper case or LIKE escapes, because codes and barcodes are compared
    // by equality.
    QProdutos.ParamByName(QStringLiteral("buscacod"), texto);
    QProdutos.Open();
}

void TDMComumRestV2::CarregarMesaOrigem(const QString& ANome) {
    QMesaOrigem.Close();
    QMesaOrigem.ParamByName(QStringLiteral("nome"), ANome);
    QMesaOrigem.Open();
}

void TDMComumRestV2::CarregarItemAlterar(int ASequencia) {
    QItemAlterar.Close();
    QItemAlterar.ParamByName(QStringLiteral("sequencia"), ASequencia);
    QItemAlterar.Open();
}

// Keys are cleaned, read as one batch and delivered row by row. The callback gets the code as the
// database returns it, so a key '007' comes back as '7', and a repeated key arrives once.
void TDMComumRestV2::carregarFotos(dados::Consulta& q, const QStringList& AChaves, const TDestinoFotoV2& ADestino,
                                   TFalhaFotosV2 AFalha) {
    // The flag counts only for callers that give up on failure; an ffIgnorar batch is asked even
    // after another caller set it.
    if (FFotosIndisponiveis && AFalha == TFalhaFotosV2::ffDesistir)
        return;
    QStringList cods;
    for (const QString& c : AChaves) {
        bool ok = false;
        const int n = c.trimmed().toInt(&ok);
        if (ok && n >= 1)
            cods << QString::number(n);
    }
    if (cods.isEmpty())
        return;
    try {
        q.Close();
        q.ParamByName(QStringLiteral("cods"), ArrayDeCodigos(cods.join(QLatin1Char(','))));
        q.ParamByName(QStringLiteral("teto"), TetoFotoBytes);
        q.Open();
        // Closes the query on each way out of the loop, including an exception from the callback,
        // so the picture rows do not stay open.
        struct Fechar {
            dados::Consulta& q;
            ~Fechar() { q.Close(); }
        } fechar{q};
        for (q.First(); !q.Eof(); q.Next())
            if (ADestino)
                ADestino(q.Field(0).AsString(), q.Field(1).Value().toByteArray());
    } catch (const std::exception&) {
        // The callback runs inside the try as well, so an exception from it is swallowed and
        // counts as a failed batch. Nothing in the class clears the flag again.
        if (AFalha == TFalhaFotosV2::ffDesistir)
            FFotosIndisponiveis = true;
    }
}

void TDMComumRestV2::CarregarFotosDeProdutos(const QStringList& AChaves, const TDestinoFotoV2& ADestino,
                                             TFalhaFotosV2 AFalha) {
    carregarFotos(QFotoProduto, AChaves, ADestino, AFalha);
}

void TDMComumRestV2::CarregarFotosDeGrupos(const QStringList& AChaves, const TDestinoFotoV2& ADestino) {
    carregarFotos(QFotoGrupo, AChaves, ADestino, TFalhaFotosV2::ffDesistir);
}

void TDMComumRestV2::AbrirOpcoesItem(int ACodGrupo) {
    QOpcoesItem.Close();
    QOpcoesItem.ParamByName(QStringLiteral("codgrupoopcoes"), ACodGrupo);
    QOpcoesItem.Open();
}

// Closed before the code is tested, so a refused code cannot leave the previous product's remarks
// in view. Otherwise the query stays open for the caller to read.
bool TDMComumRestV2::AbrirObsCadastradas(int ACodProduto) {
    QObsCadastradas.Close();
    if (ACodProduto < 1)
        return false;
    QObsCadastradas.ParamByName(QStringLiteral("codproduto"), ACodProduto);
    QObsCadastradas.Open();
    return !QObsCadastradas.IsEmpty();
}

} // namespace mesalto::mesa
