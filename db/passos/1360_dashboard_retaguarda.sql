-- Back-office documents for the cloud dashboard: issued sales and sales
-- orders, their items and their payments, read as one row each by the
-- back-office snapshot and the sweep. Plus the columns and tables they read.

-- The sale's NF-e rows; the latest one (highest codnfe) carries the key.
CREATE TABLE IF NOT EXISTS nfe (
    codnfe serial PRIMARY KEY
);
ALTER TABLE nfe
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS idnfe varchar(50),
    ADD COLUMN IF NOT EXISTS numeroprotocolo varchar(20);
CREATE INDEX IF NOT EXISTS nfe_codvenda_idx ON nfe (codvenda);

-- Payments of a sales order.
CREATE TABLE IF NOT EXISTS pgtopedidovenda (
    codpgtopedidovenda serial PRIMARY KEY
);
ALTER TABLE pgtopedidovenda
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valorpagamento numeric(15,4),
    ADD COLUMN IF NOT EXISTS troco numeric(15,4);
CREATE INDEX IF NOT EXISTS pgtopedidovenda_codpedidovenda_idx ON pgtopedidovenda (codpedidovenda);

ALTER TABLE venda
    ADD COLUMN IF NOT EXISTS devcodcompra integer;
ALTER TABLE pedidovenda
    ADD COLUMN IF NOT EXISTS horafechamento time,
    ADD COLUMN IF NOT EXISTS valorfrete numeric(15,4),
    ADD COLUMN IF NOT EXISTS totalservico numeric(15,4),
    ADD COLUMN IF NOT EXISTS entrada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pedidotroca boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pedidobrinde boolean DEFAULT false;
ALTER TABLE produtopedidovenda
    ADD COLUMN IF NOT EXISTS cancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS bonificacao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS brinde boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS troca boolean DEFAULT false;

-- An order is invoiced when a valid sale names it by any of three columns.
CREATE INDEX IF NOT EXISTS venda_codpedido_idx ON venda (codpedido);
CREATE INDEX IF NOT EXISTS venda_codpedidovenda_idx ON venda (codpedidovenda);
CREATE INDEX IF NOT EXISTS venda_codvendaorigemcontigencia_idx ON venda (codvendaorigemcontigencia)
    WHERE codvendaorigemcontigencia IS NOT NULL;
CREATE INDEX IF NOT EXISTS contasareceber_codpedidovenda_idx ON contasareceber (codpedidovenda);
CREATE INDEX IF NOT EXISTS produtopedidovenda_codpedidovenda_idx ON produtopedidovenda (codpedidovenda);
CREATE INDEX IF NOT EXISTS cupomimportado_codvendaecf_idx ON cupomimportado (codvendaecf);

-- The CFOPs that are sales.
CREATE OR REPLACE VIEW vw_dashboard_retaguarda_cfop_venda AS
SELECT c.codcfop
  FROM cfop c
 WHERE c.codigo BETWEEN 5101 AND 5125
    OR c.codigo BETWEEN 6101 AND 6125
    OR c.codigo BETWEEN 7101 AND 7127
    OR c.codigo BETWEEN 5401 AND 5405
    OR c.codigo BETWEEN 6401 AND 6404
    OR c.codigo BETWEEN 5651 AND 5656
    OR c.codigo BETWEEN 6651 AND 6656
    OR c.codigo IN (5667, 6667);

-- Sales that count as issued.
CREATE OR REPLACE VIEW vw_dashboard_retaguarda_venda_valida AS
SELECT v.codvenda, v.codpedido, v.codpedidovenda
  FROM venda v
  JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
 WHERE (TRIM(ms.modelo) IN ('55', '65') AND v.dfe_status IN ('Transmitida', 'Contingência'))
    OR (TRIM(ms.modelo) = '0' AND v.dfe_status = 'Fechado')
    OR (TRIM(ms.modelo) IN ('2D', '01', '02') AND COALESCE(TRIM(v.dfe_status), '') = '');

