#pragma once
// Routines on order items (produtopedido) and delivery items (produtoentrega).

#include "domain/entidades/entrega.h"
#include "domain/entidades/produto_pedido.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <memory>

namespace mesalto::domain {

class TController_ProdutoPedido {
public:
    explicit TController_ProdutoPedido(bd::Conexao& c) : m_c(c) {}
    // Product codes of the order's valid items (add-on rows included), each once.
    QList<int> ProdutosDoPedido(int CodPedido);

private:
    bd::Conexao& m_c;
};

class TController_ProdutoEntrega {
public:
    explicit TController_ProdutoEntrega(bd::Conexao& c) : m_c(c) {}
    // Every item of the delivery back to pending print (NULL).
    void LiberarImpressao(int CodEntrega);
    // Every item of the delivery printed ("1").
    void MarcarImpresso(int CodEntrega);
    // The item, or a new empty one (Sequencia 0).
    std::unique_ptr<TProdutoEntrega> BuscarPorSequencia(int Sequencia);
    // Product codes of the delivery's items not cancelled, each once.
    QList<int> ProdutosDaEntrega(int CodEntrega);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
