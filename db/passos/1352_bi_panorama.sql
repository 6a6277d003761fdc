-- The overview's stock check reads the purpose and CFOP of a purchase and the
-- lines that do not move stock.
ALTER TABLE compra
    ADD COLUMN IF NOT EXISTS finalidade varchar(20),
    ADD COLUMN IF NOT EXISTS codcfop integer;
ALTER TABLE produtocompra
    ADD COLUMN IF NOT EXISTS naoalteraestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codbaixarnoestoque integer;
CREATE INDEX IF NOT EXISTS produtocompra_codcompra_idx ON produtocompra (codcompra);
