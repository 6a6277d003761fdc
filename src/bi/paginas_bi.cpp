/*
 * Fills six report pages: point of sale, management, monthly totals, profitability, payables or
 * receivables, and cash book. A page's Carregar opens its queries through TMolduraBI, walks the
 * rows and stores finished texts, cards and chart points in its own members. Loops over a query
 * switch its controls off, then rewind and switch them on again, so bound views don't follow the
 * scan. Where product totals are used, SomarProdutos runs before the FProd members are read.
 */
#include "bi/paginas_bi.h"

#include "plataforma/nucleo/contagem.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>
#include <limits>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
double F(const dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsFloat(); }
QString S(const dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsString(); }
const TBadgeBI Travessao{QString::fromUtf8("—"), TCorBI::TextoMuted};

TCardBI Card(const char* rotulo, const QString& valor, const QString& sub = {}) {
    TCardBI c;
    c.Rotulo = U(rotulo);
    c.Valor = valor;
    c.Sub = sub;
    return c;
}
// Card alone doesn't set TemBadge, so a badge has to be attached through here to be flagged as
// present.
void ComBadge(TCardBI& c, const TBadgeBI& b) {
    c.Badge = b;
    c.TemBadge = true;
}
QString Pct(double x, int casas) { return FormatarPercentual(x, casas); }
} // namespace

// ---------------------------------------------------------------- PDV

void TPaginaPdvBI::Carregar(TMolduraBI& m) {
    // Index 0 is the selected period and 1 the one it is compared with; the badges below pass them
    // in that order.
    const TResumoPeriodoBI r0 = m.LerResumoDoPeriodo(0), r1 = m.LerResumoDoPeriodo(1);
    m.SomarProdutos();
    for (const char* q : {"QPdvPagamentos", "QPdvHorario", "QPdvCaixas"})
        m.AbrirConsulta(U(q));
    const QString cmp = m.TextoDaComparacao();
    Venda = Card("VENDA LÍQUIDA", FormatarReais(r0.Total), cmp);
    ComBadge(Venda, TMolduraBI::MostrarVariacao(r0.Total, r1.Total, 0));
    Cupons = Card("VENDAS (DOCUMENTOS)", FormatarInteiro(r0.Qtd), cmp);
    ComBadge(Cupons, TMolduraBI::MostrarVariacao(r0.Qtd, r1.Qtd, 0));
    Ticket = Card("TICKET MÉDIO", FormatarReais(r0.Qtd > 0 ? r0.Total / r0.Qtd : 0), cmp);
    // An average exists in a period with at least one sale, so both quantities are checked before
    // dividing. If either is zero, the badge gets a neutral 0 against 0.
    ComBadge(Ticket, r0.Qtd > 0 && r1.Qtd > 0 ? TMolduraBI::MostrarVariacao(r0.Total / r0.Qtd, r1.Total / r1.Qtd, 0)
                                              : TMolduraBI::MostrarVariacao(0, 0, 0));
    const double margem = m.FProdVenda > 0 ? m.FProdLucro / m.FProdVenda * 100 : 0;
    Lucro = Card("LUCRO BRUTO", FormatarReais(m.FProdLucro), U("de margem"));
    ComBadge(Lucro, TMolduraBI::MostrarPercentual(margem, CorDaVariacao(margem, 0), 2));
    // The discount is measured against the amount before it was taken off: 950 sold plus 50 of
    // discount gives a base of 1000 and a badge of 5%.
    const double base = r0.Total + r0.Desconto;
    Desconto = Card("DESCONTOS", FormatarReais(r0.Desconto), U("acrésc. ") + FormatarReais(r0.Acrescimo));
    ComBadge(Desconto, TMolduraBI::MostrarPercentual(base > 0 ? r0.Desconto / base * 100 : 0, TCorBI::TextoMuted, 2));

    auto& pag = m.DM().Q(U("QPdvPagamentos"));
    Pagamentos = TMolduraBI::PreencherFatias(pag, U("valor"), U("cor"), U("forma"), 0);
    InfoPagamentos = FormatarContagem(pag.RecordCount(), U("forma"), U("formas"));

    auto& hor = m.DM().Q(U("QPdvHorario"));
    Horas.clear();
    // Starting the peak at -1 lets a first hour with zero sales set it; later hours must be
    // strictly higher, so the earliest of equal peaks is named.
    double total = 0, pico = -1;
    QString horaPico;
    hor.DisableControls();
    for (hor.First(); !hor.Eof(); hor.Next()) {
        const double v = F(hor, "valor");
        // The chart is in thousands with one decimal, so 12340 is drawn as 12.3, while total and
        // pico keep the full amounts for the percentage.
        Horas << TPontoBI{S(hor, "hora"), ArredondarDecimo(v / 1000), -1, TCorBI::Acento};
        total += v;
        if (v > pico) {
            pico = v;
            horaPico = S(hor, "hora");
        }
    }
    hor.First();
    hor.EnableControls();
    InfoHorario = total > 0 ? U("pico às ") + horaPico + U(" · ") + Pct(pico / total * 100, 1) + U(" do dia") : QString();

    auto& cx = m.DM().Q(U("QPdvCaixas"));
    InfoCaixas = FormatarContagem(cx.RecordCount(), U("ponto"), U("pontos"));
    BadgesAbas[0] = FormatarInteiro(m.FProdQtd);
    BadgesAbas[1] = QString::number(cx.RecordCount());
    BadgesAbas[2] = QString::number(pag.RecordCount());
    auto& ali = m.DM().Q(U("QPdvAliquotas"));
    // This query and the documents one are opened on demand by AbaMudou. Until then the badge
    // stays blank, because "0" would claim there are no rows.
    BadgesAbas[3] = ali.Active() ? QString::number(ali.RecordCount()) : QString();
    BadgesAbas[4] = QString::number(hor.RecordCount());
    auto& doc = m.DM().Q(U("QPdvDocumentos"));
    BadgesAbas[5] = doc.Active() ? QString::number(doc.RecordCount()) : QString();
    GradeInfo = U("custo ") + FormatarReais(m.FProdCusto) + U(" · margem ") + FormatFloat(U("0.00"), margem) + U("%");
    // If the user is already on one of the on-demand tabs, no tab change will come to load it, so
    // the load is requested here. AbaMudou returns early if the query is still active.
    if (AbaAtiva == 3 || AbaAtiva == 5)
        AbaMudou(m, AbaAtiva);
}

