-- Delivery stage: a closed order is finished; defaults of a new order.

ALTER TABLE entrega
    ALTER COLUMN etapa SET DEFAULT 'EM_PREPARO',
    ALTER COLUMN datahoraetapa SET DEFAULT now(),
    ALTER COLUMN datahorasolicitacao SET DEFAULT now(),
    ALTER COLUMN datautilizacao SET DEFAULT now(),
    ALTER COLUMN acrescimoentrega SET DEFAULT 0,
    ALTER COLUMN descontoentrega SET DEFAULT 0,
    ALTER COLUMN troco SET DEFAULT 0;

CREATE OR REPLACE FUNCTION fn_entrega_etapa_finalizada() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.status = 'Fechada' AND NEW.etapa IS DISTINCT FROM 'FINALIZADO' THEN
        NEW.etapa := 'FINALIZADO';
        NEW.datahoraetapa := COALESCE(NEW.datahorafechamento, now());
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_entrega_etapa_finalizada ON entrega;
CREATE TRIGGER trg_entrega_etapa_finalizada
    BEFORE INSERT OR UPDATE ON entrega
    FOR EACH ROW EXECUTE FUNCTION fn_entrega_etapa_finalizada();
