#pragma once
// First-generation AnotaAI orders: rows of `anotaaipedido` written by an
// outside program, accepted, imported into deliveries, readied, finished and
// cancelled from their panel.
//
// The detail is kept as received. An import is one transaction with the rows
// of the order's id locked and their delivery re-checked, so two workstations
// make one delivery; a failure leaves nothing and the order can be imported
// again. A failure of the platform goes to `erroimportacao`, never raises.

#include "integracao/anotaai_modelo.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

// Base address of the partner API (`config` "anotaai", "url"; https).
QString UrlBaseAnotaAIV1(bd::Conexao& c);
void GravarUrlBaseAnotaAIV1(bd::Conexao& c, const QString& url);

struct TAnotaAiPedido {
    int CodAnotaAiPedido = 0;
    QString Id, Check, Pedido, ErroImportacao, Cliente, Tipo, Telefone, DescricaoPagamento, Endereco;
    int NumeroPedido = 0;
    int CodEntrega = 0;
    double ValorTotal = 0;
    QDateTime DataAceito, PreparationStartDateTime;
};

class TController_AnotaAiPedido {
public:
    explicit TController_AnotaAiPedido(bd::Conexao& c) : m_c(c) {}
    // An empty row (numbers 0, texts empty) when there is none.
    TAnotaAiPedido BuscarPorId(const QString& Id);
    // Highest key among new or accepted rows; 0 when none.
    int UltimoCodigo();
    void AtualizarCheck(const QString& Id, const QString& Check);
    void AtualizarErroImportacao(const QString& Id, const QString& Texto);
    void AtualizarPedido(const QString& Id, const QString& Texto);
    void GravarEntregaImportada(const QString& Id, int CodEntrega);

private:
    bd::Conexao& m_c;
};

// False, with the reason in Portuguese, when the items and complements +
// delivery fee - discounts of the order do not make its total (to cents).
bool ConferirTotalPedidoAnotaAI(const TAnotaAI_Order& Order, QString& Mensagem);

class TIntegracaoAnotaAI {
public:
    explicit TIntegracaoAnotaAI(bd::Conexao& c);

    QString Token;
    std::function<void(int CodEntrega, bool Perguntar)> funCancelaEntrega;
    std::function<void(int CodEntrega, bool Perguntar)> funFinalizaEntrega;
    // The operator's reason for cancelling; false when given up.
    std::function<bool(QString& Justificativa)> PedirJustificativa;
    // Test hook: called with a step name inside the import's transaction.
    std::function<void(const QString& Passo)> Passo;

    bool EnviarAceiteAnotaAI(const QString& Id, QString& Erro);
    bool EnviarCancelamentoAnotaAI(const QString& Id, const QString& Justificativa, QString& Erro);
    bool EnviarProntoAnotaAI(const QString& Id, QString& Erro);
    bool EnviarFinalizacaoAnotaAI(const QString& Id, QString& Erro);
    // The order's JSON as received; empty on any failure.
    QString ConsultarPedidoAnotaAI(const QString& Id);
    // Consults and stores a readable detail; an empty or unreadable one is
    // not stored (the previous text stays) and comes back empty.
    QString BaixarPedidoAnotaAI(const QString& Id);
    bool ValidarVinculosAnotaAI(const TAnotaAI_Order& Order, QString& Avisos);
    // The delivery of the order, linked to the row `Id`; 0 when the row was
    // imported meanwhile.
    int GerarEntregaAnotaAI(const TAnotaAI_Order& Order, const QString& Id);
    void ImportarPedidoAnotaAI(const QString& Id);
    void CancelarPedidoAnotaAI(const QString& Id);
    void MarcarProntoPedidoAnotaAI(const QString& Id);
    void FinalizarPedidoAnotaAI(const QString& Id);
    void FinalizarPedidoAnotaAISomenteLocal(const QString& Id, int NumeroPedido, int CodEntrega);

    // The local payment form of a payment and its warning when unlinked.
    // PorCodigo: the form is the payment's own external code.
    int FormaPagamento(const TAnotaAI_Payments& p, QString* Aviso = nullptr, bool* PorCodigo = nullptr);

private:
    bool Enviar(const QString& recurso, const QString& Id, const QString& corpo, QString& Erro);

    bd::Conexao& m_c;
    TController_AnotaAiPedido m_pedidos;
};

} // namespace mesalto::integracao