// Records the tab and, for tabs 3 and 5, opens the query the first time it is needed. The other
// tabs were already loaded by Carregar.
void TPaginaPdvBI::AbaMudou(TMolduraBI& m, int aba) {
    AbaAtiva = aba;
    const char* consulta = aba == 3 ? "QPdvAliquotas" : aba == 5 ? "QPdvDocumentos" : nullptr;
    if (!consulta)
        return;
    auto& q = m.DM().Q(U(consulta));
    if (q.Active())
        return;
    // The wait notice goes up before the query opens, since the call below holds control until it
    // finishes or throws.
    if (aba == 3)
        m.PrepararEspera(U("Carregando as alíquotas…"), U("vendas por alíquota · ") + m.TextoDoPeriodo(),
                         U("grPdvAliquotas"));
    else
        m.PrepararEspera(U("Carregando os documentos…"), U("NFC-e, NF-e e pedidos do PDV · ") + m.TextoDoPeriodo(),
                         U("grPdvDocumentos"));
    try {
        m.AbrirConsulta(U(consulta));
    } catch (...) {
        // Takes the notice down on failure as well, then passes the error on; otherwise the notice
        // would stay up over the grid. The badge is left unchanged in that case.
        m.EsconderEspera();
        throw;
    }
    m.EsconderEspera();
    BadgesAbas[aba] = QString::number(q.RecordCount());
}

// ---------------------------------------------------------------- management

