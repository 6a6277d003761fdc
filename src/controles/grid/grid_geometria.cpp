/*
 * Computes row heights, visible row counts and column widths with functions that depend only on
 * their arguments and on the scaling Escalar applies; no state is kept. The two width functions
 * are counterparts: one hands out spare room, the other takes excess away, and each returns the
 * widths unchanged when it has nothing to do. Shares are rounded down to whole pixels, so both end
 * by settling the remainder.
 */
#include "controles/grid/grid_geometria.h"

#include "controles/foundation/paleta.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

int CalcularAlturaLinha(bool compacta, bool temSubitens, int maxLinhas, int alturaFonte, int alturaLinha)
{
    if (alturaLinha <= 0) {
        int h = Escalar(compacta ? 28 : 40);
        if (temSubitens)
            h += Escalar(6);
        if (maxLinhas > 1)
            h = std::max(h, maxLinhas * alturaFonte + Escalar(10));
        return h;
    }
    int h = alturaFonte + Escalar(6);
    if (temSubitens)
        h += alturaFonte;
    return std::max(h, Escalar(alturaLinha));
}

int LinhasDaVista(int altura, int h, int topo, int registros)
{
    if (h <= 0 || altura <= 0)
        return 0;
    int n = altura / h;
    // With altura 100 and h 40, two rows fit whole and 20 pixels remain; a third counts only if
    // topo + 2 is still below registros.
    if (altura % h > 0 && topo + n < registros)
        ++n;
    return n;
}

QVector<int> LargurasPreenchidas(const QVector<int>& larguras, const QVector<bool>& elasticas, int disponivel)
{
    QVector<int> r = larguras;
    int soma = 0;
    for (int w : larguras)
        soma += w;
    const int d = disponivel - soma;
    if (d <= 0)
        return r;
    const bool algumaElastica = std::any_of(elasticas.begin(), elasticas.end(), [](bool b) { return b; });
    QVector<int> crescem;
    int s = 0;
    for (int i = 0; i < larguras.size(); ++i)
        if (!algumaElastica || elasticas.value(i)) {
            crescem << i;
            s += larguras[i];
        }
    if (s < 1)
        return r;
    int dado = 0;
    for (int k = 0; k < crescem.size(); ++k) {
        const int i = crescem[k];
        // The last column takes what rounding left: 10 spare pixels over three columns of 100 go
        // out as 3, 3 and 4.
        const int extra = k + 1 < crescem.size() ? int(qint64(d) * larguras[i] / s) : d - dado;
        r[i] = larguras[i] + extra;
        dado += extra;
    }
    return r;
}

QVector<int> LargurasEncolhidas(const QVector<int>& larguras, const QVector<int>& minimos, int disponivel)
{
    QVector<int> w = larguras;
    QVector<int> minimo(larguras.size());
    QVector<bool> candidata(larguras.size());
    int soma = 0;
    for (int i = 0; i < w.size(); ++i) {
        soma += w[i];
        candidata[i] = w[i] > 0;
        // A column already under its minimum keeps its width instead of being widened.
        minimo[i] = std::min(minimos.value(i), w[i]);
    }
    int e = soma - disponivel;
    for (;;) {
        int s = 0;
        for (int i = 0; i < w.size(); ++i)
            if (candidata[i])
                s += w[i];
        if (s < 1 || e < 1)
            break;
        bool alguemNoMinimo = false;
        int cortes = 0;
        for (int i = 0; i < w.size(); ++i) {
            if (!candidata[i])
                continue;
            int corte = int(qint64(e) * w[i] / s);
            // A column that reaches its minimum leaves, and the next pass shares the rest. Widths
            // 100 and 100, minimums 90 and 20, space 140: the first gives 10, the second 30, then
            // 20 more, ending at 90 and 50.
            if (w[i] - corte <= minimo[i]) {
                corte = w[i] - minimo[i];
                candidata[i] = false;
                alguemNoMinimo = true;
            }
            w[i] -= corte;
            cortes += corte;
        }
        e -= cortes;
        if (!alguemNoMinimo)
            break;
    }
    if (e > 0) {
        int maior = -1;
        for (int i = 0; i < w.size(); ++i)
            if (candidata[i] && (maior < 0 || w[i] > w[maior]))
                maior = i;
        if (maior >= 0)
            w[maior] -= std::min(e, w[maior] - minimo[maior]);
    }
    return w;
}

int QuantasColunasFixas(const QVector<bool>& visiveis, int fixas)
{
    if (fixas <= 0 || visiveis.isEmpty())
        return 0;
    int vistas = 0;
    // Hidden columns on the way are counted: visible, hidden, visible, visible with fixas 2 gives
    // 3.
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis[i] && ++vistas == fixas)
            return std::min(i + 1, int(visiveis.size()) - 1);
    return 0;
}

int ComprimentoBarraEsqueleto(int vao, int i, int j)
{
    if (vao < Escalar(12))
        return 0;
    // Gives one of five lengths, from 45% to 93% of vao, the same on every repaint.
    return ArredondarPar(vao * (((7 * i + 3 * j) % 5) * 0.12 + 0.45));
}

} // namespace mesalto::controles
