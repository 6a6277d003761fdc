#pragma once
// The interfaces through which the order board, the order detail, the menu
// screens and the order import reach a marketplace without naming it, and the
// factory that picks the adapter from a store's platform code.
//
// Adapters are created per use and shared (std::shared_ptr); each keeps a
// plain pointer to the store it was created with, which the caller keeps
// alive while it uses the adapter, and the connection it writes tokens and
// log rows on. Results are values; objects returned through unique_ptr belong
// to the caller (the menu types, defined with the menu adapters, come back in
// shared_ptr so this header needs only their names).

#include "integracao/pedido_delivery.h"
#include "integracao/tipos.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoDeliveryLoja;
// Menu and catalogue types, built with the menu adapters.
class TCardapioDelivery;
class TItemCardapioDelivery;
class TProdutoPublicacaoDelivery;
class TImagemCatalogoDelivery;
class TItemCatalogoDelivery;

using TListaPollingDelivery = orm::ListaEntidades<TPedidoPollingDelivery>;

class IIntegracaoPedidosDelivery {
public:
    virtual ~IIntegracaoPedidosDelivery() = default;
    virtual TIntegracaoDeliveryTipo Tipo() const = 0;
    virtual TResultadoIntegracao TestarConexao() = 0;
    // One polling pass: new order events with their order JSON; events not
    // passed on are acknowledged by the adapter.
    virtual TListaPollingDelivery ConsultarPedidos() = 0;
    // Acknowledges an event once the order is stored locally.
    virtual TResultadoIntegracao ConfirmarRecebimento(const TPedidoPollingDelivery* APedido) = 0;
    // Never null; may throw on text it cannot read.
    virtual std::unique_ptr<TPedidoDelivery> ParsePedido(const QString& AJsonPedido) = 0;
    virtual TResultadoIntegracao AceitarPedido(const QString& AIdExterno) = 0;
    // Clears AMotivos and fills it with "code=description" lines.
    virtual TResultadoIntegracao ListarMotivosCancelamento(const QString& AIdExterno, QStringList& AMotivos) = 0;
    virtual TResultadoIntegracao CancelarPedido(const QString& AIdExterno, const QString& AMotivo,
                                                const QString& ACodigoMotivo) = 0;
    virtual TResultadoIntegracao MarcarPronto(const QString& AIdExterno) = 0;
    virtual TResultadoIntegracao DespacharPedido(const QString& AIdExterno) = 0;
    virtual TResultadoIntegracao FinalizarPedido(const QString& AIdExterno) = 0;
    virtual bool SuportaAcao(TIntegracaoPedidoAcao AAcao) const = 0;
};

class IIntegracaoCardapioConsulta {
public:
    virtual ~IIntegracaoCardapioConsulta() = default;
    virtual std::shared_ptr<TCardapioDelivery> ConsultarCardapio() = 0;
    // The item whose external code equals the argument, or null.
    virtual std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString& ACodigoExterno) = 0;
};

class IIntegracaoVinculo {
public:
    virtual ~IIntegracaoVinculo() = default;
    virtual bool SuportaPush() = 0;
    virtual TResultadoIntegracao AtualizarCodigoProduto(const QString& AIdItemExterno, int ACodProduto) = 0;
    virtual TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString& AIdFormaExterna,
                                                               int ACodFormaPagamento) = 0;
};

class IIntegracaoCardapioPublicacao {
public:
    virtual ~IIntegracaoCardapioPublicacao() = default;
    virtual TResultadoIntegracao PublicarProduto(const TProdutoPublicacaoDelivery& AProduto) = 0;
    virtual TResultadoIntegracao AtualizarPreco(const TProdutoPublicacaoDelivery& AProduto) = 0;
    virtual TResultadoPublicacaoLote PublicarProdutos(const std::vector<const TProdutoPublicacaoDelivery*>& AProdutos) = 0;
};

