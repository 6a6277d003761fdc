#pragma once
// The Zapeta menu adapter: reads the store's published products back (paged),
// looks one up by its external code, publishes products (one, or many in
// blocks of 20) and prices, and writes local codes into platform products and
// payment methods. Bodies are compact ASCII JSON with members in a fixed
// order and numbers in general format ("12.5", "10").

#include "integracao/adapters.h"

namespace mesalto::integracao {

class iqvRequest;

class TIntegracaoV2ZapetaCardapioAdapter final : public IIntegracaoCardapioPublicacao,
                                                 public IIntegracaoVinculo,
                                                 public IIntegracaoCardapioConsulta {
public:
    explicit TIntegracaoV2ZapetaCardapioAdapter(TIntegracaoDeliveryLoja* ALoja) : m_loja(ALoja) {}

    TResultadoIntegracao PublicarProduto(const TProdutoPublicacaoDelivery& AProduto) override;
    TResultadoIntegracao AtualizarPreco(const TProdutoPublicacaoDelivery& AProduto) override;
    TResultadoPublicacaoLote PublicarProdutos(const std::vector<const TProdutoPublicacaoDelivery*>& AProdutos) override;

    bool SuportaPush() override { return true; }
    TResultadoIntegracao AtualizarCodigoProduto(const QString& AIdItemExterno, int ACodProduto) override;
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString& AFormaPagamentoId,
                                                       int ACodFormaPagamento) override;

    std::shared_ptr<TCardapioDelivery> ConsultarCardapio() override;
    std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString& ACodigoExterno) override;

    // MD5 (32 lowercase hex digits) of the full product body without
    // "imagem", and of the photo text; both empty for no product, the second
    // for no photo.
    static void ImpressaoDigital(const TProdutoPublicacaoDelivery* AProduto, QString& AHashDados,
                                 QString& AHashImagem);
    // The product as sent: full form or the short form of a price update.
    static QByteArray CorpoProduto(const TProdutoPublicacaoDelivery& AProduto, bool ACompleto);

    static constexpr int TamanhoBloco = 20;
    static constexpr int MaximoPaginas = 100;

private:
    std::shared_ptr<iqvRequest> criar(const QString& caminho);
    QString mascarar(const QString& texto) const;
    TResultadoIntegracao enviarProduto(const TProdutoPublicacaoDelivery* p, bool completo);
    TResultadoIntegracao enviarCodigo(const QString& caminho, const char* chaveId, const QString& id, int codigo,
                                      bool formaPagamento);

    TIntegracaoDeliveryLoja* m_loja;
};

} // namespace mesalto::integracao
