#include "domain/entidades/venda.h"

namespace mesalto::domain {

double TVenda::AcrescimoTotal() const {
    return DescontoAcrescimoProduto > 0 ? DescontoAcrescimoProduto + AcrescimoItens : AcrescimoItens;
}

double TVenda::DescontoTotal() const {
    return DescontoAcrescimoProduto < 0 ? -DescontoAcrescimoProduto + DescontoItens : DescontoItens;
}

void TVenda::AjustaValorTotal() {
    Valortotalnf = Valortotalproduto + Valorst + Valoripi + Valorfrete + Valorseguro + DescontoAcrescimoProduto;
}

} // namespace mesalto::domain
