-- Cloud dashboard outbox: one row per movement (its latest snapshot), its item
-- and payment lines, and the staging table where snapshots wait between the
-- operation that built them and the worker that stores them.

CREATE TABLE IF NOT EXISTS dashboard_movimento (
    id serial CONSTRAINT pk_dashboard_movimento PRIMARY KEY,
    chave_integracao varchar(255) NOT NULL CONSTRAINT uq_dashboard_movimento_chave UNIQUE,
    origem varchar(60) NOT NULL,
    operacao varchar(60) NOT NULL,
    tipo varchar(60) NOT NULL,
    status_movimento varchar(60) NOT NULL,
    cnpj_emitente varchar(18) NOT NULL,
    imei varchar(255) NOT NULL,
    cod_movimento_app integer,
    cod_movimento_acumulado integer,
    cod_caixa integer,
    ecf varchar(20),
    cod_funcionario integer,
    funcionario varchar(255),
    cod_cliente integer,
    cliente varchar(255),
    cod_movimento_local varchar(120),
    cod_movimento_servidor varchar(120),
    cod_venda integer,
    cod_mesa integer,
    cod_pedido integer,
    sequencia integer,
    data_abertura timestamp without time zone,
    data_fechamento timestamp without time zone,
    data_cancelamento timestamp without time zone,
    data_snapshot timestamp without time zone,
    total_produtos numeric(18,4),
    taxa_entrega numeric(18,4),
    acrescimo numeric(18,4),
    desconto numeric(18,4),
    total_geral numeric(18,4),
    troco numeric(18,4),
    cancelado boolean,
    fechado boolean,
    observacoes text,
    extras text,
    status_fila varchar(20) NOT NULL DEFAULT 'PENDENTE',
    tentativas integer NOT NULL DEFAULT 0,
    ultima_tentativa_em timestamp without time zone,
    proxima_tentativa_em timestamp without time zone,
    enviado_em timestamp without time zone,
    ultimo_erro text,
    payload_json text NOT NULL,
    created_at timestamp without time zone NOT NULL DEFAULT now(),
    updated_at timestamp without time zone NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS dashboard_movimento_item (
    id serial CONSTRAINT pk_dashboard_movimento_item PRIMARY KEY,
    dashboard_movimento_id integer NOT NULL
        CONSTRAINT fk_dashboard_movimento_item_movimento REFERENCES dashboard_movimento (id) ON DELETE CASCADE,
    sequencia integer,
    cod_produto integer,
    cod_grupo integer,
    grupo varchar(120),
    descricao varchar(255),
    quantidade numeric(18,4),
    valor_unitario numeric(18,4),
    valor_total numeric(18,4),
    desconto numeric(18,4),
    acrescimo numeric(18,4),
    observacao text,
    situacao varchar(60),
    cancelado boolean,
    cod_funcionario integer,
    funcionario varchar(255),
    imei varchar(255),
    unidade varchar(20),
    extras text,
    created_at timestamp without time zone NOT NULL DEFAULT now(),
    updated_at timestamp without time zone NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS dashboard_movimento_pgto (
    id serial CONSTRAINT pk_dashboard_movimento_pgto PRIMARY KEY,
    dashboard_movimento_id integer NOT NULL
        CONSTRAINT fk_dashboard_movimento_pgto_movimento REFERENCES dashboard_movimento (id) ON DELETE CASCADE,
    sequencia integer,
    cod_forma_pagamento integer,
    descricao_forma_pagamento varchar(255),
    valor_pago numeric(18,4),
    troco numeric(18,4),
    data_pagamento timestamp without time zone,
    cancelado boolean,
    cod_funcionario integer,
    funcionario varchar(255),
    imei varchar(255),
    nome_pagador varchar(255),
    nsu varchar(120),
    bandeira varchar(120),
    tipo_operacao varchar(120),
    documento_vinculado varchar(255),
    tef boolean,
    numero_parcela integer,
    data_vencimento timestamp without time zone,
    extras text,
    created_at timestamp without time zone NOT NULL DEFAULT now(),
    updated_at timestamp without time zone NOT NULL DEFAULT now()
);

CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_fila
    ON dashboard_movimento (status_fila, proxima_tentativa_em, created_at);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_tipo
    ON dashboard_movimento (origem, tipo, created_at);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_entrega_identidade
    ON dashboard_movimento (cnpj_emitente, origem, cod_movimento_app, cod_movimento_servidor);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_mesa_identidade
    ON dashboard_movimento (cnpj_emitente, origem, cod_mesa, cod_pedido);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_item_movimento
    ON dashboard_movimento_item (dashboard_movimento_id);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_pgto_movimento
    ON dashboard_movimento_pgto (dashboard_movimento_id);
CREATE INDEX IF NOT EXISTS idx_dashboard_movimento_item_cod_grupo
    ON dashboard_movimento_item (cod_grupo);

ALTER TABLE venda ADD COLUMN IF NOT EXISTS dashboard_uuid varchar(36);
CREATE INDEX IF NOT EXISTS idx_venda_dashboard_uuid ON venda (dashboard_uuid);

-- Snapshots built by an operation wait here until the worker stores them in
-- the outbox; a row left by a killed program is stored at the next start.
CREATE TABLE IF NOT EXISTS dashboard_retrato_pendente (
    id bigserial CONSTRAINT pk_dashboard_retrato_pendente PRIMARY KEY,
    empresa_id integer NOT NULL DEFAULT 0,
    contexto text NOT NULL DEFAULT '',
    payload_json text NOT NULL,
    created_at timestamp without time zone NOT NULL DEFAULT now()
);
