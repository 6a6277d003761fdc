#pragma once
// Marketplace orders into deliveries: the writer of the delivery rows, the
// marketplace order rows, the customer of an order, and the import and accept
// of a stored order.
//
// The import is one transaction (a savepoint when the caller has one open).
// The order row is locked and its delivery re-checked inside it, so two
// terminals importing one order make one delivery.

#include "domain/entidades/entrega.h"
#include "domain/entidades/integracao_delivery.h"
#include "integracao/adapters.h"
#include "integracao/loja.h"
#include "integracao/pedido_delivery.h"
#include "integracao/tipos.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::bd {
class Conexao;
class Transacao;
struct ParametrosConexao;
}

namespace mesalto::entrega {

using integracao::TIntegracaoDeliveryLoja;
using integracao::TPedidoDelivery;
using integracao::TResultadoImportacao;

class TController_EntregaIntegracao {
public:
    explicit TController_EntregaIntegracao(bd::Conexao& c);
    ~TController_EntregaIntegracao();
    int InserirEntrega(domain::TEntrega& AEntrega);
    void InserirPagamento(domain::TPagamentoParcial& APagamento);
    void FecharEntrega(int ACodEntrega);
    void AtualizarEtapa(int ACodEntrega, const QString& AEtapa);
    void CancelarEntrega(int ACodEntrega);

    // The import of one order as one bracket: a transaction started here, or
    // inside one the caller opened a savepoint of its own, so undoing it never
    // undoes the caller's work and confirming it never commits the caller's.
    // Confirming or undoing without an open bracket does nothing; a bracket
    // still open when the controller goes is undone.
    void IniciarTransacao();
    void ConfirmarTransacao();
    void DesfazerTransacao();
    // Whether the open bracket started the connection's transaction.
    bool TransacaoIniciadaAqui() const;

private:
    bd::Conexao& m_c;
    std::unique_ptr<bd::Transacao> m_transacao;
};

class TController_IntegracaoDeliveryPedido {
public:
    explicit TController_IntegracaoDeliveryPedido(bd::Conexao& c) : m_c(c) {}
    // The row, or an empty one (key 0).
    std::unique_ptr<domain::TIntegracaoDeliveryPedido> Get(int Cod);
    void MarcarImportado(int Cod, int CodEntrega);
    void AtualizarStatus(int Cod, const QString& Status, const QString& StatusExterno);
    void MarcarAceitePendente(int Cod, bool Pendente);

private:
    bd::Conexao& m_c;
};

// Digits only; empty for 9 digits or fewer and for service numbers.
QString NormalizarTelefoneCliente(const QString& Telefone);
// The masked CPF/CNPJ when valid, else empty.
QString FormatarDocumentoCliente(const QString& Documento);
// The local customer of the order (found, or registered), its address
// brought up to date and its link kept; 0 only when the insert gave no code.
int ResolverClienteDoPedido(bd::Conexao& c, const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido);

// The platform's total against the parts the delivery stores, all to cents:
// the items' totals + delivery fee + other fees - discounts. Where the items
// leave their complements out and those make the total, ComComplementos says
// so (their totals then belong to the products). False with "Pedido <...>
// não importado: ..." in Mensagem.
bool ConferirTotalPedidoDelivery(const QString& Plataforma, const TPedidoDelivery& Pedido, bool& ComComplementos,
                                 QString& Mensagem);

// Fault injection for tests: called with a step name inside the import's
// transaction ("itens" after the items are written).
using TPassoImportacao = std::function<void(const QString& Passo)>;

class TImportacaoPedido {
public:
    TImportacaoPedido(bd::Conexao& c, std::shared_ptr<integracao::IIntegracaoPedidosDelivery> Adapter = nullptr);

    TResultadoImportacao ImportarPedidoDelivery(const TIntegracaoDeliveryLoja* Loja, const TPedidoDelivery* Pedido,
                                                int CodPedido, bool Finalizado, int CodCaixa,
                                                const QString& Etapa = {});
    TResultadoImportacao ImportarEAceitarPedido(const TIntegracaoDeliveryLoja* Loja, const TPedidoDelivery* Pedido,
                                                int CodPedido);
    // Sends the acceptance. A refusal or a call that never got an answer is
    // logged (ACEITE/ALERTA) and flags the order acceptance pending, so the
    // board and the automatic acceptance send it again; a success clears the
    // flag. AFalha gets the reason of a failure.
    QString EnviarAceitePedido(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido, int CodPedido,
                               QString* AFalha = nullptr);
    // Sends again the acceptance of an imported order flagged pending; true
    // when the platform took it (AFalha: why not).
    bool ReenviarAceitePendente(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido, int CodPedido,
                                QString& AFalha);

    // The automatic acceptance's part: sends again the acceptances pending of
    // the imported orders of active stores that accept on their own. Blocks
    // on the network (and on a Retry-After): a worker's job. Returns how many
    // the platform took.
    int ReenviarAceitesPendentes();
    // How many ReenviarAceitesPendentes would send (no traffic).
    int AceitesPendentesAutomaticos();

    TPassoImportacao Passo;

private:
    int GerarEntregaDoPedido(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido, int CodCliente,
                             int CodCaixa, int CodMovimento, int CodPedido, bool Finalizado, const QString& Etapa,
                             int& JaImportada);
    int ResolverProdutoDoItem(int CodLoja, const integracao::TPedidoDeliveryItem& Item);
    std::shared_ptr<integracao::IIntegracaoPedidosDelivery> AdapterDe(const TIntegracaoDeliveryLoja& Loja);

    bd::Conexao& m_c;
    std::shared_ptr<integracao::IIntegracaoPedidosDelivery> m_adapter;
    // The product codes of the order being written that exist, read at once.
    std::optional<QSet<int>> m_produtosExistentes;
};

// When `c` finds acceptances to send again, runs ReenviarAceitesPendentes on
// a worker thread with its own connection: one run at a time and at most one
// every APeriodoSeg seconds; returns at once. The run's failures stay in the
// integration log.
void ReenviarAceitesPendentesEmSegundoPlano(bd::Conexao& c, int APeriodoSeg = 120);
// The same when the caller counted them itself (a timer's worker, with
// AceitesPendentesAutomaticos): no statement here.
void ReenviarAceitesPendentesEmSegundoPlano(const bd::ParametrosConexao& AParametros, int APeriodoSeg = 120);
// Waits for a run in progress (tests, shutdown).
void AguardarReenvioAceites();

} // namespace mesalto::entrega
