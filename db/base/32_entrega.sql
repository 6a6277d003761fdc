-- Delivery and counter orders, their items, partial payments, marketplace links and ticket validations.

CREATE TABLE IF NOT EXISTS entrega (
    codentrega serial PRIMARY KEY
);
ALTER TABLE entrega
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codcaixa integer,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codmovimentoapp integer,
    ADD COLUMN IF NOT EXISTS codpedidoapp integer,
    ADD COLUMN IF NOT EXISTS uuid varchar(36),
    ADD COLUMN IF NOT EXISTS motivocancelamento varchar(255),
    ADD COLUMN IF NOT EXISTS sequencia integer,
    ADD COLUMN IF NOT EXISTS sequenciadiariabalcao integer,
    ADD COLUMN IF NOT EXISTS sequenciadiariaentrega integer,
    ADD COLUMN IF NOT EXISTS datahorafechamento timestamp,
    ADD COLUMN IF NOT EXISTS datahorasolicitacao timestamp,
    ADD COLUMN IF NOT EXISTS ficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS fichaapp boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ingressoapp boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS observacoes varchar(500),
    ADD COLUMN IF NOT EXISTS status varchar(20),
    ADD COLUMN IF NOT EXISTS etapa varchar(20),
    ADD COLUMN IF NOT EXISTS datahoraetapa timestamp,
    ADD COLUMN IF NOT EXISTS codintegracao integer,
    ADD COLUMN IF NOT EXISTS taxaentrega numeric(15,4),
    ADD COLUMN IF NOT EXISTS taxatotalgeral numeric(10,4),
    ADD COLUMN IF NOT EXISTS tipo varchar(15),
    ADD COLUMN IF NOT EXISTS totalprodutos numeric(15,4),
    ADD COLUMN IF NOT EXISTS troco numeric(10,2),
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS acrescimoentrega numeric(15,4),
    ADD COLUMN IF NOT EXISTS descontoentrega numeric(15,4),
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS datautilizacao date,
    ADD COLUMN IF NOT EXISTS codcupomdesconto integer,
    ADD COLUMN IF NOT EXISTS valorcupomdesconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS codpolling integer,
    ADD COLUMN IF NOT EXISTS codfuncionarioentrega integer;
CREATE INDEX IF NOT EXISTS entrega_codvenda_idx ON entrega (codvenda);

CREATE TABLE IF NOT EXISTS produtoentrega (
    sequencia serial PRIMARY KEY
);
ALTER TABLE produtoentrega
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codapp integer,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS impressao varchar(1),
    ADD COLUMN IF NOT EXISTS observacoes varchar(5000),
    ADD COLUMN IF NOT EXISTS quantidade numeric(10,3),
    ADD COLUMN IF NOT EXISTS sequenciaacrescimo integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS sequenciaapp integer,
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorunitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS codpedidoapp integer,
    ADD COLUMN IF NOT EXISTS uuid varchar(36),
    ADD COLUMN IF NOT EXISTS cancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS datahorainsercao timestamp,
    ADD COLUMN IF NOT EXISTS baixouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codproducao integer,
    ADD COLUMN IF NOT EXISTS quantidadeproduto numeric(15,4),
    ADD COLUMN IF NOT EXISTS codbaixar integer,
    ADD COLUMN IF NOT EXISTS voltouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS datahora_validade timestamp,
    ADD COLUMN IF NOT EXISTS seq_principal_adicional integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codprodutogrupoadicionais integer,
    ADD COLUMN IF NOT EXISTS evento_local varchar(80),
    ADD COLUMN IF NOT EXISTS evento_horario varchar(20),
    ADD COLUMN IF NOT EXISTS evento_setor varchar(60),
    ADD COLUMN IF NOT EXISTS evento_codigo_prefixo varchar(8),
    ADD COLUMN IF NOT EXISTS evento_data timestamp;
CREATE INDEX IF NOT EXISTS produtoentrega_codentrega_idx ON produtoentrega (codentrega);

