-- Catalogue: products, groups, units, sizes, add-on groups, options, CFOP.
-- Written in the add-if-missing form: other areas map some of these tables too.

CREATE TABLE IF NOT EXISTS grupo (
    codgrupo serial PRIMARY KEY
);
ALTER TABLE grupo
    ADD COLUMN IF NOT EXISTS nomegrupo varchar(120),
    ADD COLUMN IF NOT EXISTS exibirgrupotablet boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ingresso boolean DEFAULT false;

CREATE TABLE IF NOT EXISTS unidademedida (
    codunidademedida serial PRIMARY KEY
);
ALTER TABLE unidademedida
    ADD COLUMN IF NOT EXISTS nomenclatura varchar(10),
    ADD COLUMN IF NOT EXISTS descricao varchar(50),
    ADD COLUMN IF NOT EXISTS vendafracionada boolean DEFAULT false;
CREATE UNIQUE INDEX IF NOT EXISTS unidademedida_nomenclatura_uk ON unidademedida (nomenclatura);

CREATE TABLE IF NOT EXISTS produto (
    codproduto serial PRIMARY KEY
);
ALTER TABLE produto
    ADD COLUMN IF NOT EXISTS codalternativoa varchar(25),
    ADD COLUMN IF NOT EXISTS descricao varchar(50),
    ADD COLUMN IF NOT EXISTS unidademedida varchar(10),
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS preco numeric(15,4),
    ADD COLUMN IF NOT EXISTS codgrupo integer,
    ADD COLUMN IF NOT EXISTS ficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS exibirtablet boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipo varchar(20),
    ADD COLUMN IF NOT EXISTS aplicacao varchar(255),
    ADD COLUMN IF NOT EXISTS exibirnoappcliente boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS precorevenda numeric(15,4),
    ADD COLUMN IF NOT EXISTS precorevista numeric(15,4),
    ADD COLUMN IF NOT EXISTS promocao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codmarca integer,
    ADD COLUMN IF NOT EXISTS cst text,
    ADD COLUMN IF NOT EXISTS csosn text,
    ADD COLUMN IF NOT EXISTS aliquotaicms numeric(15,4),
    ADD COLUMN IF NOT EXISTS cstpis varchar(3),
    ADD COLUMN IF NOT EXISTS cstcofins varchar(3),
    ADD COLUMN IF NOT EXISTS codbeneficiolc224 integer,
    ADD COLUMN IF NOT EXISTS nomeimagemapi text,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS exportar boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS peso numeric(15,4),
    ADD COLUMN IF NOT EXISTS pesobruto numeric(15,4),
    ADD COLUMN IF NOT EXISTS altura numeric(15,4),
    ADD COLUMN IF NOT EXISTS largura numeric(15,4),
    ADD COLUMN IF NOT EXISTS profundidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS fotonobanco bytea,
    ADD COLUMN IF NOT EXISTS indicadorrodizio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS qtdopcoes integer,
    ADD COLUMN IF NOT EXISTS rodizio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS ofereceracrescimo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS oferecerobs boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codgrupoopcoes integer,
    ADD COLUMN IF NOT EXISTS locacao01 varchar(15),
    ADD COLUMN IF NOT EXISTS locacao02 varchar(15),
    ADD COLUMN IF NOT EXISTS codigooriginal varchar(20),
    ADD COLUMN IF NOT EXISTS classe varchar(30),
    ADD COLUMN IF NOT EXISTS classificacaoservico varchar(4),
    ADD COLUMN IF NOT EXISTS mva numeric(15,4),
    ADD COLUMN IF NOT EXISTS ipi numeric(15,4),
    ADD COLUMN IF NOT EXISTS ipiporunidade boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codalternativob varchar(50),
    ADD COLUMN IF NOT EXISTS codalternativoc varchar(50),
    ADD COLUMN IF NOT EXISTS validade integer,
    ADD COLUMN IF NOT EXISTS proporcaocalculopreco numeric(15,4),
    ADD COLUMN IF NOT EXISTS unidadeproporcional text,
    ADD COLUMN IF NOT EXISTS qtdficha integer,
    ADD COLUMN IF NOT EXISTS cclasstrib_nfce text,
    ADD COLUMN IF NOT EXISTS cclasstrib_nfe text,
    ADD COLUMN IF NOT EXISTS cclasstrib_nfcom text,
    ADD COLUMN IF NOT EXISTS app_pdv_solicitartotal boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS app_perc_desconto_maximo numeric(15,4),
    ADD COLUMN IF NOT EXISTS app_perc_acrescimo_maximo numeric(15,4),
    ADD COLUMN IF NOT EXISTS app_fracao_incrementar_preco numeric(15,4),
    ADD COLUMN IF NOT EXISTS app_ingresso_dt_inicial date,
    ADD COLUMN IF NOT EXISTS app_ingresso_dt_final date,
    ADD COLUMN IF NOT EXISTS app_imprimir_producao_ficha boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS evento_local varchar(80),
    ADD COLUMN IF NOT EXISTS evento_horario varchar(20),
    ADD COLUMN IF NOT EXISTS evento_setor varchar(60),
    ADD COLUMN IF NOT EXISTS evento_codigo_prefixo varchar(8),
    ADD COLUMN IF NOT EXISTS evento_data date,
    ADD COLUMN IF NOT EXISTS tem_adicionais boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_fachada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codproduto_fachada integer,
    ADD COLUMN IF NOT EXISTS codtamanho integer,
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS naocobrartaxa boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS registraritenscompostoindividualmente boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS produto_codproduto_fachada_idx ON produto (codproduto_fachada);

