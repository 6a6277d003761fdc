-- Print records left behind by older programs: a ficha was recorded under its
-- main item in the "to print" state while that item was already printed, so
-- the state trigger never removed it, and when the order was later sent back
-- to print the stale record kept that ficha from printing. A record whose
-- state is not its row's current state is stale by the trigger's own rule.
DELETE FROM impressao_papel p
 USING produtoentrega e
 WHERE p.tabela = 'produtoentrega' AND p.sequencia = e.sequencia
   AND p.estado <> coalesce(e.impressao, 'N');
DELETE FROM impressao_papel p
 USING produtopedido i
 WHERE p.tabela = 'produtopedido' AND p.sequencia = i.sequencia
   AND p.estado <> coalesce(i.impressao, 'N');
