-- System-wide settings: one row. The settings columns are added below by the
-- areas that read them (one ADD COLUMN line each); versaobanco is the number
-- of the last upgrade step applied to this database.

CREATE TABLE IF NOT EXISTS configuracao (
    codconfiguracao serial PRIMARY KEY
);
ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS versaobanco varchar(20);
