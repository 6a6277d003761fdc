-- Columns the classic product list reads: whether a product asks its price
-- when sold, and its commission.
ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS solicitarprecovendapdv boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS comissao numeric(15,4) DEFAULT 0;
