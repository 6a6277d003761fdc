// The period, ranking, profit and statement reports of the data module.
#include "relatorios/consultas_periodo.h"
#include "relatorios/curva_abc.h"
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios/planilha_abc.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/relatorio/relatorio.h"

namespace mesalto::relatorios {

namespace {

// Raised by the two ranked reports, deliveries and profitability, when their query returns no row.
// The other reports here go on to build their model with no row check.
const QString SemRegistros = QString::fromUtf8("Não existe Registros nesse período!");

// The statement text is needed because only the period names it declares are set. A statement
// without codfuncionario ignores the argument, and one that declares it gets 0 when the caller
// gives none.
bd::Parametros ParametrosPeriodo(const QString& sql, const TPeriodoRelatorio& periodo, int codfuncionario = 0) {
    bd::Parametros p;
    PreencherParametrosPeriodo(p, sql, periodo, codfuncionario);
    return p;
}

} // namespace

// Creates the query on the first request for Nome and hands back the same object afterwards. Sql
// is used only at that creation, so a name must stay tied to one statement: a second text under a
// known name would be ignored and the first one run again.
dados::Consulta& TDMRelatorioRest::Consulta(const QString& Nome, const QString& Sql) {
    // A reference into the map, so the assignment below fills the slot itself and the query stays
    // owned by m_consultas.
    auto& q = m_consultas[Nome];
    if (!q) {
        q = std::make_unique<dados::Consulta>(m_c);
        NaThreadDoPrograma(*q);
        q->SetSQL(Sql);
    }
    return *q;
}

// The common way to run a report query: reuse it by name, reset it, bind the values and open it.
// The returned reference points at the object held in m_consultas, which Modelo later finds by the
// same name.
dados::Consulta& TDMRelatorioRest::Abrir(const QString& Nome, const QString& Sql, const bd::Parametros& p) {
    PararSeCancelado();
    auto& q = Consulta(Nome, Sql);
    // The query may still be open from an earlier report, so it is closed before the new values
    // are bound and Open runs with them.
    q.Close();
    // Drops the sort left by an earlier run. Callers that want an order must therefore set it
    // after Abrir returns, not before.
    q.SetIndexFieldNames(QString());
    for (const auto& [nome, valor] : p.itens())
        q.ParamByName(nome, valor);
    q.Open();
    return q;
}

// Loads the template and connects it to queries that already exist. Each name in Conjuntos, and
// Emitente too, must be in m_consultas by then, because at() throws on a missing key; the report
// methods call Abrir first for this reason. Inicio and Fim are printed as the caller passed them,
// not as parsed.
relatorio::Relatorio TDMRelatorioRest::Modelo(const QString& Nome, const QStringList& Conjuntos, const QString& Inicio,
                                              const QString& Fim) {
    auto r = CarregarModelo(Nome);
    for (const QString& c : Conjuntos)
        r.registrarConjunto(c, m_consultas.at(c).get());
    PararSeCancelado();
    // Closed and opened again for each report, so its rows are read afresh instead of being
    // carried over from an earlier one.
    auto& emitente = *m_consultas.at(QStringLiteral("Emitente"));
    emitente.Close();
    emitente.Open();
    r.registrarConjunto(QStringLiteral("Emitente"), &emitente);
    // The two date captions are optional: a template without dtInicial or dtFinal is accepted and
    // simply shows no such text.
    if (auto* o = r.acharObjeto(QStringLiteral("dtInicial")))
        o->definirTexto(QStringLiteral("De: ") + Inicio);
    if (auto* o = r.acharObjeto(QStringLiteral("dtFinal")))
        o->definirTexto(QString::fromUtf8("Até: ") + Fim);
    return r;
}

// Opens one of the fixed lists by query name and leaves it on its first row. A name outside the
// table makes at() throw before any query is touched, so a new list needs an entry here.
dados::Consulta& TDMRelatorioRest::AbrirLista(const QString& Nome) {
    static const std::map<QString, QString (*)()> listas{
        {QStringLiteral("QFuncionario"), &consultas::Funcionarios},
        {QStringLiteral("QVendedor"), &consultas::Vendedores},
        {QStringLiteral("QGrupo"), &consultas::Grupos},
        {QStringLiteral("QListaFP"), &consultas::FormasPagamento},
        {QStringLiteral("QListaCliente"), &consultas::Clientes},
    };
    auto& q = Abrir(Nome, listas.at(Nome)(), {});
    q.First();
    return q;
}

// The rows are computed before the path is asked for, so an invalid period is reported without a
// file dialog appearing first.
QString TDMRelatorioRest::ExportarCurvaABC(const QString& Inicio, const QString& Fim, bool Periodo,
                                           const QString& Tipo) {
    return GravarExportacaoCurvaABC(LinhasExportacaoCurvaABC(Inicio, Fim, Periodo, Tipo));
}

// Tipo is compared exactly: only "Quantidade" passes false to CalcularCurvaABC, and any other
// text, an empty one included, passes true.
std::vector<TLinhaCurvaABC> TDMRelatorioRest::LinhasExportacaoCurvaABC(const QString& Inicio, const QString& Fim,
                                                                        bool Periodo, const QString& Tipo) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    PararSeCancelado();
    // Every group, whatever the dialog shows.
    return CalcularCurvaABC(m_c, periodo, Tipo != QStringLiteral("Quantidade"), 0);
}

