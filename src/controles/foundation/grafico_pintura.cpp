// How the chart paints: legend, cartesian plot (bars and lines), pie and
// sparkline, value labels kept apart and category labels thinned out.
#include "controles/foundation/desenho.h"
#include "controles/foundation/grafico_modelo.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace mesalto::controles {

namespace {
// Rectangles already taken by points and value labels, bucketed by columns
// of the plot so that a label tests only its neighbours: the same answers as
// a scan of every rectangle, without its cost on thousands of points.
class TOcupacaoC {
public:
    void clear() { FColunas.clear(); }
    void operator<<(const QRect& r)
    {
        if (r.isEmpty()) return;
        // A rectangle is stored in each 32-pixel column it touches: left 30 and right 70 put it in
        // columns 0, 1 and 2. Colide then needs only the columns of its own rectangle to meet
        // every overlap.
        for (int c = Coluna(r.left()); c <= Coluna(r.right()); ++c) FColunas[c].push_back(r);
    }
    bool Colide(const QRect& r) const
    {
        if (r.isEmpty()) return false;
        for (int c = Coluna(r.left()); c <= Coluna(r.right()); ++c) {
            const auto it = FColunas.find(c);
            if (it == FColunas.end()) continue;
            for (const QRect& o : it->second)
                if (o.intersects(r)) return true;
        }
        return false;
    }

private:
    // Rounds down for negative x too: -1 and -32 give column -1, -33 gives -2. Plain division
    // would put -31 to 31 all into column 0.
    static int Coluna(int x) { return x >= 0 ? x / 32 : -((-x + 31) / 32); }
    std::unordered_map<int, std::vector<QRect>> FColunas;
};
int E(int n) { return Escalar(n); }
int rnd(double x) { return ArredondarPar(x); }
} // namespace

// Paints one chart once. D is a snapshot taken at construction, so every step sees the same
// points; M supplies the properties and receives the zones and painted labels. Cartesiano and
// Minigrafico set R, Pt and Pb before they call Y, and Cartesiano prepares Ocupados and
// AreaValores before Valor uses them.
class TPintorGraficoC {
public:
    TPintorGraficoC(TModeloGraficoC& m, QPainter& p, const QFont& f)
        : M(m), P(p), F(f), D(m.MontarDados())
    {
        th = QFontMetrics(F).height();
    }

    void Pintar(const QRect& r)
    {
        PreencherRetangulo(P, r, M.CorFundoEfetiva());
        // Both lists are replaced before any early return, so a chart without room to draw still
        // leaves one zone per point, blank until a drawing method fills it by index.
        M.FZonas = QVector<TZonaGraficoC>(D.N);
        M.FRotulosPintados = D.Rotulos;
        // The code below divides by D.N and takes the last point, so an empty chart ends after its
        // background.
        if (D.N == 0) return;
        P.save();
        P.setFont(F);
        P.setBrush(Qt::NoBrush);
        if (M.Minigrafico) {
            Minigrafico(r);
        } else {
            QRect area = r.adjusted(E(12), E(12), -E(12), -E(12));
            if (M.Legenda != lgNenhuma) area = Legenda(area);
            if (!area.isEmpty()) {
                if (M.Tipo == gtPizza) Pizza(area, M.MostrarValores);
                else Cartesiano(area);
            }
        }
        P.restore();
    }

private:
    struct Entrada {
        QString Texto;
        TColor Cor;
        int Largura;
    };

    void Texto(const QString& t, const QRect& r, quint32 flags, TColor cor)
    {
        P.setPen(ParaQColor(cor));
        P.setBrush(Qt::NoBrush);
        DesenharTexto(P, t, r, flags);
    }

    // Top-aligned, bottom-aligned or centred text on one line: DesenharTexto
    // centres vertically only; place the line box ourselves.
    void TextoAlinhado(const QString& t, const QRect& r, quint32 h, int vertical, TColor cor)
    {
        // QRect::bottom() is inclusive, hence the + 1: for rows 10 to 39 and th 14 the bottom case
        // starts at 40 - 14 = 26 and keeps exactly 14 rows.
        QRect linha = r;
        if (vertical == vaTopo) linha.setHeight(std::min(r.height(), th));
        else if (vertical == vaBase) linha.setTop(std::max(r.top(), r.bottom() + 1 - th));
        Texto(t, linha, h | DT_VCENTER, cor);
    }

