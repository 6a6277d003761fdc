-- The customer's last delivery address (street, number, travel time) and the
-- courier's trip of an order, read by the V2 order queue and order entry.
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS ultimoendereco varchar(100),
    ADD COLUMN IF NOT EXISTS numeroultimoendereco varchar(20),
    ADD COLUMN IF NOT EXISTS tempoultimoendereco varchar(10);
ALTER TABLE entrega ADD COLUMN IF NOT EXISTS viagem integer;
-- Who released an order's sale for the PDV to import again, and when.
CREATE TABLE IF NOT EXISTS entrega_liberacao_pdv (
    codliberacao serial PRIMARY KEY,
    codentrega integer NOT NULL,
    codvenda integer,
    codfuncionario integer,
    nomefuncionario varchar(100),
    datahora timestamp NOT NULL DEFAULT now()
);
