/*
 * Answers the geometry questions of a list of equally sized cells from plain numbers, without
 * touching a widget. The column count, item width and item height are derived anew on each call,
 * and rectangles, hit tests, visible range and drop target build on these three, so that drawing
 * and mouse handling agree.
 */
#include "controles/cards/grade_itens.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

TGradeDeItensC TGradeDeItensC::Iniciar(bool grade, int larguraUtil, int alturaVisivel, int larguraCard,
                                       int alturaCard, int espacamento, int espacoVertical, int margem,
                                       int colunasFixas, bool encaixar, int quantidade)
{
    TGradeDeItensC g;
    g.Grade = grade;
    g.LarguraUtil = larguraUtil;
    g.AlturaVisivel = alturaVisivel;
    g.LarguraCard = larguraCard;
    g.AlturaCard = alturaCard;
    g.Espacamento = espacamento;
    g.EspacoVertical = espacoVertical;
    g.Margem = margem;
    g.ColunasFixas = colunasFixas;
    g.EncaixarCards = encaixar;
    g.Quantidade = quantidade;
    // Equal widths mean that no bar takes room; a caller that reserves room for one has to raise
    // LarguraCliente afterwards.
    g.LarguraCliente = larguraUtil;
    return g;
}

int TGradeDeItensC::LarguraInterna() const { return std::max(40, LarguraUtil - 2 * MargemEfetiva()); }

int TGradeDeItensC::LarguraParaColunas() const
{
    if (LarguraUtil < LarguraCliente) return std::max(40, LarguraCliente - 2 * MargemEfetiva());
    return LarguraInterna();
}

int TGradeDeItensC::Colunas() const
{
    if (!Grade) return 1;
    if (ColunasFixas > 0) return ColunasFixas;
    if (LarguraCard + Espacamento <= 0) return 1;
    // n columns need only n - 1 gaps, so one gap is added to the width before dividing. An inner
    // width of 640 with cards of 200 and gaps of 10 gives 650 / 210 = 3.
    return std::max(1, (LarguraParaColunas() + Espacamento) / (LarguraCard + Espacamento));
}

int TGradeDeItensC::LarguraDoItem() const
{
    const int c = Colunas();
    const int esticada = (LarguraInterna() - (c - 1) * Espacamento) / c;
    if (!Grade || ColunasFixas > 0) return std::max(1, esticada);
    int w = LarguraCard;
    // Cards shrink only while the bar takes room. With client 640, usable 620, margin and gap 10
    // and cards of 200, three columns remain and each card becomes (600 - 20) / 3 = 193 wide.
    if (LarguraUtil < LarguraCliente && esticada < w) w = esticada;
    return std::max(1, w);
}

int TGradeDeItensC::AlturaDoItem() const
{
    if (!EncaixarCards) return AlturaCard;
    const int v = VaoVertical();
    const int m = MargemEfetiva();
    const int interna = AlturaVisivel - 2 * m;
    if (interna >= AlturaCard && AlturaCard + v > 0) {
        const int linhas = (interna + v) / (AlturaCard + v);
        // Rounds up so the rows leave no strip at the bottom. Visible 500, margin 10, card 100 and
        // gap 10 fit 490 / 110 = 4 rows; each takes ceil(490 / 4) = 123 with its gap, so the card
        // is 113 high.
        return std::max(AlturaCard, int(std::ceil(double(AlturaVisivel - m) / std::max(linhas, 1))) - v);
    }
    return AlturaCard;
}

QRect TGradeDeItensC::RetanguloDe(int i) const
{
    if (i < 0) return QRect();
    const int c = Colunas(), w = LarguraDoItem(), h = AlturaDoItem(), m = MargemEfetiva(),
              v = VaoVertical();
    const int linha = i / c, coluna = i % c;
    return QRect(m + coluna * (w + Espacamento), m + linha * (h + v), w, h);
}

int TGradeDeItensC::IndiceEmPonto(int x, int y) const
{
    if (Quantidade <= 0) return -1;
    const int c = Colunas(), w = LarguraDoItem(), h = AlturaDoItem(), m = MargemEfetiva(),
              v = VaoVertical();
    if (x < m || y < m) return -1;
    if (h + v <= 0 || w + Espacamento <= 0) return -1;
    const int linha = (y - m) / (h + v);
    const int coluna = (x - m) / (w + Espacamento);
    if (coluna < 0 || coluna >= c) return -1;
    const int i = linha * c + coluna;
    if (i < 0 || i >= Quantidade) return -1;
    // The divisions assign a gap to the cell before it; this last test rejects points in gaps.
    return RetanguloDe(i).contains(x, y) ? i : -1;
}

void TGradeDeItensC::FaixaVisivel(const QRect& r, int& primeiro, int& ultimo) const
{
    const int c = Colunas(), m = MargemEfetiva();
    const int passo = std::max(1, AlturaDoItem() + VaoVertical());
    // Rounds down for negative values too, where plain division would give 0: -10 over a step of
    // 110 yields -1, a row above the content.
    auto divChao = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    primeiro = std::max(0, c * divChao(r.top() - m, passo));
    ultimo = std::min(Quantidade - 1, c * (divChao(r.top() + r.height() - m, passo) + 1) - 1);
}

int TGradeDeItensC::AlturaTotal() const
{
    const int c = Colunas();
    // Rounds up, so 7 items in 3 columns need 3 rows; no items give 0 rows and only the margins
    // remain.
    const int linhas = (Quantidade + c - 1) / c;
    return 2 * MargemEfetiva() + linhas * AlturaDoItem() + std::max(0, linhas - 1) * VaoVertical();
}

int TGradeDeItensC::IndiceDeDestino(int x, int y) const
{
    if (Quantidade <= 0) return -1;
    const int c = Colunas(), w = LarguraDoItem(), h = AlturaDoItem(), m = MargemEfetiva(),
              v = VaoVertical();
    if (Grade) {
        // Half a card is added so the target changes near the middle of a card. With width 200,
        // gap 10 and margin 10, x = 119 still gives column 0 and x = 120 gives column 1.
        const int coluna = std::max(0, (x + w / 2 - m) / std::max(1, w + Espacamento));
        const int linha = (y + h / 2 - m) / std::max(1, h + v);
        const int i = std::min(c - 1, coluna) + (linha < 0 ? 0 : c * linha);
        return std::min(i, Quantidade - 1);
    }
    // The first item whose vertical middle lies below y, else the last.
    const int passo = std::max(1, h + v);
    const double limite = double(y - m - h / 2) / passo;
    const int i = int(std::floor(limite)) + 1;
    return std::clamp(i, 0, Quantidade - 1);
}

} // namespace mesalto::controles
