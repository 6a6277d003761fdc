// The report designer reached from a real list window's report button: a
// report created with a calculated column, a filter and an ordering, saved
// with history and printed over the list's rows; cancelled and built-in
// reports.

#include "relatorio_usuario_telas/relatorio_telas.h"

#include "relatorio_usuario_telas/telas_relatorio_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using namespace mesalto::relatorio_usuario;
using teste::AoAbrirModal;

namespace {

// Drives the report designer from a list window's F7 key through its report list, editor and
// search window, and checks both the windows and the rows they leave in the tables. The fixture
// replaces the service callback that opens the report list, building a designer over the live list
// and grid. Two designer hooks take the place of the interactive ends: one records the requested
// filters and accepts them, the other counts finished reports in place of real output. The tests
// read that shared record after the nested modal windows have closed. Handlers must be registered
// before the key or click that opens their window.
class DesignerTelas : public teste::TelasComBairros {
protected:
    void SetUp() override
    {
        TelasComBairros::SetUp();
        // The :minimo parameter has no value until abrirLista supplies 4, so the report runs over
        // a list that is itself filtered.
        Preparar(QStringLiteral("select codbairro, nome, taxa, obs from t_bairro where taxa > :minimo order by codbairro"));
        servicos = std::make_unique<TServicosRelatorio>(conn());
        // The callback captures the fixture, so it must not be called after the fixture is gone. A
        // new designer is built each time the list asks for its reports, so no designer state
        // carries over between openings.
        servicos->AbrirListaRelatorio = [this](const QString& modulo, const ConsultaLista& lista,
                                               const GradeImpressao& grade) {
            TDesignerRelatorio d(conn(), modulo, lista, ColunasDaGrade(*grade.Dados, grade.Colunas));
            // Returning true lets printing go on with the filter values as they stand. The vector
            // is copied because it belongs to the caller, and the tests look at it after printing
            // has ended.
            d.PedirFiltros = [this](std::vector<FiltroPedido>& f) {
                pedidos = f;
                return true;
            };
            // The report is counted and not sent anywhere, so a test can tell a completed print
            // from one stopped by a message.
            d.Saida = [this](const relatorio::Relatorio&) { ++impressos; };
            d.ChamaListaRelatorio();
        };
        TServicosRelatorio::Instalar(servicos.get());
    }
    void TearDown() override
    {
        // Instalar holds a raw pointer to the object owned by servicos, so it is cleared before
        // reset destroys that object. The connection the services were built on comes from the
        // base and goes last.
        TServicosRelatorio::Instalar(nullptr);
        servicos.reset();
        TelasComBairros::TearDown();
    }
    // The list window over rows with taxa above 4.
    std::unique_ptr<TFListaModulo> abrirLista() { return AbrirLista({QStringLiteral("minimo"), QStringLiteral("4")}); }

    std::unique_ptr<TServicosRelatorio> servicos;
    std::vector<FiltroPedido> pedidos;
    int impressos = 0;
};

} // namespace

