// The list, child list, search, history and column editor windows over a
// small register on PostgreSQL, offscreen.

#include "cadastro_telas/controles_formulario.h"
#include "cadastro_telas/editar_lista.h"
#include "cadastro_telas/filtro_dialogo.h"
#include "cadastro_telas/historico_padrao.h"
#include "cadastro_telas/lista_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "cadastro_telas/telas_teste.h"

#include "cadastro/historico.h"
#include "cadastro/pesquisa.h"
#include "controles/grid/data.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/paginacao_barra.h"
#include "orm/paginacao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using teste::AoAbrirModal;
using teste::RetratarCadastro;

namespace {

// Gives the tests a small register, a logged employee, recorded dialogs and warnings, and one
// query over t_bairro that is configured but not yet open. SetUp installs callbacks that outlive a
// single call and may point into this object, so TearDown has to take them out again.
class Telas : public teste::TesteComBanco {
protected:
    // Runs several statements in order by cutting the text at a semicolon followed by a newline.
    // The cut ignores quoting, so a string literal holding that pair would be split too; the last
    // statement needs no terminator.
    void executar(const QString& sql)
    {
        for (const QString& s : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            conn().executar(s);
    }
    void SetUp() override
    {
        // The base class goes first because the statements below already need conn().
        TesteComBanco::SetUp();
        // The serial keys follow the insertion order, and tests rely on them: 1 Centro, 2 Jardim
        // América, 3 Vila Nova, 4 Boa Viagem, 5 Casa Amarela. Vila Nova is the one district
        // outside Recife, so a Recife filter leaves four rows. The two saved orderings differ in
        // posicionainiciolista, which decides whether the list lands on its first or last row.
        executar(QStringLiteral(
            "create table t_bairro (cod serial primary key, nome varchar(60) not null, cidade varchar(40), "
            "taxa numeric(10,2), ativo boolean default true);\n"
            "create table t_rua (codrua serial primary key, cod integer references t_bairro (cod), nome varchar(60));\n"
            "insert into funcionario (codfuncionario, nome) values (5, 'Carla'), (6, 'Rui');\n"
            "insert into t_bairro (nome, cidade, taxa) values ('Centro', 'Recife', 5.00), "
            "('Jardim América', 'Recife', 7.50), ('Vila Nova', 'Olinda', 6.00), ('Boa Viagem', 'Recife', 8.00), "
            "('Casa Amarela', 'Recife', 4.50);\n"
            "insert into t_rua (cod, nome) values (1, 'Rua da Aurora'), (1, 'Rua Nova'), (2, 'Rua das Flores');\n"
            "insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
            "(1, 'Bairro', 'Cidade e nome', true), (2, 'Bairro', 'Taxa decrescente', false);\n"
            "insert into ordenacaocampo (codordenacao, campo, decrescente, posicao) values "
            "(1, 'cidade', false, 1), (1, 'nome', true, 2), (2, 'taxa', true, 1)"));
        // Layouts are stored per employee, so code 5 here is the owner of what the windows save; a
        // test changes employee by installing another function.
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{5, QStringLiteral("Carla")}; });
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // The lambda holds this fixture, which is why TearDown replaces it with an empty function
        // before the object goes away.
        shell::definirExibicaoAviso([this](const QString& m) { avisos << m; });
        lista = std::make_unique<dados::Consulta>(conn());
        lista->SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro where cidade like :cidade order by cod"));
        // The percent sign matches every city that is not null, so the query returns all five
        // districts unless a window overrides the parameter.
        lista->ParamByName(QStringLiteral("cidade"), QStringLiteral("%"));
        connect(lista.get());
    }
    void TearDown() override
    {
        // The query was built over conn(), so it is released before the base class tears down.
        lista.reset();
        m_escopo.reset();
        shell::definirExibicaoAviso({});
        DefinirFuncionarioLogado({});
        TesteComBanco::TearDown();
    }
    // Labels of the register's fields, set again after each open.
    static void connect(dados::ConjuntoDados* ds)
    {
        // The dataset is both sender and context object, so the connection ends with it and the
        // captured pointer cannot outlive it.
        QObject::connect(ds, &dados::ConjuntoDados::estadoMudou, ds, [ds](dados::EstadoConjunto e) {
            // Labels are set on the change to browsing, when the fields of the opened query can be
            // looked up; other state changes are ignored.
            if (e != dados::EstadoConjunto::Navegacao)
                return;
            for (auto [campo, rotulo] : {std::pair{"cod", "Código"}, {"nome", "Nome"}, {"cidade", "Cidade"}, {"taxa", "Taxa"}})
                if (dados::Campo* f = ds->FindField(QString::fromLatin1(campo)))
                    f->SetDisplayLabel(QString::fromUtf8(rotulo));
        });
    }
    int contar(const QString& sql) { return conn().executar(sql).valor(0, 0).toInt(); }

    // Declared before m_escopo, which points at it: members are destroyed in reverse order, so the
    // scope would end first even without the reset in TearDown.
    shell::TDialogosGravados dialogos;
    QStringList avisos;
    std::unique_ptr<dados::Consulta> lista;

private:
    // Held by pointer so that the scope can start in SetUp and end in TearDown, rather than follow
    // the fixture's own construction and destruction.
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

// A list window that notes which button handler ran. Most overrides call the base first and then
// add their label to cliques, so tests see both the normal behaviour and the route a key or click
// took; the last three record the click without calling the base.
class ListaBairro : public TFListaPadrao {
public:
    ListaBairro()
    {
        // The object name is the key under which the layout is stored: the layout test counts rows
        // of configuracaoformulario by this text.
        setObjectName(QStringLiteral("FListaBairro"));
        setWindowTitle(QStringLiteral("Lista de Bairros"));
        // Selects the saved orderings offered by the list; it has to equal the modulo column of
        // the rows inserted in SetUp.
        Modulo = QStringLiteral("Bairro");
    }
    QStringList cliques;

protected:
    void BtnNovoClick() override { TFListaPadrao::BtnNovoClick(); cliques << QStringLiteral("Novo"); }
    void BtnAlterarClick() override { TFListaPadrao::BtnAlterarClick(); cliques << QStringLiteral("Alterar"); }
    void BtnApagarClick() override { TFListaPadrao::BtnApagarClick(); cliques << QStringLiteral("Excluir"); }
    void BtnPesquisaClick() override { TFListaPadrao::BtnPesquisaClick(); cliques << QStringLiteral("Pesquisar"); }
    void BtnHistoricoClick() override { TFListaPadrao::BtnHistoricoClick(); cliques << QStringLiteral("Histórico"); }
    void BtnRelatorioClick() override { cliques << QStringLiteral("Relatório"); }
    void BtnSuporteClick() override { cliques << QStringLiteral("Suporte"); }
    void BtnContatoClick() override { cliques << QStringLiteral("Contato"); }
};

QString nomeCorrente(dados::ConjuntoDados& ds) { return ds.FieldByName(QStringLiteral("nome")).AsString(); }

// What the operator's pick of row `i` in a lookup combo does.
void escolher(QComboBox* combo, int i) { emit combo->activated(i); }

} // namespace

