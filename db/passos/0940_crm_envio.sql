-- Send queue of the customer-relationship routines: one row per message sent
-- or per customer found with no way to be messaged. The status column carries
-- the state; every change is one statement conditioned on it, so several
-- workstations share the queue.
CREATE TABLE IF NOT EXISTS crm_envio (
    codcrmenvio serial NOT NULL,
    rotina varchar(20) NOT NULL,
    codcliente integer NOT NULL,
    referencia varchar(40) NOT NULL,
    status varchar(20) NOT NULL,
    telefone varchar(20),
    pedidos integer,
    ultimo_pedido date,
    ticket numeric(15,2),
    agendar_para timestamp,
    enviada_em timestamp,
    tentativas integer NOT NULL DEFAULT 0,
    mensagem text,
    erro varchar(500),
    resposta text,
    respondida_em timestamp,
    lida_em timestamp,
    created_at timestamp DEFAULT now(),
    updated_at timestamp DEFAULT now(),
    CONSTRAINT pk_crm_envio PRIMARY KEY (codcrmenvio)
);

CREATE UNIQUE INDEX IF NOT EXISTS uk_crm_envio_rotina_cliente_referencia
    ON crm_envio (rotina, codcliente, referencia);
CREATE INDEX IF NOT EXISTS idx_crm_envio_status_agendar ON crm_envio (status, agendar_para);
CREATE INDEX IF NOT EXISTS idx_crm_envio_enviada_em ON crm_envio (enviada_em);

-- The change stamp, to the second, kept by the database: an interrupted send
-- is recognised by how long its row has not changed.
DO $do$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'atualizar_timestamp') THEN
        CREATE FUNCTION atualizar_timestamp() RETURNS trigger
        LANGUAGE plpgsql AS $f$
        BEGIN
            NEW.updated_at := date_trunc('second', now());
            RETURN NEW;
        END
        $f$;
    END IF;
END
$do$;

DROP TRIGGER IF EXISTS tg_atualizar_timestamp_crm_envio ON crm_envio;
CREATE TRIGGER tg_atualizar_timestamp_crm_envio
    BEFORE UPDATE ON crm_envio
    FOR EACH ROW EXECUTE FUNCTION atualizar_timestamp();

-- A customer who answered asking to stop is never messaged again.
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS vozzi_bloquear_mensagens boolean,
    ADD COLUMN IF NOT EXISTS vozzi_bloqueio_motivo varchar(255);
