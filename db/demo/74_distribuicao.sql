-- Demo data: order 413 of client 1014, the head office of three stores,
-- spread over them in part; the demo user may reopen orders.
UPDATE vorta_rh.funcionario SET permite_reabrir_pedido = 1 WHERE username = 'DEMO';
UPDATE vorta_fin.cliente SET cgc_matriz = cgc WHERE codigo_cliente = 1014;
INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf, tipo_pessoa,
    sequencial_regiao_venda, sequencial_situacao_cliente)
SELECT 1100 + g, m.razao_social || ' - Loja ' || g, (ARRAY['Loja Centro', 'Loja Jardim América', 'Loja Setor Sul'])[g],
       substr(m.cgc, 1, 8) || lpad((g + 1)::text, 4, '0') || '00', m.cgc, m.uf, 'J', m.sequencial_regiao_venda, 1
  FROM vorta_fin.cliente m, generate_series(1, 3) g
 WHERE m.codigo_cliente = 1014;
UPDATE vorta_ven.pedido SET distribuicao_rede = 1, id_especie_cobranca = 1 WHERE sequencial_pedido = 413;
INSERT INTO vorta_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido,
    codigo_cliente_1, codigo_cliente_2, codigo_cliente_3, quantidade_1, quantidade_2, quantidade_3)
SELECT nextval('vorta_ven.sq_pedido_distribuicao_rede'), i.sequencial_item_pedido, 1101, 1102, 1103,
       round(i.quantidade * 0.3), round(i.quantidade * 0.2), round(i.quantidade * 0.1)
  FROM vorta_ven.item_pedido i
 WHERE i.sequencial_pedido = 413;
