// The chart model without a window: axes, ranges, texts, colours, hit zones.
#include "controles/foundation/grafico_modelo.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace mesalto::controles;

// Checks the chart model's arithmetic and its painted geometry by filling a TModeloGraficoC by
// hand and reading the results back. Ranges, texts, series data and colours can be asked for as
// soon as the points are in. Hit zones and painted labels come out of a paint, so those tests go
// through Pintado before they call Zonas, PontoEm or RotulosPintados. Each test builds its own
// model, but the settings changed inside a test stay in force for its later assertions.
TEST(EixoBonito, Tabela)
{
    // Inputs first, then the expected bounds and step. For 0..97 with 5 marks, 97 / 5 = 19.4 goes
    // up to a step of 20 and the top to 100. For -35..80 with 4 marks, 115 / 4 = 28.75 goes up to
    // 50, so the bounds spread to the multiples -50 and 100.
    struct Caso {
        double menor, maior;
        int marcas;
        double eMenor, eMaior, ePasso;
    } casos[] = {
        {0, 0, 5, 0, 1, 0.2},        // nothing: 0..1
        {3, 3, 5, 2.6, 3.4, 0.2},    // one value: ±10 % then to the step
        {10, 0, 5, 0, 10, 2},        // swapped bounds
        {0, 97, 5, 0, 100, 20},
        {-35, 80, 4, -50, 100, 50},
        {0, 1, 0, 0, 1, 1},          // fewer than one mark counts as one
        {0, 0.001, 5, 0, 0.001, 0.0002},
        {-3, -3, 5, -3.4, -2.6, 0.2},
    };
    for (const auto& c : casos) {
        const auto f = TModeloGraficoC::EixoBonito(c.menor, c.maior, c.marcas);
        SCOPED_TRACE(testing::Message() << c.menor << ".." << c.maior);
        // Bounds are multiples of steps such as 0.2 that binary doubles cannot hold exactly, hence
        // a tolerance. The step's own is tighter because the smallest one in the table is only
        // 0.0002.
        EXPECT_NEAR(f.Menor, c.eMenor, 1e-9);
        EXPECT_NEAR(f.Maior, c.eMaior, 1e-9);
        EXPECT_NEAR(f.Passo, c.ePasso, 1e-12);
    }
}

TEST(FaixaDe, BarrasIncluemZeroLinhaMiniMantemAFaixa)
{
    TModeloGraficoC m;
    for (double v : {5.0, 7.0, 9.0, 6.0}) m.Acrescentar(QString(), v);
    m.IncluirZero = false;
    auto f = m.FaixaDosValores();
    EXPECT_EQ(f.Menor, 0);  // bars always start at zero
    EXPECT_EQ(f.Maior, 9);
    m.Tipo = gtLinha;
    m.Minigrafico = true;
    m.IncluirZero = true;  // ignored by sparklines
    f = m.FaixaDosValores();
    EXPECT_EQ(f.Menor, 5);
    EXPECT_EQ(f.Maior, 9);
    m.Minigrafico = false;
    // Same line chart without the sparkline flag: IncluirZero counts again and pulls the minimum
    // from 5 down to 0.
    EXPECT_EQ(m.FaixaDosValores().Menor, 0);

    // A line with one value would have a range of no height, so it is widened by 1 on each side: 4
    // gives 3..5. With no points at all the range is 0..1.
    TModeloGraficoC um;
    um.Tipo = gtLinha;
    um.IncluirZero = false;
    um.Acrescentar(QStringLiteral("a"), 4.0);
    f = um.FaixaDosValores();
    EXPECT_EQ(f.Menor, 3);
    EXPECT_EQ(f.Maior, 5);
    TModeloGraficoC vazio;
    f = vazio.FaixaDosValores();
    EXPECT_EQ(f.Menor, 0);
    EXPECT_EQ(f.Maior, 1);
}