void TPaginaGerencialBI::Carregar(TMolduraBI& m) {
    const TResumoPeriodoBI r0 = m.LerResumoDoPeriodo(0), r1 = m.LerResumoDoPeriodo(1);
    m.SomarProdutos();
    for (const char* q : {"QGerGrupos", "QGerDiaSemana", "QGerOperadores", "QGerCompras", "QReceberResumo"})
        m.AbrirConsulta(U(q));
    Faturamento = Card("FATURAMENTO", FormatarReais(r0.Total), FormatarContagem(r0.Qtd, U("venda"), U("vendas")));
    ComBadge(Faturamento, TMolduraBI::MostrarVariacao(r0.Total, r1.Total, 0));
    const double margem = m.FProdVenda > 0 ? m.FProdLucro / m.FProdVenda * 100 : 0;
    Lucro = Card("LUCRO BRUTO", FormatarReais(m.FProdLucro), U("de margem"));
    ComBadge(Lucro, TMolduraBI::MostrarPercentual(margem, CorDaVariacao(margem, 0), 2));

    auto& com = m.DM().Q(U("QGerCompras"));
    double c0 = 0, c1 = 0, n0 = 0;
    // The query holds one row per period, found by number and not by position. A period without
    // purchases has no row to find and keeps its zeros.
    if (com.Locate(U("periodo"), 0)) {
        c0 = F(com, "total");
        n0 = F(com, "qtd_notas");
    }
    if (com.Locate(U("periodo"), 1))
        c1 = F(com, "total");
    Compras = Card("COMPRAS", FormatarReais(c0), FormatarContagem(n0, U("nota"), U("notas")));
    ComBadge(Compras, TMolduraBI::MostrarVariacao(c0, c1, 2));

    auto& rec = m.DM().Q(U("QReceberResumo"));
    // An empty result has no current row to read, so both amounts become 0.
    const double aberto = rec.IsEmpty() ? 0 : F(rec, "total_aberto"), vencido = rec.IsEmpty() ? 0 : F(rec, "total_vencido");
    Receber = Card("A RECEBER EM ABERTO", FormatarReais(aberto), U("já vencido"));
    // Overdue share of what is open: 300 overdue out of 1200 shows 25%. With nothing open the
    // badge turns muted instead of red.
    ComBadge(Receber, aberto > 0 ? TMolduraBI::MostrarPercentual(vencido / aberto * 100, TCorBI::Erro, 1)
                                 : TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 1));

    // weekdays: the best day's bar in the accent, the best ticket in the sub-text
    auto& dias = m.DM().Q(U("QGerDiaSemana"));
    Dias.clear();
    // melhor starts below zero so the first day is accepted even without sales, while melhorTicket
    // starts at 0 so a day is named just for a positive average. The two winners can be different
    // days.
    double soma = 0, melhor = -1, melhorTicket = 0;
    int iMelhor = -1;
    QString nomeMelhor, diaTicket;
    dias.DisableControls();
    for (dias.First(); !dias.Eof(); dias.Next()) {
        const double v = F(dias, "valor"), t = F(dias, "ticket");
        Dias << TPontoBI{S(dias, "dia"), ArredondarDecimo(v / 1000), 13941929, TCorBI::Acento};
        soma += v;
        if (v > melhor) {
            melhor = v;
            // Keeps the position as well as the name, because the bar can be recoloured once the
            // loop has settled the winner.
            iMelhor = Dias.size() - 1;
            nomeMelhor = S(dias, "dia_nome");
        }
        if (t > melhorTicket) {
            melhorTicket = t;
            diaTicket = S(dias, "dia");
        }
    }
    dias.First();
    dias.EnableControls();
    // The index is still -1 when the query returned no rows, and then there is no bar to
    // highlight.
    if (iMelhor >= 0)
        Dias[iMelhor].Cor = -1;
    InfoDias = soma > 0 ? nomeMelhor + U(" = ") + Pct(melhor / soma * 100, 1) : QString();

    // Built after the weekday loop because its sub-text names the day with the best average: a
    // label "Sex" appears as "sex.: " followed by the amount.
    Ticket = Card("TICKET MÉDIO", FormatarReais(r0.Qtd >= 1 ? r0.Total / r0.Qtd : 0),
                  melhorTicket > 0 ? Minusculo(diaTicket) + U(".: ") + FormatarReais(melhorTicket) : QString());
    ComBadge(Ticket, r0.Qtd >= 1 && r1.Qtd >= 1 ? TMolduraBI::MostrarVariacao(r0.Total / r0.Qtd, r1.Total / r1.Qtd, 0)
                                                : TMolduraBI::MostrarVariacao(0, 0, 0));

    auto& grupos = m.DM().Q(U("QGerGrupos"));
    Grupos = TMolduraBI::PreencherFatias(grupos, U("valor"), QString(), U("categoria"), 12);
    TituloGrupos = m.TituloDosGrupos();
    InfoGrupos = m.FPorSetor ? FormatarContagem(grupos.RecordCount(), U("setor"), U("setores"))
                             : FormatarContagem(grupos.RecordCount(), U("grupo"), U("grupos"));
    // Tells how concentrated sales are: if class A sold 8000 out of 10000, its products account
    // for 80% of the sales.
    InfoAbc = m.FProdVenda > 0 ? U("classe A = ") + FormatarContagem(m.FProdClasseA, U("produto"), U("produtos")) +
                                     U(" · ") + Pct(m.FProdValorA / m.FProdVenda * 100, 1) + U(" das vendas")
                               : QString();

    auto& ops = m.DM().Q(U("QGerOperadores"));
    double descontos = 0, maior = 0;
    QString quem;
    ops.DisableControls();
    for (ops.First(); !ops.Eof(); ops.Next()) {
        const double d = F(ops, "desconto");
        descontos += d;
        // The strict comparison from 0 means an operator is named just for a positive discount,
        // and the first one wins a tie.
        if (d > maior) {
            maior = d;
            quem = S(ops, "operador");
        }
    }
    ops.First();
    ops.EnableControls();
    InfoOperadores = FormatarInteiro(ops.RecordCount()) + U(" no período");
    RodapeOperadores = U("Descontos no período: ") + FormatarReais(descontos);
    if (maior > 0)
        RodapeOperadores += U(" · ") + FormatarReais(maior) + U(" de ") + quem;
}

