-- The dashboard's source of sales figures: one row per sale, per live item and
-- per payment, plus the columns and indexes its queries read.

CREATE TABLE IF NOT EXISTS cupomimportado (
    codcupomimportado serial PRIMARY KEY
);
ALTER TABLE cupomimportado
    ADD COLUMN IF NOT EXISTS codvendaecf integer,
    ADD COLUMN IF NOT EXISTS codvendanf integer,
    ADD COLUMN IF NOT EXISTS importadocompra boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS cupomimportado_codvendanf_idx ON cupomimportado (codvendanf);

ALTER TABLE venda
    ADD COLUMN IF NOT EXISTS tpnfdebito varchar(2),
    ADD COLUMN IF NOT EXISTS acrescimo numeric(15,4);
ALTER TABLE produtovenda
    ADD COLUMN IF NOT EXISTS codcupomimportado integer;
ALTER TABLE pgtomovimentoecf
    ADD COLUMN IF NOT EXISTS estorno varchar(1) DEFAULT 'N';

CREATE TABLE IF NOT EXISTS compra (
    codcompra serial PRIMARY KEY
);
ALTER TABLE compra
    ADD COLUMN IF NOT EXISTS codfornecedor integer,
    ADD COLUMN IF NOT EXISTS numeronf integer,
    ADD COLUMN IF NOT EXISTS dataentrada date,
    ADD COLUMN IF NOT EXISTS valortotalnf numeric(15,4);
CREATE INDEX IF NOT EXISTS compra_dataentrada_idx ON compra (dataentrada);

ALTER TABLE fornecedor
    ADD COLUMN IF NOT EXISTS nomefantasia varchar(100),
    ADD COLUMN IF NOT EXISTS naoinfluenciarbi boolean DEFAULT false;
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS naoinfluenciarbi boolean DEFAULT false;
ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS naoinfluenciarbi boolean DEFAULT false;
ALTER TABLE contasapagar
    ADD COLUMN IF NOT EXISTS valorresto numeric(15,4) DEFAULT 0;
ALTER TABLE livrocaixa
    ADD COLUMN IF NOT EXISTS codplanoconta integer;

CREATE INDEX IF NOT EXISTS venda_dataemisao_idx ON venda (dataemisao);
CREATE INDEX IF NOT EXISTS contasareceber_codvenda_idx ON contasareceber (codvenda);
-- The excluded-sales block starts from the few methods kept out of the dashboard.
CREATE INDEX IF NOT EXISTS pgtomovimentoecf_codformapagamento_idx ON pgtomovimentoecf (codformapagamento);
CREATE INDEX IF NOT EXISTS contasareceber_codformapagamento_idx ON contasareceber (codformapagamento);
CREATE INDEX IF NOT EXISTS produtovenda_codcupomimportado_idx ON produtovenda (codcupomimportado)
    WHERE codcupomimportado > 0;
CREATE INDEX IF NOT EXISTS livrocaixa_datalancamento_idx ON livrocaixa (datalancamento);
CREATE INDEX IF NOT EXISTS contasapagar_datapagamento_idx ON contasapagar (datapagamento);
CREATE INDEX IF NOT EXISTS contasareceber_datarecebido_idx ON contasareceber (datarecebido);

-- A sale counts unless its CFOP is one of the returns, transfers, remittances
-- and other movements that are not sales.
CREATE OR REPLACE FUNCTION bi_cfop_efetivo(codigo integer) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$
    SELECT codigo IS NULL OR codigo = 0 OR codigo NOT IN (
        1200, 2200, 1201, 2201, 1202, 2202, 1203, 2203, 1204, 2204, 1208, 2208, 1209, 2209,
        1410, 2410, 1411, 2411, 5929, 6929, 5927, 6927, 5915, 6915, 5202, 6202, 5411, 6411,
        5949, 6949, 5409, 5152)
$$;

CREATE OR REPLACE VIEW vw_vendas_consolidadas AS
SELECT v.codvenda,
       v.dataemisao AS data_emissao,
       v.horasaida AS hora_saida,
       v.dfe_status AS status_venda,
       ms.modelo AS modelo_fiscal,
       bi_cfop_efetivo(cf.codigo) AS eh_venda_efetiva,
       COALESCE(v.valortotalnf, 0) AS valor_total_liquido,
       CASE WHEN v.descontoacrescimoproduto < 0 THEN -v.descontoacrescimoproduto ELSE 0 END
           AS valor_desconto_cabecalho,
       GREATEST(COALESCE(v.descontoacrescimoproduto, 0), 0) + COALESCE(v.acrescimo, 0)
           AS valor_acrescimo_cabecalho,
       COALESCE(v.descontoitens, 0) AS valor_desconto_itens,
       COALESCE(v.acrescimoitens, 0) AS valor_acrescimo_itens,
       v.codcaixa,
       cx.numerocaixa AS numero_ecf_caixa,
       v.codoperador,
       op.nome AS nome_operador,
       v.codvendedor,
       vd.nome AS nome_vendedor,
       v.codcliente,
       cl.razaosocialnome AS nome_cliente
  FROM venda v
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN caixa cx ON cx.codcaixa = v.codcaixa
  LEFT JOIN funcionario op ON op.codfuncionario = v.codoperador
  LEFT JOIN vendedor vd ON vd.codvendedor = v.codvendedor
  LEFT JOIN cliente cl ON cl.codcliente = v.codcliente;