CREATE TABLE IF NOT EXISTS pagamentoparcial (
    codpagamentoparcial serial PRIMARY KEY
);
ALTER TABLE pagamentoparcial
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valorpago numeric(10,4),
    ADD COLUMN IF NOT EXISTS nomepagador varchar(15),
    ADD COLUMN IF NOT EXISTS descformapgto varchar(50),
    ADD COLUMN IF NOT EXISTS horapagamento time,
    ADD COLUMN IF NOT EXISTS troco numeric(10,4),
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS datahorainsercao timestamp,
    ADD COLUMN IF NOT EXISTS cancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codcaixa integer,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS codapp integer,
    ADD COLUMN IF NOT EXISTS uuid varchar(36),
    ADD COLUMN IF NOT EXISTS codmovimentoapp integer,
    ADD COLUMN IF NOT EXISTS pay_cnpj text,
    ADD COLUMN IF NOT EXISTS pay_bandeira text,
    ADD COLUMN IF NOT EXISTS pay_cartao text,
    ADD COLUMN IF NOT EXISTS pay_operacao text,
    ADD COLUMN IF NOT EXISTS pay_valor text,
    ADD COLUMN IF NOT EXISTS pay_tipo text,
    ADD COLUMN IF NOT EXISTS pay_data text,
    ADD COLUMN IF NOT EXISTS pay_hora text,
    ADD COLUMN IF NOT EXISTS pay_nsu text,
    ADD COLUMN IF NOT EXISTS pay_aid text,
    ADD COLUMN IF NOT EXISTS pay_ns text,
    ADD COLUMN IF NOT EXISTS pay_parcelas text,
    ADD COLUMN IF NOT EXISTS pay_tipo_operacao text,
    ADD COLUMN IF NOT EXISTS quorvelpay_tipo varchar(20),
    ADD COLUMN IF NOT EXISTS pix_psp varchar(150),
    ADD COLUMN IF NOT EXISTS pix_chave varchar(150),
    ADD COLUMN IF NOT EXISTS pix_pagador varchar(150),
    ADD COLUMN IF NOT EXISTS pix_pagador_documento varchar(30),
    ADD COLUMN IF NOT EXISTS pix_endtoendid varchar(150),
    ADD COLUMN IF NOT EXISTS pix_txid varchar(150),
    ADD COLUMN IF NOT EXISTS sequenciaapp integer,
    ADD COLUMN IF NOT EXISTS pay_atk text,
    ADD COLUMN IF NOT EXISTS codrespostatef integer,
    ADD COLUMN IF NOT EXISTS tef boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS vinculado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pay_documentovinculado text,
    ADD COLUMN IF NOT EXISTS respostasipag text,
    ADD COLUMN IF NOT EXISTS canceladopos boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS canceladopos_data timestamp,
    ADD COLUMN IF NOT EXISTS arqbackup text,
    ADD COLUMN IF NOT EXISTS codtransacaopagamento integer,
    ADD COLUMN IF NOT EXISTS desconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS acrescimo numeric(15,4);
CREATE INDEX IF NOT EXISTS pagamentoparcial_codpedido_idx ON pagamentoparcial (codpedido);
CREATE INDEX IF NOT EXISTS pagamentoparcial_codentrega_idx ON pagamentoparcial (codentrega);

CREATE TABLE IF NOT EXISTS integracaodeliverylog (
    codintegracaodeliverylog serial PRIMARY KEY
);
ALTER TABLE integracaodeliverylog
    ADD COLUMN IF NOT EXISTS codintegracaodeliveryloja integer,
    ADD COLUMN IF NOT EXISTS codintegracaodeliverypedido integer,
    ADD COLUMN IF NOT EXISTS plataforma varchar(30),
    ADD COLUMN IF NOT EXISTS evento varchar(50),
    ADD COLUMN IF NOT EXISTS resultado varchar(30),
    ADD COLUMN IF NOT EXISTS mensagem varchar(250),
    ADD COLUMN IF NOT EXISTS detalhe text,
    ADD COLUMN IF NOT EXISTS criado_em timestamp;

CREATE TABLE IF NOT EXISTS integracaodeliverypedido (
    codintegracaodeliverypedido serial PRIMARY KEY
);
ALTER TABLE integracaodeliverypedido
    ADD COLUMN IF NOT EXISTS codintegracaodeliveryloja integer,
    ADD COLUMN IF NOT EXISTS plataforma varchar(30),
    ADD COLUMN IF NOT EXISTS id_externo varchar(120),
    ADD COLUMN IF NOT EXISTS numero_pedido varchar(60),
    ADD COLUMN IF NOT EXISTS origem varchar(30),
    ADD COLUMN IF NOT EXISTS status_externo varchar(60),
    ADD COLUMN IF NOT EXISTS status_v2 varchar(30),
    ADD COLUMN IF NOT EXISTS cliente varchar(150),
    ADD COLUMN IF NOT EXISTS telefone varchar(40),
    ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
    ADD COLUMN IF NOT EXISTS pagamento varchar(120),
    ADD COLUMN IF NOT EXISTS json_evento text,
    ADD COLUMN IF NOT EXISTS json_pedido text,
    ADD COLUMN IF NOT EXISTS erro_validacao text,
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS ack_enviado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ack_enviado_em timestamp,
    ADD COLUMN IF NOT EXISTS aceite_pendente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS recebido_em timestamp,
    ADD COLUMN IF NOT EXISTS atualizado_em timestamp,
    ADD COLUMN IF NOT EXISTS importado_em timestamp,
    ADD COLUMN IF NOT EXISTS finalizado_em timestamp,
    ADD COLUMN IF NOT EXISTS canal varchar(30);

CREATE TABLE IF NOT EXISTS integracaodeliverycliente (
    codintegracaodeliverycliente serial PRIMARY KEY
);
ALTER TABLE integracaodeliverycliente
    ADD COLUMN IF NOT EXISTS codintegracaodeliveryloja integer,
    ADD COLUMN IF NOT EXISTS id_externo varchar(120),
    ADD COLUMN IF NOT EXISTS telefone varchar(40),
    ADD COLUMN IF NOT EXISTS documento varchar(30),
    ADD COLUMN IF NOT EXISTS nome varchar(150),
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;

CREATE TABLE IF NOT EXISTS ticketvalidacao (
    codticketvalidacao serial PRIMARY KEY
);
ALTER TABLE ticketvalidacao
    ADD COLUMN IF NOT EXISTS digito integer,
    ADD COLUMN IF NOT EXISTS sequenciaprodutoentrega integer,
    ADD COLUMN IF NOT EXISTS codusuario integer,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS datahora timestamp;
