-- Orders page of the dashboard: the order payments (as the cloud dashboard
-- creates them), the item flags and walk-in name it reads, and the sale that
-- names its order.
CREATE TABLE IF NOT EXISTS pgtopedidovenda (
    codpgtopedidovenda serial PRIMARY KEY
);
ALTER TABLE pgtopedidovenda
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valorpagamento numeric(15,4),
    ADD COLUMN IF NOT EXISTS troco numeric(15,4);
CREATE INDEX IF NOT EXISTS pgtopedidovenda_codpedidovenda_idx ON pgtopedidovenda (codpedidovenda);

ALTER TABLE produtopedidovenda
    ADD COLUMN IF NOT EXISTS cancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS bonificacao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS brinde boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS troca boolean DEFAULT false;
ALTER TABLE pedidovenda
    ADD COLUMN IF NOT EXISTS nomecliente varchar(100);
ALTER TABLE venda
    ADD COLUMN IF NOT EXISTS codpedidovenda integer;

CREATE INDEX IF NOT EXISTS pedidovenda_datapedido_idx ON pedidovenda (datapedido);
CREATE INDEX IF NOT EXISTS produtopedidovenda_codpedidovenda_idx ON produtopedidovenda (codpedidovenda);
CREATE INDEX IF NOT EXISTS venda_codpedidovenda_idx ON venda (codpedidovenda);
