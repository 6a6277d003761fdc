#pragma once
// The table operations of the V2 restaurant screen: each loads the table of
// the board, asks its questions and permissions in a fixed order, opens the
// operation's dialog (which only collects input), makes one controller call
// and reports with a toast or the V2 notice. Each answers whether it took
// effect, so that the screen reloads its board only then. No state.

#include "plataforma/nucleo/gancho.h"
#include "domain/entidades/mesa.h"
#include "mesa/acoes_v2.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::mesa {

class TController_Mesa;

// The dialogs these operations open, implemented by the screens (fakes in tests).
class IDialogosMesaV2 {
public:
    virtual ~IDialogosMesaV2() = default;
    // Open-table dialog: it opens the table itself; the opened table, or nothing.
    virtual std::unique_ptr<domain::TMesa> AbrirMesa(const QString& ANomeMesa, bool AMesaFixa) = 0;
    // Attendant choice: false when cancelled.
    virtual bool SelecionarAtendente(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual, int& ACod,
                                     QString& ANome) = 0;
    // Customer name and telephone of a table.
    virtual bool NomeCliente(const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                             const QString& ATextoConfirmar) = 0;
    // Cancellation/confirmation dialog; AMotivo only when a reason was asked.
    virtual bool MotivoCancelamento(const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                                    const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                                    QString& AMotivo, const QString& ATextoConfirmar, bool ADestrutiva,
                                    const QString& ANomeMesa) = 0;
    virtual bool PerguntarInteiro(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo,
                                  int AMaximo) = 0;
    // Who pays: by customer, and which customer.
    virtual bool QuemPaga(const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente) = 0;
    // The payment screen of a table order; true when paid and closed.
    virtual bool Pagamento(int ACodPedido, bool APorCliente, const QString& ACliente) = 0;
    virtual bool TransferirMesa(const domain::TMesa& AOrigem, int& ACodDestino) = 0;
    // Join dialog: joined, principal table, a join undone inside it.
    virtual bool JuntarMesas(const QString& APrimeira, int& ACodPrincipal, bool& ADesfez) = 0;
    // Receive mode: in, the table on screen (read first when open; 0 none);
    // out, the principal table.
    virtual bool ReceberMesasJuntas(int& ACodPrincipal) = 0;
    virtual bool TransferirProduto(const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino) = 0;
    // The touch menu; the number of items launched.
    virtual int Cardapio(int ACodMesa, int ACodPedido, const QString& ANomeMesa) = 0;
    // The person an item is for (name in/out, empty: no name); false when cancelled.
    virtual bool ClienteItem(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                             bool AAlterar, QString& ANome) = 0;
    // The older attendant dialog; the chosen code, 0 when cancelled.
    virtual int GetAtendente(int ACodVendedor, bool APodeCancelar) = 0;
    // The item choice of an order's consumption (cancel mode asks the reason);
    // nothing when no picker is at hand: the caller takes the line under the cursor.
    virtual std::optional<bool> EscolherItem(const QString& ATitulo, const QString& ANomeMesa, int ACodPedido,
                                             int ANumeroInicial, bool APedirMotivo, int& ANumero, int& ASequencia,
                                             QString& AMotivo) {
        (void)ATitulo, (void)ANomeMesa, (void)ACodPedido, (void)ANumeroInicial, (void)APedirMotivo, (void)ANumero,
            (void)ASequencia, (void)AMotivo;
        return std::nullopt;
    }
};

// The payment screen's hooks; set only while a bill opened here is on screen.
inline TGancho<bool(int ACodMesa, const TAvisoV2* AAviso)> CancelarMesaNoPagamento{
    "mesa::CancelarMesaNoPagamento", "set while a bill opened from the board is on screen"};
inline TGancho<int(int ACodMesa, int ACodPedido, const QString& ANomeMesa, const TAvisoV2* AAviso)> LancarItensNoPagamento{
    "mesa::LancarItensNoPagamento", "set while a bill opened from the board is on screen"};