// Covers a list loaded whole, where sorting happens through the dataset's IndexFieldNames and not
// through the SQL.
TEST_F(Telas, ListShowsStatusBarAndOrdersByTitleOrSavedOrdering)
{
    ListaBairro f;
    // Query and parameters are handed over before show(), and the counts are read after the
    // pending events have run, once the window has opened the query.
    f.SetLista(lista.get());
    f.Parametros[0] = {QStringLiteral("naoexiste"), QStringLiteral("x")}; // skipped without error
    f.Parametros[1] = {QStringLiteral("cidade"), QStringLiteral("Recife")};
    f.Parametros[2] = {QStringLiteral("cidade"), QString()};              // empty value: ignored
    f.show();
    QApplication::processEvents();

    // The Recife value replaced the percent sign and the later empty one did not undo it: five
    // districts less Vila Nova.
    EXPECT_EQ(lista->RecordCount(), 4);
    EXPECT_EQ(f.PainelStatus(0), QStringLiteral("Lista de Bairros"));
    EXPECT_EQ(f.PainelStatus(1), QStringLiteral("Registros : 4"));
    EXPECT_TRUE(f.PainelStatus(2).isEmpty());
    EXPECT_EQ(f.dblOrdenacao->count(), 2);
    // Two orderings are offered but none is chosen, even though the first has posicionainiciolista
    // set; that flag concerns the row to land on, not whether to apply the ordering.
    EXPECT_EQ(f.dblOrdenacao->currentIndex(), -1);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();

    // Title click: ascending, then descending; the saved ordering is cleared.
    escolher(f.dblOrdenacao, 1);
    // Row 1 of the combo is the ordering with code 2, "Taxa decrescente".
    EXPECT_EQ(f.CodigoUltimaOrdenacao, 2);
    // Sorted by rate the rows run 8.00, 7.50, 5.00, 4.50. This ordering has posicionainiciolista
    // false, so the cursor goes to the last one, Casa Amarela.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Casa Amarela")); // last row of "taxa DESC"
    f.DGLista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f.CodigoUltimaOrdenacao, 0);
    EXPECT_EQ(f.dblOrdenacao->currentIndex(), -1);
    EXPECT_EQ(lista->IndexFieldNames(), QStringLiteral("nome ASC"));
    // The down arrow marks ascending order and the up arrow descending.
    EXPECT_EQ(f.DGLista->TituloDaColuna(1), QStringLiteral("Nome ↓"));
    EXPECT_TRUE(f.DGLista->TituloNegrito(1));
    // The status panel shows the caption without the arrow.
    EXPECT_EQ(f.PainelStatus(2), QStringLiteral("Ordenação :  Nome"));
    f.DGLista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f.DGLista->TituloDaColuna(1), QStringLiteral("Nome ↑"));
    f.DGLista->horizontalHeader()->sectionClicked(2);
    // Sorting by another column has to take the arrow and the bold type off the previous title.
    EXPECT_EQ(f.DGLista->TituloDaColuna(1), QStringLiteral("Nome"));
    EXPECT_FALSE(f.DGLista->TituloNegrito(1));
    EXPECT_EQ(f.PainelStatus(2), QStringLiteral("Ordenação :  Cidade"));

    // A saved ordering; F5 reloads in place and applies it again.
    escolher(f.dblOrdenacao, 0);
    EXPECT_EQ(f.CodigoUltimaOrdenacao, 1);
    // The text is built from the ordenacaocampo rows in order of posicao, and the expected value
    // includes the leading blank and the blank before the comma.
    EXPECT_EQ(lista->IndexFieldNames(), QStringLiteral(" cidade , nome DESC"));
    // This ordering has posicionainiciolista true. With all four rows in Recife the name decides,
    // descending, so Jardim América comes first.
    EXPECT_EQ(lista->RecNo(), 1);
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Jardim América"));
    conn().executar(QStringLiteral("insert into t_bairro (nome, cidade, taxa) values ('Torre', 'Recife', 3)"));
    // The cursor is moved to the end so that landing on the first row after F5 shows the ordering
    // was applied again, not just kept.
    lista->Last();
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.PainelStatus(1), QStringLiteral("Registros : 5"));
    // The new row sorts first because Torre comes after Jardim América in the alphabet and the
    // name runs descending.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Torre"));
    EXPECT_EQ(f.dblOrdenacao->currentText(), QStringLiteral("Cidade e nome"));

    // Footer navigation moves the list.
    QTest::mouseClick(f.BtnUltimo, Qt::LeftButton);
    // RecNo counts from 1, so the last of five rows is 5.
    EXPECT_EQ(lista->RecNo(), 5);
    QTest::mouseClick(f.BtnAnterior, Qt::LeftButton);
    EXPECT_EQ(lista->RecNo(), 4);
    RetratarCadastro(&f, QStringLiteral("lista_padrao"));
    f.close();
}

