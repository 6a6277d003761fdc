-- Fiscal documents: model/series, NFC-e rows and XML, NFC-e settings, card
-- (TEF) responses, the accountant, NCM and IBPT tables.

CREATE TABLE IF NOT EXISTS modeloserie (
    codmodeloserie serial PRIMARY KEY
);
ALTER TABLE modeloserie
    ADD COLUMN IF NOT EXISTS modelo varchar(2),
    ADD COLUMN IF NOT EXISTS serie varchar(3),
    ADD COLUMN IF NOT EXISTS numeroinicionf integer;

CREATE TABLE IF NOT EXISTS nfce (
    codnfce serial PRIMARY KEY
);
ALTER TABLE nfce
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS nprot varchar(20),
    ADD COLUMN IF NOT EXISTS recibo varchar(20),
    ADD COLUMN IF NOT EXISTS chnfe varchar(44),
    ADD COLUMN IF NOT EXISTS status varchar(20),
    ADD COLUMN IF NOT EXISTS cstat varchar(5),
    ADD COLUMN IF NOT EXISTS xmotivo varchar(255),
    ADD COLUMN IF NOT EXISTS dhrecibo timestamp,
    ADD COLUMN IF NOT EXISTS dthoraretransmissao timestamp,
    ADD COLUMN IF NOT EXISTS datanfce date,
    ADD COLUMN IF NOT EXISTS statusanterior varchar(20),
    ADD COLUMN IF NOT EXISTS naoconfirmada boolean,
    ADD COLUMN IF NOT EXISTS xmotivoanterior varchar(255),
    ADD COLUMN IF NOT EXISTS cont_dhcont timestamp,
    ADD COLUMN IF NOT EXISTS cont_xjust varchar(50),
    ADD COLUMN IF NOT EXISTS cont_iddest varchar(15),
    ADD COLUMN IF NOT EXISTS cont_tpemis varchar(15),
    ADD COLUMN IF NOT EXISTS cont_finnfe varchar(13),
    ADD COLUMN IF NOT EXISTS cont_indfinal varchar(20),
    ADD COLUMN IF NOT EXISTS cont_indpres varchar(12);
CREATE INDEX IF NOT EXISTS nfce_codvenda_idx ON nfce (codvenda);

CREATE TABLE IF NOT EXISTS xmlvenda (
    codxmlvenda serial PRIMARY KEY
);
ALTER TABLE xmlvenda
    ADD COLUMN IF NOT EXISTS codvenda integer,
    ADD COLUMN IF NOT EXISTS data timestamp,
    ADD COLUMN IF NOT EXISTS cstat varchar(5),
    ADD COLUMN IF NOT EXISTS status varchar(20),
    ADD COLUMN IF NOT EXISTS xmotivo varchar(255),
    ADD COLUMN IF NOT EXISTS valido boolean,
    ADD COLUMN IF NOT EXISTS ambiente varchar(20),
    ADD COLUMN IF NOT EXISTS arquivoxml text;

