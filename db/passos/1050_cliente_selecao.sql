-- Customer picker and quick registration: the columns they list and copy,
-- the till's offline server and the picker's switches.
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS observacao varchar(500),
    ADD COLUMN IF NOT EXISTS datacadastro timestamp DEFAULT now(),
    ADD COLUMN IF NOT EXISTS nascimento date,
    ADD COLUMN IF NOT EXISTS codigoficha integer,
    ADD COLUMN IF NOT EXISTS orgaoemissor varchar(20),
    ADD COLUMN IF NOT EXISTS ufexpeditor varchar(2);
ALTER TABLE caixa
    ADD COLUMN IF NOT EXISTS pdvoffline boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ip varchar(100),
    ADD COLUMN IF NOT EXISTS nomedb varchar(100);
ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS pdvexibecodfichacliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pdvpesquisaclientediretononome boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pdvpesquisaclientediretonotelefone boolean DEFAULT false;
