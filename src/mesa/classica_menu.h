#pragma once
// The classic general menu's table dialog ("L - LANÇAR", "C - CONTA",
// "P - PAGAR") and its launching tab's item rules: save an item, cancel an
// item with Delete. Plain rules over the table controller.

#include "mesa/classica_funcoes.h"

#include <functional>
#include <memory>

namespace mesalto::mesa {

// Prints the bill of an order: true when something was printed; AErro the
// printer's failure (empty when there was simply nothing to print).
using TImprimirContaClassica = std::function<bool(int ACodPedido, QString& AErro)>;

class TMenuGeralClassico {
public:
    TMenuGeralClassico(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas,
                       TFuncoesMesaClassica& AFuncoes)
        : m(AControlador), p(APerguntas), f(AFuncoes) {}

    // "L - LANÇAR": the table to launch on (opened when free), or nothing
    // after the message.
    std::unique_ptr<domain::TMesa> Lancar(const QString& ANumero, int ACodVendedorLogado);
    // "C - CONTA" of the dialog; true when the bill was printed.
    bool Conta(const QString& ANumero, const TImprimirContaClassica& AImprimir);
    // "C - CONTA" of the launching tab.
    bool ContaPedido(int ACodPedido, const TImprimirContaClassica& AImprimir);
    // "P - PAGAR".
    void Pagar(const QString& ANumero);

    // Enter in "OBSERVAÇÃO": the item launched on AMesa (reloaded). AFechar:
    // the table became free, the menu closes.
    struct TItemMenu {
        int CodProduto = 0, CodVendedor = 0;
        double Quantidade = 1;
        QString Observacao;
    };
    bool AdicionarProduto(domain::TMesa& AMesa, const TItemMenu& AItem, bool& AFechar);
    // Delete on a row of the grid; true when cancelled.
    bool CancelarItem(const domain::TMesa& AMesa, int ASequencia);

private:
    // The table's code by typed name; 0 after the message.
    int localizar(const QString& ANumero, const QString& AVazio, const QString& ANaoAchou);

    TController_Mesa& m;
    IPerguntasClassicas& p;
    TFuncoesMesaClassica& f;
};

} // namespace mesalto::mesa
