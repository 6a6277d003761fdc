#include "plataforma/dados/modelo_conjunto.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::dados;

namespace {

class ModeloConjuntoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ds.AdicionarCampo("codigo", TipoCampo::Inteiro32).SetDisplayLabel("Código");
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
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "nome");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "R$ 10,50");
    EXPECT_EQ(m.data(m.index(2, 2)).toString(), "");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QString::fromUtf8("Balcão"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::EditRole).toInt(), 1);
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.colunaDoCampo("NOME"), 1);
    EXPECT_EQ(m.colunaDoCampo("interno"), -1);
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
    ASSERT_EQ(mudou.count(), 1);
    EXPECT_EQ(mudou.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QString::fromUtf8("Balcão 2"));

    ds.DefinirFiltroExpressao("busca", "nome like 'mesa%'");
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 2);
    ds.SetIndexFieldNames("codigo DESC");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "Mesa 2");

    // while disabled the model holds its count; one reset at the end
    reset.clear();
    ds.DisableControls();
    ds.RemoverFiltro("busca");
    ds.Last();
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
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(ModeloConjuntoTeste, AvisaALinhaCorrente) {
    ModeloConjunto m(&ds);
    QSignalSpy linha(&m, &ModeloConjunto::linhaCorrenteMudou);
    ds.Last();
    ASSERT_GE(linha.count(), 1);
    EXPECT_EQ(linha.last().at(0).toInt(), 2);
}

} // namespace
