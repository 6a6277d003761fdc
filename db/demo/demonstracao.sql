-- A small restaurant to show the programs with: an issuer in the homologation
-- environment, one till, two operators, twenty tables, a menu in groups with
-- a built-to-order pizza, add-ons and a weighed dish, a kitchen and a bar
-- printer, the payment kinds, neighbourhoods and one registered customer.
-- Loaded once into a new database, in one transaction, by the loader, which
-- also stores the operators' password hashes and the certificate.

-- Settings rows (the upgrade writes the first one; one row of each).
INSERT INTO configuracao (versaobanco) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM configuracao);
INSERT INTO configuracao2 (codconfiguracao) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM configuracao2);
UPDATE configuracao SET utilizarbaixaestoquerestaurante = false, estoquenegativo = true, operadorrestaurante = true,
       calculacomissao = true, comissaopedido = 10, imprimeguiatransfmesa = true;
UPDATE configuracao2 SET usar_tela_restaurante_v2 = true, app_codcaixa = 1, identificacaoacrescimo = 'ACRESC:';

-- Issuer, its city and tax regime.
INSERT INTO cidade (codcidade, codigomunicipio, nomecidade, uf) VALUES (1, 3550308, 'São Paulo', 'SP');
INSERT INTO regime (codregime, nome) VALUES (1, 'Normal');
INSERT INTO emitente (codemitente, razaosocial, nomefantasia, cnpjcpf, telefone, email, codcidade, cep,
                      logradouro, numero, bairro, inscricaoestadualrg, codregime)
VALUES (1, 'Cantina Demonstração Ltda', 'Cantina Demonstração', '11.222.333/0001-81', '1133334444',
        'contato@cantina.example', 1, '01001-000', 'Rua das Flores', '100', 'Centro', '111111111111', 1);

-- NFC-e in the homologation environment; the certificate is set by the loader.
INSERT INTO configuracaonfce (codconfiguracao, geralidtoken, geraltoken, webservicesuf, webservicesambiente,
                              webservicesaguardar, webservicestentativas, webservicesintervalo,
                              qtdemcontigencia, temposaidacontigencia, naoentraremcontingencia)
VALUES (1, '000001', 'CSC-DE-HOMOLOGACAO', 'SP', 'Homologação', '0', '2', '1000', 5, 30, false);
INSERT INTO modeloserie (codmodeloserie, modelo, serie, numeroinicionf) VALUES (1, '65', '1', 1);
INSERT INTO cfop (codcfop, codigo, nomecfop, eh_venda, eh_saida)
VALUES (1, 5102, 'Venda de mercadoria', true, true), (2, 5405, 'Venda com substituição tributária', true, true);
INSERT INTO ncm (ncm, descricao) VALUES ('21069090', 'Preparações alimentícias'), ('22021000', 'Bebidas'),
       ('22030000', 'Cervejas');
INSERT INTO aliquotaecf (cti, aliquota, codcfopsaida) VALUES ('T18', 18, 1), ('F00', 0, 2);

-- The till.
INSERT INTO caixa (codcaixa, numerocaixa, restaurante, codmodeloserie, emcontigencia, qtdemcontigencia,
                   operadoraberto, modelo_fechamento)
VALUES (1, '1', true, 1, false, 0, false, 'Modelo 01');

-- Operators (passwords set by the loader) and their sellers.
INSERT INTO funcionario (codfuncionario, nome, usuario, tipousuario, administrador, rest_cancelamentoproduto,
                         rest_cancelamentomesa, rest_cancelamentoentrega, rest_rel_fechamento)
VALUES (1, 'Administrador', 'admin', 'Geral', true, true, true, true, true),
       (2, 'Ana Garçonete', 'ana', 'Geral', false, false, false, false, false);
-- The courier who takes the delivery orders out (no login).
INSERT INTO funcionario (codfuncionario, nome, entregador) VALUES (3, 'Carlos Entregador', true);
INSERT INTO vendedor (codvendedor, nome, codfuncionario) VALUES (1, 'ADMINISTRADOR', 1), (2, 'ANA', 2);

-- Twenty tables.
INSERT INTO mesa (codmesa, nome, status) SELECT n, n::text, 'LIVRE' FROM generate_series(1, 20) n;

-- Payment kinds. Only cash is drawer money ('À Vista'): the till counts it
-- there; cards and Pix settle elsewhere.
INSERT INTO formapagamento (codformapagamento, posicao, descricao, tipotratamento, permitetroco, abrirgaveta,
                            nomepagamentonfce, exibirpdv, restlivrocaixa)
VALUES (1, 1, 'Dinheiro', 'À Vista', true, true, 'Dinheiro', true, false),
       (2, 2, 'Cartão', 'Outras', false, false, 'Cartão de Crédito', true, false),
       (3, 3, 'Cartão de débito', 'Outras', false, false, 'Cartão de Débito', true, false),
       (4, 4, 'Pix', 'Outras', false, false, 'PIX', true, false);

