-- Stock: recipes, production records and their lines, purchase items,
-- production orders and their items.

CREATE TABLE IF NOT EXISTS produtoorigemfinal (
    id serial PRIMARY KEY
);
ALTER TABLE produtoorigemfinal
    ADD COLUMN IF NOT EXISTS codprodutoorigem integer,
    ADD COLUMN IF NOT EXISTS codprodutofinal integer,
    ADD COLUMN IF NOT EXISTS quantidade numeric(18,6),
    ADD COLUMN IF NOT EXISTS tipo varchar(10),
    ADD COLUMN IF NOT EXISTS registraritem boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS descontarpreco boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS precoreceita numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentualpreco numeric(15,4);
CREATE INDEX IF NOT EXISTS produtoorigemfinal_codprodutofinal_idx ON produtoorigemfinal (codprodutofinal);

CREATE TABLE IF NOT EXISTS producao (
    codproducao serial PRIMARY KEY
);
ALTER TABLE producao
    ADD COLUMN IF NOT EXISTS data date,
    ADD COLUMN IF NOT EXISTS codprodutogerado integer,
    ADD COLUMN IF NOT EXISTS qtdproducao numeric(15,4),
    ADD COLUMN IF NOT EXISTS status varchar(15),
    ADD COLUMN IF NOT EXISTS naoalteraestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codproducaomaquina integer,
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS custototal numeric(15,4),
    ADD COLUMN IF NOT EXISTS datafim date,
    ADD COLUMN IF NOT EXISTS elaboradopor varchar(50),
    ADD COLUMN IF NOT EXISTS aprovadopor varchar(50),
    ADD COLUMN IF NOT EXISTS codloteproduto integer,
    ADD COLUMN IF NOT EXISTS codpedido integer,
    ADD COLUMN IF NOT EXISTS codentrega integer,
    ADD COLUMN IF NOT EXISTS codcompra integer,
    ADD COLUMN IF NOT EXISTS sequenciaitem integer,
    ADD COLUMN IF NOT EXISTS tipoentrada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codordemproducao integer;

CREATE TABLE IF NOT EXISTS producaoproduto (
    sequencia serial PRIMARY KEY
);
ALTER TABLE producaoproduto
    ADD COLUMN IF NOT EXISTS codproducao integer,
    ADD COLUMN IF NOT EXISTS codprodutoproducao integer,
    ADD COLUMN IF NOT EXISTS quantidadeunt numeric(18,6),
    ADD COLUMN IF NOT EXISTS quantidadetot numeric(15,4),
    ADD COLUMN IF NOT EXISTS naoalteraestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS pesoporunidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS porcentagemcomposicao numeric(15,4),
    ADD COLUMN IF NOT EXISTS codprodutoproducaomaquina integer,
    ADD COLUMN IF NOT EXISTS codperdaprodutoproducaomaquina integer,
    ADD COLUMN IF NOT EXISTS estoquesecundario boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS producaoproduto_codproducao_idx ON producaoproduto (codproducao);

