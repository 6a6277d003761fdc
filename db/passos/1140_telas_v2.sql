-- Settings read by the V2 table screens, the text formats their queries share
-- and the product search view with the columns the touch menu reads.

ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS mesaabertaprimeiro boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS utilizacodbarraprodimportado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restcancelaritemcomsenha boolean DEFAULT false;
ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS usar_tela_restaurante_v2 boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tempoatualizacao integer,
    ADD COLUMN IF NOT EXISTS naoinformaratendentemesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS naoinformarmotivocancelamentomesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restalterarvalorunitario boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS abrirmesacomusuariologado boolean DEFAULT false;
ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS foto bytea;

-- "R$ 1.234,50"
CREATE OR REPLACE FUNCTION texto_moeda_br(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
    SELECT 'R$ ' || translate(to_char(round(coalesce(v, 0), 2), 'FM999,999,999,990.00'), ',.', '.,')
$f$;

-- Up to `casas` decimals, trailing zeros dropped, decimal comma: 1.5 -> "1,5".
CREATE OR REPLACE FUNCTION texto_quantidade_br(v numeric, casas integer DEFAULT 4) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
    SELECT replace(rtrim(rtrim(round(coalesce(v, 0), casas)::text, '0'), '.'), '.', ',')
$f$;

-- The search view keeps its first four columns; the touch menu reads the
-- others. An installation's own view without them is replaced.
DO $do$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_views WHERE viewname = 'vw_produto_pesquisa')
       AND NOT EXISTS (SELECT 1 FROM information_schema.columns
                        WHERE table_name = 'vw_produto_pesquisa' AND column_name = 'codbarras_lista') THEN
        DROP VIEW vw_produto_pesquisa;
    END IF;
END
$do$;

CREATE OR REPLACE VIEW vw_produto_pesquisa AS
SELECT p.codproduto,
       CASE WHEN coalesce(p.eh_fachada, false)
            THEN coalesce((SELECT min(s.preco) FROM produto s
                            WHERE s.codproduto_fachada = p.codproduto
                              AND coalesce(s.inativo, false) = false
                              AND s.preco > 0), p.preco)
            ELSE p.preco END AS preco_efetivo,
       coalesce(p.eh_fachada, false) AS eh_fachada,
       coalesce(p.tem_adicionais, false) AS tem_adicionais,
       p.codalternativoa,
       p.descricao,
       p.unidademedida,
       coalesce(p.inativo, false) AS inativo,
       coalesce(p.exibirtablet, false) AS exibirtablet,
       p.codproduto_fachada,
       p.codgrupo,
       g.nomegrupo,
       coalesce(g.exibirgrupotablet, false) AS exibirgrupotablet,
       coalesce(g.ingresso, false) AS ingresso,
       p.posicao,
       p.qtdopcoes,
       p.codgrupoopcoes,
       (SELECT string_agg(c.codigo, ',' ORDER BY c.codigo)
          FROM (SELECT trim(b.codigobarra) AS codigo FROM codigobarra b WHERE b.codproduto = p.codproduto
                UNION
                SELECT trim(b.codbarras) FROM prod_barras b WHERE b.codproduto = p.codproduto) c
         WHERE c.codigo <> '') AS codbarras_lista
  FROM produto p
  LEFT JOIN grupo g ON g.codgrupo = p.codgrupo;
