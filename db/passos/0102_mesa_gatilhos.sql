-- A table set free loses everything that belonged to its order.
CREATE OR REPLACE FUNCTION fn_mesa_livre_limpa() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    NEW.codpedido := NULL;
    NEW.dataultimoitem := NULL;
    NEW.fecharmesa := false;
    NEW.nomecliente := '';
    NEW.telefonecliente := '';
    NEW.nomecliente2 := '';
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER tg_mesa_livre_limpa
    BEFORE UPDATE ON mesa
    FOR EACH ROW
    WHEN (NEW.status = 'LIVRE')
    EXECUTE FUNCTION fn_mesa_livre_limpa();

-- A main item gets the next number within its order. Two terminals launching
-- on the same order at once are serialised by a lock on the order, so no
-- number is handed out twice.
CREATE OR REPLACE FUNCTION fn_produtopedido_numera() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF coalesce(NEW.sequenciaacrescimo, 0) = 0 AND NEW.codpedido IS NOT NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('produtopedido.codprodutopedido'), NEW.codpedido);
        SELECT coalesce(max(pp.codprodutopedido), 0) + 1
          INTO NEW.codprodutopedido
          FROM produtopedido pp
         WHERE pp.codpedido = NEW.codpedido;
    END IF;
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER tg_produtopedido_numera
    BEFORE INSERT ON produtopedido
    FOR EACH ROW
    EXECUTE FUNCTION fn_produtopedido_numera();

-- The table shows when its last item was launched.
CREATE OR REPLACE FUNCTION fn_produtopedido_ultimo_item() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF NEW.codpedido IS NOT NULL THEN
        UPDATE mesa
           SET dataultimoitem = date_trunc('second', localtimestamp)
         WHERE codpedido = NEW.codpedido;
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER tg_produtopedido_ultimo_item
    AFTER INSERT ON produtopedido
    FOR EACH ROW
    EXECUTE FUNCTION fn_produtopedido_ultimo_item();
