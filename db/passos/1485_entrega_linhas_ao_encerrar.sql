-- What a counter or delivery order's lines ask of the print queue follows the
-- order, whoever changes its status (an entry screen, the board, a batch
-- close, the sale, a marketplace, a program outside this system):
--   - closed ('Fechada'): the lines still held ('R', launched in an entry that
--     was never finished: the program ended, the power cut) go to the queue
--     (NULL). The dish is charged: it is cooked.
--   - cancelled ('Cancelada'): the lines whose papers did not go out yet
--     (NULL) are held ('R'): no print server takes them, and a pass that read
--     them before finds them changed when it writes its next paper down, so
--     nothing of the order that is not already out prints. Its cancellation
--     guide is printed by the cancel itself. Reopened and closed again, they
--     go back to the queue by the rule above.
-- Printed lines ('1') are left alone either way.
CREATE OR REPLACE FUNCTION fn_entrega_linhas_ao_encerrar() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF upper(coalesce(NEW.status, '')) = 'FECHADA' THEN
        UPDATE produtoentrega SET impressao = NULL
         WHERE codentrega = NEW.codentrega AND impressao = 'R';
    ELSIF upper(coalesce(NEW.status, '')) = 'CANCELADA' THEN
        UPDATE produtoentrega SET impressao = 'R'
         WHERE codentrega = NEW.codentrega AND impressao IS NULL;
    END IF;
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS trg_entrega_linhas_ao_encerrar ON entrega;
CREATE TRIGGER trg_entrega_linhas_ao_encerrar
    AFTER UPDATE OF status ON entrega
    FOR EACH ROW WHEN (upper(coalesce(OLD.status, '')) IS DISTINCT FROM upper(coalesce(NEW.status, '')))
    EXECUTE FUNCTION fn_entrega_linhas_ao_encerrar();

-- Orders cancelled before this step keep no line in the queue either: their
-- papers not yet out are not printed.
UPDATE produtoentrega pe SET impressao = 'R'
  FROM entrega e
 WHERE pe.impressao IS NULL AND e.codentrega = pe.codentrega
   AND upper(coalesce(e.status, '')) = 'CANCELADA';

COMMENT ON COLUMN produtoentrega.impressao IS
    'NULL: to print; ''1'': printed; ''R'': held (an entry not yet finished, or a cancelled order)';