CREATE TABLE IF NOT EXISTS prod_em_transito (
    codproduto integer PRIMARY KEY
);
ALTER TABLE prod_em_transito
    ADD COLUMN IF NOT EXISTS emtransito numeric(15,4);

CREATE TABLE IF NOT EXISTS prod_controle_saida (
    codproduto integer PRIMARY KEY
);
ALTER TABLE prod_controle_saida
    ADD COLUMN IF NOT EXISTS devolucao numeric(15,4),
    ADD COLUMN IF NOT EXISTS perda numeric(15,4),
    ADD COLUMN IF NOT EXISTS uso numeric(15,4);

CREATE TABLE IF NOT EXISTS prod_barras (
    codprodbarras serial PRIMARY KEY
);
ALTER TABLE prod_barras
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codbarras varchar(60);
CREATE INDEX IF NOT EXISTS prod_barras_codproduto_idx ON prod_barras (codproduto);

CREATE TABLE IF NOT EXISTS tamanho (
    codtamanho serial PRIMARY KEY
);
ALTER TABLE tamanho
    ADD COLUMN IF NOT EXISTS nome text,
    ADD COLUMN IF NOT EXISTS max_sabores integer,
    ADD COLUMN IF NOT EXISTS modo_preco_meio_meio text,
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;

CREATE TABLE IF NOT EXISTS produtogrupoadicionais (
    codprodutogrupoadicionais serial PRIMARY KEY
);
ALTER TABLE produtogrupoadicionais
    ADD COLUMN IF NOT EXISTS codproduto integer,
    ADD COLUMN IF NOT EXISTS codgrupo integer,
    ADD COLUMN IF NOT EXISTS tipo text,
    ADD COLUMN IF NOT EXISTS obs text,
    ADD COLUMN IF NOT EXISTS quantidademinima integer,
    ADD COLUMN IF NOT EXISTS quantidademaxima integer,
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS comportamento_preco text,
    ADD COLUMN IF NOT EXISTS obrigatorio boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS codtamanho_aplicavel integer,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp,
    ADD COLUMN IF NOT EXISTS modo_selecao text DEFAULT 'UNICO';

CREATE TABLE IF NOT EXISTS cfop (
    codcfop serial PRIMARY KEY
);
ALTER TABLE cfop
    ADD COLUMN IF NOT EXISTS codigo integer,
    ADD COLUMN IF NOT EXISTS nomecfop varchar(80),
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS devolucao boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipopreco varchar(1),
    ADD COLUMN IF NOT EXISTS naoalteraestoque boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS transferencia boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_venda boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_compra boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_gerencial boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_entrada boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS eh_saida boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS cfop_codigo_idx ON cfop (codigo);

CREATE TABLE IF NOT EXISTS opcoesitens (
    codopcoesitens serial PRIMARY KEY
);
ALTER TABLE opcoesitens
    ADD COLUMN IF NOT EXISTS codgrupoopcoes integer,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS created_at timestamp,
    ADD COLUMN IF NOT EXISTS updated_at timestamp;

CREATE TABLE IF NOT EXISTS observacoes (
    codobservacao serial PRIMARY KEY
);
ALTER TABLE observacoes
    ADD COLUMN IF NOT EXISTS observacao varchar(100),
    ADD COLUMN IF NOT EXISTS codproduto integer;
