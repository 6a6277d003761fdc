-- Marketplace stores and the links of marketplace items and payment forms to
-- local products and payment forms. The tables are shared with the
-- marketplace importer, which may have created them already.

CREATE TABLE IF NOT EXISTS integracaodeliveryloja (
    codintegracaodeliveryloja serial PRIMARY KEY
);
ALTER TABLE integracaodeliveryloja
    ADD COLUMN IF NOT EXISTS plataforma varchar(30),
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS codigo_externo_loja varchar(120),
    ADD COLUMN IF NOT EXISTS lojas_json text,
    ADD COLUMN IF NOT EXISTS ativo boolean NOT NULL DEFAULT true,
    ADD COLUMN IF NOT EXISTS url_base varchar(250),
    ADD COLUMN IF NOT EXISTS client_id varchar(200),
    ADD COLUMN IF NOT EXISTS client_secret text,
    ADD COLUMN IF NOT EXISTS api_key varchar(4000),
    ADD COLUMN IF NOT EXISTS access_token text,
    ADD COLUMN IF NOT EXISTS refresh_token text,
    ADD COLUMN IF NOT EXISTS user_code varchar(120),
    ADD COLUMN IF NOT EXISTS authorization_code text,
    ADD COLUMN IF NOT EXISTS authorization_code_verifier text,
    ADD COLUMN IF NOT EXISTS token_expira_em timestamp,
    ADD COLUMN IF NOT EXISTS intervalo_polling integer NOT NULL DEFAULT 30,
    ADD COLUMN IF NOT EXISTS aceitar_automatico boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS importar_automatico boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS validar_codproduto boolean NOT NULL DEFAULT true,
    ADD COLUMN IF NOT EXISTS catalogo_integrado boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS preco_envio varchar(10) NOT NULL DEFAULT 'VENDA',
    ADD COLUMN IF NOT EXISTS preco_zerado_usa_venda boolean NOT NULL DEFAULT true,
    ADD COLUMN IF NOT EXISTS enviar_produtos_automatico boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS intervalo_envio_produtos integer DEFAULT 30,
    ADD COLUMN IF NOT EXISTS ultimo_envio_produtos_em timestamp,
    ADD COLUMN IF NOT EXISTS ultimo_polling_em timestamp,
    ADD COLUMN IF NOT EXISTS proximo_polling_em timestamp,
    ADD COLUMN IF NOT EXISTS ultimo_status_api varchar(30),
    ADD COLUMN IF NOT EXISTS ultima_mensagem text,
    ADD COLUMN IF NOT EXISTS status_loja varchar(30),
    ADD COLUMN IF NOT EXISTS status_loja_msg varchar(250),
    ADD COLUMN IF NOT EXISTS status_loja_em timestamp,
    ADD COLUMN IF NOT EXISTS created_at timestamp NOT NULL DEFAULT now(),
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    -- while set and in the future, one terminal is renewing the store's token
    ADD COLUMN IF NOT EXISTS token_renovacao_ate timestamp;
ALTER TABLE integracaodeliveryloja ALTER COLUMN plataforma SET NOT NULL;
ALTER TABLE integracaodeliveryloja DROP CONSTRAINT IF EXISTS ck_integracaodeliveryloja_preco_envio;
ALTER TABLE integracaodeliveryloja ADD CONSTRAINT ck_integracaodeliveryloja_preco_envio
    CHECK (preco_envio IN ('VENDA', 'REVENDA', 'PMC'));
CREATE INDEX IF NOT EXISTS idx_integracaodeliveryloja_plataforma ON integracaodeliveryloja (plataforma);

CREATE TABLE IF NOT EXISTS integracaodeliverycardapio (
    codintegracaodeliverycardapio serial PRIMARY KEY
);
ALTER TABLE integracaodeliverycardapio
    ADD COLUMN IF NOT EXISTS codintegracaodeliveryloja integer NOT NULL
        REFERENCES integracaodeliveryloja (codintegracaodeliveryloja),
    ADD COLUMN IF NOT EXISTS plataforma varchar(30) NOT NULL,
    ADD COLUMN IF NOT EXISTS id_item_externo varchar(120) NOT NULL,
    ADD COLUMN IF NOT EXISTS nome_item_externo varchar(250),
    ADD COLUMN IF NOT EXISTS codigo_externo varchar(60),
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS produto_vianor varchar(250),
    ADD COLUMN IF NOT EXISTS status varchar(30) NOT NULL DEFAULT 'PENDENTE',
    ADD COLUMN IF NOT EXISTS atualizado_api boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ultima_mensagem_api text,
    ADD COLUMN IF NOT EXISTS atualizado_em timestamp;
DO $do$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'uq_integracaodeliverycardapio_loja_item') THEN
        ALTER TABLE integracaodeliverycardapio ADD CONSTRAINT uq_integracaodeliverycardapio_loja_item
            UNIQUE (codintegracaodeliveryloja, id_item_externo);
    END IF;
END
$do$;
CREATE INDEX IF NOT EXISTS idx_integracaodeliverycardapio_codproduto ON integracaodeliverycardapio (codproduto);
CREATE INDEX IF NOT EXISTS idx_integracaodeliverycardapio_status ON integracaodeliverycardapio (status);

CREATE TABLE IF NOT EXISTS integracaodeliveryformapagamento (
    codintegracaodeliveryformapagamento serial PRIMARY KEY
);
ALTER TABLE integracaodeliveryformapagamento
    ADD COLUMN IF NOT EXISTS codintegracaodeliveryloja integer,
    ADD COLUMN IF NOT EXISTS plataforma varchar(30),
    ADD COLUMN IF NOT EXISTS id_forma_externo varchar(120),
    ADD COLUMN IF NOT EXISTS nome_forma_externo varchar(250),
    ADD COLUMN IF NOT EXISTS codigo_externo varchar(60),
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS formapagamento_vianor varchar(250),
    ADD COLUMN IF NOT EXISTS status varchar(30),
    ADD COLUMN IF NOT EXISTS atualizado_api boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ultima_mensagem_api text,
    ADD COLUMN IF NOT EXISTS created_at timestamp DEFAULT now(),
    ADD COLUMN IF NOT EXISTS updated_at timestamp DEFAULT now();
CREATE INDEX IF NOT EXISTS idx_integracaodeliveryformapagamento_loja_forma
    ON integracaodeliveryformapagamento (codintegracaodeliveryloja, id_forma_externo);
CREATE OR REPLACE TRIGGER tg_integracaodeliveryformapagamento_updated_at
    BEFORE INSERT OR UPDATE ON integracaodeliveryformapagamento
    FOR EACH ROW EXECUTE FUNCTION fn_carimba_updated_at();
