-- The closing report apportions each table order's waiter commission from
-- the commission it keeps here, recomputed from the payments on every run.

ALTER TABLE pedido
    ADD COLUMN IF NOT EXISTS comissaocalculada numeric(15,4) DEFAULT 0;
