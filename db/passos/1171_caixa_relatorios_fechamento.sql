-- What the closing reports read that no earlier step created: the extra
-- report switches, the receivables paid in parts, the cancellation data of
-- sale items, and indexes for a movement's cash book and sales.

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS produtosmovimentadosnofechamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS gerarrelatorioprodutoscanceladosfechamento boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS pgtocontasareceber (
    codpgtocontasareceber serial PRIMARY KEY
);
ALTER TABLE pgtocontasareceber
    ADD COLUMN IF NOT EXISTS codcontasareceber integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valorpagamento numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS troco numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS datapagamento timestamp;
CREATE INDEX IF NOT EXISTS pgtocontasareceber_codcontasareceber_idx ON pgtocontasareceber (codcontasareceber);

ALTER TABLE produtovenda
    ADD COLUMN IF NOT EXISTS motivocancelamento varchar(255),
    ADD COLUMN IF NOT EXISTS datahorainsercao timestamp,
    ADD COLUMN IF NOT EXISTS datahoracancelamento timestamp;

CREATE INDEX IF NOT EXISTS livrocaixa_codmovimentoacumulado_idx ON livrocaixa (codmovimentoacumulado);
CREATE INDEX IF NOT EXISTS contasareceber_codmovimentoacumulado_idx ON contasareceber (codmovimentoacumulado);
CREATE INDEX IF NOT EXISTS pgtomovimentoecf_codmovimentoacumulado_idx ON pgtomovimentoecf (codmovimentoacumulado);
CREATE INDEX IF NOT EXISTS venda_codmovimentoacumulado_idx ON venda (codmovimentoacumulado);
