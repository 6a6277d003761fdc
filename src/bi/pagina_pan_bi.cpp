/*
 * Gives the overview page a rating for each business area: sales, purchases, receivables,
 * payables, cash and stock. Carregar gathers the figures from the shared totals and its own
 * queries, passes them to the Avaliar functions, and collects the resulting areas for the health
 * card and the Areas table. PaginaDaArea later reads that table to tell which page a clicked row
 * leads to.
 */
#include "bi/paginas_bi.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Reads the current row; an empty query counts as 0, so an area without accounts is still rated.
double Campo(dados::ConjuntoDados& q, const char* c) { return q.IsEmpty() ? 0 : q.FieldByName(U(c)).AsFloat(); }
} // namespace

void TPaginaPanoramaBI::Carregar(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    const TResumoPeriodoBI r0 = m.LerResumoDoPeriodo(0), r1 = m.LerResumoDoPeriodo(1);
    m.SomarProdutos();
    for (const char* q : {"QGerCompras", "QReceberResumo", "QPagarResumo", "QPanCaixa", "QPanEstoque"})
        m.AbrirConsulta(U(q));
    auto& est = dm.Q(U("QPanEstoque"));
    // The previous load ended with the acima filter on this query, and the stock totals below need
    // all its rows.
    TMolduraBI::FiltrarEOrdenar(est, QString(), QString());
    // Both ends count: the 1st to the 31st is 30 + 1 = 31 days.
    const int dias = int(m.FDataInicial.daysTo(m.FDataFinal)) + 1;

    QVector<TAreaPan> areas;
    areas << AvaliarVendas(r0.Total, r1.Total, m.TextoDaComparacao(), Vendas);
    auto& com = dm.Q(U("QGerCompras"));
    // Without a row for period 0 the purchases are taken as 0.
    const double compras = com.Locate(U("periodo"), 0) ? com.FieldByName(U("total")).AsFloat() : 0;
    areas << AvaliarCompras(compras, m.FProdCusto, dias, Compras);
    auto& rec = dm.Q(U("QReceberResumo"));
    areas << AvaliarContas(Campo(rec, "total_aberto"), Campo(rec, "total_vencido"), Campo(rec, "total_semana"),
                           U("Contas a receber"), U("setabaixo"), U("receber"), 8096000, 10, 25, pbReceber, Receber);
    auto& pag = dm.Q(U("QPagarResumo"));
    areas << AvaliarContas(Campo(pag, "total_aberto"), Campo(pag, "total_vencido"), Campo(pag, "total_semana"),
                           U("Contas a pagar"), U("setacima"), U("pagar"), 5970114, 5, 20, pbPagar, Pagar);
    double entradas = 0, saidas = 0;
    auto& cx = dm.Q(U("QPanCaixa"));
    cx.DisableControls();
    // The conditional picks which total to add to: type E goes to entradas, anything else to
    // saidas.
    for (cx.First(); !cx.Eof(); cx.Next())
        (cx.FieldByName(U("tipo")).AsString() == QLatin1String("E") ? entradas : saidas) += cx.FieldByName(U("valor")).AsFloat();
    cx.First();
    cx.EnableControls();
    areas << AvaliarCaixa(entradas, saidas, m.FProdLucro, dias, InfoCaixa);
    int linhas = 0, acima = 0;
    double valorEstoque = 0, parado = 0;
    est.DisableControls();
    for (est.First(); !est.Eof(); est.Next()) {
        ++linhas;
        valorEstoque += est.FieldByName(U("valor_estoque")).AsFloat();
        if (est.FieldByName(U("acima")).AsInteger() == 1) {
            ++acima;
            parado += est.FieldByName(U("parado")).AsFloat();
        }
    }
    est.EnableControls();
    // Applied after the totals are taken, so the grid lists just the rows above the limit while
    // the stock value covers them all.
    TMolduraBI::FiltrarEOrdenar(est, U("acima = 1"), QString());
    areas << AvaliarEstoque(linhas, valorEstoque, acima, parado, m.FDataFinal, InfoEstoque);

    Saude = CardSaude(areas);
    InfoAreas = bi::InfoAreas(areas);
    PreencherAreas(Areas, areas);
}

// Rows count from 0 and record numbers from 1, so row 0 reads record 1. The call moves the table's
// cursor, and -1 means there is no page to open.
int TPaginaPanoramaBI::PaginaDaArea(int linha) {
    if (!Areas.Active() || linha < 0 || linha >= Areas.RecordCount())
        return -1;
    Areas.SetRecNo(linha + 1);
    const int p = int(Areas.FieldByName(U("pagina")).AsInteger());
    return p >= 0 && p < NumPaginasBI ? p : -1;
}

} // namespace mesalto::bi
