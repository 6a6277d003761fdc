-- The customer picker counts each found customer's delivery orders and takes
-- the latest one while the operator types.
CREATE INDEX IF NOT EXISTS entrega_codcliente_data_idx ON entrega (codcliente, datahorasolicitacao);
