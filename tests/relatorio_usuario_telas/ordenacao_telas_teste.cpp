// Saved orderings maintained from a real list window's "Ordenação" item:
// the orderings of its module, their fields chosen from the grid's visible
// columns, moves, the refused deletes, and the list sorted by the result.

#include "relatorio_usuario_telas/ordenacao_telas.h"

#include "relatorio_usuario_telas/telas_relatorio_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using namespace mesalto::relatorio_usuario;
using teste::AoAbrirModal;

namespace {

// Drives the saved-ordering windows through real key presses and clicks, then reads the tables
// back to see what was stored. The fixture prepares a neighbourhood list and installs the ordering
// services on the same connection, so a list window can reach the ordering windows. Handlers for
// modal windows are registered before the action that opens them, innermost last, and a flag tells
// whether each flagged one ran. One scenario builds an ordering and sorts the list by it; the
// other starts from seeded rows and covers a gap in the positions and a cancelled record. Keys are
// compared as literal numbers, so both depend on sequences starting at 1.
class OrdenacaoTelas : public teste::TelasComBairros {
protected:
    void SetUp() override
    {
        TelasComBairros::SetUp();
        // These four columns become the grid's columns, and so the candidates for an ordering. The
        // query sorts by codbairro, which gives the list a known order before an ordering is
        // applied.
        Preparar(QStringLiteral("select codbairro, nome, taxa, obs from t_bairro order by codbairro"));
        servicos = std::make_unique<TServicosOrdenacao>(conn());
        // Instalar receives a raw pointer while ownership stays in the fixture, so the object has
        // to live as long as windows opened by the test may use it.
        TServicosOrdenacao::Instalar(servicos.get());
    }
    void TearDown() override
    {
        servicos.reset();
        TelasComBairros::TearDown();
    }
    QStringList campos()
    {
        // Linhas gives one string per row with the values joined by "|", for instance
        // "taxa|Taxa|true|1". The field key breaks ties, so two rows that wrongly shared a
        // position would still come out in a stable order. There is no filter by ordering, so a
        // test may have fields in just one.
        return Linhas(QStringLiteral("select campo, caption, decrescente, posicao from ordenacaocampo "
                                     "order by posicao, codordenacaocampo"));
    }
    // A new field through the field list's F1: column `caption`, descending or not.
    void novoCampo(TFListaCampos_Ordenacao* lista, const QString& caption, bool decrescente, bool* aberto,
                   const std::function<void(TFCadastroCampos_Ordenacao&)>& antes = {})
    {
        // The handler is registered first because the F1 below opens a modal window and does not
        // return until that window closes. The handler must therefore end with the window closed.
        AoAbrirModal<TFCadastroCampos_Ordenacao>(
            [caption, decrescente, antes](TFCadastroCampos_Ordenacao& f) {
                // An empty std::function converts to false, and calling it would throw, so the
                // default argument needs this guard. The hook runs before any input, while the
                // combo still shows its initial state.
                if (antes)
                    antes(f);
                const int i = f.cbColuna->findText(caption);
                f.cbColuna->setCurrentIndex(i);
                // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal
                // is raised by hand to make the window react as it would to an operator.
                emit f.cbColuna->activated(i);
                f.cbDecrescente->setChecked(decrescente);
                QTest::keyClick(&f, Qt::Key_F9);
                // A refused save leaves the window open. F10 then cancels it, otherwise the modal
                // loop would never end and the test would hang.
                if (f.isVisible())
                    QTest::keyClick(&f, Qt::Key_F10);
            },
            aberto);
        QTest::keyClick(lista, Qt::Key_F1);
    }

    std::unique_ptr<TServicosOrdenacao> servicos;
};

} // namespace

