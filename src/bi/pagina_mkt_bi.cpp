/*
 * Builds the marketing page: a table of suggested actions, one of customer profiles and one of
 * neighbourhoods, plus the cards above them. PreencherMarketing opens the queries and hands their
 * rows to the SugerirMkt functions, which work on the in-memory tables. The two AbrirDetalhe
 * methods then turn the current row of Acoes or Perfis into Folha, the detail sheet. They filter
 * and sort the same customer queries that the load reads, so the load clears those filters before
 * reading.
 */
#include "bi/acoes_mix_bi.h"
#include "bi/paginas_bi.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr int Escuro = 2367259;

struct TTextoPerfil {
    const char* Perfil;
    const char* Texto;
};
// The Perfil texts are compared exactly with the perfil field of the Perfis table. A profile
// without an entry here opens no detail, so a new or renamed code must be changed in both places.
const TTextoPerfil TextosPerfis[5] = {
    {"Fiel", "Vieram em 6 dias ou mais nos últimos 90 — a base da loja."},
    {"Ocasional", "Compraram nos últimos 60 dias, mas menos de 6 vezes em 90."},
    {"Novo", "Fizeram a primeira compra da história nos últimos 30 dias."},
    {"Em risco", "Vinham com frequência (4 vezes ou mais no ano) e estão sem vir há mais que o dobro do intervalo "
                 "de costume."},
    {"Afastado", "Compraram nos últimos 12 meses e não voltam há mais de 60 dias."},
};

// A profile code in a filter text read by the dataset layer, quotes doubled.
QString FiltroDoPerfil(QString perfil) {
    // The parameter is taken by value because replace edits the string in place. A code such as
    // a'b becomes perfil = 'a''b', which keeps the literal closed where it should be.
    return U("perfil = '") + perfil.replace(QLatin1Char('\''), QStringLiteral("''")) + U("'");
}
} // namespace

// The table structures are created once, with the page, since PreencherMarketing empties and
// refills Acoes without creating it again.
TPaginaMarketingBI::TPaginaMarketingBI() {
    CriarTabelaAcoes(Acoes, "canal");
    CriarTabelaPerfisMkt(Perfis);
    CriarTabelaBairrosMkt(Bairros);
}

// Order matters here: queries are opened first, leftover filters cleared next, and the suggestions
// made last, each adding to Acoes. The restaurant part depends on FTemRestaurante both when
// opening and when reading, so its queries are not read unless they were requested.
void TPaginaMarketingBI::PreencherMarketing(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    for (const char* q : {"QMktClientes", "QMktProdutos", "QMktTicket"})
        m.AbrirConsulta(U(q));
    if (m.FTemRestaurante)
        for (const char* q : {"QMktRestClientes", "QMktRestDias", "QMktRestBairros"})
            m.AbrirConsulta(U(q));
    // a detail view left its filter and order on these, reopened or not
    for (const char* q : {"QMktClientes", "QMktRestClientes"})
        if (dm.Q(U(q)).Active())
            TMolduraBI::FiltrarEOrdenar(dm.Q(U(q)), QString(), QString());
    const QDate d2 = m.FDataFinal;
    FMktTemData = ProximaDataComemorativa(d2, 70, FMktData, FMktDataAnterior);
    if (FMktTemData) {
        // The date goes to the data module before QMktData is opened. The detail of action 0
        // prints the same date as the end of the week being compared.
        dm.FDataComemorativa = FMktDataAnterior.FimDaSemana;
        m.AbrirConsulta(U("QMktData"));
    }

    Acoes.DisableControls();
    // Sorting by ordem is set before the rows arrive, so First below lands on the lowest ordem
    // whatever the sequence in which the suggestions were added.
    TMolduraBI::FiltrarEOrdenar(Acoes, QString(), U("ordem"));
    Acoes.EmptyDataSet();
    // This heading stays when no commemorative date was found; otherwise SugerirMktPelaData
    // returns the one to use.
    ColunaSemana = U("Na semana (R$)");
    if (FMktTemData)
        ColunaSemana = SugerirMktPelaData(d2, FMktData, FMktDataAnterior, LerLinhas(dm.Q(U("QMktData")), &LerDataMkt),
                                          Acoes);
    // Read once into a vector, then used for both the profile and the neighbourhood suggestions,
    // so the two work from the same customers.
    const QVector<TClienteMkt> clientes = LerLinhas(dm.Q(U("QMktClientes")), &LerClienteMkt);
    const TCardsClientesMkt kc = SugerirMktPelosClientes(d2, clientes, Acoes, Perfis);
    Ativos = kc.Ativos;
    Aniversario = kc.Aniversario;
    Celular = kc.Celular;
    InfoPerfis = kc.InfoPerfis;
    InfoProdutos = SugerirMktPelosProdutos(LerLinhas(dm.Q(U("QMktProdutos")), &LerProdutoMkt), Acoes);
    const TCardsTicketMkt kt = SugerirMktPeloTicket(LerLinhas(dm.Q(U("QMktTicket")), &LerFaixaMkt), Acoes);
    Ticket = kt.Ticket;
    Cupons = kt.Cupons;
    SugerirMktPelosBairros(clientes, Acoes, Bairros);
    if (m.FTemRestaurante)
        SugerirMktPeloRestaurante(LerLinhas(dm.Q(U("QMktRestDias")), &LerRestDiaMkt),
                                  LerLinhas(dm.Q(U("QMktRestClientes")), &LerRestClienteMkt),
                                  LerLinhas(dm.Q(U("QMktRestBairros")), &LerRestBairroMkt), Acoes);
    Acoes.First();
    Acoes.EnableControls();
    InfoAcoes = FormatarContagem(Acoes.RecordCount(), U("ação"), U("ações")) + U(" · por prioridade");
}

