-- Photo galleries of products and groups: every photo of an owner in order,
-- the first one mirrored into the owner's old photo columns that the sale
-- screens and the ordering apps still read.

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS qtdimagens integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imagemmigrada boolean DEFAULT false;

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS foto bytea,
    ADD COLUMN IF NOT EXISTS qtdimagens integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imagemmigrada boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS imagem (
    id serial PRIMARY KEY,
    entidade varchar(30) NOT NULL,
    chave integer NOT NULL,
    foto bytea NOT NULL CONSTRAINT imagem_foto_nao_vazia CHECK (octet_length(foto) > 0),
    identificador varchar(80),
    posicao integer DEFAULT 1,
    created_at timestamp DEFAULT now(),
    updated_at timestamp DEFAULT now()
);
CREATE INDEX IF NOT EXISTS imagem_dono_posicao_idx ON imagem (entidade, chave, posicao);

CREATE OR REPLACE FUNCTION fn_imagem_identificador() RETURNS trigger AS $$
BEGIN
    IF NEW.foto IS NULL OR octet_length(NEW.foto) = 0 THEN
        NEW.identificador := NULL;
    ELSE
        NEW.identificador := NEW.entidade || '_' || NEW.chave || '_' || md5(NEW.foto);
    END IF;
    IF TG_OP = 'UPDATE' THEN
        NEW.updated_at := now();
    END IF;
    RETURN NEW;
END;
$$ LANGUAGE plpgsql;

DROP TRIGGER IF EXISTS tg_imagem_identificador ON imagem;
CREATE TRIGGER tg_imagem_identificador BEFORE INSERT OR UPDATE ON imagem
    FOR EACH ROW EXECUTE FUNCTION fn_imagem_identificador();

-- Recounts one owner and copies its first photo; with no photo left the old
-- columns are left as they are (only the gallery window clears them).
CREATE OR REPLACE FUNCTION fn_imagem_sincronizar_um(p_entidade text, p_chave integer) RETURNS void AS $$
DECLARE
    v_qtd integer;
    v_foto bytea;
    v_ident varchar(80);
BEGIN
    IF p_entidade IS NULL OR p_chave IS NULL THEN
        RETURN;
    END IF;
    SELECT count(*) INTO v_qtd FROM imagem WHERE entidade = p_entidade AND chave = p_chave;
    SELECT foto, identificador INTO v_foto, v_ident FROM imagem
     WHERE entidade = p_entidade AND chave = p_chave
     ORDER BY coalesce(posicao, 1), id LIMIT 1;
    IF p_entidade = 'produto' THEN
        IF v_qtd > 0 THEN
            UPDATE produto SET qtdimagens = v_qtd, imagemmigrada = true,
                   fotonobanco = v_foto, nomeimagemapi = v_ident
             WHERE codproduto = p_chave;
        ELSE
            UPDATE produto SET qtdimagens = 0, imagemmigrada = true WHERE codproduto = p_chave;
        END IF;
    ELSIF p_entidade = 'grupo' THEN
        IF v_qtd > 0 THEN
            UPDATE grupo SET qtdimagens = v_qtd, imagemmigrada = true, foto = v_foto
             WHERE codgrupo = p_chave;
        ELSE
            UPDATE grupo SET qtdimagens = 0, imagemmigrada = true WHERE codgrupo = p_chave;
        END IF;
    END IF;
END;
$$ LANGUAGE plpgsql;

CREATE OR REPLACE FUNCTION fn_imagem_sincronizar_dono() RETURNS trigger AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM fn_imagem_sincronizar_um(OLD.entidade, OLD.chave);
    END IF;
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (NEW.entidade IS DISTINCT FROM OLD.entidade
                                                   OR NEW.chave IS DISTINCT FROM OLD.chave)) THEN
        PERFORM fn_imagem_sincronizar_um(NEW.entidade, NEW.chave);
    END IF;
    RETURN NULL;
END;
$$ LANGUAGE plpgsql;

DROP TRIGGER IF EXISTS tg_imagem_sincronizar_dono ON imagem;
CREATE TRIGGER tg_imagem_sincronizar_dono AFTER INSERT OR UPDATE OR DELETE ON imagem
    FOR EACH ROW EXECUTE FUNCTION fn_imagem_sincronizar_dono();

CREATE OR REPLACE FUNCTION fn_imagem_excluir_do_dono() RETURNS trigger AS $$
BEGIN
    IF TG_TABLE_NAME = 'produto' THEN
        DELETE FROM imagem WHERE entidade = 'produto' AND chave = OLD.codproduto;
    ELSE
        DELETE FROM imagem WHERE entidade = 'grupo' AND chave = OLD.codgrupo;
    END IF;
    RETURN OLD;
END;
$$ LANGUAGE plpgsql;

DROP TRIGGER IF EXISTS tg_produto_excluir_imagens ON produto;
CREATE TRIGGER tg_produto_excluir_imagens AFTER DELETE ON produto
    FOR EACH ROW EXECUTE FUNCTION fn_imagem_excluir_do_dono();
DROP TRIGGER IF EXISTS tg_grupo_excluir_imagens ON grupo;
CREATE TRIGGER tg_grupo_excluir_imagens AFTER DELETE ON grupo
    FOR EACH ROW EXECUTE FUNCTION fn_imagem_excluir_do_dono();