-- Printers: CUPS queues of the same names on the workstation.
INSERT INTO impressora (id, nome, impressora, ativo) VALUES (1, 'Cozinha', 'cozinha', true), (2, 'Bar', 'bar', true);

-- Bills asked from the ordering app print at the bar, as do the workstation's
-- bills and receipts (scripts/run makes the bar queue the default) and the
-- delivery and counter guides.
UPDATE configuracao2 SET impressora_conferencia_id = 2, impressora_guiaentrega_id = 2, impressora_guiabalcao_id = 2;

-- Sizes of the built-to-order pizza: the medium is one flavour, the large
-- takes two and costs as its dearest.
INSERT INTO tamanho (codtamanho, nome, max_sabores, modo_preco_meio_meio, posicao)
VALUES (1, 'Média', 1, 'MAIOR', 1), (2, 'Grande', 2, 'MAIOR', 2);

-- Units: the buffet is sold by weight, in fractions of a kilogram.
INSERT INTO unidademedida (nomenclatura, descricao, vendafracionada)
VALUES ('UN', 'Unidade', false), ('KG', 'Quilograma', true);

-- Groups.
INSERT INTO setor (codsetor, setor) VALUES (1, 'Cozinha'), (2, 'Bar');
INSERT INTO grupo (codgrupo, nomegrupo, codsetor, exibirgrupotablet, posicaogrupotablet)
VALUES (1, 'Entradas', 1, true, 1), (2, 'Pratos', 1, true, 2), (3, 'Pizzas', 1, true, 3),
       (4, 'Tamanhos de pizza', 1, false, 4), (5, 'Bordas', 1, false, 5), (6, 'Adicionais', 1, false, 6),
       (7, 'Bebidas', 2, true, 7), (8, 'Sobremesas', 1, true, 8), (9, 'Buffet por quilo', 1, true, 9);

-- Option group of the dishes: the point of the meat.
INSERT INTO grupoopcoes (codgrupoopcoes, descricao, observacao, exibirassistente)
VALUES (1, 'Ponto da carne', 'Ponto da carne', true);
INSERT INTO opcoesitens (codgrupoopcoes, descricao, posicao)
VALUES (1, 'Mal passada', 1), (1, 'Ao ponto', 2), (1, 'Bem passada', 3);

-- Products. Food: ICMS 18 %; drinks: tax already paid by substitution.
INSERT INTO produto (codproduto, descricao, preco, codgrupo, unidademedida, quantidade, tipo, exibirtablet,
                     posicao, cti, cst, csosn, aliquotaicms, cstpis, cstcofins, ncm)
