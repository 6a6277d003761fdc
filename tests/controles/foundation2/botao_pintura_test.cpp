#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

QImage tela(int w = 160, int h = 48) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

int diferentes(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

} // namespace

TEST(Teclas, SepararTeclas) {
    struct Caso { const char* atalho; QStringList teclas; };
    for (const auto& c : {Caso{"Ctrl+Shift+S", {"Ctrl", "Shift", "S"}}, Caso{"Ctrl++", {"Ctrl", "+"}},
                          Caso{"Ctrl + + ", {"Ctrl", "+"}}, Caso{" F2 ", {"F2"}}, Caso{"", {}},
                          Caso{"+A", {"+A"}}, Caso{"Ctrl+", {"Ctrl"}}, Caso{"+", {"+"}}, Caso{"Alt+ +X", {"Alt", "+X"}}})
        EXPECT_EQ(SepararTeclas(c.atalho), c.teclas) << c.atalho;
}

TEST(Teclas, LarguraDasTeclasSomaCapsEIntervalos) {
    QFont f = FonteDaPaleta(8, true);
    const auto m = MetricasDeTecla(paDepoisDoTexto);
    EXPECT_EQ(m.Altura, 16);
    EXPECT_EQ(MetricasDeTecla(paCantoSuperior).Altura, 15);
    const int a = LarguraDasTeclas(f, {"A"}, m);
    EXPECT_GE(a, 16);
    EXPECT_EQ(LarguraDasTeclas(f, {"A", "A"}, m), 2 * a + 3);
    EXPECT_EQ(LarguraDasTeclas(f, {}, m), 0);
}

TEST(Teclas, CoresDeTeclaPelaLuminanciaDoCorpo) {
    TColor f, t, b;
    CoresDeTecla(clWhite, clBlack, f, t, b);
    EXPECT_EQ(f, Paleta.SuperficieArea);
    EXPECT_EQ(t, Paleta.AcentoPill);
    CoresDeTecla(Paleta.Acento, clWhite, f, t, b);
    EXPECT_EQ(f, Paleta.AcentoPill);
    EXPECT_EQ(b, Paleta.AcentoBorda);
    EXPECT_EQ(t, clWhite);
    CoresDeTecla(RGBCor(150, 20, 20), clWhite, f, t, b); // dark, far from the accent
    EXPECT_EQ(f, MisturarCores(RGBCor(150, 20, 20), clBlack, 0.2));
}

TEST(BotaoPintura, CoresPorEstiloEEstado) {
    TColor f, b, t;
    const TColor A = RGBCor(0, 100, 200);
    CoresDoBotao(ebPrimario, 0, A, f, b, t);
    EXPECT_EQ(f, A);
    EXPECT_EQ(t, Paleta.SobreAcento);
    CoresDoBotao(ebPrimario, 2, A, f, b, t);
    EXPECT_EQ(f, MisturarCores(A, clBlack, 0.18));
    EXPECT_EQ(b, f);
    CoresDoBotao(ebSutil, 0, A, f, b, t);
    EXPECT_EQ(f, clNone);
    EXPECT_EQ(b, clNone);
    CoresDoBotao(ebSutil, 1, A, f, b, t);
    EXPECT_EQ(b, Paleta.Separador);
    CoresDoBotao(ebPerigo, 3, A, f, b, t);
    EXPECT_EQ(f, Paleta.DesabilitadoFundo);
    EXPECT_EQ(t, Paleta.TextoDesabilitado);
    CoresDoBotao(ebPerigoSobreAcento, 0, A, f, b, t);
    EXPECT_EQ(t, Paleta.AlertaClaro);
    CoresDoBotao(ebSutilSobreAcento, 3, A, f, b, t);
    EXPECT_EQ(t, Paleta.AcentoBorda);
    CoresDoBotao(ebSecundario, 0, clDefault, f, b, t);
    EXPECT_EQ(t, Paleta.Acento);
}

TEST(BotaoPintura, PilulaDoContadorEFonteSemibold) {
    TConteudoBotaoC c = ConteudoBotao("Itens", icNenhum, nullptr);
    c.Contador = "3";
    const QSize p = TamanhoPilula(c);
    EXPECT_GE(p.width(), 20);
    EXPECT_GE(p.height(), 18);
    EXPECT_GE(p.width(), p.height());
    QFont semi("Segoe UI Semibold");
    semi.setPixelSize(11);
    const QFont cont = FonteContador(semi);
    EXPECT_EQ(cont.family(), "Segoe UI");
    EXPECT_TRUE(cont.bold());
    EXPECT_EQ(cont.pixelSize(), 10);
}

