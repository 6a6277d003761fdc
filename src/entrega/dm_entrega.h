#pragma once
// The classic delivery screens' shared state: the loaded order, its item
// list and the order list, and the routines that create, list, total and
// alter orders. Notices and questions go through hooks; the classic screens,
// the payment, the print unit and the dashboard are reached through the
// ports the program fills (TPortasEntrega). No routine here shows a window of
// its own, so every rule runs headless.

#include "entrega/controller_entrega.h"
#include "entrega/taxa_bairro.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/currency.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {
class IDialogosLegadoRest;
}

namespace mesalto::entrega {

using TGanchoAvisoEntrega = std::function<void(const QString& Texto)>;
using TGanchoPerguntaEntrega = std::function<bool(const QString& Texto)>;

// Installed by the V2 delivery screens while they are open.
extern TGanchoAvisoEntrega GanchoAvisoEntrega;
extern TGanchoPerguntaEntrega GanchoPerguntaEntrega;
// The notice of something done (with the success icon), installed with them.
extern TGanchoAvisoEntrega GanchoAvisoFeitoEntrega;
// The program's message window, installed once at start; used while the
// hooks above are empty and directly where a routine shows a message box.
// Without it a notice is dropped and a question answers no.
extern TGanchoAvisoEntrega JanelaAvisoEntrega;
extern TGanchoPerguntaEntrega JanelaPerguntaEntrega;

void AvisarEntrega(const QString& Texto);
// Something done ("Pedido fechado."): as AvisarEntrega where no hook tells it apart.
void AvisarEntregaFeito(const QString& Texto);
bool PerguntarEntrega(const QString& Texto);
// The message window itself, ignoring the V2 hooks.
void MensagemEntrega(const QString& Texto);
bool ConfirmarEntrega(const QString& Texto);

// One chosen add-on of an item.
struct TAcrescimoEscolhidoRest {
    int CodProduto = 0;
    QString Descricao;
    Currency Preco;
    double Quantidade = 0;
};

// What a supervisor's permission answered.
struct TLiberacaoEntrega {
    bool Liberado = false;
    QString NomeFuncionario;
};

// Result of the built-to-order sale wizard.
enum class TWizardMontadoResultado { wrConfigurado, wrCancelado, wrSemEstrutura };

// The built-to-order sale wizard of the product options, as the delivery
// items see it: it asks and inserts the built item in one go.
class IWizardEntrega {
public:
    virtual ~IWizardEntrega() = default;
    virtual bool Exige(bool EhFachada, bool TemAdicionais) = 0;
    // Runs the wizard for a delivery item; on wrConfigurado, Sequencias holds
    // the inserted rows, main row first (empty when nothing was inserted).
    virtual TWizardMontadoResultado Configurar(int CodEntrega, int CodProduto, double Quantidade,
                                               const QString& Observacao, QVector<int>& Sequencias) = 0;
};

// The classic screens and dialogs of the delivery subsystem; each opener is
// modal. Unset openers do nothing (and the dialogs answer "cancelled").
struct TTelasEntrega {
    std::function<void()> EntregaNova;                         // TFEntregaNova of the loaded order
    std::function<void(const QString& Tipo)> EntregaLegada;     // TFEntrega, captioned with the type
    std::function<bool(int CodEntrega)> EntregadorV2;           // true when the courier was set
    std::function<bool(int& CodFuncionario)> EntregadorLegado;  // false when cancelled
    std::function<void(bool Balcao, bool NovaLista)> ListaEntrega;
    std::function<void()> TeleEntrega;
    std::function<void()> MenuAtendimento;
    std::function<void(int CodCliente)> VisualizaEntregas;
    std::function<void()> VisualizarEntregasCliente;
    std::function<int()> PesquisaProduto;
    // The add-on dialog: the chosen rows (quantity above 0); false on cancel.
    std::function<bool(QVector<TAcrescimoEscolhidoRest>& Escolhas)> Acrescimos;
    // The observation dialog over the product's registered texts: the ticked
    // ones in list order; false on cancel.
    std::function<bool(const QStringList& Observacoes, QStringList& Marcadas)> Observacoes;
    // The item alteration dialog, filled with the stored values; false on "Voltar".
    std::function<bool(double& Quantidade, QString& Observacao)> AlterarItem;
    // The loading window (shown with a text, closed).
    std::function<void(const QString& Texto)> MostrarCarregando;
    std::function<void()> FecharCarregando;
};

// What the delivery routines call outside their subsystem. The program wires
// them; a port left empty is skipped (a payment screen left empty counts as
// not settled).
struct TPortasEntrega {
    // Classic payment: the till stamp of an order and its payments (every
    // row / only rows not stamped yet, while a movement is open), and the
    // cancellation of its partial payments.
    std::function<void(int CodEntrega)> AtualizarCaixaEntrega;
    std::function<void(int CodEntrega)> AtribuirCaixaEntrega;
    std::function<void(int CodEntrega)> CancelarPagamentos;
    // Payment screens: true when the account was settled there.
    std::function<bool(int CodEntrega)> AbrirPagamentoLegado;
    std::function<bool(int CodEntrega)> AbrirPagamentoV2;
    // Closes the account when settled; false with the reason otherwise.
    std::function<bool(int CodEntrega, QString& Mensagem)> FecharContaEntregaV2;
    // Print unit.
    std::function<void(int CodEntrega)> ImprimirGuiaEntrega;
    std::function<bool(int CodEntrega, bool Cancelamento, bool Reimpressao, bool Alteracao)> ImprimirGuiaProducao;
    std::function<bool(const QString& Pergunta)> ConfirmarImpressao;
    // The papers of a finished order's lines from the delivery queue (its
    // order guide and production, each once), off the caller's thread when
    // the settings ask nothing; what this workstation cannot print stays in
    // the queue for the print server. Unset: the two ports above.
    std::function<void(int CodEntrega, bool Alteracao)> ImprimirPedidoFinalizado;
    // Cloud dashboard ("LANCAMENTO", "FINALIZACAO", "CANCELAMENTO"), staged
    // inside the operation's transaction; DashboardConfirmado after its commit.
    TNotificadorDashboardEntrega Dashboard;
    std::function<void()> DashboardConfirmado;
    // First-generation marketplace order of a polling code.
    std::function<void(int CodPolling)> FinalizarPedidoIntegracao;
    // Supervisor permission to cancel a delivery.
    std::function<TLiberacaoEntrega()> LiberarCancelamento;
    // The classic dialogs of table service (customer search, reason, options).
    mesa::IDialogosLegadoRest* Dialogos = nullptr;
    IWizardEntrega* Wizard = nullptr;
    TTelasEntrega Telas;
};

class TDMEntrega {
public:
    explicit TDMEntrega(bd::Conexao& c);

