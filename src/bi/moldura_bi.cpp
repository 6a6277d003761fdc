/*
 * Drives the dashboard's frame: it holds the chosen period and grouping, works out the comparison
 * period, and loads each page the first time it is needed. Atualizar runs PrepararPeriodo, which
 * closes the queries and marks every page as not ready, and then CarregarPagina, which runs the
 * active page's loader. Loaders get their data through AbrirConsulta, which skips queries already
 * open and brings up the waiting panel only when one must run. Date edits therefore take effect at
 * the next Atualizar, while changing page reuses whatever is already loaded. The remaining methods
 * build period texts, badges and chart slices from the prepared dates and open queries.
 */
#include "bi/moldura_bi.h"

#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QElapsedTimer>
#include <QSettings>
#include <cmath>

namespace mesalto::bi {

namespace {
// Indexed by page number, so the order must follow the pb constants; CarregarPagina passes the
// name as the waiting panel's target.
const char* const Paineis[NumPaginasBI] = {"pgPdv",       "pgGerencial", "pgPedidos",     "pgRestaurante",
                                           "pgFaturamento", "pgCompras", "pgLucratividade", "pgPagar",
                                           "pgReceber",   "pgCaixa",     "pgPromocoes",   "pgImpostos",
                                           "pgPanorama",  "pgSugestoes", "pgMarketing"};
QDateTime DiaEHora(const QDate& d, int h, int m, int s = 0, int ms = 0) { return QDateTime(d, QTime(h, m, s, ms)); }
bool UltimoDoMes(const QDate& d) { return d.isValid() && d.day() == d.daysInMonth(); }
} // namespace

// Every page starts visible; the orders and restaurant pages get their real visibility from QBiUso
// on the first load. The data module is kept by pointer and must outlive this object.
TMolduraBI::TMolduraBI(TDMBIV2& dm, const QString& caminhoIni) : m_dm(&dm), m_ini(caminhoIni) {
    ItemVisivel.fill(true);
}

// Sets the default period, first of the month to today, and the saved grouping without opening a
// query. The grouping has to be read before AplicarClassificacao hands it to the data module.
void TMolduraBI::FormCreate() {
    const QDate hoje = Relogio::hoje();
    FAjustandoFiltro = true;
    dtInicial = DiaEHora(QDate(hoje.year(), hoje.month(), 1), 0, 0);
    dtFinal = DiaEHora(hoje, 23, 59);
    LerClassificacao();
    FAjustandoFiltro = false;
    FHoraInicial = dtInicial;
    FHoraFinal = DiaEHora(hoje, 23, 59, 59, 999);
    AplicarClassificacao();
}

// A page that is out of range or hidden is ignored and the current one stays. Nothing is loaded
// here.
void TMolduraBI::AbrirNaPagina(int pagina) {
    if (pagina >= 0 && pagina < NumPaginasBI && ItemVisivel[size_t(pagina)])
        IndiceAtivo = pagina;
    Filtro = AtualizarFiltro();
}

// Applies a preset period and reloads at once. On 15 March, option 1 gives 9 to 15 March, seven
// days counting today, and option 3 gives the whole of February. An unknown option returns before
// any state changes.
void TMolduraBI::selPeriodoMudou(int opcao) {
    if (FAjustandoFiltro)
        return;
    const QDate hoje = Relogio::hoje();
    QDate i, f;
    switch (opcao) {
    case 0: i = f = hoje; break;
    case 1: i = hoje.addDays(-6); f = hoje; break;
    case 2: i = QDate(hoje.year(), hoje.month(), 1); f = hoje; break;
    case 3: {
        const QDate anterior = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        i = anterior;
        f = QDate(anterior.year(), anterior.month(), anterior.daysInMonth());
        break;
    }
    case 4: i = QDate(hoje.year(), 1, 1); f = hoje; break;
    default: return;
    }
    // While the flag is up, both period handlers return at once, so setting the dates cannot come
    // back in as a user's edit and clear the preset.
    FAjustandoFiltro = true;
    selPeriodo = opcao;
    dtInicial = DiaEHora(i, 0, 0);
    dtFinal = DiaEHora(f, 23, 59);
    FAjustandoFiltro = false;
    Atualizar();
}

// Only stores the dates; Atualizar has to run before they reach the queries. selPeriodo becomes -1
// because hand-picked dates match no preset.
void TMolduraBI::dtPeriodoMudou(const QDateTime& inicial, const QDateTime& final_) {
    if (FAjustandoFiltro)
        return;
    dtInicial = inicial;
    dtFinal = final_;
    FAjustandoFiltro = true;
    selPeriodo = -1;
    FAjustandoFiltro = false;
}

// The period is not prepared again, so a page already marked ready shows its loaded data without a
// new query.
void TMolduraBI::menuSelecionar(int pagina) {
    if (pagina >= 0 && pagina < NumPaginasBI)
        IndiceAtivo = pagina;
    Filtro = AtualizarFiltro();
    CarregarPagina(PaginaAtiva());
}

void TMolduraBI::Atualizar() {
    PrepararPeriodo();
    CarregarPagina(PaginaAtiva());
}

// True when the window cuts into a day. An end of 23:59:59.999 is not below 23:59, so it counts as
// a full day, while a start of 18:00 or an end of 22:30 does not.
bool TMolduraBI::PeriodoComHoras() const {
    return FHoraInicial.time() != QTime(0, 0) || FHoraFinal < DiaEHora(FHoraFinal.date(), 23, 59);
}

// Turns the dates on the filter into the current, comparison and monthly windows, then invalidates
// everything loaded. The hour window must be set before PeriodoComHoras is asked about it, and the
// data module must receive the windows before any query is opened again.
void TMolduraBI::PrepararPeriodo() {
    FDataInicial = dtInicial.date();
    FDataFinal = dtFinal.date();
    if (FDataFinal < FDataInicial)
        std::swap(FDataInicial, FDataFinal);
    // Whole months are compared with the same number of whole months: 1 March to 30 April gives n
    // = 2 and starts the comparison on 1 January. Counting days would start it on 30 December or
    // 31 December.
    if (FDataInicial.day() == 1 && UltimoDoMes(FDataFinal)) {
        const int n = (FDataFinal.year() - FDataInicial.year()) * 12 + FDataFinal.month() - FDataInicial.month() + 1;
        FDataAnterior = FDataInicial.addMonths(-n);
    } else {
        // Other periods go back by their own length: 10 to 16 March is 7 days, so the comparison
        // starts on 3 March and ends on the 9th.
        FDataAnterior = FDataInicial.addDays(-(FDataInicial.daysTo(FDataFinal) + 1));
    }
    // The restaurant page keeps the chosen times, with the last minute included through its final
    // millisecond. Other pages widen the period to whole days and write the ordered dates back to
    // the filter.
    if (PaginaAtiva() == pbRestaurante) {
        QDateTime a = DiaEHora(dtInicial.date(), dtInicial.time().hour(), dtInicial.time().minute());
        QDateTime b = DiaEHora(dtFinal.date(), dtFinal.time().hour(), dtFinal.time().minute(), 59, 999);
        // Reversed limits are rebuilt rather than swapped, so that the 59.999 seconds land on the
        // new end and the new start stays at second zero.
        if (b < a) {
            a = DiaEHora(dtFinal.date(), dtFinal.time().hour(), dtFinal.time().minute());
            b = DiaEHora(dtInicial.date(), dtInicial.time().hour(), dtInicial.time().minute(), 59, 999);
        }
        FHoraInicial = a;
        FHoraFinal = b;
    } else {
        FHoraInicial = DiaEHora(FDataInicial, 0, 0);
        FHoraFinal = DiaEHora(FDataFinal, 23, 59, 59, 999);
        FAjustandoFiltro = true;
        dtInicial = DiaEHora(FDataInicial, 0, 0);
        dtFinal = DiaEHora(FDataFinal, 23, 59);
        FAjustandoFiltro = false;
    }
    // A window with hours moves back by whole days so both sides cover the same clock times. From
    // 18:00 to 02:59 the next day is about 0.375 day, which rounds up to 1; a 30-hour window moves
    // back 2 days, which keeps the two from overlapping.
    if (PeriodoComHoras()) {
        const double dias = double(FHoraInicial.msecsTo(FHoraFinal)) / 86400000.0;
        const int d = std::max(1, int(std::ceil(dias)));
        FHoraAnterior = FHoraInicial.addDays(-d);
        FHoraAnteriorFim = FHoraFinal.addDays(-d);
    } else {
        FHoraAnterior = DiaEHora(FDataAnterior, 0, 0);
        FHoraAnteriorFim = DiaEHora(FDataInicial.addDays(-1), 23, 59, 59, 999);
    }
    m_dm->DefinirHorario(FHoraInicial, FHoraFinal, FHoraAnterior, FHoraAnteriorFim);
    // Twelve calendar months counting the final one: an end on 15 August 2024 starts the monthly
    // series on 1 September 2023.
    const QDate mesFinal(FDataFinal.year(), FDataFinal.month(), 1);
    FDataInicialMensal = mesFinal.addMonths(-11);
    // Reaches back at least 481 days from the final date, and further when the comparison period
    // starts earlier than 450 days before it.
    m_dm->FDesdeForaDaVenda = std::min(FDataAnterior, FDataFinal.addDays(-450)).addDays(-31);
    // a closed query keeps its filter: the new period starts with every row
    for (const char* q : {"QPromoItens", "QImpProdutos", "QPanEstoque", "QMktClientes", "QSugRestGarcons",
                          "QMktRestClientes"})
        if (m_dm->Tem(QString::fromLatin1(q)))
            m_dm->Q(QString::fromLatin1(q)).RemoverFiltro(QStringLiteral("bi"));
    m_dm->FecharTudo();
    // The queries behind every page have just been closed, so no page may still count as loaded.
    FPaginaPronta.fill(false);
    Pill = TextoDoPeriodo();
    Filtro = AtualizarFiltro();
}

// Gives one of four forms: with hours on the restaurant page, "Março/2024" for a whole month,
// "10/03 a 16/03/2024" for a range, and a single date when both ends match.
QString TMolduraBI::TextoDoPeriodo() const {
    if (PaginaAtiva() == pbRestaurante && PeriodoComHoras())
        return FormatDateTime(QStringLiteral("dd/mm hh:nn"), FHoraInicial) + QStringLiteral(" a ") +
               FormatDateTime(QStringLiteral("dd/mm hh:nn"), FHoraFinal);
    if (FDataInicial.day() == 1 && UltimoDoMes(FDataFinal) && FDataInicial.year() == FDataFinal.year() &&
        FDataInicial.month() == FDataFinal.month())
        return PrimeiraMaiuscula(MesAno(FDataInicial));
    if (FDataInicial != FDataFinal)
        return FormatDateTime(QStringLiteral("dd/mm"), FDataInicial) + QStringLiteral(" a ") +
               FormatDateTime(QStringLiteral("dd/mm/yyyy"), FDataFinal);
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), FDataInicial);
}

