-- Transfer guides keep their print state per printer in impressao_papel, as
-- the items do: one row per (transfer, printer), `sequencia` and `documento`
-- being the transfer's codtransf and `estado` its pending state '0'. The row
-- of transfmesaimpressao stays at 0 until every printer printed it.
--
-- A transfer that changes state forgets what was printed of its former
-- state: a printed one leaves nothing behind, one queued again prints afresh.
-- Transfers already printed before this step have no paper rows and stay
-- printed.
CREATE OR REPLACE FUNCTION fn_impressao_papel_transferencia() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM impressao_papel WHERE tabela = TG_TABLE_NAME AND sequencia = OLD.codtransf;
        RETURN OLD;
    END IF;
    DELETE FROM impressao_papel
     WHERE tabela = TG_TABLE_NAME AND sequencia = NEW.codtransf
       AND estado <> coalesce(CAST(NEW.impressao AS text), 'N');
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER tg_transfmesaimpressao_impressao_papel
    AFTER UPDATE OF impressao ON transfmesaimpressao
    FOR EACH ROW WHEN (OLD.impressao IS DISTINCT FROM NEW.impressao)
    EXECUTE FUNCTION fn_impressao_papel_transferencia();
CREATE OR REPLACE TRIGGER tg_transfmesaimpressao_impressao_papel_apaga
    AFTER DELETE ON transfmesaimpressao
    FOR EACH ROW EXECUTE FUNCTION fn_impressao_papel_transferencia();
