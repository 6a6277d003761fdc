/*
 * Supplies the table service screens with the board of tables, the items of the chosen table and
 * the lists behind transfer, joining, launching and payment. A board refresh runs in three steps:
 * PedidoQuadro copies the parameters into a request, LerQuadro reads with them on the connection
 * it is given, and AplicarMesas and AplicarConsumo move the results into the query objects the
 * screens show. Signatures of the rows let a refresh skip the bar or the items when nothing
 * changed. The remaining lists are closed, bound and opened directly, and the configuration
 * switches are asked of the shared settings object.
 */
#include "mesa/dm_restaurante_v2.h"

#include "plataforma/bd/erro.h"
#include "plataforma/bd/nome_servidor.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/venda/linhas_por_item.h"
#include "domain/venda/saldo_conta.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/mesa_na_tela_v2.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/formatador.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace mesalto::mesa {

namespace {

// The board's filter is registered under this key. Removing it, testing for it and walking the
// rows around it all have to use the same key, or the totals would follow the filtered view.
const QString DonoFiltroMesas = QStringLiteral("FiltroMesas");

// Every table with its state: free (status other than ABERTA) wins over a
// bill asked; the order total read once, each table's order by key.
const char* const MesaBase =
    "select m.codmesa, m.nome, m.status, coalesce(m.fecharmesa, false) as fecharmesa, m.codpedido, "
    "m.nomecliente, m.telefonecliente, m.dataultimoitem, "
    "coalesce(m.status, '') <> 'ABERTA' as livre, "
    "coalesce(m.status, '') = 'ABERTA' and coalesce(m.fecharmesa, false) as conta, "
    "coalesce(p.valortotalnf, 0) as total, p.numpessoas, p.datahoraabertura, p.codvendedor, "
    "p.valortotalproduto, p.valortotalcomissao "
    "from mesa m left join lateral (select * from pedido where codpedido = m.codpedido offset 0) p on true";

// A main line: no component or surcharge of another, not a rodizio line
// (NULL rodizio is left out as well).
const char* const LinhaPrincipal =
    "coalesce(%1.seq_principal_adicional, 0) = 0 and coalesce(%1.sequenciaacrescimo, 0) = 0 and %1.rodizio <> true";

// Fills the alias into all three places of the condition, so the item list, the launched lines,
// the customers and the bill count share one idea of a main line.
QString principal(const char* alias) { return QString::fromLatin1(LinhaPrincipal).arg(QLatin1String(alias)); }

// The window counts are taken over all tables and repeated on each row, so any single row is
// enough for the hall's figures: with 30 tables, 12 occupied and 3 of those asking for the bill,
// each row carries 30, 12 and 3. A free table shows no total and is left out of totalsalao even if
// it still points to an order. With abertasprimeiro at 1 the occupied tables come first, each part
// in order of code.
QString sqlMesas() {
    return QStringLiteral(
               "select b.codmesa, b.nome, b.status, b.fecharmesa, b.codpedido, coalesce(b.nomecliente, '') as nomecliente, "
               "b.dataultimoitem, b.numpessoas, b.datahoraabertura, "
               "concat_ws(' · ', nullif(trim(b.nomecliente), ''), nullif(trim(b.telefonecliente), '')) as clientecard, "
               "v.nome as garcom, coalesce(b.valortotalproduto, 0) as valortotalproduto, "
               "coalesce(b.valortotalcomissao, 0) as valortotalcomissao, "
               "case when b.livre then null else b.total end as valortotalnf, "
               "case when b.livre then 'LIVRE' when b.fecharmesa then 'PEDIU CONTA' else 'ABERTA' end as statustexto, "
               "case when b.livre then 'Sucesso' when b.fecharmesa then 'Alerta' else 'Erro' end as cortema, "
               "case when b.livre then 5209390 when b.fecharmesa then 23480 else 2960803 end as cornumero, "
               "case when b.livre then 536870911 when b.fecharmesa then 27887 else 12608789 end as corfaixa, "
               "case when b.livre then 10720394 when b.fecharmesa then 27887 else 12608789 end as corestado, "
               "case when b.livre then 5209390 when b.fecharmesa then 27887 else 12608789 end as corchip, "
               "case when b.livre then 16447477 end as corfundo, "
               "case when b.livre then 15722465 end as corborda, "
               "case when not b.livre and b.total = 0 then 10720394 end as cortotal, "
               "not b.livre as ocupada, b.livre, "
               "count(*) over () as qtdtodas, "
               "count(*) filter (where not b.livre) over () as qtdocupadas, "
               "count(*) filter (where b.conta) over () as qtdconta, "
               "coalesce(sum(b.total) filter (where not b.livre) over (), 0) as totalsalao "
               "from (%1) b left join vendedor v on v.codvendedor = b.codvendedor "
               "order by case when cast(:abertasprimeiro as integer) = 1 and not b.livre then 0 else 1 end, b.codmesa")
        .arg(QLatin1String(MesaBase));
}

// Works in stages: l holds the order's lines, sub those that hang on another line, agg sums them
// per owner, and the last select lists the main lines. A line with both links set counts as a
// component. valortotalitem adds components but not surcharges: 20.00 with a component of 3.00 and
// a surcharge of 2.00 gives 23.00, with the 2.00 apart in valoracrescimos. chipstexto and chipscor
// are joined in the same order, so their nth parts belong together. In the motive test '%2%' the
// first percent sign belongs to the placeholder, which leaves a match on the beginning of the
// text.
QString sqlItens() {
    return QStringLiteral(
               "with l as (select pp.*, coalesce(pp.seq_principal_adicional, 0) as spa, "
               "coalesce(pp.sequenciaacrescimo, 0) as sac from produtopedido pp "
               "where pp.codpedido = cast(:codpedido as integer)), "
               "sub as (select case when l.spa > 0 then l.spa else l.sac end as dono, l.sequencia, l.spa, l.situacao, "
               "coalesce(l.valortotal, 0) as valortotal, coalesce(l.quantidade, 0) as quantidade, "
               "coalesce(pr.descricao, '') as descricao "
               "from l left join produto pr on pr.codproduto = l.codproduto where l.spa > 0 or l.sac > 0), "
               "agg as (select dono, sum(valortotal) filter (where spa > 0) as valorcomponentes, "
               "sum(valortotal) filter (where spa = 0) as valoracrescimos, count(*) as qtdsubitens, "
               "string_agg(case when quantidade = 1 then descricao "
               "when quantidade = trunc(quantidade) then trunc(quantidade)::bigint::text || 'x ' || descricao "
               "else texto_quantidade_br(quantidade, 3) || 'x ' || descricao end, '|' order by sequencia) as chipstexto, "
               "string_agg(case when situacao = 'Cancelado' then 'Erro' when spa > 0 then 'Acento' else 'Sucesso' end, "
               "'|' order by sequencia) as chipscor from sub group by dono) "
               "select l.codprodutopedido, l.sequencia, l.codproduto, coalesce(pr.codalternativoa, '') as codalternativoa, "
               "left(coalesce(pr.descricao, ''), 120) as descricao, l.quantidade, l.valorunitario, "
               "coalesce(l.valortotal, 0) as valortotalproprio, coalesce(a.valorcomponentes, 0) as valorcomponentes, "
               "coalesce(a.valoracrescimos, 0) as valoracrescimos, "
               "coalesce(l.valortotal, 0) + coalesce(a.valorcomponentes, 0) as valortotalitem, "
               "coalesce(a.qtdsubitens, 0) as qtdsubitens, coalesce(a.chipstexto, '') as chipstexto, "
               "coalesce(a.chipscor, '') as chipscor, left(l.observacoes, 255) as observacoes, l.situacao, "
               "l.motivocancelamento, coalesce(l.impressao, '') as impressao, l.datahorainsercao, "
               "ve.nome as vendedor, mo.nome as mesaorigem, upper(trim(l.referencia)) as cliente, pr.unidademedida, "
               "coalesce(u.vendafracionada, false) as fracionavel, coalesce(l.desconto, 0) as descontoitem, "
               "coalesce(l.acrescimo, 0) as acrescimoitem, "
               "coalesce(l.situacao = 'Cancelado', false) as cancelado, not coalesce(l.situacao = 'Cancelado', false) as ativo, "
               "case when l.situacao = 'Cancelado' then 2960803 when coalesce(l.impressao, '') = '' then 23480 end as cornumero, "
               "case when l.situacao = 'Cancelado' then 2960803 when coalesce(l.impressao, '') = '' then 27887 "
               "else 536870911 end as corfaixa, "
               "case when l.situacao = 'Cancelado' then 10720394 end as cornome, "
               "case when l.situacao = 'Cancelado' then 2960803 else 27887 end as corsituacao, "
               "case when l.situacao = 'Cancelado' and l.motivocancelamento like '%2%' "
               "then 'TRANSFERIDO' when l.situacao = 'Cancelado' then 'CANCELADO' when coalesce(l.impressao, '') = '' "
               "then 'NÃO IMPRESSO' else '' end as situacaotexto, "
               "case when l.situacao = 'Cancelado' then 'X' when coalesce(l.impressao, '') = '' then 'Impressora' "
               "else '' end as iconesituacao, "
               "case when l.situacao = 'Cancelado' then 'Motivo: ' || coalesce(nullif(trim(l.motivocancelamento), ''), "
               "'sem motivo') else '' end as motivotexto, "
               "count(*) filter (where coalesce(l.situacao, '') <> 'Cancelado' and coalesce(l.impressao, '') = '') "
               "over () as qtdnaoimpresso "
               "from l left join agg a on a.dono = l.sequencia "
               "left join produto pr on pr.codproduto = l.codproduto "
               "left join unidademedida u on u.nomenclatura = pr.unidademedida "
               "left join vendedor ve on ve.codvendedor = l.codvendedor "
               "left join mesa mo on mo.codmesa = l.codmesaorigem "
               "where %1 order by l.sequencia")
        .arg(principal("l"), QString::fromUtf8(PrefixoMotivoTransferencia));
}

// An empty busca lets every row through, even one whose column is null, which a bare LIKE '%%'
// would drop. Only the column is put in upper case here; definirBusca does the same for the search
// text, and both parameters have to be bound together.
const char* const FiltroBusca =
    "(cast(:busca as text) = '' or upper(%1) like cast(:buscalike as text))";

QString busca(const char* coluna) { return QString::fromLatin1(FiltroBusca).arg(QLatin1String(coluna)); }

// filtro 0 lists all tables but the origin, 1 the occupied and 2 the free ones; another value
// lists none.
QString sqlMesasDestino() {
    return QStringLiteral(
               "select b.codmesa, b.nome, b.status, b.total, b.livre, not b.livre as aberta, "
               "case when b.livre then 536870911 when b.conta then 27887 else 12608789 end as corfaixa, "
               "case when b.livre then 10720394 when b.conta then 27887 else 12608789 end as cornumero, "
               "case when b.livre then 16447477 else 16777215 end as corfundo, "
               "case when b.livre then 15722465 else 15392469 end as corborda, "
               "case when b.livre then 5209390 when b.conta then 27887 else 12608789 end as corchip, "
               "case when b.livre then 'LIVRE' when b.conta then 'CONTA' else 'ABERTA' end as textoestado "
               "from (%1) b where b.codmesa <> cast(:codmesa as integer) and %2 "
               "and (cast(:filtro as integer) = 0 or (cast(:filtro as integer) = 1 and not b.livre) "
               "or (cast(:filtro as integer) = 2 and b.livre)) order by b.codmesa")
        .arg(QLatin1String(MesaBase), busca("b.nome"));
}

// Uses the same origin and search conditions as the list but not its filter, so the three counts
// stay put while the operator switches between all, open and free.
QString sqlContagemDestino() {
    return QStringLiteral("select count(*)::text as todas, (count(*) filter (where not b.livre))::text as abertas, "
                          "(count(*) filter (where b.livre))::text as livres "
                          "from (%1) b where b.codmesa <> cast(:codmesa as integer) and %2")
        .arg(QLatin1String(MesaBase), busca("b.nome"));
}

// Gives a verdict for every table, the origin included, with no parameter for the destination. The
// origin is tested first, so it gets its own message instead of the one for occupied tables, and
// it is refused even when free. "is distinct from" keeps the test true or false when one of the
// names is null.
QString sqlMesaDestino() {
    return QStringLiteral(
               "select b.nome, case when b.nome = cast(:origem as text) then 'É A MESA DE ORIGEM' "
               "when b.livre then 'LIVRE · PODE RECEBER' else 'OCUPADA · SÓ LIVRE RECEBE' end as textoselo, "
               "case when b.livre and b.nome is distinct from cast(:origem as text) then 'Sucesso' else 'Erro' end as corselo, "
               "case when b.livre and b.nome is distinct from cast(:origem as text) then 'icCheck' else 'icAlerta' end "
               "as iconeselo, "
               "case when b.livre and b.nome is distinct from cast(:origem as text) then 'Transferir para a mesa ' || b.nome "
               "else 'Transferir' end as textobotao from (%1) b order by b.codmesa")
        .arg(QLatin1String(MesaBase));
}

QString sqlMesaDigitada() {
    return QStringLiteral(
               "select b.nome, case when b.livre then 'LIVRE · PODE ABRIR' when b.conta then 'PEDIU A CONTA' "
               "else 'JÁ ESTÁ ABERTA' end as textoselo, "
               "case when b.livre then 5209390 when b.conta then 27887 else 12608789 end as corselo, "
               "case when b.livre then 'icCheck' else 'icAlerta' end as iconeselo, "
               "'Mesa ' || b.nome || ' · ' || case when b.livre then 'livre' when b.conta then 'pediu conta' "
               "else 'aberta' end as textopill, 'Abrir mesa ' || b.nome as textobotao "
               "from (%1) b order by b.codmesa")
        .arg(QLatin1String(MesaBase));
}

// The time and the waiter each bring their own separator inside a coalesce, so a missing one
// leaves no stray dot. As in the item list, the percent sign before 1 is part of the placeholder:
// the motive has to begin with the transfer prefix for 'TRANSFERIDO' to show.
QString sqlItemEscolhido() {
    return QStringLiteral(
        "select pp.sequencia, pp.codprodutopedido, pp.codproduto, left(coalesce(pr.descricao, ''), 120) as descricao, "
        "texto_quantidade_br(pp.quantidade) || ' × ' || texto_moeda_br(pp.valorunitario) "
        "|| coalesce(' · ' || to_char(pp.datahorainsercao, 'HH24:MI'), '') "
        "|| coalesce(' · ' || nullif(upper(trim(v.nome)), ''), '') as linhaescolha, "
        "coalesce(pp.valortotal, 0) as valortotal, coalesce(pp.situacao = 'Cancelado', false) as cancelado, "
        "case when pp.situacao = 'Cancelado' then 2960803 when coalesce(pp.impressao, '') = '' then 27887 "
        "else 536870911 end as corfaixa, "
        "case when pp.situacao = 'Cancelado' and pp.motivocancelamento like '%1%' "
        "then 'TRANSFERIDO' when pp.situacao = 'Cancelado' then 'CANCELADO' when coalesce(pp.impressao, '') = '' "
        "then 'NÃO IMPRESSO' else '' end as situacaotexto, "
        "case when pp.situacao = 'Cancelado' then 2960803 else 27887 end as corsituacao, "
        "'Cancelar o item ' || pp.codprodutopedido as textocancelar, "
        "'Transferir o item ' || pp.codprodutopedido as textotransferir "
        "from produtopedido pp left join produto pr on pr.codproduto = pp.codproduto "
        "left join vendedor v on v.codvendedor = pp.codvendedor "
        "where pp.codpedido = cast(:codpedido as integer) and pp.codprodutopedido = cast(:codprodutopedido as integer)")
        .arg(QString::fromUtf8(PrefixoMotivoTransferencia));
}

// The ordinality keeps the tables in the order of the array. totaldepois is the same on each row:
// with 50 on the principal table and 30 and 20 in the queue it is 100. A code without a table
// drops out of rows and counts, while a table without an order stays with 0. A code given twice
// would be counted twice, and the principal table must not be in the array, since its total is
// added separately.
QString sqlFilaJuntar() {
    return QStringLiteral(
        "select m.codmesa, m.nome, coalesce(nullif(trim(m.nomecliente), ''), 'sem cliente') as cliente, "
        "coalesce(p.valortotalnf, 0) as total, "
        "case when m.status = 'ABERTA' and coalesce(m.fecharmesa, false) then 27887 else 12608789 end as corestado, "
        "sum(coalesce(p.valortotalnf, 0)) over () + coalesce((select pp.valortotalnf from mesa mp "
        "join pedido pp on pp.codpedido = mp.codpedido where mp.codmesa = cast(:codprincipal as integer)), 0) "
        "as totaldepois, "
        "(count(*) over ())::text || case when count(*) over () = 1 then ' mesa entra na ' else ' mesas entram na ' end "
        "|| cast(:principal as text) as resumo, "
        "'Juntar ' || (count(*) over ())::text || case when count(*) over () = 1 then ' mesa na ' else ' mesas na ' end "
        "|| cast(:principal as text) as textobotao "
        "from unnest(cast(:cods as integer[])) with ordinality as f(cod, ord) "
        "join mesa m on m.codmesa = f.cod left join pedido p on p.codpedido = m.codpedido order by f.ord");
}

// A null inativo counts as active, and a waiter without an employee record passes as well.
// sqlAtendentes splices a join in front of the word "where", so this text must contain that word
// once and in lower case.
const char* const VendedorAtivo =
    "from vendedor v left join funcionario fu on fu.codfuncionario = v.codfuncionario "
    "where coalesce(v.inativo, false) = false and coalesce(fu.inativo, false) = false";

// The count of open tables has to be joined before the condition of VendedorAtivo begins, hence
// the replacement of its "where" by the join followed by "where". Waiters with most open tables
// come first, then by name; those with none stay in the list with 0 through the left join.
QString sqlAtendentes() {
    return QStringLiteral(
               "select v.codvendedor, v.nome, coalesce(a.abertas, 0) as abertas, "
               "case when coalesce(a.abertas, 0) = 0 then 'nenhuma mesa aberta' when a.abertas = 1 "
               "then '1 mesa aberta agora' else a.abertas::text || ' mesas abertas agora' end as subtexto, "
               "case when coalesce(a.abertas, 0) = 0 then 12629679 else 7365724 end as corsubtexto, "
               "case when v.codvendedor = cast(:codatual as integer) then 1 else 0 end as atual "
               "%1 and %2 order by coalesce(a.abertas, 0) desc, v.nome")
        .arg(QString::fromLatin1(VendedorAtivo)
                 .replace(QLatin1String("where"),
                          QLatin1String("left join (select p.codvendedor, count(*) as abertas from mesa m "
                                        "join pedido p on p.codpedido = m.codpedido where m.status = 'ABERTA' "
                                        "group by p.codvendedor) a on a.codvendedor = v.codvendedor where")),
             busca("v.nome"));
}

// Names are grouped trimmed and in upper case, so 'Ana' with 20.00 plus a component of 3.00 and
// 'ana ' with 10.00 become one ANA with 2 items and 33.00. A component counts in the amount of its
// main line's customer but not as an item. The customer of the latest line comes first.
QString sqlClientesItem() {
    return QStringLiteral(
               "with l as (select pp.*, coalesce(pp.seq_principal_adicional, 0) as spa from produtopedido pp "
               "where pp.codpedido = cast(:codpedido as integer)), "
               "comp as (select spa as dono, sum(coalesce(valortotal, 0)) as v from l "
               "where spa > 0 and coalesce(situacao, '') <> 'Cancelado' group by spa) "
               "select upper(trim(l.referencia)) as nome, count(*) as itens, "
               "case when count(*) = 1 then '1 item' else count(*)::text || ' itens' end || ' ' || chr(183) || ' ' "
               "|| texto_moeda_br(sum(coalesce(l.valortotal, 0) + coalesce(c.v, 0))) as subtexto, "
               "max(l.sequencia) as ultima "
               "from l left join comp c on c.dono = l.sequencia "
               "where %1 and coalesce(l.situacao, '') <> 'Cancelado' and trim(coalesce(l.referencia, '')) <> '' "
               "and %2 group by upper(trim(l.referencia)) order by max(l.sequencia) desc")
        .arg(principal("l"), busca("trim(l.referencia)"));
}

// The main items of the order, as the whole-bill card counts them.
QString sqlItensDaConta() {
    return QStringLiteral("select count(*) from produtopedido l where l.codpedido = cast(:codpedido as integer) "
                          "and coalesce(l.situacao, '') <> 'Cancelado' and %1")
        .arg(principal("l"));
}

QString textoItens(int n) { return n == 1 ? QStringLiteral("1 item") : QString::number(n) + QStringLiteral(" itens"); }

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

} // namespace

