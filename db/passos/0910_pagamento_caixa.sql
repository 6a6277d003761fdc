-- Columns and tables the account payment rules and the till period read and
-- write that no earlier step created.

ALTER TABLE configuracao
    ADD COLUMN IF NOT EXISTS operadorrestaurante boolean DEFAULT false;

ALTER TABLE configuracao2
    ADD COLUMN IF NOT EXISTS rest_solicita_nome_pagante boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restsenhainseriracrescimo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restsenhainserirdesconto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_senhaadmzerarcomissao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_informarmotivozerarcomissao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_informarmotivodescontoacrescimo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codformapagamentoutilizadescontoproduto integer;

ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS exibirpdv boolean DEFAULT true;

CREATE SEQUENCE IF NOT EXISTS pagamentoparcial_sequencia_seq;
ALTER TABLE pagamentoparcial
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codcontaareceber integer,
    ADD COLUMN IF NOT EXISTS tipopgto varchar(20),
    ADD COLUMN IF NOT EXISTS sequencia integer DEFAULT nextval('pagamentoparcial_sequencia_seq');

ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS valorjuros numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porcentagemjuros numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porcentagemjurostotal numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valordesconto numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porcentagemdesconto numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exportado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS marcadorguia boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codgeracaoparcela integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS fiscal boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS boleto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codformapagamentonorecebimento integer,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer;
CREATE INDEX IF NOT EXISTS contasareceber_codpagamentoparcial_idx ON contasareceber (codpagamentoparcial);
CREATE INDEX IF NOT EXISTS contasareceber_codcliente_idx ON contasareceber (codcliente);
CREATE INDEX IF NOT EXISTS pagamentoprodutopedido_codpedido_idx ON pagamentoprodutopedido (codpedido);
CREATE INDEX IF NOT EXISTS pagamentoparcial_codmovimento_idx ON pagamentoparcial (codmovimentoacumulado);

ALTER TABLE caixa
    ADD COLUMN IF NOT EXISTS dataultimaabertura date,
    ADD COLUMN IF NOT EXISTS modelo_fechamento varchar(100) DEFAULT 'Modelo 01',
    ADD COLUMN IF NOT EXISTS diaaberto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tamanhofontelistaprodutos integer DEFAULT 8,
    ADD COLUMN IF NOT EXISTS negritofontelistaprodutos boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS retaguarda boolean DEFAULT false;

ALTER TABLE movimentoacumulado
    ADD COLUMN IF NOT EXISTS saldofinal numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS supervisor boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS retaguarda boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS transacao_pagamento (
    id serial PRIMARY KEY
);
ALTER TABLE transacao_pagamento
    ADD COLUMN IF NOT EXISTS bandeira text,
    ADD COLUMN IF NOT EXISTS identificacao text,
    ADD COLUMN IF NOT EXISTS nsu text,
    ADD COLUMN IF NOT EXISTS autorizacao text,
    ADD COLUMN IF NOT EXISTS parcelas integer,
    ADD COLUMN IF NOT EXISTS provider text,
    ADD COLUMN IF NOT EXISTS endtoendid text,
    ADD COLUMN IF NOT EXISTS imei text;

CREATE TABLE IF NOT EXISTS ajustepagamentorest (
    codajustepagamentorest serial PRIMARY KEY
);
ALTER TABLE ajustepagamentorest
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valor numeric(15,4);

CREATE TABLE IF NOT EXISTS conferenciafechamento (
    codconferenciafechamento serial PRIMARY KEY
);
ALTER TABLE conferenciafechamento
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valor numeric(15,4);

ALTER TABLE pedido
    ADD COLUMN IF NOT EXISTS motivodesconto varchar(255),
    ADD COLUMN IF NOT EXISTS motivoacrescimo varchar(255);
ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS motivodesconto varchar(255),
    ADD COLUMN IF NOT EXISTS motivoacrescimo varchar(255);

ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS porcentagempromocao numeric(15,4);
