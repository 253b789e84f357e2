-- Demo data: credit and cuts. Client 1005 (order 404 among others) buys
-- near its limit under the credit block; a few of its items were cut for
-- want of stock and wait to be taken back, one cut was discarded. The
-- company cuts automatically, so the order detail offers the cut buttons.
UPDATE vorta_ven.parametros SET corte_automatico_pedido = 1;
UPDATE vorta_ven.produto SET codigo_material = 100 + sequencial_produto,
       codigo_unidade_medida = coalesce(codigo_unidade_medida, unidade);
INSERT INTO pkg_saldo_estoque.saldo (codigo_almoxarifado, codigo_material, quantidade, peso)
SELECT 0, 100 + p, 20 + p, (20 + p) * 2.5 FROM generate_series(1, 15) p
    ON CONFLICT DO NOTHING;
UPDATE vorta_fin.cliente SET bloqueio_limite = 1 WHERE codigo_cliente = 1005;
UPDATE vorta_ven.categoria_pedido SET bloqueio_por_limite = 1, tolerancia = 5;
INSERT INTO pkg_cliente.credito (codigo_cliente, limite_credito, valor_debito, pedidos_pendentes)
VALUES (1005, 90000, 52000, 36500);
-- The first item of three of the client's orders was cut; the second item
-- of the oldest one was cut and then discarded.
UPDATE vorta_ven.item_pedido i
   SET quantidade_corte = 4 + i.sequencial_pedido % 7, quantidade_resgatada = 0,
       peso_medio_estoque = coalesce(i.peso_medio_estoque, 2.5),
       data_corte = current_date - 2, usuario_corte = 'DEMO', justificativa_corte = 'Falta de estoque na câmara fria'
 WHERE i.sequencial_item_pedido IN (SELECT min(sequencial_item_pedido) FROM vorta_ven.item_pedido
                                     WHERE sequencial_pedido IN (324, 364, 404) GROUP BY sequencial_pedido);
UPDATE vorta_ven.item_pedido i
   SET quantidade_corte = 3, quantidade_resgatada = 0, peso_medio_estoque = coalesce(i.peso_medio_estoque, 2.5),
       data_corte = current_date - 5, usuario_corte = 'DEMO', justificativa_corte = 'Produto avariado',
       data_descarte = current_date - 1, usuario_descarte = 'DEMO'
 WHERE i.sequencial_item_pedido = (SELECT min(sequencial_item_pedido) + 1 FROM vorta_ven.item_pedido
                                    WHERE sequencial_pedido = 324);