// The backslash has to be doubled first; done last, it would double the ones just put before % and
// _. '10%_a' becomes '%10\%\_a%', so the typed signs match themselves, with backslash as the
// default escape of LIKE. An empty text gives '%%', which matches anything but null.
QString PadraoLike(const QString& ATexto) {
    QString t = ATexto;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Builds the text form of a PostgreSQL integer array from a comma list. '3, 7,abc,0,7' becomes
// '{3,7,7}': order and repeats are kept, while text, numbers that do not fit an int and codes
// below 1 are dropped. With nothing left it gives '{}', which matches no row. As only parsed
// numbers go in, the cast to integer[] finds nothing it cannot read.
QString ArrayDeCodigos(const QString& ACods) {
    QStringList cods;
    for (const QString& parte : ACods.split(QLatin1Char(','))) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        if (ok && c > 0)
            cods << QString::number(c);
    }
    return QLatin1Char('{') + cods.join(QLatin1Char(',')) + QLatin1Char('}');
}

// AComum may be null; CarregarTransferencia then leaves out the header of the source table. Only
// the pointer is kept, so the shared module has to outlive this one, as does the connection.
TDMRestauranteV2::TDMRestauranteV2(bd::Conexao& AConexao, TDMComumRestV2* AComum)
    : QMesas(AConexao), QItens(AConexao), QUltimaSeq(AConexao), QMesasDestino(AConexao),
      QContagemDestino(AConexao), QDestinoEscolhido(AConexao), QVendedores(AConexao), QMesaDigitada(AConexao),
      QMesaDestino(AConexao), QItemEscolhido(AConexao), QFilaJuntar(AConexao), QLancados(AConexao),
      QAtendentes(AConexao), QClientesItem(AConexao), FConexao(&AConexao), FComum(AComum) {
    QMesas.SetSQL(sqlMesas());
    // Bound right away because SincronizarAbertasPrimeiro compares the setting with the current
    // value, and PedidoQuadro copies whatever the query holds.
    QMesas.ParamByName(QStringLiteral("abertasprimeiro"), 0);
    QItens.SetSQL(sqlItens());
    QUltimaSeq.SetSQL(QStringLiteral("select coalesce(max(sequencia), 0) as ultimaseq from produtopedido "
                                     "where codpedido = cast(:codpedido as integer)"));
    QLancados.SetSQL(QStringLiteral("select pp.sequencia, left(coalesce(pr.descricao, ''), 120) as descricao, "
                                    "pp.quantidade, coalesce(pp.valortotal, 0) as valortotal "
                                    "from produtopedido pp left join produto pr on pr.codproduto = pp.codproduto "
                                    "where pp.codpedido = cast(:codpedido as integer) "
                                    "and pp.sequencia > cast(:seqinicial as integer) and %1 "
                                    "order by pp.sequencia desc")
                         .arg(principal("pp")));
    QMesasDestino.SetSQL(sqlMesasDestino());
    QContagemDestino.SetSQL(sqlContagemDestino());
    QDestinoEscolhido.SetSQL(QStringLiteral("select 'Transferir para a mesa ' || nome as textobotao from mesa "
                                            "where codmesa = cast(:codmesa as integer)"));
    QMesaDestino.SetSQL(sqlMesaDestino());
    QMesaDigitada.SetSQL(sqlMesaDigitada());
    QItemEscolhido.SetSQL(sqlItemEscolhido());
    QFilaJuntar.SetSQL(sqlFilaJuntar());
    QVendedores.SetSQL(QStringLiteral("select v.codvendedor, v.nome %1 order by v.nome")
                           .arg(QLatin1String(VendedorAtivo)));
    QAtendentes.SetSQL(sqlAtendentes());
    QClientesItem.SetSQL(sqlClientesItem());

    // The field names repeat those of the board, because CopiarMesaSel copies by name from one to
    // the other.
    cdsMesaSel.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 30);
    cdsMesaSel.AdicionarCampo(QStringLiteral("statustexto"), dados::TipoCampo::Texto, 14);
    cdsMesaSel.AdicionarCampo(QStringLiteral("corestado"), dados::TipoCampo::Inteiro32);
    cdsMesaSel.AdicionarCampo(QStringLiteral("corchip"), dados::TipoCampo::Inteiro32);
}

