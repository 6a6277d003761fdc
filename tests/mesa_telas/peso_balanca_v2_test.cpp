/*
 * Drives the weighing dialog with no scale and no real waiting: the scale is a pair of functions
 * and both timers are fired by hand. Each firing of the reading timer takes one weight: a negative
 * one is unstable, zero keeps the dialog reading, and a positive one is captured. A capture ends
 * the reading and starts the closing timer, which accepts the dialog. The dialog owns the timers,
 * so the tests hold raw pointers to them, usable while it lives.
 */
#include "controles/cards/toolbar.h"
#include "mesa_telas/peso_balanca_v2.h"
#include "retrato.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

// A timer the test fires by hand; it remembers the interval asked.
class TemporizadorManual : public ITemporizadorV2 {
public:
    void Iniciar(int ms, std::function<void()> a) override {
        intervalo = ms;
        acao = std::move(a);
        ativo = true;
    }
    void Parar() override { ativo = false; }
    bool Ativo() const override { return ativo; }
    // Works as a one-shot timer. The flag drops before the action runs, because the action may
    // call Iniciar again; clearing it afterwards would hide that new start from the checks.
    void Disparar() {
        ASSERT_TRUE(ativo);
        ativo = false;
        acao();
    }
    int intervalo = 0;
    bool ativo = false;
    std::function<void()> acao;
};

TEST(PesoBalancaV2, InstavelDuasVezesDepoisCapturaEFecha) {
    teste::FonteDosRetratos();
    std::deque<double> leituras = {-1, -1, 1.234};
    QList<int> tempos;
    // The first function tells whether the scale answers and the second takes a reading. Its
    // argument is recorded, and must be 400 on each of the three readings.
    TBalancaDoDialogo balanca{[] { return true; }, [&](int t) {
                                  tempos << t;
                                  const double r = leituras.front();
                                  leituras.pop_front();
                                  return r;
                              }};
    auto leitura = std::make_unique<TemporizadorManual>();
    auto fechar = std::make_unique<TemporizadorManual>();
    // Taken before the move below, which leaves both unique_ptrs empty.
    TemporizadorManual* tl = leitura.get();
    TemporizadorManual* tf = fechar.get();
    TFPesoBalancaRestV2 f(balanca, std::move(leitura), std::move(fechar));
    f.Preparar(QStringLiteral("  Picanha ao ponto  "));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Produto()->text(), QStringLiteral("Picanha ao ponto"));
    EXPECT_EQ(f.RotuloPeso()->text(), QStringLiteral("0,000 kg"));
    EXPECT_EQ(tl->intervalo, 100);
    tl->Disparar();
    EXPECT_EQ(f.Ajuda()->text(), QStringLiteral("Peso instável. Tente uma nova leitura."));
    // A second unstable reading must leave the weight at zero and the timer running for a third.
    tl->Disparar();
    EXPECT_EQ(f.RotuloPeso()->text(), QStringLiteral("0,000 kg"));
    tl->Disparar();
    EXPECT_EQ(f.RotuloPeso()->text(), QStringLiteral("1,234 kg"));
    EXPECT_EQ(f.Ajuda()->text(), QStringLiteral("Peso capturado."));
    EXPECT_TRUE(f.RotuloPeso()->styleSheet().contains(QStringLiteral("#2E7D4F")));
    teste::Retratar(&f, QStringLiteral("peso_capturado"));
    EXPECT_FALSE(tl->ativo); // no reading after the capture
    // The captured weight stays on screen until this second timer fires; the dialog is still
    // visible before that and accepted after it.
    EXPECT_EQ(tf->intervalo, 450);
    EXPECT_TRUE(f.isVisible());
    tf->Disparar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(f.Peso(), 1.234);
    EXPECT_EQ(tempos, (QList<int>{400, 400, 400}));
}

TEST(PesoBalancaV2, SemBalancaMostraANaoRespostaEEsperaOCancelamento) {
    teste::FonteDosRetratos();
    int lidas = 0;
    auto leitura = std::make_unique<TemporizadorManual>();
    TemporizadorManual* tl = leitura.get();
    // The reader counts its calls and returns zero. With the scale reported absent it must not be
    // called at all, hence the final count of 0.
    TFPesoBalancaRestV2 f(TBalancaDoDialogo{[] { return false; }, [&](int) { return ++lidas, 0.0; }},
                          std::move(leitura), std::make_unique<TemporizadorManual>());
    f.Preparar(QStringLiteral("Queijo"));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.RotuloPeso()->text(), QStringLiteral("-- kg"));
    EXPECT_TRUE(f.Ajuda()->text().startsWith(QStringLiteral("A balança não respondeu.")));
    EXPECT_TRUE(f.Icone()->styleSheet().contains(QStringLiteral("#A32D2D")));
    // The reading timer is not started, so the dialog just waits for the operator to cancel.
    EXPECT_FALSE(tl->ativo);
    teste::Retratar(&f, QStringLiteral("peso_sem_balanca"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(lidas, 0);
}

TEST(PesoBalancaV2, ZeroContinuaEsperandoECancelarParaALeitura) {
    auto leitura = std::make_unique<TemporizadorManual>();
    TemporizadorManual* tl = leitura.get();
    TFPesoBalancaRestV2 f(TBalancaDoDialogo{[] { return true; }, [](int) { return 0.0; }}, std::move(leitura),
                          std::make_unique<TemporizadorManual>());
    f.show();
    QApplication::processEvents();
    tl->Disparar();
    EXPECT_TRUE(tl->ativo); // an empty scale keeps the dialog reading
    EXPECT_EQ(f.Ajuda()->text(), TFPesoBalancaRestV2::AjudaPadrao);
    // Cancelling must also stop the reading timer, or a later tick would act on a dialog already
    // rejected.
    QTest::mouseClick(f.BotaoCancelar(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(tl->ativo);
}

} // namespace
} // namespace mesalto::mesa_telas
