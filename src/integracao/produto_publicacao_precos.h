#pragma once
// The price levels of the integration stores applied to a product loaded for
// publication: each store sends the sale price ("VENDA"), the resale price
// ("REVENDA": produto.precorevenda) or the P.M.C ("PMC": produto.precorevista).
// A level price counts from 0.01; without one, a size, option or group is
// removed with a warning, or keeps its sale price when the store says so.

#include "integracao/produto_publicacao.h"

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoV2ProdutoPublicacao {
public:
    // Applies the level to a loaded product (sizes, options of paid groups,
    // the product itself) with one query; AMotivo receives the refusal text
    // of the product, empty when it may go. A level without column (VENDA,
    // blank) changes nothing.
    static void AplicarPrecoEnvio(bd::Conexao& c, TProdutoPublicacaoDelivery* AProduto, const QString& ANivel,
                                  bool AUsarVendaSeZerado, QString& AMotivo);
    // The refusal text of an active product without price, else empty.
    static QString MotivoRecusa(const TProdutoPublicacaoDelivery* AProduto);

    // The price column of a level ("" for none) and its label in texts.
    static QString ColunaNivel(const QString& ANivel);
    static QString RotuloNivel(const QString& ANivel);
};

} // namespace mesalto::integracao