TDMRestauranteV2::~TDMRestauranteV2() = default;

// Only moves the parameter; a board already open keeps its order until it is read again. The
// result tells whether the setting had changed.
bool TDMRestauranteV2::SincronizarAbertasPrimeiro() {
    const int v = cfg().Ligada(QStringLiteral("mesaabertaprimeiro"), false) ? 1 : 0;
    if (QMesas.ParamValue(QStringLiteral("abertasprimeiro")).toInt() == v)
        return false;
    QMesas.ParamByName(QStringLiteral("abertasprimeiro"), v);
    return true;
}

// Does nothing when the board is already open; RecarregarMesas is the one that reads it again
// regardless.
void TDMRestauranteV2::AbrirMesas() {
    if (QMesas.Active())
        return;
    TQuadroLidoV2 lido = LerQuadro(*FConexao, PedidoQuadro());
    AplicarMesas(lido);
}

void TDMRestauranteV2::RecarregarMesas() {
    TQuadroLidoV2 lido = LerQuadro(*FConexao, PedidoQuadro());
    AplicarMesas(lido);
}

// The sort setting is brought up to date before the parameters are copied, so the request carries
// the present one. With values copied, LerQuadro does not need the query object, which screens may
// be using meanwhile. Barra and AssinaturaQuadro are left at their defaults here.
TPedidoQuadroV2 TDMRestauranteV2::PedidoQuadro(int ACodMesa, const QString& AAssinaturaConsumo, bool AForcarConsumo) {
    SincronizarAbertasPrimeiro();
    TPedidoQuadroV2 p;
    for (const QString& n : QMesas.ParamNames())
        p.Parametros.definir(n, QMesas.ParamValue(n));
    p.CodMesa = ACodMesa;
    p.AssinaturaConsumo = AAssinaturaConsumo;
    p.ForcarConsumo = AForcarConsumo;
    return p;
}

