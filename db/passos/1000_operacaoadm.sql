-- Who authorised a guarded operation, and the switch that hides inactive
-- employees from the authorisation list.
CREATE TABLE IF NOT EXISTS operacaoadm (
    codoperacaoadm serial PRIMARY KEY,
    formulario varchar(100),
    codusuario integer,
    dataoperacao timestamp,
    tipooperacao varchar(200)
);
ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS naoexibir_usuario_inativo boolean DEFAULT false;
