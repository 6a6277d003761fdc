-- Tables of the first-generation iFood and AnotaAI integrations.
CREATE TABLE IF NOT EXISTS integracao (
    codintegracao serial PRIMARY KEY,
    if_usercode varchar(50),
    if_authorizationcodeverifier varchar(200),
    if_authorizationcode varchar(200),
    if_accesstoken varchar(2000),
    if_refreshtoken varchar(2000),
    if_expiresin timestamp,
    if_merchantid varchar(100),
    if_nomeloja varchar(150),
    statusloja text
);

CREATE TABLE IF NOT EXISTS ifood_loja (
    codifoodloja serial PRIMARY KEY,
    merchantid varchar(100) NOT NULL,
    nome varchar(150),
    razaosocial varchar(150),
    selecionada boolean NOT NULL DEFAULT false,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp,
    CONSTRAINT ifood_loja_merchantid_key UNIQUE (merchantid)
);
CREATE OR REPLACE TRIGGER tg_ifood_loja_updated_at BEFORE INSERT OR UPDATE ON ifood_loja
    FOR EACH ROW EXECUTE FUNCTION fn_carimba_updated_at();

-- One row per platform order: two workstations polling at once upsert it.
CREATE TABLE IF NOT EXISTS polling (
    codpolling serial PRIMARY KEY,
    codentrega integer,
    code varchar(30),
    fullcode varchar(30),
    orderid varchar(100) NOT NULL,
    pedido text,
    displayid varchar(100),
    datahorapedido timestamp,
    tipo varchar(30),
    agendado boolean DEFAULT false,
    datahoraagendamento timestamp,
    previsaoentrega timestamp,
    status varchar(30),
    merchantid varchar(100),
    CONSTRAINT polling_orderid_key UNIQUE (orderid)
);
-- The 10 s new-order check reads the highest PLACED key.
CREATE INDEX IF NOT EXISTS idx_polling_placed ON polling (codpolling) WHERE fullcode = 'PLACED';

-- Rows are written by an outside program; this system reads and updates them.
CREATE TABLE IF NOT EXISTS anotaaipedido (
    codanotaaipedido serial PRIMARY KEY,
    id text,
    _check text,
    _from text,
    saleschannel text,
    updatedat text,
    "createdAt" timestamp,
    numeropedido integer,
    status varchar(100),
    tipo varchar(100),
    valortotal double precision,
    cliente text,
    endereco text,
    telefone varchar(20),
    descricaopagamento varchar(100),
    pedido text,
    codentrega integer REFERENCES entrega (codentrega),
    aceito boolean DEFAULT false,
    dataaceito timestamp,
    erroimportacao text,
    "preparationStartDateTime" timestamp,
    time_max timestamp
);
CREATE INDEX IF NOT EXISTS idx_anotaaipedido_id ON anotaaipedido (id);
-- The 5 s new-order check reads the highest key of the orders still open.
CREATE INDEX IF NOT EXISTS idx_anotaaipedido_abertos ON anotaaipedido (codanotaaipedido) WHERE _check IN ('0', '1');

ALTER TABLE cliente ADD COLUMN IF NOT EXISTS idifood varchar(100);
CREATE INDEX IF NOT EXISTS idx_cliente_idifood ON cliente (idifood);

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS integracaoifood boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ifood_aceita_autoamtico boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_ifood_considerardescontoifoodcomopagamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_ifood_codformapagamentodesconto integer;
