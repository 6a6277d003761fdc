-- Columns the classic delivery and counter routines read and write: the
-- settings of cancelling, automatic closing, add-ons and catalogue surcharge,
-- the catalogue groups hidden per order type, and the order's own flags.
ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS cancelarcomsenha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS acrescimoprodutoentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS valoracrescimoprodutoentrega numeric(15,4) DEFAULT 0;

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS fechamentoautomaticoentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_entrega_motivocancelamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_entrega_motivocancelamentoobrigatorio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_opcoesantesdeacrescimo boolean DEFAULT false;

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS naoexibirentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS naoexibirbalcao boolean DEFAULT false;

ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS liberada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ver boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS alerta boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS preco2 boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS desconto numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS acrescimo numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valorrecebido numeric(15,4) DEFAULT 0;
