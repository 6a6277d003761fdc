-- Stock columns of the product read by the stock movements and recipes.
ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS permitivendernegativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS custodecompra numeric(15,4),
    ADD COLUMN IF NOT EXISTS custoreal numeric(15,4);
