/*
 * Reads and edits stored report definitions: a row in relatorio, with its columns, filters and
 * sort keys in three child tables tied to it by codrelatorio. A new report starts with
 * RelatorioNovo, which draws the number and stores columns copied from the grid before the
 * relatorio row exists; RelatorioGravar then inserts that row, or RelatorioCancelar removes what
 * was stored under the number. Columns, filters and sort keys are written to the database as soon
 * as they are edited, not held until the report is saved. Refused input raises
 * ErroRelatorioUsuario before the write, and changes that need several statements run in one
 * transaction. Reports whose numerorelatorio is above zero can be neither updated by
 * RelatorioGravar nor deleted by RelatorioExcluir.
 */
#include "relatorio_usuario/modelo.h"

#include "cadastro/funcoes.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::relatorio_usuario {

namespace {

const QString MsgPadrao = QStringLiteral(
    "Relatório Elaborado Pela Quorvel, Caso Seja Necessário Altera-lo Entre em Contato Com o Suporte!");

QString txt(const bd::Resultado& r, int l, const char* c) { return r.valor(l, QString::fromLatin1(c)).toString(); }
int num(const bd::Resultado& r, int l, const char* c) { return r.valor(l, QString::fromLatin1(c)).toInt(); }
bool sim(const bd::Resultado& r, int l, const char* c) { return r.valor(l, QString::fromLatin1(c)).toBool(); }

// Turns row l of a "select * from relatorio" result into the struct; ListaRelatorio and Relatorio
// share it, so a field added here reaches both.
DadosRelatorio lerRelatorio(const bd::Resultado& r, int l) {
    DadosRelatorio d;
    d.codrelatorio = num(r, l, "codrelatorio");
    d.nomerelatorio = txt(r, l, "nomerelatorio");
    d.modulo = txt(r, l, "modulo");
    d.orientacao = txt(r, l, "orientacao");
    d.numerorelatorio = num(r, l, "numerorelatorio");
    // A null font size reads as 10, which keeps the report savable: RelatorioGravar refuses sizes
    // of zero or less.
    d.tamanhofonte = r.ehNulo(l, r.indiceColuna(QStringLiteral("tamanhofonte"))) ? 10 : num(r, l, "tamanhofonte");
    d.zebrado = sim(r, l, "zebrado");
    return d;
}

// Decides which column types may carry a filter or a sort key. It works by exclusion, so a type
// name not listed here, even an unfamiliar one, is accepted and gets the text operators in
// OperadoresFiltro.
bool filtravel(const QString& tipo) { return tipo != u"TBooleanField" && tipo != u"Calculado"; }

} // namespace

// These texts are stored as they stand in relatoriocampo.formato and AlterarCampo compares them
// exactly. Rewording an entry would make it refuse rows saved with the old text.
// CarregarCamposRelatorio writes two of them as literals, which must stay equal to the entries
// here.
const QStringList& FormatosRelatorio() {
    static const QStringList f{QStringLiteral("Nenhuma"), QStringLiteral("2 Casas Decimais"),
                               QStringLiteral("4 Casas Decimais"), QStringLiteral("R$ 2 Casas Decimais"),
                               QStringLiteral("R$ 4 Casas Decimais")};
    return f;
}

// The operators a column type offers, and also the list FiltroGravar checks against, so a stored
// filter can only hold one of these texts. Type names must match exactly. Dates have no
// "Diferente", and the "Contém" pair is offered for text alone.
QStringList OperadoresFiltro(const QString& tipo) {
    if (tipo == u"TIntegerField" || tipo == u"TFloatField" || tipo == u"TSmallintField"
        || tipo == u"TLargeintField" || tipo == u"TCurrencyField")
        return {QStringLiteral("Maior ou Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Maior"),
                QStringLiteral("Menor"), QStringLiteral("Igual"), QStringLiteral("Diferente")};
    if (tipo == u"TDateField" || tipo == u"TDateTimeField")
        return {QStringLiteral("Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Menor"),
                QStringLiteral("Maior"), QStringLiteral("Maior ou Igual")};
    // Numbers and dates have returned by now, so what passes this test is treated as text; boolean
    // and calculated columns get an empty list, meaning no filter is possible.
    if (!filtravel(tipo)) return {};
    return {QStringLiteral("Igual"), QStringLiteral("Diferente"), QStringLiteral("Contém"),
            QStringLiteral("Não Contém")};
}

