#pragma once
// What the available cash and the closing reports read of one till movement
// (:m), shared by the till and its reports; not for other subsystems.
//
// A movement holds a few thousand payments among the millions of years of
// sales. Whether one counts depends on its order (not cancelled), its
// delivery (status and kind) or its sale (not an account's): those rows are
// read by the movement's own codes, the recent ones as one range of codes in
// order and any older code one by one, and joined to the payments in
// memory, so the reading costs the same with any amount of history.

#include "pagamento/caixa/caixa_restaurante.h"
#include "plataforma/bd/resultado.h"

#include <QString>

namespace mesalto::pagamento::caixa::detalhe {

// How far below the movement's newest code the range read goes, in codes per
// payment: older codes are read one by one. Other tills interleave their own
// codes in the same range.
inline constexpr int CodigosPorPagamento = 20;

// Common table expressions (no leading "with") for a statement on :m:
//   mov_pagos (codformapagamento, descformapgto, valorpago, troco, descricao,
//              tipotratamento, de_mesa, codentrega, status, tipo): the
//              movement's account payments not cancelled, with their method's
//              description and treatment; de_mesa when the order exists and
//              is not cancelled, codentrega and the delivery's status and kind
//              when the delivery exists;
//   mov_ecf (codformapagamento, formapagamento, valorpago, troco, descricao,
//              tipotratamento): its fiscal payments that count (not
//              cancelled, issued, not the sale of a table or delivery, whose
//              cash the account payments hold).
QString SqlPagamentosDoMovimento();

// After SqlPagamentosDoMovimento: common table expressions ending in
// mov_saldo, one row of the available cash's terms (sup, san, rec, ts, ecf,
// cr, ent, mes, aj, conf) and the movement's start and end (:agora while
// open).
QString SqlSaldoDoMovimento();
// Those twelve columns of `r`'s row `l`, from column `c`.
TSaldoMovimento SaldoDaLinha(const bd::Resultado& r, int l, int c);

// A select on :m, apart from SqlPagamentosDoMovimento: one row per paid
// delivery or counter order still open (codentrega, tipo, status, cash less
// change, all less change).
QString SqlForaDoSaldo();
// Those five columns of `r`'s row `l`, from column 0.
TPedidoForaDoSaldo ForaDoSaldoDaLinha(const bd::Resultado& r, int l);

// A select over mov_pagos and mov_ecf: one row per payment from the four
// sources (cod, forma, tt, bruto, troco, liquido, disp).
QString SqlFontesDoMovimento();

} // namespace mesalto::pagamento::caixa::detalhe
