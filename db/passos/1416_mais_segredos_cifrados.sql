-- More secrets kept encrypted: the certificate's other passwords, the
-- receipt's CSC, the e-mail passwords, the messaging token and the
-- first-generation iFood integration's codes and tokens are stored sealed
-- with the installation's key (the programs convert the values still in the
-- clear at start). A sealed value is longer than the clear one: the columns
-- that had a length limit take any length.
ALTER TABLE configuracaonfce
    ALTER COLUMN certificadosenha TYPE text,
    ALTER COLUMN senhacertificado TYPE text,
    ALTER COLUMN geraltoken TYPE text,
    ALTER COLUMN emailpass TYPE text,
    ALTER COLUMN tokenapiwhatsapp TYPE text;
ALTER TABLE configuracao2 ALTER COLUMN restemailpass TYPE text;
ALTER TABLE integracaodeliveryloja ALTER COLUMN api_key TYPE text;
ALTER TABLE integracao
    ALTER COLUMN if_authorizationcode TYPE text,
    ALTER COLUMN if_authorizationcodeverifier TYPE text,
    ALTER COLUMN if_accesstoken TYPE text,
    ALTER COLUMN if_refreshtoken TYPE text;
