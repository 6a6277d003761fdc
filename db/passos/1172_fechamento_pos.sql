-- The handheld till's closing report reads each card transaction's status,
-- mode, value, time and the till movement it belongs to.
ALTER TABLE transacao_pagamento
    ADD COLUMN IF NOT EXISTS status varchar(20),
    ADD COLUMN IF NOT EXISTS modo varchar(30),
    ADD COLUMN IF NOT EXISTS valor numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS datahora timestamp,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer;
CREATE INDEX IF NOT EXISTS transacao_pagamento_codmovimento_idx ON transacao_pagamento (codmovimentoacumulado);
CREATE INDEX IF NOT EXISTS movimentoacumulado_datainicial_idx ON movimentoacumulado (datainicial);
CREATE INDEX IF NOT EXISTS entrega_codmovimentoacumulado_idx ON entrega (codmovimentoacumulado);