    // Draws the legend and returns the area left for the plot. Entries come from the points for a
    // pie, or for bars with one series and no definition; otherwise from the definitions, and with
    // none the area comes back whole.
    QRect Legenda(QRect area)
    {
        QVector<Entrada> ents;
        const bool porPonto = M.Tipo == gtPizza || (M.Tipo == gtBarras && D.S == 1 && M.NumDefinicoes() == 0);
        if (porPonto) {
            for (int i = 0; i < D.N; ++i) {
                // Written as !(v > 0) so that NaN is skipped along with zero and negatives; Pizza
                // draws no slice for the same points.
                if (M.Tipo == gtPizza && !(D.Valores[0][i] > 0)) continue;
                ents.push_back({D.Rotulos[i], M.Tipo == gtPizza ? M.CorDaFatia(D, i) : M.CorDaBarra(D, 0, i), 0});
            }
        } else {
            for (int s = 0; s < M.NumDefinicoes(); ++s) {
                const TSerieGraficoC* se = M.Serie(s);
                QString t = se->Titulo();
                if (t.isEmpty()) t = se->CampoValor();
                if (t.isEmpty()) t = QStringLiteral("Série %1").arg(s + 1);
                ents.push_back({t, M.CorDaSerie(D, s), 0});
            }
        }
        if (ents.isEmpty()) return area;
        const int sw = E(10), gapSw = E(6), gapEnt = E(14);
        const int alturaLinha = std::max(sw, th) + E(4);
        // The sum must match the offsets in UmaEntrada, or texts get too little room. The cap
        // keeps a single entry from exceeding the area.
        for (auto& e : ents) e.Largura = std::min(sw + gapSw + LarguraDoTexto(F, e.Texto), area.width());
        const int w = area.width();
        if (M.Legenda == lgDireita) {
            int maior = 0;
            for (const auto& e : ents) maior = std::max(maior, e.Largura);
            const int col = std::min(maior, w * 2 / 5);
            const int x = area.right() + 1 - col;
            int y = area.top() + std::max(0, (area.height() - int(ents.size()) * alturaLinha) / 2);
            for (const auto& e : ents) {
                if (y + alturaLinha > area.bottom() + 1) break;
                UmaEntrada(e, x, y, col, alturaLinha);
                y += alturaLinha;
            }
            area.setRight(x - E(12) - 1);
            return area;
        }
        QVector<QVector<int>> linhas;
        QVector<int> larguras;
        for (int i = 0; i < ents.size(); ++i) {
            // Fills rows greedily. With w 200, gap 14 and entries of 80, 90 and 60, the first two
            // share a row (184) and the third, which would make 258, opens another.
            if (!linhas.isEmpty() && !linhas.back().isEmpty() && larguras.back() + gapEnt + ents[i].Largura <= w) {
                linhas.back() << i;
                larguras.back() += gapEnt + ents[i].Largura;
            } else {
                linhas.push_back({i});
                larguras << ents[i].Largura;
            }
        }
        const int total = int(linhas.size()) * alturaLinha;
        int y = M.Legenda == lgTopo ? area.top() : area.bottom() + 1 - total;
        for (int l = 0; l < linhas.size(); ++l) {
            int x = area.left() + (w - larguras[l]) / 2;
            for (int i : linhas[l]) {
                UmaEntrada(ents[i], x, y, ents[i].Largura, alturaLinha);
                x += ents[i].Largura + gapEnt;
            }
            y += alturaLinha;
        }
        if (M.Legenda == lgTopo) area.setTop(area.top() + total + E(6));
        else area.setBottom(area.bottom() - total - E(6));
        return area;
    }

