/*
 * Turns the stored product kind into its enumerator and rounds stock quantities, so balances and
 * movements are compared and saved at the same four places.
 */
#include "domain/estoque/tipos.h"

#include "domain/internos/arredondamento.h"

namespace mesalto::domain {

TTipoProduto TipoProdutoDeTexto(const QString& tipo) {
    if (tipo == QStringLiteral("Acréscimo"))
        return pAcrescimo;
    if (tipo == QStringLiteral("Composto"))
        return pComposto;
    if (tipo == QStringLiteral("Produto Baixar"))
        return pBaixar;
    if (tipo == QStringLiteral("Grade"))
        return pGrade;
    return pNormal;
}

double ArredondarEstoque(double x) {
    return internos::ArredondarABNT(x, 4, 0.00001);
}

} // namespace mesalto::domain
