-- The receipt status of a sale's NFC-e is copied into the sale and its
-- payments, so lists read it without joining nfce; a deleted row clears it.
CREATE OR REPLACE FUNCTION fn_nfce_status_venda() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF COALESCE(OLD.codvenda, 0) > 0 THEN
            UPDATE venda SET dfe_status = NULL WHERE codvenda = OLD.codvenda;
            UPDATE pgtomovimentoecf SET status = NULL WHERE codvenda = OLD.codvenda;
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND COALESCE(OLD.codvenda, 0) > 0
       AND OLD.codvenda IS DISTINCT FROM NEW.codvenda THEN
        UPDATE venda SET dfe_status = NULL WHERE codvenda = OLD.codvenda;
        UPDATE pgtomovimentoecf SET status = NULL WHERE codvenda = OLD.codvenda;
    END IF;
    IF COALESCE(NEW.codvenda, 0) > 0 THEN
        UPDATE venda SET dfe_status = NEW.status
         WHERE codvenda = NEW.codvenda AND dfe_status IS DISTINCT FROM NEW.status;
        UPDATE pgtomovimentoecf SET status = NEW.status
         WHERE codvenda = NEW.codvenda AND status IS DISTINCT FROM NEW.status;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_nfce_status_venda ON nfce;
CREATE TRIGGER trg_nfce_status_venda
    AFTER INSERT OR UPDATE OF status, codvenda OR DELETE ON nfce
    FOR EACH ROW EXECUTE FUNCTION fn_nfce_status_venda();
