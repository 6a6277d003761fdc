#pragma once
// A marketplace menu as the platform reports it back: categories with their
// items, each with the platform's id, the local product code it holds, name,
// price and availability (JSON only, no table).

#include "orm/entidade.h"

namespace mesalto::integracao {

#define TITEMCARDAPIODELIVERY_PROPRIEDADES(P)              \
    P(QString, IdExterno, Campo("id_externo", ""))         \
    P(QString, CodigoExterno, Campo("codigo_externo", "")) \
    P(int, CodProduto, Campo("codproduto", ""))            \
    P(QString, Descricao, Campo("descricao", ""))          \
    P(double, Preco, Campo("preco", ""))                   \
    P(bool, Disponivel, Campo("disponivel", ""))           \
    P(bool, IsAdicional, Campo("is_adicional", ""))

// CodProduto is 0 when CodigoExterno names no local product.
class TItemCardapioDelivery : public orm::TqvEntidade {
    QV_ENTIDADE(TItemCardapioDelivery, TITEMCARDAPIODELIVERY_PROPRIEDADES)
};

using TListaItensCardapioDelivery = orm::ListaEntidades<TItemCardapioDelivery>;

#define TCATEGORIACARDAPIODELIVERY_PROPRIEDADES(P) \
    P(QString, IdExterno, Campo("id_externo", "")) \
    P(QString, Descricao, Campo("descricao", ""))  \
    P(TListaItensCardapioDelivery, Itens, Campo("itens", ""))

class TCategoriaCardapioDelivery : public orm::TqvEntidade {
    QV_ENTIDADE(TCategoriaCardapioDelivery, TCATEGORIACARDAPIODELIVERY_PROPRIEDADES)
};

using TListaCategoriasCardapioDelivery = orm::ListaEntidades<TCategoriaCardapioDelivery>;

#define TCARDAPIODELIVERY_PROPRIEDADES(P) \
    P(TListaCategoriasCardapioDelivery, Categorias, Campo("categorias", ""))

// Categories in the order the platform returned them.
class TCardapioDelivery : public orm::TqvEntidade {
    QV_ENTIDADE(TCardapioDelivery, TCARDAPIODELIVERY_PROPRIEDADES)
};

} // namespace mesalto::integracao
