/*
 * Builds the SQL for the table board and for one order's items, and dresses the item columns for
 * display. The Preparar functions only place the text in the query; supplying :p1 and opening it
 * are left to the caller. RotularListaItemPedido then works on the fields the query holds at that
 * moment, finding them by the column names chosen in the SQL.
 */
#include "shell/principal_listas.h"

#include "plataforma/dados/campo.h"

namespace mesalto::shell {

// The left joins keep a table without an order on the board, with null waiter, people count and
// totals. A null nomecliente stays null even with the prefix on, since joining text to null gives
// null.
QString SqlListaMesa() {
    // A missing settings row must not empty the board: joined on true.
    return QStringLiteral(
        "select m.codmesa, m.codpedido, m.nome, m.status, v.nome as garcom, p.numpessoas, "
        "cast(case when coalesce(c.utilizarlocalizacaorestaurante, false) then 'Mesa: ' || m.nomecliente "
        "else m.nomecliente end as varchar(100)) as nomecliente, "
        "m.fecharmesa, p.valortotalproduto, p.valortotalcomissao, p.valortotalnf, m.dataultimoitem "
        "from mesa m "
        "left join (select utilizarlocalizacaorestaurante from configuracao order by codconfiguracao limit 1) c "
        "on true "
        "left join pedido p on p.codpedido = m.codpedido "
        "left join vendedor v on v.codvendedor = p.codvendedor");
}

// `hora` takes characters 12 to 19 of the timestamp's text: from YYYY-MM-DD HH:MM:SS.mmm only
// HH:MM:SS remains. The coalesce calls in the where clause matter: a null tipo, rodizio or fechado
// would make its comparison unknown and drop the item.
QString SqlListaItemPedido() {
    return QStringLiteral(
        "select pp.codvendedor, pp.codpedido, pr.codalternativoa, pp.codprodutopedido, pp.sequencia, "
        "pp.impressao, cast(substr(cast(pp.datahorainsercao as text), 12, 8) as time) as hora, "
        "pp.datahorainsercao, v.nome, "
        "cast(case when mo.codmesa is not null then pr.descricao || "
        "(case when coalesce((select tipomesa from configuracao order by codconfiguracao limit 1), true) "
        "then ' (Transf. da Mesa ' else ' (Transf. da Comanda ' end) || coalesce(mo.nome, '') || ')' "
        "else pr.descricao end as varchar(255)) as descricao, "
        "pp.valorunitario, pp.quantidade, pp.valortotal, pp.codproduto, pp.situacao, pp.rodizio, pp.referencia "
        "from produtopedido pp "
        "join pedido pe on pe.codpedido = pp.codpedido "
        "left join vendedor v on v.codvendedor = pp.codvendedor "
        "left join produto pr on pr.codproduto = pp.codproduto "
        "left join mesa mo on mo.codmesa = pp.codmesaorigem "
        "where pp.codpedido = :p1 and coalesce(pe.fechado, false) = false "
        "and coalesce(pr.tipo, '') <> 'Acréscimo' and coalesce(pp.rodizio, false) = false "
        "order by pp.codprodutopedido");
}

// "ABERTA" sorts before "LIVRE", so ordering by the status text is enough to bring open tables
// ahead of free ones; codmesa then orders the tables within each status.
QString OrdemListaMesa(bool mesaAbertaPrimeiro) {
    return mesaAbertaPrimeiro ? QStringLiteral("status;codmesa") : QStringLiteral("codmesa");
}

void PrepararListaMesa(dados::Consulta& q) { q.SetSQL(SqlListaMesa()); }

void PrepararListaItemPedido(dados::Consulta& q) { q.SetSQL(SqlListaItemPedido()); }

void RotularListaItemPedido(dados::Consulta& q) {
    static const std::pair<const char*, const char*> rotulos[] = {
        {"codprodutopedido", "Nº"},      {"codproduto", "Cód Prod."}, {"codalternativoa", "Cód. Alt."},
        {"descricao", "Descrição"},      {"valorunitario", "Vlr Únt."}, {"quantidade", "QTD"},
        {"valortotal", "Vlr Total"},     {"nome", "Lançado Por"},     {"hora", "Hora"},
        {"datahorainsercao", "Data / Hora"}, {"referencia", "Referência"},
    };
    // A column that is not found is skipped without an error, so renaming an alias in
    // SqlListaItemPedido quietly loses its label, and for the two price columns their format as
    // well.
    for (const auto& [campo, rotulo] : rotulos)
        if (auto* f = q.FindField(QString::fromLatin1(campo)))
            f->SetDisplayLabel(QString::fromUtf8(rotulo));
    // Prices with their cents, as the bill prints them.
    for (const char* campo : {"valorunitario", "valortotal"})
        if (auto* f = q.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

} // namespace mesalto::shell
