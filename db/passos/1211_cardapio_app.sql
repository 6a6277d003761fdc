-- The ordering apps' menu: whether a group shows in the customers' menu and
-- the order of the groups.

ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS exibirnoappcliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS posicaogrupotablet integer;