VALUES
  (1, 'Bruschetta', 24.00, 1, 'UN', 100, '', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (2, 'Batata frita', 28.00, 1, 'UN', 100, '', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (3, 'Bolinho de bacalhau', 36.00, 1, 'UN', 100, '', true, 3, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (4, 'Filé à parmegiana', 68.00, 2, 'UN', 100, '', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (5, 'Picanha grelhada', 89.00, 2, 'UN', 100, '', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (6, 'Risoto de cogumelos', 58.00, 2, 'UN', 100, '', true, 3, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (7, 'Salmão grelhado', 79.00, 2, 'UN', 100, '', true, 4, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (8, 'Hambúrguer da casa', 42.00, 2, 'UN', 100, '', true, 5, 'T18', '000', '102', 18, '01', '01', '21069090'),
  -- the pizza: the facade, one product per size, and the flavours
  (10, 'Pizza', 50.00, 3, 'UN', 0, '', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (11, 'Pizza média', 50.00, 4, 'UN', 0, '', false, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (12, 'Pizza grande', 65.00, 4, 'UN', 0, '', false, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (13, 'Mussarela', 62.00, 3, 'UN', 100, '', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (14, 'Calabresa', 66.00, 3, 'UN', 100, '', true, 3, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (15, 'Margherita', 68.00, 3, 'UN', 100, '', true, 4, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (16, 'Quatro queijos', 72.00, 3, 'UN', 100, '', true, 5, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (17, 'Portuguesa', 70.00, 3, 'UN', 100, '', true, 6, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (18, 'Borda de catupiry', 9.00, 5, 'UN', 100, 'Acréscimo', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (19, 'Borda de cheddar', 9.00, 5, 'UN', 100, 'Acréscimo', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (20, 'Bacon extra', 6.00, 6, 'UN', 100, 'Acréscimo', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (21, 'Ovo', 3.00, 6, 'UN', 100, 'Acréscimo', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (22, 'Queijo extra', 5.00, 6, 'UN', 100, 'Acréscimo', true, 3, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (23, 'Refrigerante lata', 7.00, 7, 'UN', 200, '', true, 1, 'F00', '060', '500', 0, '04', '04', '22021000'),
  (24, 'Suco natural', 12.00, 7, 'UN', 200, '', true, 2, 'F00', '060', '500', 0, '04', '04', '22021000'),
  (25, 'Água mineral', 5.00, 7, 'UN', 200, '', true, 3, 'F00', '060', '500', 0, '04', '04', '22021000'),
  (26, 'Cerveja long neck', 14.00, 7, 'UN', 200, '', true, 4, 'F00', '060', '500', 0, '04', '04', '22030000'),
  (27, 'Caipirinha', 22.00, 7, 'UN', 200, '', true, 5, 'T18', '000', '102', 18, '01', '01', '22021000'),
  (28, 'Pudim', 16.00, 8, 'UN', 100, '', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (29, 'Petit gâteau', 26.00, 8, 'UN', 100, '', true, 2, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (30, 'Sorvete (2 bolas)', 14.00, 8, 'UN', 100, '', true, 3, 'T18', '000', '102', 18, '01', '01', '21069090'),
  (31, 'Buffet por quilo', 79.90, 9, 'KG', 1000, '', true, 1, 'T18', '000', '102', 18, '01', '01', '21069090');
UPDATE produto SET eh_fachada = true, oferecerobs = true WHERE codproduto = 10;
UPDATE produto SET codproduto_fachada = 10, codtamanho = 1 WHERE codproduto = 11;
UPDATE produto SET codproduto_fachada = 10, codtamanho = 2 WHERE codproduto = 12;
-- The flavours of the large pizza, each priced as a whole large pizza.
UPDATE produto SET codtamanho = 2 WHERE codproduto BETWEEN 13 AND 17;
-- The dishes ask for the point of the meat and take add-ons.
UPDATE produto SET qtdopcoes = 1, codgrupoopcoes = 1, oferecerobs = true WHERE codproduto IN (4, 5, 8);

-- Add-on groups: the pizza's charged edges, the burger's extras.
INSERT INTO produtogrupoadicionais (codproduto, codgrupo, tipo, comportamento_preco, posicao, obrigatorio,
                                    inativo, obs, quantidademinima, quantidademaxima, modo_selecao)
VALUES (10, 5, '', 'SUBITEM_PAGO', 1, false, false, 'Borda', 0, 1, 'UNICO'),
       (8, 6, '', 'SUBITEM_PAGO', 1, false, false, 'Adicionais', 0, 3, 'QUANTIDADE');
UPDATE produto SET tem_adicionais = true WHERE codproduto IN (8, 10);

-- Which printer makes what: drinks at the bar, the rest in the kitchen (a
-- pizza's sizes print through their facade).
INSERT INTO impressora_produto (impressora_id, codproduto, ordem)
SELECT CASE WHEN codgrupo = 7 THEN 2 ELSE 1 END, codproduto, 1
  FROM produto WHERE coalesce(codproduto_fachada, 0) = 0;

-- Delivery: neighbourhoods with their fee and one registered customer.
INSERT INTO bairro (codbairro, nome, taxa)
VALUES (1, 'Centro', 5.00), (2, 'Jardim América', 8.00), (3, 'Vila Mariana', 10.00);
INSERT INTO cliente (codcliente, razaosocialnome, telefone, celular, logradouro, numero, bairro, cep, codcidade,
                     limite, datacadastro)
VALUES (1, 'Maria da Silva Santos', '1132324545', '11987654321', 'Rua Vergueiro', '1200', 'Vila Mariana',
        '04101-000', 1, 0, current_date);

-- Keys typed above: the sequences go on after them.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES ('cidade', 'codcidade'), ('regime', 'codregime'), ('emitente', 'codemitente'),
            ('configuracaonfce', 'codconfiguracao'), ('modeloserie', 'codmodeloserie'), ('cfop', 'codcfop'),
            ('caixa', 'codcaixa'), ('funcionario', 'codfuncionario'), ('vendedor', 'codvendedor'),
            ('mesa', 'codmesa'), ('formapagamento', 'codformapagamento'), ('impressora', 'id'),
            ('tamanho', 'codtamanho'), ('setor', 'codsetor'), ('grupo', 'codgrupo'),
            ('grupoopcoes', 'codgrupoopcoes'), ('produto', 'codproduto'), ('bairro', 'codbairro'),
            ('cliente', 'codcliente')) v(t, c)
    LOOP
        IF pg_get_serial_sequence(r.t, r.c) IS NOT NULL THEN
            EXECUTE format('SELECT setval(%L, coalesce((SELECT max(%I) FROM %I), 0) + 1, false)',
                           pg_get_serial_sequence(r.t, r.c), r.c, r.t);
        END IF;
    END LOOP;
END
$$;