// The comparison ends on the eve of the current period. If it fills one calendar month the text is
// "vs fev/2024"; otherwise it reads like "vs 03/03 a 09/03".
QString TMolduraBI::TextoDaComparacao() const {
    const QDate vespera = FDataInicial.addDays(-1);
    if (FDataAnterior.day() == 1 && vespera.year() == FDataAnterior.year() &&
        vespera.month() == FDataAnterior.month() && UltimoDoMes(vespera))
        return QStringLiteral("vs ") + MesCurtoAno(FDataAnterior);
    return QStringLiteral("vs ") + FormatDateTime(QStringLiteral("dd/mm"), FDataAnterior) + QStringLiteral(" a ") +
           FormatDateTime(QStringLiteral("dd/mm"), vespera);
}

QString TMolduraBI::TextoDaComparacaoComHoras() const {
    if (PeriodoComHoras())
        return QStringLiteral("vs ") + FormatDateTime(QStringLiteral("dd/mm hh:nn"), FHoraAnterior);
    return TextoDaComparacao();
}

TFiltroBI TMolduraBI::AtualizarFiltro() const {
    TFiltroBI f;
    const int p = PaginaAtiva();
    f.NotaVisivel = p == pbFaturamento || p == pbCompras || p == pbSugestoes || p == pbMarketing;
    f.Nota = (p == pbSugestoes || p == pbMarketing ? QString::fromUtf8("histórico até ") : QStringLiteral("12 meses até ")) +
             FormatDateTime(QStringLiteral("dd/mm/yyyy"), FDataFinal);
    // This range test relies on the restaurant constant closing the first group of pages; a page
    // inserted before it would gain the grouping selector.
    f.ClassificacaoVisivel = p <= pbRestaurante || p == pbPromocoes;
    f.DatasComHora = p == pbRestaurante;
    f.Pill = TextoDoPeriodo();
    return f;
}

