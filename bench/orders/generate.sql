-- Fills a benchmark database with 1,000,000 orders of eight companies over
-- four years (2021 to 2024), in every status, two items each, with the
-- registers they join. The running user sees every order.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social)
SELECT g, 'Empresa ' || g FROM generate_series(1, 8) g;
INSERT INTO vorta.empresas_permitidas SELECT g FROM generate_series(1, 8) g;
INSERT INTO vorta_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido, frete_padrao,
    tipo_nome_cliente)
SELECT g, 'R', 0, 0, 'F' FROM generate_series(1, 8) g;
INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_entidade, visualizar_pedidos,
    visualiza_pedidos_usuario, cancelar_pedido, permite_liberar_preco_venda)
VALUES (1, compat.session_user_upper(), 900, 1, 0, 1, 1);
INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome)
SELECT g, 'Região ' || g FROM generate_series(1, 10) g;
INSERT INTO vorta_fin.situacao_cliente VALUES (1, 'Normal');
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa)
SELECT g, g, 'Entidade ' || g, 1 FROM generate_series(1, 600) g;
INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia, id_entidade)
SELECT g, 'Agente ' || g, g FROM generate_series(1, 20) g;
INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa, id_entidade,
    sequencial_regiao_venda, sequencial_situacao_cliente)
SELECT g, 'Cliente ' || g || ' Ltda', 'Cliente ' || g, lpad(g::text, 14, '0'), 'GO', 'J', 100 + g, 1 + g % 10, 1
  FROM generate_series(1, 500) g;
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao)
SELECT g, 1, 'Categoria ' || g FROM generate_series(1, 4) g;
INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo)
SELECT g, 'Espécie ' || g, 'CO' FROM generate_series(1, 4) g;
INSERT INTO vorta_ven.condicao_pagamento SELECT g, g, 'Condição ' || g FROM generate_series(1, 4) g;
INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
SELECT g, (100 * g)::text, 'Tabela ' || g, g, 'UN' FROM generate_series(1, 8) g;
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido)
SELECT g, 5000 + g, 'Produto ' || g, CASE WHEN g % 5 = 0 THEN 'U' ELSE 'P' END, 1 FROM generate_series(1, 800) g;

INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_entrega,
    data_criacao, usuario_criacao, usuario_digitacao, sequencial_categoria_pedido, codigo_cliente,
    codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca,
    sequencial_regiao_venda, situacao, fechado, situacao_sintegra, data_faturamento)
SELECT g, g, 1 + g % 8, d, d + 2, d, 'BENCH', 'BENCH', 1 + g % 4, 1 + g % 500, 1 + g % 20, 1 + g % 8, 1 + g % 4,
       1 + g % 4, 1 + g % 10,
       (ARRAY['A', 'E', 'A', 'A', 'F', 'F', 'C', 'R'])[1 + (g / 8) % 8], CASE WHEN g % 13 = 0 THEN 0 ELSE 1 END, 'H',
       CASE WHEN (g / 8) % 8 IN (4, 5) THEN d + 1 END
  FROM (SELECT g, (timestamp '2021-01-01' + ((g::bigint * 1461) / 1000001) * interval '1 day')::timestamp(0) d
          FROM generate_series(1, 1000000) g) s;
INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_produto,
    quantidade, valor_unitario, expedido)
SELECT p * 2 + i, p, 1 + (p + i * 7) % 800, 5001 + (p + i * 7) % 800, 10 + (p % 20), 20 + i, 0
  FROM generate_series(1, 1000000) p, generate_series(0, 1) i;
-- Factors of the negotiated unit for a few products.
INSERT INTO pkg_item_preco.fator (sequencial_produto, fator)
SELECT g, 1.5 + g % 3 FROM generate_series(7, 800, 61) g;
CREATE TABLE public.bench_gerado AS SELECT 1000000 AS pedidos;