// Covers a list whose pager reads 25 rows at a time. Counts, sorting and search must then be done
// by the database, because the dataset holds a single page and could not answer for the whole
// list.
TEST_F(Telas, PagedListReadsOnePageAtATimeAndOrdersTheWholeList)
{
    // 101 rows, 25 a page; by key, the names that sort first and last lie on other pages.
    conn().executar(QStringLiteral(
        "insert into t_bairro (nome, cidade, taxa) select 'Bairro ' || lpad(i::text, 3, '0'), "
        "case when i % 4 = 0 then 'Olinda' else 'Recife' end, i from generate_series(1, 96) i"));
    // Kept for the comparison at the end, since paging works by changing the SQL of the query it
    // is given.
    const QString sqlOriginal = lista->SQL();
    ListaBairro f;
    f.SetLista(lista.get(), true);
    f.show();
    QApplication::processEvents();
    orm::TPaginacao& pag = *f.Paginacao();
    // Returns how many commands the connection ran during the action, which is how the test keeps
    // a page move from costing extra queries.
    auto comandos = [this](const std::function<void()>& acao) {
        const qint64 antes = conn().contadorComandos();
        acao();
        return conn().contadorComandos() - antes;
    };
    auto clicar = [](QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); };

    EXPECT_EQ(lista->RecordCount(), 25);
    // The panel shows the total of 5 + 96 rows, while RecordCount above gives just the rows of the
    // loaded page.
    EXPECT_EQ(f.PainelStatus(1), QStringLiteral("Registros : 101"));
    EXPECT_TRUE(f.PainelStatus(2).isEmpty()) << "the pager's own first ordering is not the operator's";
    EXPECT_EQ(f.BarraPaginacao->LbRegistros()->text(), QStringLiteral("Mostrando de 1 até 25 de 101 registros"));
    EXPECT_EQ(lista->FieldByName(QStringLiteral("cod")).AsInteger(), 1);

    // Page moves: the count and the page, nothing more.
    EXPECT_LE(comandos([&] { clicar(f.BarraPaginacao->BtnPg(1)); }), 2);
    EXPECT_EQ(pag.PaginaAtual, 2);
    // Page 2 starts after 25 rows, and the keys run without gaps from 1, hence 26.
    EXPECT_EQ(lista->FieldByName(QStringLiteral("cod")).AsInteger(), 26);
    EXPECT_LE(comandos([&] { clicar(f.BarraPaginacao->BtnUltima()); }), 2);
    EXPECT_EQ(pag.PaginaAtual, 5);
    // Four full pages hold 100 rows, so the fifth has one.
    EXPECT_EQ(lista->RecordCount(), 1);
    EXPECT_EQ(f.BarraPaginacao->LbPagina()->text(), QStringLiteral("Pagina 5 / 5"));

    // A title click orders all 101 rows on the database, from page 1.
    EXPECT_LE(comandos([&] { f.DGLista->horizontalHeader()->sectionClicked(1); }), 2);
    EXPECT_EQ(pag.PaginaAtual, 1);
    // The dataset must carry no sort of its own here: sorting the 25 loaded rows would say nothing
    // about the other pages.
    EXPECT_TRUE(lista->IndexFieldNames().isEmpty());
    // "Bairro 001" has key 6 and sorted first by name it must reach page 1, ahead of Centro.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Bairro 001"));
    EXPECT_EQ(f.DGLista->TituloDaColuna(1), QStringLiteral("Nome ↓"));
    EXPECT_EQ(f.PainelStatus(2), QStringLiteral("Ordenação :  Nome"));
    f.DGLista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Vila Nova"));
    clicar(f.BarraPaginacao->BtnUltima());
    lista->Last();
    // Descending by name puts the smallest name on the last page, the reverse of the first click.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Bairro 001"));

    // Saved orderings sort on the database too: "Cidade e nome" from the first
    // row, "Taxa decrescente" on the last row of the last page.
    escolher(f.dblOrdenacao, 0);
    EXPECT_EQ(f.CodigoUltimaOrdenacao, 1);
    EXPECT_EQ(f.DGLista->TituloDaColuna(1), QStringLiteral("Nome"));
    EXPECT_EQ(pag.PaginaAtual, 1);
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Vila Nova")); // Olinda, name descending
    lista->Next();
    // Olinda sorts before Recife, and 96 is a multiple of 4, so this generated row is in Olinda
    // and follows Vila Nova in descending name order.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Bairro 096"));
    escolher(f.dblOrdenacao, 1);
    // An ordering that ends on the last row has to load the last page first; the cursor is then
    // placed within it.
    EXPECT_EQ(pag.PaginaAtual, 5);
    EXPECT_EQ(lista->RecNo(), lista->RecordCount());
    // The lowest rate is 1, given to the generated row with i = 1.
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Bairro 001"));

    // The caller's parameter and the bar's search narrow the count and the pages.
    f.Parametros[0] = {QStringLiteral("cidade"), QStringLiteral("Recife")};
    QTest::keyClick(&f, Qt::Key_F5);
    // Of the 96 generated rows 24 are in Olinda, which leaves 72 plus the 4 Recife districts from
    // SetUp.
    EXPECT_EQ(f.PainelStatus(1), QStringLiteral("Registros : 76"));
    // 76 rows make three full pages and a fourth with one row.
    EXPECT_EQ(pag.PaginaAtual, 4) << "the saved ordering in force still goes to the last page";
    f.BarraPaginacao->EdtPesquisa()->setText(QStringLiteral("Bairro 00"));
    EXPECT_LE(comandos([&] { QTest::keyClick(f.BarraPaginacao->EdtPesquisa(), Qt::Key_Return); }), 2);
    EXPECT_EQ(f.PainelStatus(1), QStringLiteral("Registros : 7")); // 001..009 without 004 and 008
    EXPECT_EQ(lista->RecordCount(), 7);
    RetratarCadastro(&f, QStringLiteral("lista_paginada"));

    // A page move that fails on the database is told, not thrown.
    QStringList relatados;
    // The function refers to a local list, so it has to be replaced before that list goes out of
    // scope.
    controles::DefinirRelatorControlesDB([&relatados](QWidget*, const QString& m) { relatados << m; });
    conn().executar(QStringLiteral("alter table t_bairro rename to t_bairro_antigo"));
    // With the table renamed the page query fails inside the click handler. The error must arrive
    // at the reporter exactly once; the name is restored right after so that the remaining steps
    // can read the table.
    clicar(f.BarraPaginacao->BtnPrimeira());
    EXPECT_EQ(relatados.size(), 1);
    conn().executar(QStringLiteral("alter table t_bairro_antigo rename to t_bairro"));
    controles::DefinirRelatorControlesDB({});

    // The module's query gets its own SQL back.
    f.close();
    EXPECT_EQ(lista->SQL(), sqlOriginal);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
}