// Follows one report through its whole life in a single pass: columns, calculated column, filter
// and ordering are added while the editor is open, then it is saved and printed.
TEST_F(DesignerTelas, AReportIsDesignedFromTheListAndPrintedOverItsRows)
{
    auto lista = abrirLista();
    bool listaAberta = false, editor = false, calculado = false, filtro = false, ordenacao = false;
    AoAbrirModal<TFListaRelatorio>(
        [&](TFListaRelatorio& lr) {
            EXPECT_EQ(lr.windowTitle(), QStringLiteral("Lista Relatório"));
            EXPECT_EQ(lr.ModuloRelatorio, QStringLiteral("Bairro"));
            EXPECT_FALSE(lr.BtnHistorico->isVisible());
            EXPECT_EQ(lr.BtnRelatorio->x(), 236);
            // F7 with no report.
            QTest::keyClick(&lr, Qt::Key_F7);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não Existe Relatório Para Ser Impresso!"));

            AoAbrirModal<TFCadastroRelatorio>(
                [&](TFCadastroRelatorio& f) {
                    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Relatório"));
                    EXPECT_FALSE(f.BtnPrimeiro->isVisible());
                    EXPECT_TRUE(f.rbRetrato->isChecked());
                    EXPECT_TRUE(f.DBCheckBox1->isChecked());
                    // Every column of the list, the hidden one too, unticked.
                    dados::Consulta& c = f.TabCampo();
                    // The four rows are codbairro, nome, taxa and obs, already present before the
                    // operator adds anything.
                    ASSERT_EQ(c.RecordCount(), 4);
                    EXPECT_TRUE(c.Locate(QStringLiteral("campo"), QStringLiteral("obs")));
                    EXPECT_EQ(c.FieldByName(QStringLiteral("visivel")).AsString(), QStringLiteral("Não"));
                    // Totals and formats only for decimal columns.
                    c.Locate(QStringLiteral("campo"), QStringLiteral("nome"));
                    EXPECT_FALSE(f.DbcTotalizar->isEnabled());
                    EXPECT_FALSE(f.DbrFormatacao->isEnabled());
                    c.Locate(QStringLiteral("campo"), QStringLiteral("codbairro"));
                    EXPECT_FALSE(f.DbcTotalizar->isEnabled());
                    c.Locate(QStringLiteral("campo"), QStringLiteral("taxa"));
                    EXPECT_TRUE(f.DbcTotalizar->isEnabled());
                    f.DbcTotalizar->setChecked(true);
                    // The tick reaches the table at once, before the report itself is saved with
                    // F9. Cancelling an editor therefore has rows to undo.
                    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatoriocampo where campo = 'taxa' and totalizar")), 1);
                    teste::RetratarRelatorio(&f, QStringLiteral("relatorio_cadastro_campos"));

                    AoAbrirModal<TFCadastroCampoCalculado>(
                        [&](TFCadastroCampoCalculado& cc) {
                            EXPECT_EQ(cc.windowTitle(), QStringLiteral("Cadastro Campo"));
                            // The combo must stand on a column before the add button is clicked,
                            // because the button inserts the title chosen here.
                            cc.DBLookupComboBoxC1->setCurrentIndex(cc.DBLookupComboBoxC1->findText(QStringLiteral("Taxa")));
                            // A caption equal to another column's in other case is refused.
                            QTest::keyClicks(cc.DBEditC1, QStringLiteral("TAXA"));
                            QTest::mouseClick(cc.btnAdicionarXXX, Qt::LeftButton);
                            QTest::mouseClick(cc.btnAdicionarXXX, Qt::LeftButton);
                            // Each click adds the quoted title with a space on both sides, so two
                            // clicks leave two spaces between the titles.
                            EXPECT_EQ(cc.DBMemoC1->toPlainText(), QStringLiteral(" \"Taxa\"  \"Taxa\" "));
                            QTest::keyClick(&cc, Qt::Key_F9);
                            EXPECT_TRUE(cc.isVisible());
                            // "TAXA" differs from the existing "Taxa" in case alone and is still
                            // refused, with the window left open for correction.
                            EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Já Existe Um Campo Com o Nome")))
                                << dialogos.Ultimo().toStdString();
                            cc.DBEditC1->setText(QStringLiteral("Dobro"));
                            // Replaces the whole expression, including the two titles inserted by
                            // the button, which had no operator between them.
                            cc.DBMemoC1->setPlainText(QStringLiteral("\"Taxa\" * 2"));
                            teste::RetratarRelatorio(&cc, QStringLiteral("relatorio_campo_calculado"));
                            QTest::keyClick(&cc, Qt::Key_F9);
                        },
                        &calculado);
                    QTest::mouseClick(f.BtnNovoCampo, Qt::LeftButton);
                    // Four columns from the list plus the calculated Dobro.
                    EXPECT_EQ(c.RecordCount(), 5);

                    f.PageControl->setCurrentIndex(1);
                    AoAbrirModal<TFCadastroFiltro>(
                        [&](TFCadastroFiltro& cf) {
                            EXPECT_EQ(cf.PageControl1->currentIndex(), 1); // the text page first
                            // No column has been chosen yet, so confirming must give a message and
                            // keep the window.
                            QTest::keyClick(&cf, Qt::Key_F9);
                            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Selecione o Filtro Para Continuar!"));
                            EXPECT_TRUE(cf.isVisible());
                            // An integer column: the numeric page, letters and commas dropped.
                            cf.DBLookupComboBoxC1->setCurrentIndex(cf.DBLookupComboBoxC1->findText(QStringLiteral("Código")));
                            EXPECT_EQ(cf.PageControl1->currentIndex(), 0);
                            QTest::keyClicks(cf.edtInteiro, QStringLiteral("1a,-2"));
                            // Typed one key at a time, "1a,-2" keeps 1, drops the letter, the
                            // comma and the minus sign, and keeps 2, which gives "12".
                            EXPECT_EQ(cf.edtInteiro->text(), QStringLiteral("12"));
                            // Going from Código to Nome switches back from the numeric page to the
                            // text page, so the page follows the column's type on each change and
                            // not just the first.
                            cf.DBLookupComboBoxC1->setCurrentIndex(cf.DBLookupComboBoxC1->findText(QStringLiteral("Nome")));
                            EXPECT_EQ(cf.PageControl1->currentIndex(), 1);
                            cf.cbString->setCurrentIndex(cf.cbString->findText(QStringLiteral("Não Contém")));
                            QTest::keyClicks(cf.edtString, QStringLiteral("Vista"));
                            teste::RetratarRelatorio(&cf, QStringLiteral("relatorio_filtro"));
                            QTest::keyClick(&cf, Qt::Key_F9);
                        },
                        &filtro);
                    QTest::mouseClick(f.BtnNovoFiltro, Qt::LeftButton);
                    EXPECT_EQ(f.ListaFiltro().RecordCount(), 1);

                    f.PageControl->setCurrentIndex(2);
                    AoAbrirModal<TFCadastroOrdenacaoRelatorio>(
                        [&](TFCadastroOrdenacaoRelatorio& co) {
                            // Each child window has its own lookup combo, so the column is chosen
                            // again here.
                            co.DBLookupComboBoxC1->setCurrentIndex(co.DBLookupComboBoxC1->findText(QStringLiteral("Taxa")));
                            co.DBCheckBox1->setChecked(true);
                            teste::RetratarRelatorio(&co, QStringLiteral("relatorio_ordenacao"));
                            QTest::keyClick(&co, Qt::Key_F9);
                        },
                        &ordenacao);
                    QTest::mouseClick(f.BtnNovoOrdenacao, Qt::LeftButton);
                    EXPECT_EQ(f.ListaOrdenacao().RecordCount(), 1);
                    teste::RetratarRelatorio(&f, QStringLiteral("relatorio_cadastro_ordenacao"));

                    f.DBEditC2->setFocus();
                    QTest::keyClicks(f.DBEditC2, QStringLiteral("Bairros caros"));
                    QTest::mouseClick(f.rbPaisagem, Qt::LeftButton);
                    // F9 saves the report and closes the editor, which lets the F1 below return
                    // with the new row in the list.
                    QTest::keyClick(&f, Qt::Key_F9);
                },
                &editor);
            QTest::keyClick(&lr, Qt::Key_F1);
            ASSERT_EQ(lr.Lista()->RecordCount(), 1);
            teste::RetratarRelatorio(&lr, QStringLiteral("relatorio_lista"));

            // F7 prints the report under the cursor over the list's rows.
            QTest::keyClick(&lr, Qt::Key_F7);
            lr.close();
        },
        &listaAberta);
    // This key starts the whole chain and returns after the report list has closed. The handler
    // above has finished by then, so the results can be read safely below.
    QTest::keyClick(lista.get(), Qt::Key_F7);
    ASSERT_TRUE(listaAberta);
    EXPECT_TRUE(editor && calculado && filtro && ordenacao);
    EXPECT_EQ(conn().executar(QStringLiteral("select nomerelatorio || '|' || orientacao || '|' || modulo from relatorio"))
                  .valor(0, 0)
                  .toString(),
              QStringLiteral("Bairros caros|Paisagem|Bairro"));
    // A column, a filter and an ordering were added as well, yet the whole report leaves one
    // insertion entry.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from historicoregistro where tipoalteracao = 'Inserção'")), 1);
    // The first F7 found no report and must not count, so the total is one. The last message is
    // printed on failure because it is likely to say why the printing stopped.
    EXPECT_EQ(impressos, 1) << dialogos.Ultimo().toStdString();
    // The designer asked for the one filter created in the editor, with the operator and the value
    // typed there.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].filtro.filtro, QStringLiteral("Não Contém"));
    EXPECT_EQ(pedidos[0].valor, QStringLiteral("Vista"));
    lista->close();
}