// Reads the board, then the bar if asked, then the items of one table if they may have changed.
// The outcome is told by flags: ComBarra and ComConsumo stay unset for parts that were not read,
// and whoever applies the result must leave those parts of the screen alone. An error in the board
// or item query goes to the caller.
TQuadroLidoV2 TDMRestauranteV2::LerQuadro(bd::Conexao& AConexao, const TPedidoQuadroV2& APedido) {
    // Built once and reused, so each tick hands over the identical text and the prepared statement
    // can serve again.
    static const QString mesas = sqlMesas(), itens = sqlItens();
    TQuadroLidoV2 r;
    // every tick: planned once per session
    r.Mesas = std::make_shared<bd::Resultado>(AConexao.executarPreparado(mesas, APedido.Parametros));
    const bd::Resultado& m = *r.Mesas;
    r.Assinatura = AssinaturaDoResultado(m);
    // SeMudou ties the bar to the board: it is read only when the new signature differs from the
    // one the request brought along.
    if (APedido.Barra == TPedidoQuadroV2::TBarra::Sim ||
        (APedido.Barra == TPedidoQuadroV2::TBarra::SeMudou && r.Assinatura != APedido.AssinaturaQuadro)) {
        // A refused statement of the bar's leaves it as it was, never the board unread.
        try {
            r.Caixa = LerCaixaDaBarra(AConexao);
            // Set only after the read went through, and also when it found no cash register, so
            // "nothing there" can be told from "not read".
            r.ComBarra = true;
        } catch (const bd::ErroBD& e) {
            // A lost connection is no matter of the bar alone; it is passed on so the caller
            // learns that the whole read failed.
            if (e.tipo() == bd::TipoErroBD::Conexao || AConexao.perdida())
                throw;
        }
    }
    if (APedido.CodMesa <= 0)
        return r;
    const int codmesa = m.indiceColuna(QStringLiteral("codmesa"));
    for (int l = 0; l < m.linhas(); ++l) {
        if (m.valor(l, codmesa).toInt() != APedido.CodMesa)
            continue;
        const QString a = AssinaturaDaLinha(m, l);
        // Same signature and no force: leave with ComConsumo false, which AplicarConsumo takes as
        // "keep the items shown". A table that is not among the rows ends the same way.
        if (!APedido.ForcarConsumo && a == APedido.AssinaturaConsumo)
            break;
        r.ComConsumo = true;
        r.CodMesa = APedido.CodMesa;
        r.AssinaturaConsumo = a;
        // A null order becomes 0. ComConsumo is already set by then, so a table without an order
        // still reports its consumption, as empty, and the old items get closed.
        r.CodPedido = m.valor(l, QStringLiteral("codpedido")).toInt();
        if (r.CodPedido > 0)
            r.Itens = std::make_shared<bd::Resultado>(
                AConexao.executarPreparado(itens, {{QStringLiteral("codpedido"), r.CodPedido}}));
        break;
    }
    return r;
}

