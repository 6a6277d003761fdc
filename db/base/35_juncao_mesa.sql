-- Join records of table service: one row per table absorbed by a join, with
-- what it takes to undo it (its rows' copies and its moved payments).

CREATE TABLE IF NOT EXISTS juncao_mesa (
    id serial PRIMARY KEY
);
ALTER TABLE juncao_mesa
    ADD COLUMN IF NOT EXISTS codmesa_destino integer,
    ADD COLUMN IF NOT EXISTS codpedido_destino integer,
    ADD COLUMN IF NOT EXISTS codmesa_origem integer,
    ADD COLUMN IF NOT EXISTS codpedido_origem integer,
    ADD COLUMN IF NOT EXISTS numpessoas_origem integer,
    ADD COLUMN IF NOT EXISTS situacao_origem varchar(100),
    ADD COLUMN IF NOT EXISTS nomecliente_origem varchar(100),
    ADD COLUMN IF NOT EXISTS telefonecliente_origem varchar(100),
    ADD COLUMN IF NOT EXISTS nomecliente2_origem varchar(100),
    ADD COLUMN IF NOT EXISTS fecharmesa_origem boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS dataultimoitem_origem timestamp,
    ADD COLUMN IF NOT EXISTS completa boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS desfeita boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS datahora_desfeita timestamp,
    ADD COLUMN IF NOT EXISTS created_at timestamp DEFAULT localtimestamp;
CREATE INDEX IF NOT EXISTS juncao_mesa_destino_idx ON juncao_mesa (codmesa_destino, codpedido_destino);

CREATE TABLE IF NOT EXISTS juncao_mesa_item (
    id serial PRIMARY KEY
);
ALTER TABLE juncao_mesa_item
    ADD COLUMN IF NOT EXISTS juncao_mesa_id integer REFERENCES juncao_mesa (id) ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencia_origem integer,
    ADD COLUMN IF NOT EXISTS sequencia_destino integer;
CREATE INDEX IF NOT EXISTS juncao_mesa_item_juncao_idx ON juncao_mesa_item (juncao_mesa_id);

CREATE TABLE IF NOT EXISTS juncao_mesa_pagamento (
    id serial PRIMARY KEY
);
ALTER TABLE juncao_mesa_pagamento
    ADD COLUMN IF NOT EXISTS juncao_mesa_id integer REFERENCES juncao_mesa (id) ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codpagamentoparcial integer;
CREATE INDEX IF NOT EXISTS juncao_mesa_pagamento_juncao_idx ON juncao_mesa_pagamento (juncao_mesa_id);
