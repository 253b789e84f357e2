-- Demo data: what the checks of a parameters save read. Two clients are in
-- the Safe Trace integration; company 1's agents see the agent types.
UPDATE vorta_fin.cliente SET ativo_safe_trace = 1 WHERE codigo_cliente IN (1001, 1002);
INSERT INTO vorta_ven.permissao_tipo_agente (id_permissao_tipo_agente, id_parametro, id_tipo_agente)
VALUES (1, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo)
VALUES (1, 'Estorno de Estoque', 0, 0), (2, 'Compra', 1, 0) ON CONFLICT DO NOTHING;
-- The rows pass every check of a save: rural-producer series inside 920 to
-- 969, and the anticipated ICMS-ST guide complete (species and cost object).
UPDATE vorta_ven.parametros SET serie_nfe_ent_produtor_rural = '920', serie_nfe_sai_produtor_rural = '921'
 WHERE codigo_empresa IN (1, 2);
UPDATE vorta_ven.parametros SET especie_titulo_icmsst_ant = 2, objeto_custo_icmsst_ant = 2
 WHERE codigo_empresa = 1;
-- The transfer category is one of operation 'R'; the cancellation's
-- reversal movement enters stock without touching the average cost.
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, operacao)
VALUES (9, 1, 'Transferência entre Filiais', 'R') ON CONFLICT DO NOTHING;
UPDATE vorta_ven.parametros SET categoria_transferencia = 9 WHERE codigo_empresa IN (1, 2);
UPDATE vorta_mat.tipo_movimentacao SET codigo_especie = 1 WHERE codigo_tipo_movimentacao = 1;
