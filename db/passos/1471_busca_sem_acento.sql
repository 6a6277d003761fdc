-- Customer and product searches compare without accents and case
-- (upper(remove_acento(...)) against the typed text folded the same way): a
-- touch keyboard rarely types "ô". The trigram indexes move to those very
-- expressions, so a search at 100,000 customers still reads only the rows
-- that hold the fragment; the upper-only ones they replace serve no search
-- any more. As in the first trigram step, a login that may not create the
-- extension goes on without the indexes.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        BEGIN
            CREATE EXTENSION IF NOT EXISTS pg_trgm;
        EXCEPTION WHEN insufficient_privilege OR feature_not_supported OR undefined_file THEN
            RAISE NOTICE 'pg_trgm indisponível (%): as buscas sem acento seguem sem os índices de trigramas', SQLERRM;
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        CREATE INDEX IF NOT EXISTS cliente_busca_nome_sem_acento_trgm_idx
            ON cliente USING gin (upper(remove_acento(coalesce(razaosocialnome, ''))) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_logradouro_sem_acento_trgm_idx
            ON cliente USING gin (upper(remove_acento(coalesce(logradouro, ''))) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_ultimoendereco_sem_acento_trgm_idx
            ON cliente USING gin (upper(remove_acento(coalesce(ultimoendereco, ''))) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS produto_busca_descricao_sem_acento_trgm_idx
            ON produto USING gin (upper(remove_acento(coalesce(descricao, ''))) gin_trgm_ops) WITH (fastupdate = off);
    END IF;
END
$$;
DROP INDEX IF EXISTS cliente_busca_nome_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_logradouro_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_ultimoendereco_trgm_idx;
