-- The load-list benchmark's data: one company with the registers the order
-- list and the load-list window read, and closed orders of three sales
-- regions (50 of region 1, 500 of region 2, 5,000 of region 3) issued on
-- 2024-03-15, each with two items.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Bench');
INSERT INTO vorta.empresas_permitidas VALUES (1);
INSERT INTO vorta_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido, frete_padrao,
    tipo_nome_cliente, dias_maximo_entrega, tipo_dias_maximo_entrega, utiliza_ordem_carregamento,
    utiliza_ordem_entrega, valida_cliente_dev_romaneio, validar_tipo_frete_romaneio)
VALUES (1, 'R', 0, 0, 'F', 10, 'C', 0, 0, 0, 0);
INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_entidade, visualizar_pedidos,
    visualiza_pedidos_usuario, alterar_pedidos, altera_pedido_aprovado, cancelar_pedido, visualizar_regioes,
    permite_liberar_preco_venda, permite_gerar_rom_tela_pedido)
VALUES (1, compat.session_user_upper(), 900, 1, 0, 0, 1, 1, 1, 1, 1);
INSERT INTO vorta_fin.regiao_venda VALUES (1, 'Centro', NULL), (2, 'Norte', NULL), (3, 'Sul', NULL);
INSERT INTO vorta_fin.regiao_usuario VALUES (1, compat.session_user_upper()), (2, compat.session_user_upper()),
    (3, compat.session_user_upper());
INSERT INTO vorta_fin.cidade (id_cidade, codigo, descricao, codigo_municipio_ibge, uf)
VALUES (1, 1, 'Goiânia', 5208707, 'GO');
INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('74000-000', 1);
INSERT INTO vorta_fin.tipo_comissao VALUES (1, 'Padrão', 'S');
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa, cep)
SELECT 1000 + c, 1000 + c, 'Cliente ' || c, 'Cliente ' || c, 1, '74000-000' FROM generate_series(1, 40) c;
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep) VALUES (901, 901, 'Agente', 1, '74000-000');
INSERT INTO vorta_fin.representante (codigo_representante, nome_fantasia, id_entidade, razao_social, id_tipo_comissao)
VALUES (1, 'Agente Um', 901, 'Agente Um', 1);
INSERT INTO vorta_fin.situacao_cliente VALUES (1, 'Normal');
INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa, cep, id_entidade,
    sequencial_regiao_venda, sequencial_situacao_cliente)
SELECT 1000 + c, 'Cliente ' || c || ' Ltda', 'Cliente ' || c, lpad(c::text, 14, '0'), 'GO', 'J', '74000-000',
       1000 + c, 1, 1
  FROM generate_series(1, 40) c;
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, necessita_aprovacao,
    consulta_sit_cliente_sefaz) VALUES (1, 1, 'Venda', 'N', 0);
INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'Boleto', 'CO');
INSERT INTO vorta_fin.especie_cobranca_repres VALUES (1, 1, 0);
INSERT INTO vorta_ven.condicao_pagamento VALUES (1, 1, 'À vista');
INSERT INTO vorta_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
VALUES (10, '100', 'Tabela Cem', 1, 'UN');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido, peso_bruto)
VALUES (1, 5001, 'Picanha', 'P', 1, 2);
INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_entrega,
    sequencial_categoria_pedido, codigo_cliente, codigo_representante, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado,
    situacao_sintegra, usuario_digitacao)
SELECT p, p, 1, '2024-03-15', '2024-03-16', 1, 1001 + p % 40, 1, 10, 1, 1,
       CASE WHEN p <= 50 THEN 1 WHEN p <= 550 THEN 2 ELSE 3 END,
       'A', 1, 'H', compat.session_user_upper()
  FROM generate_series(1, 5550) p;
INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_produto,
    quantidade, valor_unitario, expedido)
SELECT p * 100 + i, p, 1, 5001, 10 * i, 20, 0 FROM generate_series(1, 5550) p, generate_series(1, 2) i;
CREATE TABLE bench_gerado (feito boolean);