CREATE TABLE IF NOT EXISTS configuracaonfce (
    codconfiguracao serial PRIMARY KEY
);
ALTER TABLE configuracaonfce
    ADD COLUMN IF NOT EXISTS certificadocaminho varchar(250),
    ADD COLUMN IF NOT EXISTS certificadosenha varchar(250),
    ADD COLUMN IF NOT EXISTS certificadonumerodeserie varchar(250),
    ADD COLUMN IF NOT EXISTS certificadotipoemissao varchar(250),
    ADD COLUMN IF NOT EXISTS geralatualizarxml boolean,
    ADD COLUMN IF NOT EXISTS geralexibirerroschemas boolean,
    ADD COLUMN IF NOT EXISTS geralformatoalerta varchar(250),
    ADD COLUMN IF NOT EXISTS geralformaaemissao varchar(250),
    ADD COLUMN IF NOT EXISTS geralmodelodf integer,
    ADD COLUMN IF NOT EXISTS geralversaodf integer,
    ADD COLUMN IF NOT EXISTS geralidtoken varchar(250),
    ADD COLUMN IF NOT EXISTS geraltoken varchar(250),
    ADD COLUMN IF NOT EXISTS geralsalvar boolean,
    ADD COLUMN IF NOT EXISTS geralretiraracentos boolean,
    ADD COLUMN IF NOT EXISTS geralpathsalvar varchar(250),
    ADD COLUMN IF NOT EXISTS geralpathschemas varchar(250),
    ADD COLUMN IF NOT EXISTS webservicesuf varchar(250),
    ADD COLUMN IF NOT EXISTS webservicesambiente varchar(250),
    ADD COLUMN IF NOT EXISTS webservicesvisualizar boolean,
    ADD COLUMN IF NOT EXISTS webservicessalvarsoap boolean,
    ADD COLUMN IF NOT EXISTS webservicesajustaraut boolean,
    ADD COLUMN IF NOT EXISTS webservicesaguardar varchar(250),
    ADD COLUMN IF NOT EXISTS webservicestentativas varchar(250),
    ADD COLUMN IF NOT EXISTS webservicesintervalo varchar(250),
    ADD COLUMN IF NOT EXISTS arquivossalvar boolean,
    ADD COLUMN IF NOT EXISTS arquivospastamensal boolean,
    ADD COLUMN IF NOT EXISTS arquivosaddliteral boolean,
    ADD COLUMN IF NOT EXISTS arquivosemissaopathnfe boolean,
    ADD COLUMN IF NOT EXISTS arquivossalvarpathevento boolean,
    ADD COLUMN IF NOT EXISTS arquivossepararporcnpj boolean,
    ADD COLUMN IF NOT EXISTS arquivosepararpormodelo boolean,
    ADD COLUMN IF NOT EXISTS arquivospathnfe varchar(250),
    ADD COLUMN IF NOT EXISTS arquivospathcan varchar(250),
    ADD COLUMN IF NOT EXISTS arquivospathinul varchar(250),
    ADD COLUMN IF NOT EXISTS arquivospathdpec varchar(250),
    ADD COLUMN IF NOT EXISTS arquivospathcce varchar(250),
    ADD COLUMN IF NOT EXISTS arquivospathevento varchar(250),
    ADD COLUMN IF NOT EXISTS emailhost varchar(250),
    ADD COLUMN IF NOT EXISTS emailport varchar(250),
    ADD COLUMN IF NOT EXISTS emailuser varchar(250),
    ADD COLUMN IF NOT EXISTS emailpass varchar(250),
    ADD COLUMN IF NOT EXISTS emailassunto varchar(250),
    ADD COLUMN IF NOT EXISTS emailssl boolean,
    ADD COLUMN IF NOT EXISTS emailmsg varchar(250),
    ADD COLUMN IF NOT EXISTS danftipo text,
    ADD COLUMN IF NOT EXISTS danflogomarca varchar(250),
    ADD COLUMN IF NOT EXISTS exibirimpressao boolean,
    ADD COLUMN IF NOT EXISTS impressorapadrao varchar(250),
    ADD COLUMN IF NOT EXISTS exibirtipodanf boolean,
    ADD COLUMN IF NOT EXISTS senhacertificado varchar(30),
    ADD COLUMN IF NOT EXISTS qtdemcontigencia integer,
    ADD COLUMN IF NOT EXISTS temposaidacontigencia integer,
    ADD COLUMN IF NOT EXISTS naoentraremcontingencia boolean,
    ADD COLUMN IF NOT EXISTS viascontingencia integer,
    ADD COLUMN IF NOT EXISTS exibirmsgalertaexcecao boolean,
    ADD COLUMN IF NOT EXISTS naoatualizarnotascontingencia boolean,
    ADD COLUMN IF NOT EXISTS motivopadraocancelamento text,
    ADD COLUMN IF NOT EXISTS justificativavendasempagamento varchar(100),
    ADD COLUMN IF NOT EXISTS inutilizarvendaorigemquenaopodesertransmitida boolean,
    ADD COLUMN IF NOT EXISTS justificativainutilizarvendaorigemquenaopodesertransmitida text,
    ADD COLUMN IF NOT EXISTS senhapfx varchar(20),
    ADD COLUMN IF NOT EXISTS certificadopfx bytea,
    ADD COLUMN IF NOT EXISTS tokenapiwhatsapp varchar(255);

