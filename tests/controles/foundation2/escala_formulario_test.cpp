#include "controles/foundation/controle_base.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/fator_janela.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(EscalaFormulario, FatorAlvoPorEixo) {
    const QSize design(1024, 768);
    EXPECT_DOUBLE_EQ(FatorAlvo({1920, 1080}, design, true, 100, 400), 1.40625);
    EXPECT_DOUBLE_EQ(FatorAlvo({1920, 1080}, design, true, 100, 120), 1.2);
    EXPECT_DOUBLE_EQ(FatorAlvo({1200, 1080}, design, false, 100, 400), 1.40625); // height alone
    EXPECT_DOUBLE_EQ(FatorAlvo({512, 384}, design, true, 100, 400), 1.0);
    EXPECT_DOUBLE_EQ(FatorAlvo({512, 384}, design, true, 40, 400), 0.5);
}

TEST(EscalaFormulario, EixoPelasAncoras) {
    int b0, b1;
    // Anchored at the end only: the distance to the right edge scales.
    EixoEscalado(900, 1000, 1024, 1280, false, true, 1.25, b0, b1);
    EXPECT_EQ(b0, 1125);
    EXPECT_EQ(b1, 1250);
    EixoEscalado(100, 200, 1000, 1500, true, false, 1.5, b0, b1);
    EXPECT_EQ(b0, 150);
    EXPECT_EQ(b1, 300);
    EixoEscalado(100, 200, 1000, 1500, true, true, 1.5, b0, b1);
    EXPECT_EQ(b0, 150);
    EXPECT_EQ(b1, 1500 - 1200);
    // No anchors: the centre keeps its relative place.
    EixoEscalado(450, 550, 1000, 2000, false, false, 2.0, b0, b1);
    EXPECT_EQ((b0 + b1) / 2, 1000);
    EXPECT_EQ(b1 - b0, 200);
    for (auto [c, f] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
        int a0, a1;
        EixoEscalado(300, 420, 1024, 1536, c, f, 1.5, b0, b1);
        EixoDesescalado(b0, b1, 1024, 1536, c, f, 1.5, a0, a1);
        EXPECT_EQ(a0, 300) << c << f;
        EXPECT_EQ(a1, 420) << c << f;
    }
}

namespace {

class Medida : public TControleJanelaC {
public:
    using TControleJanelaC::TControleJanelaC;
    int Raio = 10;
    TFonteTemaC Fonte;

protected:
    void Escalar(int m, int d) override {
        EscalarMedida(Raio, m, d);
        EscalarFonte(&Fonte, m, d);
    }
};

} // namespace

TEST(EscalaFormulario, FormularioReposicionaPelasAncorasEVoltaSemDeriva) {
    QWidget form;
    form.resize(1024, 768);
    auto* botao = new QPushButton("OK", &form);
    botao->setGeometry(900, 700, 100, 40);
    DefinirAncoras(botao, akRight | akBottom);
    auto* medida = new Medida(&form);
    medida->setGeometry(10, 10, 100, 50);
    medida->Fonte.Padrao("Segoe UI", 8, false, false, clDefault);
    const int alturaFonte = medida->Fonte.fonte().pixelSize();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* escala = new TEscalaTelaC(&form);
    escala->Iniciar();
    EXPECT_TRUE(escala->Capturado());
    EXPECT_EQ(FatorJanelaDe(&form), 1.0);

    form.resize(1280, 960);
    EXPECT_DOUBLE_EQ(escala->FatorAplicado(), 1.25);
    EXPECT_EQ(botao->geometry(), QRect(1125, 875, 125, 50));
    EXPECT_EQ(FatorJanelaDe(medida), 1.25);
    EXPECT_EQ(EnviarMensagem(&form, WM_OBTERFATORJANELA), 1250);

    form.resize(1536, 1152);
    EXPECT_DOUBLE_EQ(escala->FatorAplicado(), 1.5);
    EXPECT_EQ(medida->Raio, 15);
    form.resize(1024, 768);
    EXPECT_DOUBLE_EQ(escala->FatorAplicado(), 1.0);
    EXPECT_EQ(medida->Raio, 10);
    EXPECT_EQ(medida->Fonte.fonte().pixelSize(), alturaFonte);
    EXPECT_EQ(botao->geometry(), QRect(900, 700, 100, 40));
    EXPECT_EQ(escala->Aplicacoes(), 3);
}

TEST(EscalaFormulario, MudancaPequenaSoReposicionaEMovidoPeloCodigoFica) {
    QWidget form;
    form.resize(1000, 800);
    auto* a = new QWidget(&form);
    a->setGeometry(100, 100, 50, 50);
    auto* b = new QWidget(&form);
    b->setGeometry(300, 100, 50, 50);
    DefinirAncoras(b, akTop | akRight);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* escala = new TEscalaTelaC(&form);
    escala->Iniciar();
    form.resize(500, 400); // below the minimum: factor stays 1.0, anchors re-place
    EXPECT_DOUBLE_EQ(escala->FatorAplicado(), 1.0);
    EXPECT_EQ(escala->Aplicacoes(), 0);
    EXPECT_EQ(b->geometry().left(), 300 - 500);
    form.resize(1000, 800);
    a->move(105, 100); // moved by its own code: kept
    b->move(b->x() + 2, b->y()); // within 2 pixels: put back
    escala->Reavaliar();
    EXPECT_EQ(a->x(), 105);
    EXPECT_EQ(b->x(), 300);
}