CREATE OR REPLACE VIEW vw_dashboard_retaguarda_documento AS
SELECT 'VENDA'::varchar(10) AS documento,
       (CASE TRIM(ms.modelo) WHEN '55' THEN 'NFE' WHEN '2D' THEN 'ECF' ELSE 'NF_PAPEL' END)::varchar(20) AS tipo,
       v.codvenda AS codigo,
       v.dataemisao AS data_documento,
       LEFT(v.horaemissao, 8)::varchar(8) AS hora_documento,
       v.codcliente,
       COALESCE(NULLIF(TRIM(cl.razaosocialnome), ''), NULLIF(TRIM(v.nome), ''), 'Consumidor Final')::varchar(255)
           AS cliente,
       v.codvendedor,
       COALESCE(TRIM(fv.nome), '')::varchar(255) AS vendedor,
       v.codformapagamento,
       (CASE WHEN TRIM(ms.modelo) <> '55' THEN 'EMITIDA'
             WHEN v.dfe_status = 'Cancelada' THEN 'CANCELADA'
             WHEN v.dfe_status = 'Contingência' THEN 'CONTINGENCIA'
             ELSE 'TRANSMITIDA' END)::varchar(60) AS status_movimento,
       NOT (TRIM(ms.modelo) = '55' AND v.dfe_status = 'Cancelada') AS valida,
       (TRIM(ms.modelo) = '55' AND v.dfe_status = 'Cancelada') AS cancelado,
       -- items outside the sales CFOPs are not sold, unless none is a sale
       COALESCE(v.valortotalnf, 0) - CASE WHEN it.ativos_venda > 0 THEN it.valor_fora ELSE 0 END
           AS valor_venda,
       COALESCE(v.valortotalproduto, 0) AS valor_produtos,
       CASE WHEN v.descontoacrescimoproduto < 0 THEN -v.descontoacrescimoproduto ELSE 0 END AS valor_desconto,
       GREATEST(COALESCE(v.descontoacrescimoproduto, 0), 0) + COALESCE(v.acrescimo, 0) AS valor_acrescimo,
       COALESCE(v.valorfrete, 0) AS valor_frete,
       COALESCE(TRIM(ms.modelo), '')::varchar(10) AS modelo,
       COALESCE(TRIM(ms.serie), '')::varchar(10) AS serie,
       v.numeronf AS numero,
       nf.idnfe::varchar(60) AS chave,
       nf.numeroprotocolo::varchar(60) AS protocolo,
       CASE WHEN COALESCE(v.codpedidovenda, 0) <> 0 THEN v.codpedidovenda ELSE v.codpedido END AS codpedidovenda
  FROM venda v
  JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cliente cl ON cl.codcliente = v.codcliente
  LEFT JOIN vendedor vd ON vd.codvendedor = v.codvendedor
  LEFT JOIN funcionario fv ON fv.codfuncionario = vd.codfuncionario
 CROSS JOIN LATERAL (
       SELECT COUNT(*) AS ativos,
              COUNT(cv.codcfop) AS ativos_venda,
              COALESCE(SUM(COALESCE(pv.valortotal, 0) - COALESCE(pv.desconto, 0) + COALESCE(pv.acrescimo, 0))
                           FILTER (WHERE cv.codcfop IS NULL), 0) AS valor_fora
         FROM produtovenda pv
         LEFT JOIN vw_dashboard_retaguarda_cfop_venda cv ON cv.codcfop = pv.codcfop
        WHERE pv.codvenda = v.codvenda AND pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL) it
  LEFT JOIN LATERAL (
       SELECT n.idnfe, n.numeroprotocolo FROM nfe n WHERE n.codvenda = v.codvenda ORDER BY n.codnfe DESC LIMIT 1) nf
       ON true
 WHERE ((TRIM(ms.modelo) = '55' AND v.dfe_status IN ('Transmitida', 'Contingência', 'Cancelada'))
        OR (TRIM(ms.modelo) IN ('01', '02', '2D') AND COALESCE(TRIM(v.dfe_status), '') = ''))
   AND COALESCE(v.devcodcompra, 0) = 0
   AND NULLIF(TRIM(v.tpnfdebito), '') IS NULL
   AND (it.ativos_venda > 0
        OR (it.ativos = 0 AND v.codcfop IN (SELECT codcfop FROM vw_dashboard_retaguarda_cfop_venda)))
   -- an NF-e that merely repeats a coupon already counted as a sale
   AND NOT (TRIM(ms.modelo) = '55' AND (
        EXISTS (SELECT 1
                  FROM cupomimportado ci
                  JOIN vw_dashboard_retaguarda_venda_valida cvv ON cvv.codvenda = ci.codvendaecf
                 WHERE ci.codvendanf = v.codvenda AND ci.importadocompra IS NOT TRUE)
        OR EXISTS (SELECT 1
                     FROM produtovenda pc
                     JOIN cupomimportado ci ON ci.codcupomimportado = pc.codcupomimportado
                     JOIN vw_dashboard_retaguarda_venda_valida cvv ON cvv.codvenda = ci.codvendaecf
                    WHERE pc.codvenda = v.codvenda AND pc.statusatualizado IS NULL
                      AND pc.datahoracancelamento IS NULL AND ci.importadocompra IS NOT TRUE)))
   -- a sale re-issued from contingency counts once, as the new one
   AND NOT EXISTS (SELECT 1
                     FROM venda o
                    WHERE o.codvendaorigemcontigencia = v.codvenda AND o.codvenda <> v.codvenda
                      AND o.dfe_status IN ('Transmitida', 'Contingência'))
