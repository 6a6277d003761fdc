// "Reabrir Mesa" offscreen: closed and cancelled orders, colours, reopen.

#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/reabrir_mesa.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

// Whether the cell's text was painted in that colour (a few pixels of it).
bool TextoNaCor(QTableView* g, int linha, int coluna, Qt::GlobalColor cor) {
    // The grid may still have a repaint waiting after its selection was cleared, so events run
    // before the picture is taken.
    QApplication::processEvents();
    const QImage img = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(linha, coluna));
    const QColor alvo(cor);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Smoothed letters are rarely the pure colour, so the differences of the three
            // channels are added up and a small sum is accepted. Against pure blue, (20, 20, 240)
            // gives 20 + 20 + 15 = 55 and counts, while (30, 30, 255) gives 60 and does not.
            if (std::abs(c.red() - alvo.red()) + std::abs(c.green() - alvo.green()) + std::abs(c.blue() - alvo.blue()) < 60)
                ++n;
        }
    // Three pixels are asked for, so that a stray one does not pass for text.
    return n >= 3;
}

class ReabrirTela : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    }
    void TearDown() override {
        // The shared configuration lets go of the connection before the base class tears down.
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
    // Cancelling ends the first order, so table 1 can be opened again and has two orders to list.
    ctrl->CancelarMesa(1, QStringLiteral("DESISTIU"), false);
    const int pedido = abrir(1);
    const int origem = abrir(3);
    const auto seqs = lancar(3, origem, {{Burger, 1, 20}});
    lancar(1, pedido, {{Coca, 2, 5}});
    // The sequence returned by the launch identifies the burger, which moves from table 3 to the
    // open order of table 1.
    ctrl->TransferirItem(3, 1, seqs.first());
    // A printed item keeps its origin table when it moves.
    conn().executar(QStringLiteral("update produtopedido set codmesaorigem = 3 where codpedido = :p and codproduto = 2"),
                    {{QStringLiteral("p"), pedido}});
    // The line with the lowest sequencia is cancelled, so the order closes with one cancelled and
    // one live product.
    ctrl->CancelaItem(1, pedido, valor(QStringLiteral("select min(sequencia) from produtopedido where codpedido = :p"),
                                       {{QStringLiteral("p"), pedido}})
                                     .toInt(),
                      QStringLiteral("ERRO"));
    // The assert is fatal because the rest of the test needs a closed order on table 1.
    ASSERT_EQ(ctrl->Fechar(1, pedido)->Acao, QStringLiteral("Lancamento Finalizado"));

    TFReabrirMesa f(*ctrl, p, {});
    f.show();
    QApplication::processEvents();
    // The first search is made with no table chosen, to get the refusal.
    f.Botao(QStringLiteral("Pesquisar"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione uma Mesa."));
    // The Down key picks a table as the operator would, and the key value must then be a real code
    // before the search is repeated.
    QTest::keyClick(f.dblMesa(), Qt::Key_Down);
    ASSERT_GT(f.dblMesa()->KeyValue().toInt(), 0);
    f.Botao(QStringLiteral("Pesquisar"))->click();
    const QAbstractItemModel* pedidos = f.dgListaPedido()->model();
    ASSERT_EQ(pedidos->rowCount(), 2);
    EXPECT_EQ(pedidos->index(0, 0).data().toString(), QString::number(pedido));  // newest first
    EXPECT_EQ(pedidos->index(1, 7).data().toString(), QStringLiteral("Cancelado"));
    const QAbstractItemModel* produtos = f.Produtos()->model();
    ASSERT_EQ(produtos->rowCount(), 2);
    QStringList descricoes;
    // The names are gathered first, as the order of the two products is not what is being tested.
    for (int i = 0; i < 2; ++i)
        descricoes << produtos->index(i, 1).data().toString();
    EXPECT_TRUE(descricoes.contains(QStringLiteral("Burger (Transf. da Mesa 3)"))) << descricoes.join(QLatin1Char('|')).toStdString();
    // The orders' columns hold their titles and texts in the bold painted;
    // the grid scrolls sideways for what does not fit.
    {
        QHeaderView* h = f.dgListaPedido()->horizontalHeader();
        // The header and the cells each have a font, so each text is measured in the one it is
        // painted with.
        const QFontMetrics titulo(h->font()), celula(f.dgListaPedido()->font());
        for (int c = 0; c < pedidos->columnCount(); ++c) {
            // A hidden column reports a width of 0 and would fail the comparison below.
            if (f.dgListaPedido()->isColumnHidden(c))
                continue;
            const QString t = pedidos->headerData(c, Qt::Horizontal).toString();
            EXPECT_GT(f.dgListaPedido()->columnWidth(c), titulo.horizontalAdvance(t)) << t.toStdString();
            for (int r = 0; r < pedidos->rowCount(); ++r)
                EXPECT_GT(f.dgListaPedido()->columnWidth(c), celula.horizontalAdvance(pedidos->index(r, c).data().toString()))
                    << t.toStdString() << " " << r;
        }
    }
    ::mesalto::teste::RegrasDoRetrato rola;
    rola.rolam << f.dgListaPedido();
    Retratar(&f, QStringLiteral("classica_reabrir_mesa"), rola);
    // Colours as painted, with no row selected: closed blue, cancelled red.
    f.dgListaPedido()->clearSelection();
    // A selected row is painted in the highlight colours, which would cover the blue and red being
    // looked for.
    f.Produtos()->clearSelection();
    EXPECT_TRUE(TextoNaCor(f.dgListaPedido(), 0, 7, Qt::blue));
    EXPECT_FALSE(TextoNaCor(f.dgListaPedido(), 0, 7, Qt::red));
    EXPECT_TRUE(TextoNaCor(f.dgListaPedido(), 1, 7, Qt::red));
    // Either row may hold the cancelled product, so red is accepted in one or the other, and so is
    // blue in the next check.
    EXPECT_TRUE(TextoNaCor(f.Produtos(), 0, 1, Qt::red) || TextoNaCor(f.Produtos(), 1, 1, Qt::red));
    EXPECT_TRUE(TextoNaCor(f.Produtos(), 0, 1, Qt::blue) || TextoNaCor(f.Produtos(), 1, 1, Qt::blue));

    // The cancelled order comes first: its refusal must leave the form open, so that the closed
    // order can still be reopened from the same list.
    f.dgListaPedido()->selectRow(1);
    f.Botao(QStringLiteral("Reabrir"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Impossível Reabrir uma Mesa Cancelada."));
    f.dgListaPedido()->selectRow(0);
    f.Botao(QStringLiteral("Reabrir"))->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa 1 recuperada com sucesso."));
    // The form closes itself after a success and leaves the number of the reopened table here to
    // be read.
    EXPECT_EQ(f.MesaReaberta, 1);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
