-- Payment methods, finance records of sale payments, tills and operator shifts.

CREATE TABLE IF NOT EXISTS formapagamento (
    codformapagamento serial PRIMARY KEY
);
ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS descricao varchar(40),
    ADD COLUMN IF NOT EXISTS permitetroco boolean,
    ADD COLUMN IF NOT EXISTS app_restrita boolean,
    ADD COLUMN IF NOT EXISTS naoinfluenciarbi boolean,
    ADD COLUMN IF NOT EXISTS tipotratamento varchar(20),
    ADD COLUMN IF NOT EXISTS tef boolean,
    ADD COLUMN IF NOT EXISTS quorvelpaytipo varchar(20),
    ADD COLUMN IF NOT EXISTS chavepix varchar(100),
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS nomepagamentonfce varchar(60),
    ADD COLUMN IF NOT EXISTS exibirnoapp boolean,
    ADD COLUMN IF NOT EXISTS app_autoatendimento boolean,
    ADD COLUMN IF NOT EXISTS intervalo integer,
    ADD COLUMN IF NOT EXISTS parcelas integer,
    ADD COLUMN IF NOT EXISTS qtdparcelasaprazo integer,
    ADD COLUMN IF NOT EXISTS porcentagemacrescimo numeric(15,4),
    ADD COLUMN IF NOT EXISTS porcentagemdesconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS cheque boolean,
    ADD COLUMN IF NOT EXISTS contasreceber boolean,
    ADD COLUMN IF NOT EXISTS vendacomimpedimento boolean,
    ADD COLUMN IF NOT EXISTS baixarlimite boolean,
    ADD COLUMN IF NOT EXISTS pdvcontasareceberdireto boolean,
    ADD COLUMN IF NOT EXISTS codplanodecontascaixa integer,
    ADD COLUMN IF NOT EXISTS vendasemcadastro boolean,
    ADD COLUMN IF NOT EXISTS obrigatorioselecionarcliente boolean,
    ADD COLUMN IF NOT EXISTS formaexcluisivagrupoclientes boolean,
    ADD COLUMN IF NOT EXISTS cartaopos boolean,
    ADD COLUMN IF NOT EXISTS exibirqrcodenatela boolean,
    ADD COLUMN IF NOT EXISTS valorminimo numeric(15,4),
    ADD COLUMN IF NOT EXISTS tef_tipo text,
    ADD COLUMN IF NOT EXISTS tef_tipo_parcelamento text,
    ADD COLUMN IF NOT EXISTS tef_parcelas integer,
    ADD COLUMN IF NOT EXISTS troca boolean,
    ADD COLUMN IF NOT EXISTS tipopreco text,
    ADD COLUMN IF NOT EXISTS cashback numeric(15,4),
    ADD COLUMN IF NOT EXISTS utilizarcashback boolean,
    ADD COLUMN IF NOT EXISTS codplanocontasaidaretaguarda integer,
    ADD COLUMN IF NOT EXISTS abrirgaveta boolean,
    ADD COLUMN IF NOT EXISTS app_valor_minimo_pedido numeric(15,4),
    ADD COLUMN IF NOT EXISTS tipo_picpay text,
    ADD COLUMN IF NOT EXISTS modo varchar(16),
    ADD COLUMN IF NOT EXISTS parcelas_maximas integer,
    ADD COLUMN IF NOT EXISTS modalidade_credito_padrao varchar(32),
    ADD COLUMN IF NOT EXISTS subtipo_voucher varchar(16),
    ADD COLUMN IF NOT EXISTS pdvlivrocaixa boolean;

CREATE TABLE IF NOT EXISTS cupomdetroca (
    codcupomdetroca serial PRIMARY KEY
);
ALTER TABLE cupomdetroca
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS cpfcupomdetroca varchar(18),
    ADD COLUMN IF NOT EXISTS data date,
    ADD COLUMN IF NOT EXISTS status varchar(40),
    ADD COLUMN IF NOT EXISTS codpgtomovimentoecf integer,
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS sequencia integer;

CREATE TABLE IF NOT EXISTS cheque (
    codcheque serial PRIMARY KEY
);
ALTER TABLE cheque
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS bandamagnetica varchar(34),
    ADD COLUMN IF NOT EXISTS cnpjcpfproprietario varchar(18),
    ADD COLUMN IF NOT EXISTS valor numeric(15,4),
    ADD COLUMN IF NOT EXISTS dataemissao date,
    ADD COLUMN IF NOT EXISTS observacoes varchar(255),
    ADD COLUMN IF NOT EXISTS bompara date,
    ADD COLUMN IF NOT EXISTS proprietario varchar(41),
    ADD COLUMN IF NOT EXISTS status varchar(41),
    ADD COLUMN IF NOT EXISTS exportado boolean,
    ADD COLUMN IF NOT EXISTS valorextenso varchar(100),
    ADD COLUMN IF NOT EXISTS tipocheque varchar(10),
    ADD COLUMN IF NOT EXISTS codfornecedor integer,
    ADD COLUMN IF NOT EXISTS datacompensado date,
    ADD COLUMN IF NOT EXISTS numerocheque varchar(10),
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS numerosequenciacheque integer,
    ADD COLUMN IF NOT EXISTS marcador boolean,
    ADD COLUMN IF NOT EXISTS codgrupopagamentocheque integer,
    ADD COLUMN IF NOT EXISTS codbanco integer,
    ADD COLUMN IF NOT EXISTS devolucao boolean,
    ADD COLUMN IF NOT EXISTS linha text,
    ADD COLUMN IF NOT EXISTS codpgtoncfe integer,
    ADD COLUMN IF NOT EXISTS codpgtomovimentoecf integer,
    ADD COLUMN IF NOT EXISTS nometerceiros varchar(100),
    ADD COLUMN IF NOT EXISTS agencia varchar(10),
    ADD COLUMN IF NOT EXISTS conta varchar(10),
    ADD COLUMN IF NOT EXISTS bancocheque varchar(75),
    ADD COLUMN IF NOT EXISTS datadevolucao date,
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS devolucaoressarcida boolean,
    ADD COLUMN IF NOT EXISTS ressarcidopor varchar(10),
    ADD COLUMN IF NOT EXISTS chequeentregue varchar(10),
    ADD COLUMN IF NOT EXISTS dataterceiros date,
    ADD COLUMN IF NOT EXISTS documentocar text,
    ADD COLUMN IF NOT EXISTS codpgtocontasareceber integer,
    ADD COLUMN IF NOT EXISTS dataentrada date,
    ADD COLUMN IF NOT EXISTS codpgtopedidovenda integer;