UNION ALL
SELECT 'PEDIDO'::varchar(10),
       'PEDIDO'::varchar(20),
       p.codpedidovenda,
       CASE WHEN TRIM(p.tipo) = 'A' THEN COALESCE(p.dataentrega, p.datapedido::date) ELSE p.datapedido::date END,
       TO_CHAR(CASE WHEN TRIM(p.tipo) = 'A' THEN COALESCE(p.horafechamento, p.horapedido) ELSE p.horapedido END,
               'HH24:MI:SS')::varchar(8),
       p.codcliente,
       COALESCE(NULLIF(TRIM(cl.razaosocialnome), ''), 'Consumidor Final')::varchar(255),
       p.codvendedor,
       COALESCE(TRIM(fv.nome), '')::varchar(255),
       p.codformapagamento,
       (CASE WHEN st.faturado THEN 'FATURADO'
             WHEN st.fechado THEN 'FECHADO'
             WHEN TRIM(p.status) = 'C' THEN 'CANCELADO'
             ELSE 'ABERTO' END)::varchar(60),
       st.fechado AND NOT st.faturado,
       COALESCE(TRIM(p.status) = 'C', false) AND NOT st.faturado,
       -- gifts, bonuses and exchanges take their share of the goods' value
       COALESCE(p.valortotalpedido, 0)
           - CASE WHEN COALESCE(it.total, 0) = 0 THEN 0
                  ELSE COALESCE(it.brindes, 0)
                       * (COALESCE(p.valortotalpedido, 0) - COALESCE(p.taxadeentrega, 0) - COALESCE(p.totalservico, 0))
                       / it.total END,
       COALESCE(p.valortotalprodutos, 0),
       COALESCE(p.desconto, 0),
       COALESCE(p.acrescimo, 0),
       COALESCE(p.valorfrete, 0),
       (CASE WHEN TRIM(p.tipo) = 'A' THEN 'OS' ELSE 'PV' END)::varchar(10),
       ''::varchar(10),
       p.codpedidovenda,
       NULL::varchar(60),
       NULL::varchar(60),
       p.codpedidovenda
  FROM pedidovenda p
  LEFT JOIN cliente cl ON cl.codcliente = p.codcliente
  LEFT JOIN vendedor vd ON vd.codvendedor = p.codvendedor
  LEFT JOIN funcionario fv ON fv.codfuncionario = vd.codfuncionario
 CROSS JOIN LATERAL (
       SELECT COALESCE((TRIM(p.tipo) = 'A' AND TRIM(p.status) IN ('F', 'CR'))
                       OR (TRIM(p.tipo) = 'P' AND TRIM(p.status) IN ('F', 'M', 'E')), false) AS fechado,
              (EXISTS (SELECT 1 FROM vw_dashboard_retaguarda_venda_valida vv WHERE vv.codpedido = p.codpedidovenda)
               OR EXISTS (SELECT 1 FROM vw_dashboard_retaguarda_venda_valida vv
                           WHERE vv.codpedidovenda = p.codpedidovenda AND vv.codpedidovenda <> 0)
               OR EXISTS (SELECT 1 FROM vw_dashboard_retaguarda_venda_valida vv WHERE vv.codvenda = p.codvenda))
                  AS faturado) st
 CROSS JOIN LATERAL (
       SELECT SUM(COALESCE(i.valortotal, 0)) AS total,
              SUM(COALESCE(i.valortotal, 0)) FILTER (WHERE i.bonificacao OR i.brinde OR i.troca) AS brindes
         FROM produtopedidovenda i
        WHERE i.codpedidovenda = p.codpedidovenda AND i.cancelado IS NOT TRUE) it
 WHERE ((TRIM(p.tipo) = 'P' AND p.entrada IS NOT TRUE) OR TRIM(p.tipo) = 'A')
   AND p.pedidotroca IS NOT TRUE
   AND p.pedidobrinde IS NOT TRUE
   AND p.tipobonificacaoapp IS NOT TRUE;

