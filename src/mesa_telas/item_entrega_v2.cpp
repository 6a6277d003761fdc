/*
 * Reads one delivery line by its sequence with a plain select on the given connection, and hands a
 * change of quantity or notes to the delivery routine through the data module, whose answer it
 * returns as it comes.
 */
#include "mesa_telas/item_entrega_v2.h"

#include "entrega/dm_entrega.h"
#include "entrega/itens_entrega.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::mesa_telas {

std::optional<mesa::TLinhaEntregaV2> TItemEntregaV2::Carregar(int ASequencia) {
    // Both joins are left joins and the columns are coalesced, so a line without a matching
    // product still loads, with an empty description. Without a matching order the label falls to
    // "Entrega " plus the line's own order code.
    const auto r = FConexao.executar(
        QStringLiteral("select left(coalesce(pr.descricao, ''), 120), coalesce(pe.quantidade, 0), "
                       "coalesce(pe.valorunitario, 0), coalesce(pe.valortotal, 0), coalesce(pe.cancelado, false), "
                       "coalesce(pe.observacoes, ''), coalesce(pe.codproduto, 0), "
                       "case when upper(coalesce(e.tipo, '')) = 'BALCAO' then 'Balcão ' else 'Entrega ' end "
                       "|| coalesce(pe.codentrega::text, '') from produtoentrega pe "
                       "left join produto pr on pr.codproduto = pe.codproduto "
                       "left join entrega e on e.codentrega = pe.codentrega where pe.sequencia = :s"),
        {{QStringLiteral("s"), ASequencia}});
    // An unknown sequence is the one case answered with nullopt.
    if (r.linhas() == 0)
        return std::nullopt;
    mesa::TLinhaEntregaV2 l;
    l.Descricao = r.valor(0, 0).toString();
    l.Quantidade = r.valor(0, 1).toDouble();
    l.Preco = r.valor(0, 2).toDouble();
    l.ValorTotal = r.valor(0, 3).toDouble();
    l.Cancelado = r.valor(0, 4).toBool();
    l.Observacoes = r.valor(0, 5).toString();
    l.CodProduto = r.valor(0, 6).toInt();
    l.TextoPill = r.valor(0, 7).toString();
    return l;
}

bool TItemEntregaV2::AlterarProdutoEntrega(int ASequencia, double AQuantidade, const QString& AObservacoes) {
    return entrega::AlterarProdutoEntrega(FDM, ASequencia, AQuantidade, AObservacoes);
}

} // namespace mesalto::mesa_telas
