// The customer's cashback balance screen: sums, accumulations newest first
// painted by what is left of them, an empty customer, Esc.

#include "relatorio_usuario_telas/saldo_cashback.h"

#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include "plataforma/nucleo/relogio.h"
#include "relatorio_usuario_telas/telas_relatorio_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace mesalto;
using namespace mesalto::relatorio_usuario;

namespace {

// Fixture on the test database: the helpers insert customers and accumulations through conn(), and
// a screen built on that same connection then reads them.
class SaldoCashback : public teste::TesteComBanco {
protected:
    int cliente(const QString& nome)
    {
        return conn().executar(QStringLiteral("insert into cliente (razaosocialnome) values (:n) returning codcliente"),
                               {{QStringLiteral("n"), nome}})
            .valor(0, 0)
            .toInt();
    }
    // Inserts the payment method on the first call and keeps its code in `m_forma`, where 0 means
    // not inserted yet, so the accumulations of one test share a single row.
    int forma()
    {
        if (m_forma == 0)
            m_forma = conn().executar(QStringLiteral("insert into formapagamento (descricao) values ('PIX') "
                                                     "returning codformapagamento"))
                          .valor(0, 0)
                          .toInt();
        return m_forma;
    }
    int m_forma = 0;
    // `original` is what was credited and `valor` what is left of it. `dias` is counted back from
    // the database's now(), so a larger number gives an older row, which lands lower in the grid.
    // A null `validade` stores no expiry.
    void acumular(int cli, int dias, double original, double valor, const QVariant& validade)
    {
        conn().executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                       "codformapagamento, valor_original, valor, data, data_validade) values "
                                       "(:c, 'MESA', 1, 1, :f, :o, :v, now() - make_interval(days => :d), :val)"),
                        {{QStringLiteral("c"), cli}, {QStringLiteral("f"), forma()}, {QStringLiteral("o"), original}, {QStringLiteral("v"), valor},
                         {QStringLiteral("d"), dias}, {QStringLiteral("val"), validade}});
    }
    // The fill of the first column's cell of `linha`, away from its text.
    static QColor cor(TFSaldoCashbackCliente& f, int linha)
    {
        // The viewport is painted again at each call, so the fill follows the state and the clock
        // of that moment, not those of when the window opened.
        const QImage img = f.dgListaAcumulado->viewport()->grab().toImage();
        int coluna = 0;
        while (f.dgListaAcumulado->isColumnHidden(coluna))
            ++coluna;
        // A point near the right edge and the top of the cell misses both the text and the border.
        const int x = f.dgListaAcumulado->columnViewportPosition(coluna) + f.dgListaAcumulado->columnWidth(coluna) - 2;
        const int y = f.dgListaAcumulado->rowViewportPosition(linha) + 2;
        return img.pixelColor(x, y);
    }
};

} // namespace

TEST_F(SaldoCashback, SumsAndAccumulationsColouredByWhatIsLeft)
{
    const int ana = cliente(QStringLiteral("Ana Lima"));
    const QDate hoje = QDate::currentDate();
    acumular(ana, 1, 10, 4, hoje.addDays(30));  // partly used: orange
    acumular(ana, 2, 10, 0, hoje.addDays(-1));  // expired but spent: green
    acumular(ana, 3, 5, 5, hoje.addDays(-1));   // expired with value left: red
    acumular(ana, 4, 8, 8, QVariant());         // never expires, untouched: no fill

    TFSaldoCashbackCliente f(conn(), ana);
    // The window must be shown and its events handled before pixels are read, so that columns and
    // rows have their final positions.
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Saldo Cashback Cliente"));
    EXPECT_EQ(f.lbCliente->text(), QStringLiteral("%1 - Ana Lima").arg(ana));
    // Credited: 10 + 10 + 5 + 8 = 33. Used: (10 - 4) + (10 - 0) = 16. Available: 4 + 8 = 12,
    // because the 5 left in the expired row no longer counts.
    EXPECT_EQ(f.edAcumulado->text(), QStringLiteral("R$ 33,00"));
    EXPECT_EQ(f.edUtilizado->text(), QStringLiteral("R$ 16,00"));
    EXPECT_EQ(f.edDisponivelTotal->text(), QStringLiteral("R$ 12,00"));
    ASSERT_EQ(f.ListaAcumulado().RecordCount(), 4);
    EXPECT_EQ(f.ListaAcumulado().FieldByName(QStringLiteral("valor")).AsFloat(), 4); // newest first
    // Row numbers follow age: row 0 is the accumulation of one day ago and row 3 that of four days
    // ago.
    EXPECT_EQ(cor(f, 0), QColor(255, 128, 64));
    EXPECT_EQ(cor(f, 1), QColor(Qt::green));
    EXPECT_EQ(cor(f, 2), QColor(Qt::red));
    // The plain background depends on the style, so the unfilled row is only compared with the
    // three fills it must not have.
    const QColor sem = cor(f, 3);
    EXPECT_NE(sem, QColor(Qt::red));
    EXPECT_NE(sem, QColor(Qt::green));
    EXPECT_NE(sem, QColor(255, 128, 64));
    teste::RetratarRelatorio(&f, QStringLiteral("saldo_cashback"));
    {
        // The fills read the program clock, as spending does: two months on,
        // what is left of the partly used one has expired.
        RelogioFixo depois(QDateTime(hoje.addDays(60), QTime(12, 0)));
        // The validity at day 30 lies behind the fixed day 60, so the 4 left turn from orange to
        // red with a repaint alone; the test reloads nothing.
        EXPECT_EQ(cor(f, 0), QColor(Qt::red));
    }
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());

    // Another customer, read afresh: nothing accumulated, empty sums and grid.
    TFSaldoCashbackCliente g(conn(), cliente(QStringLiteral("Bruno")));
    g.show();
    QApplication::processEvents();
    // With no rows the sum is blank, not "R$ 0,00".
    EXPECT_TRUE(g.edAcumulado->text().isEmpty());
    EXPECT_EQ(g.ListaAcumulado().RecordCount(), 0);
    QTest::keyClick(&g, Qt::Key_Escape);
}

TEST_F(SaldoCashback, ThePaymentScreensBalanceKeyOpensThisWindowOnItsCustomer)
{
    const int ana = cliente(QStringLiteral("Ana"));
    acumular(ana, 1, 10, 4, QVariant());
    // Fills the payment screens' hook; the assertion below stops the test before an empty hook
    // could be called.
    InstalarSaldoCashback(conn());
    ASSERT_TRUE(pagamento_telas::AbridorSaldoCashbackV2);
    bool aberta = false;
    // The handler is registered before the hook is called because the window opens inside that
    // call. Its Esc closes the window so the call can return.
    teste::AoAbrirModal<TFSaldoCashbackCliente>(
        [&](TFSaldoCashbackCliente& f) {
            EXPECT_EQ(f.CodCliente, ana);
            EXPECT_EQ(f.ListaAcumulado().RecordCount(), 1);
            QTest::keyClick(&f, Qt::Key_Escape);
        },
        &aberta);
    pagamento_telas::AbridorSaldoCashbackV2(ana);
    // Without this check, a window that never opened would skip the handler's expectations and the
    // test would still pass.
    EXPECT_TRUE(aberta);
    // The hook outlives the test, so it is emptied to keep later tests from reaching an opener
    // installed with this test's connection.
    pagamento_telas::AbridorSaldoCashbackV2 = nullptr;
}
