-- The customer picker searches a fragment of the name, the streets or the
-- telephones while the operator types. Compared on the customer row itself,
-- each row costs the accent-free folding of three texts, and a fragment most
-- customers hold, but few of the first names by order, made the search fold
-- and sort every customer (over half a second at 100,000). Each customer's
-- search texts are kept folded here, once per change, beside the name they
-- are ordered by: the search walks the name order over this narrow table or
-- takes the matches of a rare fragment from its trigram index, and compares
-- no more than a LIKE on a short text either way.
--
-- texto: the name, the street and the last delivery street without accents
-- and in upper case (as upper(remove_acento(...)) gives them), apart by a
-- unit separator, which nothing typed in a search holds; fones: the digits of
-- the telephone and of the mobile, apart by a blank.
CREATE TABLE IF NOT EXISTS busca_cliente (
    codcliente integer PRIMARY KEY,
    nome text,
    texto text NOT NULL,
    fones text NOT NULL
);

CREATE OR REPLACE FUNCTION busca_cliente_texto(nome text, logradouro text, ultimoendereco text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$
    SELECT upper(remove_acento(coalesce(nome, ''))) || E'\x1f' || upper(remove_acento(coalesce(logradouro, ''))) ||
           E'\x1f' || upper(remove_acento(coalesce(ultimoendereco, '')))
$$;

CREATE OR REPLACE FUNCTION busca_cliente_fones(telefone text, celular text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$
    SELECT regexp_replace(coalesce(telefone, ''), '[^0-9]+', '', 'g') || ' ' ||
           regexp_replace(coalesce(celular, ''), '[^0-9]+', '', 'g')
$$;

CREATE OR REPLACE FUNCTION fn_busca_cliente() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF TG_OP = 'TRUNCATE' THEN
        TRUNCATE busca_cliente;
        RETURN NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') AND (TG_OP = 'DELETE' OR OLD.codcliente IS DISTINCT FROM NEW.codcliente) THEN
        DELETE FROM busca_cliente WHERE codcliente = OLD.codcliente;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.codcliente IS NOT NULL THEN
        INSERT INTO busca_cliente (codcliente, nome, texto, fones)
        VALUES (NEW.codcliente, NEW.razaosocialnome,
                busca_cliente_texto(NEW.razaosocialnome, NEW.logradouro, NEW.ultimoendereco),
                busca_cliente_fones(NEW.telefone, NEW.celular))
        ON CONFLICT (codcliente) DO UPDATE
           SET nome = EXCLUDED.nome, texto = EXCLUDED.texto, fones = EXCLUDED.fones;
    END IF;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS trg_busca_cliente_inclusao ON cliente;
CREATE TRIGGER trg_busca_cliente_inclusao
    AFTER INSERT OR DELETE ON cliente
    FOR EACH ROW EXECUTE FUNCTION fn_busca_cliente();
-- Only a change of what the search reads rewrites the row (a delivery that
-- moves the balance or the last order's time costs nothing here).
DROP TRIGGER IF EXISTS trg_busca_cliente_alteracao ON cliente;
CREATE TRIGGER trg_busca_cliente_alteracao
    AFTER UPDATE OF codcliente, razaosocialnome, logradouro, ultimoendereco, telefone, celular ON cliente
    FOR EACH ROW
    WHEN (OLD.codcliente IS DISTINCT FROM NEW.codcliente OR OLD.razaosocialnome IS DISTINCT FROM NEW.razaosocialnome
          OR OLD.logradouro IS DISTINCT FROM NEW.logradouro OR OLD.ultimoendereco IS DISTINCT FROM NEW.ultimoendereco
          OR OLD.telefone IS DISTINCT FROM NEW.telefone OR OLD.celular IS DISTINCT FROM NEW.celular)
    EXECUTE FUNCTION fn_busca_cliente();
DROP TRIGGER IF EXISTS trg_busca_cliente_esvaziada ON cliente;
CREATE TRIGGER trg_busca_cliente_esvaziada
    AFTER TRUNCATE ON cliente
    FOR EACH STATEMENT EXECUTE FUNCTION fn_busca_cliente();

INSERT INTO busca_cliente (codcliente, nome, texto, fones)
SELECT codcliente, razaosocialnome, busca_cliente_texto(razaosocialnome, logradouro, ultimoendereco),
       busca_cliente_fones(telefone, celular)
  FROM cliente
 WHERE codcliente IS NOT NULL
ON CONFLICT (codcliente) DO NOTHING;

-- The name order the search walks.
CREATE INDEX IF NOT EXISTS busca_cliente_ordem_idx ON busca_cliente (nome, codcliente);

-- As in the earlier trigram steps, a login that may not create the extension
-- goes on without these indexes: the search compares the same texts, only by
-- reading the table.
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
        CREATE INDEX IF NOT EXISTS busca_cliente_texto_trgm_idx
            ON busca_cliente USING gin (texto gin_trgm_ops) WITH (fastupdate = off);
        CREATE INDEX IF NOT EXISTS busca_cliente_fones_trgm_idx
            ON busca_cliente USING gin (fones gin_trgm_ops) WITH (fastupdate = off);
    END IF;
END
$$;

-- The search and the check for a customer alike read this table now: the
-- indexes of the customer row's own expressions serve nothing any more, and
-- each cost every customer written.
DROP INDEX IF EXISTS cliente_busca_nome_sem_acento_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_logradouro_sem_acento_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_ultimoendereco_sem_acento_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_telefone_trgm_idx;
DROP INDEX IF EXISTS cliente_busca_celular_trgm_idx;

ANALYZE busca_cliente;
