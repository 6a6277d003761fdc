#pragma once
// What the table controller needs from neighbours that live elsewhere: the
// sale assembly and the NFC-e issue (used only when a table is closed by
// payment), the cash book, the cloud dashboard queue and the error log. Each
// is handed to the controller by the program that wires the modules; the
// table operations themselves need none of them.

#include <QString>
#include <functional>
#include <memory>

namespace mesalto::mesa {

// Stages reported by the NFC-e run of a table's sale.
enum class TEtapaNFCe { enVenda, enNFCe, enImpressao };
using TProgressoNFCe = std::function<void(TEtapaNFCe Etapa, const QString& Texto)>;

// The NFC-e issuing object of one run.
class INFCeMesa {
public:
    virtual ~INFCeMesa() = default;
    virtual void DefinirProgresso(TProgressoNFCe Progresso) = 0;
    // Keep the sale's dates instead of taking the current time.
    virtual void DefinirNaoAtualizarDataHora(bool Valor) = 0;
    // Builds and transmits the NFC-e of the sale (online or in contingency);
    // true when issued. The sale code may change (contingency).
    virtual bool Transmitir(int& CodVenda, bool PermitirDuplicidade) = 0;
    // Prints the receipt in the 80-column layout.
    virtual void Imprimir80C(int CodVenda) = 0;
};

// Sale assembly of a table order. GerarVendaMesa builds and saves the sale
// (items, taxes, payments) on the controller's connection and closes the
// order through TController_Mesa::FinalizarPedidoVenda; it answers the sale.
class IVendaMesa {
public:
    virtual ~IVendaMesa() = default;
    virtual int GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas, bool ValidarProdutos,
                               const QString& Documento, const QString& Nome) = 0;
    // Sets the sale's codcliente NULL and its cnpjcpf and nome empty.
    virtual void LimparCliente(int CodVenda) = 0;
    // Sets the sale's cnpjcpf (digits only) and nome.
    virtual void GravarCliente(int CodVenda, const QString& Nome, const QString& Documento) = 0;
    virtual std::unique_ptr<INFCeMesa> CriarNFCe(bool MostrarStatus) = 0;
};

// The cash book (livrocaixa) rows of a table order.
class ILivroCaixaMesa {
public:
    virtual ~ILivroCaixaMesa() = default;
    virtual void ExcluirPorPedido(int CodPedido) = 0;
    // One cash-book row per partial payment, origin "MESA", with the table name.
    virtual void LancarPagamentosPedido(int CodPedido, const QString& NomeMesa) = 0;
};

// Queues a snapshot of a table and its order for the cloud dashboard with the
// event "ABERTURA", "ATUALIZACAO", "FINALIZACAO" or "CANCELAMENTO". Called only
// after the operation's writes were committed, with both codes above 0.
using TNotificadorDashboard = std::function<void(int CodMesa, int CodPedido, const QString& Operacao)>;

// Writes an error block to the error log (routine, message), not shown.
using TRegistroErro = std::function<void(const QString& Rotina, const QString& Mensagem)>;

} // namespace mesalto::mesa
