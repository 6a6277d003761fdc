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
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setFont(FonteDaPaleta(Escalar(Paleta.TamanhoSubtitulo), true));
    p.setPen(ParaQColor(Paleta.Texto));
    DesenharTexto(p, titulo, QRect(QPoint(esquerda, topo + Escalar(10)), QPoint(direita - 1, topo + Escalar(30) - 1)),
                  DT_CENTER);
    if (!subtitulo.isEmpty()) {
        p.setFont(FonteDaPaleta(Escalar(Paleta.TamanhoTexto), false));
        p.setPen(ParaQColor(Paleta.TextoMuted));
        DesenharTexto(p, subtitulo,
                      QRect(QPoint(esquerda, topo + Escalar(30)), QPoint(direita - 1, topo + Escalar(48) - 1)),
                      DT_CENTER);
    }
    p.restore();
}

void DesenharVazio(QPainter& p, const QRect& r, const QString& titulo, const QString& subtitulo)
{
    const int y = r.top() + r.height() / 2 - Escalar(18);
    DesenharIlustracaoVazio(p, r.left() + r.width() / 2, y, Escalar(18), clDefault);
    DesenharTextosVazio(p, r.left(), r.right() + 1, y + Escalar(18), titulo, subtitulo);
}

} // namespace mesalto::controles
