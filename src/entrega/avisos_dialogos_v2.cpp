/*
 * Keeps the list of open screens and, while it is not empty, points the delivery hooks at the V2
 * dialogs below. The list and the hooks are plain shared state without a lock, so calls must come
 * from one thread.
 */
#include "entrega/avisos_dialogos_v2.h"

#include "entrega/dm_entrega.h"
#include "mesa/acoes_v2.h"

#include <QVector>

namespace mesalto::entrega {

namespace {

// A function-local static is built on first use, so it is ready however early a screen registers.
QVector<const controles::TAvisoC*>& avisos() {
    static QVector<const controles::TAvisoC*> lista;
    return lista;
}

} // namespace

void RegistrarAvisoDialogos(const controles::TAvisoC* AAviso) {
    avisos().append(AAviso);
    GanchoAvisoEntrega = InformarPedidoV2;
    GanchoAvisoFeitoEntrega = InformarPedidoFeitoV2;
    GanchoPerguntaEntrega = ConfirmarPedidoV2;
}

void RemoverAvisoDialogos(const controles::TAvisoC* AAviso) {
    auto& l = avisos();
    // An unknown control gives -1 and changes nothing, so an extra removal cannot switch the hooks
    // off for other screens. From A, B, A, removing A leaves A, B.
    const int i = l.lastIndexOf(AAviso);
    if (i < 0)
        return;
    l.removeAt(i);
    if (l.isEmpty()) {
        GanchoAvisoEntrega = nullptr;
        GanchoAvisoFeitoEntrega = nullptr;
        GanchoPerguntaEntrega = nullptr;
    }
}

int AvisosDialogosRegistrados() { return avisos().size(); }

void InformarPedidoV2(const QString& AMensagem) {
    if (avisos().isEmpty())
        return;
    mesa::InformarV2(QStringLiteral("Pedido"), AMensagem);
}

void InformarPedidoFeitoV2(const QString& AMensagem) {
    if (avisos().isEmpty())
        return;
    mesa::InformarFeitoV2(QStringLiteral("Pedido"), AMensagem);
}

bool ConfirmarPedidoV2(const QString& AMensagem) {
    // With no dialog host the answer is false, so a question that cannot be shown counts as not
    // confirmed.
    auto* d = mesa::DialogosV2();
    return d && d->Confirmar(QStringLiteral("Pedido"), AMensagem, QStringLiteral("Confirmar"), QString(), false,
                             QStringLiteral("Cancelar"));
}

} // namespace mesalto::entrega
