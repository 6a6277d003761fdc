/*
 * Creates a category's sector on first request, and counts it as present only when its name is not
 * blank.
 */
#include "integracao/produto_publicacao.h"

namespace mesalto::integracao {

TSetorPublicacaoDelivery& TCategoriaPublicacaoDelivery::GarantirSetor() {
    if (!m_setor)
        m_setor = std::make_unique<TSetorPublicacaoDelivery>();
    return *m_setor;
}

bool TCategoriaPublicacaoDelivery::TemSetor() const {
    return m_setor && !m_setor->Nome.trimmed().isEmpty();
}

} // namespace mesalto::integracao