    void UmaEntrada(const Entrada& e, int x, int y, int w, int alturaLinha)
    {
        const int sw = E(10);
        DesenharRetanguloArredondado(P, QRect(x, y + alturaLinha / 2 - sw / 2, sw, sw), E(2), e.Cor, clNone, 0);
        Texto(e.Texto, QRect(QPoint(x + sw + E(6), y), QPoint(x + w - 1, y + alturaLinha - 1)),
              DT_LEFT | DT_VCENTER, M.CorTextoEfetiva());
    }

    // Row of a value: R.Menor falls on Pb and R.Maior on Pt. With R 0 to 100, Pt 20 and Pb 220,
    // the value 25 gives 220 - 50 = 170. R.Maior must be above R.Menor, since their difference
    // divides.
    double Y(double v) const
    {
        return Pb - rnd((v - R.Menor) / (R.Maior - R.Menor) * (Pb - Pt));
    }

    void Cartesiano(const QRect& area)
    {
        const TColor T = M.CorTextoEfetiva(), G = M.CorGradeEfetiva();
        bool temRotulos = std::any_of(D.Rotulos.begin(), D.Rotulos.end(), [](const QString& s) { return !s.isEmpty(); });
        bool temNegativo = false;
        for (const auto& s : D.Valores)
            for (double v : s) temNegativo = temNegativo || v < 0;
        bool valores = M.MostrarValores;
        // Bands are reserved around the plot: ht above for value texts, hn below for those of
        // negative values, hb at the bottom for category labels. The axis needs half a line above,
        // because its topmost text is centred on the plot's edge.
        const int hb = temRotulos ? std::max(E(22), th + E(6)) : 0;
        int ht = valores ? std::max(E(16), th) : E(6);
        if (M.MostrarEixo) ht = std::max(ht, th / 2 + 1);
        int hn = temNegativo ? ht : 0;
        // Coordinates as exclusive bottoms: Pb is one past the plot's last row.
        int Al = area.left(), Ar = area.right() + 1, At = area.top(), Ab = area.bottom() + 1;
        Pt = At + ht;
        Pb = Ab - (temRotulos ? hb : 0) - hn;
        // When height runs short, value texts go first, then category labels. With E(n) = n, th 14
        // and no negatives, 60 rows leave 60 - 16 - 22 = 22 and all stays; 40 rows leave 2, so the
        // values go and the plot gets 40 - 2 - 22 = 16.
        if (Pb - Pt < E(8)) {
            valores = false;
            ht = E(2);
            hn = temNegativo ? E(2) : 0;
            Pt = At + ht;
            Pb = Ab - (temRotulos ? hb : 0) - hn;
            if (Pb - Pt < E(8)) {
                temRotulos = false;
                Pb = Ab - hn;
            }
        }
        if (Pb - Pt <= 1) return;
        int Pl = Al, Pr = Ar;
        R = M.FaixaDe(D);
        int n = 0;
        if (M.MostrarEixo) {
            // About one mark for each E(36) rows, at least 2. R is replaced here, before the first
            // call of Y, so marks, bars and points share one scale.
            int mm = (Pb - Pt) / E(36);
            if (mm < 2) mm = 2;
            R = TModeloGraficoC::EixoBonito(R.Menor, R.Maior, mm);
            // Rounded, because a quotient such as 2.9999999 would otherwise truncate and lose the
            // last mark.
            n = rnd((R.Maior - R.Menor) / R.Passo);
            int larg = 0;
            for (int k = 0; k <= n; ++k)
                larg = std::max(larg, LarguraDoTexto(F, M.TextoDaMarca(R.Menor + k * R.Passo, R.Passo)));
            Pl = Al + larg + E(6);
        }
        if (Pr - Pl < E(8)) return;
        // The base is the row of zero when the range holds it, otherwise the plot's bottom; a
        // range of 40 to 80 gives Pb.
        const int y0 = (R.Menor <= 0 && 0 <= R.Maior) ? int(Y(0)) : Pb;
        Ocupados.clear();
        AreaValores = QRect(QPoint(Al, At), QPoint(Ar - 1, Ab - 1));
        if (M.MostrarEixo) {
            const TColor cg = MisturarCores(G, M.CorFundoEfetiva(), 0.55);
            for (int k = 0; k <= n; ++k) {
                double v = R.Menor + k * R.Passo;
                // Sums of steps leave residues: -0.3 + 3 * 0.1 is about 5.6e-17. Setting these to
                // exactly 0 gives the mark the text and row of zero.
                if (std::fabs(v) < R.Passo * 1e-6) v = 0;
                const int y = int(Y(v));
                if (y != y0) DesenharLinhaHorizontal(P, Pl, Pr, y, cg, 1);
                Texto(M.TextoDaMarca(v, R.Passo), QRect(Al, y - th / 2, Pl - E(6) - Al, th), DT_RIGHT | DT_VCENTER, T);
            }
        }
        DesenharLinhaHorizontal(P, Pl, Pr, y0, G, 1);
        const int pw = Pr - Pl;
        int larguraRotulo = 0;
        if (temRotulos)
            for (const QString& s : D.Rotulos) larguraRotulo = std::max(larguraRotulo, LarguraDoTexto(F, s));
        const int topoRotulos = Pb + hn + E(3);

        if (M.Tipo == gtLinha) {
            // The ends are inset by E(12): with Pl 0, pw 224, an inset of 12 and five points, X
            // gives 12, 62, 112, 162 and 212. A single point is centred, which also avoids
            // dividing by D.N - 1 = 0.
            auto X = [&](int i) {
                return D.N == 1 ? Pl + pw / 2 : Pl + E(12) + rnd(double(i) / (D.N - 1) * (pw - 2 * E(12)));
            };
            const double espaco = D.N < 2 ? pw : double(pw - 2 * E(12)) / (D.N - 1);
            for (int i = 0; i < D.N; ++i) {
                int l = Al, r = Ar;
                // Zones meet halfway between points, and the outer ones reach the area's edges.
                // For points at 12, 62 and 112 the middle zone runs from 37 to 86, as r is
                // exclusive.
                if (i > 0) l = (X(i - 1) + X(i)) / 2;
                if (i < D.N - 1) r = (X(i) + X(i + 1)) / 2;
                M.FZonas[i].Coluna = QRect(QPoint(l, At), QPoint(r - 1, Ab - 1));
            }
            for (int s = 0; s < D.S; ++s) {
                if (D.N > 1) {
                    QVector<QPoint> pts;
                    pts.reserve(D.N);
                    for (int i = 0; i < D.N; ++i) pts << QPoint(X(i), int(Y(D.Valores[s][i])));
                    // Stroked in pieces sharing their end points: round caps meet as round
                    // joins would, and the rasteriser never faces one path of thousands of edges.
                    const int pedaco = 64;
                    // For 130 points the pieces are 0 to 64, 64 to 128 and 128 to 129; stopping at
                    // size - 1 avoids a piece of one point.
                    for (int ini = 0; ini < pts.size() - 1; ini += pedaco)
                        DesenharPolilinha(P, pts.mid(ini, pedaco + 1), M.CorDaSerie(D, s), std::max(E(2), 2));
                }
                for (int i = 0; i < D.N; ++i)
                    PreencherCirculo(P, X(i) - E(4), int(Y(D.Valores[s][i])) - E(4), E(8), M.CorDoPonto(D, s, i));
            }
            if (valores) {
                // All point markers are registered before the first label, so a label of one
                // series also keeps off the points of later series. Labels start just beyond E(4)
                // from the point and so clear their own marker.
                for (int s = 0; s < D.S; ++s)
                    for (int i = 0; i < D.N; ++i) {
                        const int x = X(i), y = int(Y(D.Valores[s][i]));
                        Ocupados << QRect(QPoint(x - E(4), y - E(4)), QPoint(x + E(4) - 1, y + E(4) - 1));
                    }
                for (int s = 0; s < D.S; ++s)
                    for (int i = 0; i < D.N; ++i) {
                        const double v = D.Valores[s][i];
                        const int x = X(i), y = int(Y(v));
                        if (v >= 0) Valor(v, x, y - E(4) - 1, true);
                        else Valor(v, x, y + E(4) + 1, false);
                    }
            }
            if (temRotulos) {
                const int k = TModeloGraficoC::PassoDosRotulos(D.N, espaco, larguraRotulo, E(4));
                const int h = std::max(int(k * espaco / 2), E(30));
                for (int i = 0; i < D.N; i += k)
                    TextoAlinhado(D.Rotulos[i], QRect(QPoint(X(i) - h, topoRotulos), QPoint(X(i) + h - 1, Ab - 1)),
                                  DT_CENTER, vaTopo, T);
            }
            return;
        }

        // Bars.
        const int gap = E(8);
        // D.N groups share what D.N + 1 gaps leave: pw 300, gap 8 and five groups give (300 - 48)
        // / 5 = 50, so a group starts every 58 pixels.
        const int gw = std::max((pw - (D.N + 1) * gap) / D.N, E(4));
        const int espaco = gw + gap;
        const int bw = D.S == 1 ? gw : std::max((gw - E(2) * (D.S - 1)) / D.S, 2);
        auto X0 = [&](int i) { return Pl + gap + i * espaco; };
        for (int i = 0; i < D.N; ++i) {
            const int x0 = X0(i);
            // Each zone takes half the gap on both sides; gap - gap / 2 keeps the odd pixel, so a
            // gap of 9 splits into 4 and 5 and neighbouring zones touch.
            M.FZonas[i].Coluna = QRect(QPoint(x0 - gap / 2, At), QPoint(x0 + gw + gap - gap / 2 - 1, Ab - 1));
            for (int s = 0; s < D.S; ++s) {
                const double v = D.Valores[s][i];
                const int bx = x0 + (E(2) + bw) * s;
                const int y = int(Y(v));
                // topo is inclusive and base exclusive. Around a base of zero a positive bar
                // covers y to y0 - 1 and a negative one y0 + 1 to y, so the base line stays
                // visible. A value on the base row is not drawn.
                const int topo = v >= 0 ? y : y0 + 1, base = v >= 0 ? y0 : y + 1;
                if (topo < base)
                    DesenharRetanguloArredondado(P, QRect(bx, topo, bw, base - topo), std::min(E(3), bw / 2),
                                                 M.CorDaBarra(D, s, i), clNone, 0);
            }
        }
        // A separate pass after all bars, so no later bar covers a text. Bars are not registered
        // in Ocupados; here labels avoid only each other.
        if (valores)
            for (int i = 0; i < D.N; ++i)
                for (int s = 0; s < D.S; ++s) {
                    const double v = D.Valores[s][i];
                    const int bx = X0(i) + (E(2) + bw) * s;
                    if (v >= 0) Valor(v, bx + bw / 2, int(Y(v)), true);
                    else Valor(v, bx + bw / 2, int(Y(v)) + 1, false);
                }
        if (temRotulos) {
            const int k = TModeloGraficoC::PassoDosRotulos(D.N, espaco, larguraRotulo, E(4));
            for (int i = 0; i < D.N; i += k) {
                const int x0 = X0(i);
                QRect caixa;
                if (k == 1) {
                    caixa = QRect(QPoint(x0 - gap, topoRotulos), QPoint(x0 + gw + gap - 1, Ab - 1));
                } else {
                    const int c = x0 + gw / 2, h = k * espaco / 2;
                    caixa = QRect(QPoint(c - h, topoRotulos), QPoint(c + h - 1, Ab - 1));
                }
                TextoAlinhado(D.Rotulos[i], caixa, DT_CENTER, vaTopo, T);
            }
        }
    }