TDMRelatorio::TDMRelatorio(bd::Conexao& c) : m_c(c) {}

std::vector<DadosRelatorio> TDMRelatorio::ListaRelatorio(const QString& modulo) const {
    const auto r = m_c.executar(QStringLiteral("select * from relatorio where modulo = :modulo order by codrelatorio"),
                                {{QStringLiteral("modulo"), modulo}});
    std::vector<DadosRelatorio> v;
    for (int l = 0; l < r.linhas(); ++l) v.push_back(lerRelatorio(r, l));
    return v;
}

// Returns nullopt for a number with no relatorio row, which is also the case of a new report
// between RelatorioNovo and the first RelatorioGravar.
std::optional<DadosRelatorio> TDMRelatorio::Relatorio(int cod) const {
    const auto r = m_c.executar(QStringLiteral("select * from relatorio where codrelatorio = :c"),
                                {{QStringLiteral("c"), cod}});
    if (r.linhas() == 0) return std::nullopt;
    return lerRelatorio(r, 0);
}

// Columns in display order. The key breaks ties, so rows with equal or null posicao still come out
// in the same order each time. With visiveis set, rows whose visivel is null are left out too, as
// SQL does not take null for true.
std::vector<CampoRelatorio> TDMRelatorio::Campos(int cod, bool visiveis) const {
    const auto r = m_c.executar(QStringLiteral("select * from relatoriocampo where codrelatorio = :c")
                                    + (visiveis ? QStringLiteral(" and visivel") : QString())
                                    + QStringLiteral(" order by posicao, codrelatoriocampo"),
                                {{QStringLiteral("c"), cod}});
    std::vector<CampoRelatorio> v;
    for (int l = 0; l < r.linhas(); ++l) {
        CampoRelatorio c;
        c.codrelatoriocampo = num(r, l, "codrelatoriocampo");
        c.codrelatorio = cod;
        c.campo = txt(r, l, "campo");
        c.caption = txt(r, l, "caption");
        c.posicao = num(r, l, "posicao");
        c.visivel = sim(r, l, "visivel");
        c.largura = r.valor(l, QStringLiteral("largura")).toDouble();
        c.totalizar = sim(r, l, "totalizar");
        c.tipocampo = txt(r, l, "tipocampo");
        c.alinhamento = txt(r, l, "alinhamento");
        c.formula = txt(r, l, "formula");
        c.formato = txt(r, l, "formato");
        v.push_back(c);
    }
    return v;
}

std::vector<FiltroRelatorio> TDMRelatorio::Filtros(int cod) const {
    const auto r = m_c.executar(
        QStringLiteral("select * from relatoriofiltro where codrelatorio = :c order by posicao, codrelatoriofiltro"),
        {{QStringLiteral("c"), cod}});
    std::vector<FiltroRelatorio> v;
    // The braces fill FiltroRelatorio by position, so the values must follow the order in which
    // that struct declares its members. Swapping two text members there would still compile and
    // would mix up the values here.
    for (int l = 0; l < r.linhas(); ++l)
        v.push_back({num(r, l, "codrelatoriofiltro"), cod, txt(r, l, "filtro"), txt(r, l, "campo"),
                     txt(r, l, "caption"), txt(r, l, "valorpadrao"), txt(r, l, "tipocampo")});
    return v;
}

std::vector<OrdenacaoRelatorio> TDMRelatorio::Ordenacoes(int cod) const {
    const auto r = m_c.executar(QStringLiteral("select * from relatorioordenacao where codrelatorio = :c "
                                               "order by posicao, codrelatorioordenacao"),
                                {{QStringLiteral("c"), cod}});
    std::vector<OrdenacaoRelatorio> v;
    // Filled by member position as in Filtros; a change in the order of OrdenacaoRelatorio's
    // members must be followed here.
    for (int l = 0; l < r.linhas(); ++l)
        v.push_back({num(r, l, "codrelatorioordenacao"), cod, txt(r, l, "campo"), txt(r, l, "caption"),
                     sim(r, l, "decrescente"), num(r, l, "posicao")});
    return v;
}

