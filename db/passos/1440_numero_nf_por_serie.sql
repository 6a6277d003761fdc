-- Every fiscal document its own number of its model and series.
--
-- fn_tomar_numero_nf hands out the series' next free number and advances
-- numeroinicionf past it, under the series row's lock, in the caller's
-- transaction: two terminals never get the same number, and a sale rolled
-- back gives its number back. numeroinicionf keeps meaning "the next free
-- number" for the stored files and the sibling programs that read it. A
-- number some sale of the series already holds (written by an older program)
-- is passed over. NULL when the series has no row.
CREATE INDEX IF NOT EXISTS venda_modeloserie_numeronf_idx ON venda (codmodeloserie, numeronf);
CREATE INDEX IF NOT EXISTS venda_origemcontigencia_idx ON venda (codvendaorigemcontigencia);

CREATE OR REPLACE FUNCTION fn_tomar_numero_nf(p_codmodeloserie integer) RETURNS integer
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_numero integer;
BEGIN
    LOOP
        UPDATE modeloserie SET numeroinicionf = greatest(coalesce(numeroinicionf, 1), 1) + 1
         WHERE codmodeloserie = p_codmodeloserie
        RETURNING numeroinicionf - 1 INTO v_numero;
        IF NOT FOUND THEN
            RETURN NULL;
        END IF;
        EXIT WHEN NOT EXISTS (SELECT 1 FROM venda
                               WHERE codmodeloserie = p_codmodeloserie AND numeronf = v_numero);
    END LOOP;
    RETURN v_numero;
END
$$;

-- The numbers voided at the authority that belong to no sale (a voided
-- sale's number is recorded on the sale itself).
CREATE TABLE IF NOT EXISTS nfce_inutilizacao (
    codnfceinutilizacao serial PRIMARY KEY,
    codmodeloserie integer NOT NULL,
    ninicial integer NOT NULL,
    nfinal integer NOT NULL,
    nprot varchar(20),
    xmotivo varchar(255),
    justificativa varchar(255),
    datahora timestamp NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS nfce_inutilizacao_serie_idx ON nfce_inutilizacao (codmodeloserie, ninicial);

-- Once: a series that never advanced (every sale took its first number) goes
-- past the highest number its sales hold.
UPDATE modeloserie m
   SET numeroinicionf = s.proximo
  FROM (SELECT codmodeloserie, max(numeronf) + 1 AS proximo FROM venda
         WHERE codmodeloserie IS NOT NULL AND numeronf > 0 GROUP BY codmodeloserie) s
 WHERE s.codmodeloserie = m.codmodeloserie AND s.proximo > coalesce(m.numeroinicionf, 1);
