-- A statement that checks, under its own locks, what the program decided
-- before taking them, and stops when it no longer holds: it fails with
-- SQLSTATE MS001 and the given reason, so the program (which sent the
-- commit with it) goes the longer way instead. Nothing is changed here.
CREATE OR REPLACE FUNCTION comando_recusado(motivo text) RETURNS boolean
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'MS001', MESSAGE = motivo;
END
$$;