CREATE TABLE IF NOT EXISTS contasareceber (
    codcontasarecebeer serial PRIMARY KEY
);
ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS codnfcom integer,
    ADD COLUMN IF NOT EXISTS documento varchar(255),
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS dataemissao date,
    ADD COLUMN IF NOT EXISTS datavencimento date,
    ADD COLUMN IF NOT EXISTS parcela varchar(10),
    ADD COLUMN IF NOT EXISTS valor numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorresto numeric(15,4),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS portador varchar(41),
    ADD COLUMN IF NOT EXISTS codpgtomovimentoecf integer,
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS codpgtopedidovenda integer,
    ADD COLUMN IF NOT EXISTS resto integer,
    ADD COLUMN IF NOT EXISTS datarecebido date,
    ADD COLUMN IF NOT EXISTS codvendedorquitacao integer,
    ADD COLUMN IF NOT EXISTS dataquitacao date,
    ADD COLUMN IF NOT EXISTS horaquitacao text,
    ADD COLUMN IF NOT EXISTS valorrecebido numeric(15,4),
    ADD COLUMN IF NOT EXISTS parcelareaberta boolean,
    ADD COLUMN IF NOT EXISTS parcelareabertagrupoquitacao boolean,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;

CREATE TABLE IF NOT EXISTS operadordecaixa (
    codoperadordecaixa serial PRIMARY KEY
);
ALTER TABLE operadordecaixa
    ADD COLUMN IF NOT EXISTS codcaixa integer,
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS datahoraaberutra timestamp,
    ADD COLUMN IF NOT EXISTS datahorafechamento timestamp,
    ADD COLUMN IF NOT EXISTS tipo varchar(20),
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS motivo varchar(100),
    ADD COLUMN IF NOT EXISTS valoroperacao numeric(15,4),
    ADD COLUMN IF NOT EXISTS codfuncionarioliberacao integer,
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS offline boolean,
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS fechamento boolean,
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codrespostatef integer;

CREATE TABLE IF NOT EXISTS caixa (
    codcaixa serial PRIMARY KEY
);
ALTER TABLE caixa
    ADD COLUMN IF NOT EXISTS emcontigencia boolean,
    ADD COLUMN IF NOT EXISTS datahoraentradacontigencia timestamp,
    ADD COLUMN IF NOT EXISTS qtdemcontigencia integer,
    ADD COLUMN IF NOT EXISTS atualizarcontigencia boolean,
    ADD COLUMN IF NOT EXISTS codmodeloserie integer,
    ADD COLUMN IF NOT EXISTS codvenda varchar(15),
    ADD COLUMN IF NOT EXISTS status varchar(50),
    ADD COLUMN IF NOT EXISTS numerocaixa varchar(4),
    ADD COLUMN IF NOT EXISTS codmovimentoacumulado integer,
    ADD COLUMN IF NOT EXISTS codfuncionarioaberturadia integer,
    ADD COLUMN IF NOT EXISTS pdvcomandatouch boolean,
    ADD COLUMN IF NOT EXISTS portapinpad text,
    ADD COLUMN IF NOT EXISTS sequenciadiaria integer,
    ADD COLUMN IF NOT EXISTS mp_ativo boolean,
    ADD COLUMN IF NOT EXISTS mp_caixa text,
    ADD COLUMN IF NOT EXISTS mp_qrcode text,
    ADD COLUMN IF NOT EXISTS autoatendimento boolean,
    ADD COLUMN IF NOT EXISTS operadoraberto boolean,
    ADD COLUMN IF NOT EXISTS datadiaaberto timestamp,
    ADD COLUMN IF NOT EXISTS controlacaixa boolean,
    ADD COLUMN IF NOT EXISTS restaurante boolean;

CREATE TABLE IF NOT EXISTS movimentoacumulado (
    codmovimentoacumulado serial PRIMARY KEY
);
ALTER TABLE movimentoacumulado
    ADD COLUMN IF NOT EXISTS codcaixa integer,
    ADD COLUMN IF NOT EXISTS codfuncionario integer,
    ADD COLUMN IF NOT EXISTS datainicial timestamp,
    ADD COLUMN IF NOT EXISTS datafinal timestamp,
    ADD COLUMN IF NOT EXISTS imei varchar(200),
    ADD COLUMN IF NOT EXISTS codapp integer,
    ADD COLUMN IF NOT EXISTS uuid varchar(36);
