-- The NFC-e of a sale being issued by one terminal. The row lives from the
-- moment a terminal takes the sale until its issue ends; the terminal holds
-- the sale through an advisory lock on its own connection, which the server
-- drops when that connection dies. A row left behind by a terminal that died
-- while sending keeps the key and the signed document it sent, so the next
-- terminal consults the authority before sending anything.
CREATE TABLE IF NOT EXISTS nfce_envio (
    codvenda integer PRIMARY KEY
);
ALTER TABLE nfce_envio
    ADD COLUMN IF NOT EXISTS inicio timestamp NOT NULL DEFAULT now(),
    ADD COLUMN IF NOT EXISTS chnfe varchar(44),
    ADD COLUMN IF NOT EXISTS arquivoxml bytea;
