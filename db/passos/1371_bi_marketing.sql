-- Marketing page of the dashboard: a customer's first sale ever is one probe
-- of the customer and issue-date index; the restaurant windows by issue day.
CREATE INDEX IF NOT EXISTS venda_codcliente_dataemisao_idx ON venda (codcliente, dataemisao) WHERE codcliente > 0;
CREATE INDEX IF NOT EXISTS pedido_dataemisao_idx ON pedido (dataemisao);
