// "Fechar pedidos em lote" with paid, short and unpaid orders of yesterday.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/fechar_lote_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "retrato.h"

#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Yesterday is the program clock's: it is pinned and the orders placed from it.
class FecharLoteTela : public entrega::teste_v2::EntregaV2 {
protected:
    // A fixed evening of 18 December 2026, so that "yesterday" is 17 December on whatever day the
    // test runs.
    const QDateTime m_agora{QDate(2026, 12, 18), QTime(20, 30)};
    void SetUp() override {
        EntregaV2::SetUp();
        Relogio::fixar(m_agora);
        entrega_telas::teste::FonteDosRetratos();
    }
    void TearDown() override {
        // The clock is set through a static call and outlives the fixture, so the null QDateTime
        // replaces the pinned time before another test reads it.
        Relogio::fixar(QDateTime());
        EntregaV2::TearDown();
    }
    // Places an order with one item and returns its code. The totals are updated before the
    // payment goes in, and with pago at zero no payment is made at all: (15, 20) is more than
    // covered, (35, 10) is 25 short and (45, 0) is wholly unpaid.
    int pedido(double totalItem, double pago, const char* cliente) {
        const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
        item(e, m_batata, 1, totalItem);
        m_dm->AtualizarTotaisEntrega();
        // Moves the order back one day, to 17 December 20:30, in the stage 'PRONTO' and under the
        // name that the search looks for.
        conn().executar("update entrega set datahorasolicitacao = :q, etapa = 'PRONTO', nomecliente = :n "
                        "where codentrega = :e", {{"e", e}, {"n", cliente}, {"q", m_agora.addDays(-1)}});
        if (pago > 0)
            pagar(e, pago);
        return e;
    }
};

TEST_F(FecharLoteTela, QuitadosMarcamEspacoNaoMarcaQuemDeveEFecharConfirma) {
    const int pago = pedido(15, 20, "Ana Lúcia");
    const int curto = pedido(35, 10, "Bruno Reis");
    pedido(45, 0, "Carla Mota");
    TFFecharEmLoteRestV2 f(*m_dm);
    f.show();
    QApplication::processEvents();
    // Only the order of 15 with 20 paid covers its total, so three are open and one is paid, with
    // "quitado" in the singular.
    EXPECT_EQ(f.Titulo()->TextoPill(), "3 em curso · 1 quitado");
    EXPECT_EQ(f.BotaoFecharLote()->Texto(), "Fechar");
    EXPECT_FALSE(f.BotaoFecharLote()->isEnabled());
    EXPECT_TRUE(f.BotaoMarcar()->isEnabled());
    EXPECT_EQ(f.Grade()->TextoVazio(), "Nenhum pedido em curso no quadro");

    // Space on the short order: refused with the notice.
    f.Grade()->setFocus();
    // Space acts on the current row, so the short order must be current first; without the ASSERT
    // the key could land on the paid one.
    ASSERT_TRUE(f.Regras().Tabela.Locate("chave", QString::number(curto)));
    QTest::keyClick(f.Grade(), Qt::Key_Space);
    EXPECT_EQ(f.UltimoAvisoDado(), "Este pedido não está quitado: feche pela fila, cobrando.");
    EXPECT_EQ(f.Grade()->QuantidadeMarcada(), 0);
    QTest::keyClick(&f, Qt::Key_F2);
    // F2 marks by payment: of the three orders only the paid one ends up in the list of keys.
    EXPECT_EQ(f.Grade()->ChavesMarcadas(), QStringList{QString::number(pago)});
    EXPECT_EQ(f.BotaoFecharLote()->Texto(), "Fechar 1 pedido");
    EXPECT_TRUE(f.BotaoFecharLote()->isEnabled());
    entrega_telas::teste::Retratar(&f, "fechar_lote");

    // The confirmation is answered while F3 is being handled, so the answer has to be queued
    // before the key.
    m_dialogos.respostas = {true};
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(status(pago), "Fechada");
    EXPECT_EQ(f.UltimoAvisoDado(), "1 pedido fechado.");
    EXPECT_EQ(f.Titulo()->TextoPill(), "2 em curso · 0 quitados");
    EXPECT_EQ(f.Regras().QtdFechada(), 1);
}

TEST_F(FecharLoteTela, EscLimpaABuscaEDepoisFecha) {
    pedido(15, 20, "Ana Lúcia");
    pedido(15, 20, "Bruno Reis");
    TFFecharEmLoteRestV2 f(*m_dm);
    f.show();
    QApplication::processEvents();
    f.Busca()->SetFocus();
    // "lucia" has neither the capital nor the accent of "Ana Lúcia" and must still find her,
    // leaving one row of two.
    QTest::keyClicks(f.Busca()->EditNativo(), "lucia");
    EXPECT_EQ(f.Regras().Tabela.RecordCount(), 1);
    // With text in the search, Esc only empties it and brings both rows back; the next Esc finds
    // it empty and rejects the dialog.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Busca()->Text(), "");
    EXPECT_EQ(f.Regras().Tabela.RecordCount(), 2);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

} // namespace