// Only "setor", in upper or lower case, selects sectors; a missing key or other text falls back to
// groups.
void TMolduraBI::LerClassificacao() {
    QSettings ini(m_ini, QSettings::IniFormat);
    const QString v = ini.value(QStringLiteral("BIV2/Classificacao"), QStringLiteral("grupo")).toString();
    FPorSetor = v.compare(QStringLiteral("setor"), Qt::CaseInsensitive) == 0;
    selClassificacao = FPorSetor ? 1 : 0;
}

void TMolduraBI::GravarClassificacao() const {
    // A settings file that cannot be written keeps the choice for this opening only.
    QSettings ini(m_ini, QSettings::IniFormat);
    ini.setValue(QStringLiteral("BIV2/Classificacao"), FPorSetor ? QStringLiteral("setor") : QStringLiteral("grupo"));
    ini.sync();
}

void TMolduraBI::AplicarClassificacao() { m_dm->FPorSetor = FPorSetor; }

QString TMolduraBI::TituloDosGrupos() const {
    return FPorSetor ? QStringLiteral("Faturamento por setor") : QStringLiteral("Faturamento por grupo");
}

// Saves the new grouping and refreshes only what depends on it. Choosing the current grouping
// again does nothing, which avoids a needless write and query.
void TMolduraBI::selClassificacaoMudou(int indice) {
    if (FAjustandoFiltro || indice < 0 || (indice == 1) == FPorSetor)
        return;
    FPorSetor = indice == 1;
    selClassificacao = indice;
    GravarClassificacao();
    // The data module must hold the new grouping before the loop below reloads the active page.
    AplicarClassificacao();
    for (const auto& [consulta, pagina] : {std::pair{QStringLiteral("QGerGrupos"), int(pbGerencial)},
                                           std::pair{QStringLiteral("QRestGrupos"), int(pbRestaurante)}}) {
        // A query that is not open needs no refresh, since it will pick up the grouping when it is
        // first opened.
        if (!m_dm->Tem(consulta) || !m_dm->Q(consulta).Active())
            continue;
        m_dm->Q(consulta).Close();
        // Without clearing this mark CarregarPagina would return at once. A page that is not
        // active waits for its next visit, and its other open queries are reused by AbrirConsulta.
        FPaginaPronta[size_t(pagina)] = false;
        if (PaginaAtiva() == pagina)
            CarregarPagina(pagina);
    }
}

