-- The ordering apps' menu: whether a group shows in the customers' menu and
-- the order of the groups.

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS exibirnoappcliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS posicaogrupotablet integer;

-- The option groups of built-to-order products carry their change times.
ALTER TABLE grupoopcoes
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;