// Covers what happens with a key brought back from a search: it can position a list, fill the
// field behind a lookup, or fill the field behind an edit box.
TEST_F(Telas, ASearchedKeyReachesTheListALookupAndAnEdit)
{
    // Opened before the insert, so the loaded rows do not contain the new district.
    lista->Open();
    const int novo = conn().executar(QStringLiteral(
        "insert into t_bairro (nome, cidade, taxa) values ('Derby', 'Recife', 2) returning cod")).valor(0, 0).toInt();
    // A record another window added: found after a refresh.
    EXPECT_TRUE(PesquisaPadrao(QStringLiteral("cod"), novo, *lista));
    EXPECT_EQ(nomeCorrente(*lista), QStringLiteral("Derby"));
    lista->First();
    EXPECT_FALSE(PesquisaPadrao(QStringLiteral("cod"), 0, *lista));
    EXPECT_FALSE(PesquisaPadrao(QStringLiteral("cod"), 999, *lista));
    // Code 0 stands for no choice and 999 matches no row; in both cases the cursor has to stay on
    // the row chosen before.
    EXPECT_EQ(lista->RecNo(), 1) << "nothing chosen: the list stays";

    // A lookup bound to a street's district; the list lacks the new district until refreshed.
    dados::Consulta bairros(conn());
    bairros.SetSQL(QStringLiteral("select cod, nome from t_bairro where cod < :limite order by cod"));
    bairros.ParamByName(QStringLiteral("limite"), 1000);
    bairros.Open();
    dados::Consulta ruas(conn());
    ruas.SetSQL(QStringLiteral("select codrua, cod, nome from t_rua where codrua = 1"));
    ruas.Open();
    // Inserted after bairros was opened, so the lookup cannot show this name from the rows it has.
    const int outro = conn().executar(QStringLiteral(
        "insert into t_bairro (nome, cidade, taxa) values ('Espinheiro', 'Recife', 3) returning cod")).valor(0, 0).toInt();
    controles::TDBLookupComboBoxC lookup;
    lookup.SetListSource(&bairros);
    lookup.SetKeyField(QStringLiteral("cod"));
    lookup.SetListField(QStringLiteral("nome"));
    lookup.SetDataSource(&ruas);
    lookup.SetDataField(QStringLiteral("cod"));
    // Street 1 belongs to district 1, Centro.
    EXPECT_EQ(lookup.currentText(), QStringLiteral("Centro"));
    PesquisaPadrao(outro, lookup);
    // Writing the key through the lookup puts the street's dataset into edit mode without a prior
    // Edit call by the caller.
    EXPECT_EQ(ruas.State(), dados::EstadoConjunto::Edicao);
    EXPECT_EQ(ruas.FieldByName(QStringLiteral("cod")).AsInteger(), outro);
    // The text can be found just because the list behind the lookup was read again.
    EXPECT_EQ(lookup.currentText(), QStringLiteral("Espinheiro"));
    // Zero must not be written to the field: the previous choice stays.
    PesquisaPadrao(0, lookup);
    EXPECT_EQ(ruas.FieldByName(QStringLiteral("cod")).AsInteger(), outro);

    controles::TDBEditC edit;
    edit.SetDataSource(&ruas);
    edit.SetDataField(QStringLiteral("nome"));
    PesquisaPadrao(QStringLiteral("Rua do Sossego"), edit);
    EXPECT_EQ(ruas.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Rua do Sossego"));
    EXPECT_EQ(edit.text(), QStringLiteral("Rua do Sossego"));
    // The street was changed in the dataset but never posted; Cancel drops the edit, so t_rua is
    // unchanged.
    ruas.Cancel();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
}

// Checks the route from function keys to button handlers, using the labels that ListaBairro
// records.
TEST_F(Telas, ListKeysClickOnlyVisibleButtonsAndContactHasNone)
{
    ListaBairro f;
    f.SetLista(lista.get());
    f.show();
    QApplication::processEvents();
    // F5 and F9 are left out because they reload and close the window instead of ending in a
    // recorded handler.
    const std::pair<Qt::Key, const char*> teclas[] = {
        {Qt::Key_F1, "Novo"},      {Qt::Key_F2, "Alterar"},   {Qt::Key_F3, "Excluir"}, {Qt::Key_F4, "Pesquisar"},
        {Qt::Key_F6, "Histórico"}, {Qt::Key_F7, "Relatório"}, {Qt::Key_F8, "Suporte"}};
    for (const auto& [tecla, nome] : teclas) {
        // Emptied for each key, so the comparison with a one-element list also proves that no
        // second handler ran.
        f.cliques.clear();
        QTest::keyClick(&f, tecla);
        EXPECT_EQ(f.cliques, QStringList{QString::fromUtf8(nome)}) << nome;
    }
    // A hidden button takes its key away.
    f.BtnNovo->hide();
    f.cliques.clear();
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_TRUE(f.cliques.isEmpty());
    // Contato reacts to a click only; a double click changes the record.
    QTest::mouseClick(f.BtnContato, Qt::LeftButton);
    EXPECT_EQ(f.cliques, QStringList{QStringLiteral("Contato")});
    f.cliques.clear();
    // The cell is in model row 1, which counts from 0, hence RecNo 2 afterwards. The rectangle is
    // in viewport coordinates, so the double click must go to the viewport and not to the grid.
    const QRect celula = f.DGLista->visualRect(f.DGLista->model()->index(1, 1));
    QTest::mouseDClick(f.DGLista->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(f.cliques.contains(QStringLiteral("Alterar")));
    EXPECT_EQ(lista->RecNo(), 2);
    // F9 closes through Sair.
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_FALSE(f.isVisible());
}

// Closing a window stores its columns, font and ordering for the logged employee, and the next
// window with the same object name restores them. Several windows are built in turn so that what
// is seen can come from the database and not from a window's memory.
TEST_F(Telas, ListLayoutAndOrderingKeptPerEmployee)
{
    {
        // The block destroys this window before the next is created.
        ListaBairro f;
        f.SetLista(lista.get());
        f.show();
        QApplication::processEvents();
        // Hide "Cidade" through the column editor, bold font size 10, saved ordering 2.
        bool aberto = false;
        // The callback is registered before the dialog is opened, because opening it blocks until
        // it closes. The flag shows that the dialog really appeared; without it, a dialog that
        // never opened would skip the checks inside unnoticed.
        AoAbrirModal<TFEditarLista>(
            [](TFEditarLista& d) {
                auto itens = d.clCampos->findItems(QStringLiteral("Cidade"), Qt::MatchExactly);
                ASSERT_EQ(itens.size(), 1);
                itens[0]->setCheckState(Qt::Unchecked);
                d.EdtFonte->setText(QStringLiteral("10"));
                d.CBNegrito->setChecked(true);
                RetratarCadastro(&d, QStringLiteral("editar_lista"));
                // Enter in the font box accepts the dialog, and its choices are then applied to
                // the grid.
                QTest::keyClick(d.EdtFonte, Qt::Key_Return);
            },
            &aberto);
        f.EditarLayoutdaGrida1Click();
        EXPECT_TRUE(aberto);
        // The names are field names, not captions, although the editor offered the column under
        // its caption.
        EXPECT_EQ(f.DGLista->ColunasVisiveis(), (QStringList{QStringLiteral("cod"), QStringLiteral("nome"), QStringLiteral("taxa")}));
        EXPECT_EQ(f.DGLista->TamanhoFonte(), 10);
        escolher(f.dblOrdenacao, 1);
        f.close();
    }
    // The same query object goes to the next window. Closing it and clearing its sort makes sure
    // the ordering seen below was restored from storage and is not a leftover.
    lista->Close();
    lista->SetIndexFieldNames({});
    {
        ListaBairro f;
        f.SetLista(lista.get());
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.CodigoUltimaOrdenacao, 2);
        EXPECT_EQ(f.dblOrdenacao->currentText(), QStringLiteral("Taxa decrescente"));
        // The stored ordering code was looked up again and turned into a sort; the leading blank
        // belongs to the expected text.
        EXPECT_EQ(lista->IndexFieldNames(), QStringLiteral(" taxa DESC"));
        EXPECT_FALSE(f.DGLista->ColunaVisivel(2));
        EXPECT_TRUE(f.DGLista->Negrito());
        EXPECT_EQ(f.DGLista->TamanhoFonte(), 10);
        f.close();
    }
    // Another employee starts from the default layout.
    DefinirFuncionarioLogado([] { return FuncionarioCadastro{6, QStringLiteral("Rui")}; });
    lista->Close();
    lista->SetIndexFieldNames({});
    ListaBairro f;
    f.SetLista(lista.get());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.CodigoUltimaOrdenacao, 0);
    EXPECT_TRUE(f.DGLista->ColunaVisivel(2));
    // Showing the window stores nothing: the second row, for the second employee, appears when it
    // is closed.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from configuracaoformulario where formulario = 'FListaBairro'")), 1);
    f.close();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from configuracaoformulario where formulario = 'FListaBairro'")), 2);

    // Carla's stored columns damaged: ignored, the rest of her layout still restored.
    conn().executar(QStringLiteral("update configuracaoformulariolistas set lista = 'cidade\tx' where codconfiguracaoformulario = "
                                   "(select codconfiguracaoformulario from configuracaoformulario where codfuncionario = 5)"));
    DefinirFuncionarioLogado([] { return FuncionarioCadastro{5, QStringLiteral("Carla")}; });
    lista->Close();
    lista->SetIndexFieldNames({});
    ListaBairro g;
    g.SetLista(lista.get());
    g.show();
    QApplication::processEvents();
    // Column 2, cidade, was hidden in the stored layout. As that text cannot be read, the grid
    // keeps its default columns, with cidade visible.
    EXPECT_TRUE(g.DGLista->ColunaVisivel(2));
    EXPECT_EQ(g.DGLista->TamanhoFonte(), 10);
    // Font size and ordering survive the unreadable column text, so the parts of a layout are
    // restored independently.
    EXPECT_EQ(g.CodigoUltimaOrdenacao, 2);
    EXPECT_EQ(g.PainelStatus(1), QStringLiteral("Registros : 5"));
    g.close();
}

