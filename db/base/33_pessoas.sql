-- Cities, routes, customers, the issuer, employees, sellers and devices.
-- Add-if-missing form: the fiscal area maps emitente and cidade too.

CREATE TABLE IF NOT EXISTS cidade (
    codigomunicipio integer PRIMARY KEY
);
ALTER TABLE cidade
    ADD COLUMN IF NOT EXISTS codcidade serial,
    ADD COLUMN IF NOT EXISTS nomecidade varchar(41),
    ADD COLUMN IF NOT EXISTS uf varchar(2),
    ADD COLUMN IF NOT EXISTS regiao varchar(50),
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;
CREATE INDEX IF NOT EXISTS cidade_codcidade_idx ON cidade (codcidade);

CREATE TABLE IF NOT EXISTS rota (
    codrota serial PRIMARY KEY
);
ALTER TABLE rota
    ADD COLUMN IF NOT EXISTS nomerota varchar(60);

CREATE TABLE IF NOT EXISTS cliente (
    codcliente serial PRIMARY KEY
);
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS codvendedor integer,
    ADD COLUMN IF NOT EXISTS razaosocialnome varchar(65),
    ADD COLUMN IF NOT EXISTS nomefantasia varchar(41),
    ADD COLUMN IF NOT EXISTS contato varchar(30),
    ADD COLUMN IF NOT EXISTS cep varchar(9),
    ADD COLUMN IF NOT EXISTS logradouro varchar(41),
    ADD COLUMN IF NOT EXISTS numero varchar(20),
    ADD COLUMN IF NOT EXISTS complemento varchar(40),
    ADD COLUMN IF NOT EXISTS bairro varchar(41),
    ADD COLUMN IF NOT EXISTS telefone varchar(14),
    ADD COLUMN IF NOT EXISTS fax varchar(14),
    ADD COLUMN IF NOT EXISTS celular varchar(14),
    ADD COLUMN IF NOT EXISTS inscricaoestadualrg varchar(20),
    ADD COLUMN IF NOT EXISTS inscricaomunicipal varchar(10),
    ADD COLUMN IF NOT EXISTS rt_indfinal varchar(40),
    ADD COLUMN IF NOT EXISTS rt_tpentegov varchar(40),
    ADD COLUMN IF NOT EXISTS email varchar(40),
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18),
    ADD COLUMN IF NOT EXISTS tipopreco varchar(15),
    ADD COLUMN IF NOT EXISTS exibirnodispositivo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS acrescimoindividual numeric(15,4),
    ADD COLUMN IF NOT EXISTS pedidocomst boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codcidade integer,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS idapp integer,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS codigooriginal integer,
    ADD COLUMN IF NOT EXISTS tipoassinante varchar(30),
    ADD COLUMN IF NOT EXISTS codtabelapreco integer,
    ADD COLUMN IF NOT EXISTS codrota integer,
    ADD COLUMN IF NOT EXISTS anotaai_id text,
    ADD COLUMN IF NOT EXISTS pontoreferencia varchar(41),
    ADD COLUMN IF NOT EXISTS anotaai_phone text,
    ADD COLUMN IF NOT EXISTS dataalvara date,
    ADD COLUMN IF NOT EXISTS entrega_cnpjcpf varchar(14),
    ADD COLUMN IF NOT EXISTS entrega_xnome varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_logradouro varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_numero varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_complemento varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_bairro varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_codcidade integer,
    ADD COLUMN IF NOT EXISTS entrega_cep varchar(8),
    ADD COLUMN IF NOT EXISTS entrega_telefone varchar(14),
    ADD COLUMN IF NOT EXISTS entrega_email varchar(60),
    ADD COLUMN IF NOT EXISTS entrega_ie varchar(14);
CREATE INDEX IF NOT EXISTS cliente_cnpjcpf_idx ON cliente (cnpjcpf);
CREATE INDEX IF NOT EXISTS cliente_anotaai_id_idx ON cliente (anotaai_id);

CREATE TABLE IF NOT EXISTS emitente (
    codemitente serial PRIMARY KEY
);
ALTER TABLE emitente
    ADD COLUMN IF NOT EXISTS razaosocial varchar(60),
    ADD COLUMN IF NOT EXISTS nomefantasia varchar(41),
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18),
    ADD COLUMN IF NOT EXISTS telefone varchar(14),
    ADD COLUMN IF NOT EXISTS email varchar(50),
    ADD COLUMN IF NOT EXISTS codcidade integer,
    ADD COLUMN IF NOT EXISTS cep text,
    ADD COLUMN IF NOT EXISTS app_rep boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pix boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pedido boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_restaurante boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_cliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_consultaproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_solicitacaoproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_coleta boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_conferenciaentrada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pdv boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_ficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_ingresso boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_receber boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_exporta_contasareceber boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS funcionario (
    codfuncionario serial PRIMARY KEY
);
ALTER TABLE funcionario
    ADD COLUMN IF NOT EXISTS nome varchar(41),
    ADD COLUMN IF NOT EXISTS usuario varchar(20),
    ADD COLUMN IF NOT EXISTS senha varchar(200),
    ADD COLUMN IF NOT EXISTS administrador boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_codmesa integer,
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS codcidade integer,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_horas_maximo_intervalo integer,
    ADD COLUMN IF NOT EXISTS app_cardapio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_cliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_consultaproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_solicitacaoproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_coleta boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_rep boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_conferenciaentrada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pedido boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pdv boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_ficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_mesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_entrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_balcao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_ingresso boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_ativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_exibir_fp_restrita boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_receber boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_alterarquantidadeproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_listamesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_listaentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_totalizadores boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_totalizadoresporpagamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_pagamentoportipo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_movimentocaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_comissao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_vendaporvendedor boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_produtos boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_cancelamentos boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_produtocancelado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_pagamentodetalhado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS restaurantepermitircancelarmesasemseradm boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_cancelamentoproduto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_cancelamentomesa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_cancelamentoentrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_entrega boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_curvaabc boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_mensalista boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_produtos boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_ajusteformapagamento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_permitir_zerarcomissao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_comissaozerada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS rest_rel_fechamento_descontoacrescimo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_validaficha_ingresso boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_producao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_pagamentoavulso boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_alterar_produto_bloqueado boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS entregador boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_alterar_foto_produto boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS respvisor boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_armazenagem boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_presente boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS vendedor (
    codvendedor serial PRIMARY KEY
);
ALTER TABLE vendedor
    ADD COLUMN IF NOT EXISTS nome varchar(41),
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ultilizarmultiplosprecostabelapreco boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS valormaxdesconto numeric(10,2),
    ADD COLUMN IF NOT EXISTS saldo_dc numeric(15,4);
CREATE INDEX IF NOT EXISTS vendedor_codfuncionario_idx ON vendedor (codfuncionario);

CREATE TABLE IF NOT EXISTS dispositivos (
    coddispositivos serial PRIMARY KEY
);
ALTER TABLE dispositivos
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS ativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS controlacaixa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ns varchar(100),
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS modalidadeapp text,
    ADD COLUMN IF NOT EXISTS codcaixa integer,
    ADD COLUMN IF NOT EXISTS online boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS usaterminalrecebimento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS imprimirnoterminalrecebimento boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS coddispositivotr integer,
    ADD COLUMN IF NOT EXISTS wsv2 boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS autoatendimento_modalidade varchar(20),
    ADD COLUMN IF NOT EXISTS autoatendimento_destino varchar(20),
    ADD COLUMN IF NOT EXISTS autoatendimento_pergunta_consumo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS autoatendimento_pede_cpf boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_cardapiodigital_modalidade varchar(30);
