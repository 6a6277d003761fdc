-- The till's supervision screen: the administrator password per button, the
-- balance check switch, who may be chosen as operator and whether the
-- employee's close prints the blank counting sheet.

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS senhaadm_abriroperador boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadm_suprimento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadm_sangria boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadm_fecharoperador boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadm_verificarsaldo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS senhaadm_reimprimirfechamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS bloqueaverificarsaldooperador boolean,
    ADD COLUMN IF NOT EXISTS naoexibir_usuario_inativo boolean DEFAULT false;

ALTER TABLE funcionario
    ADD COLUMN IF NOT EXISTS tipousuario varchar(20),
    ADD COLUMN IF NOT EXISTS restauranteimprimirfechamentoembranco boolean DEFAULT false;