// Works on a grid over an in-memory dataset with three columns, two of which share the caption
// "Nome". The editor knows columns by caption, so the two cannot be set apart.
TEST(TFEditarLista, SameCaptionColumnsTogetherRestoreAndEmptyFontSize)
{
    dados::ConjuntoDados ds;
    // No display label is given, so the caption is the bare field name.
    ds.AdicionarCampo(QStringLiteral("cod"), dados::TipoCampo::Inteiro32);
    ds.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 40).SetDisplayLabel(QStringLiteral("Nome"));
    ds.AdicionarCampo(QStringLiteral("apelido"), dados::TipoCampo::Texto, 40).SetDisplayLabel(QStringLiteral("Nome"));
    ds.Open();
    ds.AppendRecord({1, QStringLiteral("Centro"), QStringLiteral("Centrinho")});
    controles::TDBGridC g;
    g.SetDataSource(&ds);
    // 9 differs from the 8 that a restore gives, so a kept font and a restored one can be told
    // apart.
    g.SetTamanhoFonte(9);
    TFEditarLista f;
    f.Preencher(g);
    // The bare field name "cod" is a technical column and is not offered.
    ASSERT_EQ(f.clCampos->count(), 2);
    // The last line of a caption decides for every column of that caption.
    f.clCampos->item(1)->setCheckState(Qt::Unchecked);
    f.EdtFonte->clear();
    f.Aplicar(g);
    // Both columns are hidden although the first line is still checked: the unchecked second line
    // carries the same caption and comes later.
    EXPECT_FALSE(g.ColunaVisivel(1));
    EXPECT_FALSE(g.ColunaVisivel(2));
    EXPECT_EQ(g.TamanhoFonte(), 9); // an empty size keeps the font
    // With this flag set, Aplicar ignores the lines and goes back to the default layout: the
    // technical column cod is hidden, both Nome columns return and the font becomes 8.
    f.Restaurar = true;
    f.Aplicar(g);
    EXPECT_FALSE(g.ColunaVisivel(0));
    EXPECT_TRUE(g.ColunaVisivel(1));
    EXPECT_TRUE(g.ColunaVisivel(2));
    EXPECT_EQ(g.TamanhoFonte(), 8);
    // A layout text that does not read back changes nothing.
    const QString antes = g.LayoutAtual();
    EXPECT_FALSE(g.AplicarLayout(QStringLiteral("nome\tx\t10\tNome")));
    // Comparing the whole layout text shows that the rejected line was not applied in part.
    EXPECT_EQ(g.LayoutAtual(), antes);
}

// The child list shows the rows of one parent: the value of CodigoPai is bound to the query
// parameter named by CampoPai.
TEST_F(Telas, ChildListTakesTheParentKeyAndItsKeysIgnoreVisibility)
{
    class Ruas : public TFListaBasicoPadrao {
    public:
        // Counts runs of the handler, since the base window gives no sign that a test could read.
        int novos = 0;

    protected:
        void BtnNovoClick() override { TFListaBasicoPadrao::BtnNovoClick(); ++novos; }
    };
    dados::Consulta ruas(conn());
    ruas.SetSQL(QStringLiteral("select codrua, nome from t_rua where cod = :cod order by codrua"));
    Ruas f;
    f.SetLista(&ruas);
    // Has to match the name of the parameter in the SQL, here :cod.
    f.CampoPai = QStringLiteral("cod");
    f.CodigoPai = 1;
    f.resize(400, 200);
    f.show();
    QApplication::processEvents();
    // District 1 has two streets and district 2 has one.
    EXPECT_EQ(ruas.RecordCount(), 2);
    // Changing the field alone does nothing to the rows; the reload by F5 binds the new value.
    f.CodigoPai = 2;
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(ruas.RecordCount(), 1);
    f.BtnNovo->hide();
    QTest::keyClick(&f, Qt::Key_F1);
    // Unlike in the main list, where hiding BtnNovo disabled F1, the key here still reaches the
    // handler.
    EXPECT_EQ(f.novos, 1);
    RetratarCadastro(&f, QStringLiteral("lista_basico_padrao"));
    f.close();
}

namespace {

// A search window whose "Novo" and change handlers have effects a test can see. The connection is
// held by reference, so it must outlive the window.
class PesquisaBairro : public TFPesquisaPadrao {
public:
    explicit PesquisaBairro(bd::Conexao& c) : m_c(c)
    {
        setObjectName(QStringLiteral("FPesquisaBairro"));
        setWindowTitle(QStringLiteral("Pesquisa de Bairros"));
        // Names the field whose value in the chosen row becomes codigo when the search is
        // confirmed.
        CampoCodigo = QStringLiteral("cod");
        Modulo = QStringLiteral("Bairro");
    }
    int alterados = 0;

protected:
    // "Novo" of the test register inserts at once.
    void BtnNovoClick() override
    {
        TFPesquisaPadrao::BtnNovoClick();
        m_c.executar(QStringLiteral("insert into t_bairro (nome, cidade) values ('Derby', 'Recife')"));
        // The row was inserted past the dataset, so the query has to run again before the grid can
        // show it.
        Pesquisa()->Refresh();
    }
    void BtnAlterarClick() override
    {
        TFPesquisaPadrao::BtnAlterarClick();
        ++alterados;
    }

private:
    bd::Conexao& m_c;
};

} // namespace

// One window is shown several times in this test; each time it closes, by confirm or by Esc, it
// leaves the result in codigo, with 0 for no choice.
TEST_F(Telas, SearchPicksAKeyEscGivesZeroAndSimpleSearchNeedsAColumn)
{
    dados::Consulta pesquisa(conn());
    pesquisa.SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro"));
    connect(&pesquisa);
    PesquisaBairro f(conn());
    f.SetPesquisa(&pesquisa);
    // Names the field whose text is returned in ValorCampo next to the key.
    f.Campo = QStringLiteral("nome");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.PcTipoPesquisa->currentWidget(), f.TabPesquisaSimples);
    EXPECT_EQ(pesquisa.RecordCount(), 5);

    // Without an ordered column the simple search only warns.
    QTest::keyClicks(f.edtPesquisaSimples, QStringLiteral("ja"));
    EXPECT_TRUE(dialogos.Textos().contains(QStringLiteral("Selecione uma Coluna a ser Pesquisada!")));
    EXPECT_EQ(pesquisa.RecordCount(), 5);
    // Emptied so that the next text typed is "jar" and not "jajar".
    f.edtPesquisaSimples->clear();

    // Ordered by Nome: the label names it and typing filters at once.
    f.DGLista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f.lbPesquisaSimples->text(), QStringLiteral("Nome"));
    QTest::keyClicks(f.edtPesquisaSimples, QStringLiteral("jar"));
    // The match ignores case and leaves just Jardim América.
    EXPECT_EQ(pesquisa.RecordCount(), 1);
    RetratarCadastro(&f, QStringLiteral("pesquisa_simples"));

    // Enter in the box moves to the grid; Enter in the grid confirms.
    QTest::keyClick(f.edtPesquisaSimples, Qt::Key_Return);
    QTest::keyClick(f.DGLista, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.codigo, 2);
    EXPECT_EQ(f.ValorCampo, QStringLiteral("Jardim América"));
    // Confirming takes the search's own filter off and closes the query, so nothing remains for
    // the next showing.
    EXPECT_FALSE(pesquisa.TemFiltro(DonoFiltroPesquisa));
    EXPECT_FALSE(pesquisa.Active());

    // Esc after a row was chosen gives 0; confirm on nothing gives 0.
    f.show();
    QApplication::processEvents();
    // A row is current when Esc is pressed, and still the result is 0.
    pesquisa.Last();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.codigo, 0);
    f.show();
    QApplication::processEvents();
    f.PcTipoPesquisa->setCurrentWidget(f.TabPesquisaAvancada);
    QTest::keyClicks(f.edtPesquisaAvancada, QStringLiteral("nada|"));
    QTest::keyClick(f.edtPesquisaAvancada, Qt::Key_Return);
    // No row contains the term, so F9 below confirms with no current row and the result is 0
    // again.
    EXPECT_EQ(pesquisa.RecordCount(), 0);
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(f.codigo, 0);

    // Advanced: every term in some visible column.
    f.show();
    QApplication::processEvents();
    f.PcTipoPesquisa->setCurrentWidget(f.TabPesquisaAvancada);
    // The asterisk separates terms that must both be found, each in some column and in any case:
    // "recife" leaves four rows and "casa" leaves Casa Amarela.
    QTest::keyClicks(f.edtPesquisaAvancada, QStringLiteral("recife*casa"));
    QTest::keyClick(f.edtPesquisaAvancada, Qt::Key_Return);
    EXPECT_EQ(pesquisa.RecordCount(), 1);
    RetratarCadastro(&f, QStringLiteral("pesquisa_avancada"));
    // Back on the simple page the simple box starts empty.
    f.PcTipoPesquisa->setCurrentWidget(f.TabPesquisaSimples);
    EXPECT_TRUE(f.edtPesquisaSimples->text().isEmpty());
    // A double click goes to the subclass's change.
    const QRect celula = f.DGLista->visualRect(f.DGLista->model()->index(0, 1));
    QTest::mouseDClick(f.DGLista->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(f.alterados, 1);
    f.reject();
}

