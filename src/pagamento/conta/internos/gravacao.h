#pragma once
// Writes of an account row that the V2 and the classic rules share. Each
// total is computed in the same statement that changes its parts.

#include "mesa/portas.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/currency.h"

#include <QString>
#include <functional>

namespace mesalto::pagamento::internos {

// Locks the account for the caller's transaction: a table order's mesa row
// and then its pedido row; a delivery's entrega row. Answers the code of the
// table row locked (0 for none).
int TravarConta(bd::Conexao& c, bool Entrega, int Codigo);

// One transaction on the locked account; rolled back unless confirmed.
class TravaConta {
public:
    TravaConta(bd::Conexao& c, bool Entrega, int Codigo) : m_t(c), m_mesa(TravarConta(c, Entrega, Codigo)) {}
    void confirmar() { m_t.confirmar(); }
    // The table row locked with the order (0 for none).
    int mesaTravada() const { return m_mesa; }

private:
    bd::Transacao m_t;
    int m_mesa;
};
// Every change of an account's figures (discount, surcharge, typed total, fee,
// commission) goes through here: the account is locked, a payment recorded
// meanwhile by another terminal refuses the change (ComPagamentos), then
// AplicarSobTrava validates on the rows as they stand and writes; false from
// it (Recusado) rolls back.
enum class TResultadoAjuste { Gravado, ComPagamentos, Recusado };
TResultadoAjuste AjustarContaSemPagamentos(bd::Conexao& c, bool Entrega, int Codigo,
                                           const std::function<bool()>& AplicarSobTrava);
// A payment not cancelled exists on the account.
bool ContaTemPagamentos(bd::Conexao& c, bool Entrega, int Codigo);

// The discount or the surcharge with its reason; total = products + fee +
// surcharge − discount.
void GravarAjuste(bd::Conexao& c, bool Entrega, int Codigo, bool Acrescimo, Currency Valor, const QString& Motivo);
// A typed total with the surcharge and discount that make it.
void GravarTotal(bd::Conexao& c, bool Entrega, int Codigo, Currency Total, Currency Acrescimo, Currency Desconto,
                 const QString& MotivoAcrescimo, const QString& MotivoDesconto);
void GravarTaxaEntrega(bd::Conexao& c, int CodEntrega, Currency Taxa);
void GravarComissaoZerada(bd::Conexao& c, int CodPedido, bool Zerar, const QString& Motivo);

// A Boolean column of the configuracao2 row (a name from the code, never input).
bool Configuracao2Ligada(bd::Conexao& c, const char* Coluna);
// Queues a table order for the dashboard after its change was committed; a
// failure is logged, never raised.
void NotificarPedido(bd::Conexao& c, const mesa::TNotificadorDashboard& Dashboard, const mesa::TRegistroErro& Registro,
                     int CodPedido, const QString& Operacao);

} // namespace mesalto::pagamento::internos
