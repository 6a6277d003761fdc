-- Registered neighbourhoods with their delivery fee, and the neighbourhood of
-- a customer's last delivery address.

CREATE TABLE IF NOT EXISTS bairro (
    codbairro serial PRIMARY KEY
);
ALTER TABLE bairro
    ADD COLUMN IF NOT EXISTS nome varchar(100),
    ADD COLUMN IF NOT EXISTS taxa double precision;

ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS bairroultimoendereco varchar(60);