// Follows filters from the dialog to the query's conditions, then checks what closing undoes: the
// query gets back its SQL and loses its conditions, and the calling list is read again.
TEST_F(Telas, SearchFiltersAreBoundAndClosingRestoresTheQueryAndRefreshesTheCaller)
{
    // Open with five rows, so the sixth at the end can come from nothing but a refresh by the
    // search window.
    lista->Open();
    ASSERT_EQ(lista->RecordCount(), 5);
    dados::Consulta pesquisa(conn());
    const QString sql = QStringLiteral("select cod, nome, cidade, taxa, ativo from t_bairro where cod > :minimo");
    pesquisa.SetSQL(sql);
    connect(&pesquisa);
    PesquisaBairro f(conn());
    f.SetPesquisa(&pesquisa);
    // The list that the search refreshes when it closes.
    f.ListaChamada = lista.get();
    f.Parametros[0] = {QStringLiteral("minimo"), QStringLiteral("0")};
    f.show();
    QApplication::processEvents();

    f.PcTipoPesquisa->setCurrentWidget(f.TabFiltro);
    QStringList colunas;
    for (int i = 0; i < f.DBLookupComboBoxC1->count(); ++i)
        colunas << f.DBLookupComboBoxC1->itemText(i);
    // The fields are sorted by caption without regard to case: ativo has no label, so its field
    // name in lower case comes first.
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("ativo"), QStringLiteral("Cidade"), QStringLiteral("Código"),
                                    QStringLiteral("Nome"), QStringLiteral("Taxa")}));

    // One filter through its dialog, two more straight.
    escolher(f.DBLookupComboBoxC1, f.DBLookupComboBoxC1->findText(QStringLiteral("Cidade")));
    // Registered before the button handler runs, because the handler blocks in the dialog until
    // this callback confirms it.
    AoAbrirModal<TFFiltroPadrao>([](TFFiltroPadrao& d) {
        d.cbOperador->setCurrentText(QStringLiteral("Igual"));
        d.edtCampo->setText(QStringLiteral("recife"));
        d.BtnConfirmarClick();
    });
    f.btnAdicionarFiltroClick();
    // The comparison ignores case: "recife" finds the four Recife rows.
    EXPECT_EQ(pesquisa.RecordCount(), 4);
    EntradaFiltro taxa{QStringLiteral("Maior ou Igual"), QStringLiteral("5"), {}, false};
    // Builds the same result a confirmed dialog would give, without opening one.
    f.AdicionarResultadoFiltro(ConfirmarFiltro(TipoDialogoFiltro::Decimal, QStringLiteral("taxa"), QStringLiteral("Taxa"), taxa));
    // The apostrophe would end a literal if the value were pasted into the SQL; as a bound
    // parameter it is plain text that no name contains.
    EntradaFiltro nome{QStringLiteral("Contém"), QStringLiteral("o'"), {}, false};
    f.AdicionarResultadoFiltro(ConfirmarFiltro(TipoDialogoFiltro::Texto, QStringLiteral("nome"), QStringLiteral("Nome"), nome));
    EXPECT_EQ(pesquisa.Condicoes().size(), 3u);
    // The conditions are joined by AND: four rows in Recife, three of them with a rate of at least
    // 5, and none with the apostrophe.
    EXPECT_EQ(pesquisa.RecordCount(), 0);
    EXPECT_EQ(f.mFiltroAplicado->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
    f.btnLimparFiltroClick();
    EXPECT_EQ(pesquisa.RecordCount(), 5);
    EXPECT_TRUE(f.mFiltroAplicado->toPlainText().isEmpty());
    f.AdicionarResultadoFiltro(ConfirmarFiltro(TipoDialogoFiltro::Decimal, QStringLiteral("taxa"), QStringLiteral("Taxa"), taxa));
    // The rate filter alone keeps 5.00, 7.50, 6.00 and 8.00 and drops 4.50.
    EXPECT_EQ(pesquisa.RecordCount(), 4);
    RetratarCadastro(&f, QStringLiteral("pesquisa_filtro"));

    // The search adds a record; closing restores the SQL and refreshes the list.
    QTest::keyClick(&f, Qt::Key_F1);
    // Cancelling still refreshes the calling list, since a record may have been added during the
    // search.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(pesquisa.SQL(), sql);
    EXPECT_TRUE(pesquisa.Condicoes().empty());
    EXPECT_FALSE(pesquisa.Active());
    EXPECT_EQ(lista->RecordCount(), 6);
}

