#pragma once
// Copies a fiscal document item's IBS/CBS group back into the sale item. It
// lives here because the sale item (domain) must not depend on the fiscal
// layer's types.

#include "domain/entidades/produto_venda.h"
#include "plataforma/fiscal/documento.h"

namespace mesalto::nfce {

// Each value of aGrupo goes to the Ibscbs_ property of the same path. The
// regular-taxation CST and classification are stored as optional texts (no
// value when blank); the retained single-phase base and ad-rem rates and the
// four deferral values become 0; a competence date is stored only when valid.
// CST, classification, presumed-credit code, free-zone credit type and the
// donation flag are left as they are.
void CarregaTributosRtCalculado(domain::TProdutoVenda& item, const fiscal::IBSCBSItem& aGrupo);

} // namespace mesalto::nfce