// Returns the path written, or an empty string when no file was chosen. A failed write raises
// ErroRelatorioRest from ExportarPlanilhaCurvaABC, so an empty result does not stand for an error.
QString TDMRelatorioRest::GravarExportacaoCurvaABC(const std::vector<TLinhaCurvaABC>& linhas) {
    // EscolherArquivo is an optional callback. When it is not set, the path is empty and the
    // export ends below without writing.
    const QString caminho = EscolherArquivo ? EscolherArquivo(QStringLiteral("Salvar Arquivo"),
                                                              QStringLiteral("Excel files (*.xlsx)"),
                                                              QStringLiteral("xlsx"))
                                            : QString();
    if (caminho.trimmed().isEmpty())
        return {};
    ExportarPlanilhaCurvaABC(caminho, linhas);
    return caminho;
}

relatorio::Relatorio TDMRelatorioRest::MontarRelEntrega(const QString& Inicio, const QString& Fim, bool Periodo,
                                                        int CodFuncionario, const QString& Status) {
    // Parsed first, so a bad period throws before the statement runs or the template is loaded.
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    const QString sql = consultas::ListaEntrega();
    auto p = ParametrosPeriodo(sql, periodo, CodFuncionario);
    // Set without checking the statement, unlike the period names, so ListaEntrega has to keep
    // declaring status.
    p.definir(QStringLiteral("status"), Status);
    Abrir(QStringLiteral("QListaEntrega"), sql, p);
    return Modelo(QStringLiteral("frxEntrega"), {QStringLiteral("QListaEntrega")}, Inicio, Fim);
}

// Each Imprimir method here is its Montar counterpart followed by Exibir. An error while building
// leaves before Exibir, so no half-built report is shown.
void TDMRelatorioRest::ImprimirRelEntrega(const QString& Inicio, const QString& Fim, bool Periodo, int CodFuncionario,
                                          const QString& Status) {
    auto r = MontarRelEntrega(Inicio, Fim, Periodo, CodFuncionario, Status);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarPagamentoDetalhado(const QString& Inicio, const QString& Fim,
                                                                bool Periodo, int CodFormaPagamento) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    // Zero or a negative code counts as no choice made. The period was checked just before, so
    // with both wrong the operator sees the period message.
    if (CodFormaPagamento <= 0)
        throw ErroRelatorioRest(QStringLiteral("Selecione uma Forma de Pagamento"));
    const QString sql = consultas::DetalhamentoPagamento();
    auto p = ParametrosPeriodo(sql, periodo);
    p.definir(QStringLiteral("codformapagamento"), CodFormaPagamento);
    Abrir(QStringLiteral("QDetalhamentoPagamento"), sql, p);
    auto r = Modelo(QStringLiteral("frxPagamentoDetalhado"), {QStringLiteral("QDetalhamentoPagamento")}, Inicio, Fim);
    // A single lookup for the heading, run directly on the connection because the template needs
    // only its text and not a dataset.
    const auto fp = m_c.executar(QStringLiteral("select descricao from formapagamento where codformapagamento = :f"),
                                 {{QStringLiteral("f"), CodFormaPagamento}});
    // A code with no row gives a blank heading, not an error. Unlike the date captions,
    // mFormaPagamento is fetched with no test for absence, so the template is expected to contain
    // it.
    r.objeto(QStringLiteral("mFormaPagamento")).definirTexto(fp.linhas() > 0 ? fp.valor(0, 0).toString() : QString());
    return r;
}

