-- Quick customer registration and the classic neighbourhood register: the
-- customer's style, kind and fixed receivable day, the switches of the
-- registration forms and the administrator check on changing a neighbourhood.
CREATE TABLE IF NOT EXISTS estilocliente (
    codestilocliente serial PRIMARY KEY
);
ALTER TABLE estilocliente
    ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS tipocliente (
    codtipocliente serial PRIMARY KEY
);
ALTER TABLE tipocliente
    ADD COLUMN IF NOT EXISTS descricao varchar(60);
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS diafixoareceber integer,
    ADD COLUMN IF NOT EXISTS codestilocliente integer,
    ADD COLUMN IF NOT EXISTS codtipocliente integer;
ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS pdvdatanascimentoclienteobrigatoria boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pdvtelefoneclienteobrigatorio boolean DEFAULT false;
ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS pdv_cadastrocliente_campos_facultativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pdvexibecodfichacliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadmalterarcadastrobairro boolean DEFAULT false;
