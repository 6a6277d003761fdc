/*
 * Appends options to groups and groups to items; the returned reference survives later appends,
 * because the vector holds pointers and only those move when it grows.
 */
#include "integracao/catalogo_edicao.h"

namespace mesalto::integracao {

TOpcaoCatalogoDelivery& TGrupoOpcoesCatalogoDelivery::NovaOpcao() {
    m_opcoes.push_back(std::make_unique<TOpcaoCatalogoDelivery>());
    m_opcoes.back()->Ordem = int(m_opcoes.size());
    return *m_opcoes.back();
}

TGrupoOpcoesCatalogoDelivery& TItemCatalogoDelivery::NovoGrupo() {
    m_grupos.push_back(std::make_unique<TGrupoOpcoesCatalogoDelivery>());
    m_grupos.back()->Ordem = int(m_grupos.size());
    return *m_grupos.back();
}

} // namespace mesalto::integracao