// Takes the rows over by moving them and drops the pointer, so applying the same read twice has no
// further effect. The table under the cursor is remembered by code, since its row number may
// change with the new rows.
void TDMRestauranteV2::AplicarMesas(TQuadroLidoV2& ALido) {
    if (!ALido.Mesas)
        return;
    const bool aberta = QMesas.Active();
    const int atual = aberta && !QMesas.IsEmpty() ? int(QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger()) : 0;
    bd::Resultado r = std::move(*ALido.Mesas);
    ALido.Mesas.reset();
    // Keeps the bound controls still while rows, filter and cursor change, so they do not follow
    // the steps in between. The catch below switches them on again before rethrowing; otherwise
    // they would stay frozen after a failure.
    QMesas.DisableControls();
    try {
        QMesas.AbrirCom(std::move(r));
        // FiltrarMesas only stores its values while the board is closed, so the first opening is
        // where they take effect.
        if (!aberta)
            aplicarFiltro();
        // The cursor is moved only when it is no longer on the same table.
        if (atual > 0 && (QMesas.IsEmpty() || QMesas.FieldByName(QStringLiteral("codmesa")).AsInteger() != atual))
            QMesas.Locate(QStringLiteral("codmesa"), atual);
    } catch (...) {
        QMesas.EnableControls();
        throw;
    }
    QMesas.EnableControls();
}

// Three cases: not read leaves everything as it is; read without an order closes the items; read
// with an order replaces them. The parameter is bound even though the rows come from outside, so
// that the query's order code agrees with the rows it shows.
void TDMRestauranteV2::AplicarConsumo(TQuadroLidoV2& ALido) {
    if (!ALido.ComConsumo)
        return;
    FCodPedido = ALido.CodPedido;
    QItens.Close();
    if (ALido.CodPedido > 0 && ALido.Itens) {
        bd::Resultado r = std::move(*ALido.Itens);
        ALido.Itens.reset();
        QItens.ParamByName(QStringLiteral("codpedido"), ALido.CodPedido);
        QItens.AbrirCom(std::move(r));
    }
}

// For a table just chosen whose items are still to be read: the former table's items vanish at
// once, and the current order is already the new one.
void TDMRestauranteV2::EsperarConsumo(int ACodPedido) {
    QItens.Close();
    FCodPedido = ACodPedido;
}

// Goes through the same AssinaturaDaLinha as LerQuadro, so the two can be compared directly. The
// row is taken from the underlying result, not by the position in the filtered view; without a
// current row the signature is empty.
QString TDMRestauranteV2::AssinaturaMesaCorrente() const {
    const bd::Resultado* r = QMesas.Resultado();
    const int l = QMesas.LinhaDoResultado();
    return r && l >= 0 ? AssinaturaDaLinha(*r, l) : QString();
}

// Order, status, bill request, product total and time of the last item decide whether the items
// are read again. A change in another column, such as the customer's name, alters the board's
// signature but not this one.
QString TDMRestauranteV2::AssinaturaDaLinha(const bd::Resultado& m, int l) {
    const auto col = [&m](const char* n) { return m.indiceColuna(QLatin1String(n)); };
    return AssinaturaDaMesa(m.valor(l, col("codpedido")).toInt(), m.texto(l, col("status")),
                            m.valor(l, col("fecharmesa")).toBool(), m.valor(l, col("valortotalproduto")).toDouble(),
                            m.texto(l, col("dataultimoitem")));
}

// Each field is closed with a zero byte, so 'ab' and 'c' do not hash like 'a' and 'bc', and a null
// gets a mark of its own, so it differs from an empty text. Rows enter in their order, which means
// that a change of the sort setting counts as a change of the board.
QByteArray TDMRestauranteV2::AssinaturaDoResultado(const bd::Resultado& r) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int i = 0; i < r.linhas(); ++i)
        for (int c = 0; c < r.colunas(); ++c) {
            const QByteArrayView b = r.bruto(i, c);
            h.addData(r.ehNulo(i, c) ? QByteArrayView("\x01N") : b);
            h.addData(QByteArrayView("\x00", 1));
        }
    return h.result();
}

void TDMRestauranteV2::FiltrarMesas(const QString& ABusca, TFiltroMesasV2 AFiltro) {
    FBuscaMesas = ABusca.trimmed().toUpper();
    FFiltroMesas = AFiltro;
    if (!QMesas.Active())
        return;
    aplicarFiltro();
}

