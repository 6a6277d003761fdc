// Touch controls at scale: a card list of 2,000 cards whose template holds a
// label, a stepper, a check and a progress bar (a viewport paint and a wheel
// step); twenty spinners repainted as one clock tick does; a Lottie mark built,
// loaded and rendered at 48 and 96 px.
#include "controles/cards/lista_cards.h"
#include "controles/grid/animacao_lottie.h"
#include "controles/grid/carregando.h"
#include "controles/grid/marcador.h"
#include "controles/grid/progresso.h"
#include "controles/grid/quantidade.h"
#include "controles/grid/rotulo.h"
#include "../../suporte/principal_gui.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// The values vary by row so that the cards differ: servido runs from 0 to 100 and starts over at
// row 101, and pronto is "S" on every third row (3, 6, 9) and "N" on the others.
struct Itens : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("coditem"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 40);
            novoCampo(QStringLiteral("servido"), dados::TipoCampo::Flutuante, 0);
            novoCampo(QStringLiteral("pronto"), dados::TipoCampo::Texto, 1);
        }
        for (int i = 1; i <= n; ++i)
            adicionarLinhaCarregada({i, QStringLiteral("Item %1 - picanha na chapa").arg(i), double(i % 101),
                                     i % 3 ? QStringLiteral("N") : QStringLiteral("S")});
    }
};

// A list whose label, check and progress bar each take the dataset themselves. It must be the one
// given to the list, since a card's index is a row of that dataset. The stepper is bound to no
// field.
struct Lista {
    QWidget janela;
    TListaCardsC* l;
    Itens itens;
    explicit Lista(int n)
    {
        janela.resize(420, 600);
        l = new TListaCardsC(&janela);
        l->setGeometry(0, 0, 420, 600);
        l->setLayout(lcLista);
        l->setAlturaCard(64);
        l->CampoChave = QStringLiteral("coditem");
        itens.n = n;
        // n is set before Open because the load reads it; the default of 0 would leave the list
        // without cards.
        itens.Open();
        TPainelCardC* m = l->Modelo();
        auto* rotulo = new TRotuloC(m);
        rotulo->setGeometry(12, 6, 220, 20);
        rotulo->setCampoTexto(QStringLiteral("nome"));
        rotulo->setDataSource(&itens);
        auto* qtd = new TQuantidadeC(m);
        qtd->setGeometry(250, 4, 100, 28);
        auto* check = new TCheckC(m);
        check->setGeometry(12, 34, 120, 22);
        check->SetTexto(QStringLiteral("Pronto"));
        check->SetDataField(QStringLiteral("pronto"));
        check->setDataSource(&itens);
        auto* prog = new TProgressoC(m);
        prog->setGeometry(150, 40, 200, 12);
        prog->SetCampoValor(QStringLiteral("servido"));
        prog->setDataSource(&itens);
        prog->SetMostrarTexto(true);
        l->setDataSource(&itens);
        l->Recarregar();
    }
};

void PintarViewport(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    QImage img(x.l->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // Moves 997 px per paint and wraps within the scroll range, so the paints do not repeat
        // one set of cards. When the range is 0 the divisor becomes 1 and the position stays at 0.
        x.l->RolarPara((x.l->TopoRolagem() + 997) % std::max(1, x.l->AlcanceRolagem()));
        QPainter p(&img);
        x.l->render(&p);
    }
}
BENCHMARK(PintarViewport)->Arg(2000)->Unit(benchmark::kMillisecond);

void PassoDeRoda(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    int sinal = -1;
    for (auto _ : st)
        if (!x.l->RolarRoda(120 * sinal)) sinal = -sinal;
}
BENCHMARK(PassoDeRoda)->Arg(2000);

// No clock runs here: rendering the parent widget draws its twenty children, which stands for the
// repaint that follows a tick.
void TickDeVinteSpinners(benchmark::State& st)
{
    QWidget tela;
    tela.resize(500, 200);
    for (int i = 0; i < 20; ++i) {
        auto* c = new TCarregandoC(&tela);
        // Ten per row on a 50 px pitch, which leaves 2 px between spinners: i = 9 is at (450, 0)
        // and i = 10 starts the second row at (0, 50).
        c->setGeometry((i % 10) * 50, (i / 10) * 50, 48, 48);
        // Cycles through the style values 0, 1 and 2, giving seven, seven and six spinners.
        c->SetEstilo(TEstiloCarregandoC(i % 3));
    }
    QImage img(tela.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        tela.render(&p);
    }
}
BENCHMARK(TickDeVinteSpinners)->Unit(benchmark::kMicrosecond);

void MarcaMontarECarregar(benchmark::State& st)
{
    for (auto _ : st) {
        // Building the JSON and parsing it are both timed, and so is letting go of the result,
        // since l leaves scope at the end of each iteration.
        auto l = TLottieC::Carregar(JsonMarca(TAnimacaoProntaC::prAlerta, Paleta.Alerta, clWhite));
        benchmark::DoNotOptimize(l.get());
    }
}
BENCHMARK(MarcaMontarECarregar)->Unit(benchmark::kMicrosecond);

void MarcaQuadro(benchmark::State& st)
{
    // Loaded once before the timing, so the loop measures rendering alone.
    auto l = TLottieC::Carregar(JsonMarca(TAnimacaoProntaC::prSucesso, Paleta.Sucesso, clWhite));
    const int lado = int(st.range(0));
    double t = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(l->Quadro(t, QSize(lado, lado)));
        // Walks from 0 towards 1 in steps of 0.05 and then starts over, so different moments of
        // the animation are drawn. The test is >= because 0.05 has no exact binary form and the
        // sum may miss 1 by a rounding error.
        t = t >= 1 ? 0 : t + 0.05;
    }
}
// Doubling the side gives four times the pixels, 2,304 against 9,216, which shows how the cost
// follows the area.
BENCHMARK(MarcaQuadro)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return mesalto::bench::ExecutarBenchmarksGui(argc, argv); }
