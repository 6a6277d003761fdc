/*
 * Builds the restaurant page: it totals the channel query into cards, draws the hourly chart and
 * prepares a badge and a line of text for the tabs. Carregar opens the queries, computes the texts
 * into TextosAbas, then calls AtualizarAbas for the counts and AbaMudou to put the current tab's
 * text in GradeInfo. That order matters because AbaMudou copies whatever TextosAbas holds at that
 * moment. Two free functions, one for the largest row and one for a labelled chart, walk a query
 * and return its cursor to the first row.
 */
#include "bi/calendario_bi.h"
#include "bi/paginas_bi.h"

#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
double F(const dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsFloat(); }

TCardBI Card(const char* rotulo, double valor, double anterior, const QString& sub) {
    TCardBI c;
    c.Rotulo = U(rotulo);
    c.Valor = FormatarReais(valor);
    c.TemBadge = true;
    c.Badge = TMolduraBI::MostrarVariacao(valor, anterior, 0);
    c.Sub = sub;
    return c;
}
} // namespace

// Scans the rows without relying on their order. An inactive query, or one with no value above
// zero, returns the default result, which callers detect by testing Valor > 0 before using the
// name.
TMaiorBI MaiorDaConsulta(dados::ConjuntoDados& q, const QString& campoValor, const QString& campoNome) {
    TMaiorBI r;
    if (!q.Active())
        return r;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        const double v = q.FieldByName(campoValor).AsFloat();
        if (v > 0 && v > r.Valor) {   // a later equal value keeps the first name
            r.Valor = v;
            r.Nome = q.FieldByName(campoNome).AsString();
        }
    }
    q.First();
    q.EnableControls();
    return r;
}

// Fills the chart and finds total and peak in the same pass. Total and Maior keep the raw values,
// so percentages taken from them don't suffer from the chart's rounding.
TPicoBI PreencherGraficoPorRotulo(QVector<TPontoBI>& pontos, dados::ConjuntoDados& q, const QString& campoRotulo,
                                  const QString& campoValor) {
    TPicoBI r;
    pontos.clear();
    if (!q.Active())
        return r;
    bool primeiro = true;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        const double v = q.FieldByName(campoValor).AsFloat();
        const QString rotulo = q.FieldByName(campoRotulo).AsString();
        TPontoBI p;
        p.Rotulo = rotulo;
        // 12350 becomes 123.5, then 124, then 12.4; 12450 becomes 124.5, then 124, and also draws
        // as 12.4.
        p.Valor = std::nearbyint(v / 100.0) / 10.0;   // thousands, one decimal, halves to even
        pontos << p;
        r.Total += v;
        // primeiro lets the first row set the peak even when its value is zero or negative; after
        // that an equal value doesn't replace the earlier label.
        if (primeiro || v > r.Maior) {
            r.Maior = v;
            r.Rotulo = rotulo;
            primeiro = false;
        }
    }
    q.First();
    q.EnableControls();
    return r;
}

