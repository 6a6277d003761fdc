#pragma once
// The promotions page on the dashboard window: five cards, the two top-10
// bar charts, the period's promotions and, beside them, the products of the
// one chosen in that grid. A click on a promotion moves its query's cursor;
// the cursor's move shows that promotion's products and highlights its bars.

#include "bi/paginas_bi.h"

#include <QObject>
#include <QVector>
#include <vector>

namespace mesalto::controles {
class TGraficoC;
class TDBGridCv2;
class TPanelTituloC;
} // namespace mesalto::controles

namespace mesalto::bi {

class TPaginaTelaBI;
class TFBIV2;

class TTelaPromocoesBI : public QObject {
    Q_OBJECT
public:
    // Builds the page inside `pagina` (its owner).
    TTelaPromocoesBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TMolduraBI& moldura);
    TPaginaPromocoesBI Modelo;
    // After the page's fill.
    void Mostrar();
    // The products panel and the bars of the promotion the model shows.
    void MostrarProdutos();
    // The products' subtitle by group or by sector.
    void AplicarClassificacao();

    controles::TGraficoC *Lucro = nullptr, *Itens = nullptr;
    controles::TDBGridCv2 *Promocoes = nullptr, *Produtos = nullptr;
    controles::TPanelTituloC *PainelPromocoes = nullptr, *PainelProdutos = nullptr;

private:
    TPaginaTelaBI* m_pagina;
    TMolduraBI& m_moldura;
    std::vector<std::pair<controles::TDBGridCv2*, QVector<int>>> m_larguras;   // design widths
};

// The promotions page of a dashboard window.
TTelaPromocoesBI* TelaPromocoes(const TFBIV2& tela);

} // namespace mesalto::bi