// Reserves a report number and stores the grid's columns under it, without inserting into
// relatorio. The caller must finish with RelatorioGravar or RelatorioCancelar, both with novo =
// true, or the columns stay behind without a report.
int TDMRelatorio::RelatorioNovo(const QString& modulo, const std::vector<ColunaGrade>& grade) {
    Q_UNUSED(modulo);
    const int cod = m_c.executar(QStringLiteral("select nextval('relatorio_codrelatorio_seq')")).valor(0, 0).toInt();
    CarregarCamposRelatorio(cod, grade);
    return cod;
}

// Replaces the report's whole column list with the grid's, so calculated columns and edited
// captions, widths or formats are lost. Delete and inserts share a transaction, so a failure
// halfway does not leave a partial list.
void TDMRelatorio::CarregarCamposRelatorio(int cod, const std::vector<ColunaGrade>& grade) {
    bd::Transacao t(m_c);
    m_c.executar(QStringLiteral("delete from relatoriocampo where codrelatorio = :c"), {{QStringLiteral("c"), cod}});
    // Positions run from 0 without gaps in grid order, and hidden columns take one too: three
    // columns with the second hidden still get 0, 1 and 2.
    int i = 0;
    for (const ColunaGrade& g : grade) {
        m_c.executar(QStringLiteral("insert into relatoriocampo (codrelatorio, campo, caption, posicao, visivel, "
                                    "largura, tipocampo, formato) values (:c, :campo, :caption, :p, :v, :l, :t, :f)"),
                     {{QStringLiteral("c"), cod},
                      {QStringLiteral("campo"), g.campo},
                      {QStringLiteral("caption"), g.titulo},
                      {QStringLiteral("p"), i++},
                      {QStringLiteral("v"), g.visivel},
                      {QStringLiteral("l"), g.largura},
                      {QStringLiteral("t"), g.tipocampo},
                      {QStringLiteral("f"), g.moeda && g.tipocampo == u"TFloatField"
                                                ? QStringLiteral("R$ 2 Casas Decimais")
                                                : QStringLiteral("Nenhuma")}});
    }
    t.confirmar();
}

// Guard for the operations that change or remove a report. A number without a row passes, since
// there is nothing to protect yet.
void TDMRelatorio::VerificarAlteravel(int cod) const {
    const auto r = Relatorio(cod);
    if (r && r->numerorelatorio > 0) throw ErroRelatorioUsuario(MsgPadrao);
}

// With novo the row is inserted under the number RelatorioNovo drew; otherwise the existing row is
// updated. Neither statement writes numerorelatorio, and an update never moves a report to another
// modulo: it serves only as a condition.
void TDMRelatorio::RelatorioGravar(const DadosRelatorio& r, bool novo) {
    if (r.nomerelatorio.trimmed().isEmpty()) throw ErroRelatorioUsuario(QStringLiteral("Nome Relatório Não Informado"));
    if (r.tamanhofonte <= 0) throw ErroRelatorioUsuario(QStringLiteral("Fonte Não Informada"));
    const bd::Parametros p{{QStringLiteral("c"), r.codrelatorio},    {QStringLiteral("n"), r.nomerelatorio},
                           {QStringLiteral("m"), r.modulo},          {QStringLiteral("o"), r.orientacao},
                           {QStringLiteral("f"), r.tamanhofonte},    {QStringLiteral("z"), r.zebrado}};
    if (novo) {
        m_c.executar(QStringLiteral("insert into relatorio (codrelatorio, nomerelatorio, modulo, orientacao, "
                                    "tamanhofonte, zebrado) values (:c, :n, :m, :o, :f, :z)"),
                     p);
    } else {
        VerificarAlteravel(r.codrelatorio);
        // The where clause repeats the numerorelatorio test, so a report that gains a number
        // between the check above and this statement is still left unchanged. The coalesce makes a
        // null count as 0, that is, changeable.
        m_c.executar(QStringLiteral("update relatorio set nomerelatorio = :n, orientacao = :o, tamanhofonte = :f, "
                                    "zebrado = :z where codrelatorio = :c and coalesce(numerorelatorio, 0) <= 0 "
                                    "and modulo = :m"),
                     p);
    }
}

