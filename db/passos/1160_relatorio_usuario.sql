-- User list reports of the register lists: the report, its columns, the
-- filters asked at print time and its sort keys. Children carry no foreign
-- key: the program deletes them with the report in one transaction.

CREATE TABLE IF NOT EXISTS relatorio (
    codrelatorio serial PRIMARY KEY,
    nomerelatorio varchar(150),
    modulo varchar(150) DEFAULT '',
    orientacao varchar(10) DEFAULT 'Retrato',
    numerorelatorio integer,
    arquivorelatorio bytea,
    datarelatorio date,
    tabelamodulo varchar(150) DEFAULT '',
    tamanhofonte integer DEFAULT 10,
    zebrado boolean DEFAULT true
);
CREATE INDEX IF NOT EXISTS relatorio_codrelatorio_idx ON relatorio (codrelatorio);
CREATE INDEX IF NOT EXISTS relatorio_modulo_idx ON relatorio (modulo);

CREATE TABLE IF NOT EXISTS relatoriocampo (
    codrelatoriocampo serial PRIMARY KEY,
    codrelatorio integer,
    campo varchar(150) DEFAULT '',
    caption varchar(150) DEFAULT '',
    posicao integer,
    visivel boolean DEFAULT false,
    largura double precision DEFAULT 0,
    agrupar boolean DEFAULT false,
    totalizar boolean DEFAULT false,
    tipocampo varchar(30) DEFAULT '',
    alinhamento varchar(15) DEFAULT 'Esquerda',
    formula varchar(1000) DEFAULT '',
    formato varchar(25) DEFAULT 'Nenhuma'
);
CREATE INDEX IF NOT EXISTS relatoriocampo_codrelatorio_idx ON relatoriocampo (codrelatorio);
CREATE INDEX IF NOT EXISTS relatoriocampo_codrelatoriocampo_idx ON relatoriocampo (codrelatoriocampo);

CREATE TABLE IF NOT EXISTS relatoriofiltro (
    codrelatoriofiltro serial PRIMARY KEY,
    codrelatorio integer,
    filtro varchar(150) DEFAULT '',
    campo varchar(150) DEFAULT '',
    caption varchar(150) DEFAULT '',
    valorpadrao varchar(150) DEFAULT '',
    posicao integer,
    tipocampo varchar(30) DEFAULT ''
);
CREATE INDEX IF NOT EXISTS relatoriofiltro_codrelatorio_idx ON relatoriofiltro (codrelatorio);
CREATE INDEX IF NOT EXISTS relatoriofiltro_codrelatoriofiltro_idx ON relatoriofiltro (codrelatoriofiltro);

CREATE TABLE IF NOT EXISTS relatorioordenacao (
    codrelatorioordenacao serial PRIMARY KEY,
    codrelatorio integer,
    campo varchar(150) DEFAULT '',
    caption varchar(150) DEFAULT '',
    decrescente boolean DEFAULT false,
    posicao integer
);
CREATE INDEX IF NOT EXISTS relatorioordenacao_codrelatorio_idx ON relatorioordenacao (codrelatorio);
CREATE INDEX IF NOT EXISTS relatorioordenacao_codrelatorioordenacao_idx
    ON relatorioordenacao (codrelatorioordenacao);
