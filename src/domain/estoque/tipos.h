#pragma once
// The vocabulary shared by the stock parts and their callers: the kind of a
// movement (which table holds the moved item) and the stock kind of a product.

#include <QString>
#include <stdexcept>

namespace mesalto::domain {

// Names the carrier table of the moved item: produtovenda, produtopedido,
// produtoentrega, (none), produtocompra, ordemproducaoproduto.
enum TTipoMovimentacao {
    tmVenda = 0,
    tmPedido = 1,
    tmEntrega = 2,
    tmPedidoVenda = 3,
    tmCompra = 4,
    tmOrdemProducao = 5
};

enum TTipoProduto { pNormal = 0, pGrade = 1, pBaixar = 2, pComposto = 3, pAcrescimo = 4 };

// produto.tipo compared exactly: "Acréscimo", "Composto", "Produto Baixar",
// "Grade"; anything else (empty included) is pNormal.
TTipoProduto TipoProdutoDeTexto(const QString& tipo);

// A refusal of a stock part; what() is the operator's text in UTF-8.
class ErroEstoque : public std::runtime_error {
public:
    explicit ErroEstoque(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// R(x) of the stock rules: four places, ABNT NBR 5891, tolerance 0.00001.
double ArredondarEstoque(double x);

} // namespace mesalto::domain
