-- The dashboard's promotions page: whether a promotion has started or ended,
-- the normal and the promotional price of each product, and, on each live
-- sale line, its key and the unit price charged, compared with both.

ALTER TABLE promocao
    ADD COLUMN IF NOT EXISTS status boolean;
ALTER TABLE promocaoproduto
    ADD COLUMN IF NOT EXISTS precoantigo numeric(15,4),
    ADD COLUMN IF NOT EXISTS precopromocao numeric(15,4);

-- The same view with two columns added at its end; a line stored without a
-- unit price was charged its total over its quantity.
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
       COALESCE(pv.valoricms, 0) AS valor_icms_item,
       pv.sequencia AS item_sequencia,
       COALESCE(pv.valorunitario, CASE WHEN pv.quantidade > 0 THEN pv.valortotal / pv.quantidade END)
           AS valor_unitario
  FROM produtovenda pv
  JOIN venda v ON v.codvenda = pv.codvenda
  LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
  LEFT JOIN cfop cf ON cf.codcfop = v.codcfop
  LEFT JOIN produto p ON p.codproduto = pv.codproduto
  LEFT JOIN grupo g ON g.codgrupo = p.codgrupo
  LEFT JOIN setor s ON s.codsetor = g.codsetor
 WHERE pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL;
