/*
 * Fills the orders page for the chosen period. Carregar opens the queries, reads the current and
 * the previous summary, and derives from them the cards, the situation slices, the daily or
 * monthly chart and the texts of the four tabs. AbaMudou shows the text of one tab; Carregar
 * prepares those texts first and then calls it, so a refresh keeps the tab that was open.
 */
#include "bi/calendario_bi.h"
#include "bi/paginas_bi.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

struct TResumoPedBI {
    double QtdFechados = 0, ValorFechados = 0, QtdAbertos = 0, ValorAbertos = 0, QtdNota = 0, ValorNota = 0,
           Desconto = 0, Clientes = 0;
};
// A period without a row returns all zeros, so callers need no separate test for missing data.
// Locate moves the query's cursor.
TResumoPedBI LerResumo(dados::ConjuntoDados& q, int periodo) {
    TResumoPedBI r;
    if (!q.Locate(U("periodo"), periodo))
        return r;
    auto f = [&q](const char* c) { return q.FieldByName(U(c)).AsFloat(); };
    r.QtdFechados = f("qtd_fechados");
    r.ValorFechados = f("valor_fechados");
    r.QtdAbertos = f("qtd_abertos");
    r.ValorAbertos = f("valor_abertos");
    r.QtdNota = f("qtd_com_nota");
    r.ValorNota = f("valor_com_nota");
    r.Desconto = f("desconto");
    r.Clientes = f("clientes");
    return r;
}
TCardBI Card(const char* rotulo, const QString& valor, const TBadgeBI& badge, const QString& sub) {
    TCardBI c;
    c.Rotulo = U(rotulo);
    c.Valor = valor;
    c.TemBadge = true;
    c.Badge = badge;
    c.Sub = sub;
    return c;
}
} // namespace

