-- The closing paper of each till movement as it was printed at its close:
-- a reprint prints the same figures, whatever the movement's payments went
-- through since (an order finished in the next period, a deleted payment).
CREATE TABLE IF NOT EXISTS fechamentoimpresso (
    codmovimentoacumulado integer PRIMARY KEY,
    dados text NOT NULL,
    datahora timestamp
);
