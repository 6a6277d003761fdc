-- Print-control program: the settings and legacy columns the delivery guides
-- and fichas read, the customer block of the order guide, and the index of
-- the start-up reset of the delivery queue.

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS informadataficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS modeloficha varchar(20) DEFAULT 'MODELO 01',
    ADD COLUMN IF NOT EXISTS tempoimpressaoficha integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS rest_formapagamento_guia_producao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_confirmaimpressaoentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_confirmaimpressaoproducaoentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_confirmaimpressaoproducaobalcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_ficha_perguntar_producao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS selecionar_impressora_producao_entrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS selecionar_impressora_producao_balcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS selecionar_impressora_guia_entrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS selecionar_impressora_guia_balcao boolean DEFAULT false;

-- Legacy payment columns of an order (moved into pagamentoparcial before the
-- order guide prints), the app device serial and the counter customer name.
ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS formapagamento integer,
    ADD COLUMN IF NOT EXISTS pgto varchar(50),
    ADD COLUMN IF NOT EXISTS pagamentoemdinheiro numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ns varchar(100),
    ADD COLUMN IF NOT EXISTS nomecliente varchar(100);

ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS observacao varchar(500);

-- The customer block of the order guide: each filled field on its own line
-- after its label, lines separated by a carriage return.
CREATE OR REPLACE FUNCTION clienteentrega(_codcliente integer DEFAULT 0) RETURNS text
LANGUAGE sql STABLE AS
$$
    SELECT coalesce((
        SELECT array_to_string(ARRAY[
                   CASE WHEN btrim(coalesce(c.razaosocialnome, '')) <> '' THEN 'Nome..: ' || c.razaosocialnome END,
                   CASE WHEN btrim(coalesce(c.logradouro, '')) <> '' THEN 'End.....: ' || c.logradouro END,
                   CASE WHEN btrim(coalesce(c.numero, '')) <> '' THEN 'Nº........: ' || c.numero END,
                   CASE WHEN btrim(coalesce(c.complemento, '')) <> '' THEN 'Compl.: ' || c.complemento END,
                   CASE WHEN btrim(coalesce(c.bairro, '')) <> '' THEN 'Bairro.: ' || c.bairro END,
                   CASE WHEN btrim(coalesce(c.observacao, '')) <> '' THEN 'Obs.....: ' || c.observacao END,
                   CASE WHEN btrim(coalesce(c.telefone, '')) <> '' THEN 'Tel......: ' || c.telefone END],
               E'\r')
          FROM cliente c WHERE c.codcliente = _codcliente), '')
$$;

-- Comandor clears odd delivery states at start-up; without this index that
-- reset reads the whole item table.
CREATE INDEX IF NOT EXISTS produtoentrega_estado_estranho_idx ON produtoentrega (sequencia)
    WHERE impressao IS NOT NULL AND impressao <> '1';