TEST_F(OrdenacaoTelas, AListWindowsOrderingItemMaintainsItsOrderingsAndTheListSortsByThem)
{
    // This row of another module serves two checks: it must not appear in the list for Bairro, yet
    // its name must still block a new ordering called the same.
    conn().executar(QStringLiteral("insert into ordenacao (modulo, nomeordenacao) values ('Cidade', 'Por taxa')"));
    TFListaModulo lista(*bairros);
    lista.setWindowTitle(QStringLiteral("Bairros"));
    lista.show();
    QApplication::processEvents();
    ASSERT_EQ(bairros->Lista().RecordCount(), 4);
    // The column settings are edited in a local copy and take effect when AplicarColunasGrade
    // receives them. Hiding obs here is what later leaves three titles, not four, in the field
    // window's combo.
    auto colunas = lista.DGLista->ColunasGrade();
    for (auto& c : colunas)
        c.Visivel = c.Campo != QLatin1String("obs");
    lista.DGLista->AplicarColunasGrade(colunas);
    ASSERT_FALSE(lista.DGLista->ColunasVisiveis().contains(QStringLiteral("obs")));

    bool listaAberta = false, cadastroAberto = false, campo1 = false, campo2 = false, repetido = false;
    AoAbrirModal<TFListaOrdenacao>(
        [&](TFListaOrdenacao& lo) {
            EXPECT_EQ(lo.windowTitle(), QStringLiteral("Lista Ordenação Filtro"));
            EXPECT_EQ(lo.ModuloOrigem, QStringLiteral("Bairro"));
            EXPECT_EQ(lo.Lista()->RecordCount(), 0); // another window's ordering is not listed
            EXPECT_FALSE(lo.BtnPesquisa->isVisible());
            AoAbrirModal<TFCadastroOrdenacao>(
                [&](TFCadastroOrdenacao& f) {
                    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro Ordenação Filtro"));
                    EXPECT_FALSE(f.Panel1->isEnabled()); // no fields before the first save
                    EXPECT_FALSE(f.BtnPrimeiro->isVisible());
                    // A fatal assertion inside a handler returns from that lambda alone and not
                    // from the test, so the checks after the modal call still run.
                    ASSERT_NE(f.ListaCampos(), nullptr);
                    // The name is unique across modules.
                    QTest::keyClicks(f.edNome, QStringLiteral("POR TAXA"));
                    QTest::keyClick(&f, Qt::Key_F9);
                    // The seeded name is "Por taxa" and the typed one "POR TAXA", so the refusal
                    // also shows that the comparison ignores case.
                    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Nome Ordenação POR TAXA já Informado")))
                        << dialogos.Ultimo().toStdString();
                    // Typed keys are added to what the edit already holds, so the refused name has
                    // to be removed first.
                    f.edNome->clear();
                    QTest::keyClicks(f.edNome, QStringLiteral("Taxa e nome"));
                    // This tick is read back at the end as posicionainiciolista = true.
                    QTest::mouseClick(f.cbPosicionar, Qt::LeftButton);
                    QTest::keyClick(&f, Qt::Key_F9);
                    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
                    EXPECT_TRUE(f.isVisible()); // stays open, now taking fields
                    EXPECT_TRUE(f.Panel1->isEnabled());
                    EXPECT_TRUE(f.BtnSair->isVisible());

                    TFListaCampos_Ordenacao* campos = f.ListaCampos();
                    // The handler of this cadastro window is still running while the field window
                    // opens on top of it, so the modal calls nest: list, ordering, field.
                    novoCampo(campos, QStringLiteral("Taxa"), true, &campo1, [](TFCadastroCampos_Ordenacao& c) {
                        // Only the grid's visible columns, by title.
                        QStringList itens;
                        for (int i = 0; i < c.cbColuna->count(); ++i)
                            itens << c.cbColuna->itemText(i);
                        EXPECT_EQ(itens, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"),
                                                      QStringLiteral("Taxa")}));
                        teste::RetratarRelatorio(&c, QStringLiteral("ordenacao_campo"));
                    });
                    novoCampo(campos, QStringLiteral("Nome"), false, &campo2);
                    // The same column twice in one ordering is refused and the window stays.
                    novoCampo(campos, QStringLiteral("Taxa"), false, &repetido, [&](TFCadastroCampos_Ordenacao& c) {
                        // The check hangs on the button's click because novoCampo cancels the
                        // window right after F9, which would be too late to see it still open.
                        // Slots run in the order they were connected, so this one runs after the
                        // window's own and finds the message already shown. It relies on F9 going
                        // through the button.
                        QObject::connect(c.BtnConfirmar, &QToolButton::clicked, &c, [&] {
                            EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Coluna Taxa já Informado no Código")))
                                << dialogos.Ultimo().toStdString();
                            EXPECT_TRUE(c.isVisible());
                        });
                    });
                    // Three fields were attempted and the repeated Taxa was refused, which leaves
                    // two.
                    EXPECT_EQ(campos->Lista()->RecordCount(), 2);
                    teste::RetratarRelatorio(&f, QStringLiteral("ordenacao_cadastro"));

                    // "Subir" on the first does nothing; on the second swaps the two.
                    campos->Lista()->First();
                    QTest::mouseClick(campos->BtnSubir, Qt::LeftButton);
                    EXPECT_EQ(campos->Lista()->FieldByName(QStringLiteral("campo")).AsString(), QStringLiteral("taxa"));
                    campos->Lista()->Last();
                    // The cursor is on nome, the last row, so this move down changes nothing. The
                    // next click takes nome to position 1 and RecNo 1 shows the cursor following
                    // it. The last move down restores taxa 1, nome 2, the order expected at the
                    // end of the test.
                    QTest::mouseClick(campos->BtnDescer, Qt::LeftButton);
                    QTest::mouseClick(campos->BtnSubir, Qt::LeftButton);
                    EXPECT_EQ(campos->Lista()->RecNo(), 1);
                    QTest::mouseClick(campos->BtnDescer, Qt::LeftButton);
                    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
                },
                &cadastroAberto);
            QTest::keyClick(&lo, Qt::Key_F1);
            EXPECT_EQ(lo.Lista()->RecordCount(), 1);
            teste::RetratarRelatorio(&lo, QStringLiteral("ordenacao_lista"));

            // An ordering with fields is kept and nothing is written.
            const int historicos = Linhas(QStringLiteral("select 1 from historicoregistro")).size();
            // The answer is queued before F3 because the confirmation is asked while the key is
            // being handled. Accepting it shows that the refusal comes from the ordering having
            // fields and not from the operator saying no.
            dialogos.Respostas << true;
            QTest::keyClick(&lo, Qt::Key_F3);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!"));
            EXPECT_EQ(lo.Lista()->RecordCount(), 1);
            // The count is compared with the one taken just before, since the earlier saves may
            // have left history rows of their own.
            EXPECT_EQ(Linhas(QStringLiteral("select 1 from historicoregistro")).size(), historicos);
            lo.close();
        },
        &listaAberta);
    lista.Ordenao1Click();
    // If the window had not opened, the expectations in its handler would have been skipped
    // without a failure. The flags turn that into one.
    ASSERT_TRUE(listaAberta);
    ASSERT_TRUE(cadastroAberto);
    EXPECT_TRUE(campo1 && campo2 && repetido);
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("taxa|Taxa|true|1"), QStringLiteral("nome|Nome|false|2")}));
    EXPECT_EQ(Linhas(QStringLiteral("select modulo, nomeordenacao, posicionainiciolista from ordenacao "
                                    "where modulo = 'Bairro'")),
              QStringList{QStringLiteral("Bairro|Taxa e nome|true")});

    // Back in the list: its combo offers the new ordering, which sorts the grid.
    ASSERT_EQ(lista.dblOrdenacao->count(), 1);
    emit lista.dblOrdenacao->activated(0); // the operator's pick
    dados::Consulta& l = bairros->Lista();
    QStringList ordem;
    for (l.First(); !l.Eof(); l.Next())
        ordem << l.FieldByName(QStringLiteral("nome")).AsString();
    // Taxa descending decides first and nome settles ties. Jardim before Centro is not
    // alphabetical, so a sort by name alone would fail here, as would one that ignored the
    // descending flag for differing rates.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("Boa Vista"), QStringLiteral("Jardim"), QStringLiteral("Centro"),
                                  QStringLiteral("Vila")}));
    lista.close();
}

