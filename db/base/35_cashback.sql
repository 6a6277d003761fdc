-- Cashback: what each payment earned, what each cashback payment spent, and
-- from which accumulations it was taken.

CREATE TABLE IF NOT EXISTS cashback_acumulado (
    id serial PRIMARY KEY,
    codcliente integer NOT NULL REFERENCES cliente (codcliente),
    origem text NOT NULL,
    codmovimento integer NOT NULL,
    codoperacao integer NOT NULL,
    codformapagamento integer NOT NULL REFERENCES formapagamento (codformapagamento),
    valoroperacao double precision,
    porcentagem double precision,
    valor_original double precision NOT NULL,
    valor double precision,
    data timestamp DEFAULT now(),
    data_validade date
);
CREATE INDEX IF NOT EXISTS cashback_acumulado_cliente_idx ON cashback_acumulado (codcliente);
CREATE INDEX IF NOT EXISTS cashback_acumulado_movimento_idx ON cashback_acumulado (codmovimento, origem);

CREATE TABLE IF NOT EXISTS cashback_utilizado (
    id serial PRIMARY KEY,
    codcliente integer NOT NULL REFERENCES cliente (codcliente),
    origem text NOT NULL,
    codmovimento integer NOT NULL,
    codoperacao integer NOT NULL,
    codformapagamento integer NOT NULL REFERENCES formapagamento (codformapagamento),
    valor_total_utilizado double precision NOT NULL,
    datahora timestamp DEFAULT now()
);
CREATE INDEX IF NOT EXISTS cashback_utilizado_movimento_idx ON cashback_utilizado (codmovimento, origem);

CREATE TABLE IF NOT EXISTS cashback_utilizado_detalhe (
    id serial PRIMARY KEY,
    id_utilizado integer NOT NULL REFERENCES cashback_utilizado (id) ON DELETE CASCADE,
    id_acumulado integer NOT NULL REFERENCES cashback_acumulado (id),
    valor double precision NOT NULL
);
CREATE INDEX IF NOT EXISTS cashback_utilizado_detalhe_utilizado_idx ON cashback_utilizado_detalhe (id_utilizado);
CREATE INDEX IF NOT EXISTS cashback_utilizado_detalhe_acumulado_idx ON cashback_utilizado_detalhe (id_acumulado);