CREATE OR REPLACE VIEW vw_dashboard_retaguarda_item AS
SELECT 'VENDA'::varchar(10) AS documento,
       pv.codvenda AS codigo,
       pv.sequencia,
       COALESCE(pv.codproduto, 0) AS codproduto,
       COALESCE(pr.descricao, '')::varchar(255) AS descricao,
       COALESCE(pr.codgrupo, 0) AS codgrupo,
       COALESCE(g.nomegrupo, '')::varchar(120) AS grupo,
       COALESCE(pr.unidademedida, '')::varchar(20) AS unidade,
       COALESCE(pv.quantidade, 0)::numeric(18,4) AS quantidade,
       COALESCE(pv.valorunitario, 0)::numeric(18,4) AS valor_unitario,
       COALESCE(pv.valortotal, 0)::numeric(18,4) AS valor_total,
       COALESCE(pv.desconto, 0)::numeric(18,4) AS desconto,
       COALESCE(pv.acrescimo, 0)::numeric(18,4) AS acrescimo
  FROM produtovenda pv
  JOIN vw_dashboard_retaguarda_cfop_venda cv ON cv.codcfop = pv.codcfop
  LEFT JOIN produto pr ON pr.codproduto = pv.codproduto
  LEFT JOIN grupo g ON g.codgrupo = pr.codgrupo
 WHERE pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL
UNION ALL
SELECT 'PEDIDO'::varchar(10),
       i.codpedidovenda,
       i.codprodutopedidovenda,
       COALESCE(i.codproduto, 0),
       COALESCE(pr.descricao, '')::varchar(255),
       COALESCE(pr.codgrupo, 0),
       COALESCE(g.nomegrupo, '')::varchar(120),
       COALESCE(pr.unidademedida, '')::varchar(20),
       COALESCE(i.quantidade, 0)::numeric(18,4),
       COALESCE(i.valorunitario, 0)::numeric(18,4),
       COALESCE(i.valortotal, 0)::numeric(18,4),
       COALESCE(i.descontoitem, 0)::numeric(18,4),
       COALESCE(i.acrescimoitem, 0)::numeric(18,4)
  FROM produtopedidovenda i
  LEFT JOIN produto pr ON pr.codproduto = i.codproduto
  LEFT JOIN grupo g ON g.codgrupo = pr.codgrupo
 WHERE i.cancelado IS NOT TRUE
   AND i.bonificacao IS NOT TRUE AND i.brinde IS NOT TRUE AND i.troca IS NOT TRUE;

-- Payments. Rows with ratear carry a weight: the snapshot spreads the
-- document's value over them.
CREATE OR REPLACE VIEW vw_dashboard_retaguarda_pagamento AS
SELECT 'VENDA'::varchar(10) AS documento,
       p.codvenda AS codigo,
       'ECF_POS'::varchar(20) AS origem_pagamento,
       p.codpgtomovimentoecf AS sequencia,
       p.codformapagamento,
       COALESCE(NULLIF(TRIM(fp.descricao), ''), TRIM(p.formapagamento), '')::varchar(255) AS forma_pagamento,
       false AS ratear,
       (COALESCE(p.valorpago, 0) - COALESCE(p.troco, 0))::numeric(18,4) AS valor,
       COALESCE(p.troco, 0)::numeric(18,4) AS troco,
       ''::varchar(20) AS parcela,
       NULL::timestamp AS data_vencimento,
       p.datahora AS data_pagamento
  FROM pgtomovimentoecf p
  LEFT JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento
 WHERE COALESCE(p.estorno, 'N') = 'N' AND p.cancelado IS NOT TRUE
