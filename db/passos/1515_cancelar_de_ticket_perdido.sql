-- A dish cancelled while its ticket was still out at CUPS keeps that
-- ticket's records (state '0') beside its cancellation, until the
-- cancellation prints: the cancellation waits on each printer for the
-- ticket's fate there, and a printer that never got the ticket gets no
-- "CANCELAR" of it.
CREATE OR REPLACE FUNCTION fn_impressao_papel_estado() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan AS
$$
DECLARE
    tabela_fila text := TG_TABLE_NAME;
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM impressao_papel WHERE tabela = tabela_fila AND sequencia = OLD.sequencia;
        RETURN OLD;
    END IF;
    DELETE FROM impressao_papel
     WHERE tabela = tabela_fila AND sequencia = NEW.sequencia
       AND estado <> coalesce(NEW.impressao, 'N')
       AND NOT (tabela_fila = 'produtopedido' AND NEW.impressao = '2' AND estado = '0');
    RETURN NEW;
END
$$;

-- Forgets the papers of these jobs (CUPS gave them up, refused them or
-- never got them: they print again). A forgotten ticket of a dish cancelled
-- meanwhile never came out on that printer: its "CANCELAR" there counts as
-- done, and a dish no printer has or had on paper leaves the queue with its
-- add-ons. The lines are locked before their papers, as a cancellation
-- takes them.
CREATE OR REPLACE FUNCTION fn_impressao_papel_esquecer(titulos text[]) RETURNS void
LANGUAGE plpgsql AS
$$
DECLARE
    linhas int[];
    docs int[];
    seqs int[];
    tipos text[];
    impressoras int[];
    l record;
BEGIN
    SELECT array_agg(DISTINCT p.sequencia) INTO linhas
      FROM impressao_papel p
     WHERE p.titulo = ANY (titulos) AND p.tabela = 'produtopedido' AND p.estado = '0';
    IF linhas IS NOT NULL THEN
        PERFORM 1 FROM produtopedido WHERE sequencia = ANY (linhas) ORDER BY sequencia FOR UPDATE;
    END IF;
    WITH esquecidos AS (
        DELETE FROM impressao_papel WHERE titulo = ANY (titulos)
        RETURNING tabela, documento, sequencia, estado, papel, impressora_id)
    SELECT array_agg(documento), array_agg(sequencia), array_agg(papel), array_agg(impressora_id)
      INTO docs, seqs, tipos, impressoras
      FROM esquecidos WHERE tabela = 'produtopedido' AND estado = '0';
    IF seqs IS NULL THEN
        RETURN;
    END IF;
    FOR l IN
        SELECT DISTINCT e.documento, e.sequencia, e.papel, e.impressora_id
          FROM unnest(docs, seqs, tipos, impressoras) AS e(documento, sequencia, papel, impressora_id)
         ORDER BY e.sequencia
    LOOP
        -- each line read by its key, under the lock taken above
        IF (SELECT x.impressao FROM produtopedido x WHERE x.sequencia = l.sequencia) IS DISTINCT FROM '2' THEN
            CONTINUE;
        END IF;
        IF EXISTS (SELECT 1 FROM impressao_papel p
                    WHERE p.tabela = 'produtopedido' AND p.sequencia = l.sequencia
                      AND (p.estado = '0' OR p.titulo IS NOT NULL)) THEN
            INSERT INTO impressao_papel (tabela, documento, sequencia, estado, papel, impressora_id, situacao)
            VALUES ('produtopedido', l.documento, l.sequencia, '2', l.papel, l.impressora_id, 'IMPRESSO')
            ON CONFLICT (tabela, sequencia, papel, impressora_id, estado) DO NOTHING;
        ELSE
            UPDATE produtopedido SET impressao = NULL
             WHERE codpedido = l.documento AND impressao = '2'
               AND (sequencia = l.sequencia OR seq_principal_adicional = l.sequencia
                    OR sequenciaacrescimo = l.sequencia);
        END IF;
    END LOOP;
END
$$;
