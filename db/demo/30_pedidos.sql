-- Demo data: a small meat packer's sales: registers, rights of the demo
-- user, and a few hundred orders of the last four months in every status.
UPDATE vorta.config_vorta SET gerar_romaneio_pedido = 1, controla_numeracao_pedido = 1;
INSERT INTO vorta.empresas_permitidas VALUES (1), (2);
INSERT INTO vorta_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido, frete_padrao,
    tipo_nome_cliente, dias_maximo_entrega, tipo_dias_maximo_entrega, validar_tipo_frete_romaneio,
    busca_especie_cobranca_venda)
VALUES (1, 'R', 0, 0, 'F', 30, 'C', 0, 0), (2, 'R', 0, 0, 'R', 15, 'U', 0, 0);

-- The demo user sees every region and may change, cancel and build load lists.
INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_entidade, visualizar_pedidos,
    visualiza_pedidos_usuario, visualiza_pedido_equipe, alterar_pedidos, altera_pedido_aprovado, cancelar_pedido,
    visualizar_regioes, permite_liberar_preco_venda, permite_gerar_rom_tela_pedido)
VALUES (1, 'DEMO', 900, 1, 0, 1, 1, 1, 1, 1, 1, 1);

INSERT INTO vorta_fin.setor_venda VALUES (1, 'Varejo'), (2, 'Atacado');
INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES
    (1, 'Goiânia Centro', 1), (2, 'Anápolis', 1), (3, 'Brasília', 2), (4, 'Triângulo Mineiro', 2),
    (5, 'Sudoeste Goiano', 1);
INSERT INTO vorta_fin.regiao_usuario SELECT sequencial_regiao_venda, 'DEMO' FROM vorta_fin.regiao_venda;
INSERT INTO vorta_ven.equipe_venda VALUES (1, 10, 'Equipe Food Service'), (2, 20, 'Equipe Supermercados');
INSERT INTO vorta_ven.equipe_venda_usuario VALUES (1, 'DEMO'), (2, 'DEMO');

INSERT INTO vorta_fin.situacao_cliente VALUES (1, 'Normal'), (2, 'Observação');
INSERT INTO vorta_fin.cidade (id_cidade, codigo, descricao, codigo_municipio_ibge, uf) VALUES
    (1, 1, 'Goiânia', 5208707, 'GO'), (2, 2, 'Anápolis', 5201108, 'GO'), (3, 3, 'Brasília', 5300108, 'DF'),
    (4, 4, 'Uberlândia', 3170206, 'MG'), (5, 5, 'Rio Verde', 5218805, 'GO');
INSERT INTO vorta_fin.cep (cep, logradouro, codigo_cidade, bairro)
SELECT lpad((74000 + g * 1000)::text, 5, '0') || '-000', 'Avenida Principal', g, 'Centro'
  FROM generate_series(1, 5) g;

-- Representatives 1..6 (entities 901..906) and the demo user's own entity 900.
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep)
SELECT 900 + g, 900 + g, CASE g WHEN 0 THEN 'Usuário Demonstração' ELSE 'Agente ' || g END, 1, '74001-000'
  FROM generate_series(0, 6) g;
INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia, id_entidade)
SELECT g, (ARRAY['Carlos Mendes', 'Juliana Prado', 'Roberto Lima', 'Fernanda Alves', 'Marcos Teixeira',
                 'Patrícia Souza'])[g], 900 + g
  FROM generate_series(1, 6) g;
INSERT INTO vorta_fin.regiao_representante SELECT r, 900 + g FROM generate_series(1, 5) r, generate_series(1, 6) g;

-- Forty clients with their entities, spread over the regions.
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep)
SELECT 1000 + g, 1000 + g, 'Cliente ' || g, 1, lpad((74000 + (1 + g % 5) * 1000)::text, 5, '0') || '-000'
  FROM generate_series(1, 40) g;
INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, inscricao_estadual, uf, tipo_pessoa,
    cep, id_entidade, sequencial_regiao_venda, sequencial_situacao_cliente)
