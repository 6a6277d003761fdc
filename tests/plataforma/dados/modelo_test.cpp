/*
 * Checks the Qt table model that presents a dataset, from its visible columns and display texts to
 * the signals it sends when the dataset changes. Changes are made on the dataset and observed on
 * the model, which has to follow edits, filters, sorting and closing by itself. Qt's own model
 * tester runs alongside in two tests and aborts on a breach of the model contract. Model rows and
 * columns count from 0, while dataset record numbers count from 1.
 */
#include "plataforma/dados/modelo_conjunto.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::dados;

namespace {

// Gives each test a fresh dataset with three rows and leaves the cursor on the last one. The model
// is a local of the test body, so it is destroyed before the dataset it points to.
class ModeloConjuntoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ds.AdicionarCampo("codigo", TipoCampo::Inteiro32).SetDisplayLabel("Código");
        // The hidden field sits between visible ones, so model columns and field positions differ:
        // the name is field 2 but column 1.
        ds.AdicionarCampo("interno", TipoCampo::Texto).SetVisible(false);
        ds.AdicionarCampo("nome", TipoCampo::Texto);
        ds.AdicionarCampo("valor", TipoCampo::Moeda);
        ds.Open();
        ds.AppendRecord({1, "x", "Mesa 1", "10,5"});
        ds.AppendRecord({2, "y", "Balcão", "3"});
        ds.AppendRecord({3, "z", "Mesa 2", QVariant()});
    }
    ConjuntoDados ds;
};

TEST_F(ModeloConjuntoTeste, MostraCamposVisiveisComTextoDeExibicao) {
    ModeloConjunto m(&ds);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 3);
    // The header uses the display label where one was set and the field name otherwise, as the
    // next check shows.
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "nome");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "R$ 10,50");
    EXPECT_EQ(m.data(m.index(2, 2)).toString(), "");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QString::fromUtf8("Balcão"));
    // The edit role returns the typed value, while the default role returns the formatted text.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::EditRole).toInt(), 1);
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.colunaDoCampo("NOME"), 1);
    EXPECT_EQ(m.colunaDoCampo("interno"), -1);
}

TEST(ModeloConjuntoBooleanos, ListasMostramSimENaoEOTextoGuardadoSegueTrueFalse) {
    ConjuntoDados ds;
    ds.AdicionarCampo("nome", TipoCampo::Texto);
    ds.AdicionarCampo("ativo", TipoCampo::Booleano);
    // The pair gives the text for true first and for false second.
    ds.AdicionarCampo("situacao", TipoCampo::Booleano).SetDisplayValues(QString::fromUtf8("Aberta;Fechada"));
    ds.Open();
    ds.AppendRecord({"a", true, true});
    ds.AppendRecord({"b", false, false});
    ds.AppendRecord({"c", QVariant(), QVariant()});
    ModeloConjunto m(&ds);
    struct Caso { int linha, coluna; const char* texto; };
    // The third row holds nulls, which must show as empty text and not as the word for false.
    for (const Caso& c : {Caso{0, 1, "Sim"}, Caso{1, 1, "Não"}, Caso{2, 1, ""}, Caso{0, 2, "Aberta"},
                          Caso{1, 2, "Fechada"}, Caso{2, 2, ""}})
        EXPECT_EQ(m.data(m.index(c.linha, c.coluna)).toString(), QString::fromUtf8(c.texto)) << c.linha << c.coluna;
    EXPECT_EQ(m.data(m.index(0, 1), Qt::EditRole), QVariant(true));
    ds.First();
    EXPECT_EQ(ds.FieldByName("ativo").DisplayText(), "Sim");
    // the stored text (settings, filters) stays the Boolean's own
    EXPECT_EQ(ds.FieldByName("ativo").AsString(), "True");
    // a half pair falls back to the rule
    ds.FieldByName("situacao").SetDisplayValues("Aberta");
    EXPECT_EQ(ds.FieldByName("situacao").DisplayText(), "Sim");
}

TEST_F(ModeloConjuntoTeste, SegueEdicaoFiltroOrdenacaoEFechamento) {
    ModeloConjunto m(&ds);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName("nome").SetValue("Balcão 2");
    ds.Post();
    // Opening the edit, setting the value and posting must produce one change signal in total,
    // pointing at the edited row: record 2 is model row 1.
    ASSERT_EQ(mudou.count(), 1);
    EXPECT_EQ(mudou.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QString::fromUtf8("Balcão 2"));

    ds.DefinirFiltroExpressao("busca", "nome like 'mesa%'");
    // A filter changes the set of rows, so it is announced as a reset rather than as changed data.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 2);
    ds.SetIndexFieldNames("codigo DESC");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "Mesa 2");

    // while disabled the model holds its count; one reset at the end
    reset.clear();
    ds.DisableControls();
    ds.RemoverFiltro("busca");
    ds.Last();
    // With codes in descending order the last row is code 1, so this removes "Mesa 1". Removing
    // the filter gave three rows and the delete leaves two.
    ds.Delete();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(reset.count(), 0);
    ds.EnableControls();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 2);

    ds.Append();
    ds.FieldByName("codigo").SetValue(9);
    ds.Post();
    EXPECT_EQ(m.rowCount(), 3);
    ds.Close();
    EXPECT_EQ(m.rowCount(), 0);
    ds.Open();
    // Close discards the in-memory records, so opening again starts from an empty table.
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(ModeloConjuntoTeste, AvisaALinhaCorrente) {
    ModeloConjunto m(&ds);
    QSignalSpy linha(&m, &ModeloConjunto::linhaCorrenteMudou);
    ds.Last();
    // The cursor is already on the third row after the setup, and Last is still expected to
    // announce it, as zero-based row 2.
    ASSERT_GE(linha.count(), 1);
    EXPECT_EQ(linha.last().at(0).toInt(), 2);
}

} // namespace
