-- The delivery board reads the day's orders by stage and stage time; every
-- board query and its signature leave out cancelled orders and tickets, so
-- the index carries the same predicate.
CREATE INDEX IF NOT EXISTS idx_entrega_quadro ON entrega (etapa, datahoraetapa)
    WHERE status IS DISTINCT FROM 'Cancelada'
      AND NOT coalesce(ficha, false)
      AND NOT coalesce(fichaapp, false)
      AND NOT coalesce(ingressoapp, false);

-- Purchases: the products offered to a marketplace may be limited to those
-- bought or sold lately.
CREATE TABLE IF NOT EXISTS compra (
    codcompra serial PRIMARY KEY
);
ALTER TABLE compra
    ADD COLUMN IF NOT EXISTS codfornecedor integer,
    ADD COLUMN IF NOT EXISTS numeronota varchar(60),
    ADD COLUMN IF NOT EXISTS dataentrada timestamp,
    ADD COLUMN IF NOT EXISTS dataemissao timestamp,
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS cancelada boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS compra_dataentrada_idx ON compra (dataentrada);

ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS delivery_diassemmovimentacaonaoenviar integer;
