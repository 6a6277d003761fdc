-- The cashback tickets close with their congratulation line unless the
-- restaurant writes its own: the columns were created with an empty default,
-- so every ticket printed none until someone filled them in.
ALTER TABLE configuracao2
    ALTER COLUMN cashbackmsgacumulou SET DEFAULT 'Parabéns! Você Acumulou Cashback',
    ALTER COLUMN cashbackmsgulitizou SET DEFAULT 'Parabéns! Você Utilizou Seu Cashback';
UPDATE configuracao2 SET cashbackmsgacumulou = 'Parabéns! Você Acumulou Cashback'
    WHERE cashbackmsgacumulou IS NULL OR btrim(cashbackmsgacumulou) = '';
UPDATE configuracao2 SET cashbackmsgulitizou = 'Parabéns! Você Utilizou Seu Cashback'
    WHERE cashbackmsgulitizou IS NULL OR btrim(cashbackmsgulitizou) = '';
