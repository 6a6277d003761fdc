-- A queued line asks for its paper whatever its order became: the print
-- server now lists every order holding a line in '0' or '2', open or not
-- (joined, cancelled, emptied by a move, paid and closed). Before this step it
-- listed only the orders of open tables, so a line still queued in an order
-- that was no longer open was never printed: it is not a job now either, or
-- the kitchen would get, hours late, a ticket or a "CANCELAR" nobody waits
-- for. Such a ticket leaves the queue as held, such a cancellation as done.
UPDATE produtopedido pp
   SET impressao = CASE WHEN pp.impressao = '2' THEN '1' END
  FROM pedido p
 WHERE pp.impressao IN ('0', '2') AND p.codpedido = pp.codpedido
   AND (coalesce(p.fechado, false) OR coalesce(p.cancelado, false)
        OR NOT EXISTS (SELECT 1 FROM mesa m WHERE m.codmesa = p.codmesa AND m.status = 'ABERTA'));

-- A claim names the database session of the program that holds it: a claim
-- whose session is gone (the program was killed, its link lost, the server
-- restarted) is taken over at once, not at its deadline.
ALTER TABLE impressao_reserva ADD COLUMN IF NOT EXISTS pid integer;
ALTER TABLE impressao_reserva ADD COLUMN IF NOT EXISTS sessao timestamptz;

-- A counter or delivery line launched in an entry not yet finished is held
-- ('R'): no print server takes it, and it is not printed either. The finish
-- gives it to the queue (NULL); it is printed ('1') once its papers went out.
-- The start-up reset of odd states leaves it alone, through the same index.
COMMENT ON COLUMN produtoentrega.impressao IS
    'NULL: to print; ''1'': printed; ''R'': held in an entry not yet finished';
