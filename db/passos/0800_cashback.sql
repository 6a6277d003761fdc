-- Cashback: the remaining value of each accumulation is kept here from its
-- detail rows; cancelling a payment, an order, a delivery or a receipt gives
-- back what it spent and drops what it earned while still untouched.

CREATE OR REPLACE FUNCTION atualizar_cashback_acumulado(p_id integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cashback_acumulado a
       SET valor = GREATEST(a.valor_original - COALESCE(
                (SELECT sum(d.valor) FROM cashback_utilizado_detalhe d WHERE d.id_acumulado = a.id), 0), 0)
     WHERE a.id = p_id;
END $$;

CREATE OR REPLACE FUNCTION fn_cashback_utilizado_detalhe() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM atualizar_cashback_acumulado(OLD.id_acumulado);
        RETURN OLD;
    END IF;
    PERFORM atualizar_cashback_acumulado(NEW.id_acumulado);
    IF TG_OP = 'UPDATE' AND OLD.id_acumulado IS DISTINCT FROM NEW.id_acumulado THEN
        PERFORM atualizar_cashback_acumulado(OLD.id_acumulado);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_utilizado_detalhe ON cashback_utilizado_detalhe;
CREATE TRIGGER trg_cashback_utilizado_detalhe
    AFTER INSERT OR UPDATE OR DELETE ON cashback_utilizado_detalhe
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_utilizado_detalhe();

CREATE OR REPLACE FUNCTION cancelar_cashback_utilizado(p_origens text[], p_codmovimento integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cashback_utilizado
     WHERE origem = ANY (p_origens) AND codmovimento = p_codmovimento;
END $$;

CREATE OR REPLACE FUNCTION cancelar_cashback_acumulado(p_origens text[], p_codmovimento integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cashback_acumulado
     WHERE origem = ANY (p_origens) AND codmovimento = p_codmovimento
       AND COALESCE(valor, 0) = COALESCE(valor_original, 0);
END $$;

-- One partial payment cancelled or deleted: only its own redemption returns.
CREATE OR REPLACE FUNCTION fn_cashback_pagamentoparcial() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT COALESCE(NEW.cancelado, false) THEN
        RETURN NEW;
    END IF;
    IF COALESCE(OLD.codpedido, 0) > 0 THEN
        DELETE FROM cashback_utilizado
         WHERE origem = 'MESA' AND codmovimento = OLD.codpedido AND codoperacao = OLD.codpagamentoparcial;
    END IF;
    IF COALESCE(OLD.codentrega, 0) > 0 THEN
        DELETE FROM cashback_utilizado
         WHERE origem IN ('ENTREGA', 'BALCAO') AND codmovimento = OLD.codentrega
           AND codoperacao = OLD.codpagamentoparcial;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_pagamentoparcial ON pagamentoparcial;
CREATE TRIGGER trg_cashback_pagamentoparcial
    AFTER UPDATE OR DELETE ON pagamentoparcial
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_pagamentoparcial();

CREATE OR REPLACE FUNCTION fn_cashback_pedido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['MESA'], OLD.codpedido);
        PERFORM cancelar_cashback_acumulado(ARRAY['MESA'], OLD.codpedido);
        RETURN OLD;
    END IF;
    IF NOT COALESCE(OLD.cancelado, false) AND COALESCE(NEW.cancelado, false) THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['MESA'], NEW.codpedido);
        PERFORM cancelar_cashback_acumulado(ARRAY['MESA'], NEW.codpedido);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_pedido ON pedido;
CREATE TRIGGER trg_cashback_pedido
    AFTER UPDATE OR DELETE ON pedido
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_pedido();

CREATE OR REPLACE FUNCTION fn_cashback_entrega() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['ENTREGA', 'BALCAO'], OLD.codentrega);
        PERFORM cancelar_cashback_acumulado(ARRAY['ENTREGA', 'BALCAO'], OLD.codentrega);
        RETURN OLD;
    END IF;
    IF NEW.status = 'Cancelada' AND OLD.status IS DISTINCT FROM 'Cancelada' THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['ENTREGA', 'BALCAO'], NEW.codentrega);
        PERFORM cancelar_cashback_acumulado(ARRAY['ENTREGA', 'BALCAO'], NEW.codentrega);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_entrega ON entrega;
CREATE TRIGGER trg_cashback_entrega
    AFTER UPDATE OR DELETE ON entrega
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_entrega();

CREATE OR REPLACE FUNCTION fn_cashback_nfce() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.status IN ('Cancelada', 'Cancelado', 'Inutilizada')
       AND OLD.status IS DISTINCT FROM NEW.status
       AND COALESCE(NEW.codvenda, 0) > 0 THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['VENDA'], NEW.codvenda);
        PERFORM cancelar_cashback_acumulado(ARRAY['VENDA'], NEW.codvenda);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_nfce ON nfce;
