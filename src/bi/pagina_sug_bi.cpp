/*
 * Builds the suggestions page by running a series of rules over the query results, all writing
 * into the shared Acoes dataset. PreencherSugestoes empties that dataset, runs the rules, counts
 * the actions per theme, and then reapplies the chosen theme and fills the side panels.
 * SelecionarTema narrows the list by theme, and AbrirDetalhe prepares the query behind an action's
 * detail grid.
 */
#include "bi/acoes_rest_bi.h"
#include "bi/paginas_bi.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

void TPaginaSugestoesBI::PreencherSugestoes(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    for (const char* q : {"QSugProdutos", "QSugLotes", "QSugPromocoes", "QSugCesta", "QSugSozinhos", "QSugClientes",
                          "QSugAnoPassado", "QSugHorario", "QSugDiaMes"})
        m.AbrirConsulta(U(q));
    // the detail sheet left its filter and order on these, reopened or not
    for (const char* q : {"QSugProdutos", "QSugLotes"})
        TMolduraBI::FiltrarEOrdenar(dm.Q(U(q)), QString(), QString());
    // the restaurant rules need their two queries; without them the theme stays out
    const bool restaurante = m.FTemRestaurante && dm.Tem(U("QSugRestGarcons")) && dm.Tem(U("QSugRestCanais"));

    Acoes.DisableControls();
    // Lifts the last theme filter and sets the order before the rules add rows, so the later count
    // per theme sees the full list.
    TMolduraBI::FiltrarEOrdenar(Acoes, QString(), U("ordem"));
    Acoes.EmptyDataSet();
    const TCardsEstoqueSug estoque = SugerirPeloEstoque(dm.Q(U("QSugProdutos")), Acoes);
    Falta = estoque.Falta;
    Parado = estoque.Parado;
    SugerirPelosLotes(dm.Q(U("QSugLotes")), Acoes);
    // Read once and used twice: by the single-item rule just below and by the basket panel at the
    // end.
    const QVector<TCestaSug> cesta = LerLinhas(dm.Q(U("QSugCesta")), &LerCestaSug);
    UmItem = SugerirPelosCuponsDeUmItem(LerLinhas(dm.Q(U("QSugSozinhos")), &LerSozinhoSug), cesta, Acoes);
    Promocoes = SugerirPelasPromocoes(LerLinhas(dm.Q(U("QSugPromocoes")), &LerPromocaoSug), Acoes);
    Clientes = SugerirPelosClientes(LerLinhas(dm.Q(U("QSugClientes")), &LerClienteSug), Acoes);
    ColunasAnoPassado = SugerirPeloAnoPassado(m.FDataFinal, LerLinhas(dm.Q(U("QSugAnoPassado")), &LerAnoPassadoSug), Acoes);
    SugerirPeloHorario(LerLinhas(dm.Q(U("QSugHorario")), &LerHorarioSug), Acoes);
    if (restaurante) {
        // Opened inside the condition because these two queries may be absent from the data
        // module.
        m.AbrirConsulta(U("QSugRestGarcons"));
        m.AbrirConsulta(U("QSugRestCanais"));
        SugerirPeloRestaurante(LerLinhas(dm.Q(U("QSugRestGarcons")), &LerGarcomSug),
                               LerLinhas(dm.Q(U("QSugRestCanais")), &LerCanalSug), Acoes);
    }
    Acoes.EnableControls();

    Contagem = ContarAcoesPorTema(Acoes);
    RotulosTemas = RotulosDosTemas(Contagem, restaurante ? 8 : 7);
    // The restaurant theme can vanish between loads, leaving the stored index past the last label;
    // theme 0 then takes over.
    if (Tema >= RotulosTemas.size())
        Tema = 0;
    SelecionarTema(Tema);
    PreencherPaineisSugestoes(m, cesta);
}

void TPaginaSugestoesBI::PreencherPaineisSugestoes(TMolduraBI& m, const QVector<TCestaSug>& cesta) {
    TDMBIV2& dm = m.DM();
    auto& c = dm.Q(U("QSugCesta"));
    if (!c.IsEmpty()) {
        // Puts the cursor on the row whose affinity and lift accompany cesta.value(0). value(0)
        // yields a default item if the list is empty, where indexing would fail.
        c.First();
        InfoCesta = U("60 dias · ") + FormatarInteiro(c.FieldByName(U("cupons")).AsFloat()) + U(" cupons");
        RodapeCesta = RodapeDaCesta(cesta.value(0), c.FieldByName(U("afinidade")).AsString(),
                                    c.FieldByName(U("lift")).AsFloat());
    } else {
        InfoCesta = U("60 dias");
        RodapeCesta.clear();
    }
    QVector<TDiaMesBI> dias;
    auto& d = dm.Q(U("QSugDiaMes"));
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next())
        dias << TDiaMesBI{int(d.FieldByName(U("dia")).AsInteger()), d.FieldByName(U("indice")).AsFloat()};
    d.First();
    d.EnableControls();
    DiasDoMes = TextoDiasDoMes(dias);
}

// A negative index, such as a list with nothing selected, leaves both theme and filter as they
// were.
void TPaginaSugestoesBI::SelecionarTema(int indice) {
    if (indice < 0)
        return;
    Tema = indice;
    Filtro = FiltrarAcoesPorTema(Acoes, indice, Contagem);
}

// Returns the grid description in every case, but touches a query just when the action asks for
// its own filter. Grid names other than the two tested fall to QSugProdutos.
TGradeDaAcaoBI TPaginaSugestoesBI::AbrirDetalhe(TMolduraBI& m, int ordem) {
    const TGradeDaAcaoBI g = GradeDaAcao(ordem);
    if (g.TrocaFiltro) {
        const QString consulta = g.Grade == QLatin1String("grSugDetLotes")          ? U("QSugLotes")
                                 : g.Grade == QLatin1String("grSugDetRestGarcons") ? U("QSugRestGarcons")
                                                                                     : U("QSugProdutos");
        // The restaurant query may not exist or not be open, so both are checked before filtering
        // it.
        if (m.DM().Tem(consulta) && m.DM().Q(consulta).Active())
            TMolduraBI::FiltrarEOrdenar(m.DM().Q(consulta), g.Filtro, g.Ordem);
    }
    return g;
}

} // namespace mesalto::bi
