#pragma once
// Statements the V2 and the classic payment data modules share.

#include "domain/venda/saldo_conta.h"

namespace mesalto::pagamento::internos {

inline const char* const SqlTabPedido =
    "select codpedido, acrescimo, valortotalproduto, descontopedido, acrescimopedido, valortotalnf, "
    "troco, codcliente, zerarcomissao, motivocomissaozerada, motivodesconto, motivoacrescimo "
    "from pedido where codpedido = :codpedido";

inline const char* const SqlTabEntrega =
    "select codentrega, taxaentrega, totalprodutos, descontoentrega, acrescimoentrega, "
    "taxatotalgeral, troco, codcliente, tipo, motivodesconto, motivoacrescimo "
    "from entrega where codentrega = :codentrega";

// The credit still available: the limit minus the open receivables (a sum
// not above 0 counts 0).
inline const char* const SqlCliente =
    "select c.codcliente, c.razaosocialnome, c.cnpjcpf, coalesce(c.limite, 0) - greatest(coalesce("
    "(select sum(r.valor) from contasareceber r where r.codcliente = c.codcliente "
    "and r.valorrecebido = 0.00), 0), 0) as disponivel from cliente c where c.codcliente = :codcliente";

// The footer: received, change given, remaining and change, by the account's
// balance rule (domain/venda/saldo_conta.h).
inline const char* const SqlRodape = domain::venda::SqlSaldoConta;

inline const char* const SqlVerificaVinculo =
    "select codpagamentoparcial, cancelado, codformapagamento from pagamentoparcial "
    "where codpagamentoparcial = :codpagamentoparcial and coalesce(cancelado, false) = false";

inline const char* const SqlApagaParcelas = "delete from contasareceber where codpagamentoparcial = :codpagamentoparcial";

inline const char* const SqlLimpaPgtoItem =
    "update pagamentoprodutopedido set codpagamentoparcial = null, pago = false, "
    "nomepagador = '' where codpagamentoparcial = :codpagamentoparcial";

} // namespace mesalto::pagamento::internos