TEST(Textos, MarcaValorEPercentual)
{
    TModeloGraficoC m;
    // The decimals follow the step, not the value: 500 needs none, 0.2 one, 0.25 two and 0.0001
    // four, so the marks of one axis share a format.
    struct {
        double v, passo;
        const char* texto;
    } marcas[] = {
        {0.5, 0.25, "0,50"},        // 2.5 rounds to 2: not whole, two decimals
        {0.0003, 0.0001, "0,0003"}, // four
        {1000, 500, "1.000"},
        {0.4, 0.2, "0,4"},
        {1.5, 0.5, "1,5"},
    };
    for (const auto& c : marcas) EXPECT_EQ(m.TextoDaMarca(c.v, c.passo), QString::fromUtf8(c.texto)) << c.passo;
    EXPECT_EQ(m.TextoDoValor(1234.567), QStringLiteral("1.234,57"));
    EXPECT_EQ(m.TextoDoValor(NAN), QStringLiteral("0"));
    // An explicit format replaces the decimals derived from the step, on axis marks as well as on
    // values.
    m.FormatoValor = QStringLiteral("R$ #,##0.00");
    EXPECT_EQ(m.TextoDoValor(12.5), QStringLiteral("R$ 12,50"));
    EXPECT_EQ(m.TextoDaMarca(0.5, 0.25), QStringLiteral("R$ 0,50"));
    EXPECT_EQ(TModeloGraficoC::TextoDoPercentual(10), QStringLiteral("10%"));
    EXPECT_EQ(TModeloGraficoC::TextoDoPercentual(9.94), QStringLiteral("9,9%"));
    // Rounding to one decimal comes before the choice to drop it: 9.96 becomes 10.0 and prints
    // without decimals, while 9.94 stays 9,9.
    EXPECT_EQ(TModeloGraficoC::TextoDoPercentual(9.96), QStringLiteral("10%"));
}

TEST(Pontos, ValoresPorSerieENotificacoes)
{
    TModeloGraficoC m;
    int avisos = 0;
    m.AoMudarPontos = [&] { ++avisos; };
    // The first number is the point's main value and the other two become extras for series 1 and
    // 2. Reading index -1 gives the main value, and reading past the last extra gives 0.
    auto* p = m.Acrescentar(QStringLiteral("Seg"), {1.0, 2.0, 3.0});
    EXPECT_EQ(avisos, 1);  // one notice per addition
    EXPECT_EQ(p->GetValores(0), 1);
    EXPECT_EQ(p->GetValores(-1), 1);
    EXPECT_EQ(p->GetValores(2), 3);
    EXPECT_EQ(p->GetValores(7), 0);
    // Writing index 4 grows the extras from two to four and fills the skipped index 3 with 0, all
    // under a single notice.
    p->SetValores(4, 9);
    EXPECT_EQ(p->NumExtras(), 4);
    EXPECT_EQ(p->GetValores(3), 0);
    EXPECT_EQ(avisos, 2);
    p->SetValores(4, 9);  // unchanged: no notice
    p->setRotulo(QStringLiteral("Seg"));
    EXPECT_EQ(avisos, 2);
    p->setValor(NAN);
    p->setValor(NAN);  // not-a-number always differs
    EXPECT_EQ(avisos, 4);
    EXPECT_EQ(m.MontarDados().Valores[0][0], 0);  // and counts 0
    auto* vazio = m.Acrescentar(QStringLiteral("x"), QVector<double>{});
    EXPECT_EQ(vazio->Valor(), 0);
    EXPECT_EQ(vazio->Cor(), clDefault);
    // Extras alone do not create series: the count stays 1 until series are declared, and then the
    // declared number decides how many values per point MontarDados takes.
    EXPECT_EQ(m.NumSeries(), 1);
    m.AcrescentarSerie(QStringLiteral("A"));
    m.AcrescentarSerie(QStringLiteral("B"));
    EXPECT_EQ(m.NumSeries(), 2);
    const auto d = m.MontarDados();
    EXPECT_EQ(d.S, 2);
    EXPECT_EQ(d.N, 2);
    // The first index is the series and the second the point, so this is the 2.0 of "Seg".
    EXPECT_EQ(d.Valores[1][0], 2);
}

