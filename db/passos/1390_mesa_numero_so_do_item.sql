-- The item number is the seal the waiter reads on the consumption card and
-- types to cancel or move an item: only the cards get one. A flavour or an
-- add-on of a built item is part of its card and takes no number, so the
-- numbers follow the cards (a half-and-half pizza with an edge is one item).
CREATE OR REPLACE FUNCTION fn_produtopedido_numera() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF coalesce(NEW.sequenciaacrescimo, 0) = 0 AND coalesce(NEW.seq_principal_adicional, 0) = 0
       AND NEW.codpedido IS NOT NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('produtopedido.codprodutopedido'), NEW.codpedido);
        SELECT coalesce(max(pp.codprodutopedido), 0) + 1
          INTO NEW.codprodutopedido
          FROM produtopedido pp
         WHERE pp.codpedido = NEW.codpedido;
    END IF;
    RETURN NEW;
END
$$;
