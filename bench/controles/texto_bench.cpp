// Wrapped text painting: one line high and cut to a line limit ("..." on the
// last kept line), for a card note, an observation and a very long text.
#include "controles/foundation/texto.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace mesalto::controles;

namespace {

QString Observacao(int palavras)
{
    static const QStringList p{"sem", "cebola", "molho", "à", "parte,", "ponto", "da", "carne", "mal",
                               "passado;", "trocar", "batata", "por", "salada", "e", "gelo", "no", "suco."};
    QStringList r;
    for (int i = 0; i < palavras; ++i) r << p[i % p.size()];
    return r.join(QLatin1Char(' '));
}

// range(0): words in the text; range(1): line limit (0: as many as fit in one line's height).
void PintarTextoQuebrado(benchmark::State& st)
{
    const QString texto = Observacao(int(st.range(0)));
    const int maxLinhas = int(st.range(1));
    QImage img(260, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    const int altura = QFontMetrics(f).height() * std::max(1, maxLinhas);
    for (auto _ : st) DesenharTextoQuebrado(p, texto, QRect(4, 4, 220, altura), alEsquerda, vaTopo, maxLinhas);
}
BENCHMARK(PintarTextoQuebrado)
    ->Args({12, 0})
    ->Args({12, 2})
    ->Args({200, 0})
    ->Args({200, 3})
    ->Args({2000, 3})
    ->Unit(benchmark::kMicrosecond);

} // namespace