void TPaginaPedidosBI::Carregar(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    for (const char* n : {"QPedResumo", "QPedSituacao", "QPedDias", "QPedVendedores", "QPedProdutos", "QPedClientes",
                          "QPedPagamentos"})
        m.AbrirConsulta(U(n));
    auto& r = dm.Q(U("QPedResumo"));
    // Each summary is copied into a struct because both come from the same query, and locating one
    // period leaves the other. First then puts the cursor back at the top.
    const TResumoPedBI ant = LerResumo(r, 1), cur = LerResumo(r, 0);
    r.First();

    const QString comparacao = m.TextoDaComparacao();
    Valor = Card("PEDIDOS FECHADOS", FormatarReais(cur.ValorFechados),
                 TMolduraBI::MostrarVariacao(cur.ValorFechados, ant.ValorFechados, 0), comparacao);
    Qtd = Card("QUANTIDADE", FormatarInteiro(cur.QtdFechados),
               TMolduraBI::MostrarVariacao(cur.QtdFechados, ant.QtdFechados, 0), comparacao);
    // The average covers closed orders: 1000 over 8 orders is 125, and no closed orders gives 0.
    const double ticket = cur.QtdFechados > 0 ? cur.ValorFechados / cur.QtdFechados : 0;
    // Both periods need closed orders before their averages are compared; this also keeps the
    // previous quantity from being a zero divisor. Otherwise the badge is the one for 0 against 0.
    Ticket = Card("TICKET MÉDIO", FormatarReais(ticket),
                  cur.QtdFechados > 0 && ant.QtdFechados > 0
                      ? TMolduraBI::MostrarVariacao(ticket, ant.ValorFechados / ant.QtdFechados, 0)
                      : TMolduraBI::MostrarVariacao(0, 0, 0),
                  comparacao);
    // Closed plus open value is the base for the open share: 300 open and 700 closed give 30%. The
    // situation total and slice scale below use the same base.
    const double base = cur.ValorFechados + cur.ValorAbertos;
    Aberto = Card("EM ABERTO", FormatarReais(cur.ValorAbertos),
                  cur.ValorAbertos > 0 && base > 0
                      ? TMolduraBI::MostrarPercentual(cur.ValorAbertos / base * 100, TCorBI::Alerta, 1)
                      : TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 1),
                  FormatarContagem(cur.QtdAbertos, U("pedido"), U("pedidos")));
    QString subNota;
    if (cur.QtdFechados <= 0)
        subNota = U("dos fechados");
    else if (cur.QtdNota >= cur.QtdFechados)
        subNota = U("todos com nota");
    else
        subNota = FormatarInteiro(cur.QtdFechados - cur.QtdNota) + U(" sem nota");
    Nota = Card("COM NOTA", FormatarReais(cur.ValorNota),
                cur.ValorFechados > 0 ? TMolduraBI::MostrarPercentual(cur.ValorNota / cur.ValorFechados * 100,
                                                                      TCorBI::Sucesso, 1)
                                      : TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 1),
                subNota);

    InfoSituacao = FormatarReais(base);
    Situacao = TMolduraBI::PreencherFatias(dm.Q(U("QPedSituacao")), U("valor"), U("cor"), U("situacao"), 0);
    // Replaces the scale that came with the slices by the period's whole value. The floor of 1
    // keeps it from being zero when there are no orders.
    Situacao.Maximo = std::max(base, 1.0);
    Rodape = FormatarContagem(cur.Clientes, U("cliente atendido"), U("clientes atendidos")) + U(" · desconto ") +
             FormatarReais(cur.Desconto);

    // The title asks the data module whether this period is split by day or by month, so it must
    // follow the same rule as the rows of QPedDias.
    TituloDias = TDMBIV2::QuebraPorDia(m.FDataInicial, m.FDataFinal) ? U("Pedidos por dia (R$ mil)")
                                                                       : U("Pedidos por mês (R$ mil)");
    const TPicoBI pico = PreencherGraficoPorRotulo(Dias, dm.Q(U("QPedDias")), U("rotulo"), U("valor"));
    // With nothing sold there is no peak to name, so the text is left empty.
    InfoDias = pico.Total > 0 ? U("pico em ") + pico.Rotulo + U(" · ") + FormatarReaisCurto(pico.Maior) : QString();

    auto& vend = dm.Q(U("QPedVendedores"));
    InfoVendedores = FormatarContagem(vend.RecordCount(), U("vendedor"), U("vendedores"));
    // The position in this list is the tab number of the badge, so reordering it would move counts
    // to other tabs.
    const char* nomes[4] = {"QPedProdutos", "QPedClientes", "QPedVendedores", "QPedPagamentos"};
    for (int i = 0; i < 4; ++i)
        BadgesAbas[i] = FormatarInteiro(dm.Q(U(nomes[i])).RecordCount());

    TextosAbas[abProdutos] = U("sem bonificação, brinde e troca");
    auto& cli = dm.Q(U("QPedClientes"));
    // The first row is taken as the biggest customer, which relies on the order in which the query
    // returns its rows. An empty query or a value of zero or less leaves the text blank.
    cli.First();
    TextosAbas[abClientes] =
        !cli.IsEmpty() && cli.FieldByName(U("valor")).AsFloat() > 0
            ? U("maior cliente: ") + NomeCapitalizado(cli.FieldByName(U("nome")).AsString(), 2) + U(" · ") +
                  FormatarReaisCurto(cli.FieldByName(U("valor")).AsFloat())
            : QString();
    TextosAbas[abVendedores] = U("em aberto ") + FormatarReais(cur.ValorAbertos);
    TextosAbas[abPagamentos] = U("o lançado no pedido; sem ele, a forma do pedido");
    // Runs last because it copies from TextosAbas, which has just been rebuilt.
    AbaMudou(Aba);
}

// A number outside 0 to 3 is ignored and the open tab stays, unlike the tax page, which moves such
// a number to the nearest tab.
void TPaginaPedidosBI::AbaMudou(int aba) {
    if (aba < 0 || aba > 3)
        return;
    Aba = aba;
    GradeInfo = TextosAbas[aba];
}

} // namespace mesalto::bi