TEST(Cores, RegrasDaPaleta)
{
    TModeloGraficoC m;
    m.Acrescentar(QStringLiteral("a"), 5);
    m.Acrescentar(QStringLiteral("b"), -5);
    m.Acrescentar(QStringLiteral("c"), 3, clRed);
    auto d = m.MontarDados();
    EXPECT_EQ(m.CorDaBarra(d, 0, 0), Paleta.Acento);
    EXPECT_EQ(m.CorDaBarra(d, 0, 1), Paleta.Sucesso);
    EXPECT_EQ(m.CorDaBarra(d, 0, 2), clRed);
    m.CorPorSinal = true;
    // The colour settings are read from the model at each call, so the data built earlier in d
    // stays usable after they change.
    EXPECT_EQ(m.CorDaBarra(d, 0, 0), Paleta.Sucesso);
    EXPECT_EQ(m.CorDaBarra(d, 0, 1), Paleta.Erro);
    m.Cores.Negativo = clBlue;
    EXPECT_EQ(m.CorDaBarra(d, 0, 1), clBlue);
    EXPECT_EQ(TModeloGraficoC::CorAutomatica(4), MisturarCores(Paleta.Acento, Paleta.Sucesso, 0.5));
    EXPECT_EQ(TModeloGraficoC::CorAutomatica(7), Paleta.Sucesso);
    EXPECT_EQ(TModeloGraficoC::CorDeTextoSobre(clWhite), Paleta.Texto);
    EXPECT_EQ(TModeloGraficoC::CorDeTextoSobre(Paleta.Acento), Paleta.SobreAcento);
    EXPECT_EQ(m.CorFundoEfetiva(), Paleta.Superficie);
    // Highlight: every point but the chosen one fades 60 % to the background.
    m.PontoRealcado = 2;
    // CorPorSinal is still on here, so a point's own colour also beats the sign colour. Slices
    // ignore the sign: point 0 fades from Acento, not from Sucesso.
    EXPECT_EQ(m.CorDaBarra(d, 0, 2), clRed);
    EXPECT_EQ(m.CorDaFatia(d, 0), MisturarCores(Paleta.Acento, Paleta.Superficie, 0.6));
    m.PontoRealcado = -1;
    EXPECT_EQ(m.CorDaFatia(d, 0), Paleta.Acento);
    // A single series takes the first point's own colour when it has one.
    TModeloGraficoC l;
    l.Acrescentar(QStringLiteral("a"), 1, clGreen);
    EXPECT_EQ(l.CorDaSerie(l.MontarDados(), 0), clGreen);
    l.AcrescentarSerie(QStringLiteral("S"), {}, clBlue);
    EXPECT_EQ(l.CorDaSerie(l.MontarDados(), 0), clBlue);
}

TEST(Rotulos, PassoDoRotulo)
{
    // Arguments are the number of labels, the width per category, the widest text and the gap. A
    // step of 2 leaves 2 × 20 − 4 = 36, too little for 50, while 3 leaves 56. The step is capped
    // at the number of labels, and a zero width gives 1.
    EXPECT_EQ(TModeloGraficoC::PassoDosRotulos(30, 20, 50, 4), 3);  // 3 × 20 − 4 ≥ 50
    EXPECT_EQ(TModeloGraficoC::PassoDosRotulos(30, 60, 50, 4), 1);
    EXPECT_EQ(TModeloGraficoC::PassoDosRotulos(3, 5, 500, 4), 3);   // none fits
    EXPECT_EQ(TModeloGraficoC::PassoDosRotulos(1, 5, 500, 4), 1);
    EXPECT_EQ(TModeloGraficoC::PassoDosRotulos(8, 0, 5, 4), 1);
}