// The V2 payment screen of a table order, installed by the program; the
// dialogs' Pagamento opens it. Unset: nothing opens and nothing is paid.
inline TGancho<bool(int ACodPedido, bool APorCliente, const QString& ACliente)> AbridorPagamentoMesaV2{"mesa::AbridorPagamentoMesaV2"};

// Wired by the program: the logged attendant, the operator's till check
// (shows its own message), promotional coupons.
inline TGancho<int()> GanchoCodVendedorLogado{"mesa::GanchoCodVendedorLogado"};
inline TGancho<bool()> GanchoVerificarOperadorAberto{"mesa::GanchoVerificarOperadorAberto"};
inline TGancho<void(int ACodPedido, int AQuantidade)> GanchoImprimirCupomPromocional{"mesa::GanchoImprimirCupomPromocional"};

class TFuncoesMesaV2 {
public:
    TFuncoesMesaV2(TController_Mesa& AControlador, IDialogosMesaV2& ADialogos) : m(AControlador), d(ADialogos) {}

    // ---- loading and opening
    // The open table the action works on, or nothing after the refusal.
    std::unique_ptr<domain::TMesa> CarregarMesaParaAcao(int ACodMesa, const TAvisoV2* AAviso,
                                                        const QString& AAcao);
    // A free table opens without the dialog.
    bool RegraAberturaDireta();
    // On success the wait overlay stays up: the caller hides it after its reload.
    bool AbrirMesaDireto(const domain::TMesa& AMesa, const TAvisoV2* AAviso);
    bool AbrirMesaDestino(int ACodMesa, const TAvisoV2* AAviso, std::unique_ptr<domain::TMesa>& AMesa,
                          bool& AAbertaAgora);
    bool TransferirItemParaMesa(const domain::TMesa& AOrigem, const domain::TMesa& ADestino, int ASequencia,
                                QString& ATexto);
    bool MesaTemJuncao(int ACodMesa);

    // ---- operations
    bool AbrirMesaV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodAberta);
    bool AlterarAtendenteMesaV2(int ACodMesa, const TAvisoV2* AAviso);
    bool InformarClienteMesaV2(int ACodMesa, const TAvisoV2* AAviso);
    bool LiberarLancamentoMesaV2(int ACodMesa, const TAvisoV2* AAviso);
    bool ImprimirCupomPromocionalMesa(int ACodMesa, const TAvisoV2* AAviso);
    bool CancelarMesaV2(int ACodMesa, const TAvisoV2* AAviso);
    int LancarItensPelaConta(int ACodMesa, int ACodPedido, const QString& ANomeMesa, const TAvisoV2* AAviso);
    bool FecharContaMesaV2(int ACodMesa, const TAvisoV2* AAviso);
    bool FecharContaERecarregar(int ACodMesa, const TAvisoV2* AAviso, const std::function<void()>& ARecarregar);
    bool TransferirMesaV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodDestino,
                          const std::function<void()>& ARecarregar);
    bool JuntarMesasV2(int ACodMesa, const TAvisoV2* AAviso, int& ACodPrincipal,
                       const std::function<void()>& ARecarregar);
    // ACodPrincipal in: the table on screen (0 none); out: the principal.
    bool ReceberMesasJuntas(const TAvisoV2* AAviso, int& ACodPrincipal, const std::function<void()>& ARecarregar);
    bool TransferirItemV2(int ACodMesa, int ACodProdutoPedido, const TAvisoV2* AAviso, int& ACodDestino);

    // ---- questions of a launch
    // The attendant of a launch when the setting asks it; false when there is
    // no such table or the choice was cancelled.
    bool EscolherAtendenteLancamento(int ACodMesa, int& ACodVendedor);
    int SelecionarAtendenteLancamento(int ACodAtual, const QString& ANomeMesa);
    int PerguntarAtendenteLegado(int ACodVendedor, bool APodeCancelar);
    // The person the item is for when the bill is split by person.
    bool EscolherClienteItem(int ACodMesa, const QString& AItem, double AValor, QString& ACliente);

private:
    bool fecharConta(int ACodMesa, const TAvisoV2* AAviso);

    TController_Mesa& m;
    IDialogosMesaV2& d;
};

} // namespace mesalto::mesa
