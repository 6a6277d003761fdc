#pragma once
// The publication loader: one local product read from the catalogue into a
// TProdutoPublicacaoDelivery (group, sector, sizes of a facade, add-on groups
// with options and photos), leaving out what no platform may receive with a
// warning in Avisos.
//
// And the price levels of the integration stores: each store sends the sale
// price ("VENDA"), the resale price ("REVENDA": produto.precorevenda) or the
// P.M.C ("PMC": produto.precorevista). A level price counts from 0.01; without
// one, a size, option or group is removed with a warning, or keeps its sale
// price when the store says so.
//
// The sale price is vw_produto_pesquisa.preco_efetivo (a facade: its lowest
// active size price above 0), else produto.preco. Database errors reach the
// caller; what was built is freed.

#include "integracao/produto_publicacao.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <optional>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoV2ProdutoPublicacao {
public:
    explicit TIntegracaoV2ProdutoPublicacao(bd::Conexao& c) : m_c(c) {}

    // The product ready for publication, or null for a code of 0 or less or
    // no such product. Blocked products (naoenviardelivery, or a class not
    // beginning with "comercializ") never become sizes or options; the set is
    // read once per loader, so one loader serves one publication run.
    std::unique_ptr<TProdutoPublicacaoDelivery> Carregar(int ACodProduto);

    // The price to send for each listed product (codes above 0), with one
    // query; empty when the level has no column.
    static QHash<int, double> PrecosDeEnvio(bd::Conexao& c, const QList<int>& ACodigos, const QString& ANivel,
                                            bool AUsarVendaSeZerado);
    // One product's price to send; APrecoVenda when the level has no column
    // or the product is not found.
    static double PrecoDeEnvio(bd::Conexao& c, int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado,
                               double APrecoVenda);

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

private:
    bool Bloqueado(int ACodProduto);
    void CarregarTamanhos(TProdutoPublicacaoDelivery& p);
    void CarregarAdicionais(TProdutoPublicacaoDelivery& p);

    bd::Conexao& m_c;
    std::optional<QSet<int>> m_bloqueadosDelivery;
};

// "{1,2,3}": a code list bound as one text parameter and cast to integer[].
QString ArrayCodigos(const QList<int>& codigos);

} // namespace mesalto::integracao
