-- Table service: tables, orders, order items, item payment shares, transfer print jobs.

CREATE TABLE IF NOT EXISTS mesa (
    codmesa serial PRIMARY KEY
);
ALTER TABLE mesa
    ADD COLUMN IF NOT EXISTS nome varchar(10),
    ADD COLUMN IF NOT EXISTS status varchar(20) DEFAULT 'LIVRE',
    ADD COLUMN IF NOT EXISTS nomecliente varchar(100),
    ADD COLUMN IF NOT EXISTS fecharmesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS dataultimoitem timestamp,
    ADD COLUMN IF NOT EXISTS telefonecliente text,
    ADD COLUMN IF NOT EXISTS nomecliente2 varchar(100);

CREATE TABLE IF NOT EXISTS pedido (
    codpedido serial PRIMARY KEY
);
ALTER TABLE pedido
    ADD COLUMN IF NOT EXISTS acrescimo numeric(15,4),
    ADD COLUMN IF NOT EXISTS acrescimopedido numeric(15,4),
    ADD COLUMN IF NOT EXISTS cancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codmesa integer,
    ADD COLUMN IF NOT EXISTS codvendedor integer,
    ADD COLUMN IF NOT EXISTS dataemisao date,
    ADD COLUMN IF NOT EXISTS datahoraabertura timestamp,
    ADD COLUMN IF NOT EXISTS datahorafechamento timestamp,
    ADD COLUMN IF NOT EXISTS datasaida date,
    ADD COLUMN IF NOT EXISTS descontopedido numeric(15,4),
    ADD COLUMN IF NOT EXISTS exportado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS fechado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS horasaida varchar(5),
    ADD COLUMN IF NOT EXISTS localizacao varchar(10),
    ADD COLUMN IF NOT EXISTS numpessoas integer,
    ADD COLUMN IF NOT EXISTS troco numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotalcomissao numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotalnf numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotalproduto numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotalprod numeric(15,4),
    ADD COLUMN IF NOT EXISTS zerarcomissao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS valortotalgeral numeric(15,4),
    ADD COLUMN IF NOT EXISTS situacao varchar(100),
    ADD COLUMN IF NOT EXISTS motivocancelamentopedido varchar(255),
    ADD COLUMN IF NOT EXISTS nomemesacliente varchar(100),
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18),
    ADD COLUMN IF NOT EXISTS codcupomdesconto integer,
    ADD COLUMN IF NOT EXISTS valorcupomdesconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS telefonecliente text,
    ADD COLUMN IF NOT EXISTS qtdrodizio integer,
    ADD COLUMN IF NOT EXISTS nomecliente2 varchar(100),
    ADD COLUMN IF NOT EXISTS motivocomissaozerada varchar(255);
CREATE INDEX IF NOT EXISTS pedido_codvenda_idx ON pedido (codvenda);

CREATE TABLE IF NOT EXISTS produtopedido (
    sequencia serial PRIMARY KEY
);
ALTER TABLE produtopedido
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS acrescimo numeric(15,4),
    ADD COLUMN IF NOT EXISTS codmesaorigem integer,
    ADD COLUMN IF NOT EXISTS codprodutopedido integer,
    ADD COLUMN IF NOT EXISTS codvendedor integer,
    ADD COLUMN IF NOT EXISTS datahoraimpressao timestamp,
    ADD COLUMN IF NOT EXISTS datahorainsercao timestamp,
    ADD COLUMN IF NOT EXISTS desconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS observacoes text,
    ADD COLUMN IF NOT EXISTS prioridade varchar(1),
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS referencia varchar(100),
    ADD COLUMN IF NOT EXISTS sequenciaapp integer,
    ADD COLUMN IF NOT EXISTS situacao varchar(13),
    ADD COLUMN IF NOT EXISTS totalproduto numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorunitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS sequenciaacrescimo integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS impressao varchar(1),
    ADD COLUMN IF NOT EXISTS motivocancelamento varchar(200),
    ADD COLUMN IF NOT EXISTS rodizio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS baixouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codproducao integer,
    ADD COLUMN IF NOT EXISTS quantidadeproduto numeric(15,4),
    ADD COLUMN IF NOT EXISTS codbaixar integer,
    ADD COLUMN IF NOT EXISTS voltouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS versaoapp text,
    ADD COLUMN IF NOT EXISTS seq_principal_adicional integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codprodutogrupoadicionais integer;
CREATE INDEX IF NOT EXISTS produtopedido_codpedido_idx ON produtopedido (codpedido);

CREATE TABLE IF NOT EXISTS pagamentoprodutopedido (
    codpagamentoprodutopedido serial PRIMARY KEY
);
ALTER TABLE pagamentoprodutopedido
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS sequencia integer,
    ADD COLUMN IF NOT EXISTS codpagamentoparcial integer,
    ADD COLUMN IF NOT EXISTS pago boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS divisao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS nomepagador varchar(15);

CREATE TABLE IF NOT EXISTS transfmesaimpressao (
    codtransf serial PRIMARY KEY
);
ALTER TABLE transfmesaimpressao
    ADD COLUMN IF NOT EXISTS mesaorigem varchar(20),
    ADD COLUMN IF NOT EXISTS mesadestino varchar(20),
    ADD COLUMN IF NOT EXISTS impressao integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codpedido integer;
