-- Printing: the printer register (logical printers naming the queue of this
-- site), the links of products, waiters and bill printers to it, the print
-- destinations and switches of the settings, and the bill requests of the
-- ordering app.

CREATE TABLE IF NOT EXISTS impressora (
    id serial PRIMARY KEY,
    nome varchar(200) NOT NULL,
    impressora varchar(200),
    ativo boolean NOT NULL DEFAULT true,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp
);
CREATE UNIQUE INDEX IF NOT EXISTS impressora_nome_uidx ON impressora (upper(btrim(nome)));

CREATE TABLE IF NOT EXISTS impressora_produto (
    id serial PRIMARY KEY,
    impressora_id integer NOT NULL REFERENCES impressora (id) ON DELETE CASCADE,
    codproduto integer NOT NULL REFERENCES produto (codproduto) ON DELETE CASCADE,
    ordem integer NOT NULL DEFAULT 1,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp
);
CREATE UNIQUE INDEX IF NOT EXISTS impressora_produto_uidx ON impressora_produto (codproduto, impressora_id);
CREATE INDEX IF NOT EXISTS impressora_produto_impressora_idx ON impressora_produto (impressora_id);

CREATE TABLE IF NOT EXISTS impressora_funcionario (
    id serial PRIMARY KEY,
    codfuncionario integer NOT NULL REFERENCES funcionario (codfuncionario) ON DELETE CASCADE,
    impressora_origem_id integer NOT NULL REFERENCES impressora (id) ON DELETE CASCADE,
    impressora_destino_id integer NOT NULL REFERENCES impressora (id) ON DELETE CASCADE,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp
);
CREATE UNIQUE INDEX IF NOT EXISTS impressora_funcionario_uidx
    ON impressora_funcionario (codfuncionario, impressora_origem_id);

CREATE TABLE IF NOT EXISTS impressora_conta_funcionario (
    id serial PRIMARY KEY,
    codfuncionario integer NOT NULL REFERENCES funcionario (codfuncionario) ON DELETE CASCADE,
    impressora_id integer NOT NULL REFERENCES impressora (id) ON DELETE CASCADE,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp
);
CREATE UNIQUE INDEX IF NOT EXISTS impressora_conta_funcionario_uidx
    ON impressora_conta_funcionario (codfuncionario);

-- Bill requests left by the ordering app's server.
CREATE TABLE IF NOT EXISTS solicitacaoconta (
    codsolicitacao serial PRIMARY KEY
);
ALTER TABLE solicitacaoconta
    ADD COLUMN IF NOT EXISTS codmesa integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS impressao integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pagamento varchar(1),
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS datahora timestamp DEFAULT localtimestamp;

-- Receivables read by the bill (customer limit) and the promissory notes.
CREATE TABLE IF NOT EXISTS contasareceber (
    codcontasarecebeer serial PRIMARY KEY
);
ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS documento varchar(50),
    ADD COLUMN IF NOT EXISTS dataemissao timestamp,
    ADD COLUMN IF NOT EXISTS datavencimento timestamp,
    ADD COLUMN IF NOT EXISTS valor numeric(15,4),
    ADD COLUMN IF NOT EXISTS observacao varchar(255),
    ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT '0',
    ADD COLUMN IF NOT EXISTS valorrecebido numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS parcela integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS codpagamentoparcial integer;

ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS limite numeric(15,4) DEFAULT 0;
ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS descricao varchar(50);

ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS utilizarimprssorafuncionario boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS imprimirguiacancelamento boolean DEFAULT true,
    ADD COLUMN IF NOT EXISTS imprimeguiatransfmesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS produtoagrupadotablet boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS msgrodapeconta varchar(500),
    ADD COLUMN IF NOT EXISTS sequenciadiaria boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS viasentrega integer DEFAULT 1,
    ADD COLUMN IF NOT EXISTS qtdviasbalcao integer DEFAULT 1,
    ADD COLUMN IF NOT EXISTS imprimirguiabalcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS naoimprimirguiaentregaproducao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS logoficha varchar(255);

-- Settings of the second settings row read by the printing.
CREATE TABLE IF NOT EXISTS configuracao2 (
    codconfiguracao serial PRIMARY KEY
);
ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS impressora_guiabalcao_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS impressora_guiaentrega_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS impressora_conferencia_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS impressora_etiquetaentrega_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS impressora_promissoria_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS imprimirproducao_impressora_produto_filho boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS visualizarimpressaorestaurante boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS guia_producao_agrupada_mesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS guia_producao_agrupada_entrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS guia_producao_agrupada_balcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS naoimprimirguiaproducaobalcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS imprimirpromissoriaentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restguiacontaaoinvezdapromissoria boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_mesa_conta_naoexibir_obsitem boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_imagemconta varchar(255),
    ADD COLUMN IF NOT EXISTS restimprimirsemenviarproimpressoes boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS regulamento varchar(1000),
    ADD COLUMN IF NOT EXISTS titulo varchar(100),
    ADD COLUMN IF NOT EXISTS modeloetiquetaentrega varchar(100),
    ADD COLUMN IF NOT EXISTS logoetiquetarest bytea,
    ADD COLUMN IF NOT EXISTS rest_largura_papel integer DEFAULT 80;

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS impressora varchar(200),
    ADD COLUMN IF NOT EXISTS naoimprimiretiquetaentrega boolean DEFAULT false;