// Both halves must leave the tables as they were: the seeded report survives an attempt to change
// and to delete it, and a new report disappears when cancelled.
TEST_F(DesignerTelas, ACancelledNewReportLeavesNothingAndABuiltInReportRefusesChange)
{
    // Seeded without any columns, so a row found later in relatoriocampo could only come from the
    // cancelled report. It also takes key 1.
    conn().executar(QStringLiteral("insert into relatorio (nomerelatorio, modulo, orientacao, tamanhofonte, zebrado, "
                                   "numerorelatorio) values ('Padrão', 'Bairro', 'Retrato', 10, true, 1)"));
    auto lista = abrirLista();
    bool aberta = false, cancelado = false;
    AoAbrirModal<TFListaRelatorio>(
        [&](TFListaRelatorio& lr) {
            ASSERT_EQ(lr.Lista()->RecordCount(), 1);
            QTest::keyClick(&lr, Qt::Key_F2);
            EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Relatório Elaborado Pela"))) << dialogos.Ultimo().toStdString();
            // The queued yes would let an ordinary delete through, so the row that remains shows
            // the refusal does not depend on the answer.
            dialogos.Respostas << true;
            QTest::keyClick(&lr, Qt::Key_F3);
            EXPECT_EQ(lr.Lista()->RecordCount(), 1);

            AoAbrirModal<TFCadastroRelatorio>(
                [&](TFCadastroRelatorio& f) {
                    // The key is drawn on opening. The four column rows exist by now too, so
                    // cancelling has to remove them as well as return the key.
                    EXPECT_EQ(f.Codigo(), 2);
                    EXPECT_EQ(f.TabCampo().RecordCount(), 4);
                    QTest::keyClick(&f, Qt::Key_F10);
                },
                &cancelado);
            QTest::keyClick(&lr, Qt::Key_F1);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
            EXPECT_EQ(lr.Lista()->RecordCount(), 1);
            lr.close();
        },
        &aberta);
    QTest::keyClick(lista.get(), Qt::Key_F7);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatorio")), 1);
    // The four rows seen in the editor must be gone, not left behind without a report.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatoriocampo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from historicoregistro")), 0);
    // The cancelled report had drawn 2, so getting 2 again shows it was given back. A key that was
    // lost would make this 3.
    EXPECT_EQ(Contar(QStringLiteral("select nextval('relatorio_codrelatorio_seq')")), 2);
    lista->close();
}