SELECT 1000 + g,
       (ARRAY['Supermercado', 'Açougue', 'Churrascaria', 'Restaurante', 'Mercearia'])[1 + g % 5] || ' '
           || (ARRAY['Boa Vista', 'Santa Luzia', 'Primavera', 'São Jorge', 'Bom Preço', 'Central', 'Da Praça',
                     'Estrela'])[1 + g % 8] || ' Ltda',
       (ARRAY['Supermercado', 'Açougue', 'Churrascaria', 'Restaurante', 'Mercearia'])[1 + g % 5] || ' '
           || (ARRAY['Boa Vista', 'Santa Luzia', 'Primavera', 'São Jorge', 'Bom Preço', 'Central', 'Da Praça',
                     'Estrela'])[1 + g % 8] || ' ' || g,
       lpad((10000000 + g * 7919)::text, 8, '0') || '0001' || lpad((g % 100)::text, 2, '0'),
       (100000 + g)::text,
       (ARRAY['GO', 'GO', 'DF', 'MG', 'GO'])[1 + g % 5],
       CASE WHEN g % 7 = 0 THEN 'F' ELSE 'J' END,
       lpad((74000 + (1 + g % 5) * 1000)::text, 5, '0') || '-000',
       1000 + g, 1 + g % 5, 1
  FROM generate_series(1, 40) g;
INSERT INTO vorta_fin.cliente_representante SELECT 1000 + g, 1 + g % 6 FROM generate_series(1, 40) g;

INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, necessita_aprovacao,
    permissao_empresa)
VALUES (1, 1, 'Venda Normal', 'N', 0), (2, 1, 'Venda Food Service', 'N', 0), (3, 1, 'Bonificação', 'S', 0),
       (4, 1, 'Venda Exportação Indireta', 'N', 0);
INSERT INTO vorta_ven.categoria_pedido_representante SELECT c, r FROM generate_series(1, 4) c, generate_series(1, 6) r;

INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
    (1, 'Boleto Bancário', 'CO', 0), (2, 'Carteira', 'CA', 0), (3, 'Cheque-Pré', 'CH', 0), (4, 'À Vista', 'AV', 0);
INSERT INTO vorta_fin.especie_cobranca_repres SELECT e, r, 300 FROM generate_series(1, 4) e, generate_series(1, 6) r;

INSERT INTO vorta_ven.condicao_pagamento VALUES (1, 1, 'À vista'), (2, 2, '14 dias'), (3, 3, '28 dias'),
    (4, 4, '28/35/42 dias');
INSERT INTO vorta_ven.parcela_condicao VALUES (1, 0), (2, 14), (3, 28), (4, 28), (4, 35), (4, 42);
INSERT INTO vorta_fin.condicao_situacao SELECT c, s, NULL FROM generate_series(1, 4) c, generate_series(1, 2) s;

INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
VALUES (1, '100', 'Tabela Varejo', 1, 'UN'), (2, '200', 'Tabela Atacado', 1, 'UN'), (3, '300', 'Tabela Food Service', 2, 'UN');
INSERT INTO vorta_ven.tabela_preco_representante SELECT t, r FROM generate_series(1, 3) t, generate_series(1, 6) r;

INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, unidade, unidade_peso,
    peso_liquido, peso_medio_estoque)
SELECT g, 5000 + g,
       (ARRAY['Picanha Bovina Resfriada', 'Alcatra Completa', 'Contrafilé', 'Maminha', 'Fraldinha', 'Costela Bovina',
              'Acém', 'Patinho', 'Coxão Mole', 'Cupim', 'Músculo', 'Lagarto', 'Filé Mignon', 'Cabeça de Lombo',
              'Linguiça Toscana'])[g],
       CASE WHEN g IN (14, 15) THEN 'U' ELSE 'P' END, CASE WHEN g IN (14, 15) THEN 'CX' ELSE 'KG' END, 'KG',
       CASE WHEN g IN (14, 15) THEN 10 ELSE 1 END, CASE WHEN g IN (14, 15) THEN 10.2 END
  FROM generate_series(1, 15) g;

-- Orders: about 420 over the last 120 days, numbered in date order; the
-- status follows from the columns as the list derives it.
DO $$ BEGIN PERFORM setval('vorta_ven.sq_pedido', 420); END $$;
INSERT INTO vorta_ven.romaneio (sequencial_romaneio, expedido, numero_lacre)
SELECT g, CASE WHEN g <= 20 THEN 1 ELSE 0 END, 'L' || (7000 + g) FROM generate_series(1, 25) g;
WITH base AS (
    SELECT g,
           (current_date - (120 - div(g * 120, 420))::integer)::timestamp(0) AS emissao,
           (g * 7 + div(g, 11))::integer % 16 AS tipo
      FROM generate_series(1, 420) g
)
INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_entrega,
    data_chegada, data_criacao, usuario_criacao, usuario_digitacao, sequencial_categoria_pedido, codigo_cliente,
    codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca,
    sequencial_regiao_venda, situacao, fechado, situacao_sintegra, mercado, tipo_frete, codigo_modalidade_frete,
    desconto_promocional, desconto_especial, desconto_duplicata, valor_frete, pedido_plataforma, distribuicao_rede,
    reentrega, origem, sequencial_romaneio, data_faturamento, data_cancelamento, usuario_cancelamento, pedido_cliente)