// With no search and fmTodas no filter is registered at all, which lets TotalDeMesas use the plain
// record count. The lambda reads the members while it runs, so they have to be set before this
// call.
void TDMRestauranteV2::aplicarFiltro() {
    QMesas.RemoverFiltro(DonoFiltroMesas);
    if (!FBuscaMesas.isEmpty() || FFiltroMesas != TFiltroMesasV2::fmTodas)
        QMesas.DefinirFiltro(DonoFiltroMesas, [this](const dados::Registro& r) { return FiltrarRegistroMesa(r); });
}

// State and search must both agree. Free is tested ahead of the bill request because fecharmesa
// may still be set on a free table. Occupied includes the tables that asked for the bill. The
// search looks inside table name and customer name, both in upper case like the stored text.
bool TDMRestauranteV2::FiltrarRegistroMesa(const dados::Registro& r) const {
    const bool livre = r.valor(QStringLiteral("livre")).toBool();
    const bool conta = r.valor(QStringLiteral("fecharmesa")).toBool();
    switch (FFiltroMesas) {
    case TFiltroMesasV2::fmOcupadas:
        if (livre)
            return false;
        break;
    case TFiltroMesasV2::fmConta:
        if (livre || !conta)
            return false;
        break;
    case TFiltroMesasV2::fmLivres:
        if (!livre)
            return false;
        break;
    case TFiltroMesasV2::fmTodas:
        break;
    }
    if (FBuscaMesas.isEmpty())
        return true;
    return r.valor(QStringLiteral("nome")).toString().toUpper().contains(FBuscaMesas) ||
           r.valor(QStringLiteral("nomecliente")).toString().toUpper().contains(FBuscaMesas);
}

int TDMRestauranteV2::TotalDeMesas() {
    if (!QMesas.Active())
        return 0;
    if (!QMesas.TemFiltro(DonoFiltroMesas))
        return QMesas.RecordCount();
    // Counted without the filter, which comes back even when counting fails.
    int total = 0;
    QMesas.PercorrerExceto(DonoFiltroMesas, [&total](const dados::Registro&) { ++total; });
    return total;
}

// The figures come from the window counts of the query, so they cover the whole hall even when the
// filter hides every row. A closed or empty board gives the default counters.
TDMRestauranteV2::TContadoresMesas TDMRestauranteV2::ContadoresMesas() const {
    TContadoresMesas c;
    if (!QMesas.Active())
        return c;
    // Every row carries the hall's figures: the first one, filter or not.
    bool lido = false;
    QMesas.PercorrerExceto(DonoFiltroMesas, [&](const dados::Registro& r) {
        // The walk has no early end, so the flag lets the first row through and makes the others
        // return at once.
        if (std::exchange(lido, true))
            return;
        c.Todas = r.valor(QStringLiteral("qtdtodas")).toInt();
        c.Ocupadas = r.valor(QStringLiteral("qtdocupadas")).toInt();
        c.Conta = r.valor(QStringLiteral("qtdconta")).toInt();
        const QVariant v = r.valor(QStringLiteral("totalsalao"));
        // QVariant does not turn a custom type into a double by itself, so a Currency is taken out
        // and converted by its own method.
        c.TotalSalao = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().paraDouble() : v.toDouble();
    });
    return c;
}

// Keeps a one-row copy of the current table. The row is appended once and edited afterwards, so it
// stays the only one however often this is called.
void TDMRestauranteV2::CopiarMesaSel() {
    if (!cdsMesaSel.Active())
        cdsMesaSel.Open();
    if (cdsMesaSel.IsEmpty())
        cdsMesaSel.Append();
    else {
        cdsMesaSel.First();
        cdsMesaSel.Edit();
    }
    // Without a current table the four fields are set to null, which blanks the copy and does not
    // leave the last table in it.
    for (const char* nome : {"nome", "statustexto", "corestado", "corchip"}) {
        const QString n = QLatin1String(nome);
        cdsMesaSel.FieldByName(n).SetValue(QMesas.Active() && !QMesas.IsEmpty() ? QMesas.FieldByName(n).Value()
                                                                                 : QVariant());
    }
    cdsMesaSel.Post();
}

// Reads the items at once on the module's own connection, unlike AplicarConsumo, which takes rows
// read beforehand. A code of 0 or less just leaves the list closed.
void TDMRestauranteV2::AbrirConsumo(int ACodPedido) {
    FCodPedido = ACodPedido;
    QItens.Close();
    if (ACodPedido > 0) {
        QItens.ParamByName(QStringLiteral("codpedido"), ACodPedido);
        QItens.Open();
    }
}

// Turns the current item into three texts: quantity and price, the trace with code, time and
// waiter, and the table it came from. All are empty when no item is current.
TLinhasDoItemV2 TDMRestauranteV2::LinhasDoItem() const {
    TLinhasDoItemV2 r;
    if (!QItens.Active() || QItens.IsEmpty())
        return r;
    auto campo = [this](const char* n) { return QItens.FieldByName(QLatin1String(n)).Value(); };
    auto num = [&](const char* n) { return campo(n).toDouble(); };
    QString extras;
    if (num("valorcomponentes") > 0)
        extras += QStringLiteral("  + %1 compl.").arg(FormatarMoeda(num("valorcomponentes")));
    // Discounts and surcharges up to 0.004 would show as zero once rounded to cents, so they are
    // treated as none: 0.003 is skipped, 0.01 is shown.
    if (num("descontoitem") > 0.004)
        extras += QStringLiteral("  − %1 desc.").arg(FormatarMoeda(num("descontoitem")));
    if (num("acrescimoitem") > 0.004)
        extras += QStringLiteral("  + %1 acrésc.").arg(FormatarMoeda(num("acrescimoitem")));
    r.Quantidade = QStringLiteral("%1 × %2%3")
                       .arg(FormatFloat(QStringLiteral("#,##0.####"), num("quantidade")),
                            FormatarMoeda(num("valorunitario")), extras);

    QString codigo = campo("codalternativoa").toString().trimmed();
    if (codigo.isEmpty())
        codigo = campo("codproduto").toString();
    const QDateTime insercao = campo("datahorainsercao").toDateTime();
    // In this format nn stands for the minutes. A missing time leaves its place empty between the
    // dots, and trimming only touches the ends.
    r.Rastreio = QStringLiteral("cód %1  ·  %2  ·  %3")
                     .arg(codigo, insercao.isValid() ? FormatDateTime(QStringLiteral("hh:nn"), insercao) : QString(),
                          campo("vendedor").toString())
                     .trimmed();
    const QString cliente = campo("cliente").toString();
    if (!cliente.isEmpty())
        r.Rastreio += QStringLiteral("  ·  cliente ") + cliente;

    // The prefix 'OBS:' is cut off first, so that the transfer text is recognised behind it too.
    // 'obs: Transferido da mesa 4' thus goes to Rastro as 'Transferido da mesa 4', while any other
    // remark is added to Rastreio.
    QString obs = campo("observacoes").toString().trimmed();
    if (obs.startsWith(QLatin1String("OBS:"), Qt::CaseInsensitive))
        obs = obs.mid(4).trimmed();
    if (obs.startsWith(QLatin1String("Transferido da mesa"), Qt::CaseInsensitive))
        r.Rastro = obs;
    else if (!obs.isEmpty())
        r.Rastreio += QStringLiteral("  ·  ") + obs;
    const QString origem = campo("mesaorigem").toString().trimmed();
    // A recorded source table takes precedence and replaces a Rastro taken from the remark.
    if (!origem.isEmpty())
        r.Rastro = QStringLiteral("veio da mesa ") + origem;
    return r;
}

