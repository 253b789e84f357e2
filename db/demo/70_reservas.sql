-- The item window's expedition tab on the first item of the open order 404:
-- the product's boxes on pallets in two chambers, a date criterion, one
-- pallet and one box reserved.
UPDATE vorta_rh.funcionario SET visualiza_criterio_expedicao = 1 WHERE username = 'DEMO';
INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa)
VALUES (70, 70, 1) ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.camara (id_camara, codigo_camara, descricao, id_almoxarifado, nao_disponivel_venda)
VALUES (1, 1, 'Câmara 01 - Resfriados', 70, 0), (2, 2, 'Câmara 02 - Estocagem', 70, 0);
INSERT INTO vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara)
VALUES (11, 'Rua A - Nível 1', 1), (12, 'Rua A - Nível 2', 1), (21, 'Rua B - Nível 1', 2);
INSERT INTO vorta_pcp.pallet (id_pallet, situacao, id_endereco_almoxarifado)
VALUES (901, 'C', 11), (902, 'C', 12), (903, 'I', 21);

-- The item shown: the first of order 404.
CREATE TEMPORARY TABLE item_demo AS
SELECT i.sequencial_item_pedido, i.sequencial_produto
  FROM vorta_ven.item_pedido i
 WHERE i.sequencial_pedido = 404
 ORDER BY i.sequencial_item_pedido
 LIMIT 1;
UPDATE vorta_ven.produto p SET principal = 1, tempo_incubacao = 12, forma_movimentacao = 'C'
  FROM item_demo d WHERE p.sequencial_produto = d.sequencial_produto;

-- Four boxes on each pallet, produced over the last days.
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, id_pallet,
    id_endereco_almoxarifado, data_producao, data_validade, quantidade, expedido, cancelado)
SELECT 700000 + pallet * 10 + caixa,
       (SELECT sequencial_produto FROM item_demo),
       (pallet - 900) * 1000 + caixa, pallet, NULL,
       (current_date - (pallet - 898))::timestamp(0), (current_date + 60 - (pallet - 898))::timestamp(0),
       20 + caixa, 0, 0
  FROM generate_series(901, 903) pallet, generate_series(1, 4) caixa;

INSERT INTO vorta_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, data_inicial,
    data_final, quantidade, usuario_criacao, automatico, criterio)
SELECT nextval('vorta_ven.sq_criterio_expedicao'), sequencial_item_pedido, current_date - 5, current_date - 1,
       NULL, 'DEMO', 0, 'P'
  FROM item_demo;

INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, data_reserva, usuario_reserva,
    quantidade_reservada)
SELECT sequencial_item_pedido, 901, current_date, 'DEMO', 4 FROM item_demo;

INSERT INTO vorta_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada, data_reserva, usuario_reserva)
SELECT sequencial_item_pedido, 700000 + 902 * 10 + 1, current_date, 'DEMO' FROM item_demo;
