-- Saved list orderings of a module and their fields.

CREATE TABLE IF NOT EXISTS ordenacao (
    codordenacao serial PRIMARY KEY
);
ALTER TABLE ordenacao
    ADD COLUMN IF NOT EXISTS modulo varchar(150) DEFAULT '',
    ADD COLUMN IF NOT EXISTS nomeordenacao varchar(200) DEFAULT '',
    ADD COLUMN IF NOT EXISTS posicionainiciolista boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipo varchar(30) DEFAULT 'ordenacao';
CREATE INDEX IF NOT EXISTS ordenacao_modulo_idx ON ordenacao (modulo, tipo);

CREATE TABLE IF NOT EXISTS ordenacaocampo (
    codordenacaocampo serial PRIMARY KEY
);
ALTER TABLE ordenacaocampo
    ADD COLUMN IF NOT EXISTS codordenacao integer,
    ADD COLUMN IF NOT EXISTS campo varchar(150) DEFAULT '',
    ADD COLUMN IF NOT EXISTS caption varchar(150) DEFAULT '',
    ADD COLUMN IF NOT EXISTS decrescente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS condicao varchar(10) DEFAULT '',
    ADD COLUMN IF NOT EXISTS condicaovalor varchar(150) DEFAULT '';
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ordenacaocampo_codordenacao_fkey') THEN
        ALTER TABLE ordenacaocampo
            ADD CONSTRAINT ordenacaocampo_codordenacao_fkey
            FOREIGN KEY (codordenacao) REFERENCES ordenacao (codordenacao);
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS ordenacaocampo_codordenacao_idx ON ordenacaocampo (codordenacao, posicao);
