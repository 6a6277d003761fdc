// The on/off switch: geometry, toggling by click and keys, read-only and
// disabled switches, and its picture.
#include "controles/cards/interruptor.h"

#include "controles/foundation/texto.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

// Checks the switch from its plain geometry up to its painted pixels. The static Calcular is
// compared with fixed rectangles, with no widget involved; the later tests build real switches and
// drive them through setters, simulated mouse and key input, and a rendered image. The input test
// is one running sequence: its event counter and on/off state carry over from step to step, so an
// action inserted in the middle shifts the values expected after it.
TEST(Interruptor, GeometriaDoTrilhoDoBotaoEDoTexto)
{
    struct Caso {
        const char* nome;
        int w, h, altura;
        TLadoInterruptorC lado;
        bool ligado;
        QRect trilho, botao, texto;
    };
    const Caso casos[] = {
        {"26 px automatico", 160, 26, 0, liEsquerda, false, {0, 0, 52, 26}, {3, 3, 20, 20},
         {60, 0, 100, 26}},
        {"ligado", 160, 26, 0, liEsquerda, true, {0, 0, 52, 26}, {29, 3, 20, 20},
         {60, 0, 100, 26}},
        {"10 px", 160, 10, 0, liEsquerda, false, {0, 0, 20, 10}, {2, 2, 6, 6}, {28, 0, 132, 10}},
        {"altura maior que o controle", 160, 20, 40, liEsquerda, false, {0, 0, 40, 20},
         {2, 2, 16, 16}, {48, 0, 112, 20}},
        {"automatico segue a altura", 160, 40, 0, liEsquerda, false, {0, 7, 52, 26},
         {3, 10, 20, 20}, {60, 0, 100, 40}},
        {"trilho a direita", 160, 26, 0, liDireita, false, {108, 0, 52, 26}, {111, 3, 20, 20},
         {0, 0, 100, 26}},
        {"direita e estreito", 30, 26, 0, liDireita, true, {0, 0, 52, 26}, {29, 3, 20, 20},
         QRect()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fourth argument, 26, is the track height used when altura is 0, and 8 is the gap to
        // the text. The control's height caps the track: altura 40 in a 20 px control gives 40 ×
        // 20. On a 52 px track the 20 px knob keeps a 3 px margin, so it starts at 3 when off and
        // at 52 - 3 - 20 = 29 when on.
        const auto g = TGeometriaInterruptorC::Calcular(c.w, c.h, c.altura, 26, c.lado, 8, c.ligado);
        EXPECT_EQ(g.Trilho, c.trilho);
        EXPECT_EQ(g.Botao, c.botao);
        // At 30 px wide the track alone does not fit; the text must then be exactly a default
        // QRect, not one with a negative width.
        EXPECT_EQ(g.Texto, c.texto);
    }
}

TEST(Interruptor, PropriedadesForaDaFaixaEPadroes)
{
    TInterruptorC s;
    EXPECT_EQ(s.size(), QSize(160, 26));
    EXPECT_EQ(s.VaoTexto(), 8);
    EXPECT_TRUE(s.MostrarFoco());
    EXPECT_EQ(s.Cor(), clDefault);
    s.SetAlturaTrilho(-5);
    s.SetVaoTexto(-1);
    EXPECT_EQ(s.AlturaTrilho(), 0);
    EXPECT_EQ(s.VaoTexto(), 0);
    s.SetVaoTexto(8);
    s.SetTexto(QStringLiteral("Enviar pesquisa"));
    EXPECT_EQ(s.LarguraIdeal(), 52 + 8 + LarguraDoTexto(s.font(), s.Texto()));
}

TEST(Interruptor, CliqueEspacoEEnterAlternamSoQuandoPode)
{
    QWidget pai;
    auto* s = new TInterruptorC(&pai);
    s->SetTexto(QStringLiteral("Aniversariantes"));
    int mudou = 0;
    s->OnMudou = [&](QObject* o) { mudou += o == s; };
    pai.show();

    s->SetLigado(true); // from code: no event
    EXPECT_EQ(mudou, 0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(s->Ligado());
    EXPECT_EQ(mudou, 1);
    EXPECT_EQ(pai.focusWidget(), s);
    // Ignored: if the right button toggled, the next Space would turn the switch off and the check
    // after it would fail.
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(10, 10));
    QTest::keyClick(s, Qt::Key_Space);
    EXPECT_TRUE(s->Ligado());
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_FALSE(s->Ligado());
    EXPECT_EQ(mudou, 3);
    // A press released outside the control does not toggle.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(10, 10));
    // The event goes to the switch itself although x = 400 lies outside its 160 px, so the switch
    // has to test the position on release.
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(mudou, 3);

    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso == 0 ? "somente leitura" : "desabilitado");
        s->SetSomenteLeitura(caso == 0);
        s->setEnabled(caso != 0 ? false : true);
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(s, Qt::Key_Space);
        QTest::keyClick(s, Qt::Key_Enter);
        // Four toggles in a round would cancel out and leave the switch off, so it is the
        // unchanged count of 3 that exposes them.
        s->Alternar();
        EXPECT_FALSE(s->Ligado());
        EXPECT_EQ(mudou, 3);
    }
}

TEST(Interruptor, CoresLigadoDesligadoSomenteLeituraEDesabilitado)
{
    QWidget pai;
    pai.resize(200, 150);
    struct Caso {
        const char* nome;
        bool ligado, leitura, habilitado;
        TColor trilho;
    };
    const Caso casos[] = {
        {"interruptor_desligado", false, false, true, Paleta.BordaForte},
        {"interruptor_ligado", true, false, true, Paleta.Acento},
        {"interruptor_leitura", true, true, true, Paleta.Acento},
        {"interruptor_desabilitado", true, false, false, Paleta.DesabilitadoBorda},
    };
    int y = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* s = new TInterruptorC(&pai);
        s->move(0, y);
        y += 30;
        s->SetTexto(QStringLiteral("Enviar pesquisa de satisfação"));
        s->SetLigado(c.ligado);
        s->SetSomenteLeitura(c.leitura);
        s->setEnabled(c.habilitado);
        const QImage img = Retratar(s, QString::fromUtf8(c.nome));
        // The track between knob and edge, and the knob's centre.
        const QPoint trilho = c.ligado ? QPoint(8, 13) : QPoint(44, 13);
        EXPECT_EQ(img.pixelColor(trilho), ParaQColor(c.trilho));
        EXPECT_EQ(img.pixelColor(s->AreaBotao().center()), ParaQColor(Paleta.Superficie));
        // Some text ink to the right of the track.
        bool tinta = false;
        // The top right pixel stands for the background; a pixel that differs from it, from x = 60
        // where the text begins, counts as ink.
        for (int x = 60; x < 160 && !tinta; ++x)
            for (int yy = 5; yy < 21 && !tinta; ++yy)
                tinta = img.pixelColor(x, yy) != img.pixelColor(159, 0);
        EXPECT_TRUE(tinta);
    }
    pai.show();
    Retratar(&pai, QStringLiteral("interruptores"));
}