QString TMolduraBI::formatoData(const QDate& d) const { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

// Until one page has loaded successfully, the title speaks of opening the dashboard, whichever
// page is asked for.
QString TMolduraBI::TituloDoCarregamento(int pagina) const {
    if (!FAberta)
        return QString::fromUtf8("Abrindo a Inteligência do Negócio…");
    static const char* const t[NumPaginasBI] = {
        "Carregando a movimentação do PDV…", "Carregando o gerencial…",      "Carregando os pedidos…",
        "Carregando o restaurante…",         "Carregando o faturamento…",    "Carregando as compras…",
        "Carregando a lucratividade…",       "Carregando as contas a pagar…", "Carregando as contas a receber…",
        "Carregando o livro caixa…",         "Carregando as promoções…",     "Carregando os impostos…",
        "Montando a visão geral…",           "Montando as sugestões…",       "Montando as ações de marketing…"};
    return pagina >= 0 && pagina < NumPaginasBI ? QString::fromUtf8(t[pagina]) : QString();
}

QString TMolduraBI::SubtituloDoCarregamento(int pagina) const {
    QString s;
    switch (pagina) {
    case pbPdv: s = QStringLiteral("vendas, caixas e produtos"); break;
    case pbGerencial:
        s = FPorSetor ? QStringLiteral("setores, dias da semana e operadores")
                      : QStringLiteral("grupos, dias da semana e operadores");
        break;
    case pbPedidos: s = QStringLiteral("pedidos, vendedores, clientes e produtos"); break;
    case pbRestaurante: s = QString::fromUtf8("mesas, entregas, balcão, garçons e clientes"); break;
    case pbFaturamento:
    case pbCompras: s = QStringLiteral("os 12 meses até ") + formatoData(FDataFinal); break;
    case pbLucratividade:
        s = TDMBIV2::QuebraPorDia(FDataInicial, FDataFinal) ? QStringLiteral("lucro, custo e margem dia a dia")
                                                            : QString::fromUtf8("lucro, custo e margem mês a mês");
        break;
    case pbPagar: s = QStringLiteral("títulos pagos e em aberto"); break;
    case pbReceber: s = QStringLiteral("títulos recebidos e em aberto"); break;
    case pbCaixa: s = QString::fromUtf8("entradas e saídas por plano de contas"); break;
    case pbPromocoes: s = QString::fromUtf8("promoções e produtos vendidos"); break;
    case pbImpostos: s = QString::fromUtf8("ICMS, S.T. e PIS/COFINS dos produtos vendidos"); break;
    case pbPanorama: s = QString::fromUtf8("vendas, compras, contas, livro caixa e estoque"); break;
    case pbSugestoes: s = QString::fromUtf8("estoque, vendas, promoções e clientes até ") + formatoData(FDataFinal); break;
    case pbMarketing: s = QString::fromUtf8("clientes, cupons, produtos e datas até ") + formatoData(FDataFinal); break;
    default: break;
    }
    // Adds the chosen period only to pages that follow it; billing, purchases, suggestions and
    // marketing already name their final date. The ranges depend on the order of the page
    // constants.
    if ((pagina >= pbPdv && pagina <= pbRestaurante) || (pagina >= pbLucratividade && pagina <= pbPanorama))
        s += QString::fromUtf8(" · ") + TextoDoPeriodo();
    return s;
}

// Stores the texts without showing anything, so a page whose queries are all open never flashes
// the panel.
void TMolduraBI::PrepararEspera(const QString& titulo, const QString& ajuda, const QString& alvo) {
    m_esperaTexto = titulo;
    m_esperaAjuda = ajuda;
    m_esperaAlvo = alvo;
    m_esperaPreparada = true;
}

// Several queries in one load share a single panel: the first call raises it and later ones
// return. Outside a prepared load the call does nothing.
void TMolduraBI::MostrarEspera() {
    if (!m_esperaPreparada || m_esperaDePe)
        return;
    m_esperaDePe = true;
    if (m_espera)
        m_espera->Mostrar(m_esperaTexto, m_esperaAjuda, m_esperaAlvo);
}

// Clears the preparation even when the panel never appeared, so a later query opened outside a
// page load cannot bring up old texts.
void TMolduraBI::EsconderEspera() {
    m_esperaPreparada = false;
    if (!m_esperaDePe)
        return;
    m_esperaDePe = false;
    if (m_espera)
        m_espera->Esconder(m_esperaAlvo);
}

// Returns true only when it had to open the query. The two monthly queries get the twelve-month
// window and a null comparison date; the others get the chosen period and its comparison start.
bool TMolduraBI::AbrirConsulta(const QString& nome) {
    auto& q = m_dm->Q(nome);
    if (q.Active())
        return false;
    MostrarEspera();
    if (nome == QLatin1String("QMensalFaturamento") || nome == QLatin1String("QMensalCompras"))
        m_dm->Abrir(q, FDataInicialMensal, FDataFinal, QDate());
    else
        m_dm->Abrir(q, FDataInicial, FDataFinal, FDataAnterior);
    return true;
}

// Loads a page once per prepared period. The page's loader does the work, and the elapsed time
// shown covers the usage check as well.
void TMolduraBI::CarregarPagina(int pagina) {
    if (pagina < 0 || pagina >= NumPaginasBI || FPaginaPronta[size_t(pagina)])
        return;
    QElapsedTimer relogio;
    relogio.start();
    lbAtualizado = QStringLiteral("Consultando...");
    PrepararEspera(TituloDoCarregamento(pagina), SubtituloDoCarregamento(pagina), QString::fromUtf8(Paineis[pagina]));
    try {
        // The usage query is read once for the object's lifetime, before the loader, because it
        // decides which optional pages are shown.
        if (!FUsoLido) {
            AbrirConsulta(QStringLiteral("QBiUso"));
            auto& uso = m_dm->Q(QStringLiteral("QBiUso"));
            ItemVisivel[pbPedidos] = uso.FieldByName(QStringLiteral("tem_pedidos")).Value().toBool();
            FTemRestaurante = uso.FieldByName(QStringLiteral("tem_restaurante")).Value().toBool();
            ItemVisivel[pbRestaurante] = FTemRestaurante;
            FUsoLido = true;
        }
        if (m_carregadores[size_t(pagina)])
            m_carregadores[size_t(pagina)](*this);
        // Marked only after the loader returns, so a page whose load failed is tried again on the
        // next request.
        FPaginaPronta[size_t(pagina)] = true;
        FAberta = true;
    } catch (...) {
        // The panel must come down before the error goes on to the caller, or it would stay over
        // the page.
        EsconderEspera();
        throw;
    }
    EsconderEspera();
    lbAtualizado = QString::fromUtf8("Atualizado às ") + FormatDateTime(QStringLiteral("hh:nn"), Relogio::agora()) +
                   QString::fromUtf8(" · consulta em ") + FormatFloat(QStringLiteral("0.0"), relogio.elapsed() / 1000.0) +
                   QStringLiteral(" s");
}

// Each periodo is a row of the same query, so asking for a second period costs no new database
// trip. With no matching row, the result is returned as constructed.
TResumoPeriodoBI TMolduraBI::LerResumoDoPeriodo(int periodo) {
    AbrirConsulta(QStringLiteral("QPdvResumo"));
    auto& q = m_dm->Q(QStringLiteral("QPdvResumo"));
    TResumoPeriodoBI r;
    if (q.Locate(QStringLiteral("periodo"), periodo)) {
        r.Total = q.FieldByName(QStringLiteral("total_vendas")).AsFloat();
        r.Qtd = q.FieldByName(QStringLiteral("qtd_vendas")).AsFloat();
        r.Desconto = q.FieldByName(QStringLiteral("desconto")).AsFloat();
        r.Acrescimo = q.FieldByName(QStringLiteral("acrescimo")).AsFloat();
    }
    return r;
}

// Totals the products in one pass when it opens the query. An open query is taken to mean the
// totals are already current, so QPdvProdutos must be opened through here after each close, or the
// sums would belong to the earlier period.
void TMolduraBI::SomarProdutos() {
    auto& q = m_dm->Q(QStringLiteral("QPdvProdutos"));
    if (q.Active())
        return;
    AbrirConsulta(QStringLiteral("QPdvProdutos"));
    FProdVenda = FProdCusto = FProdLucro = FProdQtd = FProdClasseA = FProdValorA = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        const double valor = q.FieldByName(QStringLiteral("valor")).AsFloat();
        FProdVenda += valor;
        FProdCusto += q.FieldByName(QStringLiteral("custo")).AsFloat();
        FProdLucro += q.FieldByName(QStringLiteral("lucro")).AsFloat();
        FProdQtd += 1;
        if (q.FieldByName(QStringLiteral("classe")).AsString() == QLatin1String("A")) {
            FProdClasseA += 1;
            FProdValorA += valor;
        }
    }
    q.First();
    q.EnableControls();
}

