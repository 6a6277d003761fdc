// The classic item and table dialogs offscreen.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/dialogos_itens.h"
#include "retrato.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "controles/grid/db_grid.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

class DialogosItens : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    }
    void TearDown() override {
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    mesa::teste_classica::PerguntasClassicasFalsas p;
};

TEST_F(DialogosItens, ObservacaoEAcrescimos) {
    conn().executar(QStringLiteral("insert into observacoes (codproduto, observacao) values (2, 'sem cebola'), "
                                   "(2, 'ao ponto')"));
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, tipo, inativo) "
                                   "values (30, 'Queijo', 1.5, 1, 'Acréscimo', false)"));
    TFGetObsProduto obs(conn(), 2);
    obs.show();
    QApplication::processEvents();
    ASSERT_EQ(obs.Lista()->model()->rowCount(), 2);
    EXPECT_TRUE(obs.Lista()->isVisible());
    EXPECT_FALSE(obs.Lista()->verticalHeader()->isVisible());
    // A click on the check box marks the row, a second one unmarks it.
    const QRect caixa0 = obs.Lista()->visualRect(obs.Lista()->model()->index(0, 0));
    QTest::mouseClick(obs.Lista()->viewport(), Qt::LeftButton, {}, caixa0.center());
    EXPECT_EQ(obs.MontaOBS(), QStringLiteral("\"ao ponto\""));
    QTest::mouseClick(obs.Lista()->viewport(), Qt::LeftButton, {}, caixa0.center());
    EXPECT_EQ(obs.MontaOBS(), QString());
    // A click on the text leaves the mark alone.
    const QRect texto1 = obs.Lista()->visualRect(obs.Lista()->model()->index(1, 1));
    QTest::mouseClick(obs.Lista()->viewport(), Qt::LeftButton, {}, texto1.center());
    EXPECT_EQ(obs.MontaOBS(), QString());
    obs.Marcar(1, true);  // "sem cebola" (by text)
    QTest::keyClicks(obs.mObs(), QStringLiteral("bem passado"));
    Retratar(&obs, QStringLiteral("classica_obs_produto"));
    EXPECT_EQ(obs.MontaOBS(), QStringLiteral("\"sem cebola\",\"bem passado\""));
    TFGetObsProduto semLista(conn(), 1);
    semLista.show();
    EXPECT_FALSE(semLista.Lista()->isVisible());
    EXPECT_EQ(semLista.MontaOBS(), QString());

    TFGetAcrescimoProduto a(conn());
    a.show();
    QApplication::processEvents();
    const QAbstractItemModel* m = a.Grade()->model();
    ASSERT_EQ(m->rowCount(), 2);  // Bacon 3,00 and Queijo 1,50
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("3,00"));
    QTest::keyClicks(a.Busca(), QStringLiteral("qu"));
    EXPECT_EQ(a.Grade()->currentIndex().row(), 1);
    // The + and − cells: − never goes below 0, the row shows the count.
    const auto clicar = [&](int linha, int coluna) {
        QTest::mouseClick(a.Grade()->viewport(), Qt::LeftButton, {},
                          a.Grade()->visualRect(m->index(linha, coluna)).center());
    };
    clicar(1, 4);
    clicar(1, 3);
    clicar(1, 3);
    clicar(1, 4);
    clicar(1, 0);  // the name does nothing
    EXPECT_EQ(m->index(1, 2).data().toInt(), 1);
    a.Somar(1, -1);
    EXPECT_EQ(m->index(1, 2).data().toInt(), 0);
    a.Somar(1, 1);
    a.Somar(1, 1);
    a.Somar(0, 1);
    a.Somar(0, -1);
    a.Somar(0, -1);
    a.Somar(0, 1);
    Retratar(&a, QStringLiteral("classica_acrescimos"));
    const auto l = a.MontaListaAcrescimo();
    EXPECT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(a.ValorAcrescimos, 6.0);
}

TEST_F(DialogosItens, QuantidadePrecoECliente) {
    domain::TProdutoPedido item;
    item.Codprodutopedido = 3;
    item.Quantidade = 1;
    item.Valorunitario = 10;
    TFAlterarValorItem q(item, false, p);
    q.show();
    q.Valor()->setValue(0);
    q.Confirmar();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("A quantidade digitada deve ser maior do que 0."));
    EXPECT_TRUE(q.isVisible());
    q.Valor()->setValue(0.125);
    Retratar(&q, QStringLiteral("classica_alterar_quantidade"));
    q.Confirmar();
    EXPECT_FALSE(q.isVisible());
    EXPECT_DOUBLE_EQ(item.Valortotal, 1.25);

    conn().executar(QStringLiteral("update configuracao2 set app_informartelefoneclienteaberturamesa = true"));
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    abrir(1);
    auto mesa = ctrl->CarregarMesa(1);
    mesa->TelefoneCliente.clear();
    TFAlterarNomeCliente c(*ctrl, *mesa, p);
    c.show();
    QApplication::processEvents();
    EXPECT_EQ(c.lbNomeMesa()->text(), QStringLiteral("Mesa 1"));
    c.edtTelefone()->clear();
    c.Confirmar();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe o Telefone do Cliente"));
    c.edtTelefone()->setText(QStringLiteral("11987654321"));
    c.Confirmar();
    EXPECT_EQ(c.result(), QDialog::Accepted);
}

} // namespace
} // namespace mesalto::mesa_classica_telas
