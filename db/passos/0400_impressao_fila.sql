-- Print queue: history of print attempts, pickup numbers, the effective
-- product links and the indexes the queue reads use.
ALTER TABLE produtopedido
    ADD COLUMN IF NOT EXISTS historico_impressao text,
    ADD COLUMN IF NOT EXISTS sequenciaproducao integer;
ALTER TABLE produtopedido ALTER COLUMN prioridade SET DEFAULT '0';
ALTER TABLE produtoentrega
    ADD COLUMN IF NOT EXISTS historico_impressao text;
ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS sequenciaproducao integer;

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS rest_senha_retirada_mesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_senha_retirada_balcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS impressora_retirada_id integer REFERENCES impressora (id) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS rest_modelo_guia_retirada integer DEFAULT 1;

UPDATE configuracao SET imprimirguiacancelamento = true WHERE imprimirguiacancelamento IS DISTINCT FROM true;

-- A product with a facade prints where the facade is linked.
CREATE OR REPLACE VIEW impressora_produto_efetiva AS
SELECT p.codproduto, ip.impressora_id, ip.ordem, ip.id AS impressora_produto_id
  FROM produto p
  JOIN impressora_produto ip
    ON ip.codproduto = CASE WHEN coalesce(p.codproduto_fachada, 0) > 0
                            THEN p.codproduto_fachada ELSE p.codproduto END;

-- Links live on the facade: copy a first size's links to a facade without
-- any, then drop the links of every product that has a facade.
INSERT INTO impressora_produto (impressora_id, codproduto, ordem)
SELECT DISTINCT ON (f.codproduto, ip.impressora_id) ip.impressora_id, f.codproduto, ip.ordem
  FROM produto f
  JOIN LATERAL (SELECT s.codproduto FROM produto s
                 WHERE s.codproduto_fachada = f.codproduto
                   AND EXISTS (SELECT 1 FROM impressora_produto x WHERE x.codproduto = s.codproduto)
                 ORDER BY s.codproduto LIMIT 1) primeiro ON true
  JOIN impressora_produto ip ON ip.codproduto = primeiro.codproduto
 WHERE NOT EXISTS (SELECT 1 FROM impressora_produto y WHERE y.codproduto = f.codproduto)
ON CONFLICT DO NOTHING;
DELETE FROM impressora_produto ip
 USING produto p
 WHERE p.codproduto = ip.codproduto AND coalesce(p.codproduto_fachada, 0) > 0;

CREATE TABLE IF NOT EXISTS rest_sequencia_producao (
    id integer PRIMARY KEY,
    dia date,
    ultimo integer NOT NULL DEFAULT 0,
    created_at timestamp DEFAULT localtimestamp,
    updated_at timestamp DEFAULT localtimestamp
);
INSERT INTO rest_sequencia_producao (id, dia, ultimo) VALUES (1, NULL, 0) ON CONFLICT (id) DO NOTHING;

DO $do$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['impressora', 'impressora_produto', 'impressora_funcionario',
                             'impressora_conta_funcionario', 'rest_sequencia_producao']
    LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE ON %I '
                       'FOR EACH ROW EXECUTE FUNCTION fn_carimba_updated_at()',
                       'tg_' || t || '_updated_at', t);
    END LOOP;
END
$do$;

-- Next pickup number. The counting day turns at 06:00; the first number of a
-- day (and the one after 9999) is random from 10 to 99, then each number is
-- 1 to 15 above the last. The counter row is locked, so callers queue up.
CREATE OR REPLACE FUNCTION fn_rest_proxima_senha() RETURNS integer
LANGUAGE plpgsql AS
$$
DECLARE
    v_dia date := (localtimestamp - interval '6 hours')::date;
    v_linha rest_sequencia_producao%ROWTYPE;
    v_numero integer;