void TDMRelatorio::atualizaSequencia(const QString& tabela, const QString& chave, qint64 sorteada) {
    cadastro::AtualizaSequencia(m_c, tabela, chave, sorteada);
}

void TDMRelatorio::RelatorioCancelar(int cod, bool novo) {
    if (!novo) return; // posted columns and saved children stay
    {
        bd::Transacao t(m_c);
        // Table names cannot be bound as parameters, so they go in through arg, from this fixed
        // list; the report number stays a bound value.
        for (const char* tab : {"relatoriocampo", "relatoriofiltro", "relatorioordenacao"})
            m_c.executar(QStringLiteral("delete from %1 where codrelatorio = :c").arg(QLatin1String(tab)),
                         {{QStringLiteral("c"), cod}});
        t.confirmar();
    }
    // Called after the inner block has ended, so the deletes are already confirmed. It passes on
    // the number RelatorioNovo had drawn, as nextval is not undone by deleting rows.
    atualizaSequencia(QStringLiteral("relatorio"), QStringLiteral("codrelatorio"), cod);
}

// Deletes the report with its children. The history entry and the deletes share one transaction,
// so neither is kept without the other.
void TDMRelatorio::RelatorioExcluir(int cod) {
    VerificarAlteravel(cod);
    bd::Transacao t(m_c);
    // The deleted report is kept in the change history, with the delete.
    dados::Consulta tab(m_c);
    tab.SetSQL(QStringLiteral("select codrelatorio, nomerelatorio, modulo, orientacao, tamanhofonte, zebrado, "
                              "numerorelatorio from relatorio where codrelatorio = :codrelatorio"));
    tab.ParamByName(QStringLiteral("codrelatorio"), cod);
    // The row must be read before the deletes below, because the history entry is written from
    // this open query.
    tab.Open();
    if (!tab.IsEmpty()) {
        cadastro::DadosHistorico h;
        h.Modulo = QStringLiteral("Relatório");
        h.Tabela = QStringLiteral("relatorio");
        h.Codigo = cod;
        h.Sequencia = 0;
        h.Tipo = cadastro::TipoAlteracao::Exclusao;
        h.Funcionario = cadastro::FuncionarioLogado();
        h.Momento = Relogio::agora();
        cadastro::GravarHistoricoAlteracao(m_c, tab, h);
    }
    // Children go before the relatorio row, an order that also holds where foreign keys tie them
    // to it.
    for (const char* tab : {"relatoriocampo", "relatoriofiltro", "relatorioordenacao", "relatorio"})
        m_c.executar(QStringLiteral("delete from %1 where codrelatorio = :c").arg(QLatin1String(tab)),
                     {{QStringLiteral("c"), cod}});
    t.confirmar();
}

