-- Demo data: load list 30 with two invoiced orders of the first company,
-- their products' batches and the company's SIF, for the certificate window.
UPDATE vorta_fis.empresa SET cidade = 'Campo Verde', uf = 'MT', endereco = 'Rodovia MT-140', numero = 'km 12',
       sif = 100, nome_fantasia = coalesce(nome_fantasia, 'DEMONSTRAÇÃO')
 WHERE codigo_empresa = 1;
UPDATE vorta_fin.cliente SET cidade = 'Cuiabá', uf = 'MT', endereco = coalesce(endereco, 'Av. Central'),
       numero = coalesce(numero, '100')
 WHERE codigo_cliente IN (1001, 1002);
UPDATE vorta_ven.produto
   SET descricao_faturamento = coalesce(descricao_faturamento, upper(descricao)),
       especie_volume = coalesce(especie_volume, 'CAIXAS'),
       quantidade_embalagem = coalesce(nullif(quantidade_embalagem, 0), 1),
       sif = coalesce(sif, 100),
       comestivel = coalesce(comestivel, 1);
INSERT INTO vorta_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE vorta_ven.parametros SET imprime_dados_certificado = coalesce(imprime_dados_certificado, 0),
       soma_frete_nota = coalesce(soma_frete_nota, 0);

INSERT INTO vorta_ven.romaneio (sequencial_romaneio, expedido, numero_lacre, placa_veiculo, placa_carreta, data_saida)
VALUES (30, 1, 'L7030', 'QWE4R21', 'RTY5T32', date_trunc('day', localtimestamp) + interval '6 hours 40 minutes');
INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
    situacao, data_emissao, observacao_certificado)
VALUES (501, 501, 1, 1001, 30, 'F', current_date, 'PRODUTO MANTIDO ENTRE 0 E 4 GRAUS'),
       (502, 502, 1, 1002, 30, 'F', current_date, NULL);
INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nota_saida, nr_nf, codigo_empresa,
    codigo_cliente, sequencial_romaneio, situacao, marca, data_emissao)
VALUES (9501, 501, 19501, 19501, 1, 1001, 30, 'G', 'DEMONSTRAÇÃO', current_date),
       (9502, 502, 19502, 19502, 1, 1002, 30, 'G', 'DEMONSTRAÇÃO', current_date);
-- Six products an invoice, two batches an item.
INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade)
SELECT 95000 + g, CASE WHEN g <= 6 THEN 9501 ELSE 9502 END, g, 10 + g FROM generate_series(1, 12) g;
INSERT INTO vorta_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso)
SELECT 96000 + g * 2 + k, 95000 + g, round((180 + g * 13.7 + k * 4.1)::numeric, 3)
  FROM generate_series(1, 12) g, generate_series(0, 1) k;
INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_produto,
    quantidade)
SELECT 97000 + g, CASE WHEN g <= 6 THEN 501 ELSE 502 END, g, 5000 + g, 10 + g FROM generate_series(1, 12) g;
INSERT INTO vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
SELECT 98000 + g, 97000 + g FROM generate_series(1, 12) g;
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)
SELECT 99000 + g, 98000 + g, CASE WHEN g = 12 THEN '200' ELSE '100' END FROM generate_series(1, 12) g;
-- A product for the stand-alone certificate.
UPDATE vorta_ven.produto SET descricao_certificado = 'CARNE BOVINA SEM OSSO CONGELADA' WHERE sequencial_produto = 1;
-- The invoice items weigh what their batches weigh: the layouts that read the
-- invoices' items print these weights.
UPDATE vorta_ven.item_saida_produto i
   SET peso = (SELECT sum(l.peso) FROM vorta_ven.item_saida_produto_lote l
                WHERE l.id_item_saida_produto = i.id_item_saida_produto)
 WHERE i.id_item_saida_produto BETWEEN 95001 AND 95012;
