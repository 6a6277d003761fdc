-- Columns that table-service, delivery and payment reads take from sale and
-- payment-form rows through joins. The sale area owns these tables; this only
-- makes sure the joined columns exist.
CREATE TABLE IF NOT EXISTS venda (
    codvenda serial PRIMARY KEY
);
ALTER TABLE venda
    ADD COLUMN IF NOT EXISTS numeronf integer,
    ADD COLUMN IF NOT EXISTS dfe_status text;

CREATE TABLE IF NOT EXISTS formapagamento (
    codformapagamento serial PRIMARY KEY
);
ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS restlivrocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codplanodecontascaixa integer;

CREATE TABLE IF NOT EXISTS produtovenda (
    sequencia serial PRIMARY KEY
);
ALTER TABLE produtovenda
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS codproduto integer;
