-- The cash book: income and expense entries with the running balance.

CREATE TABLE IF NOT EXISTS livrocaixa (
    codlivrocaixa serial PRIMARY KEY
);
ALTER TABLE livrocaixa
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS tipo varchar(1),
    ADD COLUMN IF NOT EXISTS datalancamento date,
    ADD COLUMN IF NOT EXISTS datahoralancamento timestamp,
    ADD COLUMN IF NOT EXISTS valor double precision DEFAULT 0,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS valorsaldo double precision,
    ADD COLUMN IF NOT EXISTS saldoacumulado double precision,
    ADD COLUMN IF NOT EXISTS lancadomanual boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codcontasapagar integer,
    ADD COLUMN IF NOT EXISTS codcontasareceber integer,
    ADD COLUMN IF NOT EXISTS codoperadordecaixa integer,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS origem varchar(30),
    ADD COLUMN IF NOT EXISTS codpagamentoparcial integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS codpgtomovimentoecf integer,
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS codpgtopedidovenda integer,
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codnfcom integer;
CREATE INDEX IF NOT EXISTS livrocaixa_codpagamentoparcial_idx ON livrocaixa (codpagamentoparcial);
CREATE INDEX IF NOT EXISTS livrocaixa_codpgtomovimentoecf_idx ON livrocaixa (codpgtomovimentoecf);
