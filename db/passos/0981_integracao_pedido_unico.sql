-- One marketplace order row per store and platform order id: the receiver
-- and the import rely on it to never make the same order twice.
CREATE UNIQUE INDEX IF NOT EXISTS integracaodeliverypedido_loja_id_externo_uidx
    ON integracaodeliverypedido (codintegracaodeliveryloja, id_externo);
