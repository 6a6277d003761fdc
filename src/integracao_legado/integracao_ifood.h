#pragma once
// First-generation iFood orders into deliveries: the new-order check with its
// bell and automatic acceptance, the import, and the operator's dispatch,
// ready, cancel and finish.
//
// An import runs under the advisory lock (1301, codpolling) of the importing
// connection, released on every path, and writes in one transaction: a
// failure leaves nothing and the order can be imported again. The platform
// confirmation of a placed order comes before both, on a worker: no lock and
// no transaction waits on it.

#include "integracao/cifood.h"
#include "integracao/ipedido.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace mesalto::bd { class Conexao; }
namespace mesalto::shell { class TLeitorSegundoPlano; }

namespace mesalto::integracao {

inline constexpr int ChaveTravaImportacaoIfood = 1301;

// The reasons of the cancellation form: position, text, code sent.
struct TMotivoCancelamentoIfood {
    QString Texto;
    int Codigo;
};
const QList<TMotivoCancelamentoIfood>& MotivosCancelamentoIfood();

// False, with the reason in Portuguese, when the order's items do not make its
// subtotal or subtotal + fees - benefits does not make its total (to cents).
bool ConferirTotalPedidoIfood(const TiPedido& Pedido, QString& Mensagem);

// What the cancellation form answered.
struct TRespostaMotivo {
    bool Confirmado = false;
    int Posicao = -1; // -1: none chosen
    QString Texto;    // typed, for "Outros"
};

class TDMIntegracao : public QObject {
public:
    TDMIntegracao(bd::Conexao& c, TCIfood& ifood, QObject* parent = nullptr);
    ~TDMIntegracao() override;

    QTimer tmVerificaNovos;
    QTimer tmStatusLoja;
    int CodUltimo = 0;

    // Filled by the program where it is wired.
    std::function<void(int CodEntrega, bool Perguntar)> funCancelaEntrega;
    std::function<bool(int CodEntrega, bool Confirmar)> funFinalizaEntrega;
    // The bell: plays a file in a loop (empty name: stop).
    std::function<void(const QString& Arquivo)> TocarSom;
    std::function<void()> AtualizarListaIntegracao;
    std::function<TRespostaMotivo()> EscolherMotivo;
    // The cancellation production guide of a delivery.
    std::function<void(int CodEntrega)> ImprimirGuiaCancelamento;
    // Supervisor's approval, asked when cancelling needs a password.
    std::function<bool()> AutorizarCancelamento;
    // The workstation's till ("arquivo.ini" [RESTAURANTE] codcaixa), set at
    // start; its open period is read at each import.
    int CodCaixa = 0;
    // Test hook: called with a step name inside the import's transaction.
    std::function<void(const QString& Passo)> Passo;

    void AtivarTimersIntegracao();
    // The check in place (reads on this connection).
    void VerificarNovosPedidos();
    // The timer's: the last order code is read on a thread of its own, and
    // the bell and the automatic acceptance follow when it comes back; the
    // timer starts again then.
    void VerificarNovosPedidosEmSegundoPlano();
    void AceitarAutomaticamente();
    void ImportarPedidoComTrava(int CodPolling, bool Automatico);
    // A placed order is confirmed on the platform before the import locks it
    // (no lock waits on the network); false, reported, when it was not.
    bool ConfirmarAntesDaImportacao(int CodPolling, bool Automatico);
    bool TravaImportacao(int CodPolling);
    void SoltaImportacao(int CodPolling);
    void ImportarPedido(int CodPolling, bool Automatico);
    int EntregaDoPolling(int CodPolling);
    // The open period of the workstation's till; 0 when none.
    int MovimentoDoCaixa();
    bool VerificarProdutosVinculados(const TiPedido& Pedido, QString& Mensagem);
    int GravarClienteIfood(const TiPedido& Pedido);
    int FormaPagamentoIfood(const TiPagamento& Pagamento);
    QString ObservacaoPedidoIfood(const TiPedido& Pedido);
    QString ObservacaoItemIfood(const TiItem& Item);
    void DespacharPedidoIntegracao(int CodPolling);
    void ProntoPedidoIntegracao(int CodPolling);
    void CancelarPedidoIntegracao(int CodPolling);
    void FinalizarPedidoIntegracao(int CodPolling);
    void TocarCampainha();
    void PararCampainha();

private:
    // orders being confirmed now (the progress window lets timers run)
    QSet<int> m_confirmando;
    void Relatar(int CodPolling, bool Automatico, const QString& Texto);
    void Atualizar();
    void StatusNaPlataforma(int CodPolling, bool Despachar);
    void aplicarUltimo(int ACodUltimo);

    bd::Conexao& m_c;
    TCIfood& m_ifood;
    std::unique_ptr<shell::TLeitorSegundoPlano> m_leitor;
};

} // namespace mesalto::integracao
