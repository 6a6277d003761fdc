-- Reform tax rates: change stamp kept by the shared trigger, and the national
-- rate row of the 2026 test phase (the same rates the tax engine falls back on
-- when no row is in force). Run again, it adds nothing.
CREATE OR REPLACE TRIGGER tg_rt_aliquota_updated_at BEFORE INSERT OR UPDATE ON rt_aliquota
    FOR EACH ROW EXECUTE FUNCTION fn_carimba_updated_at();

INSERT INTO rt_aliquota (dtinivig, dtfimvig, uf, codmunicipio, pcbs, pibsuf, pibsmun, pis, descricao)
SELECT DATE '2026-01-01', NULL, '', '', 0.9, 0.1, 0, 0,
       'Fase de teste 2026 (LC 214/2025) - CBS 0,9% + IBS 0,1%'
WHERE NOT EXISTS (SELECT 1 FROM rt_aliquota
                  WHERE dtinivig = DATE '2026-01-01' AND uf = '' AND codmunicipio = '');
