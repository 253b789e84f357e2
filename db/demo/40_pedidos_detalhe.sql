-- Demo data: what the order detail's header fields check and propose:
-- relations by representative, the representatives' kinds, client limits,
-- delivery places, sections, ports, freight modes and credit figures.
UPDATE vorta_fin.regiao_representante SET codigo_representante = codigo_entidade - 900;
UPDATE vorta_fin.representante SET razao_social = nome_fantasia || ' Representações Ltda', tipo_agente = 'V',
       venda_padrao = 'D';
UPDATE vorta_ven.entidade SET fantasia = nome, cpf_cnpj = lpad(id_entidade::text, 14, '0');
UPDATE vorta_ven.entidade e SET fantasia = c.nome_fantazia FROM vorta_fin.cliente c WHERE c.id_entidade = e.id_entidade;
UPDATE vorta_fin.cliente SET limite_credito = 50000 + (codigo_cliente % 7) * 10000, limite_pedido = 15000,
       tipo_limite_pedido = 'P', codigo_modalidade_frete = CASE WHEN codigo_cliente % 3 = 0 THEN 1 ELSE 0 END,
       cobrar_frete_venda = 0, endereco = 'Rua ' || (codigo_cliente - 1000) || ', ' || (100 + codigo_cliente % 900),
       bairro = 'Setor ' || (ARRAY['Central', 'Oeste', 'Sul', 'Norte', 'Bueno'])[1 + codigo_cliente % 5],
       cidade = (ARRAY['Goiânia', 'Anápolis', 'Brasília', 'Uberlândia', 'Rio Verde'])[1 + codigo_cliente % 5];
UPDATE vorta_ven.tabela_preco SET cancelado = 0;
INSERT INTO vorta_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao)
SELECT codigo_cliente, 1, 1 FROM vorta_fin.cliente;
INSERT INTO vorta_fin.especie_cobranca_cliente (id_especie_cobranca, codigo_cliente, padrao)
SELECT 1, codigo_cliente, 1 FROM vorta_fin.cliente WHERE codigo_cliente % 2 = 0;
UPDATE vorta_fin.condicao_situacao SET principal = CASE WHEN sequencial_condicao_pagamento = 3 THEN 1 ELSE 0 END;
UPDATE vorta_ven.categoria_pedido SET categoria_default = CASE WHEN sequencial_categoria_pedido = 1 THEN 1 ELSE 0 END,
       sub_operacao = CASE WHEN sequencial_categoria_pedido = 4 THEN 'EXP' ELSE 'VEN' END, gerar_nota_remessa = 0,
       consulta_sit_cliente_sefaz = 1, faturamento_produto_falta = 0;
UPDATE vorta_ven.categoria_pedido_representante SET "default" = CASE WHEN sequencial_categoria_pedido = 1 THEN 1 ELSE 0 END;
INSERT INTO vorta_fis.modalidade_frete_nfe VALUES
    (0, 'Contratação do Frete por conta do Remetente (CIF)'),
    (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
    (2, 'Contratação do Frete por conta de Terceiros'),
    (9, 'Sem Ocorrência de Transporte');
INSERT INTO vorta_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf)
SELECT codigo_cliente * 10 + 1, codigo_cliente, 'Rodovia GO-060, Km ' || (codigo_cliente % 40), 's/n', 'Distrito Industrial',
       'Goiânia', '74001-000', 'GO'
  FROM vorta_fin.cliente WHERE codigo_cliente % 4 = 0;
INSERT INTO vorta_ven.porto VALUES (1, 'Porto de Santos', 'SP'), (2, 'Porto de Paranaguá', 'PR')
    ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.secao_comercial VALUES (1, 'Açougue'), (2, 'Frios');
UPDATE vorta_rh.funcionario SET id_entidade = codigo_entidade, visualiza_frete_pedido = 1 WHERE username = 'DEMO';
UPDATE vorta_ven.parametros SET utiliza_frete_pedido = 1, versao_xml_nfe = '4.00';
-- An observation and a delivery place on a few orders, so the detail shows them.
UPDATE vorta_ven.pedido SET observacao_pedido = 'Entregar pela manhã, doca 2.',
       observacao = 'Conferir temperatura na expedição.'
 WHERE sequencial_pedido % 10 = 0;