// Moves a row one place among its siblings by swapping posicao with the neighbour; passo is -1
// towards the start and 1 towards the end. Table and column names are pasted into the SQL, so they
// must come from code, never from input. An unknown codigo or a move past either end returns with
// nothing written.
void MoverPosicao(bd::Conexao& c, const QString& tabela, const QString& chave, const QString& pai, int codigo,
                  int passo) {
    bd::Transacao t(c);
    // Gives the parent and the current position, and locks the row so that another move cannot
    // change them before the updates.
    const auto linha = c.executar(QStringLiteral("select %3, posicao from %1 where %2 = :k for update").arg(tabela, chave, pai),
                                  {{QStringLiteral("k"), codigo}});
    if (linha.linhas() == 0) return;
    const int rel = linha.valor(0, 0).toInt();
    const int pos = linha.valor(0, 1).toInt();
    // Locks all siblings as well, since the neighbour is about to change, and lists them in
    // display order so that the ends can be recognised.
    const auto todos = c.executar(
        QStringLiteral("select %2 from %1 where %3 = :r order by posicao, %2 for update").arg(tabela, chave, pai),
        {{QStringLiteral("r"), rel}});
    int indice = -1;
    for (int i = 0; i < todos.linhas(); ++i)
        if (todos.valor(i, 0).toInt() == codigo) indice = i;
    // The ends are judged by place in the list, not by posicao, because deleted rows leave gaps
    // and the first row need not be at 0.
    if (indice < 0 || (passo < 0 && indice == 0) || (passo > 0 && indice == todos.linhas() - 1)) return;
    // The neighbour must move first. It is found by its position alone, so if the chosen row were
    // already there, this update would push it back. Moving up from 3: passo is -1, alvo is 2, the
    // neighbour goes to 2 - (-1) = 3, then the chosen row goes to 3 + (-1) = 2.
    c.executar(QStringLiteral("update %1 set posicao = posicao - (:passo) where %2 = :r and posicao = :alvo").arg(tabela, pai),
               {{QStringLiteral("passo"), passo}, {QStringLiteral("r"), rel}, {QStringLiteral("alvo"), pos + passo}});
    c.executar(QStringLiteral("update %1 set posicao = posicao + (:passo) where %2 = :k").arg(tabela, chave),
               {{QStringLiteral("passo"), passo}, {QStringLiteral("k"), codigo}});
    t.confirmar();
}

void TDMRelatorio::mover(const QString& tabela, const QString& chave, int codigo, int passo) {
    MoverPosicao(m_c, tabela, chave, QStringLiteral("codrelatorio"), codigo, passo);
}

void TDMRelatorio::SobeCampo(int c) { mover(QStringLiteral("relatoriocampo"), QStringLiteral("codrelatoriocampo"), c, -1); }
void TDMRelatorio::DesceCampo(int c) { mover(QStringLiteral("relatoriocampo"), QStringLiteral("codrelatoriocampo"), c, 1); }
void TDMRelatorio::SobeOrdenacao(int c) {
    mover(QStringLiteral("relatorioordenacao"), QStringLiteral("codrelatorioordenacao"), c, -1);
}
void TDMRelatorio::DesceOrdenacao(int c) {
    mover(QStringLiteral("relatorioordenacao"), QStringLiteral("codrelatorioordenacao"), c, 1);
}

void TDMRelatorio::MarcarTodos(int cod) {
    m_c.executar(QStringLiteral("update relatoriocampo set visivel = true where codrelatorio = :c"), {{QStringLiteral("c"), cod}});
}
void TDMRelatorio::DesmarcarTodos(int cod) {
    m_c.executar(QStringLiteral("update relatoriocampo set visivel = false where codrelatorio = :c"), {{QStringLiteral("c"), cod}});
}
// A null visivel counts as unmarked; without the coalesce, "not null" would be null and the row
// would stay. Remaining rows keep their positions, so gaps can appear.
void TDMRelatorio::ExcluirNaoMarcados(int cod) {
    m_c.executar(QStringLiteral("delete from relatoriocampo where codrelatorio = :c and not coalesce(visivel, false)"),
                 {{QStringLiteral("c"), cod}});
}

// Saves the layout settings of one column. The data field, type, position and formula are not
// written here: mover changes the position and CampoCalculadoGravar the formula.
void TDMRelatorio::AlterarCampo(const CampoRelatorio& c) {
    if (!FormatosRelatorio().contains(c.formato))
        throw ErroRelatorioUsuario(QStringLiteral("Formato inválido: %1").arg(c.formato));
    m_c.executar(QStringLiteral("update relatoriocampo set visivel = :v, caption = :cap, largura = :l, alinhamento = :a, "
                                "formato = :f, totalizar = :t where codrelatoriocampo = :k"),
                 {{QStringLiteral("v"), c.visivel}, {QStringLiteral("cap"), c.caption}, {QStringLiteral("l"), c.largura},
                  {QStringLiteral("a"), c.alinhamento}, {QStringLiteral("f"), c.formato},
                  {QStringLiteral("t"), c.totalizar}, {QStringLiteral("k"), c.codrelatoriocampo}});
}

