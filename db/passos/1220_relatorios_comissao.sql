-- The closing report apportions each table order's waiter commission from
-- the commission it keeps here, recomputed from the payments on every run.

ALTER TABLE pedido
    ADD COLUMN IF NOT EXISTS comissaocalculada numeric(15,4) DEFAULT 0;

-- Cash in the drawer counts the operations of restaurant tills and those
-- made from a handheld, which carry its imei.
ALTER TABLE operadordecaixa
    ADD COLUMN IF NOT EXISTS imei varchar(200);

-- The waiter who sold a counter ticket, for the sales per waiter.
ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS codvendedor integer;