CREATE TABLE IF NOT EXISTS produtocompra (
    codprodutocompra serial PRIMARY KEY
);
ALTER TABLE produtocompra
    ADD COLUMN IF NOT EXISTS codcompra integer,
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codcfop integer,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorunitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS baseicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS basest numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorst numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaipi numeric(15,4),
    ADD COLUMN IF NOT EXISTS valoripi numeric(15,4),
    ADD COLUMN IF NOT EXISTS valoricms numeric(15,4),
    ADD COLUMN IF NOT EXISTS mva numeric(15,4),
    ADD COLUMN IF NOT EXISTS cst varchar(3),
    ADD COLUMN IF NOT EXISTS reducao numeric(15,4),
    ADD COLUMN IF NOT EXISTS descontoitem numeric(15,4),
    ADD COLUMN IF NOT EXISTS datacompra date,
    ADD COLUMN IF NOT EXISTS valoroutrasdespesas numeric(15,4),
    ADD COLUMN IF NOT EXISTS cstpisentrada varchar(2),
    ADD COLUMN IF NOT EXISTS cstcofinsentrada varchar(2),
    ADD COLUMN IF NOT EXISTS codcreditoentrada integer,
    ADD COLUMN IF NOT EXISTS codreceitaentrada integer,
    ADD COLUMN IF NOT EXISTS codbc varchar(2),
    ADD COLUMN IF NOT EXISTS aliquotadiferenciadapisentrada numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotadiferenciadacofinsentrada numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaporunidadepisentrada numeric(15,4),
    ADD COLUMN IF NOT EXISTS aliquotaporunidadecofinsentrada numeric(15,4),
    ADD COLUMN IF NOT EXISTS generoentrada varchar(2),
    ADD COLUMN IF NOT EXISTS codreceitapagamentopisentrada varchar(11),
    ADD COLUMN IF NOT EXISTS codreceitapagamentocofinsentrada varchar(11),
    ADD COLUMN IF NOT EXISTS cstipientrada varchar(2),
    ADD COLUMN IF NOT EXISTS freterateado numeric(15,4),
    ADD COLUMN IF NOT EXISTS segurorateado numeric(15,4),
    ADD COLUMN IF NOT EXISTS codcreditonaotributado integer,
    ADD COLUMN IF NOT EXISTS codcreditoexterior integer,
    ADD COLUMN IF NOT EXISTS codcreditonaotributadoentrada integer,
    ADD COLUMN IF NOT EXISTS codcreditoexteriorentrada integer,
    ADD COLUMN IF NOT EXISTS alteracaopreco boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS despesaoperacional numeric(15,4),
    ADD COLUMN IF NOT EXISTS codcupomimportado integer,
    ADD COLUMN IF NOT EXISTS cstipi varchar(3),
    ADD COLUMN IF NOT EXISTS vinculopedido integer,
    ADD COLUMN IF NOT EXISTS vbcfcpst numeric(15,4),
    ADD COLUMN IF NOT EXISTS pfcpst numeric(15,4),
    ADD COLUMN IF NOT EXISTS vfcpst numeric(15,4),
    ADD COLUMN IF NOT EXISTS vbcfcp numeric(15,4),
    ADD COLUMN IF NOT EXISTS pfcp numeric(15,4),
    ADD COLUMN IF NOT EXISTS vfcp numeric(15,4),
    ADD COLUMN IF NOT EXISTS alteracaocodigobarra boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS marcador boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS porcentagemlucro numeric(15,4),
    ADD COLUMN IF NOT EXISTS codloteprodutoinfadicionalproduto integer,
    ADD COLUMN IF NOT EXISTS xml_ncm varchar(8),
    ADD COLUMN IF NOT EXISTS xml_cest varchar(7),
    ADD COLUMN IF NOT EXISTS xml_cfop varchar(4),
    ADD COLUMN IF NOT EXISTS xml_cst varchar(5),
    ADD COLUMN IF NOT EXISTS xml_aliquota numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_ignorarcfop boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codbaixarnoestoque integer,
    ADD COLUMN IF NOT EXISTS quantidadebaixar numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_cst_pis varchar(2),
    ADD COLUMN IF NOT EXISTS xml_cst_cofins varchar(2),
    ADD COLUMN IF NOT EXISTS xml_base_pis numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_aliq_pis numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_vpis numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_base_cofins numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_aliq_cofins numeric(15,4),
    ADD COLUMN IF NOT EXISTS xml_vcofins numeric(15,4),
    ADD COLUMN IF NOT EXISTS subiuestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codproducao integer;
CREATE INDEX IF NOT EXISTS produtocompra_codcompra_idx ON produtocompra (codcompra);

CREATE TABLE IF NOT EXISTS ordemproducao (
    codordemproducao serial PRIMARY KEY
);

CREATE TABLE IF NOT EXISTS ordemproducaoproduto (
    codordemproducaoproduto serial PRIMARY KEY
);
ALTER TABLE ordemproducaoproduto
    ADD COLUMN IF NOT EXISTS codordemproducao integer,
    ADD COLUMN IF NOT EXISTS codproducao integer,
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS previsao numeric(15,4),
    ADD COLUMN IF NOT EXISTS produzido numeric(15,4),
    ADD COLUMN IF NOT EXISTS baixouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS voltouestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS imei varchar(200);
CREATE INDEX IF NOT EXISTS ordemproducaoproduto_codordemproducao_idx ON ordemproducaoproduto (codordemproducao);
