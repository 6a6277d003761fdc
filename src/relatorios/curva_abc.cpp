/*
 * Ranks the products sold in a period and classes them by accumulated share. SqlCurvaABC builds
 * one statement that joins order and delivery items, filters the group, computes both shares and
 * sorts by the chosen one. CalcularCurvaABC runs it and keeps a running sum for ClassificacaoABC.
 * The classes depend on rows arriving in descending order of the share being summed, so both must
 * follow the same PorValor.
 */
#include "relatorios/curva_abc.h"

#include "plataforma/bd/conexao.h"
#include "relatorios/regras_sql.h"

#include <cmath>

namespace mesalto::relatorios {

QString ClassificacaoABC(double Acumulado) {
    // Shares summed as doubles: 50 + 20 must still be exactly 70.
    const double a = std::round(Acumulado * 1e6) / 1e6;
    if (a >= 0 && a <= 70)
        return QStringLiteral("A");
    if (a > 70 && a <= 90)
        return QStringLiteral("B");
    return QStringLiteral("C");
}

QString SqlCurvaABC(bool PorValor) {
    const auto A = [](const char* s) { return QString::fromLatin1(s); };
    // The totals are taken after the group filter: if a group's products sold 30 and 10, their
    // shares are 75 and 25, whatever other groups sold. nullif makes a zero total NULL and
    // coalesce makes that share 0, not a division error. Ties go by name and code, which keeps the
    // accumulated column repeatable.
    return QStringLiteral(
               "with itens as (select i.codproduto, coalesce(i.quantidade, 0) as qtd, coalesce(i.valortotal, 0) as valor "
               "from produtopedido i join pedido p on p.codpedido = i.codpedido where %1 and %2 "
               "union all select i.codproduto, coalesce(i.quantidade, 0), coalesce(i.valortotal, 0) "
               "from produtoentrega i join entrega e on e.codentrega = i.codentrega where %3 and %4 and %5), "
               "filtrados as (select x.* , pr.codgrupo, pr.descricao from itens x "
               "left join produto pr on pr.codproduto = x.codproduto "
               "where coalesce(cast(:codgrupo as integer), 0) <= 0 or pr.codgrupo = cast(:codgrupo as integer)), "
               "totais as (select sum(qtd) as totalqtd, sum(valor) as totalvalor from filtrados) "
               "select f.codproduto, f.codgrupo, f.descricao, sum(f.qtd) as qtd, sum(f.valor) as valor, "
               "coalesce(sum(f.qtd) / nullif(t.totalqtd, 0) * 100, 0) as porcqtd, "
               "coalesce(sum(f.valor) / nullif(t.totalvalor, 0) * 100, 0) as porcvalor "
               "from filtrados f cross join totais t group by f.codproduto, f.codgrupo, f.descricao, t.totalqtd, "
               "t.totalvalor order by %6 desc, f.descricao, f.codproduto")
        .arg(sql::ItemMesaValido(A("i"), A("p")), CondicaoPeriodo(A("p.datahorafechamento")),
             sql::ItemEntregaValido(A("i")), sql::EntregaFechada(A("e")), CondicaoPeriodo(A("e.datahorafechamento")),
             PorValor ? A("porcvalor") : A("porcqtd"));
}

std::vector<TLinhaCurvaABC> CalcularCurvaABC(bd::Conexao& c, const TPeriodoRelatorio& Periodo, bool PorValor,
                                            int CodGrupo) {
    const QString sql = SqlCurvaABC(PorValor);
    bd::Parametros p;
    PreencherParametrosPeriodo(p, sql, Periodo);
    p.definir(QStringLiteral("codgrupo"), CodGrupo);
    const auto r = c.executar(sql, p);
    std::vector<TLinhaCurvaABC> linhas;
    double acumulado = 0;
    for (int i = 0; i < r.linhas(); ++i) {
        TLinhaCurvaABC l;
        // Columns are read by position, so a change to the outer select list must be made here
        // too.
        l.CodProduto = r.valor(i, 0).toInt();
        l.CodGrupo = r.valor(i, 1).toInt();
        l.Descricao = r.valor(i, 2).toString();
        l.Qtd = r.valor(i, 3).toDouble();
        l.Valor = r.valor(i, 4).toDouble();
        l.PorcQtd = r.valor(i, 5).toDouble();
        l.PorcValor = r.valor(i, 6).toDouble();
        // A row's own share counts before it is classed: 50, 20, 15, 10 and 5 accumulate to 50,
        // 70, 85, 95 and 100, giving A, A, B, C, C.
        acumulado += PorValor ? l.PorcValor : l.PorcQtd;
        l.Acumulado = acumulado;
        l.Classe = ClassificacaoABC(acumulado);
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace mesalto::relatorios