void TPaginaRestauranteBI::Carregar(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    for (const char* n : {"QRestCanais", "QRestHorario", "QRestGarcons", "QRestItens", "QRestClientes", "QRestMesas",
                          "QRestEntregadores", "QRestGrupos"})
        m.AbrirConsulta(U(n));

    auto& c = dm.Q(U("QRestCanais"));
    // Clears the "qtd > 0" filter that the previous load left behind. Without this, channels
    // having nothing but cancelled or running orders would drop out of the sums.
    TMolduraBI::FiltrarEOrdenar(c, QString(), QString());
    double valor = 0, valorAnt = 0, qtd = 0, qtdAnt = 0, taxa = 0, servico = 0, qtdCanc = 0, valorCanc = 0, andamento = 0;
    double mesa[3] = {}, entrega[3] = {}, balcao[3] = {};   // valor, valor_ant, qtd
    c.DisableControls();
    for (c.First(); !c.Eof(); c.Next()) {
        const double v = F(c, "valor"), va = F(c, "valor_ant"), n = F(c, "qtd");
        valor += v;
        valorAnt += va;
        qtd += n;
        qtdAnt += F(c, "qtd_ant");
        taxa += F(c, "taxa");
        servico += F(c, "servico");
        qtdCanc += F(c, "qtd_cancelados");
        valorCanc += F(c, "valor_cancelados");
        andamento += F(c, "em_andamento");
        const int canal = c.FieldByName(U("canal")).AsInteger();
        // Channel 1 is tables and 2 is deliveries; any other code falls into the counter group, so
        // the three groups together add up to the overall total.
        double* alvo = canal == 1 ? mesa : canal == 2 ? entrega : balcao;
        alvo[0] += v;
        alvo[1] += va;
        alvo[2] += n;
    }
    c.EnableControls();
    // Applied after the sums, so the channel list hides rows without completed quantity while the
    // totals still include their cancellations.
    TMolduraBI::FiltrarEOrdenar(c, U("qtd > 0"), QString());
    TaxaTotal = taxa;

    Total = Card("FATURAMENTO", valor, valorAnt, m.TextoDaComparacaoComHoras());
    Mesas = Card("MESAS", mesa[0], mesa[1], FormatarContagem(mesa[2], U("mesa"), U("mesas")));
    Entregas = Card("ENTREGAS", entrega[0], entrega[1], FormatarContagem(entrega[2], U("pedido"), U("pedidos")));
    Balcao = Card("BALCÃO", balcao[0], balcao[1], FormatarContagem(balcao[2], U("pedido"), U("pedidos")));
    const double ticket = qtd >= 1 ? valor / qtd : 0;
    Ticket = Card("TICKET MÉDIO", ticket, 0, m.TextoDaComparacaoComHoras());
    // Replaces the badge Card built against a previous value of 0. The comparison needs at least
    // one sale in both periods: 900 over 30 now against 500 over 20 before compares 30 with 25.
    // Otherwise a neutral 0 against 0 is passed.
    Ticket.Badge = qtd >= 1 && qtdAnt >= 1 ? TMolduraBI::MostrarVariacao(ticket, valorAnt / qtdAnt, 0)
                                           : TMolduraBI::MostrarVariacao(0, 0, 0);

    InfoCanais.clear();
    if (servico > 0)
        InfoCanais = U("serviço ") + FormatarReaisCurto(servico);
    // The separator is added when the service part is already there, so the text never starts with
    // a dot.
    if (taxa > 0)
        InfoCanais += (InfoCanais.isEmpty() ? QString() : U(" · ")) + U("taxas ") + FormatarReaisCurto(taxa);

    Rodape = qtdCanc <= 0 ? U("Nenhum cancelamento no período")
                          : U("Cancelados: ") + FormatarContagem(qtdCanc, U("atendimento"), U("atendimentos")) +
                                U(" · ") + FormatarReais(valorCanc);
    if (andamento > 0)
        Rodape += U(" · ") + FormatarInteiro(andamento) + U(" em andamento");

    const TPicoBI pico = PreencherGraficoPorRotulo(Horas, dm.Q(U("QRestHorario")), U("hora"), U("valor"));
    // The peak hour's share of the total: 400 out of 1600 reads as 25%. With no sales the text
    // stays empty, which also avoids dividing by zero.
    InfoHorario = pico.Total > 0 ? U("pico às ") + pico.Rotulo + U(" · ") +
                                       FormatarPercentual(pico.Maior / pico.Total * 100, 1) + U(" do dia")
                                 : QString();

    // The best waiter is judged by items, not by revenue. The card text uses the shorter form of
    // the name and the tab text the longer one.
    const TMaiorBI garcom = MaiorDaConsulta(dm.Q(U("QRestGarcons")), U("itens"), U("garcom"));
    if (garcom.Valor > 0) {
        const QString itens = FormatarContagem(garcom.Valor, U("item"), U("itens"));
        InfoGarcons = NomeCapitalizado(garcom.Nome, 1) + U(" · ") + itens;
        TextosAbas[abGarcons] = U("quem mais comandou: ") + NomeCapitalizado(garcom.Nome, 2) + U(" · ") + itens;
    } else {
        InfoGarcons.clear();
        TextosAbas[abGarcons].clear();
    }

    TextosAbas[abResumo] = U("clique num grupo para ver os itens dele");
    const TMaiorBI cliente = MaiorDaConsulta(dm.Q(U("QRestClientes")), U("pedidos"), U("nome"));
    TextosAbas[abClientes] = cliente.Valor > 0 ? U("quem mais pediu: ") + NomeCapitalizado(cliente.Nome, 2) + U(" · ") +
                                                     FormatarContagem(cliente.Valor, U("pedido"), U("pedidos"))
                                               : U("sem cliente identificado no período");
    const TMaiorBI mesaUsada = MaiorDaConsulta(dm.Q(U("QRestMesas")), U("atendimentos"), U("mesa"));
    TextosAbas[abMesas] = mesaUsada.Valor > 0 ? U("mais usada: ") + mesaUsada.Nome + U(" · ") +
                                                    FormatarContagem(mesaUsada.Valor, U("atendimento"), U("atendimentos"))
                                              : QString();
    auto& ent = dm.Q(U("QRestEntregadores"));
    ent.First();
    // A single row with employee code 0 means the deliveries carry no courier, so the tab says so
    // instead of showing the fee total.
    if (ent.RecordCount() == 1 && ent.FieldByName(U("codfuncionario")).AsInteger() == 0)
        TextosAbas[abEntregadores] = U("o entregador não é informado nas entregas");
    else
        TextosAbas[abEntregadores] = taxa > 0 ? U("taxa de entrega ") + FormatarReais(taxa) : QString();

    AtualizarAbas(m);
    AbaMudou(Aba);
}