    // Draws one value text unless it would touch something already placed. y is the exclusive
    // bottom of the text when acima is true, otherwise its first row. The box only slides sideways
    // to stay inside AreaValores: with left edge 100, cx 105 and w 20, 94 to 117 becomes 100 to
    // 123.
    void Valor(double v, int cx, int y, bool acima)
    {
        const QString t = M.TextoDoValor(v);
        const int w = LarguraDoTexto(F, t);
        int l = cx - w / 2 - 1;
        int r = l + w + 3;
        if (l < AreaValores.left()) {
            r += AreaValores.left() - l;
            l = AreaValores.left();
        } else if (r > AreaValores.right() + 1) {
            l -= r - (AreaValores.right() + 1);
            r = AreaValores.right() + 1;
        }
        const QRect caixa = acima ? QRect(QPoint(l, y - th), QPoint(r - 1, y - 1)) : QRect(QPoint(l, y), QPoint(r - 1, y + th - 1));
        // The test uses a box wider by E(1) on each side but the plain one is stored, so
        // neighbours keep one E(1) apart, not two. A rejected label is not stored and leaves its
        // space to later ones.
        const QRect folga = caixa.adjusted(-E(1), 0, E(1), 0);
        if (Ocupados.Colide(folga)) return;
        Ocupados << caixa;
        TextoAlinhado(t, caixa, DT_CENTER, acima ? vaBase : vaTopo, M.CorTextoEfetiva());
    }

