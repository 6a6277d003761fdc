-- Finance registers: chart of accounts (also created by the settings work;
-- either order of landing gives the same table), cost centres, standard
-- entries, banks and bank accounts, and the side of a cash-book row posted
-- on an account of kind "both".

CREATE TABLE IF NOT EXISTS planoconta (
    codplanoconta serial PRIMARY KEY
);
ALTER TABLE planoconta
    ADD COLUMN IF NOT EXISTS descicao varchar(41),
    ADD COLUMN IF NOT EXISTS tipo char(1),
    ADD COLUMN IF NOT EXISTS naturezaconta varchar(45),
    ADD COLUMN IF NOT EXISTS cod_nat_cc integer,
    ADD COLUMN IF NOT EXISTS ind_cta varchar(20),
    ADD COLUMN IF NOT EXISTS cod_cta integer,
    ADD COLUMN IF NOT EXISTS nivelconta varchar(45),
    ADD COLUMN IF NOT EXISTS numeroplanocontacontabil varchar(100),
    ADD COLUMN IF NOT EXISTS contarelacionada text,
    ADD COLUMN IF NOT EXISTS codcentrocusto integer,
    ADD COLUMN IF NOT EXISTS codplanocontaambos integer,
    ADD COLUMN IF NOT EXISTS codbanco integer,
    ADD COLUMN IF NOT EXISTS codcontabanco integer,
    ADD COLUMN IF NOT EXISTS codplanocontaestorno integer,
    ADD COLUMN IF NOT EXISTS datacadastro date DEFAULT current_date,
    ADD COLUMN IF NOT EXISTS planoanual boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS influenciarelatoriofechamento boolean DEFAULT true,
    ADD COLUMN IF NOT EXISTS influenciarelatoriogerencial boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS influenciarelatoriocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipodinheiro boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS detalhamentorelatoriocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS abrirgavetaaolancarnolivrocaixa boolean DEFAULT true,
    ADD COLUMN IF NOT EXISTS tipoconta varchar(45),
    ADD COLUMN IF NOT EXISTS nome_cta varchar(45);

CREATE TABLE IF NOT EXISTS centrocusto (
    codcentrocusto serial PRIMARY KEY,
    descricao varchar(45),
    datacadastro date DEFAULT current_date
);

CREATE TABLE IF NOT EXISTS lancamentopadrao (
    codlancamentopadrao serial PRIMARY KEY,
    descricao varchar(50),
    codplanocontadebito integer,
    codplanocontacredito integer
);

CREATE TABLE IF NOT EXISTS banco (
    codbanco serial PRIMARY KEY
);
ALTER TABLE banco
    ADD COLUMN IF NOT EXISTS nomebanco varchar(80),
    ADD COLUMN IF NOT EXISTS numbanco varchar(5),
    ADD COLUMN IF NOT EXISTS digbanco char(2),
    ADD COLUMN IF NOT EXISTS nomeagencia varchar(50),
    ADD COLUMN IF NOT EXISTS agencia varchar(10),
    ADD COLUMN IF NOT EXISTS digagencia char(2),
    ADD COLUMN IF NOT EXISTS numconta varchar(20),
    ADD COLUMN IF NOT EXISTS digconta char(1),
    ADD COLUMN IF NOT EXISTS nossonumero integer,
    ADD COLUMN IF NOT EXISTS carteira varchar(3),
    ADD COLUMN IF NOT EXISTS variacaomodalidade varchar(3),
    ADD COLUMN IF NOT EXISTS cedenteconvenio varchar(10),
    ADD COLUMN IF NOT EXISTS seqremessa varchar(15),
    ADD COLUMN IF NOT EXISTS codcidade integer,
    ADD COLUMN IF NOT EXISTS endereco varchar(50),
    ADD COLUMN IF NOT EXISTS numero varchar(10),
    ADD COLUMN IF NOT EXISTS complemento varchar(10),
    ADD COLUMN IF NOT EXISTS bairro varchar(25),
    ADD COLUMN IF NOT EXISTS cep varchar(10),
    ADD COLUMN IF NOT EXISTS telefone varchar(14),
    ADD COLUMN IF NOT EXISTS tipoboleto boolean,
    ADD COLUMN IF NOT EXISTS bloqueado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS influenciarrelatorio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS layout integer,
    ADD COLUMN IF NOT EXISTS layoutlote integer,
    ADD COLUMN IF NOT EXISTS cnab integer,
    ADD COLUMN IF NOT EXISTS codigocedente varchar(30),
    ADD COLUMN IF NOT EXISTS tamanhonossonumero integer DEFAULT 8,
    ADD COLUMN IF NOT EXISTS tipocarteira varchar(100),
    ADD COLUMN IF NOT EXISTS boleto_especie varchar(3),
    ADD COLUMN IF NOT EXISTS boleto_clienteid varchar(255),
    ADD COLUMN IF NOT EXISTS boleto_clientesecret varchar(255),
    ADD COLUMN IF NOT EXISTS boleto_keyuser varchar(255),
    ADD COLUMN IF NOT EXISTS boleto_arquivocrt varchar(255),
    ADD COLUMN IF NOT EXISTS boleto_arquivokey varchar(255),
    ADD COLUMN IF NOT EXISTS boleto_tipochavepix varchar(20),
    ADD COLUMN IF NOT EXISTS boleto_chavepix varchar(2000),
    ADD COLUMN IF NOT EXISTS utilizarqrcodepixboleto boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS contabanco (
    codconta serial PRIMARY KEY,
    codbanco integer,
    numeroconta varchar(30),
    saldinicial double precision DEFAULT 0,
    saldatual double precision DEFAULT 0,
    tipoconta varchar(30),
    datacadastro date DEFAULT current_date
);
CREATE INDEX IF NOT EXISTS contabanco_codbanco_idx ON contabanco (codbanco);

ALTER TABLE livrocaixa ADD COLUMN IF NOT EXISTS tipoambos char(1);
