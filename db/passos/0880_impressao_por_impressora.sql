-- Print state per printer and claims of documents being printed.
--
-- A queue row that goes to two printers keeps one state ('0', '2', NULL, '1'):
-- what each printer already printed of it lives here, one row per (queue row,
-- paper, printer, queue state printed), so that a pass prints on a printer
-- only what that printer has not printed. The paper goes through three
-- situations: ENVIANDO (written before the job is sent; the job carries
-- `titulo`), ENTREGUE (CUPS took it as job `trabalho` on `estacao`) and
-- IMPRESSO (CUPS completed it).
CREATE TABLE IF NOT EXISTS impressao_papel (
    id bigserial PRIMARY KEY,
    tabela varchar(20) NOT NULL,
    documento integer NOT NULL,
    sequencia integer NOT NULL,
    estado varchar(1) NOT NULL,
    papel varchar(10) NOT NULL,
    impressora_id integer NOT NULL,
    situacao varchar(10) NOT NULL,
    titulo varchar(120),
    fila varchar(200),
    trabalho integer,
    estacao varchar(200),
    criado_em timestamp NOT NULL DEFAULT localtimestamp,
    UNIQUE (tabela, sequencia, papel, impressora_id, estado)
);
CREATE INDEX IF NOT EXISTS impressao_papel_documento_idx ON impressao_papel (tabela, documento);
CREATE INDEX IF NOT EXISTS impressao_papel_titulo_idx ON impressao_papel (titulo);

-- A document (an order's production, a delivery, a bill request, a transfer)
-- taken by one print pass until `ate`; a claim past its deadline belongs to
-- whoever takes it next. Nothing is locked while the paper prints.
CREATE TABLE IF NOT EXISTS impressao_reserva (
    tabela varchar(30) NOT NULL,
    documento integer NOT NULL,
    dono varchar(200) NOT NULL,
    ate timestamp NOT NULL,
    PRIMARY KEY (tabela, documento)
);

-- A queue row that changes state forgets what was printed of its former
-- state: printed rows leave nothing behind, a row sent to print again starts
-- afresh, a cancellation prints on every printer.
CREATE OR REPLACE FUNCTION fn_impressao_papel_estado() RETURNS trigger
LANGUAGE plpgsql AS
$$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM impressao_papel WHERE tabela = TG_TABLE_NAME AND sequencia = OLD.sequencia;
        RETURN OLD;
    END IF;
    DELETE FROM impressao_papel
     WHERE tabela = TG_TABLE_NAME AND sequencia = NEW.sequencia
       AND estado <> coalesce(NEW.impressao, 'N');
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER tg_produtopedido_impressao_papel
    AFTER UPDATE OF impressao ON produtopedido
    FOR EACH ROW WHEN (OLD.impressao IS DISTINCT FROM NEW.impressao)
    EXECUTE FUNCTION fn_impressao_papel_estado();
CREATE OR REPLACE TRIGGER tg_produtopedido_impressao_papel_apaga
    AFTER DELETE ON produtopedido
    FOR EACH ROW EXECUTE FUNCTION fn_impressao_papel_estado();
CREATE OR REPLACE TRIGGER tg_produtoentrega_impressao_papel
    AFTER UPDATE OF impressao ON produtoentrega
    FOR EACH ROW WHEN (OLD.impressao IS DISTINCT FROM NEW.impressao)
    EXECUTE FUNCTION fn_impressao_papel_estado();
CREATE OR REPLACE TRIGGER tg_produtoentrega_impressao_papel_apaga
    AFTER DELETE ON produtoentrega
    FOR EACH ROW EXECUTE FUNCTION fn_impressao_papel_estado();
