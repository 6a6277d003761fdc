#pragma once
// The AnotaAI menu adapter: reads the store's menu back through the partner
// menu API and writes the local product code into a menu item. It publishes
// nothing. Its base address is not the store's: it is the process-wide
// setting below, followed by "/partnerauth/v2".

#include "integracao/adapters.h"

#include <QDate>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

// The https address of AnotaAI's menu partner API (without the path); kept
// in `config` (key "integracao", name "url_cardapio_anotaai").
QString EnderecoCardapioAnotaAI();
void DefinirEnderecoCardapioAnotaAI(const QString& url);
// Reads the setting; an absent or blank row leaves the current value.
void CarregarEnderecoCardapioAnotaAI(bd::Conexao& c);

class iqvRequest;

class TIntegracaoV2AnotaAICardapioAdapter final : public IIntegracaoVinculo, public IIntegracaoCardapioConsulta {
public:
    explicit TIntegracaoV2AnotaAICardapioAdapter(TIntegracaoDeliveryLoja* ALoja) : m_loja(ALoja) {}

    bool SuportaPush() override { return true; }
    TResultadoIntegracao AtualizarCodigoProduto(const QString& AIdItemExterno, int ACodProduto) override;
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString& AIdFormaExterna,
                                                       int ACodFormaPagamento) override;

    // Throws ErroIntegracao; never returns a half-read menu.
    std::shared_ptr<TCardapioDelivery> ConsultarCardapio() override;
    std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString& ACodigoExterno) override;

    // "sun".."sat" of a date: the key of the week prices.
    static QString DiaDaSemana(const QDate& d);

private:
    std::shared_ptr<iqvRequest> criar(const QString& caminho);
    QString mascarar(const QString& texto) const;

    TIntegracaoDeliveryLoja* m_loja;
};

} // namespace mesalto::integracao
