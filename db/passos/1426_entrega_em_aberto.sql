-- The deliveries still open (neither closed nor cancelled) are few at any
-- time while closed ones pile up for years: the till close names the paid
-- ones of its movement through this index instead of reading them all.
CREATE INDEX IF NOT EXISTS entrega_em_aberto_idx ON entrega (codentrega)
    WHERE coalesce(status, '') NOT IN ('Fechada', 'Cancelada');
