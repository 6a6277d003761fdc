-- The open deliveries are named by coalesce(status, ''), the predicate of
-- entrega_em_aberto_idx. Without statistics of that expression the planner
-- guesses most deliveries open and reads them all (or every payment of the
-- movement) instead of the few the index holds; with them it knows how few.
CREATE STATISTICS IF NOT EXISTS entrega_status_st ON (coalesce(status, '')) FROM entrega;
ANALYZE entrega;
