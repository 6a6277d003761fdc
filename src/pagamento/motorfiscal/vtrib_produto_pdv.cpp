/*
 * Looks up one product's row of the view, with a new data access object per lookup so that no
 * filter carries over from an earlier one.
 */
#include "pagamento/motorfiscal/vtrib_produto_pdv.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::motorfiscal {

std::shared_ptr<orm::iqvDAO<TVTribProdutoPdv>> TController_VTribProdutoPdv::GetDao() {
    return orm::TqvDAO<TVTribProdutoPdv>::New(m_c, true);
}

std::unique_ptr<TVTribProdutoPdv> TController_VTribProdutoPdv::BuscarVTribProdutoPdv(int codproduto) {
    return GetDao()->AddWhere(QStringLiteral("codproduto"), codproduto).Find().First();
}

} // namespace mesalto::motorfiscal