BEGIN
    SELECT * INTO v_linha FROM rest_sequencia_producao WHERE id = 1 FOR UPDATE;
    IF NOT FOUND THEN
        INSERT INTO rest_sequencia_producao (id, dia, ultimo) VALUES (1, NULL, 0)
            ON CONFLICT (id) DO NOTHING;
        SELECT * INTO v_linha FROM rest_sequencia_producao WHERE id = 1 FOR UPDATE;
    END IF;
    IF v_linha.dia IS NULL OR v_linha.dia <> v_dia OR v_linha.ultimo >= 9999 THEN
        v_numero := 10 + floor(random() * 90)::integer;
    ELSE
        v_numero := v_linha.ultimo + 1 + floor(random() * least(15, 9999 - v_linha.ultimo))::integer;
    END IF;
    UPDATE rest_sequencia_producao SET dia = v_dia, ultimo = v_numero WHERE id = 1;
    RETURN v_numero;
END
$$;

-- Pickup number of a table order's batch: the items sent to production
-- together share one number; a repeated print of the batch gets the same
-- number with novo false.
CREATE OR REPLACE FUNCTION fn_rest_sequencia_producao(p_codpedido integer,
                                                      OUT numero integer, OUT novo boolean)
LANGUAGE plpgsql AS
$$
DECLARE
    v_itens integer[];
BEGIN
    novo := false;
    SELECT array_agg(sequencia) INTO v_itens
      FROM (SELECT sequencia FROM produtopedido
             WHERE codpedido = p_codpedido AND impressao = '0' AND sequenciaproducao IS NULL
             ORDER BY sequencia
               FOR UPDATE) s;
    IF v_itens IS NULL THEN
        SELECT max(sequenciaproducao) INTO numero
          FROM produtopedido WHERE codpedido = p_codpedido AND impressao = '0';
        RETURN;
    END IF;
    numero := fn_rest_proxima_senha();
    UPDATE produtopedido SET sequenciaproducao = numero WHERE sequencia = ANY (v_itens);
    novo := true;
END
$$;

-- Pickup number of a counter order, given once.
CREATE OR REPLACE FUNCTION fn_rest_senha_balcao(p_codentrega integer, p_gerar boolean,
                                                OUT numero integer, OUT novo boolean)
LANGUAGE plpgsql AS
$$
BEGIN
    novo := false;
    SELECT sequenciaproducao INTO numero FROM entrega WHERE codentrega = p_codentrega;
    IF numero IS NOT NULL OR NOT coalesce(p_gerar, false) THEN
        RETURN;
    END IF;
    SELECT sequenciaproducao INTO numero FROM entrega WHERE codentrega = p_codentrega FOR UPDATE;
    IF NOT FOUND OR numero IS NOT NULL THEN
        RETURN;
    END IF;
    numero := fn_rest_proxima_senha();
    UPDATE entrega SET sequenciaproducao = numero WHERE codentrega = p_codentrega;
    novo := true;
END
$$;

-- The queue reads: pending items of an order, pending items of a delivery,
-- pending transfers and bill requests.
CREATE INDEX IF NOT EXISTS produtopedido_fila_idx ON produtopedido (codpedido, impressao)
    WHERE impressao IN ('0', '2');
CREATE INDEX IF NOT EXISTS produtoentrega_fila_idx ON produtoentrega (codentrega)
    WHERE impressao IS NULL;
CREATE INDEX IF NOT EXISTS transfmesaimpressao_fila_idx ON transfmesaimpressao (codtransf)
    WHERE impressao = 0;
CREATE INDEX IF NOT EXISTS solicitacaoconta_fila_idx ON solicitacaoconta (codpedido)
    WHERE impressao = 0;

-- Quantity as production guides and bills print it: a whole number without
-- decimals, else up to four decimals with a comma ("0,5").
CREATE OR REPLACE FUNCTION fn_impressao_qtd(p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS
$$
    SELECT CASE WHEN p IS NULL THEN '0'
                WHEN p = trunc(p) THEN trunc(p)::bigint::text
                ELSE replace(rtrim(rtrim(round(p, 4)::text, '0'), '.'), '.', ',') END
$$;

-- Notes of a production block: the add-on text the old screens appended
-- ("Acréscimos: ...") goes when the block lists its add-ons itself.
CREATE OR REPLACE FUNCTION fn_impressao_obs_sem_acrescimo(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS
$$
    SELECT rtrim(regexp_replace(coalesce(p, ''), 'acr[eé]sc\w*\s*:.*$', '', 'i'), E' \t\r\n')
$$;
