-- The taxes page reads the discount and surcharge the tax files recorded on each sale line.
ALTER TABLE produtovenda
    ADD COLUMN IF NOT EXISTS descontosped numeric(15,4),
    ADD COLUMN IF NOT EXISTS acrescimosped numeric(15,4);