// Dividing by the absolute base keeps the direction right for negative values: from -100 to -50 is
// a rise of 50%. From 100 to 80 shows "▼ 20,0%". A zero base has no percentage and gives a muted
// dash.
TBadgeBI TMolduraBI::MostrarVariacao(double atual, double anterior, int modo) {
    if (anterior != 0)
        return MostrarBadgeComSeta((atual - anterior) / std::fabs(anterior) * 100, modo, QStringLiteral("%"));
    return {QString::fromUtf8("—"), TCorBI::TextoMuted};
}

TBadgeBI TMolduraBI::MostrarBadgeComSeta(double x, int modo, const QString& sufixo) {
    // The arrow carries the direction, so the number is printed without its sign.
    return {Seta(x) + FormatFloat(QStringLiteral("0.0"), std::fabs(x)) + sufixo, CorDaVariacao(x, modo)};
}

TBadgeBI TMolduraBI::MostrarPercentual(double x, TCorBI cor, int casas) { return {FormatarPercentual(x, casas), cor}; }

// Builds slices in row order, so the query's order decides which rows get their own. With limite
// 3, values 50, 30, 10, 6 and 4 give three slices plus "Outros" with 10. A limite of 0 or less
// keeps every positive row.
TFatiasBI TMolduraBI::PreencherFatias(dados::ConjuntoDados& q, const QString& campoValor, const QString& campoCor,
                                      const QString& campoNome, int limite) {
    TFatiasBI r;
    double soma = 0, resto = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        const double v = q.FieldByName(campoValor).AsFloat();
        // Zero and negative values cannot be drawn as slices and are left out of the total too.
        if (v <= 0)
            continue;
        soma += v;
        if (limite > 0 && r.Fatias.size() >= limite) {
            resto += v;
            continue;
        }
        TFatiaBI f;
        f.Valor = v;
        f.Cor = campoCor.isEmpty() ? -1 : int(q.FieldByName(campoCor).AsInteger());
        f.Nome = q.FieldByName(campoNome).AsString();
        r.Fatias << f;
    }
    if (resto > 0)
        r.Fatias << TFatiaBI{resto, 12629679, QStringLiteral("Outros")};
    // The total of all slices, held at 1 or more so that an empty chart does not give a zero
    // divisor.
    r.Maximo = std::max(soma, 1.0);
    q.First();
    q.EnableControls();
    return r;
}

