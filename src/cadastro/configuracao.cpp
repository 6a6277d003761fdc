/*
 * Stores and restores grid layouts through two levels of rows: a form row found by employee and
 * form name, whose key links one row per grid name. Saving and loading both start from the same
 * key lookup, so they agree on which form row counts. Saved orderings take a separate path: the
 * module's list is opened, the chosen ordering's fields are read, and the grid gets the first
 * chance to apply them before its dataset is sorted in memory. A last routine fills the in-memory
 * list of columns a search can filter on.
 */
#include "cadastro/configuracao.h"

#include "cadastro/regras.h"
#include "plataforma/dados/campo.h"
#include "shell/log.h"

namespace mesalto::cadastro {

namespace {
// Returns 0 when the form has no row yet, which callers take as "nothing stored". Should several
// rows match, the lowest key wins, so repeated calls settle on the same one. `ultima` may be null;
// it is written only when a row was found, and a NULL column gives 0.
int codigoConfiguracao(bd::Conexao& c, int codfuncionario, const QString& formulario, int* ultima)
{
    const bd::Resultado r = c.executar(
        QStringLiteral("select codconfiguracaoformulario, codigoultimaordenacao from configuracaoformulario "
                       "where codfuncionario = :codfuncionario and formulario = :formulario "
                       "order by codconfiguracaoformulario limit 1"),
        {{QStringLiteral("codfuncionario"), codfuncionario}, {QStringLiteral("formulario"), formulario}});
    if (r.linhas() == 0)
        return 0;
    if (ultima)
        *ultima = r.valor(0, 1).isNull() ? 0 : r.valor(0, 1).toInt();
    return r.valor(0, 0).toInt();
}
} // namespace

void SalvaConfiguracaoFormulario(bd::Conexao& c, int codfuncionario, const QString& formulario,
                                 const std::vector<IGradeConfiguravel*>& grades, int ultimaOrdenacao)
{
    try {
        // The form row and all grid rows belong together: the confirmation comes only after the
        // last grid, so an exception halfway never reaches it.
        bd::Transacao t(c);
        int cod = codigoConfiguracao(c, codfuncionario, formulario, nullptr);
        if (cod == 0) {
            // The new key comes back from the insert itself because the grid rows below need it as
            // :cod.
            cod = c.executar(QStringLiteral("insert into configuracaoformulario (codfuncionario, formulario, "
                                            "codigoultimaordenacao) values (:f, :form, :u) "
                                            "returning codconfiguracaoformulario"),
                             {{QStringLiteral("f"), codfuncionario},
                              {QStringLiteral("form"), formulario},
                              {QStringLiteral("u"), ultimaOrdenacao}})
                      .valor(0, 0)
                      .toInt();
        } else {
            c.executar(QStringLiteral("update configuracaoformulario set codigoultimaordenacao = :u "
                                      "where codconfiguracaoformulario = :cod"),
                       {{QStringLiteral("u"), ultimaOrdenacao}, {QStringLiteral("cod"), cod}});
        }
        for (IGradeConfiguravel* g : grades) {
            // The dataset is required because its sort text is part of the row. A grid skipped
            // here keeps whatever was stored for it earlier.
            if (!g || !g->Dados())
                continue;
            // One parameter set serves both the update and the insert, so a column added to one
            // must be added to the other. The layout travels as UTF-8 bytes and the loading
            // routine decodes it the same way.
            const bd::Parametros p{{QStringLiteral("cod"), cod},
                                   {QStringLiteral("nome"), g->Nome()},
                                   {QStringLiteral("lista"), g->LayoutAtual().toUtf8()},
                                   {QStringLiteral("fonte"), g->TamanhoFonte()},
                                   {QStringLiteral("ordem"), g->Dados()->IndexFieldNames()},
                                   {QStringLiteral("negrito"), g->Negrito()}};
            // The returning clause tells whether the grid already had a row: on a first save it
            // yields 0 rows and the insert follows, on later saves it yields the updated row and
            // the insert is skipped.
            const bd::Resultado r = c.executar(
                QStringLiteral("update configuracaoformulariolistas set lista = :lista, tamanhofonte = :fonte, "
                               "ordenacao = :ordem, negrito = :negrito "
                               "where codconfiguracaoformulario = :cod and nomelista = :nome "
                               "returning configuracaoformulariolistas"),
                p);
            if (r.linhas() == 0)
                c.executar(QStringLiteral("insert into configuracaoformulariolistas (codconfiguracaoformulario, "
                                          "nomelista, lista, tamanhofonte, ordenacao, negrito) "
                                          "values (:cod, :nome, :lista, :fonte, :ordem, :negrito)"),
                           p);
        }
        t.confirmar();
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("funcoes"), {}, QStringLiteral("SalvaConfiguracaoFormulario"),
                             e, 1);
    }
}