// Inserts a calculated column when codrelatoriocampo is 0 and updates it otherwise, returning its
// key in both cases.
int TDMRelatorio::CampoCalculadoGravar(CampoRelatorio c) {
    if (c.caption.trimmed().isEmpty()) throw ErroRelatorioUsuario(QStringLiteral("Campo Não Informado"));
    if (c.formula.trimmed().isEmpty()) throw ErroRelatorioUsuario(QStringLiteral("Fórmula Não Informada"));
    // Formulas refer to columns by caption in any case, so two captions differing only in case
    // would be ambiguous. The column's own key is skipped, which lets it be saved again under its
    // current name.
    for (const CampoRelatorio& o : Campos(c.codrelatorio))
        if (o.codrelatoriocampo != c.codrelatoriocampo && o.caption.compare(c.caption, Qt::CaseInsensitive) == 0)
            throw ErroRelatorioUsuario(QStringLiteral("Já Existe Um Campo Com o Nome %1!").arg(c.caption));
    if (c.codrelatoriocampo == 0) {
        bd::Transacao t(m_c);
        // Locking the report row makes two simultaneous inserts take turns; otherwise both could
        // read the same maximum and store the same posicao.
        m_c.executar(QStringLiteral("select 1 from relatorio where codrelatorio = :c for update"),
                     {{QStringLiteral("c"), c.codrelatorio}});
        // The aggregate yields one row even when the report has no columns, so exactly one is
        // inserted: max + 1 after existing columns (last at 4, new at 5), or 0 for the first. The
        // empty campo marks a column with no data field behind it; FiltroGravar and
        // OrdenacaoRelatorioGravar skip such columns.
        const auto r = m_c.executar(
            QStringLiteral("insert into relatoriocampo (codrelatorio, campo, caption, posicao, visivel, largura, "
                           "tipocampo, alinhamento, formula, formato) select :c, '', :cap, "
                           "coalesce(max(posicao) + 1, 0), :v, 65, 'Calculado', :a, :fo, :f from relatoriocampo "
                           "where codrelatorio = :c returning codrelatoriocampo"),
            {{QStringLiteral("c"), c.codrelatorio}, {QStringLiteral("cap"), c.caption}, {QStringLiteral("v"), c.visivel},
             {QStringLiteral("a"), c.alinhamento}, {QStringLiteral("fo"), c.formula}, {QStringLiteral("f"), c.formato}});
        t.confirmar();
        return r.valor(0, 0).toInt();
    }
    // The tipocampo condition keeps this from overwriting a column that came from the grid.
    m_c.executar(QStringLiteral("update relatoriocampo set caption = :cap, formula = :fo, visivel = :v, alinhamento = :a, "
                                "formato = :f where codrelatoriocampo = :k and tipocampo = 'Calculado'"),
                 {{QStringLiteral("cap"), c.caption}, {QStringLiteral("fo"), c.formula}, {QStringLiteral("v"), c.visivel},
                  {QStringLiteral("a"), c.alinhamento}, {QStringLiteral("f"), c.formato},
                  {QStringLiteral("k"), c.codrelatoriocampo}});
    return c.codrelatoriocampo;
}

void TDMRelatorio::CampoExcluir(int codcampo) {
    m_c.executar(QStringLiteral("delete from relatoriocampo where codrelatoriocampo = :k"), {{QStringLiteral("k"), codcampo}});
}