// Gives 0 for no order as well as for an order without lines. The result fits as ASeqInicial of
// AbrirLancados, which then lists the lines added after this point.
int TDMRestauranteV2::UltimaSequencia(int ACodPedido) {
    if (ACodPedido <= 0)
        return 0;
    QUltimaSeq.Close();
    QUltimaSeq.ParamByName(QStringLiteral("codpedido"), ACodPedido);
    QUltimaSeq.Open();
    const int r = int(QUltimaSeq.FieldByName(QStringLiteral("ultimaseq")).AsInteger());
    QUltimaSeq.Close();
    return r;
}

void TDMRestauranteV2::AbrirLancados(int ACodPedido, int ASeqInicial) {
    QLancados.Close();
    if (ACodPedido <= 0)
        return;
    QLancados.ParamByName(QStringLiteral("codpedido"), ACodPedido);
    QLancados.ParamByName(QStringLiteral("seqinicial"), ASeqInicial);
    QLancados.Open();
}

// Without a hook there is no register to report. The opening text is asked only for an active and
// open register, which spares a second read in the other cases.
std::optional<TCaixaDaBarraV2> TDMRestauranteV2::LerCaixaDaBarra(bd::Conexao& AConexao) {
    std::optional<TCaixaDaBarraV2> caixa = GanchoCaixaBarra ? GanchoCaixaBarra(AConexao) : std::nullopt;
    if (caixa && caixa->Ativo && caixa->Aberto && GanchoAberturaCaixa)
        caixa->Abertura = GanchoAberturaCaixa(AConexao);
    return caixa;
}

// All outputs get their defaults first, so each early return leaves them defined. No register data
// at all leaves even user and server empty; an inactive register fills those two but keeps 'sem
// caixa'; a closed one shows its number with FECHADO and no opening.
void TDMRestauranteV2::DadosDaBarra(const std::optional<TCaixaDaBarraV2>& caixa, QString& AUsuario, QString& ACaixa,
                                    QString& AAbertura, QString& AServidor, bool& ACaixaAberto) const {
    AUsuario.clear();
    AAbertura.clear();
    AServidor.clear();
    ACaixa = QStringLiteral("sem caixa");
    ACaixaAberto = false;
    if (!caixa)
        return; // no main data module
    if (GanchoUsuarioLogado)
        AUsuario = GanchoUsuarioLogado();
    AServidor = bd::NomeServidor(FConexao->parametros());
    if (!caixa->Ativo)
        return;
    ACaixaAberto = caixa->Aberto;
    if (caixa->Aberto) {
        ACaixa = caixa->Numero + QStringLiteral(" · ABERTO");
        AAbertura = caixa->Abertura;
    } else {
        ACaixa = caixa->Numero + QStringLiteral(" · FECHADO");
    }
}

void TDMRestauranteV2::AbrirVendedores() {
    QVendedores.Close();
    QVendedores.Open();
}

void TDMRestauranteV2::RecarregarMesaDigitada() {
    QMesaDigitada.Close();
    QMesaDigitada.Open();
}

// The name goes to both queries: one loads the source table's header, the other marks that same
// table as no valid destination.
void TDMRestauranteV2::CarregarTransferencia(const QString& ANomeOrigem) {
    if (FComum)
        FComum->CarregarMesaOrigem(ANomeOrigem);
    QMesaDestino.Close();
    QMesaDestino.ParamByName(QStringLiteral("origem"), ANomeOrigem);
    QMesaDestino.Open();
}

// ANumero is the item's codprodutopedido, looked up within the order, not the sequencia that other
// queries use as their key.
void TDMRestauranteV2::CarregarItemEscolhido(int ACodPedido, int ANumero) {
    QItemEscolhido.Close();
    if (ACodPedido <= 0 || ANumero <= 0)
        return;
    QItemEscolhido.ParamByName(QStringLiteral("codpedido"), ACodPedido);
    QItemEscolhido.ParamByName(QStringLiteral("codprodutopedido"), ANumero);
    QItemEscolhido.Open();
}

// ACods is a comma list whose order becomes the order of the queue. If no valid code is left the
// query has no row, and so no summary or button text either.
void TDMRestauranteV2::CarregarFilaJuntar(int ACodPrincipal, const QString& APrincipal, const QString& ACods) {
    QFilaJuntar.Close();
    QFilaJuntar.ParamByName(QStringLiteral("codprincipal"), ACodPrincipal);
    QFilaJuntar.ParamByName(QStringLiteral("principal"), APrincipal);
    QFilaJuntar.ParamByName(QStringLiteral("cods"), ArrayDeCodigos(ACods));
    QFilaJuntar.Open();
}

namespace {
// The text is put in upper case here because the SQL does so only with the column. A search of
// blanks becomes empty and therefore matches everything.
void definirBusca(dados::Consulta& q, const QString& ABusca) {
    const QString b = ABusca.trimmed().toUpper();
    q.ParamByName(QStringLiteral("busca"), b);
    q.ParamByName(QStringLiteral("buscalike"), PadraoLike(b));
}
} // namespace

// List and counts must get the same origin and search, or the counts would not fit the tables
// shown; only the list receives the filter.
void TDMRestauranteV2::AbrirMesasDestino(int ACodMesaOrigem, const QString& ABusca, int AFiltro) {
    QMesasDestino.Close();
    QMesasDestino.ParamByName(QStringLiteral("codmesa"), ACodMesaOrigem);
    definirBusca(QMesasDestino, ABusca);
    QMesasDestino.ParamByName(QStringLiteral("filtro"), AFiltro);
    QMesasDestino.Open();
    QContagemDestino.Close();
    QContagemDestino.ParamByName(QStringLiteral("codmesa"), ACodMesaOrigem);
    definirBusca(QContagemDestino, ABusca);
    QContagemDestino.Open();
}

void TDMRestauranteV2::CarregarDestinoEscolhido(int ACodMesa) {
    QDestinoEscolhido.Close();
    if (ACodMesa <= 0)
        return;
    QDestinoEscolhido.ParamByName(QStringLiteral("codmesa"), ACodMesa);
    QDestinoEscolhido.Open();
}

// ACodAtual does not narrow the list, it only marks that waiter's row with atual = 1.
void TDMRestauranteV2::AbrirAtendentes(int ACodAtual, const QString& ABusca) {
    QAtendentes.Close();
    QAtendentes.ParamByName(QStringLiteral("codatual"), ACodAtual);
    definirBusca(QAtendentes, ABusca);
    QAtendentes.Open();
}