// Replaces the dashboard's own filter, kept under the same "bi" owner that PrepararPeriodo
// removes. A blank filter therefore shows every row. Controls are enabled again on failure as
// well, since a missed call would leave them disabled.
void TMolduraBI::FiltrarEOrdenar(dados::ConjuntoDados& q, const QString& filtro, const QString& ordem) {
    const QString dono = QStringLiteral("bi");
    q.DisableControls();
    try {
        q.RemoverFiltro(dono);
        if (!filtro.trimmed().isEmpty())
            q.DefinirFiltroExpressao(dono, filtro);
        q.SetIndexFieldNames(ordem);
    } catch (...) {
        q.First();
        q.EnableControls();
        throw;
    }
    q.First();
    q.EnableControls();
}

// Returns the current row's colour when the query has one. Otherwise it returns -1 and fills nome
// with the first name field found, leaving the caller to choose a colour; nome stays untouched in
// the other cases.
int TMolduraBI::CorDoRanking(const dados::ConjuntoDados& q, QString* nome) {
    if (!q.Active() || q.IsEmpty())
        return -1;
    if (auto* c = q.FindField(QStringLiteral("cor")))
        return int(c->AsInteger());
    for (const char* n : {"categoria", "operador", "vendedor", "garcom"})
        if (auto* c = q.FindField(QString::fromLatin1(n))) {
            if (nome)
                *nome = c->AsString();
            break;
        }
    return -1;
}

} // namespace mesalto::bi
