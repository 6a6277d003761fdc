-- Tax-reform rules read by the tax engine: what each reform CST implies, what
-- each classification code (cClassTrib) implies, and the IBS/CBS/Selective tax
-- rates in force by date, state and municipality. The upgrade steps fill them.

CREATE TABLE IF NOT EXISTS rt_cst (
    id serial PRIMARY KEY,
    cst varchar(3) NOT NULL,
    descricaocst text,
    indibscbs boolean NOT NULL DEFAULT false,
    indredbc boolean NOT NULL DEFAULT false,
    indredaliq boolean NOT NULL DEFAULT false,
    indtransfcred boolean NOT NULL DEFAULT false,
    inddif boolean NOT NULL DEFAULT false,
    indajustecompet boolean NOT NULL DEFAULT false,
    indibscbsmono boolean NOT NULL DEFAULT false,
    indcredpresibszfm boolean NOT NULL DEFAULT false,
    publicacao date,
    iniciovigencia date,
    fimvigencia date
);
CREATE INDEX IF NOT EXISTS rt_cst_cst_idx ON rt_cst (cst);

CREATE TABLE IF NOT EXISTS rt_cclasstrib (
    id serial PRIMARY KEY,
    cst varchar(3),
    cclasstrib varchar(6) NOT NULL,
    descricaoclasstrib text,
    predibs numeric(15,5) NOT NULL DEFAULT 0,
    predcbs numeric(15,5) NOT NULL DEFAULT 0,
    indtribregular boolean NOT NULL DEFAULT false,
    indcredpresoper boolean NOT NULL DEFAULT false,
    indestornocred boolean NOT NULL DEFAULT false,
    monofasiasujeitaretencao boolean NOT NULL DEFAULT false,
    monofasiaretidaant boolean NOT NULL DEFAULT false,
    monofasiapadrao boolean NOT NULL DEFAULT false,
    publicacao date,
    iniciovigencia date,
    fimvigencia date,
    tipoaliquota text,
    indnfe boolean NOT NULL DEFAULT false,
    indnfce boolean NOT NULL DEFAULT false,
    indcte boolean NOT NULL DEFAULT false,
    indcteos boolean NOT NULL DEFAULT false,
    indbpe boolean NOT NULL DEFAULT false,
    indnf3e boolean NOT NULL DEFAULT false,
    indnfcom boolean NOT NULL DEFAULT false,
    indnfse boolean NOT NULL DEFAULT false,
    indbpetm boolean NOT NULL DEFAULT false,
    indbpeta boolean NOT NULL DEFAULT false,
    indnfag boolean NOT NULL DEFAULT false,
    indnfsvia boolean NOT NULL DEFAULT false,
    indnfabi boolean NOT NULL DEFAULT false,
    indnfgas boolean NOT NULL DEFAULT false,
    inddere boolean NOT NULL DEFAULT false,
    indpercentualdiferencabiocombustivel boolean NOT NULL DEFAULT false,
    inddir boolean NOT NULL DEFAULT false,
    indduimp boolean NOT NULL DEFAULT false,
    tiporeceitabrutasn text,
    anexo integer,
    link text
);
CREATE INDEX IF NOT EXISTS rt_cclasstrib_cclasstrib_idx ON rt_cclasstrib (cclasstrib);

-- Empty uf / codmunicipio mean "every state" / "every municipality";
-- dtfimvig NULL means open-ended. pis is the Selective tax rate.
CREATE TABLE IF NOT EXISTS rt_aliquota (
    id serial PRIMARY KEY,
    dtinivig date NOT NULL,
    dtfimvig date,
    uf varchar(2) NOT NULL DEFAULT '',
    codmunicipio varchar(7) NOT NULL DEFAULT '',
    pcbs numeric(15,4) NOT NULL DEFAULT 0,
    pibsuf numeric(15,4) NOT NULL DEFAULT 0,
    pibsmun numeric(15,4) NOT NULL DEFAULT 0,
    pis numeric(15,4) NOT NULL DEFAULT 0,
    descricao varchar(120),
    created_at timestamp NOT NULL DEFAULT localtimestamp,
    updated_at timestamp
);
CREATE INDEX IF NOT EXISTS rt_aliquota_vigencia_idx ON rt_aliquota (dtinivig, uf, codmunicipio);
