-- Satisfaction survey columns of the send queue. The engine checks for
-- tratada_por to know that this step ran.
ALTER TABLE crm_envio
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS nota smallint,
    ADD COLUMN IF NOT EXISTS comentario text,
    ADD COLUMN IF NOT EXISTS ticket_vozzi varchar(40),
    ADD COLUMN IF NOT EXISTS tratada_em timestamp,
    ADD COLUMN IF NOT EXISTS tratada_por varchar(60);