SELECT g, g, CASE WHEN g % 9 = 0 THEN 2 ELSE 1 END, emissao, emissao + (1 + g % 4), emissao,
       emissao + interval '8 hours' + (g % 500) * interval '1 minute',
       'DEMO', 'DEMO', 1 + g % 3, 1000 + 1 + g % 40, 1 + (1 + g % 40) % 6, CASE WHEN g % 9 = 0 THEN 3 ELSE 1 + g % 2 END,
       1 + g % 4, 1 + g % 4, 1 + (1 + g % 40) % 5,
       CASE WHEN tipo = 0 THEN 'A'       -- incomplete: not closed
            WHEN tipo IN (1, 2) THEN 'E' -- pending
            WHEN tipo IN (3, 4, 5) THEN 'A' -- approved
            WHEN tipo IN (6, 7) THEN 'A' -- in expedition
            WHEN tipo IN (8, 9) THEN 'A' -- expedited
            WHEN tipo IN (10, 11, 12) THEN 'F'
            WHEN tipo IN (13, 14) THEN 'C'
            ELSE 'R' END,
       CASE WHEN tipo = 0 THEN 0 ELSE 1 END, 'H', 'I', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 'D',
       CASE WHEN tipo BETWEEN 6 AND 12 THEN 1 + g % 25 END,
       CASE WHEN tipo BETWEEN 10 AND 12 THEN emissao + 1 END,
       CASE WHEN tipo IN (13, 14) THEN emissao + 1 END,
       CASE WHEN tipo IN (13, 14) THEN 'DEMO' END,
       'S/N'
  FROM base;
-- Today's orders of the first company, so that the list opens on a working day.
UPDATE vorta_ven.pedido SET data_emissao = current_date, data_chegada = current_date,
       data_entrega = current_date + 2, codigo_empresa = 1
 WHERE sequencial_pedido > 400;

-- Two to five items per order; expedition state by the order's kind.
DO $$ BEGIN PERFORM setval('vorta_ven.sq_item_pedido', 2000); END $$;
INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_produto,
    quantidade, quantidade_original, valor_unitario, quantidade_peso, quantidade_expedido, expedido, modo_embarque)
SELECT row_number() OVER (ORDER BY p.sequencial_pedido, i), p.sequencial_pedido, pr, 5000 + pr,
       q, q, round((18 + pr * 3.7 + (p.sequencial_pedido % 5))::numeric, 2),
       CASE WHEN k IN (6, 7) AND i = 1 THEN q * 0.98
            WHEN k BETWEEN 8 AND 12 THEN q * 0.99 END,
       CASE WHEN k IN (6, 7) AND i = 1 THEN q
            WHEN k BETWEEN 8 AND 12 THEN q END,
       CASE WHEN k BETWEEN 8 AND 12 THEN 1 ELSE 0 END,
       'N'
  FROM (SELECT sequencial_pedido, (sequencial_pedido * 7 + div(sequencial_pedido, 11))::integer % 16 AS k
          FROM vorta_ven.pedido) p
  CROSS JOIN LATERAL generate_series(1, 2 + p.sequencial_pedido % 4) i
  CROSS JOIN LATERAL (SELECT 1 + (p.sequencial_pedido * 3 + i * 5) % 15 AS pr,
                             (10 + (p.sequencial_pedido * 13 + i * 29) % 90)::numeric AS q) x;
-- An incomplete order without items, among the open ones of today.
DELETE FROM vorta_ven.item_pedido
 WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM vorta_ven.pedido WHERE fechado = 0 ORDER BY 1 LIMIT 3);

-- Invoices of the invoiced orders.
INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nr_nf, especie, serie, situacao, modelo_nf,
    data_emissao)
SELECT row_number() OVER (ORDER BY sequencial_pedido), sequencial_pedido, 30000 + sequencial_pedido, 'NFE', '1', 'I',
       '55', data_faturamento
  FROM vorta_ven.pedido WHERE situacao = 'F';

-- A price release waiting for a few open orders.
INSERT INTO pkg_item_pedido.aguardando_liberacao
SELECT sequencial_pedido, 1 FROM vorta_ven.pedido WHERE situacao = 'E' AND sequencial_pedido % 5 = 0;