// Checks the filter against the report's stored columns, then inserts it when its key is 0 or
// updates it. Only campo, filtro and valorpadrao are taken from the caller; the default value is
// stored as given, without a check against the column's type.
int TDMRelatorio::FiltroGravar(FiltroRelatorio f) {
    const CampoRelatorio* coluna = nullptr;
    // The list needs a variable of its own: coluna points into it and is used after the loop.
    const auto campos = Campos(f.codrelatorio);
    for (const auto& c : campos)
        if (!c.campo.isEmpty() && c.campo == f.campo && filtravel(c.tipocampo)) coluna = &c;
    if (!coluna) throw ErroRelatorioUsuario(QStringLiteral("Campo Não Informado"));
    if (!OperadoresFiltro(coluna->tipocampo).contains(f.filtro))
        throw ErroRelatorioUsuario(QStringLiteral("Filtro Não Informado"));
    // Caption and type are copied from the column, replacing what the caller sent, so the operator
    // just checked belongs to the type that is stored.
    f.caption = coluna->caption;
    f.tipocampo = coluna->tipocampo;
    const bd::Parametros p{{QStringLiteral("c"), f.codrelatorio}, {QStringLiteral("fi"), f.filtro},
                           {QStringLiteral("ca"), f.campo},        {QStringLiteral("cap"), f.caption},
                           {QStringLiteral("v"), f.valorpadrao},   {QStringLiteral("t"), f.tipocampo},
                           {QStringLiteral("k"), f.codrelatoriofiltro}};
    if (f.codrelatoriofiltro == 0)
        return m_c.executar(QStringLiteral("insert into relatoriofiltro (codrelatorio, filtro, campo, caption, valorpadrao, "
                                           "tipocampo) values (:c, :fi, :ca, :cap, :v, :t) returning codrelatoriofiltro"),
                            p).valor(0, 0).toInt();
    // Requires the report number too, so a key belonging to another report changes nothing.
    m_c.executar(QStringLiteral("update relatoriofiltro set filtro = :fi, campo = :ca, caption = :cap, valorpadrao = :v, "
                                "tipocampo = :t where codrelatoriofiltro = :k and codrelatorio = :c"),
                 p);
    return f.codrelatoriofiltro;
}

void TDMRelatorio::FiltroExcluir(int cod) {
    m_c.executar(QStringLiteral("delete from relatoriofiltro where codrelatoriofiltro = :k"), {{QStringLiteral("k"), cod}});
}

// Same column check as FiltroGravar, but among visible columns only: a hidden column cannot be
// chosen as a sort key. A new key goes to the end of the order, while an update keeps its posicao,
// which only the move methods change.
int TDMRelatorio::OrdenacaoRelatorioGravar(OrdenacaoRelatorio o) {
    const CampoRelatorio* coluna = nullptr;
    const auto campos = Campos(o.codrelatorio, true);
    for (const auto& c : campos)
        if (!c.campo.isEmpty() && c.campo == o.campo && filtravel(c.tipocampo)) coluna = &c;
    if (!coluna) throw ErroRelatorioUsuario(QStringLiteral("Campo Não Informado"));
    o.caption = coluna->caption;
    if (o.codrelatorioordenacao == 0) {
        bd::Transacao t(m_c);
        // Taken for the same reason as in CampoCalculadoGravar: the next posicao comes from the
        // current maximum, so inserts for one report must not overlap.
        m_c.executar(QStringLiteral("select 1 from relatorio where codrelatorio = :c for update"),
                     {{QStringLiteral("c"), o.codrelatorio}});
        const int k = m_c.executar(QStringLiteral("insert into relatorioordenacao (codrelatorio, campo, caption, decrescente, "
                                                  "posicao) select :c, :ca, :cap, :d, coalesce(max(posicao) + 1, 0) "
                                                  "from relatorioordenacao where codrelatorio = :c "
                                                  "returning codrelatorioordenacao"),
                                   {{QStringLiteral("c"), o.codrelatorio}, {QStringLiteral("ca"), o.campo},
                                    {QStringLiteral("cap"), o.caption}, {QStringLiteral("d"), o.decrescente}})
                          .valor(0, 0)
                          .toInt();
        t.confirmar();
        return k;
    }
    m_c.executar(QStringLiteral("update relatorioordenacao set campo = :ca, caption = :cap, decrescente = :d "
                                "where codrelatorioordenacao = :k"),
                 {{QStringLiteral("ca"), o.campo}, {QStringLiteral("cap"), o.caption}, {QStringLiteral("d"), o.decrescente},
                  {QStringLiteral("k"), o.codrelatorioordenacao}});
    return o.codrelatorioordenacao;
}

void TDMRelatorio::OrdenacaoRelatorioExcluir(int cod) {
    m_c.executar(QStringLiteral("delete from relatorioordenacao where codrelatorioordenacao = :k"),
                 {{QStringLiteral("k"), cod}});
}

} // namespace mesalto::relatorio_usuario
