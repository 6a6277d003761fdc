-- The closing report works out the waiter commission of every closed table
-- order of its period on each run, over all of their payments, though on a
-- second run nothing changed. Each order now counts the changes of what its
-- commission is made of (comissaoversao: its totals, its state, its
-- payments), and keeps the count and the generation of the card factors
-- (the methods' fees, the fixed factor) its commission was worked out from:
-- an order whose two stamps are current keeps the commission it has, so a
-- run over an unchanged period reads the period's orders and writes none.
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS comissaoversao integer NOT NULL DEFAULT 0;
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS comissaoversaocalculada integer;
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS comissaogeracaocalculada integer;

CREATE TABLE IF NOT EXISTS comissaogeracao (geracao integer NOT NULL);
INSERT INTO comissaogeracao (geracao) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM comissaogeracao);

-- An order's own figures or state changed, or someone wrote its commission:
-- it counts one more change. The report's own write, which stamps the
-- order, is not one. A new order (a copy of another too) starts unstamped.
CREATE OR REPLACE FUNCTION fn_comissao_pedido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.comissaoversaocalculada := NULL;
        NEW.comissaogeracaocalculada := NULL;
    ELSE
        NEW.comissaoversao := OLD.comissaoversao + 1;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_comissao_pedido_incluido ON pedido;
CREATE TRIGGER trg_comissao_pedido_incluido
    BEFORE INSERT ON pedido
    FOR EACH ROW WHEN (NEW.comissaoversaocalculada IS NOT NULL OR NEW.comissaogeracaocalculada IS NOT NULL)
    EXECUTE FUNCTION fn_comissao_pedido();

DROP TRIGGER IF EXISTS trg_comissao_pedido ON pedido;
CREATE TRIGGER trg_comissao_pedido
    BEFORE UPDATE ON pedido
    FOR EACH ROW WHEN (
        OLD.fechado IS DISTINCT FROM NEW.fechado
        OR OLD.cancelado IS DISTINCT FROM NEW.cancelado
        OR OLD.acrescimo IS DISTINCT FROM NEW.acrescimo
        OR OLD.valortotalnf IS DISTINCT FROM NEW.valortotalnf
        OR OLD.descontopedido IS DISTINCT FROM NEW.descontopedido
        OR OLD.codpedido IS DISTINCT FROM NEW.codpedido
        OR (OLD.comissaocalculada IS DISTINCT FROM NEW.comissaocalculada
            AND OLD.comissaoversaocalculada IS NOT DISTINCT FROM NEW.comissaoversaocalculada
            AND OLD.comissaogeracaocalculada IS NOT DISTINCT FROM NEW.comissaogeracaocalculada))
    EXECUTE FUNCTION fn_comissao_pedido();

-- A payment of an order came, went, moved or changed what it counts: the
-- order (both, when it moved) counts one more change.
CREATE OR REPLACE FUNCTION fn_comissao_pagamento() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP <> 'INSERT' AND OLD.codpedido IS NOT NULL THEN
        UPDATE pedido SET comissaoversao = comissaoversao + 1 WHERE codpedido = OLD.codpedido;
    END IF;
    IF TG_OP <> 'DELETE' AND NEW.codpedido IS NOT NULL
       AND (TG_OP = 'INSERT' OR NEW.codpedido IS DISTINCT FROM OLD.codpedido) THEN
        UPDATE pedido SET comissaoversao = comissaoversao + 1 WHERE codpedido = NEW.codpedido;
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS trg_comissao_pagamento_incluido ON pagamentoparcial;
CREATE TRIGGER trg_comissao_pagamento_incluido
    AFTER INSERT ON pagamentoparcial
    FOR EACH ROW WHEN (NEW.codpedido IS NOT NULL)
    EXECUTE FUNCTION fn_comissao_pagamento();

DROP TRIGGER IF EXISTS trg_comissao_pagamento_alterado ON pagamentoparcial;
CREATE TRIGGER trg_comissao_pagamento_alterado
    AFTER UPDATE ON pagamentoparcial
    FOR EACH ROW WHEN ((OLD.codpedido IS NOT NULL OR NEW.codpedido IS NOT NULL)
        AND (OLD.codpedido, OLD.cancelado, OLD.valorpago, OLD.troco, OLD.codformapagamento)
            IS DISTINCT FROM (NEW.codpedido, NEW.cancelado, NEW.valorpago, NEW.troco, NEW.codformapagamento))
    EXECUTE FUNCTION fn_comissao_pagamento();

DROP TRIGGER IF EXISTS trg_comissao_pagamento_excluido ON pagamentoparcial;
CREATE TRIGGER trg_comissao_pagamento_excluido
    AFTER DELETE ON pagamentoparcial
    FOR EACH ROW WHEN (OLD.codpedido IS NOT NULL)
    EXECUTE FUNCTION fn_comissao_pagamento();

-- A method's card fee or the fixed card factor changed (or which row holds
-- it): every commission worked out before is of an older generation.
CREATE OR REPLACE FUNCTION fn_comissao_fatores() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE comissaogeracao SET geracao = geracao + 1;
    IF NOT FOUND THEN
        INSERT INTO comissaogeracao (geracao) VALUES (1);
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS trg_comissao_formapagamento ON formapagamento;
CREATE TRIGGER trg_comissao_formapagamento
    AFTER INSERT OR DELETE OR TRUNCATE ON formapagamento
    FOR EACH STATEMENT EXECUTE FUNCTION fn_comissao_fatores();

DROP TRIGGER IF EXISTS trg_comissao_formapagamento_alterada ON formapagamento;
CREATE TRIGGER trg_comissao_formapagamento_alterada
    AFTER UPDATE ON formapagamento
    FOR EACH ROW WHEN ((OLD.codformapagamento, OLD.taxaadm, OLD.cartao)
        IS DISTINCT FROM (NEW.codformapagamento, NEW.taxaadm, NEW.cartao))
    EXECUTE FUNCTION fn_comissao_fatores();

DROP TRIGGER IF EXISTS trg_comissao_configuracao ON configuracao;
CREATE TRIGGER trg_comissao_configuracao
    AFTER INSERT OR DELETE OR TRUNCATE ON configuracao
    FOR EACH STATEMENT EXECUTE FUNCTION fn_comissao_fatores();

DROP TRIGGER IF EXISTS trg_comissao_configuracao_alterada ON configuracao;
CREATE TRIGGER trg_comissao_configuracao_alterada
    AFTER UPDATE ON configuracao
    FOR EACH ROW WHEN ((OLD.codconfiguracao, OLD.fatorfixocartao)
        IS DISTINCT FROM (NEW.codconfiguracao, NEW.fatorfixocartao))
    EXECUTE FUNCTION fn_comissao_fatores();