void TDMRelatorioRest::ImprimirPagamentoDetalhado(const QString& Inicio, const QString& Fim, bool Periodo,
                                                  int CodFormaPagamento) {
    auto r = MontarPagamentoDetalhado(Inicio, Fim, Periodo, CodFormaPagamento);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarProdutoMesaPorVendedor(const QString& Inicio, const QString& Fim,
                                                                    bool Periodo, int CodFuncionario,
                                                                    bool Detalhado) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    // The two variants need separate names because Consulta keeps the first statement it sees for
    // a name. Sharing one would run the summary statement for the detailed report, or the reverse,
    // depending on which was printed first.
    const QString nome = Detalhado ? QStringLiteral("QProdutoMesaPorVendedorDetalhado")
                                   : QStringLiteral("QProdutoMesaPorVendedor");
    const QString sql = Detalhado ? consultas::ProdutoMesaPorVendedorDetalhado() : consultas::ProdutoMesaPorVendedor();
    Abrir(nome, sql, ParametrosPeriodo(sql, periodo, CodFuncionario));
    return Modelo(Detalhado ? QStringLiteral("frxProdutoMesaPorVendedorDetalhado")
                            : QStringLiteral("frxProdutoMesaPorVendedor"),
                  {nome}, Inicio, Fim);
}

