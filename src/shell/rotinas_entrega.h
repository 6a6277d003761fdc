#pragma once
// The delivery routines the classic main window and the settings form call.
// The delivery subsystem installs them at start; an empty one does nothing.

#include <functional>

namespace mesalto::shell {

struct TRotinasEntregaPrincipal {
    // Once, when the classic main window is shown.
    std::function<void()> AjustarPagamentoEntregas;
    std::function<void()> AbrirMenuAtendimento;
    // The counter button: a consumer-final counter order and its entry form.
    std::function<void()> NovoPedidoBalcao;
    std::function<void(bool Balcao, bool NovaLista)> AbrirListaEntrega;
    std::function<int()> AbrirPesquisaProdutoEntrega;
    // The settings form's button.
    std::function<void()> ZerarSequenciaDiaria;
};

TRotinasEntregaPrincipal& RotinasEntregaPrincipal();

} // namespace mesalto::shell
