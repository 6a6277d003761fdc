-- Once every sealed value of an installation is in the current form (bound
-- to its row as well as its column), a value of the earlier form can only be
-- one taken from an old copy: opened, it would be sealed again as the row's
-- it was put in. The programs write this row when a start leaves no value of
-- the earlier form, and refuse that form from then on. It is apart from the
-- key's row (segredo_chave), which a restore or a script may take away: the
-- fact stays.
CREATE TABLE IF NOT EXISTS segredo_forma_atual (
    unica boolean PRIMARY KEY DEFAULT true CHECK (unica),
    desde timestamp NOT NULL DEFAULT now()
);
