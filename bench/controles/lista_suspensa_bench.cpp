// The shared drop-down list with 5,000 rows and the filter bar: opening, one
// filter keystroke (every row folded and compared) and one paint.
#include "controles/cards/lista_suspensa.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mesalto::controles;

namespace {
// Cycles through eight names and appends the index, so no two rows are equal: row 0 is "Café
// expresso 0" and row 8 is "Café expresso 8".
QStringList Produtos(int n)
{
    static const QStringList nomes{"Café expresso", "Pão de queijo", "Suco de laranja", "Água com gás",
                                   "Filé à parmegiana", "Açaí na tigela", "Coxinha", "Guaraná lata"};
    QStringList r;
    r.reserve(n);
    for (int i = 0; i < n; ++i) r << QStringLiteral("%1 %2").arg(nomes[i % nomes.size()]).arg(i);
    return r;
}

// janela must stay declared before campo, whose initializer takes it as parent.
struct Tela {
    QWidget janela;
    QLineEdit* campo = new QLineEdit(&janela);
    QStringList itens;
    explicit Tela(int n) : itens(Produtos(n))
    {
        janela.resize(400, 300);
        campo->setGeometry(10, 10, 240, 30);
        janela.show();
    }
    void Abrir()
    {
        AbrirListaSuspensa(campo, QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size()), itens, 2500, nullptr,
                           clDefault, {}, campo, true);
    }
};
} // namespace

static void AbrirCom(benchmark::State& st)
{
    Tela t(int(st.range(0)));
    for (auto _ : st) {
        // Closes the list of the previous iteration, so each opening starts from a closed state.
        // The closing is part of the measured time.
        FecharListaSuspensa();
        t.Abrir();
    }
    // The list was opened with the field of t, so it is closed before t is destroyed.
    FecharListaSuspensa();
}
BENCHMARK(AbrirCom)->Arg(5000)->Unit(benchmark::kMillisecond);

static void TeclaDeFiltro(benchmark::State& st)
{
    Tela t(int(st.range(0)));
    t.Abrir();
    TListaSuspensaC* l = ListaSuspensa();
    for (auto _ : st) {
        // The two keys form one iteration: the backspace empties the filter again, so each "C"
        // meets the full set of rows. The reported time covers both keystrokes.
        l->EntregarTecla(Qt::Key_C);  // "C": about half the rows stay
        l->EntregarTecla(Qt::Key_Backspace);
    }
    FecharListaSuspensa();
}
BENCHMARK(TeclaDeFiltro)->Arg(5000)->Unit(benchmark::kMillisecond);

static void Pintura(benchmark::State& st)
{
    Tela t(int(st.range(0)));
    t.Abrir();
    TListaSuspensaC* l = ListaSuspensa();
    // The size is read after opening, so the image matches the list as shown.
    QImage img(l->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        l->render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
    FecharListaSuspensa();
}
BENCHMARK(Pintura)->Arg(5000)->Unit(benchmark::kMicrosecond);