// Starts from an ordering seeded straight into the tables, which allows exact positions, and
// reopens it for change instead of creating it through the windows.
TEST_F(OrdenacaoTelas, MovesBesideAGapAndCancelledOrderingsGiveTheirKeyBack)
{
    conn().executar(QStringLiteral("insert into ordenacao (modulo, nomeordenacao) values ('Bairro', 'Tres')"));
    // The fields refer to ordering 1, the key the insert above draws from a fresh sequence.
    conn().executar(QStringLiteral("insert into ordenacaocampo (codordenacao, campo, caption, posicao) values "
                                   "(1, 'codbairro', 'Código', 1), (1, 'nome', 'Nome', 2), (1, 'taxa', 'Taxa', 3)"));
    TFListaModulo lista(*bairros);
    lista.show();
    QApplication::processEvents();

    bool aberto = false, cancelado = false;
    AoAbrirModal<TFListaOrdenacao>(
        [&](TFListaOrdenacao& lo) {
            // A new ordering cancelled: its key goes back to the sequence.
            AoAbrirModal<TFCadastroOrdenacao>(
                [&](TFCadastroOrdenacao& f) {
                    // The key is taken as soon as the window opens, before a save: the seeded
                    // ordering has 1, so this one gets 2.
                    EXPECT_EQ(f.Tabela()->FieldByName(QStringLiteral("codordenacao")).AsInteger(), 2);
                    QTest::keyClick(&f, Qt::Key_F10);
                },
                &cancelado);
            QTest::keyClick(&lo, Qt::Key_F1);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));

            AoAbrirModal<TFCadastroOrdenacao>([&](TFCadastroOrdenacao& f) {
                EXPECT_TRUE(f.Panel1->isEnabled());
                TFListaCampos_Ordenacao* c = f.ListaCampos();
                ASSERT_EQ(c->Lista()->RecordCount(), 3);
                // Delete the field at position 2; the one at 3 moving up lands at 2 alone.
                c->Lista()->SetRecNo(2);
                // Deleting nome leaves positions 1 and 3. Taxa at 3 then moves up to the free 2,
                // and codbairro keeps 1; a plain swap with the row above would have given taxa
                // position 1.
                dialogos.Respostas << true;
                QTest::keyClick(c, Qt::Key_F3);
                c->Lista()->Last();
                QTest::mouseClick(c->BtnSubir, Qt::LeftButton);
                EXPECT_EQ(campos(), (QStringList{QStringLiteral("codbairro|Código|false|1"),
                                                 QStringLiteral("taxa|Taxa|false|2")}));
                // "Descer" on the last does nothing.
                c->Lista()->Last();
                QTest::mouseClick(c->BtnDescer, Qt::LeftButton);
                EXPECT_EQ(c->Lista()->FieldByName(QStringLiteral("campo")).AsString(), QStringLiteral("taxa"));
                QTest::keyClick(&f, Qt::Key_F10);
                // The modal call returns when this window is gone, so the exit button is used if
                // F10 has not closed it.
                if (f.isVisible())
                    QTest::mouseClick(f.BtnSair, Qt::LeftButton);
            });
            QTest::keyClick(&lo, Qt::Key_F2);
            lo.close();
        },
        &aberto);
    lista.Ordenao1Click();
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(cancelado);
    // The cancelled window had drawn 2. Drawing 2 again proves the key was returned; without that
    // the sequence would answer 3. The query itself consumes a value, so it comes last.
    EXPECT_EQ(conn().executar(QStringLiteral("select nextval('ordenacao_codordenacao_seq')")).valor(0, 0).toInt(), 2);
    lista.close();
}
