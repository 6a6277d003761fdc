-- The chart of accounts: the settings form's account lookups, the till's
-- withdrawal and supply accounts and the reports read it.

CREATE TABLE IF NOT EXISTS planoconta (
    codplanoconta serial PRIMARY KEY
);
ALTER TABLE planoconta
    ADD COLUMN IF NOT EXISTS descicao varchar(41),
    ADD COLUMN IF NOT EXISTS tipo char(1),
    ADD COLUMN IF NOT EXISTS naturezaconta varchar(45),
    ADD COLUMN IF NOT EXISTS cod_nat_cc integer,
    ADD COLUMN IF NOT EXISTS ind_cta text,
    ADD COLUMN IF NOT EXISTS cod_cta integer,
    ADD COLUMN IF NOT EXISTS nivelconta varchar(45),
    ADD COLUMN IF NOT EXISTS numeroplanocontacontabil varchar(100),
    ADD COLUMN IF NOT EXISTS contarelacionada text,
    ADD COLUMN IF NOT EXISTS codcentrocusto integer,
    ADD COLUMN IF NOT EXISTS codplanocontaambos integer,
    ADD COLUMN IF NOT EXISTS codbanco integer,
    ADD COLUMN IF NOT EXISTS codcontabanco integer,
    ADD COLUMN IF NOT EXISTS codplanocontaestorno integer,
    ADD COLUMN IF NOT EXISTS datacadastro date DEFAULT current_date,
    ADD COLUMN IF NOT EXISTS planoanual boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS influenciarelatoriofechamento boolean DEFAULT true,
    ADD COLUMN IF NOT EXISTS influenciarelatoriogerencial boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS influenciarelatoriocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipodinheiro boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS detalhamentorelatoriocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS abrirgavetaaolancarnolivrocaixa boolean DEFAULT true,
    ADD COLUMN IF NOT EXISTS tipoconta varchar(45),
    ADD COLUMN IF NOT EXISTS nome_cta varchar(45);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'planoconta_tipo_check') THEN
        ALTER TABLE planoconta
            ADD CONSTRAINT planoconta_tipo_check CHECK (tipo IS NULL OR tipo IN ('E', 'S', 'A'));
    END IF;
END
$$;