void TDMRestauranteV2::AbrirClientesItem(int ACodPedido, const QString& ABusca) {
    QClientesItem.Close();
    QClientesItem.ParamByName(QStringLiteral("codpedido"), ACodPedido);
    definirBusca(QClientesItem, ABusca);
    QClientesItem.Open();
}

// Lists who can pay: the whole bill first, then each person with something open, then the items
// without a name. If Ana has unpaid items of 30 and 12 and nameless ones come to 8, the rows are
// the bill, Ana with 2 items and 42, and 'Sem nome' with 1 item and 8, as long as the account owes
// that much. The reference returned is to a member that the next call rewrites.
const QVector<TPaganteV2>& TDMRestauranteV2::AbrirPagantes(int ACodPedido) {
    // Emptied before the first read, so an error further down leaves an empty list and not the
    // payers of another order.
    QPagantes.clear();
    const domain::venda::TSaldoConta saldo = domain::venda::LerSaldoConta(*FConexao, false, ACodPedido);
    // Open amounts up to this limit count as settled, both for a single item and for a person's
    // sum.
    const Currency meio = Currency::deBruto(40);
    QVector<TPaganteV2> r;
    TPaganteV2 conta;
    conta.Tipo = 0;
    conta.Nome = QStringLiteral("Conta inteira");
    const Currency resta = ParaCentavos(saldo.Restante(), TRegraCentavos::AfastandoZero);
    conta.Aberto = resta.paraDouble();
    conta.ValorTexto = FormatarMoeda(resta);
    conta.Subtexto = textoItens(
        FConexao->executar(sqlItensDaConta(), {{QStringLiteral("codpedido"), ACodPedido}}).unicoValor().toInt());
    conta.Chave = QStringLiteral("0:Conta inteira");
    r << conta;

    // per main item what is still open, then per person
    QMap<int, Currency> porItem;
    QMap<int, QString> donoDoItem;
    for (const auto& l : domain::venda::LinhasPorItem(*FConexao, ACodPedido)) {
        if (l.Pago)
            continue;
        // Lines are added up under their root, so a component raises the amount of its main item
        // without counting as another one. Paid lines are skipped, which leaves what is still
        // open; the customer is the one on the last unpaid line read for that root.
        porItem[l.Raiz] += l.Valor;
        donoDoItem[l.Raiz] = l.Cliente;
    }
    QMap<QString, std::pair<int, Currency>> porPessoa;
    for (auto it = porItem.cbegin(); it != porItem.cend(); ++it) {
        if (it.value() <= meio)
            continue;
        auto& p = porPessoa[donoDoItem.value(it.key())];
        ++p.first;
        p.second += it.value();
    }
    QVector<TPaganteV2> pessoas;
    for (auto it = porPessoa.cbegin(); it != porPessoa.cend(); ++it) {
        // pay by item asks no more than the account owes
        const Currency aberto = saldo.APagar(it.value().second);
        if (aberto <= meio)
            continue;
        TPaganteV2 p;
        // The type sets the place in the list as well as the first part of the key: 1 for a named
        // person, 2 for items without a name. With it, a customer who is really called 'SEM NOME'
        // keeps a key apart from the nameless group.
        p.Tipo = it.key().isEmpty() ? 2 : 1;
        p.Nome = it.key().isEmpty() ? QStringLiteral("Sem nome") : it.key();
        p.Aberto = aberto.paraDouble();
        p.ValorTexto = FormatarMoeda(aberto);
        p.Subtexto = textoItens(it.value().first);
        p.Chave = QString::number(p.Tipo) + QLatin1Char(':') + p.Nome;
        pessoas << p;
    }
    // Named people come before the nameless group, then the larger amount, then the name, so equal
    // amounts keep a stable place between calls. The whole bill is not sorted; it is already in r
    // and stays first.
    std::sort(pessoas.begin(), pessoas.end(), [](const TPaganteV2& a, const TPaganteV2& b) {
        if (a.Tipo != b.Tipo)
            return a.Tipo < b.Tipo;
        if (a.Aberto != b.Aberto)
            return a.Aberto > b.Aberto;
        return a.Nome < b.Nome;
    });
    r += pessoas;
    QPagantes = std::move(r);
    return QPagantes;
}

bool TDMRestauranteV2::NaoInformarAtendente() { return cfg().Ligada2(QStringLiteral("naoinformaratendentemesa"), false); }
bool TDMRestauranteV2::InformarQtdPessoas() { return cfg().Ligada(QStringLiteral("informaqtdpessoasmesa"), false); }
bool TDMRestauranteV2::InformarNomeClienteAbertura() {
    return cfg().Ligada2(QStringLiteral("app_restaurante_nomeaberturamesa"), false);
}
bool TDMRestauranteV2::InformarTelefoneClienteAbertura() {
    return cfg().Ligada2(QStringLiteral("app_informartelefoneclienteaberturamesa"), false);
}
// One of the two switches is enough for the opening to ask for the customer.
bool TDMRestauranteV2::PedirClienteNaAbertura() {
    return InformarNomeClienteAbertura() || InformarTelefoneClienteAbertura();
}
bool TDMRestauranteV2::CancelarItemComSenha() { return cfg().Ligada(QStringLiteral("restcancelaritemcomsenha"), false); }
bool TDMRestauranteV2::MotivoCancelamentoObrigatorio() {
    return cfg().Ligada(QStringLiteral("motivocancelamentoobrigatorio"), false);
}
bool TDMRestauranteV2::CancelarMesaComSenha() { return cfg().Ligada(QStringLiteral("restcancelarmesacomsenha"), false); }
bool TDMRestauranteV2::NaoInformarMotivoCancelamentoMesa() {
    return cfg().Ligada2(QStringLiteral("naoinformarmotivocancelamentomesa"), false);
}
bool TDMRestauranteV2::PermitirAlterarValorUnitario() {
    return cfg().Ligada2(QStringLiteral("restalterarvalorunitario"), false);
}
bool TDMRestauranteV2::AbrirMesaComUsuarioLogado() {
    return cfg().Ligada2(QStringLiteral("abrirmesacomusuariologado"), false);
}

// A missing, null or negative setting gives 20 minutes; 0 is a valid value and is returned as it
// is.
int TDMRestauranteV2::MinutosSemPedirAlerta() {
    const auto v = cfg().Campo(QStringLiteral("app_minutosdestacarmesaultimopedido"));
    if (!v || v->isNull())
        return 20;
    const int n = v->toInt();
    return n < 0 ? 20 : n;
}

// A value below 5000 is not raised to that limit but replaced by the default: 3000 gives 15000,
// while 5000 stays 5000. This keeps a tiny or negative setting from making the board refresh
// without pause.
int TDMRestauranteV2::TempoAtualizacaoMs() {
    const auto v = cfg().Campo(QStringLiteral("tempoatualizacao"));
    if (!v || v->isNull())
        return 15000;
    const int n = v->toInt();
    return n < 5000 ? 15000 : n;
}

} // namespace mesalto::mesa
