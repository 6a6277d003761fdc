/*
 * Paints an empty-state placeholder: a picture outline with a title and an optional subtitle under
 * it. DesenharVazio derives one vertical anchor from the rectangle and hands it to the two drawing
 * routines, which can also be called on their own. A title that needs two lines pushes the
 * subtitle down.
 */
#include "controles/foundation/vazio.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"

#include <QPainter>

namespace mesalto::controles {

void DesenharIlustracaoVazio(QPainter& p, int x, int y, int t, TColor cor)
{
    if (cor == clDefault) cor = Paleta.Borda;
    const double traco = 2 * FatorGlobal();
    // t arrives already scaled, so only the fixed offsets pass through S.
    auto S = [](int v) { return Escalar(v); };
    DesenharBordaArredondada(p, QRect(QPoint(x - t - S(6), y - t), QPoint(x + t + S(6), y + t)),
                             S(6), cor, traco, false, 255);
    DesenharPolilinha(p,
                      {QPoint(x - t - S(2), y + t - S(6)), QPoint(x - S(4), y - S(2)),
                       QPoint(x + S(8), y + t - S(6))},
                      cor, traco);
    DesenharBordaArredondada(p, QRect(QPoint(x + S(2), y - t + S(4)), QPoint(x + S(10), y - t + S(12))),
                             S(4), cor, 1, false, 255);
}

void DesenharTextosVazio(QPainter& p, int esquerda, int direita, int topo, const QString& titulo,
                         const QString& subtitulo)
{
    // A line wider than the room wraps to a second line instead of being cut
    // (a narrow side list); the subtitle moves down with it.
    const auto linha = [&](const QFont& f, const QString& t, int y, int altura) {
        p.setFont(f);
        const int largura = direita - esquerda;
        if (LarguraDoTexto(f, t) <= largura) {
            // QRect built from two points includes both corners, hence the - 1 on the right and
            // bottom edges.
            DesenharTexto(p, t, QRect(QPoint(esquerda, y), QPoint(direita - 1, y + altura - 1)), DT_CENTER);
            return 0;
        }
        const int extra = AlturaDaLinha(f);
        DesenharTextoQuebrado(p, t, QRect(esquerda, y, largura, altura + extra), alCentro, vaMeio, 2);
        // The added height goes back to the caller, which shifts the subtitle by it; a title on
        // one line gives 0.
        return extra;
    };
    p.save();
    // A solid brush would make the text routines fill the background behind each line.
    p.setBrush(Qt::NoBrush);
    p.setPen(ParaQColor(Paleta.Texto));
    const int extra = linha(FonteDaPaleta(Escalar(Paleta.TamanhoSubtitulo), true), titulo, topo + Escalar(10), Escalar(20));
    if (!subtitulo.isEmpty()) {
        p.setPen(ParaQColor(Paleta.TextoMuted));
        linha(FonteDaPaleta(Escalar(Paleta.TamanhoTexto), false), subtitulo, topo + Escalar(30) + extra, Escalar(18));
    }
    p.restore();
}

void DesenharVazio(QPainter& p, const QRect& r, const QString& titulo, const QString& subtitulo)
{
    // With scale 1 and r from 0 with height 200, y is 82: the frame spans 64 to 100 and the texts
    // take 100 as their top, so the title starts at 110 and the subtitle at 130.
    const int y = r.top() + r.height() / 2 - Escalar(18);
    DesenharIlustracaoVazio(p, r.left() + r.width() / 2, y, Escalar(18), clDefault);
    DesenharTextosVazio(p, r.left(), r.right() + 1, y + Escalar(18), titulo, subtitulo);
}

} // namespace mesalto::controles
