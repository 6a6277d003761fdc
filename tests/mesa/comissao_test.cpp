/*
 * Checks the ten percent commission on a table's order: how it is rounded, which lines it is
 * charged on, and when it is dropped. Orders are launched through the controller and the figures
 * read back from CarregarPedido or SomarItensPedido. The hours without commission come from
 * configuracao2, and a fixed clock places each launch inside or outside them. Time matters at the
 * moment an order is touched, because the zeroed commission stays with the order.
 */
#include "fixture.h"

#include "plataforma/nucleo/relogio.h"

namespace mesalto::mesa::teste_mesa {
namespace {

TEST_F(MesaTeste, ComissaoArredondaPelaRegraDaNorma) {
    // An exact half goes to the even cent: 1.235 becomes 1.24, but 1.245 also becomes 1.24 and
    // 1.225 becomes 1.22. Rounding halves up would give 1.25 and 1.23 for the last two.
    const struct {
        double base, comissao;
    } casos[] = {{12.35, 1.24}, {12.45, 1.24}, {12.25, 1.22}, {33.33, 3.33}};
    for (const auto& c : casos) {
        // Frees the table so that the next amount gets an order of its own.
        conn().executar(QStringLiteral("update mesa set status = 'LIVRE'"));
        const int p = abrir(1);
        lancar(1, p, {{Coca, 1, c.base}});
        auto ped = ctrl->CarregarPedido(p);
        EXPECT_NEAR(ped->Valortotalcomissao, c.comissao, 1e-9) << c.base;
        EXPECT_NEAR(ped->Acrescimo, c.comissao, 1e-9);
        EXPECT_NEAR(ped->Valortotalnf, c.base + c.comissao, 1e-9);
    }
}

TEST_F(MesaTeste, TaxaRodizioEAcrescimosNosTotais) {
    const int p = abrir(1);
    lancar(1, p, {{Couvert, 1, 10}, {Coca, 2, 5}, {Rodizio, 2.6, 10}, {Rodizio, 1, 10}});
    ListaItens l;
    l.push_back(item(Suco, 1, 7));
    l.back()->Rodizio = true; // consumed under the all-you-can-eat price
    ctrl->LancarItensMesa(1, p, l, false, false, 0, {}, false);
    conn().executar(QStringLiteral("update pedido set acrescimopedido = 2, descontopedido = 1 where codpedido = :p"),
                    {{QStringLiteral("p"), p}});
    const TTotaisPedido t = ctrl->SomarItensPedido(*ctrl->CarregarPedido(p));
    // The juice marked as part of the rodizio adds nothing, so the products are couvert 10, cokes
    // 10 and rodizio 26 + 10.
    EXPECT_DOUBLE_EQ(t.TotalProdutos, 10 + 10 + 26 + 10);
    // The base is 56 less the couvert's 10, so 46 gives 4.60.
    EXPECT_DOUBLE_EQ(t.Comissao, 4.6) << "the couvert and the rodizio row carry none";
    // The quantities 2.6 and 1 count as 3, so the fraction is dropped and not rounded up.
    EXPECT_EQ(t.QtdRodizio, 3);
    EXPECT_DOUBLE_EQ(t.TotalGeral, 56 + 4.6 + 2 - 1);
}

TEST_F(MesaTeste, LerHorarioEJanelaSemComissao) {
    // Minutes come from the two characters after the colon: "7:055" gives 7 x 60 + 5 = 425, and "7
    // : 05" gives 420. An hour of 24, a minute of 60, a missing colon or a missing hour is
    // refused.
    const struct {
        const char* texto;
        bool ok;
        int minutos;
    } horas[] = {{"23:59", true, 1439}, {"24:00", false, 0}, {"7:60", false, 0}, {"1200", false, 0},
                 {":30", false, 0},     {"7:055", true, 425}, {"7 : 05", true, 420}};
    for (const auto& h : horas) {
        int m = 0;
        EXPECT_EQ(TController_Mesa::LerHorario(QString::fromUtf8(h.texto), m), h.ok) << h.texto;
        if (h.ok) {
            EXPECT_EQ(m, h.minutos) << h.texto;
        }
    }
    const auto em = [](int h, int m) { return QDateTime(QDate(2024, 5, 10), QTime(h, m)); };
    conn().executar(QStringLiteral("update configuracao2 set rest_sem_comissao_inicio = '22:00', "
                                   "rest_sem_comissao_fim = '02:00'"));
    QString texto;
    // The window runs past midnight, so 23:30 and 01:59 are both inside. Its end is not part of
    // it: 02:00 pays commission again.
    EXPECT_TRUE(ctrl->HorarioSemComissao(em(23, 30), texto));
    EXPECT_EQ(texto, QStringLiteral("Horário sem comissão (22:00 às 02:00)"));
    EXPECT_TRUE(ctrl->HorarioSemComissao(em(1, 59), texto));
    EXPECT_FALSE(ctrl->HorarioSemComissao(em(2, 0), texto));
    EXPECT_FALSE(ctrl->HorarioSemComissao(em(21, 59), texto));
    config(QStringLiteral("calculacomissao"), false);
    EXPECT_FALSE(ctrl->HorarioSemComissao(em(23, 30), texto));
    config(QStringLiteral("calculacomissao"), true);
    conn().executar(QStringLiteral("update configuracao2 set rest_sem_comissao_inicio = '14:00', "
                                   "rest_sem_comissao_fim = '14:00'"));
    // Equal start and end mean an empty window, not a whole day.
    EXPECT_FALSE(ctrl->HorarioSemComissao(em(14, 0), texto));
}

TEST_F(MesaTeste, PedidoTocadoNaJanelaSemPagamentoPerdeAComissaoDeVez) {
    conn().executar(QStringLiteral("update configuracao2 set rest_sem_comissao_inicio = '15:00', "
                                   "rest_sem_comissao_fim = '18:00'"));
    int aberto, pago;
    {
        RelogioFixo r(QDateTime(QDate(2024, 5, 10), QTime(15, 0)));
        // Opening the table at the very start of the window is enough to zero the commission,
        // before anything is launched.
        aberto = abrir(1);
        auto p = ctrl->CarregarPedido(aberto);
        EXPECT_TRUE(p->Zerarcomissao);
        EXPECT_EQ(p->MotivoComissaoZerada, QStringLiteral("Horário sem comissão (15:00 às 18:00)"));
    }
    {
        RelogioFixo r(QDateTime(QDate(2024, 5, 10), QTime(14, 0)));
        pago = abrir(2);
        lancar(2, pago, {{Coca, 2, 5}});
        // One cent is enough to count as paid, and that protects the order's commission in the
        // next block.
        conn().executar(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco) values (1, :p, 0.01, 0)"),
                        {{QStringLiteral("p"), pago}});
    }
    {
        RelogioFixo r(QDateTime(QDate(2024, 5, 10), QTime(16, 0)));
        lancar(2, pago, {{Coca, 1, 5}});
        EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pago)->Valortotalcomissao, 1.5) << "something was paid";
        // A cancelled payment no longer protects the order, so the next launch inside the window
        // zeroes it.
        conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true"));
        lancar(2, pago, {{Coca, 1, 5}});
        EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pago)->Valortotalcomissao, 0);
    }
    {
        RelogioFixo r(QDateTime(QDate(2024, 5, 10), QTime(20, 0)));
        lancar(2, pago, {{Coca, 1, 5}});
        EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pago)->Valortotalcomissao, 0) << "stays zeroed after the window";
        EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(aberto)->Valortotalcomissao, 0);
    }
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
