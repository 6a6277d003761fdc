#pragma once
// Enumerations shared by the stock rules and the shell's helpers.

namespace mesalto {

// The kind of a stock movement; names the table that holds the moved item:
// produtovenda, produtopedido, produtoentrega, (none), produtocompra,
// ordemproducaoproduto.
enum TTipoMovimentacao {
    tmVenda = 0,
    tmPedido = 1,
    tmEntrega = 2,
    tmPedidoVenda = 3,
    tmCompra = 4,
    tmOrdemProducao = 5
};

// The stock kind of a product.
enum TTipoProduto { pNormal = 0, pGrade = 1, pBaixar = 2, pComposto = 3, pAcrescimo = 4 };

} // namespace mesalto