// The rows are chosen so that each filter drops a known one. Two belong to the logged employee and
// the selected record within the month; the others differ by period, employee or record, and the
// last has no employee at all.
TEST_F(Telas, HistoryListsWholeDaysAndAsksAnAdministratorForEverybody)
{
    // The window takes its default period from this clock: the first to the last day of the
    // current month.
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 18), QTime(10, 0)));
    executar(QStringLiteral(
        "insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, sequenciaregistro, "
        "informacoes, tipoalteracao) values "
        "(5, '2026-03-01 00:00:00', 'Bairro', 't_bairro', 2, 0, 'Nome: Jardim América\r\n', 'Inserção'), "
        "(5, '2026-03-31 23:59:59', 'Bairro', 't_bairro', 2, 0, 'Taxa: 7,50\r\n', 'Alteração'), "
        "(5, '2026-04-01 00:00:00', 'Bairro', 't_bairro', 2, 0, 'fora do mês', 'Alteração'), "
        "(6, '2026-03-10 09:00:00', 'Bairro', 't_bairro', 2, 0, 'de outro', 'Alteração'), "
        "(5, '2026-03-11 09:00:00', 'Bairro', 't_bairro', 99, 0, 'Nome: Antigo\r\n', 'Exclusão'), "
        "(null, '2026-03-12 09:00:00', 'Bairro', 't_bairro', 2, 0, 'sem funcionário', 'Alteração')"));
    dados::Consulta historico(conn());
    // Builds the history query for a table, given its key column and the column that describes a
    // record.
    historico.SetSQL(SqlHistorico(QStringLiteral("t_bairro"), QStringLiteral("cod"), QStringLiteral("nome")));
    TFHistoricoPadrao f;
    f.setWindowTitle(QStringLiteral("Histórico de Bairros"));
    f.SetHistorico(&historico);
    f.modulo = QStringLiteral("Bairro");
    f.CodigoSelecionado = 2;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.dtInicial->Valor().date(), QDate(2026, 3, 1));
    EXPECT_EQ(f.dtFinal->Valor().date(), QDate(2026, 3, 31));
    EXPECT_EQ(f.dtInicial->Text(), QStringLiteral("01/03/2026"));
    EXPECT_TRUE(f.rbLogado->isChecked());
    EXPECT_TRUE(f.rbSelecionado->isChecked());
    // Midnight of the first day and the last second of the last day count.
    EXPECT_EQ(historico.RecordCount(), 2);
    EXPECT_EQ(f.DGLista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data / Hora"));
    RetratarCadastro(&f, QStringLiteral("historico_padrao"));

    // "Todos" without an administrator falls back to the logged employee.
    QTest::mouseClick(f.rbTodosUsuarios, Qt::LeftButton);
    // The request was made, but no answer had been queued, which counts as a refusal: the option
    // returns to the logged employee and the rows stay as they were.
    EXPECT_EQ(dialogos.PedidosAdm.size(), 1);
    EXPECT_TRUE(f.rbLogado->isChecked());
    EXPECT_EQ(historico.RecordCount(), 2);

    // Every record of the module: the deleted one reads 'Excluído'.
    QTest::mouseClick(f.rbTodosRegistros, Qt::LeftButton);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Será Exibido o Histórico de todos os Itens deste Módulo!"));
    // The third row is the logged employee's entry for record 99.
    EXPECT_EQ(historico.RecordCount(), 3);
    ASSERT_TRUE(historico.Locate(QStringLiteral("codregistro"), 99));
    // No district has key 99, so there is no name to show and the query supplies this word
    // instead.
    EXPECT_EQ(historico.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Excluído"));

    // The text search works on the rows loaded; a new period clears it.
    f.edtFiltro->setText(QStringLiteral("excluído"));
    EXPECT_EQ(historico.RecordCount(), 1);
    // Reading the period again drops the text filter along with the box's content, so all three
    // rows are back.
    f.btnFiltroData->click();
    EXPECT_TRUE(f.edtFiltro->text().isEmpty());
    EXPECT_EQ(historico.RecordCount(), 3);

    // The viewer shows the whole text; Esc closes it.
    historico.First();
    QString visto;
    // Registered before the double click, which opens the viewer and returns after it closes; the
    // text is copied out because the viewer is gone by then.
    AoAbrirModal<TFVisualizaHistoricoRegistro>([&visto](TFVisualizaHistoricoRegistro& v) {
        visto = v.dbmHistorico->toPlainText();
        EXPECT_TRUE(v.dbmHistorico->isReadOnly());
        RetratarCadastro(&v, QStringLiteral("visualiza_historico"));
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    const QRect celula = f.DGLista->visualRect(f.DGLista->model()->index(0, 0));
    QTest::mouseDClick(f.DGLista->viewport(), Qt::LeftButton, {}, celula.center());
    // The text control keeps line ends as a single newline, while the field checked next still
    // holds its carriage return: looking at a record does not rewrite it.
    EXPECT_EQ(visto, QStringLiteral("Nome: Jardim América\n"));
    EXPECT_EQ(historico.FieldByName(QStringLiteral("informacoes")).AsString(), QStringLiteral("Nome: Jardim América\r\n"));

    // An impossible date: said in Portuguese, nothing listed.
    f.dtFinal->setText(QStringLiteral("31/02/2026"));
    f.btnFiltroData->click();
    // The message may come through the warning callback or a dialog, so both records are searched.
    EXPECT_TRUE((avisos + dialogos.Textos()).contains(QStringLiteral("Informe uma data válida no período.")))
        << (avisos + dialogos.Textos()).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(historico.Active());
    // A valid end date is needed again before the next change of option reads the period.
    f.dtFinal->setText(QStringLiteral("31/03/2026"));

    // With an administrator every employee's rows, the one without employee too.
    dialogos.RespostasAdm << shell::TRespostaAdministrador{true, 1, QStringLiteral("admin")};
    executar(QStringLiteral("insert into configuracao default values;\n"
                            "insert into funcionario (codfuncionario, nome, senha, administrador, inativo) "
                            "values (1, 'Admin', 'admin', true, false)"));
    QTest::mouseClick(f.rbTodosUsuarios, Qt::LeftButton);
    EXPECT_TRUE(f.rbTodosUsuarios->isChecked());
    // Every row but the one outside the month, including the row whose employee is null; a plain
    // inner join would have lost it.
    EXPECT_EQ(historico.RecordCount(), 5);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// The checks work on ordinary Qt widgets that carry dynamic properties. They gather the controls
// of the form, require a value in the mandatory ones, and then look for duplicates in the table.
TEST_F(Telas, ChecksReadTheControlsPublishedProperties)
{
    ConsultaCadastro tabela(conn());
    tabela.SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro where cod = :cod"));
    connect(&tabela);
    // No district has key 0, so the query opens with its fields and no rows, ready for Append.
    tabela.ParamByName(QStringLiteral("cod"), 0);
    tabela.Open();
    dados::Consulta cidades(conn());
    cidades.SetSQL(QStringLiteral("select distinct cidade from t_bairro order by cidade"));
    cidades.Open();

    QWidget form;
    auto* lbNome = new QLabel(QStringLiteral("Nome"), &form);
    auto* edNome = new QLineEdit(&form);
    edNome->setProperty("_01Obrigatorio", true);
    // The title can be given as a label object, whose text is used, or as plain text as for the
    // city below.
    edNome->setProperty("_02Titulo", QVariant::fromValue<QObject*>(lbNome));
    edNome->setProperty("_04VerificaDuplicado", true);
    edNome->setProperty("DataSource", QVariant::fromValue<QObject*>(&tabela));
    edNome->setProperty("DataField", QStringLiteral("nome"));
    // Puts the next two controls one level deeper, to show that the walk descends into containers.
    auto* painel = new QWidget(&form);
    auto* obs = new QPlainTextEdit(painel);
    // The value is false, but the property's presence is enough to make this a register control.
    obs->setProperty("_01Obrigatorio", false);
    auto* cbCidade = new QComboBox(painel);
    cbCidade->setProperty("_01Obrigatorio", true);
    cbCidade->setProperty("_02Titulo", QStringLiteral("Cidade"));
    cbCidade->setProperty("ListSource", QVariant::fromValue<QObject*>(&cidades));
    cbCidade->setProperty("KeyField", QStringLiteral("cidade"));
    new QLineEdit(&form); // no published properties: not a register control

    const std::vector<ControleCadastro> controles = ControlesDoFormulario(&form);
    // The memo and the combo inside the panel count; the edit without properties does not.
    ASSERT_EQ(controles.size(), 3u);
    EXPECT_EQ(controles[0].Tipo, ControleCadastro::Classe::Edit);
    EXPECT_EQ(controles[0].Titulo, QStringLiteral("Nome"));
    EXPECT_EQ(controles[0].Campo, &tabela.FieldByName(QStringLiteral("nome")));
    EXPECT_EQ(controles[1].Tipo, ControleCadastro::Classe::Memo);
    EXPECT_EQ(controles[2].Tipo, ControleCadastro::Classe::Lookup);
    // A lookup is tied to its list through ListSource and KeyField; no DataSource is set for it
    // here.
    EXPECT_EQ(controles[2].CampoLista, &cidades.FieldByName(QStringLiteral("cidade")));

    // Browsing: refused silently. Inserting: the first empty mandatory control is named and focused.
    EXPECT_FALSE(VerificaCamposObrigatorios(&tabela, &form));
    // Refusing while browsing shows no message, as there is no record being entered.
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
    tabela.Append();
    EXPECT_FALSE(VerificaCamposObrigatorios(&tabela, &form));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome Não Informado"));
    // The form is never shown, so focusWidget() is asked: it tells which child would have the
    // focus.
    EXPECT_EQ(form.focusWidget(), edNome);
    edNome->setText(QStringLiteral("CENTRO"));
    EXPECT_FALSE(VerificaCamposObrigatorios(&tabela, &form));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Cidade Não Informado"));
    // The first item added to an empty combo box becomes the current one, which gives the
    // mandatory control a value.
    cbCidade->addItem(QStringLiteral("Recife"));
    EXPECT_TRUE(VerificaCamposObrigatorios(&tabela, &form));

    // The bound field's value is checked against the table, without regard to case.
    tabela.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("CENTRO"));
    EXPECT_FALSE(VerificaRegistroExistente(conn(), QStringLiteral("t_bairro"), QStringLiteral("cod"), {}, tabela, &form));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome CENTRO já Informado no Código 1"));
    tabela.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Derby"));
    edNome->setText(QStringLiteral("Derby"));
    EXPECT_TRUE(VerificaRegistroExistente(conn(), QStringLiteral("t_bairro"), QStringLiteral("cod"), {}, tabela, &form));
    // Drops the appended record, which was never posted.
    tabela.Cancel();
}

// The same checks over a form built of the data-aware controls: their own
// properties are what the walk reads.
TEST_F(Telas, ChecksReadTheDataAwareControls)
{
    ConsultaCadastro tabela(conn());
    tabela.SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro where cod = :cod"));
    connect(&tabela);
    tabela.ParamByName(QStringLiteral("cod"), 0);
    // Opened empty for its fields, as in the test before.
    tabela.Open();
    dados::Consulta cidades(conn());
    cidades.SetSQL(QStringLiteral("select distinct cidade from t_bairro order by cidade"));
    cidades.Open();

    QWidget form;
    auto* lbNome = new QLabel(QStringLiteral("Nome"), &form);
    auto* edNome = new controles::TDBEditC(&form);
    edNome->Set_01Obrigatorio(true);
    edNome->Set_02Titulo(lbNome);
    edNome->_04VerificaDuplicado = true;
    // Source and field name together bind the control, so the walk can find the field and the text
    // follows it.
    edNome->SetDataSource(&tabela);
    edNome->SetDataField(QStringLiteral("nome"));
    auto* lbCidade = new QLabel(QStringLiteral("Cidade"), &form);
    auto* cbCidade = new controles::TDBLookupComboBoxC(&form);
    cbCidade->Set_01Obrigatorio(true);
    cbCidade->Set_02Titulo(lbCidade);
    cbCidade->SetListSource(&cidades);
    cbCidade->SetKeyField(QStringLiteral("cidade"));
    cbCidade->SetListField(QStringLiteral("cidade"));
    cbCidade->SetDataSource(&tabela);
    cbCidade->SetDataField(QStringLiteral("cidade"));
    // Has neither title nor mandatory mark, yet the walk lists it by its class, with mandatory
    // false.
    auto* mObs = new controles::TDBMemoC(&form);
    mObs->SetDataSource(&tabela);
    mObs->SetDataField(QStringLiteral("nome"));

    const std::vector<ControleCadastro> controles = ControlesDoFormulario(&form);
    ASSERT_EQ(controles.size(), 3u);
    EXPECT_EQ(controles[0].Tipo, ControleCadastro::Classe::Edit);
    EXPECT_TRUE(controles[0].Obrigatorio);
    EXPECT_TRUE(controles[0].VerificaDuplicado);
    EXPECT_EQ(controles[0].Titulo, QStringLiteral("Nome"));
    EXPECT_EQ(controles[0].Campo, &tabela.FieldByName(QStringLiteral("nome")));
    EXPECT_EQ(controles[1].Tipo, ControleCadastro::Classe::Lookup);
    EXPECT_EQ(controles[1].Titulo, QStringLiteral("Cidade"));
    EXPECT_EQ(controles[1].Campo, &tabela.FieldByName(QStringLiteral("cidade")));
    // This lookup has two fields: the one it writes in the record and the key field of its list.
    EXPECT_EQ(controles[1].CampoLista, &cidades.FieldByName(QStringLiteral("cidade")));
    EXPECT_EQ(controles[2].Tipo, ControleCadastro::Classe::Memo);
    EXPECT_FALSE(controles[2].Obrigatorio);

    tabela.Append();
    EXPECT_FALSE(VerificaCamposObrigatorios(&tabela, &form));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome Não Informado"));
    EXPECT_EQ(form.focusWidget(), edNome);
    // A value reaching the field through the control counts as typed; a taken one is refused.
    tabela.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("CENTRO"));
    tabela.FieldByName(QStringLiteral("cidade")).SetValue(QStringLiteral("Recife"));
    // Setting the fields is enough, because the bound controls show the values; the plain widgets
    // of the test before needed their text set separately.
    EXPECT_TRUE(VerificaCamposObrigatorios(&tabela, &form));
    EXPECT_FALSE(VerificaRegistroExistente(conn(), QStringLiteral("t_bairro"), QStringLiteral("cod"), {}, tabela, &form));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome CENTRO já Informado no Código 1"));
    tabela.Cancel();
}

// The same text for a boolean column must appear in two different windows, so both grids go
// through one loop.
TEST_F(Telas, BooleansReadSimAndNaoInTheListAndTheSearchGrid)
{
    conn().executar(QStringLiteral("update t_bairro set ativo = false where cod = 2"));
    // The SQL is replaced to include ativo, and the parameter is bound again for the new text.
    lista->SetSQL(QStringLiteral("select cod, nome, ativo from t_bairro where cidade like :cidade order by cod"));
    lista->ParamByName(QStringLiteral("cidade"), QStringLiteral("%"));
    ListaBairro l;
    l.SetLista(lista.get());
    l.show();
    QApplication::processEvents();
    dados::Consulta pesquisa(conn());
    pesquisa.SetSQL(QStringLiteral("select cod, nome, ativo from t_bairro order by cod"));
    PesquisaBairro p(conn());
    p.SetPesquisa(&pesquisa);
    p.show();
    QApplication::processEvents();
    for (controles::TDBGridC* g : {l.DGLista, p.DGLista}) {
        // The position among the visible columns is used as the model column, which agrees just as
        // long as no column before ativo is hidden.
        const int col = int(g->ColunasVisiveis().indexOf(QStringLiteral("ativo")));
        ASSERT_GE(col, 0);
        // Row 0 is district 1, true by the column's default; row 1 is district 2, set to false
        // above.
        EXPECT_EQ(g->model()->data(g->model()->index(0, col)).toString(), QStringLiteral("Sim"));
        EXPECT_EQ(g->model()->data(g->model()->index(1, col)).toString(), QString::fromUtf8("Não"));
    }
    p.close();
}