// ---------------------------------------------------------------- revenue and purchases

void TPaginaMensalBI::Carregar(TMolduraBI& m) {
    const QString nome = Compras ? U("QMensalCompras") : U("QMensalFaturamento");
    m.AbrirConsulta(nome);
    if (Compras)
        m.AbrirConsulta(U("QMensalFaturamento"));
    auto& q = m.DM().Q(nome);
    const char* campoQtd = Compras ? "qtd_notas" : "qtd_vendas";
    int meses = 0, subiram = 0, desceram = 0;
    // The extremes start where the first month replaces them: the largest at -1 and the smallest
    // at the greatest double. They hold real figures once a row was read, hence the meses > 0 test
    // before they are shown.
    double soma = 0, qtd = 0, maior = -1, menor = std::numeric_limits<double>::max(), varMaior = 0, varMenor = 0;
    double ultimoTotal = 0, ultimaVar = 0;
    QString mesMaior, mesMenor, ultimoAnoMes;
    Evolucao.clear();
    Variacao.clear();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        const double total = F(q, "total"), var = F(q, "variacao");
        ++meses;
        soma += total;
        qtd += F(q, campoQtd);
        if (total > maior) {
            maior = total;
            varMaior = var;
            mesMaior = S(q, "mes");
        }
        if (total < menor) {
            menor = total;
            varMenor = var;
            mesMenor = S(q, "mes");
        }
        // Overwritten on each row, so after the loop these describe the last one. The page treats
        // it as the latest month, which requires the query to return months in ascending order.
        ultimoTotal = total;
        ultimaVar = var;
        ultimoAnoMes = S(q, "ano_mes");
        Evolucao << TPontoBI{S(q, "mes_curto"), ArredondarDecimo(total / 1000), 13941929, TCorBI::Acento};
        // A month with no change gets a zero-height bar in the success colour but is counted
        // neither as a rise nor as a fall.
        if (var >= 0) {
            Variacao << TPontoBI{S(q, "mes_curto"), ArredondarDecimo(var), -1, TCorBI::Sucesso};
            if (var > 0)
                ++subiram;
        } else {
            // A fall is drawn upwards with its sign removed and told apart by colour: -12.34
            // becomes a bar of 12.3 in the error colour.
            Variacao << TPontoBI{S(q, "mes_curto"), ArredondarDecimo(std::fabs(var)), -1, TCorBI::Erro};
            ++desceram;
        }
    }
    q.First();
    q.EnableControls();
    if (!Evolucao.isEmpty()) {
        // The last month is the one InfoEvolucao names as highlighted, so its bar gets a different
        // colour from the rest.
        Evolucao.last().Cor = Compras ? 12416770 : -1;
        Evolucao.last().CorSemantica = TCorBI::Acento;
    }
    double fatSoma = 0, fatUltimo = 0;
    if (Compras) {
        auto& fat = m.DM().Q(U("QMensalFaturamento"));
        fat.DisableControls();
        for (fat.First(); !fat.Eof(); fat.Next()) {
            fatSoma += F(fat, "total");
            // Revenue for the last purchase month is matched by ano_mes, not by position, since
            // the two queries needn't hold the same months. Without a match fatUltimo stays 0 and
            // the ratio card shows a dash.
            if (S(fat, "ano_mes") == ultimoAnoMes)
                fatUltimo = F(fat, "total");
        }
        fat.First();
        fat.EnableControls();
    }
    Total = Card(Compras ? "COMPRAS · 12 MESES" : "FATURADO · 12 MESES", FormatarReais(soma),
                 Compras ? FormatarContagem(qtd, U("nota de entrada"), U("notas de entrada"))
                         : FormatarContagem(qtd, U("venda"), U("vendas")));
    // The average divides by the number of rows read, so 30000 over 3 rows gives 10000. The
    // sub-text is the average per document and needs a quantity above zero.
    Media = Card("MÉDIA MENSAL", FormatarReais(meses > 0 ? soma / meses : 0),
                 qtd > 0 ? (Compras ? U("nota média ") : U("ticket médio ")) + FormatarReais(soma / qtd) : QString());
    const int modo = Compras ? 2 : 0;
    // The cards begin as dashes without badges and are filled in below when there are rows.
    Melhor = Card(Compras ? "MAIOR MÊS" : "MELHOR MÊS", U("—"));
    PiorOuRelacao = Card(Compras ? "COMPRAS ÷ FATURADO" : "PIOR MÊS", U("—"));
    Ultimo = Card(Compras ? "ÚLTIMO MÊS" : "ÚLTIMO MÊS", U("—"));
    // With no month at all the three cards read "—": never the previous refresh's figures.
    if (meses > 0) {
        Melhor.Valor = FormatarReais(maior);
        Melhor.Sub = mesMaior;
        ComBadge(Melhor, TMolduraBI::MostrarBadgeComSeta(varMaior, modo, U("%")));
        // On the purchases page this card holds the ratio to revenue instead, and is filled
        // further down.
        if (!Compras) {
            PiorOuRelacao.Valor = FormatarReais(menor);
            PiorOuRelacao.Sub = mesMenor;
            ComBadge(PiorOuRelacao, TMolduraBI::MostrarBadgeComSeta(varMenor, modo, U("%")));
        }
        const QDate ultimo = DataDoMes(ultimoAnoMes);
        Ultimo.Rotulo = MesAno(ultimo).toUpper();
        Ultimo.Valor = FormatarReais(ultimoTotal);
        ComBadge(Ultimo, TMolduraBI::MostrarBadgeComSeta(ultimaVar, modo, U("%")));
        // Going through addMonths and not subtracting from the month number makes January point to
        // December.
        Ultimo.Sub = U("vs ") + MesLongo(ultimo.addMonths(-1).month());
        InfoEvolucao = U("em destaque: ") + MesAno(ultimo);
    } else {
        InfoEvolucao.clear();
    }
    if (Compras) {
        // Last month's purchases over the same month's revenue: 600 bought against 1000 sold shows
        // 60%. The sub-text repeats the ratio over the sums of all rows.
        PiorOuRelacao.Valor = fatUltimo > 0 ? Pct(ultimoTotal / fatUltimo * 100, 1) : U("—");
        PiorOuRelacao.Sub = fatSoma > 0 ? U("em 12 meses: ") + Pct(soma / fatSoma * 100, 1) : QString();
    }
    InfoVariacao = FormatarContagem(subiram, U("subiu"), U("subiram")) + U(" · ") +
                   FormatarContagem(desceram, U("desceu"), U("desceram"));
    InfoGrade = MesCurtoAno(m.FDataInicialMensal) + U(" a ") + MesCurtoAno(m.FDataFinal);
}

