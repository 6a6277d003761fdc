#pragma once
// The classic item cancel and move dialogs' rules: the item is chosen by its
// number (codprodutopedido) among the table's items; cancelling sends the
// reason with the authorising employee's name; moving opens a free
// destination first (asked) and frees it again when the move is refused.

#include "mesa/classica_utilidades.h"
#include "mesa/controller_mesa.h"

#include <QString>
#include <QVector>
#include <functional>

namespace mesalto::mesa {

// The first item whose number is the typed whole number (not 0); nullptr otherwise.
const domain::TProdutoPedido* ItemPorNumero(const ListaItens& AItens, const QString& ATexto);

class TApagaItemClassico {
public:
    TApagaItemClassico(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas)
        : m(AControlador), p(APerguntas) {}
    enum TFoco { Nenhum, Numero, Motivo };
    // "Confirmar": true when cancelled (close with OK); otherwise AFoco says
    // where the refusal points (Nenhum: the controller's text was shown).
    bool Confirmar(const domain::TMesa& AMesa, const domain::TProdutoPedido* AItem, const QString& AFuncionario,
                   const QString& AMotivo, TFoco& AFoco);

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
};

// A table the item can go to: name padded to 6, " - ", status.
struct TMesaDestinoClassica {
    int CodMesa = 0, CodPedido = 0;
    QString NomeStatus;
};
QVector<TMesaDestinoClassica> MesasDestino(bd::Conexao& AConexao, int ACodMesaOrigem);

// Frees a table opened only for the move when nothing reached it.
using TDesfazerAbertura = std::function<void(int ACodMesa, int ACodPedido)>;

class TTransfProdutoClassico {
public:
    TTransfProdutoClassico(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                           TDesfazerAbertura ADesfazer)
        : m(AControlador), p(APerguntas), d(std::move(ADesfazer)) {}
    // "Gravar": the destination table after the move (close with OK), or
    // nothing after the message. ASemItem: no item was indicated (the number
    // is cleared and focused).
    std::unique_ptr<domain::TMesa> Gravar(const domain::TMesa& AOrigem, const domain::TProdutoPedido* AItem,
                                          int ACodDestino, int ACodVendedorLogado, bool& ASemItem);

private:
    TController_Mesa& m;
    IPerguntasClassicas& p;
    TDesfazerAbertura d;
};

} // namespace mesalto::mesa
