-- Till operations: supply and withdrawal settings, payment adjustments and
-- the payables the closing reports read (older databases get them too).

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS restcodplanocontasuprimento integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS restcodplanocontasangria integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS restgravasupsangrialivrocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_supsang_informa_cliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_supsang_informa_planoconta boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_quitar_todas_contas_a_receber_no_suprimento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS criarcontasareceberaoinformarclientesangria boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_supsang_motivo_obrigatorio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_plano_de_contas_obrigatorio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restvalorsangriazerado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restsuprimentosangria2vias boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restconferirfechamentobrigatorio boolean DEFAULT false;

ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS observacao varchar(255),
    ADD COLUMN IF NOT EXISTS obsquitacao varchar(255);

ALTER TABLE ajustepagamentorest
    ADD COLUMN IF NOT EXISTS datahora timestamp,
    ADD COLUMN IF NOT EXISTS motivo varchar(1000) DEFAULT '',
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS codcaixa integer;

CREATE TABLE IF NOT EXISTS fornecedor (
    codfornecedor serial PRIMARY KEY
);
ALTER TABLE fornecedor
    ADD COLUMN IF NOT EXISTS razaossocialnome varchar(100),
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18);

CREATE TABLE IF NOT EXISTS contasapagar (
    codcontasapagar serial PRIMARY KEY
);
ALTER TABLE contasapagar
    ADD COLUMN IF NOT EXISTS codfornecedor integer,
    ADD COLUMN IF NOT EXISTS documento varchar(255),
    ADD COLUMN IF NOT EXISTS valor numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valorpago numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT '0',
    ADD COLUMN IF NOT EXISTS datavencimento date,
    ADD COLUMN IF NOT EXISTS datapagamento date,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codformapagamentonopagamento integer;
CREATE INDEX IF NOT EXISTS contasapagar_codmovimentoacumulado_idx ON contasapagar (codmovimentoacumulado);
CREATE INDEX IF NOT EXISTS operadordecaixa_codmovimentoacumulado_idx ON operadordecaixa (codmovimentoacumulado);
