/*
 * Fills the board's global opener functions with lambdas that run this library's dialogs, and
 * registers two menu commands. Each lambda holds its own copy of the connection getter and asks it
 * at the moment of the call, so a connection that appears or goes away after installation is
 * respected. Results travel back through reference parameters, with the return value telling
 * whether the dialog was confirmed or, for the menu and the table entry, an int from the dialog.
 * Removal empties the same openers and takes both commands out, so the two functions must be kept
 * in step when a dialog is added.
 */
#include "mesa_telas/dlg_instalar.h"

#include "domain/entidades/mesa.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_clientes.h"
#include "mesa_telas/dlg_escolher_item.h"
#include "mesa_telas/dlg_juntar.h"
#include "mesa_telas/dlg_lancamento_mesa.h"
#include "mesa_telas/dlg_motivo_cancelamento.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "mesa_telas/dlg_transferir.h"
#include "mesa_telas/dlg_vendedor.h"
#include "mesa_telas/registro_comandos_v2.h"

namespace mesalto::mesa_telas {

void InstalarDialogosMesaV2Telas(std::function<bd::Conexao*()> AConexao) {
    using namespace mesa;
    // Without a connection the dialog answers "cancelled".
    const auto c = [AConexao]() -> bd::Conexao* { return AConexao ? AConexao() : nullptr; };
    AbridorNomeClienteV2 = [c](const QString& ANomeMesa, QString& ANome, QString& ATelefone,
                               const QString& ATextoConfirmar) {
        // Here the pointer itself is handed over, null included, as with the cancellation reason
        // below; the openers that pass *c() must test it first.
        return TFNomeClienteRestV2::Executar(c(), ANomeMesa, ANome, ATelefone, ATextoConfirmar);
    };
    AbridorMotivoCancelamentoV2 = [c](const QString& ATitulo, const QString& AAlvoRotulo, const QString& AAlvo,
                                      const QString& AConsequencia, bool APedirMotivo, bool AObrigatorio,
                                      QString& AMotivo, const QString& ATextoConfirmar, bool ADestrutiva,
                                      const QString& ANomeMesa) {
        return TFMotivoCancelamentoRestV2::Executar(c(), ATitulo, AAlvoRotulo, AAlvo, AConsequencia, APedirMotivo,
                                                    AObrigatorio, AMotivo, ATextoConfirmar, ADestrutiva, ANomeMesa);
    };
    AbridorQuemPagaV2 = [c](const QString& ANomeMesa, int ACodPedido, bool& APorCliente, QString& ACliente) {
        // Outputs are reset before the connection test, so a call that opens no dialog can't leave
        // the caller with values from an earlier one.
        APorCliente = false;
        ACliente.clear();
        return c() && TFQuemPagaRestV2::Executar(*c(), ANomeMesa, ACodPedido, APorCliente, ACliente);
    };
    AbridorClienteItemV2 = [c](const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                               bool AAlterar, QString& ANome) {
        return c() && TFClienteItemRestV2::Executar(*c(), ANomeMesa, ACodPedido, AItem, AValor, AAlterar, ANome);
    };
    AbridorEscolherItemV2 = [c](const QString& ATitulo, const QString& APill, int ACodPedido, int ANumeroInicial,
                                bool APedirMotivo, int& ANumero, int& ASequencia, QString& AMotivo) {
        ANumero = ASequencia = 0;
        AMotivo.clear();
        return c() && TFEscolherItemRestV2::Executar(*c(), ATitulo, APill, ACodPedido, ANumeroInicial, APedirMotivo,
                                                     ANumero, ASequencia, AMotivo);
    };
    AbridorTransferirMesaV2 = [c](const domain::TMesa& AOrigem, int& ACodDestino) {
        ACodDestino = 0;
        return c() && TFTransferirMesaRestV2::Executar(*c(), &AOrigem, ACodDestino);
    };
    AbridorTransferirProdutoV2 = [c](const domain::TMesa& AOrigem, int ACodProdutoPedido, int& ACodDestino) {
        return c() && TFTransferirProdutoRestV2::Executar(*c(), &AOrigem, ACodProdutoPedido, ACodDestino);
    };
    AbridorJuntarMesasV2 = [c](const QString& APrimeira, int& ACodPrincipal, bool& ADesfez) {
        ACodPrincipal = 0;
        ADesfez = false;
        return c() && TFJuntarMesasRestV2::Executar(*c(), APrimeira, ACodPrincipal, ADesfez);
    };
    AbridorReceberMesasJuntasV2 = [c](int& ACodPrincipal) {
        // ACodPrincipal carries a value both ways: it comes in as the table on screen and goes out
        // as the principal. The incoming code has to be saved before the reset, or Receber would
        // get 0 and never start with that table.
        const int naTela = ACodPrincipal;
        ACodPrincipal = 0;
        return c() && TFJuntarMesasRestV2::Receber(*c(), naTela, ACodPrincipal);
    };
    AbridorSepararMesasV2 = [c](int ACodMesa, const QString& ANomeMesa, int& ASeparadas) {
        ASeparadas = 0;
        return c() && TFSepararMesasRestV2::Executar(*c(), ACodMesa, ANomeMesa, ASeparadas);
    };
    AbridorCardapioV2 = [c](int ACodMesa, int ACodPedido, const QString& ANomeMesa) {
        // This opener returns an int instead of a bool, so a missing connection answers 0.
        return c() ? TFCardapioRestV2::Executar(*c(), ACodMesa, ACodPedido, ANomeMesa) : 0;
    };
    // The order code and the table name are left unnamed because this dialog takes only the
    // table's code.
    AbridorLancamentoMesaV2 = [c](int ACodMesa, int, const QString&) {
        return c() ? TFLancamentoMesaRestV2::Executar(*c(), ACodMesa) : 0;
    };
    AbridorReabrirMesaV2 = [c](int ACodMesa, int& ACodMesaReaberta) {
        ACodMesaReaberta = 0;
        return c() && TFReabrirMesaRestV2::Executar(*c(), ACodMesa, ACodMesaReaberta);
    };
    // Without the board's table: the screen opens with none chosen (the
    // board registers its own entry for the table on screen).
    RegistroComandosV2().Registrar(
        QStringLiteral("reabrir"),
        [] {
            // The code of the reopened table is dropped, since this menu entry has no table on
            // screen to update with it.
            int reaberta = 0;
            if (AbridorReabrirMesaV2)
                AbridorReabrirMesaV2(0, reaberta);
        },
        false, true);
    // The registrations menu's waiter list, behind the administrator.
    RegistroComandosV2().Registrar(
        QStringLiteral("vendedores"),
        [c] {
            if (c())
                TFListaVendedorRestV2::Executar(*c());
        },
        true, true);
}

// Emptying an opener also destroys the getter copy captured in it. After this the openers test as
// false, so callers that check them first, as the reopen command does, open nothing.
void RemoverDialogosMesaV2Telas() {
    using namespace mesa;
    AbridorNomeClienteV2 = {};
    AbridorMotivoCancelamentoV2 = {};
    AbridorQuemPagaV2 = {};
    AbridorClienteItemV2 = {};
    AbridorEscolherItemV2 = {};
    AbridorTransferirMesaV2 = {};
    AbridorTransferirProdutoV2 = {};
    AbridorJuntarMesasV2 = {};
    AbridorReceberMesasJuntasV2 = {};
    AbridorSepararMesasV2 = {};
    AbridorReabrirMesaV2 = {};
    AbridorCardapioV2 = {};
    AbridorLancamentoMesaV2 = {};
    RegistroComandosV2().Remover(QStringLiteral("vendedores"));
    RegistroComandosV2().Remover(QStringLiteral("reabrir"));
}

} // namespace mesalto::mesa_telas
