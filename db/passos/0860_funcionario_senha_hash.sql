-- Employee passwords are stored as salted hashes of about 90 characters.
-- Installations made before that keep funcionario.senha at its original 20
-- characters, where saving an employee or logging one in would fail: widen
-- it, never narrowing a column that is already wider.
DO $do$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = current_schema() AND table_name = 'funcionario'
                  AND column_name = 'senha' AND character_maximum_length < 200) THEN
        ALTER TABLE funcionario ALTER COLUMN senha TYPE varchar(200);
    END IF;
END
$do$;