void CarregaConfiguracaoFormulario(bd::Conexao& c, int codfuncionario, const QString& formulario,
                                   const std::vector<IGradeConfiguravel*>& grades, int& ultimaOrdenacao)
{
    try {
        // Kept in a local until every grid is done, so an exception midway leaves the caller's
        // value alone. Grids already handled keep the settings they received.
        int ultima = 0;
        const int cod = codigoConfiguracao(c, codfuncionario, formulario, &ultima);
        if (cod == 0)
            return;
        for (IGradeConfiguravel* g : grades) {
            if (!g)
                continue;
            const bd::Resultado r = c.executar(
                QStringLiteral("select lista, tamanhofonte, ordenacao, negrito from configuracaoformulariolistas "
                               "where codconfiguracaoformulario = :cod and nomelista = :nome "
                               "order by configuracaoformulariolistas limit 1"),
                {{QStringLiteral("cod"), cod}, {QStringLiteral("nome"), g->Nome()}});
            if (r.linhas() == 0)
                continue;
            // A layout the grid cannot read does not end its restore: font, bold and sort are
            // still applied.
            const QString lista = QString::fromUtf8(r.valor(0, 0).toByteArray());
            if (!lista.isEmpty() && !g->AplicarLayout(lista))
                shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {},
                                     QStringLiteral("CarregaConfiguracaoFormulario"),
                                     QStringLiteral("Layout da lista %1 ignorado: não pôde ser lido.").arg(g->Nome()));
            // NULL reads as 0, and then the grid keeps its present font size.
            const int fonte = r.valor(0, 1).toInt();
            if (fonte > 0)
                g->SetTamanhoFonte(fonte);
            g->SetNegrito(r.valor(0, 3).toBool());
            // The whole text is looked up as one field name, so a sort over two fields finds no
            // field and the dataset's order stays as it is.
            const QString ordem = r.valor(0, 2).toString();
            if (!ordem.isEmpty() && g->Dados() && g->Dados()->FindField(ordem))
                g->Dados()->SetIndexFieldNames(ordem);
        }
        ultimaOrdenacao = ultima;
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {},
                             QStringLiteral("CarregaConfiguracaoFormulario"), e, 1);
    }
}

// CarregarOrdenacao reads codordenacao and posicionainiciolista from these rows, so both columns
// must stay in the list.
QString SqlListaOrdenacao()
{
    return QStringLiteral("SELECT codordenacao, modulo, nomeordenacao, posicionainiciolista FROM ordenacao "
                          "where modulo =:modulo and tipo = 'ordenacao'");
}

