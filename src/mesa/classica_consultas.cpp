/*
 * Reads two lists from the connection it is given, copies their rows into plain structs, and
 * filters the second list in memory. Nothing is kept between calls, so a list shows the moment it
 * was read.
 */
#include "mesa/classica_consultas.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::mesa {

QVector<TMesaAbertaHaMuitoTempo> MesasAbertasHaMuitoTempo(bd::Conexao& AConexao, bool AOrdemMesa) {
    const auto r = AConexao.executar(
        QStringLiteral("select m.nome, m.codmesa, p.datahoraabertura, "
                       "cast(date_trunc('second', age(current_timestamp, p.datahoraabertura)) as text) as duracao "
                       "from mesa m inner join pedido p on p.codmesa = m.codmesa "
                       "where m.status = 'ABERTA' and p.fechado = false "
                       "and age(current_timestamp, p.datahoraabertura) >= interval '02:00:00' order by %1")
            .arg(AOrdemMesa ? QStringLiteral("m.codmesa asc") : QStringLiteral("p.datahoraabertura asc")));
    QVector<TMesaAbertaHaMuitoTempo> l;
    // The struct order differs from the select order: column 1 is the code, 0 the name and 3 the
    // duration; column 2 is not copied.
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 1).toInt(), r.valor(i, 0).toString(), r.valor(i, 3).toString()});
    return l;
}

QVector<TPrecoProduto> ListaPrecos(bd::Conexao& AConexao) {
    const auto r = AConexao.executar(QStringLiteral(
        "select p.codproduto, coalesce(p.codalternativoa, ''), cast(upper(coalesce(p.descricao, '')) as varchar(50)) "
        "as descricao, coalesce(p.unidademedida, ''), coalesce(p.preco, 0) from produto p "
        "where p.inativo = false and p.exibirtablet is true order by descricao asc"));
    QVector<TPrecoProduto> l;
    l.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toString(), r.valor(i, 3).toString(),
                     r.valor(i, 4).toDouble()});
    return l;
}

// Relies on ListaPrecos having upper-cased the descriptions: "coca" is looked up as "COCA". An
// empty text matches every product.
bool PrecoContem(const TPrecoProduto& AProduto, const QString& ATexto) {
    return AProduto.Descricao.contains(ATexto.toUpper());
}

} // namespace mesalto::mesa
