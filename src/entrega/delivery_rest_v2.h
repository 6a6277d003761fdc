#pragma once
// The delivery board service of the V2 screens. This part holds the menu
// publication and link operations: reading a platform's menu, publishing,
// repricing and patching local products at the store's price level, and
// fixing product and payment links. Each operation runs its platform call
// under the wait overlay, hidden on every path.
//
// Missing adapters and refused products come back as failed results with
// Portuguese texts; adapter exceptions reach the caller after the overlay is
// hidden, except in the link synchronisation, which swallows them.

#include "entrega/delivery_rest_v2_quadro.h"
#include "integracao/adapters.h"
#include "mesa/acoes_v2.h"
#include "integracao/cardapio_delivery.h"
#include "integracao/loja.h"
#include "integracao/produto_publicacao_precos.h"
#include "integracao/tipos.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace mesalto::bd { class Conexao; }

namespace mesalto::entrega {

// The wait overlay of the V2 screens: Mostrar shows or updates it with a
// text, Esconder hides it. Either may be empty (nothing shown).
struct TAguardeV2 {
    std::function<void(const QString& texto)> Mostrar;
    std::function<void()> Esconder;
};

class TcDeliveryRestV2 {
public:
    explicit TcDeliveryRestV2(bd::Conexao& c, TAguardeV2 aguarde = {});

    // Null when the store has no menu-reading adapter.
    std::shared_ptr<integracao::TCardapioDelivery> ConsultarCardapio(integracao::TIntegracaoDeliveryLoja* ALoja);
    std::shared_ptr<integracao::TItemCardapioDelivery> ConsultarProduto(integracao::TIntegracaoDeliveryLoja* ALoja,
                                                                        const QString& ACodigoExterno);
    integracao::TResultadoIntegracao PublicarProduto(integracao::TIntegracaoDeliveryLoja* ALoja, int ACodProduto);
    integracao::TResultadoIntegracao AtualizarPreco(integracao::TIntegracaoDeliveryLoja* ALoja, int ACodProduto);
    // Only an iFood store with the integrated catalogue edits by API.
    integracao::TResultadoIntegracao AtualizarPorPatch(integracao::TIntegracaoDeliveryLoja* ALoja, int ACodProduto);
    // Refused products give error lines and count as failures; missing codes
    // leave no trace. The links are recorded when anything was accepted.
    integracao::TResultadoPublicacaoLote PublicarProdutos(integracao::TIntegracaoDeliveryLoja* ALoja,
                                                          const QList<int>& ACodProdutos);
    // Records, for every menu item that names a local product, its link as
    // VINCULADO. Never throws: a failure leaves the links as they were.
    void SincronizarVinculosCardapio(integracao::TIntegracaoDeliveryLoja* ALoja);
    integracao::TResultadoIntegracao CorrigirVinculoProduto(integracao::TIntegracaoDeliveryLoja* ALoja,
                                                            const QString& AIdExterno, const QString& ANomeItem,
                                                            int ACodProduto);
    integracao::TResultadoIntegracao CorrigirVinculoFormaPagamento(integracao::TIntegracaoDeliveryLoja* ALoja,
                                                                   const QString& AIdExterno,
                                                                   const QString& ANomeForma,
                                                                   const QString& AFormaTexto,
                                                                   int ACodFormaPagamento);

    // ---- the delivery board
    static TAcoesPedidoV2 AcoesDoPedido(const TPedidoQuadroV2& P, const TEtapasLigadasV2& AEtapas);
    static bool SuportaDespachoPlataforma(const QString& APlataforma);
    static bool DespachoObrigatorioPlataforma(const QString& APlataforma);
    // AAviso: the screen's toast for own-order notices (may be null).
    bool ExecutarAcao(TAcaoPedidoV2 AAcao, const TPedidoQuadroV2& P, bool ASolicitarEntregador,
                      const mesa::TAvisoV2* AAviso = nullptr);
    bool AceitarPedido(int ACodPedido);
    bool MarcarProntoPedido(int ACodPedido);
    bool DespacharPedidoPainel(int ACodPedido);
    bool DespacharPedidoPainel(int ACodPedido, bool ASilencioso, QString& AMotivo);
    bool FinalizarPedidoPainel(int ACodPedido);
    bool CancelarPedidoPainel(int ACodPedido);
    // The platform's answers about cancellations logged after the marker
    // (which moves to the last one read), one notice line each; a refused
    // request leaves the register of requested cancellations. A marker below
    // 0 only takes the current last log.
    QStringList AvisosDeCancelamento(int& AUltimoLog);
    // Its two halves: the rows read for the marker (any connection: a timer's
    // worker), and the notices from them (the GUI thread: the register of
    // requested cancellations changes).
    static bd::Resultado LerAvisosDeCancelamento(bd::Conexao& c, int AUltimoLog);
    static QStringList AvisosDeCancelamento(const bd::Resultado& r, int& AUltimoLog);
    bool AvancarEtapaPlataforma(int ACodPedido, integracao::TIntegracaoPedidoAcao AAcao, const QString& ANovaEtapa,
                                const QString& ARotulo, bool ASilencioso, QString& AMotivo);
    bool AvancarEtapaEntregaInterna(int ACodEntrega, const QString& ANovaEtapa);
    bool CancelarEntregaInterna(int ACodEntrega, const mesa::TAvisoV2* AAviso);
    bool EntregaFechada(int ACodEntrega);
    // A courier is named on the entrega.
    bool TemEntregador(int ACodEntrega);
    QString PendenciasDeVinculo(int ACodPedido);
    std::unique_ptr<integracao::TPedidoDelivery> PedidoNormalizado(int ACodPedido);
    // Both outputs set on success; each failure shows its text unless silent.
    bool CarregarPedidoDaLoja(int ACodPedido, bool ASilencioso, std::unique_ptr<integracao::TIntegracaoDeliveryLoja>& ALoja,
                              std::unique_ptr<integracao::TPedidoDelivery>& APedido);
    static int CaixaDoComputador(const QString& AOperacao);
    static bool AbrirDetalhePedido(int ACodPedido);
    static bool AbrirConfiguracaoGeral();
    static void ZerarSequenciaDiariaClick();
    static void AbrirManutencaoCardapio();
    static void AbrirEnviarProdutos(integracao::TIntegracaoDeliveryLoja* ALoja);

private:
    bool FinalizarComConfirmacao(const TPedidoQuadroV2& P);
    void Aguardar(const QString& texto);
    void PararDeAguardar();

    // The product loaded and judged at the store's level: null with AMotivo
    // set when refused, null with AMotivo empty when it does not exist.
    std::unique_ptr<integracao::TProdutoPublicacaoDelivery>
    ProdutoParaEnvio(integracao::TIntegracaoV2ProdutoPublicacao& ALoader, integracao::TIntegracaoDeliveryLoja* ALoja,
                     int ACodProduto, bool AConsultarRecusaGeral, QString& AMotivo);
    integracao::TResultadoIntegracao PublicarOuPrecificar(integracao::TIntegracaoDeliveryLoja* ALoja, int ACodProduto,
                                                          bool APreco);
    // Runs f between Mostrar(texto) and Esconder, hiding also when f throws.
    template <typename F> auto SobAguarde(const QString& texto, F&& f) -> decltype(f());

    bd::Conexao& m_c;
    TAguardeV2 m_aguarde;
};

} // namespace mesalto::entrega