namespace {
// Paints the model once and returns the picture. A new QImage has undefined contents, so pixel
// checks rely on Pintar filling the background. The model is taken by non-const reference because
// painting also records its zones and labels.
QImage Pintado(TModeloGraficoC& m, int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    m.Pintar(p, img.rect(), f);
    return img;
}
} // namespace

TEST(Zonas, BarrasTocamSeELacunaVaiParaAMaisProxima)
{
    TModeloGraficoC m;
    m.MostrarValores = false;
    for (int i = 0; i < 4; ++i) m.Acrescentar(QString(), 10 + i);
    Pintado(m, 300, 200);
    const auto& z = m.Zonas();
    ASSERT_EQ(z.size(), 4);
    // QRect::right() is left + width - 1, so the + 1 states that the columns touch without
    // overlapping.
    EXPECT_EQ(z[0].Coluna.right() + 1, z[1].Coluna.left());
    // The gap between bars 1 and 2: just left of its middle is bar 1.
    const int meio = z[2].Coluna.left();
    EXPECT_EQ(m.PontoEm(meio - 1, 100), 1);
    EXPECT_EQ(m.PontoEm(meio, 100), 2);
    EXPECT_EQ(m.PontoEm(2, 100), -1);  // the margin holds no bar
}

TEST(Zonas, PizzaFatiasEPontosSemValor)
{
    TModeloGraficoC m;
    m.Tipo = gtPizza;
    m.Acrescentar(QStringLiteral("a"), 1);
    m.Acrescentar(QStringLiteral("b"), 0);
    m.Acrescentar(QStringLiteral("c"), 3);
    Pintado(m, 200, 200);
    const auto& z = m.Zonas();
    EXPECT_TRUE(z[0].Fatia);
    EXPECT_FALSE(z[1].Fatia);
    // Angles are in degrees, with -90 at 12 o'clock and growing clockwise. The values add up to 4,
    // so a sweeps 360 × 1 / 4 = 90 and ends at 0, where c starts because b takes no angle.
    EXPECT_DOUBLE_EQ(z[0].Inicio, -90);
    EXPECT_DOUBLE_EQ(z[0].Varredura, 90);
    EXPECT_DOUBLE_EQ(z[2].Inicio, 0);
    // Slice a runs from 12 to 3 o'clock: upper right quarter.
    EXPECT_EQ(m.PontoEm(z[0].Cx + 20, z[0].Cy - 20), 0);
    EXPECT_EQ(m.PontoEm(z[0].Cx - 20, z[0].Cy + 20), 2);
    EXPECT_EQ(m.PontoEm(z[0].Cx, z[0].Cy - int(z[0].Raio) - 3), -1);
    // The point with no slice keeps its place in the zones and still has its label painted.
    EXPECT_EQ(m.RotulosPintados(), (QStringList{"a", "b", "c"}));
}

TEST(Pintura, MargensCaemPrimeiroValoresDepoisRotulos)
{
    // Too low for labels: nothing is drawn but the background, and no crash.
    TModeloGraficoC m;
    m.Acrescentar(QStringLiteral("Seg"), 5);
    m.Acrescentar(QStringLiteral("Ter"), 8);
    QImage baixo = Pintado(m, 200, 26);
    const QRgb fundo = ParaQColor(Paleta.Superficie).rgb();
    int coloridos = 0;
    for (int y = 0; y < baixo.height(); ++y)
        for (int x = 0; x < baixo.width(); ++x) coloridos += baixo.pixel(x, y) != fundo;
    EXPECT_EQ(coloridos, 0);
    // A little higher: values dropped, bars drawn, labels kept.
    QImage medio = Pintado(m, 200, 60);
    const QRgb acento = ParaQColor(Paleta.Acento).rgb();
    int barras = 0;
    for (int y = 0; y < medio.height(); ++y)
        for (int x = 0; x < medio.width(); ++x) barras += medio.pixel(x, y) == acento;
    EXPECT_GT(barras, 0);
}
