// The pill placement and the drop-down column alignment live in one namespace:
// this file only compiles while their enumerators keep distinct names.
#include "controles/cards/lista_suspensa_regras.h"
#include "controles/cards/pintor_celula.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Alinhamentos, AmbosOsCabecalhosJuntos)
{
    // A right-aligned pill sits at the row's right edge; a right-aligned last
    // column too: each enum still means what its users pass.
    const QRect linha(0, 0, 300, 40);
    const QRect pilula = RetanguloDaPilula(linha, QStringLiteral("ABERTA"), ebSolido, acDireita, nullptr, -1, icNenhum);
    EXPECT_GT(pilula.left(), 150);
    const auto caixas = CaixasDasColunas(linha, {80, 20}, {colEsquerda, colDireita}, 14);
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[1].right(), linha.right());
}
