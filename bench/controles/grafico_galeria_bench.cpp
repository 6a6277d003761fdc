// The chart at 10,000 points with value labels (bars and lines): one paint,
// PontoEm over the zones and a reload from a 10,000-row dataset. The gallery
// at 500 items: the tile rebuild and a repaint after a scroll step.
#include "controles/cards/galeria.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/imagem_png.h"
#include "plataforma/dados/conjunto.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

struct Vendas : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("dia"), dados::TipoCampo::Texto, 10);
            novoCampo(QStringLiteral("total"), dados::TipoCampo::Flutuante, 0);
        }
        // The multiplier scatters the values while keeping them repeatable: row 1 gets 919.5, row
        // 2 gets 838.5.
        for (int i = 0; i < n; ++i)
            adicionarLinhaCarregada({QStringLiteral("D%1").arg(i), double((i * 7919) % 1000) + 0.5});
    }
};

// Adds n points inside one update of the model. Subtracting 200 gives values from -200 to 799, so
// the chart also has to draw below zero: point 0 is -200 and point 1 is 719.
void Preencher(TGraficoC& g, int n)
{
    g.Modelo().IniciarAtualizacao();
    for (int i = 0; i < n; ++i) g.Acrescentar(QStringLiteral("P%1").arg(i), double((i * 7919) % 1000) - 200);
    g.Modelo().TerminarAtualizacao();
}

void PintarGrafico(benchmark::State& st)
{
    TGraficoC g;
    g.resize(1200, 400);
    g.setTipo(st.range(0) == 0 ? gtBarras : gtLinha);
    g.setMostrarValores(true);
    g.setMostrarEixo(true);
    Preencher(g, 10000);
    QImage img(g.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        // Paints through the model straight into the image, leaving the widget's own paint event
        // out of the measure.
        g.Modelo().Pintar(p, g.rect(), g.font());
    }
}
BENCHMARK(PintarGrafico)->Arg(0)->Arg(1)->ArgName("linha")->Unit(benchmark::kMillisecond);

void PontoEmGrafico(benchmark::State& st)
{
    TGraficoC g;
    g.resize(1200, 400);
    Preencher(g, 10000);
    QImage img(g.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // One paint ahead of the loop, so that PontoEm has painted zones to search and the cost of
        // painting stays out of its time.
        QPainter p(&img);
        g.Modelo().Pintar(p, g.rect(), g.font());
    }
    int x = 0;
    for (auto _ : st) {
        // 37 shares no factor with 1200, so x visits all 1200 columns before repeating one.
        x = (x + 37) % 1200;
        benchmark::DoNotOptimize(g.PontoEm(x, 200));
    }
}
BENCHMARK(PontoEmGrafico)->Unit(benchmark::kMicrosecond);

void RecarregarGraficoDoDataset(benchmark::State& st)
{
    Vendas ds;
    ds.n = 10000;
    ds.Open();
    TGraficoC g;
    g.setCampoRotulo(QStringLiteral("dia"));
    g.setCampoValor(QStringLiteral("total"));
    g.setDataSource(&ds);
    for (auto _ : st) g.Recarregar();
    // Unbinds while chart and dataset both still exist.
    g.setDataSource(nullptr);
}
BENCHMARK(RecarregarGraficoDoDataset)->Unit(benchmark::kMillisecond);

class Galeria500 : public TGaleriaBaseC {
public:
    // Owns the thumbnails; MiniaturaDe hands out bare pointers into it, so entries must stay put
    // while the gallery is in use.
    std::vector<std::unique_ptr<TPngImage>> miniaturas;
    Galeria500()
    {
        for (int i = 0; i < 500; ++i) {
            QImage img(128, 96, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i % 360, 150, 220));
            miniaturas.push_back(std::make_unique<TPngImage>(img));
        }
    }
    // Called here and not left to the base class: once the base destructor runs, miniaturas is
    // gone and calls no longer reach the overrides of this class.
    ~Galeria500() override { Encerrar(); }

protected:
    void CarregarItens(TListaItensGaleriaC& lista) override
    {
        for (int i = 0; i < 500; ++i) {
            TItemGaleriaC* it = lista.Adicionar();
            it->Identidade = it->ChaveMiniatura = QString::number(i);
            it->Rotulo = QStringLiteral("Foto %1").arg(i + 1);
            // Tag is the index into miniaturas that MiniaturaDe uses unchecked, so it must stay
            // between 0 and 499.
            it->Tag = i;
        }
    }
    const TPngImage* MiniaturaDe(TItemGaleriaC* item) override { return miniaturas[size_t(item->Tag)].get(); }
    // This and the overrides below that return false or do nothing only satisfy the base class;
    // the benchmarks rebuild, scroll and paint.
    bool AdicionarArquivo(const QString&) override { return false; }
    bool ExcluirItem(TItemGaleriaC*) override { return false; }
    void GravarOrdem() override {}
    bool CarregarOriginal(TItemGaleriaC*, QImage&, QString&) override { return false; }
};

void ReconstruirGaleria(benchmark::State& st)
{
    Galeria500 g;
    g.resize(900, 600);
    g.show();
    for (auto _ : st) g.Recarregar();
}
BENCHMARK(ReconstruirGaleria)->Unit(benchmark::kMillisecond);

void RolarERepintarGaleria(benchmark::State& st)
{
    Galeria500 g;
    g.resize(900, 600);
    g.show();
    g.Recarregar();
    QScrollBar* barra = g.ScrollBox()->verticalScrollBar();
    QImage img(g.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // Steps by 120 and wraps: with a maximum of 1000, 960 is followed by 80. std::max covers a
        // maximum of 0, where the modulo would divide by zero.
        barra->setValue((barra->value() + 120) % std::max(1, barra->maximum()));
        QPainter p(&img);
        g.render(&p);
    }
}
BENCHMARK(RolarERepintarGaleria)->Unit(benchmark::kMillisecond);

} // namespace