class IIntegracaoCatalogoEdicao {
public:
    virtual ~IIntegracaoCatalogoEdicao() = default;
    virtual TResultadoIntegracao CriarCategoria(const QString& ANome, const QString& ACodigoExterno,
                                                QString& AIdExterno) = 0;
    // The platform's path and ids are written back into the photo and item handed over.
    virtual TResultadoIntegracao EnviarImagem(TImagemCatalogoDelivery& AImagem) = 0;
    virtual TResultadoIntegracao SalvarItem(TItemCatalogoDelivery& AItem) = 0;
    virtual TResultadoIntegracao AlterarPrecoItem(const QString& AIdItemExterno, double APreco, double APrecoDe) = 0;
    virtual TResultadoIntegracao AlterarStatusItem(const QString& AIdItemExterno, bool ADisponivel) = 0;
    virtual TResultadoIntegracao AlterarPrecoOpcao(const QString& AIdOpcaoExterna, double APreco) = 0;
    virtual TResultadoIntegracao AlterarStatusOpcao(const QString& AIdOpcaoExterna, bool ADisponivel) = 0;
    virtual TResultadoIntegracao AcompanharLote(const QString& AIdLote) = 0;
    virtual TResultadoIntegracao AtualizarPorPatch(const TProdutoPublicacaoDelivery& AProduto) = 0;
};

// The link adapter of platforms that cannot correct links through their API.
class TIntegracaoVinculoNaoSuportado final : public IIntegracaoVinculo {
public:
    explicit TIntegracaoVinculoNaoSuportado(const QString& APlataforma) : m_plataforma(APlataforma) {}
    bool SuportaPush() override { return false; }
    TResultadoIntegracao AtualizarCodigoProduto(const QString&, int) override;
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString&, int) override;

private:
    TResultadoIntegracao recusa() const;
    QString m_plataforma;
};

// ---- Factory ---------------------------------------------------------------

// The interfaces of one platform's menu adapter (one object behind them; an
// interface the platform does not offer stays null).
struct TAdaptersCardapio {
    std::shared_ptr<IIntegracaoVinculo> Vinculo;
    std::shared_ptr<IIntegracaoCardapioConsulta> Consulta;
    std::shared_ptr<IIntegracaoCardapioPublicacao> Publicacao;
    std::shared_ptr<IIntegracaoCatalogoEdicao> CatalogoEdicao;
};

// A creator receives a null store (and null connection) for an adapter made
// by type only, enough for Tipo and SuportaAcao.
using TCriadorPedidos =
    std::function<std::shared_ptr<IIntegracaoPedidosDelivery>(TIntegracaoDeliveryLoja* loja, bd::Conexao* c)>;
using TCriadorCardapio = std::function<TAdaptersCardapio(TIntegracaoDeliveryLoja* loja, bd::Conexao* c)>;

// The table the platform libraries fill (the iFood order adapter is built in).
// Registering a platform again replaces its creator.
void RegistrarAdapterPedidos(TIntegracaoDeliveryTipo tipo, TCriadorPedidos criador);
void RegistrarAdapterCardapio(TIntegracaoDeliveryTipo tipo, TCriadorCardapio criador);
// The creator registered for a platform (empty when none), to put it back.
TCriadorCardapio CriadorAdapterCardapio(TIntegracaoDeliveryTipo tipo);

// "IFOOD", "ANOTAAI", "ZAPETA"; empty for anything else.
QString CodigoPlataforma(TIntegracaoDeliveryTipo tipo);
// The platform of a code (trimmed, upper-cased), or false.
bool TipoDaPlataforma(const QString& codigo, TIntegracaoDeliveryTipo& tipo);

std::shared_ptr<IIntegracaoPedidosDelivery> CriarAdapterPedidosPorTipo(TIntegracaoDeliveryTipo tipo);
// Null for no store or a platform without an order adapter.
std::shared_ptr<IIntegracaoPedidosDelivery> CriarAdapterPedidos(TIntegracaoDeliveryLoja* loja, bd::Conexao* c);
// Never null.
std::shared_ptr<IIntegracaoVinculo> CriarAdapterVinculo(TIntegracaoDeliveryLoja* loja, bd::Conexao* c);
std::shared_ptr<IIntegracaoCardapioConsulta> CriarAdapterCardapioConsulta(TIntegracaoDeliveryLoja* loja, bd::Conexao* c);
// iFood only with CatalogoIntegrado; AnotaAI never.
std::shared_ptr<IIntegracaoCardapioPublicacao> CriarAdapterCardapioPublicacao(TIntegracaoDeliveryLoja* loja,
                                                                              bd::Conexao* c);
std::shared_ptr<IIntegracaoCatalogoEdicao> CriarAdapterCatalogoEdicao(TIntegracaoDeliveryLoja* loja, bd::Conexao* c);

} // namespace mesalto::integracao