// ---------------------------------------------------------------- profitability

void TPaginaLucratividadeBI::Carregar(TMolduraBI& m) {
    m.AbrirConsulta(U("QLucPeriodo"));
    // Decides once whether a row stands for a day or a month; titles, column name and the last
    // card's label follow from it.
    PorDia = TDMBIV2::QuebraPorDia(m.FDataInicial, m.FDataFinal);
    TituloEvolucao = PorDia ? U("Lucro bruto por dia (R$ mil)") : U("Lucro bruto por mês (R$ mil)");
    TituloGrade = PorDia ? U("Lucratividade dia a dia") : U("Lucratividade mês a mês");
    ColunaPeriodo = PorDia ? U("Dia") : U("Mês");
    ContagemPeriodo = PorDia ? U("dias") : U("meses");
    auto& q = m.DM().Q(U("QLucPeriodo"));
    int n = 0;
    // lowest() is the most negative double, so a list made up of negative margins still finds its
    // best. min() would be a tiny positive number and reject them all.
    double lucro = 0, fat = 0, custo = 0, melhor = std::numeric_limits<double>::lowest(),
           pior = std::numeric_limits<double>::max(), atual = 0, anterior = 0;
    QString nomeMelhor, nomePior, nomeAtual, nomeAnterior;
    QDate ultimo;
    Lucros.clear();
    Margens.clear();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        const double mg = F(q, "margem");
        lucro += F(q, "lucro");
        fat += F(q, "faturado");
        custo += F(q, "custo");
        if (mg > melhor) {
            melhor = mg;
            nomeMelhor = S(q, "nome");
        }
        if (mg < pior) {
            pior = mg;
            nomePior = S(q, "nome");
        }
        // Shifts the previous row's margin and name along before reading the new ones, so the loop
        // ends with the last two rows in hand. With margins 20, 22 and 25, anterior ends at 22 and
        // atual at 25.
        anterior = atual;
        nomeAnterior = nomeAtual;
        atual = mg;
        nomeAtual = S(q, "nome");
        ultimo = q.FieldByName(U("periodo")).Value().toDate();
        // Profit is scaled to thousands, whereas the margin below is already a percentage and goes
        // in as it is. Both charts get one point per row under the same label.
        Lucros << TPontoBI{S(q, "rotulo"), ArredondarDecimo(F(q, "lucro") / 1000), 11322780, TCorBI::Sucesso};
        Margens << TPontoBI{S(q, "rotulo"), mg, -1, TCorBI::Sucesso};
    }
    q.First();
    q.EnableControls();
    if (!Lucros.isEmpty())
        Lucros.last().Cor = -1;
    // Weighted by revenue, not a mean of the margins: 100 on 1000 and 900 on 3000 give 1000 on
    // 4000, which is 25%, while the plain mean of 10% and 30% would be 20%.
    const double media = fat > 0 ? lucro / fat * 100 : 0;
    Total = Card("LUCRO BRUTO", FormatarReais(lucro), U("sobre ") + FormatarReaisCurto(fat) + U(" faturados"));
    // Markup divides the gain by cost instead of revenue: 150 sold at a cost of 100 is 50%. It is
    // left out when there is no cost to divide by.
    Margem = Card("MARGEM MÉDIA", Pct(media, 2),
                  custo > 0 ? U("markup médio ") + Pct((fat - custo) / custo * 100, 2) : QString());
    InfoMargem = fat > 0 ? U("média ") + Pct(media, 2) : QString();
    // These resets come before the early return, so an empty period clears the figures of the
    // previous load.
    Melhor = Card("MELHOR MARGEM", U("—"));
    Pior = Card("MENOR MARGEM", U("—"));
    Ultimo = Card(PorDia ? "ÚLTIMO DIA" : "ÚLTIMO MÊS", U("—"));
    ComBadge(Ultimo, Travessao);
    InfoEvolucao.clear();
    if (n == 0)
        return;
    Melhor.Valor = Pct(melhor, 2);
    Melhor.Sub = nomeMelhor;
    Pior.Valor = Pct(pior, 2);
    Pior.Sub = nomePior;
    Ultimo.Rotulo = PorDia ? U("DIA ") + FormatDateTime(U("dd/mm/yyyy"), ultimo) : MesAno(ultimo).toUpper();
    Ultimo.Valor = Pct(atual, 2);
    // With a single row anterior is still 0 and nomeAnterior empty, so the card keeps its dash
    // badge. With two or more, the change is in percentage points: from 22 to 25 is 3.00 p.p.
    if (n >= 2) {
        const double d = atual - anterior;
        ComBadge(Ultimo, {Seta(d) + FormatFloat(U("0.00"), std::fabs(d)) + U(" p.p."), CorDaVariacao(d, 0)});
        Ultimo.Sub = U("vs ") + nomeAnterior;
    }
    InfoEvolucao = U("em destaque: ") + (PorDia ? nomeAtual : MesAno(ultimo));
}

