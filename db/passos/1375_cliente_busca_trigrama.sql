-- The customer picker searches fragments of the name, the streets and the
-- telephones (LIKE '%...%') while the operator types: trigram indexes on the
-- very expressions it compares, so a search at 100,000 customers reads the
-- rows that hold the fragment instead of the whole table. Without the fast
-- update list a customer registered a moment ago costs a search nothing
-- extra (the list is read whole by every search until a vacuum empties it).
--
-- A login that may create tables but not extensions goes on without them
-- (the upgrade must not stop here on every start): the search compares the
-- same texts, only by reading the table.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        BEGIN
            CREATE EXTENSION IF NOT EXISTS pg_trgm;
        EXCEPTION WHEN insufficient_privilege OR feature_not_supported OR undefined_file THEN
            RAISE NOTICE 'pg_trgm indisponível (%): a busca de clientes segue sem os índices de trigramas', SQLERRM;
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        CREATE INDEX IF NOT EXISTS cliente_busca_nome_trgm_idx
            ON cliente USING gin (upper(coalesce(razaosocialnome, '')) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_logradouro_trgm_idx
            ON cliente USING gin (upper(coalesce(logradouro, '')) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_ultimoendereco_trgm_idx
            ON cliente USING gin (upper(coalesce(ultimoendereco, '')) gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_telefone_trgm_idx
            ON cliente USING gin (translate(coalesce(telefone, ''), '()-. /', '') gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS cliente_busca_celular_trgm_idx
            ON cliente USING gin (translate(coalesce(celular, ''), '()-. /', '') gin_trgm_ops) WITH (fastupdate = off);
    END IF;
END
$$;