CREATE OR REPLACE VIEW vw_vendas_itens_consolidados AS
SELECT pv.sequencia,
       v.codvenda,
       v.dataemisao AS data_emissao,
       v.horasaida AS hora_saida,
       v.dfe_status AS status_venda,
       ms.modelo AS modelo_fiscal,
       bi_cfop_efetivo(cf.codigo) AS eh_venda_efetiva,
       pv.codproduto,
       p.descricao AS descricao_produto,
       COALESCE(NULLIF(TRIM(g.nomegrupo), ''), 'SEM GRUPO') AS nome_grupo,
       COALESCE(NULLIF(TRIM(s.setor), ''), 'SEM SETOR') AS nome_setor,
       COALESCE(pv.quantidade, 0) AS quantidade,
       COALESCE(pv.valortotal, 0) - COALESCE(pv.descontoitem, 0) + COALESCE(pv.acrescimoitem, 0)
           AS valor_liquido_item,
       COALESCE(pv.quantidade, 0) * COALESCE(NULLIF(p.custoreal, 0), p.custodecompra, 0) AS custo_total_item,
       COALESCE(pv.valortotal, 0) - COALESCE(pv.descontoitem, 0) + COALESCE(pv.acrescimoitem, 0)
           - COALESCE(pv.quantidade, 0) * COALESCE(NULLIF(p.custoreal, 0), p.custodecompra, 0)
           AS lucro_bruto_item,
       pv.aliquotaicms,
       pv.cst AS cst_icms,
       COALESCE(pv.baseicms, 0) AS base_icms_item,
       COALESCE(pv.valoricms, 0) AS valor_icms_item
  FROM produtovenda pv
  JOIN venda v ON v.codvenda = pv.codvenda
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN produto p ON p.codproduto = pv.codproduto
  LEFT JOIN grupo g ON g.codgrupo = p.codgrupo
  LEFT JOIN setor s ON s.codsetor = g.codsetor
 WHERE pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL;

-- Payments: the till's, else the sale's instalments, else the sale itself.
-- Each branch joins venda itself so a date filter reaches its index.
CREATE OR REPLACE VIEW vw_vendas_pagamentos_consolidados AS
SELECT v.codvenda, v.dataemisao AS data_emissao, v.horasaida AS hora_saida, v.dfe_status AS status_venda,
       ms.modelo AS modelo_fiscal, bi_cfop_efetivo(cf.codigo) AS eh_venda_efetiva,
       'ECF'::text AS origem,
       COALESCE(fp.descricao, 'OUTROS')::varchar(60) AS descricao_forma_pagamento,
       COALESCE(p.valorpago, 0) - COALESCE(p.troco, 0) AS valor_liquido_pago,
       COALESCE(fp.naoinfluenciarbi, false) AS naoinfluenciarbi
  FROM venda v
  JOIN pgtomovimentoecf p ON p.codvenda = v.codvenda
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento
 WHERE p.cancelado IS NOT TRUE AND (p.estorno IS NULL OR p.estorno = 'N')
UNION ALL
SELECT v.codvenda, v.dataemisao, v.horasaida, v.dfe_status, ms.modelo, bi_cfop_efetivo(cf.codigo),
       'RECEBER'::text,
       COALESCE(fp.descricao, 'À PRAZO / FATURADO')::varchar(60),
       COALESCE(cr.valor, cr.valortotal, 0),
       COALESCE(fp.naoinfluenciarbi, false)
  FROM venda v
  JOIN contasareceber cr ON cr.codvenda = v.codvenda
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN formapagamento fp ON fp.codformapagamento = cr.codformapagamento
 WHERE NOT EXISTS (SELECT 1 FROM pgtomovimentoecf p WHERE p.codvenda = v.codvenda
                      AND p.cancelado IS NOT TRUE AND (p.estorno IS NULL OR p.estorno = 'N'))
UNION ALL
SELECT v.codvenda, v.dataemisao, v.horasaida, v.dfe_status, ms.modelo, bi_cfop_efetivo(cf.codigo),
       'VENDA'::text,
       COALESCE(fp.descricao, 'DINHEIRO')::varchar(60),
       COALESCE(v.valortotalnf, 0),
       COALESCE(fp.naoinfluenciarbi, false)
  FROM venda v
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN formapagamento fp ON fp.codformapagamento = v.codformapagamento
 WHERE NOT EXISTS (SELECT 1 FROM pgtomovimentoecf p WHERE p.codvenda = v.codvenda
                      AND p.cancelado IS NOT TRUE AND (p.estorno IS NULL OR p.estorno = 'N'))
   AND NOT EXISTS (SELECT 1 FROM contasareceber cr WHERE cr.codvenda = v.codvenda);

-- Brazilian number text for the dashboard's detail lines: 1.234 and 45,90.
CREATE OR REPLACE FUNCTION bi_numero(valor numeric, casas integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT TRANSLATE(TO_CHAR(ROUND(COALESCE(valor, 0), casas),
                             'FM999,999,999,999,990' || CASE WHEN casas > 0 THEN '.' || REPEAT('0', casas) ELSE '' END),
                     ',.', '.,')
$$;