// Changing and deleting follow different rules for a column that came from the list window: the
// first is refused, the second goes through.
TEST_F(DesignerTelas, OnlyACalculatedColumnIsEditedButAnyColumnIsDeletedAndHistoryNamesTheReportModule)
{
    auto lista = abrirLista();
    bool aberta = false, editor = false, abriuCampo = false;
    AoAbrirModal<TFListaRelatorio>(
        [&](TFListaRelatorio& lr) {
            EXPECT_EQ(lr.Modulo, QStringLiteral("Relatório"));
            AoAbrirModal<TFCadastroRelatorio>(
                [&](TFCadastroRelatorio& f) {
                    dados::Consulta& c = f.TabCampo();
                    ASSERT_EQ(c.RecordCount(), 4);
                    ASSERT_TRUE(c.Locate(QStringLiteral("campo"), QStringLiteral("nome")));
                    // This window is not expected. The handler is there so that, should it open by
                    // mistake, it is closed and flagged, and the test fails instead of hanging in
                    // a modal loop.
                    AoAbrirModal<TFCadastroCampoCalculado>([&](TFCadastroCampoCalculado& cc) { cc.close(); },
                                                           &abriuCampo);
                    QTest::mouseClick(f.BtnAlterarCampo, Qt::LeftButton);
                    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Apenas Campo Calculado Pode Ser Alterado!"));
                    // a column of the list window is deleted like a calculated one
                    ASSERT_TRUE(c.Locate(QStringLiteral("campo"), QStringLiteral("nome")));
                    dialogos.Respostas << true;
                    QTest::mouseClick(f.BtnApagarCampo, Qt::LeftButton);
                    // The last message is the question itself, so no refusal followed the yes.
                    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Deseja Excluir O Registro Selecionado?"));
                    EXPECT_EQ(c.RecordCount(), 3);
                    EXPECT_FALSE(c.Locate(QStringLiteral("campo"), QStringLiteral("nome")));
                    f.DBEditC2->setFocus();
                    QTest::keyClicks(f.DBEditC2, QStringLiteral("Sem nome"));
                    QTest::keyClick(&f, Qt::Key_F9);
                },
                &editor);
            QTest::keyClick(&lr, Qt::Key_F1);
            lr.close();
        },
        &aberta);
    QTest::keyClick(lista.get(), Qt::Key_F7);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(editor);
    // The flag stays false because the refusal came before the window was opened.
    EXPECT_FALSE(abriuCampo);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatoriocampo where campo = 'nome'")), 0);
    // Of the four list columns, codbairro, taxa and obs remain after the save.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatoriocampo")), 3);
    // The report belongs to the list of Bairro, but its history is filed under the module
    // Relatório, the value checked in lr.Modulo above.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from historicoregistro where modulo = 'Relatório' "
                                    "and tabelabanco = 'relatorio'")),
              1);
    lista->close();
}

