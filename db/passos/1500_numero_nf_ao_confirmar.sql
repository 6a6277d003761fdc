-- A sale takes its receipt number as the last statement of its unit, sent
-- with the commit: the series row fn_tomar_numero_nf locks is held for that
-- round trip only, not through the sale's items, taxes, stock and payments.
-- fn_numerar_venda gives the sale its series' next number and writes it on
-- the sale's row in the same statement; a series that has no row (gone since
-- the sale checked it) fails the statement, so no sale is committed without
-- its number.
CREATE OR REPLACE FUNCTION fn_numerar_venda(p_codvenda integer) RETURNS integer
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_serie integer;
    v_numero integer;
BEGIN
    SELECT codmodeloserie INTO v_serie FROM venda WHERE codvenda = p_codvenda;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Venda % não encontrada.', p_codvenda;
    END IF;
    v_numero := fn_tomar_numero_nf(v_serie);
    IF v_numero IS NULL THEN
        RAISE EXCEPTION 'Índice fora do intervalo: modelo e série % não encontrados.', coalesce(v_serie::text, '');
    END IF;
    UPDATE venda SET numeronf = v_numero WHERE codvenda = p_codvenda;
    RETURN v_numero;
END
$$;
