#pragma once
// Delivery and counter orders (entrega): creation and daily numbering, saving,
// closing with their sale, courier and change, items and payments, the items
// as they go into a sale, and the sale with its NFC-e.
//
// The controller works on the connection it was given. Routines that write
// more than one row are one transaction (joined through a savepoint when the
// caller runs one); the daily number is taken under an advisory lock, so two
// terminals never give two orders the same number.

#include "domain/entidades/entrega.h"
#include "domain/venda/portas.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

// Advisory lock under which every new delivery takes its daily number.
inline constexpr qint64 ChaveSequenciaDiariaEntrega = 0x454E545245474131LL;

using domain::TEntrega;
using domain::TPagamentoParcial;
using domain::TProdutoEntrega;

// Stages reported while a sale and its NFC-e are made.
enum class TEtapaNFCe { enVenda, enNFCe, enImpressao };
using TProgressoNFCe = std::function<void(TEtapaNFCe Etapa, const QString& Texto)>;

// The NFC-e issuing object of one run (subsystem 8).
class INFCeEntrega {
public:
    virtual ~INFCeEntrega() = default;
    virtual void DefinirProgresso(TProgressoNFCe Progresso) = 0;
    virtual void DefinirNaoAtualizarDataHora(bool Valor) = 0;
    // True when issued; the sale code may change (contingency copy).
    virtual bool Transmitir(int& CodVenda, bool PermitirDuplicidade) = 0;
    virtual void Imprimir80C(int CodVenda) = 0;
};

// Queues an order for the cloud dashboard ("LANCAMENTO", "FINALIZACAO",
// "CANCELAMENTO"); called inside the operation's transaction, just before its
// commit, so the snapshot is staged with the change; never raises.
using TNotificadorDashboardEntrega = std::function<void(int CodEntrega, const QString& Operacao)>;

struct TContextoEntrega {
    // Makes the issuing object; without it GerarVenda stops after the sale.
    std::function<std::unique_ptr<INFCeEntrega>(bool MostrarStatus)> CriarNFCe;
    TNotificadorDashboardEntrega Dashboard;
    // After the commit of an operation that staged a snapshot (wakes the sender).
    std::function<void()> DashboardConfirmado;
    domain::venda::TMarcarDesempenho MarcarDesempenho;
    QString VersaoApp;
};

class TController_Entrega : public domain::venda::IOrigemEntrega {
public:
    explicit TController_Entrega(bd::Conexao& c, TContextoEntrega Contexto = {});

    std::unique_ptr<TEntrega> Get(int CodEntrega) override;
    // Inserted with its daily number; "ENTREGA" takes the default fee, a
    // counter order without customer the consumer-final customer.
    std::unique_ptr<TEntrega> Nova(int CodCliente, const QString& Tipo);
    // In memory only.
    void AtribuirSequenciaDiaria(TEntrega& Entrega);
    void Salvar(TEntrega& Entrega, bool LiberarImpressao);
    void Fechar(int CodEntrega, int CodVenda) override;
    void VincularVenda(int CodEntrega, int CodVenda);
    void DesvincularVenda(int CodVenda) override;
    std::unique_ptr<TEntrega> DefinirEntregador(int CodEntrega, int CodFuncionario);
    std::unique_ptr<TEntrega> RemoverEntregador(int CodEntrega);
    void AtualizarTroco(int CodEntrega, double Valor);
    void AtualizarDataUtilizacao(int CodEntrega, const QDate& Data);
    orm::ListaEntidades<TProdutoEntrega> ListarProdutos(int CodEntrega, bool IncluirCancelados,
                                                        bool IncluirAcrescimos);
    orm::ListaEntidades<TPagamentoParcial> ListarPagamentosParciais(int CodEntrega, bool IncluirCancelados);
    orm::ListaEntidades<TPagamentoParcial> ListarPagamentosParciais(int CodEntrega) override {
        return ListarPagamentosParciais(CodEntrega, false);
    }
    // Invalid when the order has no item row.
    QDateTime UltimaInsercaoItem(int CodEntrega);
    orm::ListaEntidades<TProdutoEntrega> ProdutosParaVenda(int CodEntrega, bool IncluirCancelados,
                                                           bool IncluirAcrescimos);
    orm::ListaEntidades<TProdutoEntrega> ProdutosParaVenda(int CodEntrega) override {
        return ProdutosParaVenda(CodEntrega, false, true);
    }
    // Sale (unless the order has one) and NFC-e; the reloaded order after a
    // successful issue, else nothing. Errors are std::runtime_error.
    std::unique_ptr<TEntrega> GerarVenda(int CodCaixa, int CodEntrega, bool UsarHoraFechamento, bool MostrarStatus,
                                         bool Imprimir, bool Validar, const QString& Documento, const QString& Nome,
                                         TProgressoNFCe Progresso = {});

private:
    // Stages the order's snapshot in the running transaction, under a
    // savepoint; true when it was handed to the dashboard.
    bool prepararDashboard(int CodEntrega, const QString& Operacao);
    void dashboardConfirmado();

    bd::Conexao& m_c;
    TContextoEntrega m_ctx;
};

} // namespace mesalto::entrega
