-- Columns of the product and settings rows that the item tax statements of a
-- sale read.

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS qtdtribporunitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS reducaoicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS adremicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS adremicmsreten numeric(15,4),
    ADD COLUMN IF NOT EXISTS adremicmsdif numeric(15,4),
    ADD COLUMN IF NOT EXISTS adremicmsret numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotadiferenciadapis numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotadiferenciadacofins numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaporunidadepis numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaporunidadecofisn numeric(15,4);

ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS pis numeric(15,4),
    ADD COLUMN IF NOT EXISTS cofins numeric(15,4);