CREATE TABLE IF NOT EXISTS respostatef (
    codrespostatef serial PRIMARY KEY
);
ALTER TABLE respostatef
    ADD COLUMN IF NOT EXISTS header text,
    ADD COLUMN IF NOT EXISTS nsu text,
    ADD COLUMN IF NOT EXISTS rede text,
    ADD COLUMN IF NOT EXISTS datahoratransacaocancelada timestamp,
    ADD COLUMN IF NOT EXISTS datahoratransacaocomprovante timestamp,
    ADD COLUMN IF NOT EXISTS datahoratransacaohost timestamp,
    ADD COLUMN IF NOT EXISTS datahoratransacaolocal timestamp,
    ADD COLUMN IF NOT EXISTS bin text,
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,4),
    ADD COLUMN IF NOT EXISTS debito boolean,
    ADD COLUMN IF NOT EXISTS credito boolean,
    ADD COLUMN IF NOT EXISTS voucher boolean,
    ADD COLUMN IF NOT EXISTS digitado boolean,
    ADD COLUMN IF NOT EXISTS parceladopor text,
    ADD COLUMN IF NOT EXISTS tipooperacao text,
    ADD COLUMN IF NOT EXISTS codcredenciadora text,
    ADD COLUMN IF NOT EXISTS cnpjcredenciadora text,
    ADD COLUMN IF NOT EXISTS bandeira text,
    ADD COLUMN IF NOT EXISTS autorizacao text,
    ADD COLUMN IF NOT EXISTS donocartao text,
    ADD COLUMN IF NOT EXISTS dataexpiracao text,
    ADD COLUMN IF NOT EXISTS ultimosquatrodigitos text,
    ADD COLUMN IF NOT EXISTS estabelecimento text,
    ADD COLUMN IF NOT EXISTS codigobandeirapadrao text,
    ADD COLUMN IF NOT EXISTS nsu_tef text,
    ADD COLUMN IF NOT EXISTS sucesso boolean,
    ADD COLUMN IF NOT EXISTS agencia text,
    ADD COLUMN IF NOT EXISTS agenciadc text,
    ADD COLUMN IF NOT EXISTS autenticacao text,
    ADD COLUMN IF NOT EXISTS arqbackup text,
    ADD COLUMN IF NOT EXISTS arqresppendente text,
    ADD COLUMN IF NOT EXISTS viaclientereduzida boolean,
    ADD COLUMN IF NOT EXISTS banco text,
    ADD COLUMN IF NOT EXISTS cheque text,
    ADD COLUMN IF NOT EXISTS chequedc text,
    ADD COLUMN IF NOT EXISTS cmc7 text,
    ADD COLUMN IF NOT EXISTS cnfenviado boolean,
    ADD COLUMN IF NOT EXISTS codigoautorizacaotransacao text,
    ADD COLUMN IF NOT EXISTS codigooperadoracelular text,
    ADD COLUMN IF NOT EXISTS conta text,
    ADD COLUMN IF NOT EXISTS contadc text,
    ADD COLUMN IF NOT EXISTS datacheque date,
    ADD COLUMN IF NOT EXISTS datapredatado date,
    ADD COLUMN IF NOT EXISTS documentopessoa text,
    ADD COLUMN IF NOT EXISTS finalizacao text,
    ADD COLUMN IF NOT EXISTS moeda integer,
    ADD COLUMN IF NOT EXISTS nomeadministradora text,
    ADD COLUMN IF NOT EXISTS nomeoperadoracelular text,
    ADD COLUMN IF NOT EXISTS nsutransacaocancelada text,
    ADD COLUMN IF NOT EXISTS numerolotetransacao integer,
    ADD COLUMN IF NOT EXISTS numerorecargacelular text,
    ADD COLUMN IF NOT EXISTS qtdparcelas integer,
    ADD COLUMN IF NOT EXISTS statustransacao text,
    ADD COLUMN IF NOT EXISTS textoespecialcliente text,
    ADD COLUMN IF NOT EXISTS textoespecialoperador text,
    ADD COLUMN IF NOT EXISTS tipopessoa text,
    ADD COLUMN IF NOT EXISTS tipotransacao integer,
    ADD COLUMN IF NOT EXISTS trailer text,
    ADD COLUMN IF NOT EXISTS valororiginal numeric(15,4),
    ADD COLUMN IF NOT EXISTS valorrecargacelular numeric(15,4),
    ADD COLUMN IF NOT EXISTS saque numeric(15,4),
    ADD COLUMN IF NOT EXISTS desconto numeric(15,4),
    ADD COLUMN IF NOT EXISTS taxaservico numeric(15,4),
    ADD COLUMN IF NOT EXISTS documentovinculado text,
    ADD COLUMN IF NOT EXISTS tipoparcelamento integer,
    ADD COLUMN IF NOT EXISTS imagemcomprovante1avia text,
    ADD COLUMN IF NOT EXISTS imagemcomprovante2avia text,
    ADD COLUMN IF NOT EXISTS datavencimento date,
    ADD COLUMN IF NOT EXISTS instituicao text,
    ADD COLUMN IF NOT EXISTS modalidadepagto text,
    ADD COLUMN IF NOT EXISTS modalidadepagtodescrita text,
    ADD COLUMN IF NOT EXISTS modalidadepagtoextenso text,
    ADD COLUMN IF NOT EXISTS codigoredeautorizada text,
    ADD COLUMN IF NOT EXISTS valorentradacdc numeric(15,4),
    ADD COLUMN IF NOT EXISTS dataentradacdc date,
    ADD COLUMN IF NOT EXISTS idpagamento integer,
    ADD COLUMN IF NOT EXISTS idrespostafiscal integer,
    ADD COLUMN IF NOT EXISTS serialpos text,
    ADD COLUMN IF NOT EXISTS confirmar boolean,
    ADD COLUMN IF NOT EXISTS qrcode text,
    ADD COLUMN IF NOT EXISTS idcarteiradigital text,
    ADD COLUMN IF NOT EXISTS nomecarteiradigital text,
    ADD COLUMN IF NOT EXISTS codigopsp text,
    ADD COLUMN IF NOT EXISTS transacaoaprovada boolean,
    ADD COLUMN IF NOT EXISTS e2e text;