// Fills the descriptive half of Folha; MostrarGradeMkt fills the grid half. A detail needs both
// calls, or the sheet would mix the new text with the previous grid.
void TPaginaMarketingBI::MostrarDetalheMkt(const QString& icone, int cor, const QString& canal, const QString& quando,
                                           int corQuando, const QString& titulo, const QString& porque,
                                           const QString& impacto, int corImpacto, const QString& legenda,
                                           const QString& ver) {
    Folha.Icone = icone;
    Folha.Cor = cor;
    Folha.Canal = canal;
    Folha.Quando = quando;
    Folha.CorQuando = corQuando;
    Folha.Titulo = titulo;
    Folha.Porque = porque;
    Folha.Impacto = impacto;
    Folha.CorImpacto = corImpacto;
    Folha.Legenda = legenda;
    Folha.Ver = ver;
}

// Campos is assigned together with the grid name, so the column list of the previous detail does
// not carry over to another grid.
void TPaginaMarketingBI::MostrarGradeMkt(const QString& grade, const QString& info, const QStringList& campos) {
    Folha.Grade = grade;
    Folha.Info = info;
    Folha.Campos = campos;
}

// Works on the current record of Acoes. A false result means that Folha and the query filters were
// left as they were; true means that the sheet is ready to show.
bool TPaginaMarketingBI::AbrirDetalheAcaoMkt(TMolduraBI& m) {
    if (!Acoes.Active() || Acoes.IsEmpty())
        return false;
    auto s = [this](const char* campo) { return Acoes.FieldByName(U(campo)).AsString(); };
    auto n = [this](const char* campo) { return int(Acoes.FieldByName(U(campo)).AsInteger()); };
    const int ordem = n("ordem");
    // Tested before Folha is touched. Past this point an ordem without a case of its own, 13 or
    // higher, falls to the default branch and its restaurant neighbourhood grid.
    if (ordem < 0 || ordem >= NumAcoesMkt)
        return false;
    MostrarDetalheMkt(s("icone"), n("cor"), s("canal"), s("quando"), n("cor_quando"), s("titulo"), s("porque"),
                      s("impacto"), n("cor_impacto"), s("legenda"), s("ver"));
    TDMBIV2& dm = m.DM();
    // Filters the live query that the grid shows, not a copy, so filter and order stay on it until
    // the next customer detail or the next load replaces them.
    auto clientes = [&](const QString& filtro, const char* ordemCampo, const char* info, QStringList campos) {
        TMolduraBI::FiltrarEOrdenar(dm.Q(U("QMktClientes")), filtro, U(ordemCampo));
        MostrarGradeMkt(U("grMktDetClientes"), U(info), campos);
    };
    auto rest = [&](const char* filtro, const char* ordemCampo, const char* info, QStringList campos) {
        TMolduraBI::FiltrarEOrdenar(dm.Q(U("QMktRestClientes")), U(filtro), U(ordemCampo));
        MostrarGradeMkt(U("grMktDetRestClientes"), U(info), campos);
    };
    // ordem is both the sort key of the action list and the selector of the detail, so renumbering
    // an action means changing its case here too.
    switch (ordem) {
    case 0:
        MostrarGradeMkt(U("grMktDetData"), U("a semana até %1 contra a média das 8 semanas antes")
                                               .arg(dm.FDataComemorativa.toString(QStringLiteral("dd/MM/yyyy"))));
        break;
    case 1: MostrarGradeMkt(U("grMktDetRestDias"), U("mesa, entrega e balcão por dia aberto · 8 semanas")); break;
    case 2:
        // The ascending order on dias_aniv is what puts the nearest birthday first; the lists
        // below use DESC to start with the highest value or latest date.
        clientes(U("aniv = 1"), "dias_aniv", "o mais próximo no topo",
                 {"nome", "celular", "aniversario", "perfil", "valor_mes"});
        break;
    case 3:
        clientes(FiltroDoPerfil(U("Em risco")), "valor_mes DESC", "quem mais comprava no topo",
                 {"nome", "celular", "ritmo", "dias_sem", "ultima", "valor_mes"});
        break;
    case 4:
        rest("sumiu = 1", "valor_mes DESC", "quem mais pedia no topo",
             {"nome", "celular", "canal", "pedidos_antes", "valor_mes", "ultimo", "dias_sem"});
        break;
    case 5:
        clientes(FiltroDoPerfil(U("Novo")), "primeira DESC", "a chegada mais recente no topo",
                 {"nome", "celular", "primeira", "visitas_90", "valor_90"});
        break;
    case 6:
        clientes(U("vip = 1"), "valor_90 DESC", "quem mais comprou no topo",
                 {"nome", "celular", "visitas_90", "valor_90", "bairro"});
        break;
    case 7:
        rest("fiel = 1", "pedidos_30 DESC", "quem mais pediu no topo",
             {"nome", "celular", "canal", "pedidos_30", "valor_30", "bairro"});
        break;
    case 8: MostrarGradeMkt(U("grMktDetProdutos"), U("presença nos cupons dos 30 dias · margem real do item")); break;
    case 9:
    case 10: {
        auto& t = dm.Q(U("QMktTicket"));
        // Both ticket actions share this grid. The offer value comes from the query's current row,
        // and a closed or empty query gives R$ 0 instead of a field read.
        const int alvo = t.Active() && !t.IsEmpty() ? int(t.FieldByName(U("alvo")).AsInteger()) : 0;
        MostrarGradeMkt(U("grMktDetTicket"), U("cupons dos 30 dias · valor da oferta R$ %1").arg(alvo));
        break;
    }
    case 11:
        // The column list leaves out celular, since these are the customers selected for not
        // having one.
        clientes(U("sem_celular = 1"), "valor_mes DESC", "quem mais compra no topo",
                 {"nome", "perfil", "visitas_90", "valor_mes", "bairro", "ultima"});
        break;
    case 12: MostrarGradeMkt(U("grMktDetBairros"), U("o bairro do cadastro · 90 dias")); break;
    default: MostrarGradeMkt(U("grMktDetRestBairros"), U("o bairro do cadastro do cliente · 90 dias")); break;
    }
    return true;
}

