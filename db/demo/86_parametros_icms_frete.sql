-- Demo data: what the tabs "ICMS", "Devolução Nota de Saída" and "Frete" of
-- the parameters detail window show for the head office: the ICMS guide's
-- supplier, one supplier of the anticipated ICMS-ST title for each of two
-- states, and the registers their lookups offer.
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep) VALUES
    (8601, 8601, 'Distribuidora Goiana de Insumos', 1, '74001-000'),
    (8602, 8602, 'Cuiabá Comércio de Embalagens', 1, '78005-000'),
    (8603, 8603, 'Transportes Cerrado', 1, '74001-000')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade, uf, situacao) VALUES
    (8601, 'Distribuidora Goiana de Insumos', 8601, 'GO', 'A'),
    (8602, 'Cuiabá Comércio de Embalagens', 8602, 'MT', 'A')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.parametros_fornecedor_uf (id_parametros_fornecedor_uf, codigo_empresa, uf, codigo_fornecedor)
VALUES (nextval('vorta_ven.seq_parametros_fornecedor_uf'), 1, 'GO', 8601),
       (nextval('vorta_ven.seq_parametros_fornecedor_uf'), 1, 'MT', 8602);
INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade, razao_social,
                                      gerar_conhecimento_transporte)
VALUES (8603, 8603, 'Transportes Cerrado', 1) ON CONFLICT DO NOTHING;
INSERT INTO vorta_fro.tipo_despesa (sequencial_tipo_despesa, codigo_despesa, descricao, tipo_despesa)
VALUES (8601, 11, 'Descarga', 'C'), (8602, 12, 'Taxa de Entrega', 'C'), (8603, 13, 'Pedágio', 'D')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_empresa, ativa)
VALUES (8601, '12345-6', 'Banco Central Matriz', 1, 'S') ON CONFLICT DO NOTHING;
UPDATE vorta.config_vorta SET utiliza_icms_st_antecipado = 1;
UPDATE vorta_ven.parametros SET fornecedor_icms = 8601 WHERE codigo_empresa = 1;