CREATE TABLE IF NOT EXISTS contador (
    codcontador serial PRIMARY KEY
);
ALTER TABLE contador
    ADD COLUMN IF NOT EXISTS baixarxml text,
    ADD COLUMN IF NOT EXISTS cnpj text,
    ADD COLUMN IF NOT EXISTS cpf text;

CREATE TABLE IF NOT EXISTS ncm (
    codncm serial PRIMARY KEY
);
ALTER TABLE ncm
    ADD COLUMN IF NOT EXISTS ncm varchar(8),
    ADD COLUMN IF NOT EXISTS descricao text;

CREATE TABLE IF NOT EXISTS ibpt (
    codibpt serial PRIMARY KEY
);
ALTER TABLE ibpt
    ADD COLUMN IF NOT EXISTS ncm varchar(8),
    ADD COLUMN IF NOT EXISTS aliqnacional numeric(15,4);

CREATE TABLE IF NOT EXISTS aliquotaecf (
    codaliquotaecf serial PRIMARY KEY
);
ALTER TABLE aliquotaecf
    ADD COLUMN IF NOT EXISTS cti varchar(3),
    ADD COLUMN IF NOT EXISTS aliquota numeric(15,4),
    ADD COLUMN IF NOT EXISTS codcfopsaida integer;

CREATE TABLE IF NOT EXISTS regime (
    codregime serial PRIMARY KEY
);
ALTER TABLE regime
    ADD COLUMN IF NOT EXISTS nome varchar(60);
