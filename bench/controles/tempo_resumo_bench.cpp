// 2,000 cards each with an elapsed-time element: one clock tick whose minute
// turned plus the list repaint it asks for, and one scroll step with its
// paint. A summary of 20,000 lines: Terminar (layout) and one paint, with and
// without wrapping.
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/tempo_decorrido.h"
#include "plataforma/nucleo/relogio.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// Both the rows and the simulated clock start from this instant, so the elapsed times do not
// depend on when the benchmark runs.
const QDateTime Inicio(QDate(2026, 3, 6), QTime(20, 0, 0));

struct Pedidos : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codigo"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 20);
            novoCampo(QStringLiteral("desde"), dados::TipoCampo::DataHora, 0);
        }
        // Row i starts i * 37 seconds before Inicio: row 1 is 37 seconds old and row 2000 is
        // 74,000 seconds old, or 20 h 33 min 20 s. The cards thus show widely spread times.
        for (int i = 1; i <= n; ++i)
            adicionarLinhaCarregada({i, QStringLiteral("Pedido %1").arg(i), Inicio.addSecs(-i * 37)});
    }
};

struct ListaComTempo {
    QWidget janela;
    TListaCardsC* l;
    Pedidos pedidos;
    explicit ListaComTempo(int n)
    {
        janela.resize(420, 600);
        l = new TListaCardsC(&janela);
        l->setGeometry(0, 0, 420, 600);
        l->setLayout(lcLista);
        l->setAlturaCard(56);
        l->CampoTexto = QStringLiteral("nome");
        pedidos.n = n;
        pedidos.Open();
        auto* t = new TTempoDecorridoC(l->Modelo());
        t->setGeometry(250, 8, 110, 22);
        // The time element and the list read the same dataset, so a card's row index means the
        // same row to both.
        t->setDataSource(&pedidos);
        t->setCampoDataHora(QStringLiteral("desde"));
        t->setEstilo(etPilula);
        t->setLimiteAlerta(15);
        t->setLimiteErro(30);
        l->setDataSource(&pedidos);
        l->Recarregar();
    }
};

void TiqueDoRelogioERepintura(benchmark::State& st)
{
    QDateTime agora = Inicio;
    // The lambda refers to the local agora, so it must not be called once this function has
    // returned. The fixar call at the end comes while agora still exists.
    Relogio::usar([&] { return agora; });
    ListaComTempo x(int(st.range(0)));
    QImage img(x.l->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        x.l->render(&p); // the first paint registers the element
    }
    for (auto _ : st) {
        // A full minute per iteration, so the elapsed minutes of every card change at each tick.
        // Tique is called directly, with no timer to wait for.
        agora = agora.addSecs(60);
        const int repintados = TRelogioC::Instancia()->Tique();
        QPainter p(&img);
        x.l->render(&p);
        benchmark::DoNotOptimize(repintados);
    }
    Relogio::fixar(QDateTime());
}
BENCHMARK(TiqueDoRelogioERepintura)->Arg(2000)->Unit(benchmark::kMillisecond);

void PassoDeRodaComTempo(benchmark::State& st)
{
    // The clock stands still here, so no minute turn mixes with the scroll cost. Being declared
    // before the list, it also outlives it.
    RelogioFixo relogio(Inicio);
    ListaComTempo x(int(st.range(0)));
    QImage img(x.l->size(), QImage::Format_ARGB32_Premultiplied);
    int sinal = -1;
    for (auto _ : st) {
        if (!x.l->RolarRoda(120 * sinal)) sinal = -sinal;
        QPainter p(&img);
        x.l->render(&p);
    }
}
BENCHMARK(PassoDeRodaComTempo)->Arg(2000)->Unit(benchmark::kMillisecond);

// Lines go between Comecar and Terminar. The test for 50 comes first, so i = 350, a multiple of
// both, is the title "Grupo 8" and not a removal. With n = 20,000 this gives 400 titles, 2,800
// removals and 16,800 additions.
void PreencherResumo(TResumoC& r, int n)
{
    r.Comecar();
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 0) r.Titulo(QStringLiteral("Grupo %1").arg(i / 50 + 1));
        else if (i % 7 == 0) r.Removido(QStringLiteral("Complemento %1 retirado do produto de código %2").arg(i).arg(i * 3));
        else r.Novo(QStringLiteral("Opção %1 ligada ao item do cardápio com preço de R$ %2,90").arg(i).arg(i % 90));
    }
    r.Terminar();
}

void ResumoTerminar(benchmark::State& st)
{
    TResumoC r;
    r.resize(360, 480);
    r.setQuebrarLinha(st.range(1) != 0);
    // The same object is filled again in each iteration, and the time includes formatting the
    // strings and adding the lines as well as Terminar.
    for (auto _ : st) PreencherResumo(r, int(st.range(0)));
}
// The second argument turns wrapping off (0) or on (1).
BENCHMARK(ResumoTerminar)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void ResumoPintura(benchmark::State& st)
{
    TResumoC r;
    r.resize(360, 480);
    r.setQuebrarLinha(st.range(1) != 0);
    PreencherResumo(r, int(st.range(0)));
    // The content height is read after Terminar has closed the summary, and the paint is then
    // taken from its middle.
    r.RolarPara(r.AlturaConteudo() / 2);
    QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        r.render(&p);
    }
}
BENCHMARK(ResumoPintura)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
