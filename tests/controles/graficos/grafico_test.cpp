// The chart window: the dataset link's reload rules, a chart over real sale
// totals, clicks, and pictures of every kind.
#include "controles/foundation/grafico.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::TipoCampo;

// Drives the chart control as a program would, through a bound dataset, mouse clicks and painting.
// Changes in the dataset only post a reload event, which the tests deliver themselves with
// Processar, and RecargasDoDataset tells how many loads really took place. The tests without a
// dataset add points directly and paint through Retratar before they use column zones or count
// pixels.
MESALTO_AMBIENTE_TELA;

namespace {
// A null receiver delivers the pending events of this one type to every object, at once and
// without running an event loop. The moment of a reload is thus fixed by the test.
void Processar() { QCoreApplication::sendPostedEvents(nullptr, EventoRecargaGrafico); }

// Binds a chart to a three-row dataset in memory. The chart is declared after the dataset and so
// destroyed before it, which keeps its source alive for as long as the chart exists.
class Ligado : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("dia"), TipoCampo::Texto, 10);
        ds.AdicionarCampo(QStringLiteral("total"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("meta"), TipoCampo::Flutuante);
        ds.Open();
        ds.AppendRecord({QStringLiteral("Seg"), 10.0, 12.0});
        ds.AppendRecord({QStringLiteral("Ter"), QVariant(), 12.0});
        ds.AppendRecord({QStringLiteral("Qua"), 30.0, 12.0});
        // Puts the cursor on record 1, so that a test can tell whether the loading walk gave the
        // position back.
        ds.First();
        g.setCampoRotulo(QStringLiteral("dia"));
        g.setCampoValor(QStringLiteral("total"));
        g.setDataSource(&ds);
        // The two field names and the data source were all set before this, yet they end in a
        // single load.
        Processar();
    }
    mesalto::dados::ConjuntoDados ds;
    TGraficoC g;
};
} // namespace

TEST_F(Ligado, CarregaUmaVezPorRajadaENaoSemMudanca)
{
    EXPECT_EQ(g.RecargasDoDataset(), 1);
    ASSERT_EQ(g.Modelo().NumPontos(), 3);
    EXPECT_EQ(g.Modelo().Ponto(1)->Rotulo(), QStringLiteral("Ter"));
    EXPECT_EQ(g.Modelo().Ponto(1)->Valor(), 0);  // NULL counts 0
    EXPECT_EQ(ds.RecNo(), 1);                     // the walk left the cursor where it was

    // Moving about and refreshing without changes: no load.
    ds.Next();
    // Leaves the cursor on "Qua", the record edited below, which is why the new value 99 is
    // expected at point 2.
    ds.Last();
    ds.Refresh();
    Processar();
    EXPECT_EQ(g.RecargasDoDataset(), 1);

    // An edited record that is posted: one load.
    ds.Edit();
    ds.FieldByName(QStringLiteral("total")).SetValue(99.0);
    ds.Post();
    Processar();
    EXPECT_EQ(g.RecargasDoDataset(), 2);
    EXPECT_EQ(g.Modelo().Ponto(2)->Valor(), 99);

    // A burst of appends: one load, after it settles.
    for (int i = 0; i < 5; ++i) ds.AppendRecord({QStringLiteral("D%1").arg(i), double(i), 1.0});
    // The count has not moved yet: the five appends have only left a reload waiting. Delivering it
    // gives one load and 3 + 5 = 8 points.
    EXPECT_EQ(g.RecargasDoDataset(), 2);
    Processar();
    EXPECT_EQ(g.RecargasDoDataset(), 3);
    EXPECT_EQ(g.Modelo().NumPontos(), 8);

    // Closing clears the points; a missing label field leaves labels empty.
    g.setCampoRotulo(QStringLiteral("naoexiste"));
    Processar();
    EXPECT_TRUE(g.Modelo().Ponto(0)->Rotulo().isEmpty());
    ds.Close();
    // No Processar in between: closing empties the points immediately, not through the posted
    // event.
    EXPECT_EQ(g.Modelo().NumPontos(), 0);
}

TEST_F(Ligado, SeriesPorCampoERecarregarJa)
{
    g.AcrescentarSerie(QStringLiteral("Vendas"), QStringLiteral("total"));
    g.AcrescentarSerie(QStringLiteral("Meta"), QStringLiteral("meta"));
    // Loads synchronously, without waiting for the posted event. Afterwards value 0 of each point
    // comes from "total" and value 1 from "meta".
    g.Recarregar();
    EXPECT_EQ(g.NumSeries(), 2);
    EXPECT_EQ(g.Modelo().Ponto(0)->GetValores(1), 12);
    EXPECT_EQ(g.Modelo().Ponto(2)->GetValores(0), 30);
}

TEST(Grafico, CliqueEmPontoDaORotulo)
{
    TGraficoC g;
    g.resize(300, 200);
    g.Acrescentar(QStringLiteral("Seg"), 5);
    g.Acrescentar(QStringLiteral("Ter"), 8);
    int indice = -1;
    QString rotulo;
    g.OnPontoClick = [&](TGraficoC*, int i, const QString& r) {
        indice = i;
        rotulo = r;
    };
    // The click is resolved against the zones of the last paint, so the chart has to be painted
    // before a column can be aimed at.
    Retratar(&g, QStringLiteral("grafico_clique"));
    const QRect z = g.Modelo().Zonas()[1].Coluna;
    QTest::mouseClick(&g, Qt::LeftButton, Qt::NoModifier, z.center());
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(rotulo, QStringLiteral("Ter"));
    // Reset so that a right click that wrongly fired the handler would show up as 1.
    indice = -1;
    QTest::mouseClick(&g, Qt::RightButton, Qt::NoModifier, z.center());
    EXPECT_EQ(indice, -1);
}

namespace {
// Pixels of the colour in the picture.
int Contar(const QImage& img, TColor cor)
{
    // Only exact matches count, so pixels blended at smoothed edges are left out and callers
    // compare against a lower bound.
    const QRgb c = ParaQColor(cor).rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
    return n;
}
} // namespace

TEST(Grafico, VariasSeriesComLegendaNoTopoEValoresNegativos)
{
    TGraficoC g;
    g.resize(480, 240);
    g.AcrescentarSerie(QStringLiteral("Salão"));
    g.AcrescentarSerie(QStringLiteral("Delivery"));
    const char* meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun"};
    // The first series runs from -150 to 350 and the second from 0 to 400, so the bars must be
    // laid out on both sides of zero.
    for (int i = 0; i < 6; ++i) g.Acrescentar(QString::fromUtf8(meses[i]), {100.0 * (i + 1) - 250, 80.0 * i});
    g.setLegenda(lgTopo);
    g.setMostrarEixo(true);
    QImage img = Retratar(&g, QStringLiteral("grafico_series"));
    EXPECT_GT(Contar(img, Paleta.Sucesso), 100);  // second series
    // Thirty categories on a narrow chart: thinned labels still paint.
    TGraficoC n;
    n.resize(240, 140);
    for (int i = 1; i <= 30; ++i) n.Acrescentar(QStringLiteral("Dia %1").arg(i), i % 7 + 1);
    Retratar(&n, QStringLiteral("grafico_trinta"));
    // Thinning concerns the labels only. At 240 pixels each category has at most 8, but all thirty
    // keep a hit zone.
    EXPECT_EQ(n.Modelo().Zonas().size(), 30);
}