CREATE TRIGGER trg_cashback_nfce
    AFTER UPDATE ON nfce
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_nfce();

CREATE OR REPLACE FUNCTION fn_cashback_pgtomovimentoecf() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF COALESCE(OLD.codvenda, 0) > 0 THEN
            PERFORM cancelar_cashback_utilizado(ARRAY['VENDA'], OLD.codvenda);
        END IF;
        RETURN OLD;
    END IF;
    IF NOT COALESCE(OLD.cancelado, false) AND COALESCE(NEW.cancelado, false)
       AND COALESCE(NEW.codvenda, 0) > 0 THEN
        PERFORM cancelar_cashback_utilizado(ARRAY['VENDA'], NEW.codvenda);
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS trg_cashback_pgtomovimentoecf ON pgtomovimentoecf;
CREATE TRIGGER trg_cashback_pgtomovimentoecf
    AFTER UPDATE OR DELETE ON pgtomovimentoecf
    FOR EACH ROW EXECUTE FUNCTION fn_cashback_pgtomovimentoecf();

-- One row per payment of every movement, as the accrual reads it.
CREATE OR REPLACE VIEW voperacaocashback AS
SELECT 'VENDA'::varchar(20) AS operacao,
       pg.codformapagamento,
       COALESCE(v.codcliente, 0) AS codcliente,
       v.codvenda AS codmovimento,
       v.numeronf::varchar(20) AS numerooperacao,
       v.ecf::text AS caixa,
       v.dataemisao AS dataoperacao,
       pg.codpgtomovimentoecf AS codoperacao,
       fp.descricao::varchar(40) AS formapagamento,
       COALESCE(fp.cashback, 0)::double precision AS cashback,
       (COALESCE(pg.valorpago, 0) - COALESCE(pg.troco, 0))::double precision AS valoroperacao,
       COALESCE(fp.utilizarcashback, false) AS utilizarcashback,
       COALESCE(pg.cancelado, false) AS cancelado
  FROM venda v
  JOIN pgtomovimentoecf pg ON pg.codvenda = v.codvenda
  JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
UNION ALL
SELECT 'MESA'::varchar(20),
       pp.codformapagamento,
       COALESCE(p.codcliente, 0),
       p.codpedido,
       p.codpedido::varchar(20),
       ''::text,
       p.dataemisao,
       pp.codpagamentoparcial,
       fp.descricao::varchar(40),
       COALESCE(fp.cashback, 0)::double precision,
       (COALESCE(pp.valorpago, 0) - COALESCE(pp.troco, 0))::double precision,
       COALESCE(fp.utilizarcashback, false),
       COALESCE(pp.cancelado, false)
  FROM pedido p
  JOIN pagamentoparcial pp ON pp.codpedido = p.codpedido
  JOIN formapagamento fp ON fp.codformapagamento = pp.codformapagamento
UNION ALL
SELECT e.tipo::varchar(20),
       pp.codformapagamento,
       COALESCE(e.codcliente, 0),
       e.codentrega,
       e.codentrega::varchar(20),
       ''::text,
       e.datahorasolicitacao::date,
       pp.codpagamentoparcial,
       fp.descricao::varchar(40),
       COALESCE(fp.cashback, 0)::double precision,
       (COALESCE(pp.valorpago, 0) - COALESCE(pp.troco, 0))::double precision,
       COALESCE(fp.utilizarcashback, false),
       COALESCE(pp.cancelado, false)
  FROM entrega e
  JOIN pagamentoparcial pp ON pp.codentrega = e.codentrega
  JOIN formapagamento fp ON fp.codformapagamento = pp.codformapagamento;

-- A customer's balance; cashback earned today becomes spendable tomorrow.
CREATE OR REPLACE VIEW vcashback_saldo AS
SELECT ca.codcliente,
       COALESCE(sum(ca.valor_original), 0)::double precision AS acumulado,
       COALESCE(sum(ca.valor_original - COALESCE(ca.valor, 0)), 0)::double precision AS utilizado,
       COALESCE(sum(ca.valor) FILTER (WHERE ca.data_validade IS NULL OR ca.data_validade >= current_date), 0)
           ::double precision AS disponivel_total,
       COALESCE(sum(ca.valor) FILTER (WHERE ca.data::date < current_date
                                        AND (ca.data_validade IS NULL OR ca.data_validade >= current_date)
                                        AND ca.valor > 0), 0)::double precision AS disponivel_dia
  FROM cashback_acumulado ca
 GROUP BY ca.codcliente;