// ---------------------------------------------------------------- payables and receivables

QString TPaginaContasBI::Q(const char* sufixo) const {
    return (Receber ? U("QReceber") : U("QPagar")) + U(sufixo);
}

void TPaginaContasBI::Carregar(TMolduraBI& m) {
    for (const char* s : {"Resumo", "Situacao", "Ranking"})
        m.AbrirConsulta(Q(s));
    auto& r = m.DM().Q(Q("Resumo"));
    // The settled amounts have different field names on each side; the open and overdue fields are
    // named alike.
    const double quitado = F(r, Receber ? "total_recebido" : "total_pago");
    const double nQuitado = F(r, Receber ? "titulos_recebidos" : "titulos_pagos");
    const double aberto = F(r, "total_aberto");
    Quitado = Receber ? Card("RECEBIDO NO PERÍODO", FormatarReais(quitado),
                             FormatarContagem(nQuitado, U("título recebido"), U("títulos recebidos")))
                      : Card("PAGO NO PERÍODO", FormatarReais(quitado),
                             FormatarContagem(nQuitado, U("título quitado"), U("títulos quitados")));
    Aberto = Card("EM ABERTO", FormatarReais(aberto), FormatarContagem(F(r, "titulos_abertos"), U("título"), U("títulos")));
    Vencido = Card("VENCIDO", FormatarReais(F(r, "total_vencido")),
                   FormatarContagem(F(r, "titulos_vencidos"), U("título"), U("títulos")));
    Semana = Card("VENCE EM 7 DIAS", FormatarReais(F(r, "total_semana")), U("até ") + S(r, "fim_semana"));
    Depois = Card("A VENCER DEPOIS", FormatarReais(F(r, "total_depois")), U("do aberto"));
    // Pairs a card with the field and colour of its badge. It stores pointers, so ComBadge changes
    // the page's own cards and not copies, and the cards must be built before this loop.
    const std::pair<TCardBI*, std::pair<const char*, TCorBI>> badges[] = {
        {&Vencido, {"total_vencido", TCorBI::Erro}},
        {&Semana, {"total_semana", TCorBI::Alerta}},
        {&Depois, {"total_depois", TCorBI::TextoMuted}}};
    for (const auto& [card, def] : badges)
        ComBadge(*card, aberto > 0 ? TMolduraBI::MostrarPercentual(F(r, def.first) / aberto * 100, def.second, 1)
                                   : TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 1));
    InfoSituacao = FormatarReais(aberto);
    Situacao = TMolduraBI::PreencherFatias(m.DM().Q(Q("Situacao")), U("valor"), U("cor"), U("situacao"), 0);
    Rodape = (Receber ? U("Recebido no período: ") : U("Contas quitadas no período: ")) +
             FormatarContagem(nQuitado, U("título"), U("títulos")) + U(" · ") + FormatarReais(quitado);
    auto& k = m.DM().Q(Q("Ranking"));
    // The comma operator moves to the first row before its share is read. That row is taken as the
    // largest, so the ranking must come in descending order; an empty ranking is never read.
    if (Receber)
        InfoParceiros = k.IsEmpty() ? QString()
                                    : FormatarContagem(k.RecordCount(), U("cliente"), U("clientes")) +
                                          U(" · o maior tem ") + (k.First(), Pct(F(k, "participacao"), 1));
    else
        InfoParceiros = FormatarContagem(k.RecordCount(), U("fornecedor"), U("fornecedores"));
    Maiores.clear();
    k.DisableControls();
    // Stops at ten bars even if the ranking is longer, which leaves the cursor midway; the First()
    // below brings it back.
    for (k.First(); !k.Eof() && Maiores.size() < 10; k.Next())
        Maiores << TPontoBI{S(k, "nome_curto"), ArredondarDecimo(F(k, "total") / 1000), -1, TCorBI::Acento};
    k.First();
    k.EnableControls();
}

