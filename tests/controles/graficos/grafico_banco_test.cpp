// The chart over real sale totals per day from PostgreSQL, as bars, lines,
// pie and sparkline.
#include "controles/foundation/grafico.h"
#include "controles/foundation/cor.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
class GraficoDeVendas : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // Five days of sales, two sales a day; one day with a NULL total.
        const char* dias[] = {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06"};
        const double valores[][2] = {{120.5, 80}, {300, 45.25}, {0, 0}, {510.9, 99.1}, {260, 140}};
        for (int d = 0; d < 5; ++d)
            for (int v = 0; v < 2; ++v)
                conn().executar(QStringLiteral("INSERT INTO venda (dataemisao, valortotalnf, situacao) VALUES (:d, :v, 'FECHADA')"),
                                {{QStringLiteral("d"), QString::fromLatin1(dias[d])},
                                 {QStringLiteral("v"), d == 2 && v == 0 ? QVariant() : QVariant(valores[d][v])}});
        consulta = std::make_unique<dados::Consulta>(conn());
        consulta->SetSQL(QStringLiteral(
            "SELECT to_char(dataemisao, 'DD/MM') AS dia, sum(valortotalnf) AS total FROM venda "
            "GROUP BY dataemisao ORDER BY dataemisao"));
        consulta->Open();
        g.resize(420, 220);
        g.setCampoRotulo(QStringLiteral("dia"));
        g.setCampoValor(QStringLiteral("total"));
        g.setFormatoValor(QStringLiteral("R$ #,##0.00"));
        g.setDataSource(consulta.get());
        QCoreApplication::sendPostedEvents(nullptr, EventoRecargaGrafico);
    }
    void TearDown() override
    {
        g.setDataSource(nullptr);
        consulta.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<dados::Consulta> consulta;
    TGraficoC g;
};

int Contar(const QImage& img, TColor cor)
{
    const QRgb c = ParaQColor(cor).rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
    return n;
}
} // namespace

TEST_F(GraficoDeVendas, TotaisPorDiaNosQuatroTipos)
{
    EXPECT_EQ(g.RecargasDoDataset(), 1);
    ASSERT_EQ(g.Modelo().NumPontos(), 5);
    EXPECT_EQ(g.Modelo().Ponto(0)->Rotulo(), QStringLiteral("02/03"));
    EXPECT_DOUBLE_EQ(g.Modelo().Ponto(1)->Valor(), 345.25);
    EXPECT_DOUBLE_EQ(g.Modelo().Ponto(2)->Valor(), 0);  // the NULL day counts 0
    EXPECT_DOUBLE_EQ(g.Modelo().Ponto(3)->Valor(), 610);

    // Bars: the axis includes 0 and the tallest day is the hit at its column.
    g.setMostrarEixo(true);
    Retratar(&g, QStringLiteral("grafico_vendas_barras"));
    const TFaixaGraficoC f = g.FaixaDosValores();
    EXPECT_EQ(f.Menor, 0);
    EXPECT_GE(f.Maior, 610);
    ASSERT_EQ(g.Modelo().Zonas().size(), 5);
    const QRect coluna3 = g.Modelo().Zonas()[3].Coluna;
    EXPECT_EQ(g.PontoEm(coluna3.center().x(), coluna3.center().y()), 3);
    EXPECT_TRUE(g.Modelo().RotulosPintados().contains(QStringLiteral("04/03")));

    // Lines.
    g.setTipo(gtLinha);
    const QImage linhas = Retratar(&g, QStringLiteral("grafico_vendas_linhas"));
    EXPECT_GT(Contar(linhas, TModeloGraficoC::CorAutomatica(0)), 20);

    // Pie: five slices, the empty day gets none of the circle.
    g.setTipo(gtPizza);
    g.setLegenda(lgDireita);
    Retratar(&g, QStringLiteral("grafico_vendas_pizza"));
    const auto& zonas = g.Modelo().Zonas();
    ASSERT_EQ(zonas.size(), 5);
    double total = 0;
    for (const auto& z : zonas) total += z.Fatia ? z.Varredura : 0;
    EXPECT_NEAR(total, 360, 0.01);
    EXPECT_FALSE(zonas[2].Fatia);
    EXPECT_NEAR(zonas[3].Varredura, 360 * 610 / 1555.75, 0.01);

    // Sparkline of the week: a line that keeps its own range.
    TGraficoC mini;
    mini.resize(160, 40);
    mini.setMinigrafico(true);
    mini.setTipo(gtLinha);
    mini.setIncluirZero(false);
    mini.setCampoRotulo(QStringLiteral("dia"));
    mini.setCampoValor(QStringLiteral("total"));
    mini.setDataSource(consulta.get());
    mini.Recarregar();
    Retratar(&mini, QStringLiteral("grafico_vendas_minigrafico"));
    EXPECT_EQ(mini.Modelo().NumPontos(), 5);
    EXPECT_EQ(mini.FaixaDosValores().Menor, 0);
    EXPECT_DOUBLE_EQ(mini.FaixaDosValores().Maior, 610);

    // A sale on a new day, then a refresh: one more load with the new day.
    conn().executar(QStringLiteral("INSERT INTO venda (dataemisao, valortotalnf) VALUES ('2026-03-07', 100)"));
    consulta->Refresh();
    QCoreApplication::sendPostedEvents(nullptr, EventoRecargaGrafico);
    EXPECT_EQ(g.RecargasDoDataset(), 2);
    ASSERT_EQ(g.Modelo().NumPontos(), 6);
    EXPECT_DOUBLE_EQ(g.Modelo().Ponto(5)->Valor(), 100);
    mini.setDataSource(nullptr);
}
