-- The suggestion rules read product costs and purchases, promotions and
-- their products, and reach items and customers through their keys.

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS customedio numeric(15,4),
    ADD COLUMN IF NOT EXISTS ultimacompra date;

CREATE TABLE IF NOT EXISTS promocao (
    codpromocao serial PRIMARY KEY
);
ALTER TABLE promocao
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS datainicio date,
    ADD COLUMN IF NOT EXISTS datafinal date;

CREATE TABLE IF NOT EXISTS promocaoproduto (
    codpromocaoproduto serial PRIMARY KEY
);
ALTER TABLE promocaoproduto
    ADD COLUMN IF NOT EXISTS codpromocao integer,
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS preco numeric(15,4);
CREATE INDEX IF NOT EXISTS promocaoproduto_codpromocao_idx ON promocaoproduto (codpromocao);
CREATE INDEX IF NOT EXISTS promocaoproduto_codproduto_idx ON promocaoproduto (codproduto);

CREATE INDEX IF NOT EXISTS loteproduto_datavalidade_idx ON loteproduto (datavalidade);
CREATE INDEX IF NOT EXISTS venda_codcliente_idx ON venda (codcliente) WHERE codcliente > 0;
