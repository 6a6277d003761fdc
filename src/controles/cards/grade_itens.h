#pragma once
// TGradeDeItensC: the grid layout of an item area as a plain value. A list of
// items in rows and columns with margins and gaps; every rectangle is in
// content coordinates. The card list fills one from its properties for every
// geometry question, so the layout always follows the current properties.

#include <QRect>

namespace mesalto::controles {

struct TGradeDeItensC {
    bool Grade = true;      // columns (true) or a single stretched column
    int LarguraUtil = 0;    // usable width (without the bar's room)
    int AlturaVisivel = 0;
    int LarguraCard = 0;
    int AlturaCard = 0;
    int Espacamento = 0;    // horizontal gap
    int EspacoVertical = -1; // negative: Espacamento
    int Margem = -1;        // outer margin; negative: Espacamento
    int ColunasFixas = 0;   // ≤ 0: automatic
    bool EncaixarCards = false; // stretch rows to fill the visible height
    int Quantidade = 0;
    int LarguraCliente = 0; // client width including the bar's room

    static TGradeDeItensC Iniciar(bool grade, int larguraUtil, int alturaVisivel, int larguraCard,
                                  int alturaCard, int espacamento, int espacoVertical, int margem,
                                  int colunasFixas, bool encaixar, int quantidade);

    int VaoVertical() const { return EspacoVertical < 0 ? Espacamento : EspacoVertical; }
    int MargemEfetiva() const { return Margem < 0 ? Espacamento : Margem; }
    int LarguraInterna() const;
    // As LarguraInterna, measured on the client width while the bar takes room,
    // so the column count does not drop when the bar shows.
    int LarguraParaColunas() const;
    int Colunas() const;
    int LarguraDoItem() const;
    int AlturaDoItem() const;
    // Empty for a negative index.
    QRect RetanguloDe(int indice) const;
    // −1 in margins and gaps and outside the items.
    int IndiceEmPonto(int x, int y) const;
    // Indexes whose rows meet the band r (Ultimo < Primeiro when none).
    void FaixaVisivel(const QRect& r, int& primeiro, int& ultimo) const;
    int AlturaTotal() const;
    // Reorder target under a content point (−1 without items).
    int IndiceDeDestino(int x, int y) const;
};

} // namespace mesalto::controles