    // Uses the first series only and leaves out values that are not above zero; their zones keep
    // Fatia false. With no positive sum it draws nothing.
    void Pizza(const QRect& area, bool comValores)
    {
        double soma = 0;
        for (int i = 0; i < D.N; ++i)
            if (D.Valores[0][i] > 0) soma += D.Valores[0][i];
        if (soma <= 0) return;
        const int d = std::max(std::min(area.width(), area.height()) - (M.Minigrafico ? 0 : E(16)), E(8));
        const int cx = area.left() + area.width() / 2, cy = area.top() + area.height() / 2;
        const double r = d / 2.0;
        double acumulado = 0;
        QVector<int> fatias;
        for (int i = 0; i < D.N; ++i) {
            const double v = D.Valores[0][i];
            if (!(v > 0)) continue;
            TZonaGraficoC& z = M.FZonas[i];
            z.Fatia = true;
            z.Cx = cx;
            z.Cy = cy;
            z.Raio = float(r);
            // -90 puts the first slice at twelve o'clock. Values 1, 1 and 2 start at -90, 0 and 90
            // and sweep 90, 90 and 180.
            z.Inicio = acumulado / soma * 360.0 - 90.0;
            z.Varredura = v / soma * 360.0;
            acumulado += v;
            DesenharFatia(P, cx, cy, r, z.Inicio, z.Varredura, M.CorDaFatia(D, i));
            fatias << i;
        }
        // Separators wait until all slices are drawn, or the next slice would cover part of them.
        // A lone slice has nothing to be separated from.
        if (fatias.size() > 1) {
            const TColor cs = M.Cores.Grade != clDefault ? M.Cores.Grade : M.CorFundoEfetiva();
            for (int i : fatias) {
                const double a = M.FZonas[i].Inicio * M_PI / 180.0;
                DesenharPolilinha(P, {QPoint(cx, cy), QPoint(cx + rnd(std::cos(a) * (r + 1)), cy + rnd(std::sin(a) * (r + 1)))},
                                  cs, std::max(E(2), 1));
            }
        }
        if (!comValores) return;
        for (int i : fatias) {
            const TZonaGraficoC& z = M.FZonas[i];
            // 24 degrees is a share of about 6.7 percent; smaller slices go without text, as do
            // those whose text is wider than 0.8 of the radius.
            if (z.Varredura < 24) continue;
            const QString t = TModeloGraficoC::TextoDoPercentual(D.Valores[0][i] / soma * 100.0);
            const int w = LarguraDoTexto(F, t);
            if (w > r * 0.8) continue;
            const double meio = (z.Inicio + z.Varredura / 2) * M_PI / 180.0;
            const int px = cx + rnd(std::cos(meio) * r * 0.62), py = cy + rnd(std::sin(meio) * r * 0.62);
            Texto(t, QRect(QPoint(px - w / 2 - 2, py - th / 2), QPoint(px + w / 2 + 3 - 1, py - th / 2 + th - 1)),
                  DT_CENTER | DT_VCENTER, TModeloGraficoC::CorDeTextoSobre(M.CorDaFatia(D, i)));
        }
    }