UNION ALL
SELECT 'VENDA', cr.codvenda, 'FATURADO_CR', cr.codcontasarecebeer,
       COALESCE(cr.codformapagamento, 1),
       COALESCE(NULLIF(TRIM(fp.descricao), ''), 'À PRAZO / FATURADO'),
       true, COALESCE(cr.valor, 0), 0, COALESCE(cr.parcela::text, ''), cr.datavencimento::timestamp, NULL::timestamp
  FROM contasareceber cr
  LEFT JOIN formapagamento fp ON fp.codformapagamento = COALESCE(cr.codformapagamento, 1)
 WHERE cr.codvenda IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM pgtomovimentoecf p
                    WHERE p.codvenda = cr.codvenda AND COALESCE(p.estorno, 'N') = 'N' AND p.cancelado IS NOT TRUE)
UNION ALL
SELECT 'VENDA', v.codvenda, 'VENDA_DIRETA', v.codvenda,
       COALESCE(v.codformapagamento, 1),
       COALESCE(NULLIF(TRIM(fp.descricao), ''), 'DINHEIRO'),
       true, 1, 0, '', NULL::timestamp, NULL::timestamp
  FROM venda v
  LEFT JOIN formapagamento fp ON fp.codformapagamento = COALESCE(v.codformapagamento, 1)
 WHERE NOT EXISTS (SELECT 1 FROM pgtomovimentoecf p
                    WHERE p.codvenda = v.codvenda AND COALESCE(p.estorno, 'N') = 'N' AND p.cancelado IS NOT TRUE)
   AND NOT EXISTS (SELECT 1 FROM contasareceber cr WHERE cr.codvenda = v.codvenda)
UNION ALL
SELECT 'PEDIDO', pp.codpedidovenda, 'PEDIDO_PGTO', pp.codpgtopedidovenda,
       COALESCE(pp.codformapagamento, p.codformapagamento, 1),
       COALESCE(TRIM(fp.descricao), ''),
       true, COALESCE(pp.valorpagamento, 0) - COALESCE(pp.troco, 0), COALESCE(pp.troco, 0), '',
       NULL::timestamp, NULL::timestamp
  FROM pgtopedidovenda pp
  LEFT JOIN pedidovenda p ON p.codpedidovenda = pp.codpedidovenda
  LEFT JOIN formapagamento fp ON fp.codformapagamento = COALESCE(pp.codformapagamento, p.codformapagamento, 1)
UNION ALL
SELECT 'PEDIDO', cr.codpedidovenda, 'FATURADO_CR', cr.codcontasarecebeer,
       COALESCE(cr.codformapagamento, 1),
       COALESCE(NULLIF(TRIM(fp.descricao), ''), 'À PRAZO / FATURADO'),
       true, COALESCE(cr.valor, 0), 0, COALESCE(cr.parcela::text, ''), cr.datavencimento::timestamp, NULL::timestamp
  FROM contasareceber cr
  LEFT JOIN formapagamento fp ON fp.codformapagamento = COALESCE(cr.codformapagamento, 1)
 WHERE cr.codpedidovenda IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM pgtopedidovenda pp WHERE pp.codpedidovenda = cr.codpedidovenda)
   -- the remainder of a partly paid receivable repeats part of its value
   AND NOT EXISTS (SELECT 1 FROM contasareceber o
                    WHERE o.codcontasarecebeer = cr.resto AND o.codcontasarecebeer <> cr.codcontasarecebeer
                      AND o.codpedidovenda = cr.codpedidovenda)
UNION ALL
SELECT 'PEDIDO', p.codpedidovenda, 'PEDIDO_DIRETO', p.codpedidovenda,
       COALESCE(p.codformapagamento, 1),
       COALESCE(TRIM(fp.descricao), ''),
       true, 1, 0, '', NULL::timestamp, NULL::timestamp
  FROM pedidovenda p
  LEFT JOIN formapagamento fp ON fp.codformapagamento = COALESCE(p.codformapagamento, 1)
 WHERE NOT EXISTS (SELECT 1 FROM pgtopedidovenda pp WHERE pp.codpedidovenda = p.codpedidovenda)
   AND NOT EXISTS (SELECT 1 FROM contasareceber cr WHERE cr.codpedidovenda = p.codpedidovenda);
