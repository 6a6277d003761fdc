// "Reabrir Mesa" offscreen: closed and cancelled orders, colours, reopen.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/reabrir_mesa.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

class ReabrirTela : public mesa::teste_mesa::MesaTeste {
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

TEST_F(ReabrirTela, ListaCoresEReabre) {
    using namespace mesa::teste_mesa;
    // An order cancelled, then one closed with an item moved in from table 3.
    const int cancelado = abrir(1);
    lancar(1, cancelado, {{Coca, 1, 5}});
    ctrl->CancelarMesa(1, QStringLiteral("DESISTIU"), false);
    const int pedido = abrir(1);
    const int origem = abrir(3);
    const auto seqs = lancar(3, origem, {{Burger, 1, 20}});
    lancar(1, pedido, {{Coca, 2, 5}});
    ctrl->TransferirItem(3, 1, seqs.first());
    // A printed item keeps its origin table when it moves.
    conn().executar(QStringLiteral("update produtopedido set codmesaorigem = 3 where codpedido = :p and codproduto = 2"),
                    {{QStringLiteral("p"), pedido}});
    ctrl->CancelaItem(1, pedido, valor(QStringLiteral("select min(sequencia) from produtopedido where codpedido = :p"),
                                       {{QStringLiteral("p"), pedido}})
                                     .toInt(),
                      QStringLiteral("ERRO"));
    ASSERT_EQ(ctrl->Fechar(1, pedido)->Acao, QStringLiteral("Lancamento Finalizado"));

    TFReabrirMesa f(*ctrl, p, {});
    f.show();
    QApplication::processEvents();
    f.Botao(QStringLiteral("Pesquisar"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione uma Mesa."));
    f.dblMesa()->setCurrentIndex(0);
    f.Botao(QStringLiteral("Pesquisar"))->click();
    ASSERT_EQ(f.dgListaPedido()->rowCount(), 2);
    EXPECT_EQ(f.dgListaPedido()->item(0, 0)->text(), QString::number(pedido));  // newest first
    EXPECT_EQ(f.dgListaPedido()->item(0, 7)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f.dgListaPedido()->item(1, 7)->text(), QStringLiteral("Cancelado"));
    EXPECT_EQ(f.dgListaPedido()->item(1, 7)->foreground().color(), QColor(Qt::red));
    ASSERT_EQ(f.Produtos()->rowCount(), 2);
    QStringList descricoes;
    for (int i = 0; i < 2; ++i)
        descricoes << f.Produtos()->item(i, 1)->text();
    EXPECT_TRUE(descricoes.contains(QStringLiteral("Burger (Transf. da Mesa 3)"))) << descricoes.join(QLatin1Char('|')).toStdString();
    bool vermelho = false;
    for (int i = 0; i < 2; ++i)
        vermelho |= f.Produtos()->item(i, 1)->foreground().color() == QColor(Qt::red);
    EXPECT_TRUE(vermelho);
    Retratar(&f, QStringLiteral("classica_reabrir_mesa"));

    f.dgListaPedido()->selectRow(1);
    f.Botao(QStringLiteral("Reabrir"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Impossível Reabrir uma Mesa Cancelada."));
    f.dgListaPedido()->selectRow(0);
    f.Botao(QStringLiteral("Reabrir"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa 1 recuperada com sucesso."));
    EXPECT_EQ(f.MesaReaberta, 1);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
