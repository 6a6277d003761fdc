-- What an open order's partial payments paid, less change, summed per order
-- through the payments' order index: a table read with its order sums that
-- order's payments only, however many payments the years hold (the grouped
-- form summed every open order's before the join picked one). An order with
-- no payment that counts has no row, as before.
CREATE OR REPLACE VIEW mesa_total_pago AS
SELECT p.codpedido, t.totalpago
  FROM pedido p
 CROSS JOIN LATERAL (SELECT sum(coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0)) AS totalpago,
                            count(*) AS pagamentos
                       FROM pagamentoparcial pg
                      WHERE pg.codpedido = p.codpedido
                        AND coalesce(pg.cancelado, false) = false) t
 WHERE coalesce(p.fechado, false) = false
   AND t.pagamentos > 0;
