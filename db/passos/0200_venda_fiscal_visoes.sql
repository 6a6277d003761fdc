-- Columns the sale, fiscal and finance records read from other areas' tables
-- through their joins, and the views of the tax regime and the product tax
-- profile.

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS descricao text,
    ADD COLUMN IF NOT EXISTS codgrupo integer,
    ADD COLUMN IF NOT EXISTS codproduto_fachada integer,
    ADD COLUMN IF NOT EXISTS unidademedidatrib text,
    ADD COLUMN IF NOT EXISTS codigoanp text,
    ADD COLUMN IF NOT EXISTS descanp text,
    ADD COLUMN IF NOT EXISTS percentualglpderivadopetroleo numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentualgasnatual numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentualgastnaturalimportado numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorpartilhaglp numeric(15,4),
    ADD COLUMN IF NOT EXISTS registroms text,
    ADD COLUMN IF NOT EXISTS motivoisencao text,
    ADD COLUMN IF NOT EXISTS precorevista numeric(15,4),
    ADD COLUMN IF NOT EXISTS nomeimagemapi text,
    ADD COLUMN IF NOT EXISTS naoimportarprodutopedidopdv boolean,
    ADD COLUMN IF NOT EXISTS cst text,
    ADD COLUMN IF NOT EXISTS csosn text,
    ADD COLUMN IF NOT EXISTS aliquotaicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS codcfop integer,
    ADD COLUMN IF NOT EXISTS ncm varchar(8),
    ADD COLUMN IF NOT EXISTS cti varchar(3),
    ADD COLUMN IF NOT EXISTS cest varchar(7),
    ADD COLUMN IF NOT EXISTS unidademedida varchar(10),
    ADD COLUMN IF NOT EXISTS cclasstrib_nfce text;

ALTER TABLE cfop
    ADD COLUMN IF NOT EXISTS codigo integer,
    ADD COLUMN IF NOT EXISTS nomecfop text;

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS nomegrupo varchar(120);

ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS razaosocialnome text,
    ADD COLUMN IF NOT EXISTS cnpjcpf text,
    ADD COLUMN IF NOT EXISTS email text,
    ADD COLUMN IF NOT EXISTS telefone text;

ALTER TABLE funcionario
    ADD COLUMN IF NOT EXISTS nome varchar(41);

ALTER TABLE emitente
    ADD COLUMN IF NOT EXISTS razaosocial text,
    ADD COLUMN IF NOT EXISTS nomefantasia text,
    ADD COLUMN IF NOT EXISTS cep text,
    ADD COLUMN IF NOT EXISTS logradouro text,
    ADD COLUMN IF NOT EXISTS numero text,
    ADD COLUMN IF NOT EXISTS complemento text,
    ADD COLUMN IF NOT EXISTS bairro text,
    ADD COLUMN IF NOT EXISTS telefone text,
    ADD COLUMN IF NOT EXISTS cnpjcpf text,
    ADD COLUMN IF NOT EXISTS inscricaoestadualrg text,
    ADD COLUMN IF NOT EXISTS inscricaomunicipal text,
    ADD COLUMN IF NOT EXISTS cnaeprimario text,
    ADD COLUMN IF NOT EXISTS codultimomodelo integer,
    ADD COLUMN IF NOT EXISTS email text,
    ADD COLUMN IF NOT EXISTS codregime integer,
    ADD COLUMN IF NOT EXISTS excessofaturamento boolean,
    ADD COLUMN IF NOT EXISTS mei boolean;

ALTER TABLE cidade
    ADD COLUMN IF NOT EXISTS nomecidade text,
    ADD COLUMN IF NOT EXISTS uf text,
    ADD COLUMN IF NOT EXISTS codigomunicipio integer;

-- Tax regime code (CRT) of each emitter: 1 Simples Nacional, 2 Simples with the
-- revenue limit exceeded, 4 MEI, 3 normal regime.
CREATE OR REPLACE VIEW vcrtemitente AS
SELECT e.codemitente,
       CASE
           WHEN r.nome LIKE '%Simples%' AND NOT coalesce(e.excessofaturamento, false)
                AND NOT coalesce(e.mei, false) THEN 1
           WHEN r.nome LIKE '%Simples%' AND coalesce(e.excessofaturamento, false)
                AND NOT coalesce(e.mei, false) THEN 2
           WHEN r.nome LIKE '%Simples%' AND coalesce(e.mei, false)
                AND NOT coalesce(e.excessofaturamento, false) THEN 4
           ELSE 3
       END AS crt
FROM emitente e
LEFT JOIN regime r ON r.codregime = e.codregime;

-- Tax profile of each product for a new sale item; products whose resulting
-- CFOP is not registered are left out.
CREATE OR REPLACE VIEW vtribprodutopdv AS
SELECT p.codproduto,
       CASE WHEN cr.crt IN (1, 4) THEN p.csosn ELSE p.cst END::text AS cstcsosn,
       CASE WHEN cr.crt IN (1, 4) THEN 0 ELSE coalesce(p.aliquotaicms, 0) END AS aliquotaicms,
       x.codcfopsaida,
       trim(p.ncm)::text AS ncm,
       trim(p.cti)::text AS cti,
       trim(p.cest)::text AS cest,
       n.ncm::text AS ncmcorreto,
       (SELECT c.contingenciaforcada FROM configuracao c ORDER BY c.codconfiguracao LIMIT 1) AS contingenciaforcada,
       p.unidademedida::text AS unidademedida,
       p.cclasstrib_nfce::text AS cclasstrib_nfce
FROM produto p
LEFT JOIN (SELECT v.crt FROM vcrtemitente v ORDER BY v.codemitente LIMIT 1) cr ON true
CROSS JOIN LATERAL (
    SELECT CASE
               WHEN coalesce(p.codcfop, 0) > 0 THEN p.codcfop
               ELSE (SELECT a.codcfopsaida FROM aliquotaecf a
                     WHERE a.cti = p.cti AND a.aliquota = p.aliquotaicms
                     ORDER BY a.codaliquotaecf LIMIT 1)
           END AS codcfopsaida) x
LEFT JOIN LATERAL (SELECT trim(nc.ncm) AS ncm FROM ncm nc WHERE trim(nc.ncm) = trim(p.ncm) LIMIT 1) n ON true
WHERE EXISTS (SELECT 1 FROM cfop f WHERE f.codcfop = x.codcfopsaida);
