-- A queue row that changes state forgets what was printed of its former
-- state. The table's name goes through a text variable: compared as a name
-- (or as text in the name's "C" collation) it cannot use the index, and
-- every row marked read the whole paper table. Each delete is planned with
-- its values: a plan kept from a session's first calls, made while the table
-- was nearly empty, reads every paper of the table by the document's index.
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
       AND estado <> coalesce(NEW.impressao, 'N');
    RETURN NEW;
END
$$;

-- The same for the transfer guides.
CREATE OR REPLACE FUNCTION fn_impressao_papel_transferencia() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan AS
$$
DECLARE
    tabela_fila text := TG_TABLE_NAME;
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM impressao_papel WHERE tabela = tabela_fila AND sequencia = OLD.codtransf;
        RETURN OLD;
    END IF;
    DELETE FROM impressao_papel
     WHERE tabela = tabela_fila AND sequencia = NEW.codtransf
       AND estado <> coalesce(CAST(NEW.impressao AS text), 'N');
    RETURN NEW;
END
$$;

-- The customer picker's first page is the first customers by name holding
-- the fragment: walked on this index, a fragment most customers hold finds
-- its page in the first rows instead of matching and sorting them all.
CREATE INDEX IF NOT EXISTS cliente_busca_nome_ordem_idx ON cliente (razaosocialnome, codcliente);
