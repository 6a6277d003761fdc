/*
 * Answers the menu screen's questions about products, links and prices from three in-memory
 * tables, falling back to single queries for what they do not hold. Preparar fills the tables for
 * one store, price level and zero-price rule, and these three values decide whether a later
 * question may use the prepared links and prices. Products are cached apart from them, by code
 * alone, and are also loaded on demand.
 */
#include "entrega/manutencao_cardapio_dados.h"

#include "integracao/produto_publicacao_precos.h"
#include "integracao/vinculos.h"
#include "plataforma/bd/conexao.h"

#include <QSet>

namespace mesalto::entrega {

using integracao::TIntegracaoV2ProdutoPublicacao;

// Reads in one statement the codes not yet cached, skipping those below 1 and repeats. With 8
// already cached, the list 5, 0, 5, 8 asks the database for 5 only.
void TDadosManutencaoCardapioSql::lerProdutos(const QList<int>& codigos) {
    QList<int> faltam;
    for (int c : codigos)
        if (c >= 1 && !m_produtos.contains(c) && !faltam.contains(c))
            faltam << c;
    if (faltam.isEmpty())
        return;
    // A product found in the view takes its effective price, and a null there counts as 0; the
    // product table's own price is used only when the view has no row.
    const auto r = m_c.executar(
        QStringLiteral("select p.codproduto, p.descricao, coalesce(p.inativo, false), "
                       "case when v.codproduto is not null then coalesce(v.preco_efetivo, 0) else coalesce(p.preco, 0) end "
                       "from produto p left join vw_produto_pesquisa v on v.codproduto = p.codproduto "
                       "where p.codproduto = any(cast(:codigos as integer[]))"),
        {{QStringLiteral("codigos"), integracao::ArrayCodigos(faltam)}});
    // Every code asked for is first marked as not existing, then the rows found overwrite the
    // mark. A missing product is thus remembered and not queried again.
    for (int c : faltam)
        m_produtos[c] = std::nullopt;
    for (int i = 0; i < r.linhas(); ++i)
        m_produtos[r.valor(i, 0).toInt()] =
            TProdutoInfo{r.valor(i, 1).toString(), r.valor(i, 2).toBool(), r.valor(i, 3).toDouble()};
}

void TDadosManutencaoCardapioSql::Preparar(int ACodLoja, const QList<int>& ACodigos, const QString& ANivel,
                                           bool AUsarVendaSeZerado) {
    m_preparado = true;
    m_loja = ACodLoja;
    m_nivel = ANivel;
    m_usarVenda = AUsarVendaSeZerado;
    // Links belong to one store and are dropped here, while the products already read stay cached.
    m_vinculos.clear();
    QList<int> todos = ACodigos;
    if (ACodLoja > 0) {
        const auto r = m_c.executar(QStringLiteral("select id_item_externo, coalesce(codproduto, 0) "
                                                   "from integracaodeliverycardapio "
                                                   "where codintegracaodeliveryloja = :l and coalesce(codproduto, 0) > 0"),
                                    {{QStringLiteral("l"), ACodLoja}});
        for (int i = 0; i < r.linhas(); ++i) {
            // The key is trimmed because CodProdutoVinculado trims the id it looks up.
            m_vinculos.insert(r.valor(i, 0).toString().trimmed(), r.valor(i, 1).toInt());
            todos << r.valor(i, 1).toInt();
        }
    }
    // Must run before the prices, since the list of codes to price is taken from the product
    // cache.
    lerProdutos(todos);
    QList<int> achados;
    for (auto it = m_produtos.cbegin(); it != m_produtos.cend(); ++it)
        if (it.value())
            achados << it.key();
    m_precos = TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(m_c, achados, ANivel, AUsarVendaSeZerado);
}

std::optional<IDadosManutencaoCardapio::TProdutoInfo> TDadosManutencaoCardapioSql::ProdutoInfo(int ACodProduto) {
    if (ACodProduto < 1)
        return std::nullopt;
    // After this read the code is in the cache even when the product does not exist, so the lookup
    // below gives an empty value for it.
    if (!m_produtos.contains(ACodProduto))
        lerProdutos({ACodProduto});
    return m_produtos.value(ACodProduto);
}

int TDadosManutencaoCardapioSql::CodProdutoVinculado(int ACodLoja, const QString& AIdExterno) {
    // An id without a link gives 0, the hash's default. Another store's links are not in memory
    // and go to the database.
    if (m_preparado && ACodLoja == m_loja)
        return m_vinculos.value(AIdExterno.trimmed());
    return integracao::CodProdutoVinculado(m_c, ACodLoja, AIdExterno);
}

double TDadosManutencaoCardapioSql::PrecoDeEnvio(int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado,
                                                 double APrecoVenda) {
    if (m_preparado && ANivel == m_nivel && AUsarVendaSeZerado == m_usarVenda) {
        // A level with no price column of its own means the sale price is sent unchanged.
        if (TIntegracaoV2ProdutoPublicacao::ColunaNivel(ANivel).isEmpty())
            return APrecoVenda;
        // A product missing from the batch falls through to the single query below.
        const auto it = m_precos.constFind(ACodProduto);
        if (it != m_precos.cend())
            return it.value();
    }
    return TIntegracaoV2ProdutoPublicacao::PrecoDeEnvio(m_c, ACodProduto, ANivel, AUsarVendaSeZerado, APrecoVenda);
}

// Unlike the links read by Preparar, these include rows without a product, given as code 0, so the
// screen can list them as unlinked.
QList<IDadosManutencaoCardapio::TVinculoGravado> TDadosManutencaoCardapioSql::VinculosDaLoja(int ACodLoja) {
    QList<TVinculoGravado> r;
    const auto q = m_c.executar(QStringLiteral("select id_item_externo, coalesce(nome_item_externo, ''), "
                                               "coalesce(codigo_externo, ''), coalesce(codproduto, 0) "
                                               "from integracaodeliverycardapio where codintegracaodeliveryloja = :l "
                                               "order by nome_item_externo, id_item_externo"),
                                {{QStringLiteral("l"), ACodLoja}});
    for (int i = 0; i < q.linhas(); ++i)
        r << TVinculoGravado{q.valor(i, 0).toString(), q.valor(i, 1).toString(), q.valor(i, 2).toString(),
                             q.valor(i, 3).toInt()};
    return r;
}

} // namespace mesalto::entrega
