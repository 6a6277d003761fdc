#pragma once
// While any current-generation screen is open, the delivery routines' notices
// and questions (AvisarEntrega, PerguntarEntrega) are shown as V2 dialogs.
// Screens register their notice control when they open and remove it when
// they close; the list counts open screens (one control may be registered
// more than once) and never owns or uses the controls.

#include <QString>

namespace mesalto::controles {
class TAvisoC;
}

namespace mesalto::entrega {

// Appends the control and installs both hooks.
void RegistrarAvisoDialogos(const controles::TAvisoC* AAviso);
// Removes one occurrence, from the end; the hooks go with the last one.
void RemoverAvisoDialogos(const controles::TAvisoC* AAviso);
int AvisosDialogosRegistrados();

// The hooks themselves: "Pedido" notice (nothing while no screen is open)
// and the "Pedido" yes/no question.
void InformarPedidoV2(const QString& AMensagem);
// The same notice for something done, with the success icon.
void InformarPedidoFeitoV2(const QString& AMensagem);
bool ConfirmarPedidoV2(const QString& AMensagem);

// Registers on construction and removes on destruction, also when the
// action between them throws.
class TAvisoDialogosRegistrado {
public:
    explicit TAvisoDialogosRegistrado(const controles::TAvisoC* AAviso) : FAviso(AAviso) { RegistrarAvisoDialogos(AAviso); }
    ~TAvisoDialogosRegistrado() { RemoverAvisoDialogos(FAviso); }
    TAvisoDialogosRegistrado(const TAvisoDialogosRegistrado&) = delete;
    TAvisoDialogosRegistrado& operator=(const TAvisoDialogosRegistrado&) = delete;

private:
    const controles::TAvisoC* FAviso;
};

} // namespace mesalto::entrega
