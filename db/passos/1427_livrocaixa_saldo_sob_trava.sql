-- The cash book's balance before a new entry, for a statement that writes
-- the entry itself (a payment's insert posting to the book): it waits for
-- the book's lock (the same advisory key the program takes), then reads the
-- last entry with a snapshot of its own, taken after the wait, so an entry
-- another terminal committed meanwhile is counted. Nothing else is changed.
CREATE OR REPLACE FUNCTION livrocaixa_saldo_sob_trava(chave bigint) RETURNS double precision
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(chave);
    RETURN coalesce((SELECT saldoacumulado FROM livrocaixa ORDER BY codlivrocaixa DESC LIMIT 1), 0);
END
$$;