    // The small form draws no texts and keeps inside an inset of E(4), while its column zones take
    // the full height of rect.
    void Minigrafico(const QRect& rect)
    {
        const QRect I = rect.adjusted(E(4), E(4), -E(4), -E(4));
        if (I.width() <= 1 || I.height() <= 1) return;
        if (M.Tipo == gtPizza) {
            Pizza(I, false);
            return;
        }
        R = M.FaixaDe(D);
        Pt = I.top();
        Pb = I.bottom() + 1;
        const int Il = I.left(), Iw = I.width();
        if (M.Tipo == gtLinha) {
            auto X = [&](int i) { return D.N == 1 ? Il + Iw / 2 : Il + rnd(double(i) / (D.N - 1) * Iw); };
            for (int i = 0; i < D.N; ++i) {
                int l = rect.left(), r = rect.right() + 1;
                if (i > 0) l = (X(i - 1) + X(i)) / 2;
                if (i < D.N - 1) r = (X(i) + X(i + 1)) / 2;
                M.FZonas[i].Coluna = QRect(QPoint(l, rect.top()), QPoint(r - 1, rect.bottom()));
            }
            for (int s = 0; s < D.S; ++s) {
                const TColor c = M.CorDaSerie(D, s);
                QVector<QPoint> pts;
                for (int i = 0; i < D.N; ++i) pts << QPoint(X(i), int(Y(D.Valores[s][i])));
                // The fill reaches the rect's edge, below the inset, and comes before the line so
                // the line stays on top. With several series, fills would cover one another.
                if (D.S == 1 && D.N > 1) {
                    QVector<QPoint> pol = pts;
                    pol << QPoint(pts.back().x(), rect.bottom() + 1) << QPoint(pts.front().x(), rect.bottom() + 1);
                    PreencherPoligono(P, pol, MisturarCores(c, M.CorFundoEfetiva(), 0.82));
                }
                if (D.N > 1) DesenharPolilinha(P, pts, c, std::max(1.5, E(3) / 2.0));
                PreencherCirculo(P, pts.back().x() - E(6) / 2, pts.back().y() - E(6) / 2, E(6), M.CorDoPonto(D, s, D.N - 1));
            }
            return;
        }
        const int y0 = int(Y(0));
        bool negativo = false;
        for (const auto& s : D.Valores)
            for (double v : s) negativo = negativo || v < 0;
        if (negativo) DesenharLinhaHorizontal(P, I.left(), I.right() + 1, y0, MisturarCores(M.CorGradeEfetiva(), M.CorFundoEfetiva(), 0.4), 1);
        // f stays fractional and each edge is rounded from i * f, so errors do not add up: width
        // 100 and three points give zones 0 to 32, 33 to 66 and 67 to 99, counted from Il.
        const double f = double(Iw) / D.N;
        int gw = rnd(f * 0.7);
        if (gw <= 0) gw = 1;
        const int bw = std::max((gw - E(1) * (D.S - 1)) / D.S, 1);
        for (int i = 0; i < D.N; ++i) {
            M.FZonas[i].Coluna = QRect(QPoint(Il + rnd(i * f), rect.top()), QPoint(Il + rnd((i + 1) * f) - 1, rect.bottom()));
            for (int s = 0; s < D.S; ++s) {
                const double v = D.Valores[s][i];
                const int bx = Il + rnd(i * f + (f - gw) / 2) + (E(1) + bw) * s;
                const int y = int(Y(v));
                const int topo = v >= 0 ? y : y0 + 1, base = v >= 0 ? y0 : y + 1;
                if (topo < base)
                    DesenharRetanguloArredondado(P, QRect(bx, topo, bw, base - topo), std::min(E(1), bw / 2),
                                                 M.CorDaBarra(D, s, i), clNone, 0);
            }
        }
    }

    TModeloGraficoC& M;
    QPainter& P;
    QFont F;
    TDadosGraficoC D;
    int th = 0;
    TFaixaGraficoC R;
    int Pt = 0, Pb = 0;
    TOcupacaoC Ocupados;
    QRect AreaValores;
};

void TModeloGraficoC::Pintar(QPainter& p, const QRect& r, const QFont& fonte)
{
    // The painter object lives for this one call; the zones and the painted labels stay in the
    // model.
    TPintorGraficoC(*this, p, fonte).Pintar(r);
}

} // namespace mesalto::controles
