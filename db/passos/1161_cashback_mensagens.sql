-- Texts printed at the foot of the cashback tickets.
ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS cashbackmsgacumulou varchar(500) DEFAULT '',
    ADD COLUMN IF NOT EXISTS cashbackmsgulitizou varchar(500) DEFAULT '';
