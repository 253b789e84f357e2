-- Demo data: what the checks of a parameters save read. Two clients are in
-- the Safe Trace integration; company 1's agents see the agent types.
UPDATE vorta_fin.cliente SET ativo_safe_trace = 1 WHERE codigo_cliente IN (1001, 1002);
INSERT INTO vorta_ven.permissao_tipo_agente (id_permissao_tipo_agente, id_parametro, id_tipo_agente)
VALUES (1, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo)
VALUES (1, 'Estorno de Estoque', 0, 0), (2, 'Compra', 1, 0) ON CONFLICT DO NOTHING;
