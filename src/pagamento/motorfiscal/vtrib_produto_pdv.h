#pragma once
// Tax data of one product as the receipt needs it, from the view
// vtribprodutopdv: the one reader of the view (the sale's product check and
// its items' tax fields go through it).

#include "domain/entidades/venda.h"
#include "orm/dao.h"

#include <memory>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::motorfiscal {

using domain::TVTribProdutoPdv;

class TController_VTribProdutoPdv {
public:
    explicit TController_VTribProdutoPdv(bd::Conexao& c) : m_c(c) {}
    // A new data access object of the view on the connection.
    std::shared_ptr<orm::iqvDAO<TVTribProdutoPdv>> GetDao();
    // The view's row of the product, a new entity the caller owns; a blank
    // one (code 0, empty texts, zeros, false) when the view has no row for
    // it. Database errors propagate.
    std::unique_ptr<TVTribProdutoPdv> BuscarVTribProdutoPdv(int codproduto);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::motorfiscal
