// The open-table alert and the price lookup offscreen.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica_telas/consultas_classicas.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "retrato.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

class ConsultasTela : public mesa::teste_mesa::MesaTeste {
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
    void abertaHa(int mesa, const QString& intervalo) {
        const int pedido = abrir(mesa);
        conn().executar(QStringLiteral("update pedido set datahoraabertura = current_timestamp - cast(:i as interval) "
                                       "where codpedido = :p"),
                        {{QStringLiteral("i"), intervalo}, {QStringLiteral("p"), pedido}});
    }
};

TEST_F(ConsultasTela, AlertaDuasHoras) {
    abertaHa(1, QStringLiteral("01:59:00"));
    abertaHa(2, QStringLiteral("02:00:01"));
    abertaHa(3, QStringLiteral("05:10:00"));
    TFAlertaComanda f(conn());
    ASSERT_EQ(f.Reabrir(), 2);
    f.show();
    const QAbstractItemModel* comandas = f.Grade()->model();
    EXPECT_EQ(comandas->index(0, 0).data().toString(), QStringLiteral("3"));  // oldest first
    EXPECT_TRUE(comandas->index(0, 1).data().toString().startsWith(QStringLiteral("05:10")))
        << comandas->index(0, 1).data().toString().toStdString();
    Retratar(&f, QStringLiteral("classica_alerta_comanda"));
    f.OrdemMesa()->setChecked(true);
    EXPECT_EQ(comandas->index(0, 0).data().toString(), QStringLiteral("2"));
}

TEST_F(ConsultasTela, PesquisaPrecoContem) {
    conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
    conn().executar(QStringLiteral("update produto set descricao = 'Suco \"Natural\" 50%' where codproduto = 4"));
    conn().executar(QStringLiteral("update produto set inativo = true where codproduto = 6"));
    TFPesqPreco f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.Busca()->hasFocus());
    const QAbstractItemModel* precos = f.Grade()->model();
    const int descricao = f.Grade()->Modelo()->colunaDoCampo(QStringLiteral("descricao"));
    const int codigo = f.Grade()->Modelo()->colunaDoCampo(QStringLiteral("codproduto"));
    EXPECT_EQ(f.Grade()->Modelo()->colunaDoCampo(QStringLiteral("codalternativoa")), -1) << "the alternative code is off";
    EXPECT_EQ(precos->rowCount(), 5);
    // Even rows in the highlight colour with white text.
    QApplication::processEvents();
    const QImage img = f.Grade()->viewport()->grab().toImage();
    const auto fundo = [&](int linha) {
        const QRect r = f.Grade()->visualRect(precos->index(linha, descricao));
        return img.pixelColor(r.left() + 1, r.top() + 1);
    };
    EXPECT_EQ(fundo(1), f.palette().color(QPalette::Highlight));
    bool branco = false;
    const QRect par = f.Grade()->visualRect(precos->index(1, descricao));
    for (int y = par.top(); y <= par.bottom(); ++y)
        for (int x = par.left(); x <= par.right(); ++x)
            branco |= img.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(branco) << "white text on the highlight";
    EXPECT_NE(fundo(0), f.palette().color(QPalette::Highlight));
    Retratar(&f, QStringLiteral("classica_pesquisa_preco"));
    QTest::keyClicks(f.Busca(), QStringLiteral("co"));
    EXPECT_EQ(f.Busca()->text(), QStringLiteral("CO"));
    QStringList nomes;
    for (int i = 0; i < precos->rowCount(); ++i)
        nomes << precos->index(i, descricao).data().toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("BACON"), QStringLiteral("COCA"), QStringLiteral("SUCO \"NATURAL\" 50%")}));
    // A typed quote and percent sign are matched as themselves.
    f.Busca()->setText(QStringLiteral("\"NATURAL\" 50%"));
    ASSERT_EQ(precos->rowCount(), 1);
    EXPECT_EQ(precos->index(0, codigo).data().toString(), QStringLiteral("4"));
    QTest::keyClick(f.Busca(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
