-- Change stamps kept by the database, so every program and the cloud sync see
-- the same time of the last change.
CREATE OR REPLACE FUNCTION fn_carimba_updated_at() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.updated_at := coalesce(NEW.updated_at, localtimestamp);
    ELSE
        NEW.updated_at := localtimestamp;
    END IF;
    RETURN NEW;
END
$$;

DO $do$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['produto', 'tamanho', 'produtogrupoadicionais', 'opcoesitens',
                             'cidade', 'cliente', 'funcionario', 'dispositivos',
                             'integracaodeliverycliente']
    LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION fn_carimba_updated_at()',
                       'tg_' || t || '_updated_at', t);
    END LOOP;
END
$do$;
