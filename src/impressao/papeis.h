#pragma once
// Promissory notes, promotional coupons and delivery labels as filled
// reports: the print unit's operations print them, tests inspect them.
#include "impressao/impressores.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/relatorio.h"

#include <memory>
#include <vector>

namespace mesalto::impressao {

// A template bound to the datasets it reads (owned here), and how many
// copies to print; copias 0 means there is nothing to print.
struct PapelPronto {
    relatorio::Relatorio relatorio;
    std::vector<std::unique_ptr<dados::ConjuntoDados>> dados;
    int copias = 0;
};

// frxPromissoriaPedido ("PEDIDO") or frxPromissoriaEntrega ("ENTREGA"), one
// note per receivable; copias 0 when there is none or the kind is unknown.
PapelPronto MontarPromissoria(TDMImpressoesRestV3& dm, const QString& tipo, int codigo);

// frxCupomPromocional of an order (one coupon; copias 1).
PapelPronto MontarCupomPromocional(TDMImpressoesRestV3& dm, int codPedido);
// The number of coupons typed by the operator: the whole number typed
// (surrounding blanks ignored), 1 when it is not a whole number.
int QuantidadeCupons(const QString& digitado);

// Prints `copias` copies without a dialog on `fila`, or shows the preview
// when `visualizar`. Throws std::runtime_error with a Portuguese message
// naming `titulo` when there is no queue or the paper did not go out.
void ImprimirPapel(relatorio::Relatorio& rel, bool visualizar, const QString& fila, int copias,
                   int esperaMs, const QString& titulo);

} // namespace mesalto::impressao