// ---------------------------------------------------------------- cash book

void TPaginaCaixaBI::Carregar(TMolduraBI& m) {
    for (const char* q : {"QCaixaPlanos", "QCaixaEntradas", "QCaixaSaidas"})
        m.AbrirConsulta(U(q));
    auto& e = m.DM().Q(U("QCaixaEntradas"));
    auto& s = m.DM().Q(U("QCaixaSaidas"));
    double somaE = 0, lancE = 0, somaS = 0, lancS = 0, maior = 0, partMaior = 0;
    QString planoMaior;
    e.DisableControls();
    for (e.First(); !e.Eof(); e.Next()) {
        somaE += F(e, "valor");
        lancE += F(e, "lancamentos");
    }
    e.First();
    e.EnableControls();
    s.DisableControls();
    // The first outgoing row is taken as the largest movement without comparing it to the others,
    // so the query must deliver the plans by descending value. With no rows the amount and share
    // stay 0 and the name empty.
    s.First();
    if (!s.Eof()) {
        maior = F(s, "valor");
        partMaior = F(s, "participacao");
        planoMaior = S(s, "plano");
    }
    // Continues from the row just read and does not rewind, so that first row is summed once,
    // along with the rest.
    for (; !s.Eof(); s.Next()) {
        somaS += F(s, "valor");
        lancS += F(s, "lancamentos");
    }
    s.First();
    s.EnableControls();
    const double saldo = somaE - somaS;
    // Counts both end dates: from the 1st to the 31st is 30 days apart, plus 1 gives 31. The floor
    // of 1 keeps the daily average from dividing by zero or by a negative number if the dates are
    // reversed.
    const int dias = std::max<qint64>(1, m.FDataInicial.daysTo(m.FDataFinal) + 1);
    Entradas = Card("ENTRADAS", FormatarReais(somaE),
                    FormatarContagem(e.RecordCount(), U("plano"), U("planos")) + U(" · ") +
                        FormatarContagem(lancE, U("lançamento"), U("lançamentos")));
    Saidas = Card("SAÍDAS", FormatarReais(somaS),
                  FormatarContagem(s.RecordCount(), U("plano"), U("planos")) + U(" · ") +
                      FormatarContagem(lancS, U("lançamento"), U("lançamentos")));
    // A balance of exactly zero counts as covered and keeps the normal text colour.
    Saldo = Card("SALDO DO PERÍODO", FormatarReais(saldo),
                 saldo < 0 ? U("saídas maiores que entradas") : U("entradas cobrem as saídas"));
    Saldo.CorValor = saldo < 0 ? TCorBI::Erro : TCorBI::Texto;
    // The outgoing total is spread over calendar days, not over days with movement: 3100 in a
    // 31-day period shows 100.
    Dia = Card("SAÍDAS POR DIA", FormatarReais(somaS / dias), U("média em ") + FormatarContagem(dias, U("dia"), U("dias")));
    Maior = Card("MAIOR MOVIMENTO", FormatarReais(maior), U("das saídas · ") + planoMaior.toLower());
    ComBadge(Maior, TMolduraBI::MostrarPercentual(partMaior, TCorBI::TextoMuted, 1));
    InfoEntradas = FormatarReais(somaE);
    InfoSaidas = FormatarReais(somaS);
    // Runs after the sums, when both queries are back on their first row and have their controls
    // enabled again.
    FatiasEntradas = TMolduraBI::PreencherFatias(e, U("valor"), U("cor"), U("plano"), 0);
    FatiasSaidas = TMolduraBI::PreencherFatias(s, U("valor"), U("cor"), U("plano"), 0);
}

} // namespace mesalto::bi
