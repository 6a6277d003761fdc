#pragma once
// The iFood catalogue adapter (catalogue v2.0): reads the live menu, writes
// item external codes, edits the catalogue (categories, photos, whole items,
// prices and availability, batches) and publishes local products with their
// sizes and add-ons.
//
// One object per screen action: the catalogue id and the live index (items,
// products, categories, groups and options by their external codes) are read
// once, lazily, and never refreshed. Identifiers not found live are derived
// from the merchant and the local codes (an MD5-based UUID), so publishing a
// product again addresses the same item. Operations returning a result never
// throw for ordinary failures; the reading ones throw ErroIntegracao.

#include "integracao/adapters.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace mesalto::integracao {

class iqvRequest;

class TIntegracaoV2IfoodCardapioAdapter final : public IIntegracaoCardapioPublicacao,
                                                public IIntegracaoCatalogoEdicao,
                                                public IIntegracaoVinculo,
                                                public IIntegracaoCardapioConsulta {
public:
    TIntegracaoV2IfoodCardapioAdapter(TIntegracaoDeliveryLoja* ALoja, bd::Conexao* AConexao)
        : m_loja(ALoja), m_c(AConexao) {}

    // Publication
    TResultadoIntegracao PublicarProduto(const TProdutoPublicacaoDelivery& AProduto) override;
    TResultadoIntegracao AtualizarPreco(const TProdutoPublicacaoDelivery& AProduto) override;
    TResultadoPublicacaoLote PublicarProdutos(const std::vector<const TProdutoPublicacaoDelivery*>& AProdutos) override;

    // Catalogue editing
    TResultadoIntegracao CriarCategoria(const QString& ANome, const QString& ACodigoExterno,
                                        QString& AIdExterno) override;
    TResultadoIntegracao EnviarImagem(TImagemCatalogoDelivery& AImagem) override;
    TResultadoIntegracao EnviarImagem(TImagemCatalogoDelivery* AImagem);
    TResultadoIntegracao SalvarItem(TItemCatalogoDelivery& AItem) override;
    TResultadoIntegracao SalvarItem(TItemCatalogoDelivery* AItem);
    TResultadoIntegracao AlterarPrecoItem(const QString& AIdItemExterno, double APreco, double APrecoDe) override;
    TResultadoIntegracao AlterarStatusItem(const QString& AIdItemExterno, bool ADisponivel) override;
    TResultadoIntegracao AlterarPrecoOpcao(const QString& AIdOpcaoExterna, double APreco) override;
    TResultadoIntegracao AlterarStatusOpcao(const QString& AIdOpcaoExterna, bool ADisponivel) override;
    TResultadoIntegracao AcompanharLote(const QString& AIdLote) override;
    TResultadoIntegracao AtualizarPorPatch(const TProdutoPublicacaoDelivery& AProduto) override;

    // Links
    bool SuportaPush() override;
    TResultadoIntegracao AtualizarCodigoProduto(const QString& AIdItemExterno, int ACodProduto) override;
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString&, int) override;

    // Reading
    std::shared_ptr<TCardapioDelivery> ConsultarCardapio() override;
    std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString& ACodigoExterno) override;

    // A UUID-shaped id from a name text (MD5, version digit 4, variant 8-b).
    static QString IdDerivado(const QString& ANome);
    static QString NovoIdRandomico();
    // The item document of a save.
    static QByteArray JsonItemCatalogo(const TItemCatalogoDelivery& AItem);
    // "data:<type>;base64,<text>" unless the text already is a data URI.
    static QString DataUriImagem(const QString& ABase64);

    // Identifiers and index questions (live id, else derived; n = attempt).
    QString MerchantId() const;
    QString CatalogId();
    bool ItemNoAr(const QString& K);
    bool ProdutoCompartilhado(const QString& K);
    QString IdItem(const QString& K, int n);
    QString IdProduto(const QString& K, int n);
    QString IdGrupo(const QString& K, const QString& G, int n);
    QString IdOpcao(const QString& K, const QString& G, const QString& O, int n);
    QString IdProdutoOpcao(const QString& K, const QString& G, const QString& O, int n);
    QString IdCategoriaPorNome(const QString& N);
    // Reads of the live catalogue done by this object (the index is read once).
    int LeiturasDoIndice() const { return m_leiturasIndice; }

    // The catalogue item built from a product (throws on index failures).
    std::unique_ptr<TItemCatalogoDelivery> MontarItemCatalogo(const TProdutoPublicacaoDelivery& AProduto,
                                                              QStringList& AAvisos, int n);

private:
    struct Resposta {
        QString corpo;
        int status = 0;
        int espera = -1; // seconds the platform asked to wait
    };
    std::shared_ptr<iqvRequest> NovaRequisicao(const QString& caminho);
    Resposta Enviar(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo);
    TResultadoIntegracao EnviarPatch(const QString& caminho, const QByteArray& corpo, const QString& rotulo);
    QString DescobrirCatalogId();
    Resposta LerCategorias(bool comItens);
    void CarregarIndiceNoAr();
    QString base() const;
    QString mascarar(const QString& t) const;
    QString derivado(const QString& parte, int n) const;

    TIntegracaoDeliveryLoja* m_loja;
    bd::Conexao* m_c;
    QString m_catalogId;
    bool m_indiceCarregado = false;
    int m_leiturasIndice = 0;
    QHash<QString, QString> m_idItemPorCodigo, m_idProdutoPorCodigo, m_idCategoriaPorNome, m_idGrupoNoAr,
        m_idOpcaoNoAr, m_idProdutoOpcaoNoAr;
    QHash<QString, QString> m_pathFotoPorCodigo;
    int m_statusUltimoPut = 0;
    QString m_conteudoUltimoPut;
};

} // namespace mesalto::integracao