bool AplicarOrdenacao(bd::Conexao& c, int codordenacao, bool posicionarNoInicio, IGradeConfiguravel& grade,
                      int& ultimaOrdenacao)
{
    if (codordenacao <= 0)
        return false;
    grade.LimparTitulos();
    // The key breaks ties between equal positions, which keeps the field order the same on each
    // call.
    const bd::Resultado r =
        c.executar(QStringLiteral("select campo, decrescente from ordenacaocampo where codordenacao = :cod "
                                  "order by posicao, codordenacaocampo"),
                   {{QStringLiteral("cod"), codordenacao}});
    if (r.linhas() == 0)
        return false;
    std::vector<CampoOrdenacao> campos;
    for (int i = 0; i < r.linhas(); ++i)
        campos.push_back({r.valor(i, 0).toString(), r.valor(i, 1).toBool()});
    // The grid interface takes plain pairs: field name, then true for descending. Sorting by data
    // descending and then nome gives ("data", true), ("nome", false).
    std::vector<std::pair<QString, bool>> pares;
    for (const CampoOrdenacao& f : campos)
        pares.emplace_back(f.Campo, f.Decrescente);
    // A grid that orders by itself has also placed the cursor, so the in-memory sort and the move
    // below must not run.
    if (grade.OrdenarPor(pares, posicionarNoInicio)) {
        ultimaOrdenacao = codordenacao;
        return true;
    }
    // Tested only now because a grid that handled the ordering itself needs no dataset here.
    dados::ConjuntoDados* ds = grade.Dados();
    if (!ds)
        return false;
    // After a reload the rows already stand in this order: no second sort.
    if (const QString texto = TextoOrdenacaoSalva(campos); ds->IndexFieldNames() != texto)
        ds->SetIndexFieldNames(texto);
    ultimaOrdenacao = codordenacao;
    // The cursor moves even when the sort text was already in place.
    if (posicionarNoInicio)
        ds->First();
    else
        ds->Last();
    return true;
}

int CarregarOrdenacao(bd::Conexao& c, const QString& modulo, dados::Consulta& ordenacoes,
                      IGradeConfiguravel& grade, int& ultimaOrdenacao)
{
    ordenacoes.Close();
    // A query text set by the caller is kept; it must offer the :modulo parameter and the columns
    // read below.
    if (ordenacoes.SQL().isEmpty())
        ordenacoes.SetSQL(SqlListaOrdenacao());
    ordenacoes.ParamByName(QStringLiteral("modulo"), modulo);
    ordenacoes.Open();
    // The list is already open at this point, so the lookup has its rows even when there is no
    // ordering to apply.
    if (ultimaOrdenacao <= 0)
        return 0;
    ordenacoes.Locate(QStringLiteral("codordenacao"), ultimaOrdenacao);
    // An empty list has no row to read the flag from; the cursor then goes to the last row.
    const bool inicio = ordenacoes.IsEmpty() ? false
                                             : ordenacoes.FieldByName(QStringLiteral("posicionainiciolista")).AsBoolean();
    const int chave = ultimaOrdenacao;
    AplicarOrdenacao(c, chave, inicio, grade, ultimaOrdenacao);
    return chave;
}

void MontarCamposPesquisa(const dados::ConjuntoDados& origem, const QStringList& colunasVisiveis,
                          dados::ConjuntoDados& destino)
{
    // Closing and clearing the fields first lets the same dataset be filled again for another
    // grid.
    destino.Close();
    destino.LimparCampos();
    destino.AdicionarCampo(QStringLiteral("campo"), dados::TipoCampo::Texto, 150);
    destino.AdicionarCampo(QStringLiteral("caption"), dados::TipoCampo::Texto, 150);
    destino.AdicionarCampo(QStringLiteral("tipo"), dados::TipoCampo::Texto, 150);
    destino.Open();
    for (const QString& nome : colunasVisiveis) {
        // Names the source does not know are left out. The class name, such as "TDateField", is
        // the text DialogoParaClasse compares to choose the dialog.
        if (const dados::Campo* f = origem.FindField(nome))
            destino.AppendRecord({f->FieldName(), f->DisplayLabel(), f->ClassName()});
    }
    // Rows are appended in column order but end up sorted by caption.
    destino.SetIndexFieldNames(QStringLiteral("caption"));
    destino.First();
}

} // namespace mesalto::cadastro