// Opens the sheet for the current row of Perfis. Its figures are recounted from the filtered
// customers, so the title, the total and the grid rows agree with one another.
bool TPaginaMarketingBI::AbrirDetalhePerfilMkt(TMolduraBI& m) {
    if (!Perfis.Active() || Perfis.IsEmpty())
        return false;
    const QString perfil = Perfis.FieldByName(U("perfil")).AsString();
    const TTextoPerfil* texto = nullptr;
    for (const TTextoPerfil& t : TextosPerfis)
        if (perfil == U(t.Perfil))
            texto = &t;
    // An unknown profile or one with no customers stops here, before the customer query's filter
    // is changed.
    if (!texto || Perfis.FieldByName(U("clientes")).AsInteger() == 0)
        return false;
    // Customers at risk or gone have bought little or nothing lately, so they are valued by what
    // they spent per month; the others by their 90 days. The choice drives the sort, the sum, the
    // caption and the columns, which have to stay in step.
    const bool atras = perfil == U("Em risco") || perfil == U("Afastado");
    const QString campoValor = atras ? U("valor_mes") : U("valor_90");
    auto& q = m.DM().Q(U("QMktClientes"));
    TMolduraBI::FiltrarEOrdenar(q, FiltroDoPerfil(perfil), campoValor + U(" DESC"));
    int n = 0, comCelular = 0;
    double soma = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        // The comparison adds 1 or 0, and a number made of blanks counts as missing. With 12
        // customers and 9 numbers, FraseCelulares gets 9 and 12.
        comCelular += !q.FieldByName(U("celular")).AsString().trimmed().isEmpty();
        soma += q.FieldByName(campoValor).AsFloat();
    }
    q.First();
    q.EnableControls();
    const int cor = int(Perfis.FieldByName(U("cor")).AsInteger());
    MostrarDetalheMkt(Perfis.FieldByName(U("icone")).AsString(), cor, U("PERFIL"), QString(), -1,
                      Perfis.FieldByName(U("nome")).AsString() + U(": ") +
                          FormatarContagem(n, U("cliente"), U("clientes")),
                      U(texto->Texto) + U(" ") + PrimeiraMaiuscula(FraseCelulares(comCelular, n)) + U("."),
                      FormatarReaisComSinal(soma), Escuro,
                      atras ? U("por mês que eles compravam") : U("em 90 dias"), U("Os clientes do perfil"));
    if (atras)
        MostrarGradeMkt(U("grMktDetClientes"), U("quem mais comprava no topo"),
                        {"nome", "celular", "valor_mes", "ultima", "dias_sem", "ritmo"});
    else
        MostrarGradeMkt(U("grMktDetClientes"), U("quem mais comprou no topo"),
                        {"nome", "celular", "visitas_90", "valor_90", "ultima", "ritmo"});
    return true;
}

} // namespace mesalto::bi
