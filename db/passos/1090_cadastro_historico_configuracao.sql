-- Change history of the registers and the layout each employee keeps for the
-- list and search windows (columns, font, ordering).

CREATE TABLE IF NOT EXISTS historicoregistro (
    codhistoricoregistro serial PRIMARY KEY
);
ALTER TABLE historicoregistro
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS datahora timestamp,
    ADD COLUMN IF NOT EXISTS modulo varchar(150),
    ADD COLUMN IF NOT EXISTS tabelabanco varchar(150),
    ADD COLUMN IF NOT EXISTS codregistro integer,
    ADD COLUMN IF NOT EXISTS sequenciaregistro integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS informacoes text,
    ADD COLUMN IF NOT EXISTS tipoalteracao varchar(20);
CREATE INDEX IF NOT EXISTS historicoregistro_modulo_datahora_idx
    ON historicoregistro (modulo, datahora);

CREATE TABLE IF NOT EXISTS configuracaoformulario (
    codconfiguracaoformulario serial PRIMARY KEY
);
ALTER TABLE configuracaoformulario
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS formulario varchar(150) DEFAULT '',
    ADD COLUMN IF NOT EXISTS codigoultimaordenacao integer DEFAULT 0;
CREATE INDEX IF NOT EXISTS configuracaoformulario_funcionario_idx
    ON configuracaoformulario (codfuncionario, formulario);

CREATE TABLE IF NOT EXISTS configuracaoformulariolistas (
    configuracaoformulariolistas serial PRIMARY KEY
);
ALTER TABLE configuracaoformulariolistas
    ADD COLUMN IF NOT EXISTS codconfiguracaoformulario integer,
    ADD COLUMN IF NOT EXISTS nomelista varchar(150),
    ADD COLUMN IF NOT EXISTS lista bytea,
    ADD COLUMN IF NOT EXISTS tamanhofonte integer,
    ADD COLUMN IF NOT EXISTS ordenacao varchar(500),
    ADD COLUMN IF NOT EXISTS negrito boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS configuracaoformulariolistas_conf_idx
    ON configuracaoformulariolistas (codconfiguracaoformulario, nomelista);
