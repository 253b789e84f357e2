-- One company's registers and two open orders of one client: order 1 with
-- nine items, order 2 with 199 items, all of product 5001 of table 10.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Bench');
INSERT INTO vorta.empresas_permitidas VALUES (1);
INSERT INTO vorta_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido,
    frete_padrao, tipo_nome_cliente, dias_maximo_entrega, tipo_dias_maximo_entrega)
VALUES (1, 'R', 0, 0, 'F', 10, 'C');
INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_entidade, visualizar_pedidos,
    visualiza_pedidos_usuario, alterar_pedidos, altera_pedido_aprovado, cancelar_pedido,
    visualizar_regioes, permite_liberar_preco_venda, permite_gerar_rom_tela_pedido)
VALUES (1, compat.session_user_upper(), 900, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO vorta_fin.regiao_venda VALUES (1, 'Centro', NULL);
INSERT INTO vorta_fin.regiao_usuario VALUES (1, compat.session_user_upper());
INSERT INTO vorta_fin.cidade (id_cidade, codigo, descricao, codigo_municipio_ibge, uf)
VALUES (1, 1, 'Goiânia', 5208707, 'GO');
INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('74000-000', 1);
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep)
VALUES (901, 901, 'Agente', 1, '74000-000'), (1001, 1001, 'Cliente', 1, '74000-000');
INSERT INTO vorta_fin.representante VALUES (1, 'Agente Um', 901);
INSERT INTO vorta_fin.regiao_representante VALUES (1, 901);
INSERT INTO vorta_fin.situacao_cliente VALUES (1, 'Normal');
INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa, cep,
    id_entidade, sequencial_regiao_venda, sequencial_situacao_cliente)
VALUES (1001, 'Cliente Um Ltda', 'Cliente Um', '11222333000181', 'GO', 'J', '74000-000', 1001, 1, 1);
INSERT INTO vorta_fin.cliente_representante VALUES (1001, 1);
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, necessita_aprovacao)
VALUES (1, 1, 'Venda', 'N');
INSERT INTO vorta_ven.categoria_pedido_representante VALUES (1, 1);
INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'Boleto', 'CO');
INSERT INTO vorta_fin.especie_cobranca_repres VALUES (1, 1, 0);
INSERT INTO vorta_ven.condicao_pagamento VALUES (1, 1, 'À vista');
INSERT INTO vorta_ven.parcela_condicao VALUES (1, 0);
INSERT INTO vorta_fin.condicao_situacao VALUES (1, 1, NULL);
INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
VALUES (10, '100', 'Tabela Cem', 1, 'UN');
INSERT INTO vorta_ven.tabela_preco_representante VALUES (10, 1);
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido,
    sequencial_linha, unidade)
VALUES (1, 5001, 'Picanha', 'P', 1, 1, 'KG');
INSERT INTO vorta_ven.linha_representante VALUES (1, 1, 0);
INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto) VALUES (10, 1);
INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_entrega,
    sequencial_categoria_pedido, codigo_cliente, codigo_representante, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado,
    situacao_sintegra, usuario_digitacao)
SELECT g, g, 1, DATE '2024-03-15', DATE '2024-03-15', 1, 1001, 1, 10, 1, 1, 1, 'A', 0, 'H',
       compat.session_user_upper()
  FROM generate_series(1, 2) g;
INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_produto,
    quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, expedido)
SELECT 100000 + g, 1, 1, 5001, 10, 20, 'P', 'L', 0 FROM generate_series(1, 9) g
UNION ALL
SELECT 200000 + g, 2, 1, 5001, 10, 20, 'P', 'L', 0 FROM generate_series(1, 199) g;
SELECT setval('vorta_ven.sq_item_pedido', 900000);
CREATE TABLE bench_gerado (pronto numeric);