void TDMRelatorioRest::ImprimirProdutoMesaPorVendedor(const QString& Inicio, const QString& Fim, bool Periodo,
                                                      int CodFuncionario, bool Detalhado) {
    auto r = MontarProdutoMesaPorVendedor(Inicio, Fim, Periodo, CodFuncionario, Detalhado);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarProdutoPorTipoMovimento(const QString& Inicio, const QString& Fim,
                                                                     bool Periodo, int CodGrupo,
                                                                     const TOpcoesTipoMovimento& Opcoes) {
    const TPeriodoRelatorio periodo = LerPeriodo(Inicio, Fim, Periodo);
    // The three options chosen by the operator become four flags, and all four are bound, geral
    // among them.
    const TTiposMovimento tipos = TiposMovimento(Opcoes.Mesa, Opcoes.Entrega, Opcoes.Balcao);
    const QString sql = consultas::ProdutoPorTipoMovimento();
    auto p = ParametrosPeriodo(sql, periodo);
    p.definir(QStringLiteral("geral"), tipos.Geral);
    p.definir(QStringLiteral("mesa"), tipos.Mesa);
    p.definir(QStringLiteral("entrega"), tipos.Entrega);
    p.definir(QStringLiteral("balcao"), tipos.Balcao);
    p.definir(QStringLiteral("codgrupo"), CodGrupo);
    Abrir(QStringLiteral("QProdutoPorTipoMovimento"), sql, p);
    // SemValores changes only the template; the query and its rows are the same in both cases.
    return Modelo(Opcoes.SemValores ? QStringLiteral("frxProdutoPorTipoMovimentoSemValor")
                                    : QStringLiteral("frxProdutoPorTipoMovimento"),
                  {QStringLiteral("QProdutoPorTipoMovimento")}, Inicio, Fim);
}

void TDMRelatorioRest::ImprimirProdutoPorTipoMovimento(const QString& Inicio, const QString& Fim, bool Periodo,
                                                       int CodGrupo, const TOpcoesTipoMovimento& Opcoes) {
    auto r = MontarProdutoPorTipoMovimento(Inicio, Fim, Periodo, CodGrupo, Opcoes);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarRankingEntregas(const QString& DataInicial, const QString& DataFinal,
                                                             int Ordem) {
    const TDiasRelatorio dias = LerDiasRelatorio(DataInicial, DataFinal);
    // This statement takes just the two day limits, so they are bound directly and no time-of-day
    // option is involved.
    auto& q = Abrir(QStringLiteral("QRankingEntregas"), consultas::RankingEntregas(),
                    {{QStringLiteral("d1"), dias.Inicio}, {QStringLiteral("d2"), dias.Fim}});
    // Has to follow Abrir, which clears the order. First then moves to the top row of the new
    // order.
    q.SetIndexFieldNames(OrdemRanking(Ordem));
    q.First();
    // Tested before Modelo, so an empty ranking costs no template load and the operator gets the
    // message instead of a blank report.
    if (q.RecordCount() == 0)
        throw ErroRelatorioRest(SemRegistros);
    return Modelo(QStringLiteral("frxRankingEntregas"), {QStringLiteral("QRankingEntregas")}, DataInicial, DataFinal);
}

void TDMRelatorioRest::ImprimirRankingEntregas(const QString& DataInicial, const QString& DataFinal, int Ordem) {
    auto r = MontarRankingEntregas(DataInicial, DataFinal, Ordem);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarLucratividade(const QString& DataInicial, const QString& DataFinal,
                                                           int Ordem) {
    const TDiasRelatorio dias = LerDiasRelatorio(DataInicial, DataFinal);
    auto& q = Abrir(QStringLiteral("QRelatorioLucratividade"), consultas::RelatorioLucratividade(),
                    {{QStringLiteral("d1"), dias.Inicio}, {QStringLiteral("d2"), dias.Fim}});
    // The same sequence as the delivery ranking: open, sort, go to the first row, then refuse an
    // empty result.
    q.SetIndexFieldNames(OrdemLucratividade(Ordem));
    q.First();
    if (q.RecordCount() == 0)
        throw ErroRelatorioRest(SemRegistros);
    auto r = Modelo(QStringLiteral("frxRelatorioLucratividade"), {QStringLiteral("QRelatorioLucratividade")},
                    DataInicial, DataFinal);
    // The print time is taken when the report is built, not when it is shown. In the pattern MM is
    // the month and mm the minutes, so their case matters.
    r.objeto(QStringLiteral("mImpressao"))
        .definirTexto(Relogio::agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    return r;
}

void TDMRelatorioRest::ImprimirLucratividade(const QString& DataInicial, const QString& DataFinal, int Ordem) {
    auto r = MontarLucratividade(DataInicial, DataFinal, Ordem);
    Exibir(r);
}

relatorio::Relatorio TDMRelatorioRest::MontarMensalista(int CodCliente, const QString& Inicio, const QString& Fim) {
    const QDateTime d1 = LerDataHora(Inicio);
    // Not const, since the end may be stretched below: "31/12/2026" becomes 31/12/2026
    // 23:59:59.999, while "31/12/2026 00:00" contains a colon and stays at midnight.
    QDateTime d2 = LerDataHora(Fim);
    if (!d1.isValid() || !d2.isValid())
        throw ErroRelatorioRest(QStringLiteral("Data Invalida!"));
    // A day typed alone as the end means all of it.
    if (d2.time() == QTime(0, 0) && !Fim.contains(QLatin1Char(':')))
        d2.setTime(QTime(23, 59, 59, 999));
    Abrir(QStringLiteral("QMensalistaCorpo"), consultas::MensalistaCorpo(),
          {{QStringLiteral("codcliente"), CodCliente}, {QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}});
    // The footer is bound to today's date and not to the period, so the same period printed on
    // another day can show a different footer.
    Abrir(QStringLiteral("QMensalistaRodape"), consultas::MensalistaRodape(),
          {{QStringLiteral("codcliente"), CodCliente}, {QStringLiteral("hoje"), Relogio::agora().date()}});
    return Modelo(QStringLiteral("frxMensalista"),
                  {QStringLiteral("QMensalistaCorpo"), QStringLiteral("QMensalistaRodape")}, Inicio, Fim);
}

void TDMRelatorioRest::ImprimirMensalista(int CodCliente, const QString& Inicio, const QString& Fim) {
    auto r = MontarMensalista(CodCliente, Inicio, Fim);
    Exibir(r);
}

} // namespace mesalto::relatorios
