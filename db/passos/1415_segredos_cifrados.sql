-- Secrets kept encrypted: the certificate's password and the marketplaces'
-- secret and tokens are stored sealed with the installation's key, which
-- never enters the database (each workstation keeps it in its arquivo.ini).
-- SQL cannot seal them: the programs convert the values still in the clear
-- at start, right after the upgrade, under an advisory lock.

-- A sealed password is longer than the clear one; 20 characters refused a
-- certificate password of 21.
ALTER TABLE configuracaonfce ALTER COLUMN senhapfx TYPE text;

-- The identifier of the installation's key (derived from the key, it tells
-- nothing of it): a workstation with another key, or none, knows it before it
-- writes a secret the others could not read. One row.
CREATE TABLE IF NOT EXISTS segredo_chave (
    unica boolean PRIMARY KEY DEFAULT true CHECK (unica),
    identificador varchar(32) NOT NULL,
    criada_em timestamp NOT NULL DEFAULT now()
);