    QString Tipo;             // type of the order created last
    bool EmAlteracao = false; // the loaded order is altered after its first entry
    TPortasEntrega Portas;

    // One item row by sequencia (the alteration dialog binds its observations).
    dados::Consulta TabProdutoEntrega;
    // The items of the loaded order without add-on rows, in sequencia order.
    dados::Consulta QListaProdutoEntrega;
    // codcliente, razaosocialnome of the loaded order's customer.
    dados::Consulta QClienteEntrega;
    // The sale catalogue of the entry screens.
    dados::Consulta QListaProduto;
    // The order list of ListarEntregas.
    dados::Consulta QListaEntrega;

    int CodEntrega() const { return m_codEntrega; }
    void CarregarEntrega(int CodEntrega) { m_codEntrega = CodEntrega > 0 ? CodEntrega : 0; }
    // Reads a column of the loaded order (an invalid value without one).
    QVariant Campo(const QString& Coluna);
    QString Status() { return Campo(QStringLiteral("status")).toString(); }
    void CarregarClienteEntrega();
    // Reopens the item list of the loaded order on its last row; an error
    // becomes a notice.
    void AtualizarListaProdutosEntrega();
    // Reopens TabProdutoEntrega on that item (0: empty).
    void CarregarProdutoEntrega(int Sequencia);
    // Reopens the catalogue with the entry surcharge and the loaded order's type.
    void CarregarProdutosLancamento();

    // A new open order with its daily number, stamped with the current till;
    // it becomes the loaded one.
    int CriarEntrega(int CodCliente, const QString& Tipo, bool Ficha);
    // Products total and grand total of the loaded order, in one statement;
    // an error becomes a notice.
    void AtualizarTotaisEntrega();
    // The same statement for any order, errors thrown: inside the unit that
    // changes the lines, so the lines never commit without their totals.
    static void GravarTotaisEntrega(bd::Conexao& c, int CodEntrega);
    // Arms the restart of both daily numbers at the next order.
    void ZerarSequenciaDiaria();
    int CodigoConsumidorFinal();

    // The orders of a type and status ("TODOS": any) requested in the window
    // from the start date and time (":01") to the end date and time (":59");
    // dates "dd/mm/yyyy" (invalid: today), times "hh:mm" (empty: the whole day).
    void ListarEntregas(const QString& Tipo, const QString& Status, const QString& DataInicial,
                        const QString& DataFinal, const QString& HoraInicial, const QString& HoraFinal);
    // Reopens the order list on the same order after a status change.
    void RelocalizarLista();

    void AlterarEntrega(int CodEntrega, bool TelaNova);
    void AbrirEntregaNova(bool TelaNova);
    bool InformarEntregador(int CodEntrega, bool TelaV2);
    void TrocarClienteEntrega();

    void AbrirListaEntrega(bool Balcao, bool NovaLista);
    void AbrirTeleEntrega();
    void AbrirMenuAtendimento();
    void AbrirVisualizaEntregas(int CodCliente);
    void AbrirVisualizarEntregasCliente();
    int AbrirPesquisaProdutoEntrega();

    // Dashboard event of an order, staged in the running transaction before
    // its commit; true when handed over there (DashboardConfirmado then goes
    // after the commit). Outside a transaction it is staged and announced at once.
    bool Notificar(int CodEntrega, const QString& Operacao);
    void DashboardConfirmado();

    bd::Conexao& Conexao() { return m_c; }

private:
    bd::Conexao& m_c;
    int m_codEntrega = 0;
};

// Writes the customer's neighbourhood fee into the loaded delivery order and
// totals it; false, writing nothing, without a loaded delivery order of type
// "ENTREGA" or for a marketplace order (its fee comes from the platform).
bool AplicarTaxaDoBairroEntrega(TDMEntrega* DM, TTaxaDoBairro& Taxa);

} // namespace mesalto::entrega