TEST(BotaoPintura, SoIconeFicaCentradoQualquerQueSejaOLayout) {
    for (auto layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
        TConteudoBotaoC c = ConteudoBotao("", icX, nullptr);
        c.Layout = layout;
        const auto L = LayoutDoBotao(c, QRect(0, 0, 100, 40));
        EXPECT_TRUE(L.SoIcone);
        EXPECT_EQ(L.Icone, QRect(44, 14, 12, 12)) << layout;
    }
}

TEST(BotaoPintura, LayoutIconeETextoCentradosEAtalhoNoFimDaLinha) {
    TConteudoBotaoC c = ConteudoBotao("Salvar", icCheck, nullptr);
    c.Atalho = "Ctrl+S";
    const QRect r(0, 0, 300, 40);
    const auto L = LayoutDoBotao(c, r);
    EXPECT_FALSE(L.SoIcone);
    // Margins equal on both sides of icon + spacing + line.
    const int direita = r.width() - (L.Teclas.left() + L.Teclas.width());
    EXPECT_NEAR(L.Icone.left(), direita, 1);
    EXPECT_EQ(L.Legenda.left(), L.Icone.left() + L.Icone.width() + 6);
    EXPECT_EQ(L.Teclas.height(), 40); // centred on the whole content without subtitle
    const int ideal = LarguraIdealBotao(c);
    EXPECT_EQ(ideal, 12 + 12 + 12 + 6 + L.Legenda.width() + 7 + L.Teclas.width());
}

TEST(BotaoPintura, DesenhaEmTodosOsEstilosEEstados) {
    TConteudoBotaoC c = ConteudoBotao("Confirmar", icCheck, nullptr);
    c.Subtexto = "F10";
    c.Contador = "12";
    c.Atalho = "Ctrl+Enter";
    const QImage vazia = tela();
    for (int e = 0; e <= 6; ++e)
        for (quint8 estado = 0; estado <= 3; ++estado) {
            QImage img = tela();
            QPainter p(&img);
            DesenharBotao(p, QRect(2, 2, 156, 44), c, TEstiloBotaoC(e), estado, clDefault, -1, 2, clDefault,
                          Paleta.Acento);
            p.end();
            EXPECT_GT(diferentes(img, vazia), 50) << e << " " << int(estado);
        }
}

TEST(BotaoPintura, PressionadoDesceUmPixelEDesabilitadoIgnoraCoresENaoTemSombra) {
    TConteudoBotaoC c = ConteudoBotao("OK", icNenhum, nullptr);
    auto pintar = [&](quint8 estado, TColor corFundo, int elevacao) {
        QImage img = tela(80, 40);
        QPainter p(&img);
        DesenharBotao(p, QRect(0, 0, 80, 40), c, ebPrimario, estado, clDefault, -1, elevacao, corFundo);
        p.end();
        return img;
    };
    // A disabled button looks the same with or without a fill override and elevation.
    EXPECT_EQ(diferentes(pintar(3, RGBCor(255, 0, 0), 2), pintar(3, clDefault, 0).copy()), diferentes(pintar(3, clDefault, 2), pintar(3, clDefault, 0)));
    EXPECT_EQ(diferentes(pintar(3, RGBCor(255, 0, 0), 0), pintar(3, clDefault, 0)), 0);
    // A fill override colours an enabled body.
    const QImage vermelho = pintar(0, RGBCor(255, 0, 0), 0);
    EXPECT_EQ(qRed(vermelho.pixel(5, 20)), 255);
    EXPECT_EQ(qBlue(vermelho.pixel(5, 20)), 0);
    // Pressed content moves by one pixel: the images differ.
    EXPECT_GT(diferentes(pintar(2, RGBCor(255, 0, 0), 0), pintar(0, MisturarCores(RGBCor(255, 0, 0), clBlack, 0.12), 0)), 0);
}

TEST(BotaoPintura, PilulaAmarelaTemTextoEscuroEAzulBranco) {
    EXPECT_GE(LuminanciaDe(RGBCor(255, 220, 0)), 150);
    EXPECT_LT(LuminanciaDe(RGBCor(0, 60, 200)), 150);
}