// Refreshes the counts, and can be called again after the item list is filtered, with the filter's
// description. It changes TextosAbas but not GradeInfo, so the visible text follows on the next
// AbaMudou.
void TPaginaRestauranteBI::AtualizarAbas(TMolduraBI& m, bool itensFiltrados, const QString& descricaoFiltros) {
    TDMBIV2& dm = m.DM();
    // The order must match the tab indexes: entry i fills badge i + 1, so QRestItens goes to tab 1
    // and QRestEntregadores to tab 5.
    const char* nomes[] = {"QRestItens", "QRestClientes", "QRestGarcons", "QRestMesas", "QRestEntregadores"};
    for (int i = 0; i < 5; ++i) {
        auto& q = dm.Q(U(nomes[i]));
        BadgesAbas[i + 1] = FormatarInteiro(q.Active() ? q.RecordCount() : 0);
    }
    BadgesAbas[abResumo].clear();
    auto& itens = dm.Q(U("QRestItens"));
    const int n = itens.Active() ? itens.RecordCount() : 0;
    TextosAbas[abItens] = itensFiltrados
                              ? FormatarContagem(n, U("produto"), U("produtos")) + U(" · ") + descricaoFiltros
                              : FormatarContagem(n, U("produto vendido"), U("produtos vendidos"));
}

// An index outside 0 to 5 is ignored and the current tab stays, which also protects the array
// access below.
void TPaginaRestauranteBI::AbaMudou(int aba) {
    if (aba < 0 || aba > 5)
        return;
    Aba = aba;
    GradeInfo = TextosAbas[aba];
}

// Reads the group under the cursor; an inactive or empty query gives an empty string, so no field
// is read without a row.
QString TPaginaRestauranteBI::ChipDoGrupo(TMolduraBI& m) {
    auto& g = m.DM().Q(U("QRestGrupos"));
    if (!g.Active() || g.RecordCount() == 0)
        return {};
    return g.FieldByName(U("grupo_chip")).AsString();
}

QString TPaginaRestauranteBI::CampoChipDosItens(const TMolduraBI& m) {
    return m.FPorSetor ? U("setor_chip") : U("grupo_chip");
}

} // namespace mesalto::bi
