-- Restaurant page of the dashboard: the counter's default customer (kept out
-- of the identified customers) and the indexes its period windows use.
ALTER TABLE configuracao ADD COLUMN IF NOT EXISTS clientepadraobalcao integer;
ALTER TABLE configuracao2 ADD COLUMN IF NOT EXISTS app_codcliente_padrao integer;

CREATE INDEX IF NOT EXISTS pedido_datahorafechamento_idx ON pedido (datahorafechamento);
CREATE INDEX IF NOT EXISTS pedido_datahoraabertura_idx ON pedido (datahoraabertura);
CREATE INDEX IF NOT EXISTS entrega_datahorafechamento_idx ON entrega (datahorafechamento);
CREATE INDEX IF NOT EXISTS entrega_datahorasolicitacao_idx ON entrega (datahorasolicitacao);
CREATE INDEX IF NOT EXISTS produtopedido_codpedido_idx ON produtopedido (codpedido);
CREATE INDEX IF NOT EXISTS produtoentrega_codentrega_idx ON produtoentrega (codentrega);
