-- What the menu publication reads of the catalogue: the delivery flags and
-- limits of products and groups, sectors, bar codes, option groups, and the
-- product search view with the effective sale price (for a facade the lowest
-- price above 0 of its active sizes).

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS naoenviardelivery boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS produtoempromocao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS precopor numeric(15,4),
    ADD COLUMN IF NOT EXISTS qtddelivery numeric(15,4),
    ADD COLUMN IF NOT EXISTS observacaofixa varchar(255),
    ADD COLUMN IF NOT EXISTS dias_semana varchar(120),
    ADD COLUMN IF NOT EXISTS qtdminimacompra numeric(15,4),
    ADD COLUMN IF NOT EXISTS qtdmaximacompra numeric(15,4),
    ADD COLUMN IF NOT EXISTS qtdacrescimocompra numeric(15,4);

CREATE TABLE IF NOT EXISTS setor (
    codsetor serial PRIMARY KEY
);
ALTER TABLE setor
    ADD COLUMN IF NOT EXISTS setor varchar(80);

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS codsetor integer,
    ADD COLUMN IF NOT EXISTS dias_semana varchar(120),
    ADD COLUMN IF NOT EXISTS observacao varchar(255),
    ADD COLUMN IF NOT EXISTS naoenviardelivery boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS codigobarra (
    codcodigobarra serial PRIMARY KEY
);
ALTER TABLE codigobarra
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codigobarra varchar(60);
CREATE INDEX IF NOT EXISTS codigobarra_codproduto_idx ON codigobarra (codproduto);

CREATE TABLE IF NOT EXISTS grupoopcoes (
    codgrupoopcoes serial PRIMARY KEY
);
ALTER TABLE grupoopcoes
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS observacao varchar(255),
    ADD COLUMN IF NOT EXISTS exibirassistente boolean DEFAULT false;

CREATE INDEX IF NOT EXISTS produtogrupoadicionais_codproduto_idx ON produtogrupoadicionais (codproduto);
CREATE INDEX IF NOT EXISTS produto_codgrupo_idx ON produto (codgrupo);

-- An installation whose own scripts already made the view (with more columns)
-- keeps it: replacing it would fail on its column list.
DO $do$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_views WHERE viewname = 'vw_produto_pesquisa') THEN
        EXECUTE $v$
CREATE VIEW vw_produto_pesquisa AS
SELECT p.codproduto,
       CASE WHEN coalesce(p.eh_fachada, false)
            THEN coalesce((SELECT min(s.preco) FROM produto s
                            WHERE s.codproduto_fachada = p.codproduto
                              AND coalesce(s.inativo, false) = false
                              AND s.preco > 0), p.preco)
            ELSE p.preco END AS preco_efetivo,
       coalesce(p.eh_fachada, false) AS eh_fachada,
       coalesce(p.tem_adicionais, false) AS tem_adicionais
  FROM produto p
        $v$;
    END IF;
END
$do$;