// Covers the search window opened with F4, including what it hands back to the report list when a
// report is chosen.
TEST_F(DesignerTelas, TheSearchWindowListsTheModulesReportsCreatesPrintsAndPositionsTheList)
{
    // Two reports are seeded, and the one of Cliente must stay out of the search and of the report
    // list.
    conn().executar(QStringLiteral("insert into relatorio (nomerelatorio, modulo, orientacao, tamanhofonte, zebrado, "
                                   "numerorelatorio) values ('Padrão', 'Bairro', 'Retrato', 10, true, 1), "
                                   "('Outro módulo', 'Cliente', 'Retrato', 10, true, 0)"));
    auto lista = abrirLista();
    bool aberta = false, pesquisa = false, editor = false;
    int novo = 0;
    AoAbrirModal<TFListaRelatorio>(
        [&](TFListaRelatorio& lr) {
            EXPECT_TRUE(lr.BtnPesquisa->isVisible());
            AoAbrirModal<TFPesquisaRelatorio>(
                [&](TFPesquisaRelatorio& p) {
                    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Relatório"));
                    EXPECT_EQ(p.ModuloRelatorio, QStringLiteral("Bairro"));
                    // Only this module's reports.
                    ASSERT_EQ(p.Pesquisa()->RecordCount(), 1);
                    AoAbrirModal<TFCadastroRelatorio>(
                        [&](TFCadastroRelatorio& f) {
                            // The key is kept outside the handlers because the search window and
                            // the report list are both compared with it after the editor has
                            // closed.
                            novo = f.Codigo();
                            f.DBEditC2->setFocus();
                            QTest::keyClicks(f.DBEditC2, QStringLiteral("Pelo nome"));
                            QTest::keyClick(&f, Qt::Key_F9);
                        },
                        &editor);
                    QTest::mouseClick(p.BtnNovo, Qt::LeftButton);
                    // Saved from here: the search grid is refreshed and stands on the new report.
                    ASSERT_EQ(p.Pesquisa()->RecordCount(), 2);
                    EXPECT_EQ(p.Pesquisa()->FieldByName(QStringLiteral("codrelatorio")).AsInteger(), novo);
                    teste::RetratarRelatorio(&p, QStringLiteral("relatorio_pesquisa"));
                    // The print button prints the chosen report over the list's rows, not the grid.
                    QTest::mouseClick(p.BtnImprimir, Qt::LeftButton);
                    EXPECT_EQ(impressos, 1) << dialogos.Ultimo().toStdString();
                    // A built-in report still refuses change from here.
                    p.Pesquisa()->First();
                    QTest::mouseClick(p.BtnAlterar, Qt::LeftButton);
                    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Relatório Elaborado Pela")));
                    p.Pesquisa()->Last();
                    QTest::keyClick(&p, Qt::Key_F9);
                },
                &pesquisa);
            // The list cursor is put on the seeded report first. Ending on the new one is then the
            // effect of the choice made in the search and not of where the cursor already was.
            lr.Lista()->First();
            QTest::keyClick(&lr, Qt::Key_F4);
            // The list stands on the report chosen in the search.
            ASSERT_EQ(lr.Lista()->RecordCount(), 2);
            EXPECT_EQ(lr.Lista()->FieldByName(QStringLiteral("codrelatorio")).AsInteger(), novo);
            lr.close();
        },
        &aberta);
    QTest::keyClick(lista.get(), Qt::Key_F7);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(pesquisa && editor);
    // The refused change neither removed nor duplicated the seeded report.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from relatorio where modulo = 'Bairro'")), 2);
}
