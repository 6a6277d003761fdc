-- Per open table: whether a valid main item is still held back from production.
CREATE OR REPLACE VIEW producao_pendente_mesa AS
SELECT m.codmesa,
       EXISTS (SELECT 1
                 FROM produtopedido pp
                WHERE pp.codpedido = m.codpedido
                  AND pp.situacao = 'Válido'
                  AND coalesce(pp.sequenciaacrescimo, 0) = 0
                  AND pp.impressao IS NULL) AS producaopendente
  FROM mesa m
 WHERE m.status = 'ABERTA'
   AND m.codpedido IS NOT NULL;

-- Per order not yet closed: what its partial payments paid, less change.
CREATE OR REPLACE VIEW mesa_total_pago AS
SELECT p.codpedido,
       sum(coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0)) AS totalpago
  FROM pedido p
  JOIN pagamentoparcial pg ON pg.codpedido = p.codpedido
 WHERE coalesce(p.fechado, false) = false
   AND coalesce(pg.cancelado, false) = false
 GROUP BY p.codpedido;

-- Customers with their address as one line of text.
CREATE OR REPLACE VIEW venderecocliente AS
SELECT c.codcliente,
       c.razaosocialnome,
       concat_ws(', ',
                 nullif(btrim(c.logradouro), ''),
                 nullif(btrim(c.numero), ''),
                 nullif(btrim(c.complemento), ''),
                 nullif(btrim(c.bairro), ''),
                 nullif(btrim(concat_ws(' - ', nullif(btrim(cid.nomecidade), ''), nullif(btrim(cid.uf), ''))), ''),
                 nullif(btrim(c.pontoreferencia), '')) AS endereco
  FROM cliente c
  LEFT JOIN cidade cid ON cid.codcidade = c.codcidade;
