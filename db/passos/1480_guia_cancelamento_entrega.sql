-- The cancellation guide of a counter or delivery order is a queue row, as a
-- table transfer's guide is: written with the cancel, printed once on every
-- printer of the order's products (each printer's paper kept in
-- impressao_papel, `sequencia` the row's codcancelamento, `documento` its
-- order, `estado` '0'), and marked 1 once every one of them printed it. A
-- printer stopped at the cancel gets it when it is back, from the print
-- server.
CREATE TABLE IF NOT EXISTS cancelamentoentrega (
    codcancelamento serial PRIMARY KEY,
    codentrega integer NOT NULL,
    impressao smallint NOT NULL DEFAULT 0,
    datahora timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX IF NOT EXISTS cancelamentoentrega_pendente_idx ON cancelamentoentrega (codcancelamento)
    WHERE impressao = 0;

-- A row that changes state forgets what was printed of its former state.
CREATE OR REPLACE FUNCTION fn_impressao_papel_cancelamento_entrega() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM impressao_papel WHERE tabela = TG_TABLE_NAME AND sequencia = OLD.codcancelamento;
        RETURN OLD;
    END IF;
    DELETE FROM impressao_papel
     WHERE tabela = TG_TABLE_NAME AND sequencia = NEW.codcancelamento
       AND estado <> CAST(NEW.impressao AS text);
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER tg_cancelamentoentrega_impressao_papel
    AFTER UPDATE OF impressao ON cancelamentoentrega
    FOR EACH ROW WHEN (OLD.impressao IS DISTINCT FROM NEW.impressao)
    EXECUTE FUNCTION fn_impressao_papel_cancelamento_entrega();
CREATE OR REPLACE TRIGGER tg_cancelamentoentrega_impressao_papel_apaga
    AFTER DELETE ON cancelamentoentrega
    FOR EACH ROW EXECUTE FUNCTION fn_impressao_papel_cancelamento_entrega();
